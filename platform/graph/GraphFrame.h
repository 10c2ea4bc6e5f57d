// The graph window: a frame of its own (parented to the program's outermost window, so it
// outlives the window that opened it) with a plot panel, and the IDlgGraph through which a
// builder fills it. The frame owns its IDlgGraph; the reference manager holds that.
#pragma once

#include <wx/frame.h>

#include <string>
#include <vector>

#include "platform/graph/IDlgGraph.h"
#include "platform/graph/PlotPanel.h"
#include "platform/graph/core/DataTable.h"

namespace orv::graph {

class GraphFrame;

class DlgGraph final : public IDlgGraph {
public:
    explicit DlgGraph(GraphFrame* frame) : m_frame(frame) {}

    void Release() override;
    void Show() override;
    bool LoadDataFile(const std::string& path, int firstRow = 0, int lastRow = -1) override;
    void SetXLabel(const wxString& text) override { m_labels.xLabel = text; }
    void SetYLabel(const wxString& text) override { m_labels.yLabel = text; }
    void SetTitle(const wxString& text) override { m_labels.title = text; }
    void SetChartType(int type) override { m_chartType = type; }
    void SetXColumn(const std::string& name) override { m_xColumn = name; }
    void AddYColumn(const std::string& name) override;
    void SetCaption(const wxString& text) override;
    void SetWindowOffset(int pixels) override { m_offset = pixels; }

    // ---- what it was given (tests) ----
    int ChartType() const { return m_chartType; }
    int WindowOffset() const { return m_offset; }
    const std::string& XColumn() const { return m_xColumn; }
    const std::vector<std::string>& YColumns() const { return m_yColumns; }
    const PlotLabels& Labels() const { return m_labels; }

private:
    friend class GraphFrame;
    GraphFrame* m_frame;
    DataTable m_table;
    bool m_loaded = false;
    std::string m_loadError;
    int m_firstRow = 0, m_lastRow = -1;
    int m_chartType = 0;
    int m_offset = 0;
    std::string m_xColumn;
    std::vector<std::string> m_yColumns;
    PlotLabels m_labels;
};

class GraphFrame : public wxFrame {
public:
    GraphFrame(CReferenceManager* manager, wxWindow* parent);
    ~GraphFrame() override;

    DlgGraph& Graph() { return m_graph; }
    PlotPanel* Panel() const { return m_panel; }
    // Shows a chart already built (the designer's), offset from the first window's place.
    void ShowChart(ChartData chart, PlotLabels labels, int offset);
    // Leaves the reference manager (closing, or released).
    void Unregister();

    // Where the first graph window of the program goes, and its size.
    static wxPoint FirstPlace(wxWindow* owner);
    static wxSize DefaultSize(wxWindow* owner);

private:
    void OnClose(wxCloseEvent& event);

    CReferenceManager* m_manager;
    DlgGraph m_graph{this};
    PlotPanel* m_panel = nullptr;
};

// The program's outermost window above w (itself when it has no parent).
wxWindow* OutermostWindow(wxWindow* w);

// A message of the graph library, with the program's title as caption.
void ShowGraphMessage(const wxString& text, wxWindow* parent);

// A new hidden graph frame registered in the manager (createGraph without the interface).
GraphFrame* NewGraphFrame(CReferenceManager* manager, wxWindow* parent);

}  // namespace orv::graph
