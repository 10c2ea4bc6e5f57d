// A graph window: a modeless, resizable window that draws curves or bars from the columns
// of a data file. The builder fills it and calls Show; it calls Release only for a window it
// will not show. The window reads its whole file when it is loaded, so the caller may delete
// the file at once.
#pragma once

#include <wx/string.h>

#include <string>

#include "platform/graph/core/ReferenceManager.h"

class wxWindow;

namespace orv::graph {

// The chart type that draws bars; any other (or none) draws curves.
inline constexpr int kChartTypeBars = 5;

class IDlgGraph : public IGraphObject {
public:
    // Shows the window, modeless. A file that could not be read, or columns that are not
    // in it, give a message instead, and the window goes.
    virtual void Show() = 0;
    // Reads the data file; rows first..last (last -1: to the end). False when it cannot be
    // read (Show then says why).
    virtual bool LoadDataFile(const std::string& path, int firstRow = 0, int lastRow = -1) = 0;
    virtual void SetXLabel(const wxString& text) = 0;
    virtual void SetYLabel(const wxString& text) = 0;
    virtual void SetTitle(const wxString& text) = 0;
    virtual void SetChartType(int type) = 0;
    // Column names as the file holds them (Windows-1252).
    virtual void SetXColumn(const std::string& name) = 0;
    // Up to 12 columns are drawn; further ones are ignored.
    virtual void AddYColumn(const std::string& name) = 0;
    virtual void SetCaption(const wxString& text) = 0;
    // Pixels right and down from the place of the first graph window.
    virtual void SetWindowOffset(int pixels) = 0;
};

// A new, hidden graph window registered in the manager; parent is a window of the program
// (the window goes to its outermost frame, so it outlives the parent). Null when there is no
// manager or no parent.
IDlgGraph* createGraph(CReferenceManager* manager, wxWindow* parent);

}  // namespace orv::graph
