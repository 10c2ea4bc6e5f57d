// The one table from element kind to class: an empty element for loading a document and a
// placed element for the drawing tools.
#pragma once

#include "model/ElementKind.h"
#include "platform/gdi/WinTypes.h"

namespace orv {

class KaElement;
class PowerSystem;

// A default-constructed element of the class tag, or null for a tag outside the table.
KaElement* CreateEmptyElement(int classTag);
// The element the tool of the kind places at p with the id, or null for a kind without a
// tool (or one the tool does not place: the arrowed line's class tag, the base).
KaElement* CreatePlacedElement(PowerSystem* model, int kind, int id, const POINT* p);

}  // namespace orv
