#include "game/effect/EffWork01.h"

namespace Eff {
namespace {

std::vector<EffWork01CreateInfo>& created() {
    static std::vector<EffWork01CreateInfo> records;
    return records;
}

} // namespace

bool createEffWork01(const EffWork01CreateInfo& info) {
    if (info.actionKind > 6) return false;
    created().push_back(info);
    return true;
}

const std::vector<EffWork01CreateInfo>& getCreatedEffWork01() {
    return created();
}

void clearCreatedEffWork01() {
    created().clear();
}

} // namespace Eff
