// The diagram view's pictures: recorded as a metafile or drawn into a bitmap, written to a
// picture file (File > Export to Picture ...) or put on the clipboard (Edit > Copy).
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>
#include <span>
#include <string>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/Resource.h"
#include "app/dialogs/SaveFileDialog.h"
#include "app/document/KavlinDoc.h"
#include "app/gdi/WxCanvas.h"
#include "app/view/KavlinView.h"
#include "model/IPowerSystem.h"
#include "platform/files/SafeFile.h"
#include "platform/gdi/BmpWriter.h"
#include "platform/gdi/EmfCanvas.h"

namespace orv::app {
namespace {

// The order matters: EMF is filter 0 and BMP filter 1, which is how OnExportPicture reads the
// choice, and the extension list it passes follows the same order.
constexpr const char* kPictureFilter = "Enhanced Meta File (*.EMF)|*.EMF|Windows Bitmap (*.BMP)|*.BMP";
constexpr const char* kEmfMimeType = "image/x-emf";

wxString TooLargeForAPicture() { return "The diagram is too large for a picture."; }

// The screen as the metafile's reference device.
EmfReferenceDevice ScreenDevice() {
    // The device keeps its default sizes unless the display reports all four values above zero.
    // Pixels and millimeters are replaced together, so their ratio never mixes a default with a
    // measured size.
    EmfReferenceDevice device;
    const wxSize pixels = wxGetDisplaySize();
    const wxSize mm = wxGetDisplaySizeMM();
    if (pixels.x > 0 && pixels.y > 0 && mm.x > 0 && mm.y > 0) {
        device.pixels = SIZE{pixels.x, pixels.y};
        device.millimeters = SIZE{mm.x, mm.y};
    }
    return device;
}

std::string PathOf(const wxString& path) { return std::string(path.utf8_str()); }

// Writes a bitmap as a 24-bit Windows bitmap file, replacing the file only when all of it
// was written.
bool SaveDCBitmap(const wxBitmap& bitmap, const wxString& path, std::string* error) {
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk()) return false;
    // Three bytes a pixel, as wxImage keeps its RGB data. The sides are widened before they are
    // multiplied, so the product is not formed in int.
    const std::size_t bytes = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight()) * 3;
    const std::vector<std::uint8_t> file =
        EncodeBmp24(image.GetWidth(), image.GetHeight(), std::span<const std::uint8_t>(image.GetData(), bytes));
    if (file.empty()) return false;
    return files::WriteFileReplacing(
        PathOf(path), std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), error);
}

}  // namespace

// Records the diagram as metafile bytes. An empty result is the sign of failure; the message is
// set when the diagram is too large or the recording yields nothing, but stays untouched when
// there is no document or model.
std::vector<std::uint8_t> CKavlinView::DrawToMetafile(COLORREF color, wxString* message) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel()) return {};
    const PictureArea area = DiagramPictureArea(*doc->GetModel());
    if (!PictureAreaFits(area)) {
        if (message) *message = TooLargeForAPicture();
        return {};
    }
    // the window's context is the reference: text measures as on the screen
    std::unique_ptr<wxDC> window;
    if (m_window) window = std::make_unique<wxClientDC>(m_window);
    else window = std::make_unique<wxScreenDC>();
    // Declared in this order, the recorder is destroyed before the canvas it was built on, and
    // that canvas before its device context.
    WxCanvas reference(*window, color);
    EmfCanvas metafile(reference, ScreenDevice());
    DrawDiagramPicture(*doc->GetModel(), metafile, color, area);
    std::vector<std::uint8_t> bytes = metafile.Finish();
    if (bytes.empty() && message) *message = "There is not enough memory for the picture.";
    return bytes;
}

// Draws the diagram into a new 24-bit bitmap. The two results are written only on success, so a
// caller's bitmap is unchanged after a failure; area and message may be null, the bitmap may not.
bool CKavlinView::DrawToBitmap(COLORREF color, wxBitmap* bitmap, RECT* area, wxString* message) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel() || !bitmap) return false;
    const PictureArea picture = DiagramPictureArea(*doc->GetModel());
    // Both limits are checked before anything is allocated, and before the sizes are narrowed to
    // int below.
    if (!PictureAreaFits(picture) || !BitmapSizeAllowed(picture.width, picture.height)) {
        if (message)
            *message = wxString::Format("The diagram is too large for a bitmap: %lld x %lld pixels; at most "
                                        "%lld million pixels are written.",
                                        static_cast<long long>(picture.width), static_cast<long long>(picture.height),
                                        static_cast<long long>(kMaxBitmapPixels / 1'000'000));
        return false;
    }
    wxBitmap made(int(picture.width), int(picture.height), 24);
    if (!made.IsOk()) {
        if (message) *message = "There is not enough memory for the bitmap.";
        return false;
    }
    {
        // The block ends the drawing before the bitmap is handed on: a bitmap should not be used
        // elsewhere while it is selected into a memory context.
        wxMemoryDC dc(made);
        WxCanvas canvas(dc, color);
        DrawDiagramPicture(*doc->GetModel(), canvas, color, picture);
        dc.SelectObject(wxNullBitmap);
    }
    *bitmap = made;
    // The rectangle starts at 0,0 wherever the diagram itself lies, since it describes the bitmap.
    if (area) *area = RECT{0, 0, std::int32_t(picture.width), std::int32_t(picture.height)};
    return true;
}

void CKavlinView::OnExportPicture(wxCommandEvent&) {
    // the chosen filter decides the format, whatever the typed name says
    SaveFileChoice choice;
    // A cancelled dialog ends the command without a message.
    if (!AskSaveFile(GetFrame(), "Export to Picture", kPictureFilter, {"EMF", "BMP"}, &choice)) return;
    const bool bitmap = choice.filter == 1;
    const wxString& path = choice.path;

    wxString message;
    std::string error;
    bool written = false;
    if (bitmap) {
        wxBitmap picture;
        if (!DrawToBitmap(m_backgroundColor, &picture, nullptr, &message)) {
            ShowMessageBox(message, wxString(), 0, GetFrame());
            return;
        }
        written = SaveDCBitmap(picture, path, &error);
    } else {
        // The picture is complete in memory before the file is touched, so a diagram that cannot
        // be drawn leaves an existing file alone.
        const std::vector<std::uint8_t> metafile = DrawToMetafile(m_backgroundColor, &message);
        if (metafile.empty()) {
            ShowMessageBox(message, wxString(), 0, GetFrame());
            return;
        }
        written = files::WriteFileReplacing(
            PathOf(path), std::string_view(reinterpret_cast<const char*>(metafile.data()), metafile.size()), &error);
    }
    if (!written) ShowMessageBox(wxString::Format("Cannot write the file %s!", path), wxString(), 0, GetFrame());
}

void CKavlinView::OnEditCopy(wxCommandEvent&) {
    // the picture is made before the clipboard is touched: a picture that cannot be made
    // leaves the clipboard as it was
    wxString message;
    const std::vector<std::uint8_t> metafile = DrawToMetafile(m_backgroundColor, &message);
    if (metafile.empty()) {
        if (!message.empty()) ShowMessageBox(message);
        return;
    }
    wxBitmap picture;
    // The bitmap is an extra. No message is asked for, because a diagram too large for a bitmap is
    // still copied as a metafile.
    const bool withBitmap = DrawToBitmap(m_backgroundColor, &picture, nullptr, nullptr);

    if (!wxTheClipboard->Open()) {
        ShowMessageBox("Cannot open the Clipboard");
        return;
    }
    wxTheClipboard->Clear();
    // The composite owns the objects added to it and the clipboard takes over the composite, so
    // nothing is deleted here.
    auto* data = new wxDataObjectComposite;
    auto* emf = new wxCustomDataObject(wxDataFormat(kEmfMimeType));
    // The custom data object keeps its own copy of the bytes.
    emf->SetData(metafile.size(), metafile.data());
    // True marks the metafile as the preferred format of the two.
    data->Add(emf, true);
    // what Linux programs paste
    if (withBitmap) data->Add(new wxBitmapDataObject(picture));
    if (!wxTheClipboard->SetData(data)) ShowMessageBox("Unable to set Clipboard data");
    wxTheClipboard->Close();
}

}  // namespace orv::app
