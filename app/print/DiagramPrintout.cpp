#include "app/print/DiagramPrintout.h"

#include <wx/dc.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#include <wx/gtk/print.h>
#endif

#include "app/view/KavlinView.h"

namespace orv::app {

CDiagramPrintout::CDiagramPrintout(CKavlinView* view, wxPrintData* job)
    : wxPrintout("Orvessa diagram"), m_view(view), m_job(job) {}

void CDiagramPrintout::OnPreparePrinting() {
    wxDC* dc = GetDC();
    if (!m_view || !dc || !dc->IsOk()) return;
    m_prepared = true;
    PrinterPage printer;
    GetPageSizeMM(&printer.widthMM, &printer.heightMM);
    GetPageSizePixels(&printer.widthPixels, &printer.heightPixels);
    m_refusal = m_view->OnPreparePrinting(printer);
    if (!m_refusal.empty()) {
        CancelJob();
        return;
    }
    m_pages = int(m_view->GetPageGrid().pages);
}

void CDiagramPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    // a refused job still names one page: the printing loop refuses a job without any
    const int last = m_pages > 0 ? m_pages : 1;
    *minPage = 1;
    *maxPage = last;
    *pageFrom = 1;
    *pageTo = last;
}

bool CDiagramPrintout::HasPage(int page) { return m_refusal.empty() && page >= 1 && page <= m_pages; }

bool CDiagramPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !m_view || !HasPage(page)) return false;
    m_view->OnPrepareDC(*dc);
    m_view->OnPrint(*dc, page);
    return true;
}

void CDiagramPrintout::CancelJob() {
#if defined(__WXGTK__)
    // the toolkit's job runs on once begun; its own cancel (looked up in the running
    // toolkit) stops it before any page
    if (!m_job) return;
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(m_job->GetNativeData());
    if (!native || !native->GetPrintJob()) return;
    using CancelOperation = void (*)(void*);
    static const auto cancel = reinterpret_cast<CancelOperation>(dlsym(RTLD_DEFAULT, "gtk_print_operation_cancel"));
    if (cancel) cancel(native->GetPrintJob());
#endif
}

}  // namespace orv::app
