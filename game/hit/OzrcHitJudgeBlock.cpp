#include "game/hit/OzrcHitJudgeBlock.h"

OzrcHitJudgeParamsBase::~OzrcHitJudgeParamsBase() = default;
OzrcHitJudgeBlock::~OzrcHitJudgeBlock() = default;
