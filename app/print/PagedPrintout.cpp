/*
 * Runs a paged source through the wxWidgets print loop. PrintPages copies the source's orientation
 * and page range into the dialog data, then hands a CPagedPrintout to a printer object, which
 * calls back for the range and for each sheet. The printout holds only a reference, so the source
 * must outlive the print call.
 */
#include "app/print/PagedPrintout.h"

#include <wx/dc.h>
#include <wx/generic/printps.h>
#include <wx/printdlg.h>

#include "app/print/PagedSource.h"

namespace orv::app {

CPagedPrintout::CPagedPrintout(const IPagedSource& source) : wxPrintout(source.GetTitle()), m_source(source) {}

void CPagedPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    const int count = m_source.GetPageCount();
    *minPage = 1;
    *maxPage = count;
    *pageFrom = 1;
    *pageTo = count;
}

bool CPagedPrintout::HasPage(int page) { return page >= 1 && page <= m_source.GetPageCount(); }

bool CPagedPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    // Returning false here makes the framework stop the job.
    if (!dc) return false;
    // device units: the whole printable area of the sheet
    dc->SetUserScale(1.0, 1.0);
    dc->SetDeviceOrigin(0, 0);
    dc->SetLogicalOrigin(0, 0);
    const wxSize size = dc->GetSize();
    if (size.x <= 0 || size.y <= 0) return false;
    m_source.RenderPage(page, *dc, wxRect(wxPoint(0, 0), size));
    ++m_printed;
    return true;
}

bool PrintPages(wxWindow* parent, const IPagedSource& source, wxPrintData& printData, bool prompt) {
    printData.SetOrientation(source.IsLandscape() ? wxLANDSCAPE : wxPORTRAIT);
    wxPrintDialogData dialogData(printData);
    const int count = source.GetPageCount();
    dialogData.SetMinPage(1);
    dialogData.SetMaxPage(count);
    dialogData.SetFromPage(1);
    dialogData.SetToPage(count);
    // With a single page there is no range to choose, so the page fields are disabled.
    dialogData.EnablePageNumbers(count > 1);
    CPagedPrintout printout(source);
    if (!prompt && printData.GetPrintMode() == wxPRINT_MODE_FILE) {
        // straight into a file: PostScript, with no printer and no toolkit dialog
        wxPostScriptPrinter printer(&dialogData);
        return printer.Print(parent, &printout, false);
    }
    wxPrinter printer(&dialogData);
    const bool printed = printer.Print(parent, &printout, prompt);
    // After a cancelled or failed job the caller's settings stay as they were, apart from the
    // orientation set at the top.
    if (printed && prompt) printData = printer.GetPrintDialogData().GetPrintData();
    return printed;
}

}  // namespace orv::app
