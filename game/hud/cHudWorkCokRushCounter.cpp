#include "game/hud/cHudWorkCokRushCounter.h"

#include "engine/core/QorNameHash.h"

#include <algorithm>
#include <string>

WORK_DEFINE_DTI(cHudWorkCokRushCounter, cHudWork)

namespace {

struct RushNames {
    uint32_t layoutIn = calcNameHash("レイアウト_イン");
    uint32_t layoutOut = calcNameHash("レイアウト_アウト");
    uint32_t flash = calcNameHash("フラッシュ");
    uint32_t places[cHudWorkCokRushCounter::kPlaceCount] = {calcNameHash("数字1桁"), calcNameHash("数字2桁")};
    uint32_t digits[10];

    RushNames() {
        for (uint32_t d = 0; d < 10; ++d) digits[d] = calcNameHash(std::to_string(d).c_str());
    }
};
const RushNames kRushNames;

struct RushRollLocal : QorTask::QorCoLocal {
    float timer = cHudWorkCokRushCounter::kRollFrames;
    bool rolls[cHudWorkCokRushCounter::kPlaceCount] = {};
};

struct RushLayoutLocal : QorTask::QorCoLocal {
    QorObjSeq::QorPlayer::SPtr player;
};

} // namespace

cHudWorkCokRushCounter::cHudWorkCokRushCounter() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkCokRushCounter::cHudWorkCokRushCounter(int32_t a, int32_t b, int32_t c, int32_t d)
    : cHudWork(a, b, c, d) {
    build();
}

cHudWorkCokRushCounter::~cHudWorkCokRushCounter() = default;

void cHudWorkCokRushCounter::build() {
    QorObjSeq::SPtr* const sequences[] = {&mLayout, &mRolls[0], &mRolls[1], &mFlash};
    for (QorObjSeq::SPtr* seq : sequences) {
        *seq = createObjSeqUi(kLayoutResource, nullptr);
        (*seq)->setDrawPriority(kHudLayoutPriority);
    }
    // Unlike most pieces the counter keeps following its owner.
    finishHudConstruction(true);
}

CO_FUNC(cHudWorkCokRushCounter, main) {
    CO_BEGIN(main);
    for (;;) CO_SLEEP(0);
    CO_END;
}

void cHudWorkCokRushCounter::open(int32_t count) {
    mCount = count;
    HUD_CHANGE_ACTION(coActionOpen);
}

void cHudWorkCokRushCounter::close() {
    HUD_CHANGE_ACTION(coActionClose);
}

void cHudWorkCokRushCounter::setCount(int32_t count) {
    if (count == mCount) return;
    mCount = count;
    HUD_CHANGE_ACTION(coActionExecute);
}

QorObjSeq::QorPlayer::SPtr cHudWorkCokRushCounter::playLayout(uint32_t animation) {
    QorObjSeq::QorPlayer::SPtr player(mLayout->playSequence(animation, mPlayerName, 0, 0.0f));
    for (uint32_t i = 0; i < kPlaceCount; ++i) {
        QorObjSeq::QorNode* node = mLayout->findNode(kRushNames.places[i]);
        mDigits[i] = node ? node->mSubSequence.get() : nullptr;
        // The roll sequence lies exactly on the digit.
        mRolls[i]->mParentParams = node ? static_cast<QorObjParams*>(node) : this;
        mRolls[i]->mVisible = 0;
    }
    return player;
}

void cHudWorkCokRushCounter::setDigits(int32_t value, QorObjSeq* ones, QorObjSeq* tens) {
    const auto v = uint32_t(value);
    if (ones) ones->playSequence(kRushNames.digits[v % 10], mPlayerName, 0, 0.0f);
    if (tens) tens->playSequence(kRushNames.digits[v / 10 % 10], mPlayerName, 0, 0.0f);
}

void cHudWorkCokRushCounter::showValue() {
    setDigits(mCount, mDigits[0].get(), mDigits[1].get());
    setDigits(mCount + 1, mRolls[0].get(), mRolls[1].get());
}

CO_FUNC(cHudWorkCokRushCounter, coActionOpen) {
    using QorCoLocalImpl = RushLayoutLocal;
    CO_BEGIN(coActionOpen);
    mVisible = 1;
    coLocal.player = playLayout(kRushNames.layoutIn);
    showValue();
    while (coLocal.player && !coLocal.player->mFinished) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cHudWorkCokRushCounter, coActionClose) {
    using QorCoLocalImpl = RushLayoutLocal;
    CO_BEGIN(coActionClose);
    coLocal.player = playLayout(kRushNames.layoutOut);
    showValue();
    while (coLocal.player && !coLocal.player->mFinished) CO_SLEEP(0);
    mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkCokRushCounter, coActionExecute) {
    using QorCoLocalImpl = RushRollLocal;
    CO_BEGIN(coActionExecute);
    mFlash->playSequence(kRushNames.flash, mPlayerName, 0, 0.0f);
    showValue();
    // The tens roll when the count comes down from a multiple of ten.
    coLocal.rolls[0] = true;
    coLocal.rolls[1] = uint32_t(mCount + 1) % 10 == 0;
    for (uint32_t i = 0; i < kPlaceCount; ++i) {
        QorObjSeq* digit = mDigits[i].get();
        if (!digit) continue;
        if (coLocal.rolls[i]) {
            digit->mModColor.a = 0.0f;
            digit->mLocalMatrix.setTranslation(0.0f, kRollDistance, 0.0f);
            mRolls[i]->mVisible = 1;
            mRolls[i]->mModColor.a = 1.0f;
            mRolls[i]->mLocalMatrix.setIdentity();
        } else {
            digit->mModColor.a = 1.0f;
            digit->mLocalMatrix.setIdentity();
            mRolls[i]->mVisible = 0;
        }
    }
    while (coLocal.timer > 0.0f) {
        {
            const float dt = getTimeScale();
            coLocal.timer -= dt;
            const float p = std::clamp(coLocal.timer / kRollFrames, 0.0f, 1.0f);
            const float d = -kRollDistance / kRollFrames * dt;
            for (uint32_t i = 0; i < kPlaceCount; ++i) {
                if (!coLocal.rolls[i] || !mDigits[i]) continue;
                mDigits[i]->mModColor.a = 1.0f - p;
                mDigits[i]->mLocalMatrix.translate(0.0f, d, 0.0f);
                mRolls[i]->mModColor.a = p;
                mRolls[i]->mLocalMatrix.translate(0.0f, d, 0.0f);
            }
        }
        CO_SLEEP(0);
    }
    for (uint32_t i = 0; i < kPlaceCount; ++i) {
        if (!coLocal.rolls[i] || !mDigits[i]) continue;
        mDigits[i]->mModColor.a = 1.0f;
        mDigits[i]->mLocalMatrix.setTranslation(0.0f, 0.0f, 0.0f);
        mRolls[i]->mVisible = 0;
    }
    CO_END;
}
