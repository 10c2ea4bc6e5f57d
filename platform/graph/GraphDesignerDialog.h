// The graph designer: a dialog on a data file with the x column, up to 12 y columns, curves
// or bars, the title and the axis labels, a preview of the chart, and "Show Graph", which
// opens it in a graph window of its own.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "platform/graph/IDlgGraphDesigner.h"
#include "platform/graph/PlotPanel.h"
#include "platform/graph/core/DataTable.h"

class wxCheckListBox;
class wxChoice;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

namespace orv::graph {

class GraphDesignerDialog;
class GraphFrame;

class DlgGraphDesigner final : public IDlgGraphDesigner {
public:
    explicit DlgGraphDesigner(GraphDesignerDialog* dialog) : m_dialog(dialog) {}
    void Release() override;
    bool LoadDataFile(const std::string& path) override;
    void Show() override;

private:
    GraphDesignerDialog* m_dialog;
};

class GraphDesignerDialog : public wxDialog {
public:
    enum { ID_SHOW_GRAPH = wxID_HIGHEST + 1400 };

    GraphDesignerDialog(CReferenceManager* manager, wxWindow* parent);
    ~GraphDesignerDialog() override;

    DlgGraphDesigner& Designer() { return m_designer; }
    void Unregister();

    bool Load(const std::string& path);
    bool IsLoaded() const { return m_loaded; }
    const std::string& LoadError() const { return m_loadError; }

    // ---- the choices (also for tests) ----
    // false when no column has that name
    bool ChooseXColumn(const std::string& name);
    // Checks exactly these y columns (the first 12 found).
    void ChooseYColumns(const std::vector<std::string>& names);
    void ChooseBars(bool bars);
    void SetTexts(const wxString& title, const wxString& xLabel, const wxString& yLabel);
    std::string XColumn() const;
    std::vector<std::string> YColumns() const;
    bool Bars() const;
    PlotPanel* Preview() const { return m_preview; }
    // Opens the graph window of the current choices; null (with a message) when nothing can
    // be drawn.
    GraphFrame* ShowGraph();

private:
    void BuildControls();
    void FillColumns();
    void UpdatePreview();
    void OnYChecked(wxCommandEvent& event);

    CReferenceManager* m_manager;
    DlgGraphDesigner m_designer{this};
    DataTable m_table;
    bool m_loaded = false;
    std::string m_path, m_loadError;
    int m_shown = 0;  // graph windows opened, for their offsets

    wxStaticText* m_file = nullptr;
    wxChoice* m_xChoice = nullptr;
    wxCheckListBox* m_yList = nullptr;
    wxStaticText* m_yCount = nullptr;
    wxRadioBox* m_kind = nullptr;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_xLabel = nullptr;
    wxTextCtrl* m_yLabel = nullptr;
    PlotPanel* m_preview = nullptr;
};

}  // namespace orv::graph
