#include "app/controls/MappedBitmapButton.h"

#include <wx/image.h>
#include <wx/settings.h>

namespace orv::app {
namespace {
CMappedBitmapButton::BitmapSource& SourceSlot() {
    static CMappedBitmapButton::BitmapSource source;
    return source;
}
}  // namespace

void CMappedBitmapButton::SetBitmapSource(BitmapSource source) { SourceSlot() = std::move(source); }

bool CMappedBitmapButton::HasBitmapSource() { return bool(SourceSlot()); }

CMappedBitmapButton::CMappedBitmapButton() { Bind(wxEVT_SYS_COLOUR_CHANGED, &CMappedBitmapButton::OnSysColourChanged, this); }

// Pressed wins over focused and focused over disabled, so a button both focused and disabled gives
// 2. The numbers are the positions of the images in the strip.
int CMappedBitmapButton::ImageForState(bool selected, bool focused, bool disabled) {
    if (selected) return 1;
    if (focused) return 2;
    if (disabled) return 3;
    return 0;
}

wxImage CMappedBitmapButton::MapColours(const wxImage& source, const wxColour& text, const wxColour& shadow,
                                        const wxColour& face, const wxColour& highlight) {
    // wxImage shares its pixels between copies, so writing without this deep copy would change the
    // caller's image.
    wxImage image = source.Copy();
    struct Pair {
        unsigned char r, g, b;
        wxColour to;
    };
    const Pair map[] = {{0, 0, 0, text}, {128, 128, 128, shadow}, {192, 192, 192, face}, {255, 255, 255, highlight}};
    unsigned char* p = image.GetData();
    const long n = long(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < n; ++i, p += 3) {
        for (const Pair& m : map) {
            // Only exact matches are mapped; a grey of 127, 127, 127 stays as it is.
            if (p[0] == m.r && p[1] == m.g && p[2] == m.b) {
                p[0] = m.to.Red();
                p[1] = m.to.Green();
                p[2] = m.to.Blue();
                // Stopping at the first match keeps a pixel from being mapped twice: black turned
                // into a text colour of 128, 128, 128 would otherwise become the shadow colour.
                break;
            }
        }
    }
    return image;
}

bool CMappedBitmapButton::LoadBitmap(unsigned nBitmapId) {
    // The list is emptied first, so a load that fails leaves no images, and ApplyImages does
    // nothing with an empty list.
    m_imageList.RemoveAll();
    m_nBitmapId = nBitmapId;
    const wxBitmap bitmap = SourceSlot() ? SourceSlot()(nBitmapId) : wxBitmap();
    if (!bitmap.IsOk()) return false;
    // A strip 64 pixels wide gives images of 16; one narrower than 4 gives 0 and is refused below.
    const int width = bitmap.GetWidth() / 4;
    const int height = bitmap.GetHeight();
    if (width <= 0 || height <= 0) return false;
    const wxImage mapped = MapColours(bitmap.ConvertToImage(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT),
                                      wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW),
                                      wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE),
                                      wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    m_imageList.Create(width, height, false, 4);
    for (int i = 0; i < 4; ++i)
        if (m_imageList.Add(wxBitmap(mapped.GetSubImage(wxRect(i * width, 0, width, height)))) < 0) {
            m_imageList.RemoveAll();
            return false;
        }
    // The bitmap may be loaded before the window exists; the images then stay in the list only.
    if (GetHandle()) ApplyImages();
    return m_imageList.GetImageCount() == 4;
}

void CMappedBitmapButton::ApplyImages() {
    if (m_imageList.GetImageCount() != 4) return;
    SetBitmapLabel(m_imageList.GetBitmap(0));
    SetBitmapPressed(m_imageList.GetBitmap(1));
    SetBitmapFocus(m_imageList.GetBitmap(2));
    SetBitmapDisabled(m_imageList.GetBitmap(3));
}

bool CMappedBitmapButton::SubclassAndLoad(unsigned nId, wxWindow* pParent, unsigned nBitmapId) {
    if (!pParent) return false;
    // A window that already exists is kept. A new one starts with a 1 by 1 bitmap, which
    // LoadBitmap replaces.
    if (!GetHandle() && !Create(pParent, wxWindowID(nId), wxBitmap(1, 1), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE | wxBU_EXACTFIT))
        return false;
    if (!LoadBitmap(nBitmapId)) return false;
    int w = 0, h = 0;
    m_imageList.GetSize(0, w, h);
    SetSize(wxSize(w, h));
    SetMinSize(wxSize(w, h));
    return true;
}

void CMappedBitmapButton::OnSysColourChanged(wxSysColourChangedEvent& event) {
    event.Skip();
    // The bitmap is fetched again by its number, because the images in the list have already lost
    // the four original colours.
    if (m_imageList.GetImageCount() == 4) LoadBitmap(m_nBitmapId);
    Refresh();
}

}  // namespace orv::app
