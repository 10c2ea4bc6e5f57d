// The diagram's print job: the framework's printing loop asks this printout for its pages
// and the diagram view lays them out and draws them.
#pragma once

#include <wx/print.h>

namespace orv::app {

class CKavlinView;

class CDiagramPrintout final : public wxPrintout {
public:
    // job: the print data the printer was made from (to stop a job the view refuses).
    CDiagramPrintout(CKavlinView* view, wxPrintData* job);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // Whether the printer's page was measured (a printer context existed).
    bool WasPrepared() const { return m_prepared; }
    // Why the job was refused, empty when it was not.
    const wxString& GetRefusal() const { return m_refusal; }

private:
    void CancelJob();

    CKavlinView* m_view;
    wxPrintData* m_job;
    bool m_prepared = false;
    wxString m_refusal;
    int m_pages = 0;
};

}  // namespace orv::app
