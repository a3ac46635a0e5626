#include "game/player/bit/PlBitCmnd.h"

#include "game/work/cWork.h"

namespace PlBit::Cmnd {

bool isExWeaponCmdKind(int32_t kind) {
    return kind >= kNexus && kind <= kRound;
}

CreateInfo::~CreateInfo() = default;

RenewInfo::RenewInfo() = default;

RenewInfo::RenewInfo(const RenewInfo& other) = default;

RenewInfo& RenewInfo::operator=(const RenewInfo& other) = default;

RenewInfo::~RenewInfo() = default;

} // namespace PlBit::Cmnd
