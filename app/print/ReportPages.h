// The pages of a report as a paged source: what the report window prints and previews.
#pragma once

#include "app/print/PagedSource.h"

namespace orv {
class IDBReport;
}

namespace orv::app {

class CReportPages final : public IPagedSource {
public:
    // The report stays the caller's and must outlive this object.
    explicit CReportPages(const IDBReport& report) : m_report(report) {}

    int GetPageCount() const override;
    wxSize GetPageSize() const override;
    bool RenderPage(int page, wxDC& dc, const wxRect& target) const override;
    bool IsLandscape() const override;
    wxString GetTitle() const override;

private:
    const IDBReport& m_report;
};

}  // namespace orv::app
