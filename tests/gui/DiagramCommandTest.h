// A started program whose diagram commands are sent as the menus and tool bar send them.
#pragma once

#include <string>

#include "tests/gui/GuiTestSupport.h"

class wxDocument;

namespace orv::test {

class DiagramCommandTest : public DocumentTest {
protected:
    // Sends a command to the main frame (which routes it to the active view), then pumps.
    void Command(int id, int settleMs = 200);
    // Opens examples/ieee14.kq; the document, or null.
    wxDocument* OpenExample();
    // A folder of the test's own under the temporary folder.
    std::string TestDir();
};

}  // namespace orv::test
