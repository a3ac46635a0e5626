#include "game/work/cPlResetInfo.h"

cPlResetInfo::~cPlResetInfo() = default;

cPlResetInfoBsOtoriDevava::~cPlResetInfoBsOtoriDevava() = default;
