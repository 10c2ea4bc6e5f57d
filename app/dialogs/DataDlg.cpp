/*
 * Shows four tables in a notebook, all reading through the one record cursor of the model. The
 * constructor creates pages and buttons and binds its handlers last; the tables are filled later,
 * by the init event for the first page and by page changes for the others. Print and Close carry
 * wxID_OK and wxID_CANCEL, so the modal result tells the caller which was chosen.
 */
#include "app/dialogs/DataDlg.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

#include "app/dialogs/DataView.h"
#include "model/IPowerSystem.h"

namespace orv::app {

wxString CDataDlg::CaptionText(int captionId) { return captionId == kCaptionId ? "Data tabular view" : wxString(); }

// The first page is clamped to 0 to 3, so 7 opens the last page. It must be set before AddPages,
// which compares against it.
CDataDlg::CDataDlg(int captionId, IPowerSystem* model, wxWindow* parent, int firstPage)
    : wxDialog(parent, wxID_ANY, CaptionText(captionId), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(model),
      m_firstPage(std::clamp(firstPage, 0, 3)) {
    m_notebook = new wxNotebook(this, wxID_ANY);
    AddPages();
    m_print = new wxButton(this, wxID_OK, "Print");
    m_close = new wxButton(this, wxID_CANCEL, "Close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(m_print, 0, wxRIGHT, 6);
    buttons->Add(m_close, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 7);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizer(sizer);
    // room for the widest table (the power lines: ten columns) in the font of the dialog
    const double scale = std::max(1.0, ConvertDialogToPixels(wxSize(4, 0)).x / 6.0);
    // Four horizontal dialog units are one average character width. A width of 9 pixels gives a
    // scale of 1.5 and a minimum of 1230 by 630; narrower fonts never go below 820 by 420.
    m_notebook->SetMinSize(wxSize(int(std::lround(820 * scale)), int(std::lround(420 * scale))));
    Fit();
    CentreOnParent();
    m_print->SetDefault();
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        OnPageChanged();
    });
}

void CDataDlg::AddPages() {
    // Without a model the pages get a null cursor.
    solver::IRecordCursor* cursor = m_model ? m_model->GetRecordCursor() : nullptr;
    for (int i = 0; i < 4; ++i) {
        m_pages[i] = new CDataView(m_notebook);
        m_pages[i]->SetDataSource(cursor);
        m_pages[i]->SetPageType(i);
        m_notebook->AddPage(m_pages[i], CDataView::TabText(i), i == m_firstPage);
    }
}

void CDataDlg::OnInitDialog() {
    for (int i = 0; i < 4; ++i) m_notebook->SetPageText(size_t(i), CDataView::TabText(i));
    m_print->SetLabel("Print");
    m_close->SetLabel("Close");
    // The first page was selected before the handler was bound, so it is filled here.
    OnPageChanged();
}

void CDataDlg::OnPageChanged() {
    // a page fills its table when it is first shown
    const int selected = m_notebook->GetSelection();
    // With no selection the index is -1, for which GetPage returns null.
    if (CDataView* page = GetPage(selected)) page->OnInitDialog();
}

}  // namespace orv::app
