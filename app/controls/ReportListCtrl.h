// A report-style list: Ctrl+A selects every row, the selected rows can be deleted at
// once, a text setter writes only texts that changed, and rows can be appended with a
// running number.
#pragma once

#include <wx/listctrl.h>

namespace orv::app {

class CReportListCtrl : public wxListCtrl {
public:
    CReportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

    // Deletes every selected row.
    void DeleteSelectedItems();
    // True when the sub-item already shows the text (nothing written), else whether
    // writing it succeeded.
    bool SetItemTextIfChanged(int item, int subItem, const wxString& text);
    // Inserts a row at the count of rows appended so far, numbered from 1 in column 0;
    // the index used. Deleting rows does not change the count.
    int AddNumberedRow();

    // ---- queries the dialogs use ----
    // Counted row by row (the list's own count can keep rows that were deleted).
    int GetSelectedCount() const;
    // The first selected row, -1 for none.
    int GetFirstSelected() const;
    // Selects one row (and gives it the focus mark), leaving others as they are.
    void SelectRow(int row);
    wxString GetCellText(int item, int subItem) const;

    // The key handling (the release of A with Ctrl held selects every row).
    void HandleKeyUp(int keyCode, bool controlDown);

    int m_nLastMark = -1;  // the selection mark as last seen
    int m_nRowCount = 0;   // rows appended through AddNumberedRow

private:
    void RepaintLastMark();
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnMouseButton(wxMouseEvent& event);
};

}  // namespace orv::app
