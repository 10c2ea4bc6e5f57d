// The About box: the program picture, "Orvessa, Version 1.5" and OK.
#pragma once

#include <wx/dialog.h>

namespace orv::app {

class CDlgAbout : public wxDialog {
public:
    explicit CDlgAbout(wxWindow* parent);
};

}  // namespace orv::app
