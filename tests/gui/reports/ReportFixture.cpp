/*
 * Sets up the state the report tests run against and drives views without going through the menus.
 * A solved diagram comes from a copy of the example, and synthetic reports have a known number of
 * pages. Commands and update events go straight to a view's own handlers. OpenSolvedExample starts
 * the program itself, while OpenReport and LastReportView need a test that has already called
 * Start().
 */
#include "tests/gui/reports/ReportFixture.h"

#include <filesystem>

#include "app/KavlinApp.h"
#include "app/frame/MainFrame.h"
#include "app/print/MyPreviewView.h"
#include "platform/text/Format.h"

namespace orv::test {

using namespace orv::app;

void ReportTest::TearDown() {
    // The hook is static and would outlive the test, along with the test's locals that its lambda
    // captures by reference.
    CLedraView::SetSaveDialogHook(nullptr);
    DocumentTest::TearDown();
}

CKavlinView* ReportTest::OpenSolvedExample() {
    const std::string copy = CopyOfExample(TempDir());
    if (!Start({"--no-splash", copy})) return nullptr;
    auto docs = App().GetDocManager()->GetDocumentsVector();
    if (docs.empty()) return nullptr;
    auto* view = dynamic_cast<CKavlinView*>(docs.front()->GetFirstView());
    if (!view) return nullptr;
    Command(view, ID_SOLVE_POWER_FLOW);
    Pump(50);
    return view;
}

bool ReportTest::Command(wxView* view, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    return view->ProcessEventLocally(command);
}

bool ReportTest::IsEnabled(wxView* view, int id) {
    // A fresh update event reads as disabled, so true means a handler enabled the command.
    wxUpdateUIEvent update(id);
    view->ProcessEventLocally(update);
    return update.GetEnabled();
}

CLedraView* ReportTest::LastReportView() {
    CLedraView* found = nullptr;
    // No early exit: the manager appends documents, so the last match is the newest report.
    for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector())
        if (dynamic_cast<CLedraDoc*>(doc))
            for (wxView* v : doc->GetViewsVector())
                if (auto* ledra = dynamic_cast<CLedraView*>(v)) found = ledra;
    return found;
}

IDBReport* ReportTest::MakeReport(int pages, int orientation) {
    IDBReport* report = createReport();
    report->SetOrientation(orientation);
    const int perPage = LayoutFor(orientation).linesPerPage;
    for (int p = 1; p <= pages; ++p)
        for (int line = 0; line < perPage; ++line)
            *report << Format("Page %d line %d", p, line + 1) << NL;
    report->SetTitle("Test Report");
    return report;
}

CLedraView* ReportTest::OpenReport(int pages, int orientation) {
    if (!App().OpenReportWindow(MakeReport(pages, orientation))) return nullptr;
    Pump(100);
    return LastReportView();
}

}  // namespace orv::test
