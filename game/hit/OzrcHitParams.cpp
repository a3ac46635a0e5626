#include "game/hit/OzrcHitParams.h"

OzrcHitParams::~OzrcHitParams() = default;
