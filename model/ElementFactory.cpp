// The one table from element kind to class, for loading documents and for placing elements.
#include "model/ElementFactory.h"

#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "model/elements/KaVarCompensator.h"
#include "model/elements/KaVarReactorBank.h"

namespace orv {

namespace {

// One row of the table. Both creators are plain function pointers, so the rows can be constants,
// and every class has to fit these two signatures; whatever else a constructor needs is fixed as a
// template argument of the wrappers below.
struct ElementClass {
    ElementKind kind;
    KaElement* (*createEmpty)();
    KaElement* (*createPlaced)(PowerSystem* model, int id, const POINT* p);
};

// Leaves the object default-constructed, with no model, id or position passed in; loading fills it
// afterwards.
template <class T>
KaElement* Empty() {
    return new T();
}

// A device whose constructor takes its kind as well.
template <class T, ElementKind kind>
KaElement* PlacedOfKind(PowerSystem* model, int id, const POINT* p) {
    return new T(model, id, p, kind);
}

// For classes whose constructor is not told the kind.
template <class T>
KaElement* Placed(PowerSystem* model, int id, const POINT* p) {
    return new T(model, id, p);
}

// The mode is a template argument because createPlaced has no parameter for it. Kinds 13 and 14
// thus both build a KaFreeLine, the first with kCorridor and the second with kArrowed.
template <int mode>
KaElement* PlacedFreeLine(PowerSystem* model, int id, const POINT* p) {
    return new KaFreeLine(model, id, p, mode);
}

// The arrowed line is read as a free line (its record holds the mode).
constexpr ElementClass kClasses[] = {
    {kKindVerticalBus, Empty<KaBus>, Placed<KaBus>},
    {kKindHorizontalBus, Empty<KaBusHorizontal>, Placed<KaBusHorizontal>},
    {kKindLoad, Empty<KaLoad>, Placed<KaLoad>},
    {kKindGenerator, Empty<KaGenerator>, PlacedOfKind<KaGenerator, kKindGenerator>},
    {kKindSyncCompensator, Empty<KaSyncCompensator>,
     PlacedOfKind<KaSyncCompensator, kKindSyncCompensator>},
    {kKindVarCompensator, Empty<KaVarCompensator>,
     PlacedOfKind<KaVarCompensator, kKindVarCompensator>},
    {kKindShunt, Empty<KaShunt>, PlacedOfKind<KaShunt, kKindShunt>},
    {kKindCapacitor, Empty<KaCapacitor>, PlacedOfKind<KaCapacitor, kKindCapacitor>},
    {kKindReactor, Empty<KaReactor>, PlacedOfKind<KaReactor, kKindReactor>},
    {kKindLine, Empty<KaLine>, PlacedOfKind<KaLine, kKindLine>},
    {kKindFixedTapTransformer, Empty<KaFixedTapTransformer>, Placed<KaFixedTapTransformer>},
    {kKindRegulatingTransformer, Empty<KaRegulatingTransformer>,
     Placed<KaRegulatingTransformer>},
    {kKindFreeLine, Empty<KaFreeLine>, PlacedFreeLine<KaFreeLine::kCorridor>},
    {kKindArrowedLine, Empty<KaFreeLine>, PlacedFreeLine<KaFreeLine::kArrowed>},
    {kKindFreeText, Empty<KaFreeText>, Placed<KaFreeText>},
    {kKindVarCapacitorBank, Empty<KaVarCapacitorBank>,
     PlacedOfKind<KaVarCapacitorBank, kKindVarCapacitorBank>},
    {kKindVarReactorBank, Empty<KaVarReactorBank>,
     PlacedOfKind<KaVarReactorBank, kKindVarReactorBank>},
};

// Takes a plain int because a tag may be any number, not just an ElementKind. The first matching
// row wins, so a kind should appear once. Kind 18 (kKindBase) has no row and gives null, as do 0
// and negative values.
const ElementClass* FindClass(int kind) {
    for (const ElementClass& c : kClasses)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

}  // namespace

// The caller receives a new object that the factory keeps no pointer to, and must check for null
// before using it.
KaElement* CreateEmptyElement(int classTag) {
    const ElementClass* c = FindClass(classTag);
    return c ? c->createEmpty() : nullptr;
}

// The kind only selects the row here; it reaches the constructor solely through PlacedOfKind's
// template argument, so that argument must agree with the row's kind.
KaElement* CreatePlacedElement(PowerSystem* model, int kind, int id, const POINT* p) {
    const ElementClass* c = FindClass(kind);
    return c ? c->createPlaced(model, id, p) : nullptr;
}

}  // namespace orv
