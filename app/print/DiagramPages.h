// The diagram cut into printed pages as a paged source: what the print preview shows of a
// diagram, page by page as the printer will print it.
#pragma once

#include "app/print/PagedSource.h"
#include "platform/gdi/PageGrid.h"

class wxPrintData;

namespace orv::app {

class CKavlinView;

class CDiagramPages final : public IPagedSource {
public:
    // The view has laid the picture over the printer's pages (CKavlinView::OnPreparePrinting)
    // and must outlive this object.
    CDiagramPages(CKavlinView& view, const PrinterPage& printer);

    int GetPageCount() const override;
    wxSize GetPageSize() const override;
    bool RenderPage(int page, wxDC& dc, const wxRect& target) const override;
    bool IsLandscape() const override;
    wxString GetTitle() const override;

    // The page a printer of this print data gives: its paper, turned as set, at the
    // printing resolution of its quality.
    static PrinterPage PrinterPageOf(const wxPrintData& data);

private:
    CKavlinView& m_view;
    PrinterPage m_printer;
};

}  // namespace orv::app
