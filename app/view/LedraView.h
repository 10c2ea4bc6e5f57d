// The view of a report window.
#pragma once

#include <wx/docview.h>
#include <wx/scrolwin.h>

namespace orv::app {

class CLedraView : public wxView {
public:
    CLedraView() = default;
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;

private:
    wxScrolledWindow* m_window = nullptr;
    wxDECLARE_DYNAMIC_CLASS(CLedraView);
};

}  // namespace orv::app
