// Creation of elements by their class tag, for loading documents.
#include "model/PowerSystem.h"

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

// Maps a class tag to a new, default-constructed element of the matching class. The method keeps
// no copy of the pointer and adds the element to no list, so the caller must take ownership of it
// and see to its id and contents.
KaElement* PowerSystem::CreateElementOfType(int classTag) {
    switch (classTag) {
    case kKindVerticalBus:
        return new KaBus();
    case kKindHorizontalBus:
        return new KaBusHorizontal();
    case kKindLoad:
        return new KaLoad();
    case kKindGenerator:
        return new KaGenerator();
    case kKindSyncCompensator:
        return new KaSyncCompensator();
    case kKindVarCompensator:
        return new KaVarCompensator();
    case kKindShunt:
        return new KaShunt();
    case kKindCapacitor:
        return new KaCapacitor();
    case kKindReactor:
        return new KaReactor();
    case kKindVarCapacitorBank:
        return new KaVarCapacitorBank();
    case kKindVarReactorBank:
        return new KaVarReactorBank();
    case kKindLine:
        return new KaLine();
    case kKindFixedTapTransformer:
        return new KaFixedTapTransformer();
    case kKindRegulatingTransformer:
        return new KaRegulatingTransformer();
    // Both tags yield the same class, unlike the two bus tags, which have a class each. The tag is
    // not passed on to the object, so the object cannot learn from here which of the two was
    // given.
    case kKindFreeLine:
    case kKindArrowedLine:  // accepted on reading; the record holds the mode
        return new KaFreeLine();
    case kKindFreeText:
        return new KaFreeText();
    default:
        // An unknown tag gives null and no exception, so the caller must test the result before
        // using it.
        return nullptr;
    }
}

}  // namespace orv
