// The document of a report window. Reports have no file type: they are opened by the
// analysis commands, never from a file.
#pragma once

#include <wx/docview.h>

namespace orv::app {

class CLedraDoc : public wxDocument {
public:
    CLedraDoc() = default;
    // A report document is never saved to or read from a file.
    bool OnSaveModified() override { return true; }

protected:
    bool DoSaveDocument(const wxString&) override { return false; }
    bool DoOpenDocument(const wxString&) override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(CLedraDoc);
};

}  // namespace orv::app
