// The floating Tools palette and the graph windows stay above the frame whatever happens
// in the diagram.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "app/document/KavlinDoc.h"
#include "app/Resource.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/view/KavlinView.h"
#include "platform/graph/GraphFrame.h"
#include "tests/gui/GuiTestSupport.h"

#ifdef ORVESSA_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace orv::test {
namespace {

using namespace orv::app;

#ifdef ORVESSA_HAVE_X11
// The X window of a shown top-level window (looked up in the running toolkit).
unsigned long XWindowOf(wxWindow* window) {
    using WidgetWindow = void* (*)(void*);
    using WindowXid = unsigned long (*)(void*);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowXid = reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!widgetWindow || !windowXid) return 0;
    void* gdkWindow = widgetWindow(window->GetHandle());
    return gdkWindow ? windowXid(gdkWindow) : 0;
}

// Whether above lies above below among the windows of the screen (no window manager
// reparents them under the test display).
bool StackedAbove(Display* display, unsigned long above, unsigned long below) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    Window* end = children + count;
    Window* a = std::find(children, end, Window(above));
    Window* b = std::find(children, end, Window(below));
    const bool result = a != end && b != end && a > b;  // bottom to top
    XFree(children);
    return result;
}
#endif

class PaletteStacking : public DocumentTest {
protected:
    // The program with a new document and its palette shown.
    void StartWithDocument() {
        ASSERT_TRUE(Start());
        m_doc = NewDocument(300);
        ASSERT_NE(m_doc, nullptr);
        m_main = App().GetMainFrame();
        m_palette = m_main->GetToolPalette();
        ASSERT_TRUE(m_palette && m_palette->IsShown());
    }

    CKavlinDoc* m_doc = nullptr;
    CMainFrame* m_main = nullptr;
    CToolPaletteBar* m_palette = nullptr;
};

TEST_F(PaletteStacking, AClickOrDoubleClickInTheDiagramLeavesThePaletteOnTop) {
#ifndef ORVESSA_HAVE_X11
    GTEST_SKIP() << "needs X11";
#else
    ASSERT_NO_FATAL_FAILURE(StartWithDocument());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const unsigned long paletteWindow = XWindowOf(m_palette), frameWindow = XWindowOf(m_main);
    ASSERT_NE(paletteWindow, 0u);
    ASSERT_NE(frameWindow, 0u);
    wxWindow* diagram = ViewOf(m_doc)->GetWindow();
    wxUIActionSimulator sim;
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "double click" : "click");
        // as a window manager does when the frame is clicked
        XRaiseWindow(display, frameWindow);
        XSync(display, False);
        Pump(50);
        ASSERT_FALSE(StackedAbove(display, paletteWindow, frameWindow));
        sim.MouseMove(diagram->ClientToScreen(wxPoint(600, 500)));
        Pump(30);
        if (twice) sim.MouseDblClick();
        else sim.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return StackedAbove(display, paletteWindow, frameWindow); }, 1000));
    }
    XCloseDisplay(display);
#endif
}

TEST_F(PaletteStacking, AGraphWindowAsksToBeKeptAboveTheFrameThatOwnsIt) {
#ifndef ORVESSA_HAVE_X11
    GTEST_SKIP() << "needs X11";
#else
    ASSERT_NO_FATAL_FAILURE(StartWithDocument());
    const std::string path = TempDir() + "/stacking-dVdQ";
    {
        std::ofstream file(path);
        file << "Names x Sensitivity\nBus_1\t1\t100\nBus_2\t2\t40\nF\t3\t0.0\n";
    }
    m_doc->ShowSensitivityGraph(ViewOf(m_doc)->GetWindow(), path, true, 0, nullptr, nullptr);
    Pump(200);
    graph::GraphFrame* graph = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<graph::GraphFrame*>(w)) graph = f;
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->IsShown());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const unsigned long graphWindow = XWindowOf(graph), frameWindow = XWindowOf(m_main);
    ASSERT_NE(graphWindow, 0u);
    // a window manager keeps a window above the one it is transient for, so a click on
    // the full-screen frame cannot bury the graph where nothing brings it back
    Window owner = 0;
    EXPECT_TRUE(XGetTransientForHint(display, graphWindow, &owner));
    EXPECT_EQ(owner, Window(frameWindow));
    XCloseDisplay(display);
    graph->Close(true);
    Pump(50);
#endif
}

TEST_F(PaletteStacking, ChoosingAToolHandsTheKeyboardBackToTheFrame) {
    ASSERT_NO_FATAL_FAILURE(StartWithDocument());
    // as a window manager does when the palette is clicked
    m_palette->Raise();
    if (!PumpUntil([&] { return m_palette->IsActive(); }, 1000)) GTEST_SKIP() << "the palette cannot be activated here";
    wxUIActionSimulator sim;
    wxWindow* bus = m_palette->FindWindow(ID_TOOL_BUS_VERTICAL);
    ASSERT_NE(bus, nullptr);
    sim.MouseMove(bus->ClientToScreen(wxPoint(bus->GetSize().x / 2, bus->GetSize().y / 2)));
    Pump(30);
    sim.MouseClick();
    // F5, Ctrl+R and the other keys of the program belong to the frame
    EXPECT_TRUE(PumpUntil([&] { return m_main->IsActive(); }, 1000));
    EXPECT_TRUE(m_palette->IsShown());
}

}  // namespace
}  // namespace orv::test
