// A started program with the IEEE 14-bus example open and solved, and helpers that open
// reports and drive report windows, the print preview and the data sheet.
#pragma once

#include <gtest/gtest.h>

#include <wx/docview.h>

#include <functional>
#include <string>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/document/LedraDoc.h"
#include "app/view/KavlinView.h"
#include "app/view/LedraView.h"
#include "platform/report/IDBReport.h"
#include "platform/report/PageLayout.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/ModalScript.h"

namespace orv::test {

class ReportTest : public DocumentTest {
protected:
    void TearDown() override;

    // Starts the program on a copy of examples/ieee14.kq and solves it; the diagram view.
    app::CKavlinView* OpenSolvedExample();
    // A command sent to a view as the menus send it.
    static bool Command(wxView* view, int id);
    static bool IsEnabled(wxView* view, int id);
    // The report window opened last, or null.
    app::CLedraView* LastReportView();
    // A report of `pages` full pages (landscape) whose lines say which page they are on.
    static IDBReport* MakeReport(int pages, int orientation = IDBReport::kLandscape);
    // Opens MakeReport(pages, orientation) in a report window; its view.
    app::CLedraView* OpenReport(int pages, int orientation = IDBReport::kLandscape);
};

}  // namespace orv::test
