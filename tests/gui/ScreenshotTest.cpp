// Pictures of the main window and the tool palette for a person to look at
// (written to $ORVESSA_SCREENSHOT_DIR or ./screenshots; not checked by the test).
#include <gtest/gtest.h>

#include <wx/image.h>

#include <filesystem>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/view/KavlinView.h"
#include "app/art/Artwork.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;

class ScreenshotTest : public AppTest {
protected:
    // Two buses with a line, a transformer, a generator, a load, a capacitor and a note,
    // drawn as a user would.
    void DrawSmallNetwork() {
        // Without an active CKavlinView nothing is drawn and the test carries on, so the picture
        // then shows the window as it stands.
        CMainFrame* frame = App().GetMainFrame();
        auto* view = dynamic_cast<CKavlinView*>(frame->GetActiveView());
        if (!view) return;
        auto tool = [&](int id) { frame->RouteToActiveView(id); };
        // A click is a press and a release at one point, passed straight to the view's handlers,
        // so neither the real mouse pointer nor a window lying on top can disturb the drawing.
        auto click = [&](int x, int y) {
            view->OnLeftDown(wxPoint(x, y), MK_LBUTTON);
            view->OnLeftUp(wxPoint(x, y), 0);
        };
        // The buses come first because later clicks are placed close to them: the line runs from
        // (222, 170), near the click at (200, 150), to (478, 170), near the one at (500, 150).
        tool(ID_TOOL_BUS_VERTICAL);
        click(200, 150);
        click(500, 150);
        click(500, 350);
        tool(ID_TOOL_LINE);
        click(222, 170);
        click(478, 170);
        tool(ID_TOOL_FIXED_TAP);
        // The transformer takes three clicks: near the bus click at (500, 150), in the open at
        // (600, 260), and near the bus click at (500, 350).
        click(522, 175);
        view->OnLeftDown(wxPoint(600, 260), MK_LBUTTON);
        view->OnLeftUp(wxPoint(600, 260), 0);
        click(520, 370);
        tool(ID_TOOL_GENERATOR);
        click(150, 165);
        tool(ID_TOOL_LOAD);
        click(560, 160);
        tool(ID_TOOL_CAPACITOR);
        click(450, 370);
        tool(ID_TOOL_FREE_TEXT);
        click(250, 300);
        tool(ID_TOOL_SELECTION);
        click(200, 160);
    }
};

TEST_F(ScreenshotTest, MainWindowAndToolPalette) {
    std::vector<std::string> args = {"--no-splash"};
    const std::string example = ExamplePath();
    // The example needs both the file and a model that can save documents; otherwise the test
    // falls back to a new document, which stays empty if the model cannot edit.
    const bool haveExample = std::filesystem::exists(example) && ModelCanSaveDocuments();
    if (haveExample) args.push_back(example);
    ASSERT_TRUE(Start(args));
    CMainFrame* frame = App().GetMainFrame();
    if (haveExample) {
        wxCommandEvent solve(wxEVT_MENU, ID_SOLVE_POWER_FLOW);
        frame->ProcessWindowEvent(solve);
    } else {
        wxCommandEvent create(wxEVT_MENU, ID_FILE_NEW);
        frame->ProcessWindowEvent(create);
        Pump(200);
        if (ModelCanEdit()) DrawSmallNetwork();
    }
    Pump(300);
    frame->GetToolPalette()->Raise();
    Pump(100);
    const std::string main = SaveScreenshot(frame, "main-window");
    const std::string palette = SaveScreenshot(frame->GetToolPalette(), "tool-palette");
    EXPECT_TRUE(std::filesystem::exists(main));
    EXPECT_TRUE(std::filesystem::exists(palette));

    // the pictures of the program's own: every button and cursor exists
    for (int id : CToolPaletteBar::ButtonIds()) EXPECT_TRUE(art::CommandBitmap(id).IsOk()) << id;
    for (int id : {int(ID_FILE_NEW), int(ID_SOLVE_POWER_FLOW), int(ID_APP_ABOUT)})
        EXPECT_TRUE(art::CommandBitmap(id).IsOk()) << id;
    for (int cursor : {104, 133, 184, 142, 192, 208, 207, 209, 210}) {
        EXPECT_TRUE(art::ToolCursorImage(cursor).IsOk()) << cursor;
    }
    // a sheet of the cursors, light ones on white and dark ones on black
    wxImage sheet(17 * 36, 2 * 36);
    sheet.SetRGB(wxRect(0, 0, 17 * 36, 36), 255, 255, 255);
    sheet.SetRGB(wxRect(0, 36, 17 * 36, 36), 0, 0, 0);
    const int pairs[][2] = {{133, 184}, {137, 191}, {139, 190}, {142, 192}, {145, 194}, {173, 197},
                            {167, 198}, {174, 199}, {170, 186}, {166, 196}, {172, 193}, {177, 188},
                            {178, 189}, {180, 187}, {181, 185}, {208, 207}, {209, 210}};
    // Each 32-pixel cursor sits in a 36-pixel cell with a 2-pixel margin: pair 3 in row 1 covers x
    // 110 to 141 and y 38 to 69. The 17 here must match the number of pairs and the sheet's width.
    for (int i = 0; i < 17; ++i)
        for (int row = 0; row < 2; ++row) {
            wxImage c = art::ToolCursorImage(pairs[i][row]);
            // A pixel is left out only when all three channels equal the mask colour, so the white
            // or black ground shows through; an image without a mask is copied whole.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (!c.HasMask() || c.GetRed(x, y) != c.GetMaskRed() || c.GetGreen(x, y) != c.GetMaskGreen() ||
                        c.GetBlue(x, y) != c.GetMaskBlue())
                        sheet.SetRGB(i * 36 + x + 2, row * 36 + y + 2, c.GetRed(x, y), c.GetGreen(x, y), c.GetBlue(x, y));
        }
    // The folder is taken from the saved main picture, so the extra sheets land beside it wherever
    // SaveScreenshot wrote.
    const std::filesystem::path dir = std::filesystem::path(main).parent_path();
    sheet.SaveFile(wxString::FromUTF8((dir / "cursors.png").string().c_str()), wxBITMAP_TYPE_PNG);
    art::SplashBitmap().ConvertToImage().SaveFile(wxString::FromUTF8((dir / "splash.png").string().c_str()),
                                                  wxBITMAP_TYPE_PNG);
}

}  // namespace
}  // namespace orv::test
