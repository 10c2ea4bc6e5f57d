/*
 * Extends a report list with select-all, deletion of the selected rows and numbered appending. Key
 * and mouse events pass through RepaintLastMark, which repaints the row the focus mark has left,
 * and are then skipped so that the list still handles them itself. Selection is read from the list
 * at each call; only the last mark and the running row number are kept here.
 */
#include "app/controls/ReportListCtrl.h"

#include <algorithm>

namespace orv::app {

CReportListCtrl::CReportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT) {
    Bind(wxEVT_KEY_DOWN, &CReportListCtrl::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CReportListCtrl::OnKeyUp, this);
    // the generic list draws its rows in a child window that sees the keys and the mouse
    if (wxWindow* main = GetMainWindowOfCompositeControl(); main && main != this) {
        main->Bind(wxEVT_KEY_DOWN, &CReportListCtrl::OnKeyDown, this);
        main->Bind(wxEVT_KEY_UP, &CReportListCtrl::OnKeyUp, this);
        main->Bind(wxEVT_LEFT_DOWN, &CReportListCtrl::OnMouseButton, this);
        main->Bind(wxEVT_LEFT_UP, &CReportListCtrl::OnMouseButton, this);
    }
}

// Starting from -1 finds the first selected row, and each further search starts after the row just
// found until -1 ends the loop.
int CReportListCtrl::GetSelectedCount() const {
    int count = 0;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        ++count;
    return count;
}

int CReportListCtrl::GetFirstSelected() const {
    return int(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CReportListCtrl::SelectRow(int row) {
    // The state and the mask name the same two flags, so both are set and the row's other states
    // stay untouched.
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

wxString CReportListCtrl::GetCellText(int item, int subItem) const { return GetItemText(item, subItem); }

void CReportListCtrl::RepaintLastMark() {
    const int mark = int(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    // The old row may have been deleted since, hence the range check. When the mark went from row
    // 3 to row 5, row 3 is repainted and 5 is remembered.
    if (mark != m_nLastMark && m_nLastMark >= 0 && m_nLastMark < GetItemCount()) RefreshItem(m_nLastMark);
    m_nLastMark = mark;
}

void CReportListCtrl::OnKeyDown(wxKeyEvent& event) {
    RepaintLastMark();
    event.Skip();
}

void CReportListCtrl::OnMouseButton(wxMouseEvent& event) {
    RepaintLastMark();
    event.Skip();
}

void CReportListCtrl::OnKeyUp(wxKeyEvent& event) {
    RepaintLastMark();
    HandleKeyUp(event.GetKeyCode(), event.ControlDown());
    event.Skip();
}

void CReportListCtrl::HandleKeyUp(int keyCode, bool controlDown) {
    if ((keyCode == 'A' || keyCode == 'a') && controlDown) {
        // Each call also moves the focus mark, so going from the last row up leaves it on row 0.
        for (int row = GetItemCount() - 1; row >= 0; --row) SelectRow(row);
    }
}

void CReportListCtrl::DeleteSelectedItems() {
    int row = 0;
    while (row < GetItemCount()) {
        // After a deletion the next row moves up into the same index, so the index advances only
        // past rows that stay. With rows 1 and 2 of four selected, both are deleted at index 1.
        if (GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
            DeleteItem(row);
        else
            ++row;
    }
}

bool CReportListCtrl::SetItemTextIfChanged(int item, int subItem, const wxString& text) {
    if (GetItemText(item, subItem) == text) return true;
    wxListItem info;
    info.SetId(item);
    info.SetColumn(subItem);
    info.SetText(text);
    info.SetMask(wxLIST_MASK_TEXT);
    return SetItem(info);
}

int CReportListCtrl::AddNumberedRow() {
    // past the end the row goes last
    const long index = InsertItem(std::min(m_nRowCount, GetItemCount()), wxString::Format("%d", m_nRowCount + 1));
    if (index >= 0) SetItemData(index, 0);
    // The number is used up even when the insertion failed and -1 is returned.
    ++m_nRowCount;
    return int(index);
}

}  // namespace orv::app
