// An exception escaping a command handler is reported and the program keeps running.
#include <gtest/gtest.h>

#include <wx/timer.h>

#include <stdexcept>

#include "app/KavlinApp.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;

constexpr int kThrowingCommand = wxID_HIGHEST + 917;

class ExceptionHandling : public DocumentTest {};

TEST_F(ExceptionHandling, AThrowingCommandShowsCommandFailedAndLosesNothing) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);  // unsaved work
    CMainFrame* main = App().GetMainFrame();
    main->Bind(wxEVT_MENU, [](wxCommandEvent&) { throw std::runtime_error("broken command"); }, kThrowingCommand);
    ModalHook().Clear();
    wxCommandEvent command(wxEVT_MENU, kThrowingCommand);
    EXPECT_NO_THROW(main->ProcessWindowEvent(command));
    EXPECT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_TRUE(ModalHook().SawMessage("Command failed."));
    // the program goes on with its document
    Pump(100);
    ASSERT_EQ(App().GetMainFrame(), main);
    ASSERT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u);
    EXPECT_TRUE(doc->IsModified());

    // any other event: the internal error, again without ending the program
    ModalHook().Clear();
    static bool armed;
    armed = true;
    main->Bind(wxEVT_SIZE, [](wxSizeEvent& event) {
        event.Skip();
        if (!armed) return;
        armed = false;
        throw 42;
    });
    main->SendSizeEvent();
    Pump(50);
    EXPECT_TRUE(ModalHook().SawMessage("Internal application error."));
}

}  // namespace
}  // namespace orv::test
