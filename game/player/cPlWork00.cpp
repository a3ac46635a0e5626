#include "game/player/cPlWork00.h"

#include <array>
#include <stdexcept>

WORK_DEFINE_DTI_EX(cPlWork00, "cPlWork00", &cPlWork::sMyDTI, new cPlWork00(),
                   ((void)a, (void)b, (void)c, (void)d, new cPlWork00()))

cPlWork00::cPlWork00(uint32_t ownerId) : cPlWork(0, 0, 0, 0, ownerId) {}

cPlWork00::~cPlWork00() = default;

namespace {

using PlayerFactory = cActWork* (*)(uint32_t ownerId);
constexpr std::array<PlayerFactory, 1> kPlayerKinds = {
    [](uint32_t ownerId) -> cActWork* { return new cPlWork00(ownerId); },
};

} // namespace

cActWork::SPtr createPlayerOfKind(int32_t kind, uint32_t ownerId) {
    if (kind < 0 || static_cast<size_t>(kind) >= kPlayerKinds.size())
        throw std::out_of_range("invalid array<T, N> subscript");
    return cActWork::SPtr(kPlayerKinds[static_cast<size_t>(kind)](ownerId));
}
