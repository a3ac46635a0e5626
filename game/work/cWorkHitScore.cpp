#include "game/work/cWorkHitScore.h"

cWorkHitScore::~cWorkHitScore() = default;
