/*
 * Serves a diagram view's page grid as sheets numbered from 1: the view lays out and draws, while
 * the measured printer page gives the paper size and the scale. PrinterPageOf derives such a page
 * from print data without needing a view.
 */
#include "app/print/DiagramPages.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/paper.h>

#include <algorithm>
#include <cmath>

#include "app/view/KavlinView.h"

namespace orv::app {

CDiagramPages::CDiagramPages(CKavlinView& view, const PrinterPage& printer) : m_view(view), m_printer(printer) {}

// An empty grid still counts as one page. RenderPage checks the grid itself and refuses that page,
// so nothing is drawn for it.
int CDiagramPages::GetPageCount() const { return int(std::max<std::int64_t>(1, m_view.GetPageGrid().pages)); }

wxSize CDiagramPages::GetPageSize() const {
    // the paper at the screen's resolution
    const wxSize ppi = wxGetDisplayPPI();
    const double x = ppi.x > 0 ? ppi.x : 96, y = ppi.y > 0 ? ppi.y : 96;
    // A paper of 210 x 297 mm at 96 pixels an inch gives 794 x 1123.
    return wxSize(int(std::lround(m_printer.widthMM * x / 25.4)), int(std::lround(m_printer.heightMM * y / 25.4)));
}

bool CDiagramPages::RenderPage(int page, wxDC& dc, const wxRect& target) const {
    if (page < 1 || page > m_view.GetPageGrid().pages || m_printer.widthPixels < 1 || target.width < 1) return false;
    // The preview draws several sheets on one context, so its scale and origins are saved here and
    // put back after the page.
    double scaleX = 1, scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    const wxPoint deviceOrigin = dc.GetDeviceOrigin();
    const wxPoint logicalOrigin = dc.GetLogicalOrigin();
    // the printer's pixels shrunk onto the target
    m_view.OnPrepareDC(dc, double(target.width) / m_printer.widthPixels);
    // Set after OnPrepareDC, so that the target's corner is the device origin in force when the
    // page is drawn.
    dc.SetDeviceOrigin(target.x, target.y);
    m_view.OnPrint(dc, page);
    dc.SetUserScale(scaleX, scaleY);
    dc.SetDeviceOrigin(deviceOrigin.x, deviceOrigin.y);
    dc.SetLogicalOrigin(logicalOrigin.x, logicalOrigin.y);
    return true;
}

bool CDiagramPages::IsLandscape() const { return m_printer.widthMM > m_printer.heightMM; }

wxString CDiagramPages::GetTitle() const {
    wxDocument* doc = m_view.GetDocument();
    return doc ? doc->GetUserReadableName() : wxString("Orvessa diagram");
}

PrinterPage CDiagramPages::PrinterPageOf(const wxPrintData& data) {
    const wxPrintPaperType* paper = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())
                                                            : nullptr;
    if (!paper && wxThePrintPaperDatabase) paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
    wxSize tenths = paper ? paper->GetSize() : wxSize(2100, 2970);
    if (data.GetPaperId() == wxPAPER_NONE && data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0)
        tenths = data.GetPaperSize() * 10;  // a custom paper, in millimetres
    int dpi = 600;  // what the toolkit prints at in medium quality
    switch (data.GetQuality()) {
    case wxPRINT_QUALITY_HIGH: dpi = 1200; break;
    case wxPRINT_QUALITY_LOW: dpi = 300; break;
    case wxPRINT_QUALITY_DRAFT: dpi = 150; break;
    default:
        // A positive quality is itself the resolution in dots per inch; medium quality keeps the
        // 600.
        if (data.GetQuality() > 0) dpi = data.GetQuality();
        break;
    }
    PrinterPage page;
    page.widthMM = int(std::lround(tenths.x / 10.0));
    page.heightMM = int(std::lround(tenths.y / 10.0));
    // Turned before the pixels are derived, so both units agree: A4 landscape at 600 dpi is 297 x
    // 210 mm and 7016 x 4961 pixels.
    if (data.GetOrientation() == wxLANDSCAPE) std::swap(page.widthMM, page.heightMM);
    page.widthPixels = int(std::lround(page.widthMM * dpi / 25.4));
    page.heightPixels = int(std::lround(page.heightMM * dpi / 25.4));
    return page;
}

}  // namespace orv::app
