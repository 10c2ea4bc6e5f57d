// A button painted from one bitmap holding four images side by side (normal, pressed,
// focused, disabled). The bitmap's black, dark grey, light grey and white take the
// current button-text, button-shadow, button-face and button-highlight colours, and are
// mapped again when the system colours change.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/imaglist.h>

#include <functional>

namespace orv::app {

class CMappedBitmapButton : public wxBitmapButton {
public:
    CMappedBitmapButton();

    // Creates the button nId on pParent from the bitmap nBitmapId, sized to one image;
    // false when the button or the bitmap cannot be made.
    bool SubclassAndLoad(unsigned nId, wxWindow* pParent, unsigned nBitmapId);
    // Loads the bitmap into the four images; true when the image list holds them.
    bool LoadBitmap(unsigned nBitmapId);

    // Where bitmaps come from by number (the program's pictures); unset gives none.
    using BitmapSource = std::function<wxBitmap(unsigned id)>;
    static void SetBitmapSource(BitmapSource source);
    static bool HasBitmapSource();

    // The image a state draws: 1 pressed, else 2 focused, else 3 disabled, else 0.
    static int ImageForState(bool selected, bool focused, bool disabled);
    // The four colours of a bitmap mapped to the given ones.
    static wxImage MapColours(const wxImage& image, const wxColour& text, const wxColour& shadow,
                              const wxColour& face, const wxColour& highlight);

    wxImageList m_imageList;
    unsigned m_nBitmapId = 0xFFFFFFFFu;

private:
    void ApplyImages();
    void OnSysColourChanged(wxSysColourChangedEvent& event);
};

}  // namespace orv::app
