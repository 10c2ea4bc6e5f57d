// Creation of elements by their class tag, for loading documents.
#include "model/PowerSystem.h"

#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaRegulatingTransformer.h"

namespace orv {

KaElement* PowerSystem::CreateElementOfType(int classTag) {
    switch (classTag) {
    case kKindLine:
        return new KaLine();
    case kKindFixedTapTransformer:
        return new KaFixedTapTransformer();
    case kKindRegulatingTransformer:
        return new KaRegulatingTransformer();
    case kKindFreeLine:
    case kKindArrowedLine:  // accepted on reading; the record holds the mode
        return new KaFreeLine();
    case kKindFreeText:
        return new KaFreeText();
    default:
        return nullptr;
    }
}

}  // namespace orv
