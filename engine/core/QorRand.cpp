#include "engine/core/QorRand.h"

QorRand& getEngineRand() {
    static QorRand rand;
    return rand;
}
