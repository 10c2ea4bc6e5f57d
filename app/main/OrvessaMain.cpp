// The program's entry point.
#include <wx/app.h>

#include "app/KavlinApp.h"

wxIMPLEMENT_APP(orv::app::CKavlinApp);
