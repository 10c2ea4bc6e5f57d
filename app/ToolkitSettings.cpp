// Settings of the toolkit made before it starts.
#include "app/KavlinApp.h"

#include <cstdlib>

namespace orv::app {

bool CKavlinApp::Initialize(int& argc, wxChar** argv) {
#if defined(__WXGTK__)
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
#endif
    return wxApp::Initialize(argc, argv);
}

}  // namespace orv::app
