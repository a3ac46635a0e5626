#include "game/hit/OzrcHitJudgeListCtrl.h"

namespace {

uint64_t order(const OzrcHitParams* record) {
    return record ? record->getRegistration() : 0;
}

void file(OzrcHitJudgeListCtrl::JudgeList& list, OzrcHitParams* outer, OzrcHitParams* inner,
          uint32_t outerCode, uint32_t innerCode, OzrcHitJudgeBlock* block) {
    list[outer][inner][outerCode][innerCode].emplace_back(block);
}

} // namespace

bool OzrcHitJudgeListCtrl::ByRegistration::operator()(const OzrcHitParams* a, const OzrcHitParams* b) const {
    return order(a) < order(b);
}

OzrcHitJudgeListCtrl::~OzrcHitJudgeListCtrl() {
    clear();
}

void OzrcHitJudgeListCtrl::add(OzrcHitJudgeBlock* block) {
    if (!block) return;
    OzrcHitJudgeParamsBase& first = block->getFirst();
    OzrcHitJudgeParamsBase& second = block->getSecond();
    const auto firstCode = static_cast<uint32_t>(first.getCode());
    const auto secondCode = static_cast<uint32_t>(second.getCode());
    if (mOrientation == 0)
        file(mLists[0], first.getHitParams(), second.getHitParams(), firstCode, secondCode, block);
    else
        file(mLists[1], second.getHitParams(), first.getHitParams(), secondCode, firstCode, block);
}

void OzrcHitJudgeListCtrl::clear() {
    mLists[0].clear();
    mLists[1].clear();
}

void OzrcHitJudgeListCtrl::reset(uint8_t orientation) {
    mStartOrientation = orientation;
    mOrientation = orientation;
    clear();
}

void OzrcHitJudgeListCtrl::restart() {
    mOrientation = mStartOrientation;
    clear();
}

void OzrcHitJudgeListCtrl::setOrientation(uint8_t orientation) {
    if (orientation == mOrientation || orientation > 1) return;
    JudgeList& target = mLists[orientation];
    target.clear();
    for (auto& [outer, inners] : mLists[mOrientation])
        for (auto& [inner, codes] : inners)
            for (auto& [outerCode, innerCodes] : codes)
                for (auto& [innerCode, blocks] : innerCodes)
                    for (const OzrcHitJudgeBlock::SPtr& block : blocks)
                        file(target, inner, outer, innerCode, outerCode, block.get());
    mOrientation = orientation;
}

bool OzrcHitJudgeListCtrl::filter(const Predicate& predicate, std::span<const uint32_t> outerCodes,
                                  std::span<const uint32_t> innerCodes) {
    bool removed = false;
    for (auto& [outer, inners] : getCurrentList()) {
        for (auto& [inner, codes] : inners) {
            for (const uint32_t outerCode : outerCodes) {
                InnerCodeMap& innerMap = codes[outerCode];
                for (const uint32_t innerCode : innerCodes) {
                    BlockList& blocks = innerMap[innerCode];
                    for (size_t i = 0; i < blocks.size();) {
                        if (predicate(*blocks[i])) {
                            ++i;
                            continue;
                        }
                        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
                        removed = true;
                    }
                }
            }
        }
    }
    return removed;
}

bool OzrcHitJudgeListCtrl::resolvePairs(const PairStep& step) {
    bool erased = false;
    for (auto& [outer, inners] : getCurrentList()) {
        for (auto it = inners.begin(); it != inners.end();) {
            if (step(it->second)) {
                ++it;
                continue;
            }
            it = inners.erase(it);
            erased = true;
        }
    }
    return erased;
}
