#include "game/hit/cHitResult.h"

cHitResult::Params::~Params() = default;

cHitResult::~cHitResult() = default;
