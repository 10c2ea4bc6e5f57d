// The document of a report window. Reports have no file type: they are opened by the
// analysis commands, never from a file.
#pragma once

#include <wx/docview.h>

namespace orv {
class IDBReport;
}

namespace orv::app {

class CLedraDoc : public wxDocument {
public:
    CLedraDoc() = default;
    ~CLedraDoc() override;
    // Takes the report object; the document destroys it when it goes away.
    void SetReport(IDBReport* report);
    IDBReport* GetReport() const { return m_report; }
    // A report document is never saved to or read from a file.
    bool OnSaveModified() override { return true; }
    // Makes no window: the opener makes it once the report is in place.
    bool OnCreate(const wxString& path, long flags) override;

protected:
    bool DoSaveDocument(const wxString&) override { return false; }
    bool DoOpenDocument(const wxString&) override { return false; }

private:
    IDBReport* m_report = nullptr;
    wxDECLARE_DYNAMIC_CLASS(CLedraDoc);
};

}  // namespace orv::app
