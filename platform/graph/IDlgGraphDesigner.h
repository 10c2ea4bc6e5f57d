// The graph designer: on a data file the user picked, choose the x column, up to 12 y
// columns, curves or bars, the title and the axis labels, and open a graph window.
#pragma once

#include <string>

#include "platform/graph/core/ReferenceManager.h"

class wxWindow;

namespace orv::graph {

class IDlgGraphDesigner : public IGraphObject {
public:
    // Reads the file; false when it cannot be read (Show then says why).
    virtual bool LoadDataFile(const std::string& path) = 0;
    // Runs until the user closes the designer; the graph windows it opened stay.
    virtual void Show() = 0;
};

// A new designer registered in the manager, its graph windows too; null when there is no
// manager or no parent.
IDlgGraphDesigner* createGraphDesigner(CReferenceManager* manager, wxWindow* parent);

}  // namespace orv::graph
