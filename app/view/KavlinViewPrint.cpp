// Printing and print preview of the diagram view: the picture at a fixed scale (1000 diagram
// units on 198 mm of the paper's shorter side) over as many pages as it needs.
#include <wx/dc.h>
#include <wx/print.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/document/KavlinDoc.h"
#include "app/gdi/WxCanvas.h"
#include "app/Resource.h"
#include "app/print/DiagramPages.h"
#include "app/print/DiagramPrintout.h"
#include "app/print/MyPreviewView.h"
#include "app/view/KavlinView.h"
#include "model/IPowerSystem.h"

namespace orv::app {

wxString CKavlinView::OnPreparePrinting(const PrinterPage& printer) {
    m_pageGrid = PageGrid{};
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel()) return "There is no diagram to print.";
    m_printArea = DiagramPictureArea(*doc->GetModel());
    if (!PictureAreaFits(m_printArea)) return "The diagram is too large to print.";
    switch (ComputePageGrid(printer, m_printArea.width, m_printArea.height, &m_pageGrid, m_printScale)) {
    case PageGridStatus::Ok: return wxString();
    case PageGridStatus::NoPrinterPage:
        return wxString::Format("The printer reports a paper size of %d x %d mm and %d x %d pixels: "
                                "nothing can be printed on it.",
                                printer.widthMM, printer.heightMM, printer.widthPixels, printer.heightPixels);
    case PageGridStatus::TooManyPages:
        return wxString::Format("The diagram would need %lld pages; at most %lld pages are printed.",
                                static_cast<long long>(m_pageGrid.pages), static_cast<long long>(kMaxPrintPages));
    }
    return wxString();
}

void CKavlinView::OnPrepareDC(wxDC& dc, double devicePerPrinterPixel) {
    dc.SetMapMode(wxMM_TEXT);
    dc.SetUserScale(m_pageGrid.scaleX * devicePerPrinterPixel, m_pageGrid.scaleY * devicePerPrinterPixel);
    dc.SetDeviceOrigin(0, 0);
    dc.SetTextBackground(ColourFromColorref(m_backgroundColor));
}

void CKavlinView::OnPrint(wxDC& dc, int page) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel() || page < 1 || page > m_pageGrid.pages) return;
    const PageOrigin origin = PageOriginOf(m_pageGrid, page);
    dc.SetLogicalOrigin(wxCoord(origin.x), wxCoord(origin.y));
    WxCanvas canvas(dc, m_backgroundColor);
    double scaleX = 1, scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    const double scale = std::min(scaleX, scaleY);
    if (scale > 0 && scale < 1) canvas.SetMinimumPenWidth(int(std::ceil(1 / scale)));  // a small preview
    // the page in the background colour, then the part of the picture that falls on it
    const Pen oldPen = canvas.SelectPen(Pen::Solid(0, m_backgroundColor));
    const Brush oldBrush = canvas.SelectBrush(Brush::Solid(m_backgroundColor));
    canvas.Rectangle(std::int32_t(origin.x), std::int32_t(origin.y), std::int32_t(origin.x + m_pageGrid.drawWidth),
                     std::int32_t(origin.y + m_pageGrid.drawHeight));
    canvas.SelectPen(oldPen);
    canvas.SelectBrush(oldBrush);
    DrawDiagramPicture(*doc->GetModel(), canvas, m_backgroundColor, m_printArea);
    dc.SetLogicalOrigin(0, 0);
}

bool CKavlinView::PreparePrinterNoPrompt() const {
    CKavlinApp* app = CKavlinApp::Get();
    return app && app->m_printerChosen;
}

void CKavlinView::OnFilePrint(wxCommandEvent&) {
    CKavlinApp* app = CKavlinApp::Get();
    if (!app || m_preview) return;
    bool prompt = !PreparePrinterNoPrompt();
    for (;;) {
        wxPrintDialogData data(app->GetPrintData());
        wxPrinter printer(&data);
        CDiagramPrintout printout(this, &data.GetPrintData());
        const bool printed = printer.Print(GetFrame(), &printout, prompt);
        if (!printout.GetRefusal().empty()) {
            ShowMessageBox(printout.GetRefusal(), wxString(), 0, GetFrame());
            return;
        }
        if (printed) {
            // the printer and paper chosen are those of the next job too
            app->GetPrintData() = printer.GetPrintDialogData().GetPrintData();
            app->m_printerChosen = true;
            return;
        }
        // a printer the toolkit cannot reach without its dialog (a file printer): ask again
        if (!prompt && !printout.WasPrepared() && wxPrinter::GetLastError() == wxPRINTER_CANCELLED) {
            prompt = true;
            continue;
        }
        if (wxPrinter::GetLastError() == wxPRINTER_ERROR && !printout.WasPrepared())
            ShowMessageBox("There is no printer installed", wxString(), 0, GetFrame());
        return;
    }
}

void CKavlinView::OnFilePrintPreview(wxCommandEvent&) {
    CKavlinApp* app = CKavlinApp::Get();
    if (!app || m_preview || !GetFrame() || !m_window) return;
    // the pages of the printer as it is set up; the grid is laid anew when printing
    const PrinterPage printer = CDiagramPages::PrinterPageOf(app->GetPrintData());
    const wxString refusal = OnPreparePrinting(printer);
    if (!refusal.empty()) {
        ShowMessageBox(refusal, wxString(), 0, GetFrame());
        return;
    }
    // one page at a time for a diagram on one page, two when it takes more
    m_previewPages = m_pageGrid.pages > 1 ? 2 : 1;
    const int shown = m_previewPages;
    CMyPreviewView::Options options;
    options.numPreviewPages = &m_previewPages;
    wxWeakRef<CKavlinView> self(this);
    options.onPrint = [self] {
        wxCommandEvent print(wxEVT_MENU, ID_FILE_PRINT);
        if (self) self->OnFilePrint(print);
    };
    options.onClosed = [self, shown] {
        if (!self) return;
        self->m_preview = nullptr;
        // the one / two pages button sets the program's number of preview pages
        if (CKavlinApp* application = CKavlinApp::Get())
            if (self->m_previewPages != shown) application->m_nNumPreviewPages = self->m_previewPages;
        if (self->m_window) self->m_window->Refresh();
    };
    m_preview = CMyPreviewView::Open(GetFrame(), m_window, std::make_unique<CDiagramPages>(*this, printer),
                                     std::move(options));
    if (!m_preview) ShowMessageBox("Command failed.", wxString(), 0, GetFrame());
}

void CKavlinView::OnUpdatePictureCommand(wxUpdateUIEvent& event) {
    event.Enable(GetDiagramDocument() != nullptr && !m_preview);
}

}  // namespace orv::app
