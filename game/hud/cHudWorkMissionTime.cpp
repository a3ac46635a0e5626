#include "game/hud/cHudWorkMissionTime.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/frame/sGameManager.h"
#include "game/text/cTaskTextSprite.h"
#include "game/work/PlayTicks.h"

#include <algorithm>
#include <cstdio>
#include <string>

WORK_DEFINE_DTI(cHudWorkMissionTime, cHudWork)

namespace {

struct MissionTimeNames {
    uint32_t layout = calcNameHash("レイアウト");
    uint32_t nodes[cHudWorkMissionTime::kNodeCount] = {
        calcNameHash("数字1"), calcNameHash("数字2"), calcNameHash(":1"),    calcNameHash("数字3"),
        calcNameHash("数字4"), calcNameHash(":2"),    calcNameHash("数字5"), calcNameHash("数字6")};
    uint32_t digits[10];

    MissionTimeNames() {
        for (uint32_t d = 0; d < 10; ++d) digits[d] = calcNameHash(std::to_string(d).c_str());
    }
};
const MissionTimeNames kMissionTimeNames;

bool missionTimerOptionOn() {
    Save::cManager* save = Save::cManager::getInstance();
    return save && (loadLE32(save->getSystemData() + Save::kOptionBitsOffset) &
                    cHudWorkMissionTime::kTimerOptionBit) != 0;
}

struct MissionTimeMainLocal : QorTask::QorCoLocal {
    // The slide position; 0 is in view.
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

} // namespace

cHudWorkMissionTime::cHudWorkMissionTime() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkMissionTime::cHudWorkMissionTime(int32_t mode, int32_t b, int32_t c, int32_t d)
    : cHudWork(mode, b, c, d), mMode(mode) {
    build();
}

cHudWorkMissionTime::~cHudWorkMissionTime() = default;

void cHudWorkMissionTime::build() {
    if (mMode == 0) {
        mLayout = createObjSeqUi(kLayoutResource, nullptr);
        mLayout->setDrawPriority(kHudLayoutPriority);
        mLayout->playSequence(kMissionTimeNames.layout, mPlayerName, 0, 0.0f);
        mLayout->mLocalMatrix.setTranslation(0.0f, kOutOfView, 0.0f);
        for (uint32_t i = 0; i < kNodeCount; ++i) {
            QorObjSeq::QorNode* node = mLayout->findNode(kMissionTimeNames.nodes[i]);
            mNodes[i] = node ? node->mSubSequence.get() : nullptr;
        }
    } else {
        mTextTask = new cTaskTextSprite(kTextStyle, kHudLayoutPriority);
        mTextTask->mParentParams = this;
        addChild(mTextTask);
    }
    refresh();
    finishHudConstruction();
}

void cHudWorkMissionTime::setShown(int32_t shown, int32_t slideSpeed) {
    mShown = shown;
    mSlideSpeed = slideSpeed;
}

void cHudWorkMissionTime::refresh() {
    if (mMode == 0 && !missionTimerOptionOn()) {
        mVisible = 0;
        return;
    }
    mVisible = 1;
    sGameManager* game = sGameManager::getInstance();
    const uint64_t ticks = game ? game->mMissionTime : 0;
    if (ticks == mLastTicks) return;
    mLastTicks = ticks;
    const MinSecHundredths time = ticksToMinSecHundredths(ticks);
    if (mMode == 0) {
        const uint32_t figures[6] = {time.minutes / 10, time.minutes % 10,    time.seconds / 10,
                                     time.seconds % 10, time.hundredths / 10, time.hundredths % 10};
        for (uint32_t i = 0; i < 6; ++i)
            if (QorObjSeq* digit = mNodes[kDigitNodes[i]].get())
                digit->playSequence(kMissionTimeNames.digits[figures[i]], mPlayerName, 0, 0.0f);
        return;
    }
    // Full-width colons but in traditional Chinese, and when no language is known.
    const cOZR2Suffix::SPtr suffix = getCurrentSuffix();
    const bool halfWidth = suffix && suffix->getLanguage() == 10;
    char text[32];
    std::snprintf(text, sizeof text, halfWidth ? "%02u:%02u:%02u" : "%02u：%02u：%02u", time.minutes,
                  time.seconds, time.hundredths);
    mTextTask->setText(text, mMode == 1 ? 2 : 1, 1);
}

CO_FUNC(cHudWorkMissionTime, main) {
    using QorCoLocalImpl = MissionTimeMainLocal;
    CO_BEGIN(main);
    for (;;) {
        refresh();
        if (mMode == 0) {
            const float speed = kSlideSpeeds[mSlideSpeed == 0 ? 0 : 1];
            const float d = getTimeScale() * speed;
            float& y = coLocal.y;
            const float before = y;
            if (mShown == 0 && y < kOutOfView)
                y = std::min(y + d, kOutOfView);
            else if (mShown != 0 && y > 0.0f)
                y = std::max(y - d, 0.0f);
            if (y != before) mLayout->mLocalMatrix.setTranslation(coLocal.x, y, coLocal.z);
        }
        CO_SLEEP(0);
    }
    CO_END;
}
