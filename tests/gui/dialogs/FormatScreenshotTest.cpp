// Pictures of the colour picker (closed and open) and of the format dialogs for checking
// the layout by eye, written like the property dialogs' pictures (one process each):
//   ORVESSA_SCREENSHOT_DIR=/tmp/shots xvfb-run -a ctest --test-dir <build> -R FormatScreenshots
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "app/controls/ColourPicker.h"
#include "app/controls/ColourPickerPopup.h"
#include "app/dialogs/DlgBackgroundColor.h"
#include "app/dialogs/DlgFont.h"
#include "app/dialogs/DlgLineFillFont.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Shows the colour picker and the three format dialogs and saves a picture of each. The tests
// check only that a picture was written, and the layout itself is judged by eye. Most go through
// Picture, which places, shows and raises the window before saving it. The open picker is captured
// separately, because raising its frame would hide the popup. Windows are ended with Destroy and a
// Pump, since wxWidgets deletes top-level windows later, from the event loop.
void EnsurePng() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

void Picture(wxWindow* window, const std::string& name) {
    EnsurePng();
    window->Move(0, 0);
    window->Show();
    window->Raise();
    Pump(100);
    const std::string path = SaveScreenshot(window, name);
    // An empty path has to stop here, since file_size throws for a file that doesn't exist. The
    // assertion leaves only this function, so the caller still destroys its window.
    ASSERT_FALSE(path.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
}

// Pickers in their states on a plain window.
struct PickerWindow {
    PickerWindow() {
        frame = new wxFrame(nullptr, wxID_ANY, "pickers", wxPoint(0, 0), wxSize(320, 240));
        auto* panel = new wxPanel(frame);
        auto* column = new wxBoxSizer(wxVERTICAL);
        // Builds one row of caption and picker. The panel owns both controls, so the returned
        // pointer needs no delete.
        const auto add = [&](const wxString& caption, COLORREF colour, bool enabled) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(new wxStaticText(panel, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
            auto* picker = new CColourPicker(panel, wxID_ANY, "Select Color ", wxDefaultPosition, wxSize(120, -1));
            picker->SetColour(colour);
            picker->Enable(enabled);
            row->Add(picker, 0, wxALIGN_CENTER_VERTICAL);
            column->Add(row, 0, wxALL, 6);
            return picker;
        };
        first = add("Light:", RGB(255, 255, 224), true);
        add("Dark:", RGB(0, 0, 139), true);
        add("Automatic:", kAutomaticColour, true);
        add("Disabled:", RGB(255, 0, 0), false);
        panel->SetSizer(column);
        frame->Layout();
    }
    // Runs also when an assertion ends the test early, so the frame doesn't stay on the display.
    ~PickerWindow() {
        frame->Destroy();
        Pump(50);
    }
    wxFrame* frame;
    // Belongs to the panel inside frame, so it is valid only as long as the frame is.
    CColourPicker* first;
};

TEST(FormatScreenshots, PickerClosed) {
    PickerWindow w;
    Picture(w.frame, "colour_picker_closed");
}

TEST(FormatScreenshots, PickerOpen) {
    PickerWindow w;
    w.frame->Show();
    Pump(100);
    wxUIActionSimulator sim;
    // The simulator moves the real pointer in screen coordinates, so the frame must be shown and
    // its events handled before the position is read. The offset lands inside the picker.
    sim.MouseMove(w.first->GetScreenRect().GetPosition() + wxPoint(30, 8));
    Pump(50);
    sim.MouseClick();
    // The popup appears only once the click has been processed. A failed wait must end the test,
    // because the next line uses the popup.
    ASSERT_TRUE(PumpUntil([&] { return w.first->GetPopup() != nullptr; }, 1500));
    const wxRect cell = w.first->GetPopup()->GetCellScreenRect(13);
    sim.MouseMove(cell.GetPosition() + wxPoint(9, 9));
    Pump(100);
    // the window as it is: raising it would cover the popup
    EnsurePng();
    const std::string path = SaveScreenshot(w.frame, "colour_picker_open");
    EXPECT_FALSE(path.empty());
    // Closes the popup as cancelled while its picker still exists, before w destroys the frame.
    w.first->GetPopup()->EndSelection(UM_PICKER_CANCEL);
    Pump(50);
}

TEST(FormatScreenshots, LineFillFontDialog) {
    LOGFONT lf = MakeLogFont(-16, "DejaVu Serif", FW_BOLD);
    lf.lfItalic = 1;
    FontSettingList fonts = {FontSetting(lf, RGB(0, 0, 255)), FontSetting()};
    wxArrayString names;
    names.Add("Bus Name");
    names.Add("Bus Voltage and Angle values");
    auto* d = new CDlgLineFillFont(&fonts, names, RGB(255, 104, 32), nullptr);
    // Set before Picture shows the dialog, so that the width field opens with 2.
    d->m_nLineWidth = 2;
    Picture(d, "dialog_line_fill_font");
    d->Destroy();
    Pump(50);
}

TEST(FormatScreenshots, BackgroundColorDialog) {
    auto* d = new CDlgBackgroundColor(RGB(255, 255, 255), nullptr);
    Picture(d, "dialog_background_color");
    d->Destroy();
    Pump(50);
}

TEST(FormatScreenshots, FontDialog) {
    LOGFONT lf = MakeLogFont(-13, "MS Sans Serif", 600);
    lf.lfUnderline = 1;
    auto* d = new CDlgFont(nullptr, lf, RGB(139, 0, 0));
    Picture(d, "dialog_font");
    d->Destroy();
    Pump(50);
}

}  // namespace
}  // namespace orv::test
