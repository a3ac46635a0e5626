#include "game/item/cItmWork01.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/math/QorCurve.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/hit/HitParams.h"
#include "game/hit/HitRect.h"
#include "game/work/DefeatReward.h"
#include "game/work/cTweenedObjSeq.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kCoreNoEnd = std::numeric_limits<float>::max();
constexpr int kAbilityCollecting = 2;
// The save slot's money counter.
constexpr uint32_t kCoreMoneyOffset = 0x80;

struct CoreKindRow {
    const char* motion;
    const char* money;
    uint64_t cue;
    const char* getMotion;
    float getOffsetY;
};
// By size: small, large, super.
constexpr CoreKindRow kCoreSizes[3] = {
    {"アイテム　通貨1", "EC(小)", 0x800079C54874ull, "アイテム　取得_小", 3.0f},
    {"アイテム　通貨2", "EC(大)", 0x8000D5A89031ull, "アイテム　取得_小", 6.0f},
    {"金塊", "EC(超)", 0x800074BEEF91ull, "アイテム　取得_大", 5.0f},
};
const HitRect kCoreAttackRects[3] = {{0, 4, 16, 16, 0}, {0, 4, 16, 16, 1}, {0, 8, 32, 32, 2}};
// {centre y, size} of the terrain box.
constexpr int32_t kCoreBodies[3][2] = {{0, 16}, {0, 16}, {4, 32}};

struct CoreDropEntry {
    int32_t weight;
    uint8_t large;
    uint8_t small;
};
constexpr CoreDropEntry kCoreDropTable[4] = {{2, 2, 0}, {4, 1, 0}, {4, 0, 2}, {6, 0, 1}};

int32_t coreMoney(const char* name) {
    static const uint32_t title = calcNameHash(cItmWork01::kParamTitle);
    return getParamInt(title, calcNameHash(name));
}

const Hit::AttackParams* coreAttacks() {
    static const Hit::AttackParams rows[3] = {cItmWork::getAttackParams(), cItmWork::getAttackParams(),
                                              cItmWork::getAttackParams()};
    return rows;
}

uint8_t* currentSlot() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? save->getCurrentGameData() : nullptr;
}

void createDefeatCores(const math::Vector3& point, uint32_t row) {
    cItmWork01::dropCores(point, row);
}

// The defeat reward lies below the items and reaches them through its hook.
[[maybe_unused]] const bool kCoresReachDefeats = [] {
    sDropDefeatItems = &createDefeatCores;
    return true;
}();

} // namespace

WORK_DEFINE_DTI_EX(cItmWork01, "cItmWork01", &cItmWork::sMyDTI, new cItmWork01(),
                   new cItmWork01(a, b, c, d, 0))

cItmWork01::cItmWork01(int32_t kind, int32_t flagIndex, int32_t c, int32_t d, int32_t placementTag)
    : cItmWork(kind, flagIndex, c, d, placementTag), mKind(kind), mFlagIndex(flagIndex) {
    const int32_t size = ((kind % 3) + 3) % 3;
    mSeq.mSeq = createTweenedObjSeq(kResourceHash, false, nullptr);
    if (mSeq.mSeq) {
        mSeq.mSeq->setDrawPriority(kDrawPriority);
        mSeq.mSeq->playSequence(calcNameHash(kCoreSizes[size].motion), mSeq.mName);
    }
    initItemHit(coreAttacks(), 3);
    const bool drops = kind >= 0 && kind <= 2;
    adjustInitialize(makeAdjustParams(kCoreBodies[size][0], kCoreBodies[size][1], kCoreBodies[size][1],
                                      drops ? 0 : 1, drops ? 1 : -1));
    if (drops) startDrop(0.0f, 0.0f, 0.0f);
    if (mHitParams) setAttackRects(&kCoreAttackRects[size], 1);
}

cItmWork01::~cItmWork01() = default;

cItmWork01* cItmWork01::createPlaced(const math::Vector3& point, int32_t a, int32_t b, int32_t c, int32_t d,
                                     int32_t placementTag) {
    auto* core = new cItmWork01(a, b, c, d, placementTag);
    core->placeAt(point);
    return core;
}

cItmWork01* cItmWork01::spawnAt(const math::Vector3& point, int32_t kind) {
    auto* core = new cItmWork01(kind, 0, 0, 0, 0);
    core->placeAt(point);
    core->startFollowOrDrop();
    return core;
}

cItmWork01* cItmWork01::createAt(const math::Vector3& point, int32_t kind) {
    return spawnAt(point, kind);
}

cItmWork01::DropCounts cItmWork01::rollDropRow(uint32_t row) {
    if (row == 0) return {};
    int32_t sum = 0;
    for (const CoreDropEntry& entry : kCoreDropTable) sum += entry.weight;
    const int32_t roll = ::getCurrentScene() && getCurrentApplication()
                             ? (sum == 1 ? 1 : int32_t(getCurrentApplication()->randInt(uint32_t(sum))) + 1)
                             : 0;
    return countsForRoll(roll);
}

cItmWork01::DropCounts cItmWork01::countsForRoll(int32_t roll) {
    int32_t running = 0;
    for (const CoreDropEntry& entry : kCoreDropTable) {
        running += entry.weight;
        if (running >= roll) return {entry.large, entry.small};
    }
    return {};
}

void cItmWork01::dropCores(const math::Vector3& point, uint32_t row) {
    const DropCounts counts = rollDropRow(row);
    for (uint8_t i = 0; i < counts.large; ++i) spawnAt(point, 1);
    for (uint8_t i = 0; i < counts.small; ++i) spawnAt(point, 0);
}

void cItmWork01::spawnCoresForAmount(const math::Vector3& point, int32_t amount) {
    const int32_t large = coreMoney("EC(大)");
    const int32_t small = coreMoney("EC(小)");
    // Values of 0 or less would never use the amount up.
    if (large <= 0 || small <= 0) return;
    while (amount > 0) {
        if (amount < large) {
            spawnAt(point, 0);
            amount -= small;
        } else {
            spawnAt(point, 1);
            amount -= large;
        }
    }
}

void cItmWork01::startFollowOrDrop() {
    if (isAbilityActive(kAbilityCollecting)) {
        if (mAdjuster) {
            mAdjuster->setTerrainOn(0);
            mAdjuster->setObjectsOn(0);
            mAdjuster->setAreasOn(0);
        }
        changeAction("co_followPL", &cItmWork01::co_followPL, new QorCoArgsco_followPL());
        return;
    }
    setLifeTime(getDefaultLifeTime());
    startDropRandom();
}

bool cItmWork01::isFlagCollected() {
    if (mFlagIndex < 0 || uint32_t(mFlagIndex) > kLastFlagIndex) return true;
    return getSlotFlagBit(uint32_t(mFlagIndex));
}

CO_FUNC(cItmWork01, co_initialize) {
    CO_BEGIN(co_initialize);
    if (getSize() == 2 && isFlagCollected()) end();
    if (::getCurrentScene()) {
        const Save::cManager* save = Save::cManager::getInstance();
        if (!save || save->getCurrentSlot() >= 10) end();
    }
    CO_END;
}

void cItmWork01::onGet() {
    if (mKind <= 5) {
        const CoreKindRow& row = kCoreSizes[getSize()];
        addMoney(coreMoney(row.money));
        {
            PlayerHandle released;
            playSe(released, row.cue, 0.0f, kOrderAction, true);
        }
        if (getSize() == 2 && mFlagIndex >= 0 && uint32_t(mFlagIndex) <= kLastFlagIndex)
            setSlotFlagBit(uint32_t(mFlagIndex));
    }
    changeAction("co_getDisappear", &cItmWork01::co_getDisappear, new QorCoArgsco_getDisappear());
}

CO_FUNC(cItmWork01, co_getDisappear) {
    CO_BEGIN(co_getDisappear);
    mVisible = 1;
    stopPosTween();
    if (mSeq.mSeq) {
        const CoreKindRow& row = kCoreSizes[getSize()];
        mSeq.mSeq->playSequence(calcNameHash(row.getMotion), mSeq.mName);
        mSeq.mSeq->mLocalMatrix.setTranslation(0.0f, row.getOffsetY, 0.0f);
    }
    while (!isMotionOver(mSeq.mSeq)) CO_SLEEP(0);
    end();
    CO_END;
}

namespace {

bool isCoreTargetGone(cActWork* target) {
    return !target || target->getVitalTotal() <= 0.0f;
}

} // namespace

CO_FUNC(cItmWork01, co_followPL) {
    struct QorCoLocalImpl : QorCoLocal {
        QorVector3 direction;
        float speed = 0.0f;
        float deceleration = 0.15f;
        float acceleration = 0.1f;
        float turnRate = 2.0f;
        float turnGrowth = 0.35f;
        QorTWeakPointer<cActWork> target;
    };
    CO_BEGIN(co_followPL);
    coLocal.speed = randRangeFloat(2.0f, 3.0f);
    coLocal.target = findPlayerInRange();
    while (!coLocal.target.get()) {
        CO_SLEEP(0);
        coLocal.target = findPlayerInRange();
    }
    {
        const math::Vector3 to = coLocal.target.get()->getCenterPos();
        const math::Vector3 from = getCenterPos();
        const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float> +
                              randRangeFloat(-100.0f, 100.0f);
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        coLocal.direction.x = std::cos(angle);
        coLocal.direction.y = std::sin(angle);
        coLocal.direction.z = 0.0f;
    }
    // The burst: slowing down along the first heading.
    for (;;) {
        coLocal.speed = std::max(0.0f, coLocal.speed - coLocal.deceleration * getTimeScale());
        if (isCoreTargetGone(coLocal.target.get())) break;
        setTweenMotion(QorTween::kPositionX, coLocal.speed * coLocal.direction.x, 0.0f, kCoreNoEnd);
        setTweenMotion(QorTween::kPositionY, coLocal.speed * coLocal.direction.y, 0.0f, kCoreNoEnd);
        if (coLocal.speed <= 1.5f) break;
        CO_SLEEP(0);
    }
    // Homing until the touch replaces this action.
    while (!isCoreTargetGone(coLocal.target.get())) {
        {
            const math::Vector3 to = coLocal.target.get()->getCenterPos();
            const math::Vector3 from = getCenterPos();
            QorVector3 toTarget;
            toTarget.x = to.x - from.x;
            toTarget.y = to.y - from.y;
            toTarget.z = to.z - from.z;
            coLocal.direction = rotateDirTowards(coLocal.direction, toTarget, coLocal.turnRate);
            coLocal.speed = std::min(8.0f, coLocal.speed + coLocal.acceleration * getTimeScale());
            coLocal.turnRate = std::min(20.0f, coLocal.turnRate + coLocal.turnGrowth * getTimeScale());
            setTweenMotion(QorTween::kPositionX, coLocal.speed * coLocal.direction.x, 0.0f, kCoreNoEnd);
            setTweenMotion(QorTween::kPositionY, coLocal.speed * coLocal.direction.y, 0.0f, kCoreNoEnd);
        }
        CO_SLEEP(0);
    }
    changeAction("co_selfDisappear", &cItmWork01::co_selfDisappear,
                 new QorCoArgsco_selfDisappear({coLocal.speed * coLocal.direction.x,
                                                coLocal.speed * coLocal.direction.y,
                                                coLocal.speed * coLocal.direction.z}));
    CO_END;
}

CO_FUNC(cItmWork01, co_selfDisappear) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 1.0f;
    };
    CO_BEGIN(co_selfDisappear);
    setTweenMotion(QorTween::kPositionX, coArgs.vx, 0.0f, kCoreNoEnd);
    setTweenMotion(QorTween::kPositionY, coArgs.vy, 0.0f, kCoreNoEnd);
    while (coLocal.timer > 0.0f) {
        if (mSeq.mSeq) mSeq.mSeq->mModColor.a = coLocal.timer;
        coLocal.timer -= getTimeScale() / 30.0f;
        CO_SLEEP(0);
    }
    if (mSeq.mSeq) mSeq.mSeq->mVisible = 0;
    end();
    CO_END;
}

void cItmWork01::addMoney(int32_t amount) {
    Save::cManager* save = Save::cManager::getInstance();
    uint8_t* slot = currentSlot();
    if (!slot) return;
    const int64_t sum = int64_t(loadLEI32(slot + kCoreMoneyOffset)) + amount;
    storeUnaligned<int32_t>(slot + kCoreMoneyOffset, int32_t(std::min<int64_t>(sum, kMoneyLimit)));
    save->markCurrentSlotDirty();
}

void cItmWork01::setSlotFlagBit(uint32_t bit) {
    uint8_t* slot = currentSlot();
    if (!slot || getSlotFlagBit(bit)) return;
    uint8_t* word = slot + kItemFlagsOffset + (bit / 32) * 4;
    storeUnaligned<uint32_t>(word, loadLE32(word) | (1u << (bit % 32)));
    Save::cManager::getInstance()->markCurrentSlotDirty();
}

bool cItmWork01::getSlotFlagBit(uint32_t bit) {
    const uint8_t* slot = currentSlot();
    return slot && (loadLE32(slot + kItemFlagsOffset + (bit / 32) * 4) >> (bit % 32) & 1u) != 0;
}
