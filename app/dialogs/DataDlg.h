// The data sheet: the network's present values in four tables (PV buses, PQ buses, power
// lines, transformers). Its OK button reads "Print": the caller then opens the load-flow
// report.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxNotebook;

namespace orv {
class IPowerSystem;
}

namespace orv::app {

class CDataView;

class CDataDlg : public wxDialog {
public:
    static constexpr int kCaptionId = 2001;  // "Data tabular view"

    // The caption by its string number, the model, the parent and the page shown first.
    CDataDlg(int captionId, IPowerSystem* model, wxWindow* parent, int firstPage);

    // The caption text of a string number.
    static wxString CaptionText(int captionId);

    int GetPageCount() const { return 4; }
    CDataView* GetPage(int index) const { return index >= 0 && index < 4 ? m_pages[index] : nullptr; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    wxButton* GetPrintButton() const { return m_print; }
    wxButton* GetCloseButton() const { return m_close; }

private:
    // The pages on the model's record cursor, of types 0 to 3.
    void AddPages();
    void OnInitDialog();
    void OnPageChanged();

    IPowerSystem* m_model;
    wxNotebook* m_notebook = nullptr;
    CDataView* m_pages[4] = {};
    wxButton* m_print = nullptr;
    wxButton* m_close = nullptr;
    int m_firstPage;
};

}  // namespace orv::app
