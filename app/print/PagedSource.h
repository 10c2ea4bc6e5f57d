// Something that prints page by page: a report, a diagram cut into sheets. The print
// preview window and the printout both draw through it, so screen and paper show the
// same pages.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

namespace orv::app {

class IPagedSource {
public:
    virtual ~IPagedSource() = default;

    // Pages run from 1 to the count; at least 1.
    virtual int GetPageCount() const = 0;
    // A page at full zoom, in screen pixels; the preview keeps its proportions.
    virtual wxSize GetPageSize() const = 0;
    // Draws page `page` scaled into `target` (device units of `dc`) on a white sheet the
    // caller has drawn. False, drawing nothing, when there is no such page.
    virtual bool RenderPage(int page, wxDC& dc, const wxRect& target) const = 0;
    // Paper orientation of the print job.
    virtual bool IsLandscape() const = 0;
    // The print job's name.
    virtual wxString GetTitle() const = 0;
};

}  // namespace orv::app
