#include "app/document/LedraDoc.h"

namespace orv::app {

wxIMPLEMENT_DYNAMIC_CLASS(CLedraDoc, wxDocument);

}  // namespace orv::app
