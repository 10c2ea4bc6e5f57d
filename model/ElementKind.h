// Element kind codes: the tool modes of the palette, the class tags of the document file
// and the list kinds share them.
#pragma once

namespace orv {

enum ElementKind : int {
    kKindVerticalBus = 1,
    kKindHorizontalBus = 2,
    kKindLoad = 3,
    kKindGenerator = 4,
    kKindSyncCompensator = 5,
    kKindVarCompensator = 6,
    kKindShunt = 7,
    kKindCapacitor = 8,
    kKindReactor = 9,
    kKindLine = 10,
    kKindFixedTapTransformer = 11,
    kKindRegulatingTransformer = 12,
    kKindFreeLine = 13,
    kKindArrowedLine = 14,
    kKindFreeText = 15,
    kKindVarCapacitorBank = 16,
    kKindVarReactorBank = 17,
    kKindBase = 18,
};

}  // namespace orv
