#include "engine/core/QorOVKPrimitive.h"

// The home of the primitive operator rows (arithmetic, comparisons, bitwise and
// logical operators, casts, compound assignments), registered in each type's
// row order. Until they are added, a primitive has only the assignment from
// its own type and the select.
void registerOVKPrimitiveOperators(QorOVKTypeInfoImplBase&, OVKBasicKind) {}
