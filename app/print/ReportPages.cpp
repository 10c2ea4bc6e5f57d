/*
 * Adapts a report to the paged source interface, converting between the toolkit's types and the
 * report's.
 */
#include "app/print/ReportPages.h"

#include <algorithm>

#include "app/MessageBox.h"
#include "app/gdi/WxCanvas.h"
#include "platform/report/IDBReport.h"

namespace orv::app {

// An empty report still counts as one page.
int CReportPages::GetPageCount() const { return std::max(1, m_report.GetPageCount()); }

wxSize CReportPages::GetPageSize() const {
    SIZE size;
    m_report.GetPageSize(size);
    return wxSize(size.cx, size.cy);
}

bool CReportPages::RenderPage(int page, wxDC& dc, const wxRect& target) const {
    WxCanvas canvas(dc);
    // GetRight is inclusive, the RECT's edge is not: left 0 and width 100 give 99, passed as 100.
    const RECT r{target.GetLeft(), target.GetTop(), target.GetRight() + 1, target.GetBottom() + 1};
    return m_report.RenderPage(page, canvas, r);
}

bool CReportPages::IsLandscape() const { return m_report.GetOrientation() == IDBReport::kLandscape; }

wxString CReportPages::GetTitle() const { return FromModelText(m_report.GetTitle()); }

}  // namespace orv::app
