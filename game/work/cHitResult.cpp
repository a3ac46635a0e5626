#include "game/work/cHitResult.h"

cHitResult::Params::~Params() = default;

cHitResult::~cHitResult() = default;
