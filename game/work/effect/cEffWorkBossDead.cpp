#include "game/work/effect/cEffWorkBossDead.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"
#include "game/work/effect/cEffWorkOneshot.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

struct BossDeadParamRow {
    const char* name;
    bool isInt;
    float value;
};

// Registration order is the read index.
constexpr BossDeadParamRow kBossDeadParams[cEffWorkBossDead::kParamCount] = {
    {"キューブ柱生成角度乱数幅", false, 80.0f}, {"キューブ柱発光待機時間", false, 66.0f},
    {"キューブ生成個数", true, 25.0f},          {"キューブL分裂個数", true, 4.0f},
    {"キューブM分裂個数", true, 4.0f},          {"キューブ挙動指定方法:0=速度指定|1=距離指定", true, 1.0f},
    {"キューブL最大初速度", false, 5.5f},       {"キューブL最小初速度", false, 3.0f},
    {"キューブM最大初速度", false, 2.0f},       {"キューブM最小初速度", false, 1.4f},
    {"キューブS最大初速度", false, 1.0f},       {"キューブS最小初速度", false, 0.7f},
    {"キューブL減速度", false, 0.07f},          {"キューブM減速度", false, 0.02f},
    {"キューブS減速度", false, 0.01f},          {"キューブL最大移動距離", false, 192.0f},
    {"キューブL最小移動距離", false, 96.0f},    {"キューブM最大移動距離", false, 48.0f},
    {"キューブM最小移動距離", false, 24.0f},    {"キューブS最大移動距離", false, 16.0f},
    {"キューブS最小移動距離", false, 8.0f},     {"キューブL生存時間", false, 90.0f},
    {"キューブM生存時間", false, 30.0f},        {"キューブS最短生存時間", false, 15.0f},
    {"キューブS最長生存時間", false, 30.0f},    {"爆発前光集束終了後待機時間", false, 30.0f},
};

constexpr const char* kBossDeadMotions[cEffWorkBossDead::kMotionCount] = {
    "黒雷",
    "キューブ柱　Set",
    "キューブ柱Eff発光",
    "キューブ柱Eff発光　雷A",
    "キューブ柱Eff発光　雷B",
    "衝撃",
    "キューブ大A",
    "キューブ大A　分裂直前",
    "キューブ大B",
    "キューブ大B　分裂直前",
    "キューブ大　分裂eff",
    "キューブ中A",
    "キューブ中A　分裂直前",
    "キューブ中B",
    "キューブ中B　分裂直前",
    "キューブ中　分裂eff",
    "キューブ小A",
    "キューブ小B",
    "全体白チップ",
    "黒フェード用",
    "爆発前光集束",
    "爆発",
};

enum BossDeadMotion : int32_t {
    kMotionThunder = 0,
    kMotionPillarSet = 1,
    kMotionPillarGlow = 2,
    kMotionPillarThunderA = 3,
    kMotionImpact = 5,
    kMotionCubeLA = 6,
    kMotionCubeLB = 8,
    kMotionCubeLSplit = 10,
    kMotionCubeMA = 11,
    kMotionCubeMB = 13,
    kMotionCubeMSplit = 15,
    kMotionCubeSA = 16,
    kMotionCubeSB = 17,
    kMotionWhiteChip = 18,
    kMotionBlackFade = 19,
    kMotionGathering = 20,
    kMotionExplosion = 21,
};

constexpr float kBossDeadDegree = 0.017453292f;
constexpr float kBossDeadTwoPi = 6.2831855f;
constexpr float kBossDeadLinger = 12.0f;

// Computed once, in table order.
struct BossDeadHashes {
    BossDeadHashes() {
        title = calcNameHash(cEffWorkBossDead::kParamTitle);
        for (int32_t i = 0; i < cEffWorkBossDead::kParamCount; ++i)
            params[i] = calcNameHash(kBossDeadParams[i].name);
        for (int32_t i = 0; i < cEffWorkBossDead::kMotionCount; ++i)
            motions[i] = calcNameHash(kBossDeadMotions[i]);
    }
    uint32_t title = 0;
    uint32_t params[cEffWorkBossDead::kParamCount] = {};
    uint32_t motions[cEffWorkBossDead::kMotionCount] = {};
};

const BossDeadHashes& bossDeadHashes() {
    static const BossDeadHashes hashes;
    return hashes;
}

// The registered definition of the index, or null (told once per index).
const cParamDef* findBossDeadParam(int32_t index) {
    const auto& registry = getParamRegistry();
    const auto table = registry.find(bossDeadHashes().title);
    const cParamDef* def =
        table == registry.end() ? nullptr : table->second.findByHash(bossDeadHashes().params[index]);
    if (!def) {
        static std::once_flag told[cEffWorkBossDead::kParamCount];
        std::call_once(told[index], [index] {
            std::fprintf(
                stderr, "orvanta-zephrin-2: boss-death parameter %d is not registered; its default is used\n",
                index);
        });
    }
    return def;
}

bool isBossDeadParamIndex(int32_t index) {
    return index >= 0 && index < cEffWorkBossDead::kParamCount;
}

// Over the current scene's generator; 0 without one.
std::shared_ptr<cApplication> bossDeadRandomSource() {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->getCurrentScene() ? application : nullptr;
}

uint32_t bossDeadRandInt(uint32_t n) {
    const std::shared_ptr<cApplication> application = bossDeadRandomSource();
    return application ? application->randInt(n) : 0;
}

float bossDeadRandFloat(float a, float b) {
    const std::shared_ptr<cApplication> application = bossDeadRandomSource();
    return application ? application->randFloat(a, b) : 0.0f;
}

// Per size (kinds 3 to 5): motions, then the parameter indices of the lowest
// and highest start speed, deceleration, shortest and longest travel and
// lifetime (the small cube's lifetime lies between two), then the split.
struct BossDeadCubeSize {
    int32_t motions[2];
    int32_t speedLow, speedHigh, deceleration, travelShort, travelLong, lifeLow, lifeHigh;
    int32_t splitCount; // parameter index, -1 none
    int32_t splitMotion;
    int32_t childKind;
};

constexpr BossDeadCubeSize kBossDeadCubeSizes[3] = {
    {{kMotionCubeLA, kMotionCubeLB},
     7,
     6,
     12,
     16,
     15,
     21,
     21,
     3,
     kMotionCubeLSplit,
     cEffWorkBossDead::kCubeM},
    {{kMotionCubeMA, kMotionCubeMB},
     9,
     8,
     13,
     18,
     17,
     22,
     22,
     4,
     kMotionCubeMSplit,
     cEffWorkBossDead::kCubeS},
    {{kMotionCubeSA, kMotionCubeSB}, 11, 10, 14, 20, 19, 23, 24, -1, -1, -1},
};

const BossDeadCubeSize& bossDeadCubeSize(int32_t kind) {
    const int32_t index = kind - cEffWorkBossDead::kCubeL;
    return kBossDeadCubeSizes[index >= 0 && index < 3 ? index : 2];
}

} // namespace

WORK_DEFINE_DTI(cEffWorkBossDead, cEffWork)

cEffWorkBossDead::cEffWorkBossDead(int32_t kind, int32_t b, int32_t c, int32_t d) : cEffWork(kind, b, c, d) {
    buildHolder(0, kBossDeadResource);
    buildHolder(1, kBossDeadResource);
    startCoroutine(&cEffWorkBossDead::coMain, new QorCoArgscoMain(), kOrderPreAdjust);
}

cEffWorkBossDead::~cEffWorkBossDead() = default;

math::Vector3 cEffWorkBossDead::getCenterPos() {
    return getAdjustPos();
}

void cEffWorkBossDead::getVitalGaugePos(math::Vector3& out) {
    out = getPos();
}

void cEffWorkBossDead::getTargetPos(math::Vector3& out) {
    out = getCenterPos();
}

void cEffWorkBossDead::registerParams() {
    std::vector<cParamDef> defs;
    defs.reserve(kParamCount);
    for (const BossDeadParamRow& row : kBossDeadParams)
        defs.push_back(row.isInt ? cParamDef(row.name, int32_t(row.value)) : cParamDef(row.name, row.value));
    registerParamTable(kParamTitle, std::move(defs), "BossDeadEffParam");
}

float cEffWorkBossDead::getParamFloat(int32_t index) {
    if (!isBossDeadParamIndex(index)) return 0.0f;
    const cParamDef* def = findBossDeadParam(index);
    return def ? def->getFloat() : kBossDeadParams[index].value;
}

int32_t cEffWorkBossDead::getParamInt(int32_t index) {
    if (!isBossDeadParamIndex(index)) return 0;
    const cParamDef* def = findBossDeadParam(index);
    return def ? def->getInt() : int32_t(kBossDeadParams[index].value);
}

uint32_t cEffWorkBossDead::getMotionHash(int32_t index) {
    return index >= 0 && index < kMotionCount ? bossDeadHashes().motions[index] : 0;
}

math::Vector3 cEffWorkBossDead::rotateDirection(const math::Vector3& direction, float angle) {
    const float a = std::atan2(direction.y, direction.x) + angle;
    return {std::cos(a), std::sin(a), 0.0f};
}

math::Vector3 cEffWorkBossDead::deathCentreOffset(int32_t workType, bool flag) {
    if (workType == 21) return {flag ? -2.0f : 0.0f, 52.0f, 0.0f};
    if (workType == 22) return flag ? math::Vector3{4.0f, 3.0f, 0.0f} : math::Vector3{2.0f, 2.0f, 0.0f};
    return {};
}

// ---------------------------------------------------------------------------
// Creation

namespace {

// Made at the point, started, then put last on task root 9.
template <class Start>
cEffWorkBossDead::Ptr makeBossDeadPiece(int32_t kind, const math::Vector3& position, Start start) {
    cEffWorkBossDead::Ptr piece(new cEffWorkBossDead(kind, 0, 0, 0));
    piece->placeAt(position);
    start(*piece);
    piece->placeOnLayer(cEffWorkBossDead::kLayer);
    return piece;
}

math::Vector3 bossDeadCameraPos() {
    cScene* scene = ::getCurrentScene();
    cTaskCamera* camera = scene ? scene->mCamera : nullptr;
    return camera ? camera->mPos : math::Vector3{};
}

} // namespace

cEffWorkBossDead::Ptr cEffWorkBossDead::createBlackThunder(const math::Vector3& position, uint32_t resource) {
    return makeBossDeadPiece(kBlackThunder, position,
                             [&](cEffWorkBossDead& piece) { piece.startActBlackThunder(resource); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createCubePillar(const math::Vector3& position, uint32_t resource) {
    return makeBossDeadPiece(kCubePillar, position,
                             [&](cEffWorkBossDead& piece) { piece.startActCubePillar(resource); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createChangeExplosion(const math::Vector3& position) {
    return makeBossDeadPiece(kChangeExplosion, position,
                             [&](cEffWorkBossDead& piece) { piece.startActChangeExplosion(); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createCubeL(const math::Vector3& position, uint32_t resource,
                                                    bool splitSound) {
    return makeBossDeadPiece(kCubeL, position, [&](cEffWorkBossDead& piece) {
        piece.startActCube({0.0f, 1.0f, 0.0f}, resource, splitSound);
    });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createCubeM(const math::Vector3& position,
                                                    const math::Vector3& direction, uint32_t resource) {
    return makeBossDeadPiece(
        kCubeM, position, [&](cEffWorkBossDead& piece) { piece.startActCube(direction, resource, false); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createCubeS(const math::Vector3& position,
                                                    const math::Vector3& direction, uint32_t resource) {
    return makeBossDeadPiece(
        kCubeS, position, [&](cEffWorkBossDead& piece) { piece.startActCube(direction, resource, false); });
}

std::vector<cEffWorkBossDead::Ptr> cEffWorkBossDead::createCubeBurst(const math::Vector3& position,
                                                                     uint32_t resource) {
    std::vector<Ptr> cubes;
    for (int32_t i = 0; i < getParamInt(2); ++i)
        if (Ptr cube = createCubeL(position, resource, i == 0)) cubes.push_back(cube);
    return cubes;
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createWhiteChip() {
    return makeBossDeadPiece(kWhiteChip, bossDeadCameraPos(),
                             [&](cEffWorkBossDead& piece) { piece.startActWhiteChip(); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createBlackFade() {
    return makeBossDeadPiece(kBlackPanel, bossDeadCameraPos(),
                             [&](cEffWorkBossDead& piece) { piece.setupBlackFade(); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createBlackInOut(float shakeSeconds, float alpha) {
    Ptr piece = createBlackFade();
    if (piece) piece->startActBlackInOut(shakeSeconds, alpha);
    return piece;
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createExplosionReady(const math::Vector3& position) {
    return makeBossDeadPiece(kExplosionReady, position,
                             [&](cEffWorkBossDead& piece) { piece.startActExplosionReady(); });
}

cEffWorkBossDead::Ptr cEffWorkBossDead::createExplosion(const math::Vector3& position) {
    return makeBossDeadPiece(kExplosion, position,
                             [&](cEffWorkBossDead& piece) { piece.startActExplosion(); });
}

// ---------------------------------------------------------------------------
// Starters and holders

void cEffWorkBossDead::buildHolder(int32_t holder, uint32_t resource) {
    cObjSeq& handle = mHolders[holder];
    releaseSequence(handle);
    handle.mSeq = cHitWork::createObjSeq(resource, mHitParams.get() != nullptr, this);
    if (handle.mSeq) handle.mSeq->setDrawPriority(kDrawPriority);
}

void cEffWorkBossDead::playMotion(int32_t index, int32_t holder) {
    cObjSeq& handle = mHolders[holder];
    if (handle.mSeq) handle.mSeq->playSequence(getMotionHash(index), handle.mName, 0);
}

bool cEffWorkBossDead::isMotionPlaying() const {
    return !isSequenceEnded(mHolders[0]);
}

void cEffWorkBossDead::startActBlackThunder(uint32_t resource) {
    mResource = resource;
    buildHolder(0, resource);
    buildHolder(1, resource);
    CHANGE_ACTION(coActBlackThunder);
}

void cEffWorkBossDead::startActCubePillar(uint32_t resource) {
    mResource = resource;
    buildHolder(0, resource);
    buildHolder(1, resource);
    CHANGE_ACTION(coActCubePillar);
}

void cEffWorkBossDead::startActChangeExplosion() {
    buildHolder(0, kBossDeadResource);
    CHANGE_ACTION(coActChangeExplosion);
}

void cEffWorkBossDead::startActCube(const math::Vector3& direction, uint32_t resource, bool splitSound) {
    mResource = resource;
    buildHolder(0, resource);
    buildHolder(1, resource);
    if (splitSound)
        mFlags |= kFlagSplitSound;
    else
        mFlags &= ~kFlagSplitSound;
    CHANGE_ACTION(coActCube, {direction});
}

void cEffWorkBossDead::startActWhiteChip() {
    buildHolder(0, kBossDeadResource);
    buildHolder(1, kBossDeadResource);
    CHANGE_ACTION(coActWhiteChip);
}

void cEffWorkBossDead::startActBlackPanel(float alpha, float frames, bool endWhenDone) {
    CHANGE_ACTION(coActBlackPanel, {alpha, frames, uint8_t(endWhenDone ? 1 : 0)});
}

void cEffWorkBossDead::startActBlackInOut(float shakeSeconds, float alpha) {
    static const float noExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    shakeCamera(shakeSeconds, 0, 0, noExtents);
    // Fresh holders would play nothing at full alpha: the dip would never
    // show. They are built as the panel's, clear and playing its picture.
    setupBlackFade();
    CHANGE_ACTION(coActBlackInOut, {alpha, 10.0f});
}

void cEffWorkBossDead::startActExplosionReady() {
    buildHolder(0, kBossDeadResource);
    buildHolder(1, kBossDeadResource);
    CHANGE_ACTION(coActExplosionReady);
}

void cEffWorkBossDead::startActExplosion() {
    buildHolder(0, kBossDeadResource);
    CHANGE_ACTION(coActExplosion);
}

void cEffWorkBossDead::setupBlackFade() {
    buildHolder(0, kBossDeadResource);
    buildHolder(1, kBossDeadResource);
    if (QorObjSeq* seq = mHolders[0].mSeq) {
        seq->setDrawPriority(kPanelPriority);
        seq->mModColor = QorColor{0.0f, 0.0f, 0.0f, 0.0f};
    }
    playMotion(kMotionBlackFade, 0);
}

// ---------------------------------------------------------------------------
// Actions

CO_FUNC(cEffWorkBossDead, coMain) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coMain);
    while (!mEnd) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActBlackThunder) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActBlackThunder);
    {
        const float w = getParamFloat(0) * kBossDeadDegree * 0.5f;
        mTween.setChannel(QorTween::kRotationZ, bossDeadRandFloat(-w, w));
    }
    playMotion(kMotionThunder, 0);
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActCubePillar) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActCubePillar);
    playMotion(kMotionPillarSet, 0);
    {
        static const float noExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        shake(4.0f, 0, 0, noExtents, ShakeRepeatParams{});
    }
    CO_CALL(waitProc, {getParamFloat(1)});
    stopCoroutines(kOrderShake);
    playMotion(kMotionPillarGlow, 1);
    {
        Eff::OneShot::cEffWorkOneshot::CreateParams params;
        params.layer = uint32_t(kLayer);
        params.drawPriority = kDrawPriority;
        params.resource = kBossDeadResource;
        params.position = getPos();
        params.endMode = 0;
        params.sequence = getMotionHash(kMotionPillarThunderA);
        Eff::createOneshot(params);
    }
    CO_CALL(waitProc, {30.0f});
    mFlags |= kFlagPillarLit;
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActChangeExplosion) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActChangeExplosion);
    playMotion(kMotionImpact, 0);
    CO_CALL(waitProc, {15.0f});
    CO_CLEANUP;
    end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActWhiteChip) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActWhiteChip);
    playMotion(kMotionWhiteChip, 0);
    while (isMotionPlaying()) CO_SLEEP(0);
    end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActBlackPanel) {
    struct QorCoLocalImpl : QorCoLocal {
        float step = 0.0f;
        float elapsed = 0.0f;
    };
    CO_BEGIN(coActBlackPanel);
    if (QorObjSeq* seq = mHolders[0].mSeq; seq && coArgs.frames > 0.0f)
        coLocal.step = (coArgs.alpha - seq->mModColor.a) / coArgs.frames;
    while (coArgs.frames > coLocal.elapsed) {
        if (QorObjSeq* seq = mHolders[0].mSeq)
            seq->mModColor = QorColor{0.0f, 0.0f, 0.0f, seq->mModColor.a + coLocal.step};
        coLocal.elapsed += getTimeScale();
        CO_SLEEP(0);
    }
    if (QorObjSeq* seq = mHolders[0].mSeq) seq->mModColor = QorColor{0.0f, 0.0f, 0.0f, coArgs.alpha};
    if (coArgs.endWhenDone) end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActBlackInOut) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActBlackInOut);
    CO_CALL(coActBlackPanel, {coArgs.alpha, 5.0f, 0});
    CO_CALL(coActBlackPanel, {0.0f, 5.0f, 0});
    CO_CLEANUP;
    end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActExplosionReady) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActExplosionReady);
    playMotion(kMotionGathering, 0);
    while (isMotionPlaying()) CO_SLEEP(0);
    CO_CALL(waitProc, {getParamFloat(25)});
    CO_CLEANUP;
    end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coActExplosion) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActExplosion);
    playMotion(kMotionExplosion, 0);
    CO_CALL(waitProc, {92.0f});
    CO_CLEANUP;
    end();
    CO_END;
}

// ---------------------------------------------------------------------------
// Splitting cubes

CO_FUNC(cEffWorkBossDead, coActCube) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t variant = 0;
        math::Vector3 direction;
        float speed = 0.0f;
        float deceleration = 0.0f;
        math::Vector3 displacement;
        float lifetime = 0.0f;
        float linger = 0.0f;
        int32_t child = 0;
    };
    CO_BEGIN(coActCube);
    {
        const BossDeadCubeSize& size = bossDeadCubeSize(mCreateArg0);
        coLocal.variant = int32_t(bossDeadRandInt(2));
        math::Vector3 d = coArgs.direction;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (length > 0.0f) d = {d.x / length, d.y / length, d.z / length};
        coLocal.direction = rotateDirection(d, bossDeadRandFloat(0.0f, kBossDeadTwoPi));
        mTween.setChannel(QorTween::kRotationZ, bossDeadRandFloat(0.0f, kBossDeadTwoPi));
        const float s = bossDeadRandFloat(0.6f, 1.0f);
        mTween.setChannel(QorTween::kScaleX, s);
        mTween.setChannel(QorTween::kScaleY, s);
        mTween.setChannel(QorTween::kScaleZ, 1.0f);

        playMotion(size.motions[coLocal.variant != 0 ? 1 : 0], 0);
        coLocal.speed = bossDeadRandFloat(getParamFloat(size.speedLow), getParamFloat(size.speedHigh));
        coLocal.deceleration = getParamFloat(size.deceleration);
        const float travel =
            bossDeadRandFloat(getParamFloat(size.travelShort), getParamFloat(size.travelLong));
        coLocal.displacement = {travel * coLocal.direction.x, travel * coLocal.direction.y, 0.0f};
        coLocal.lifetime = size.lifeLow == size.lifeHigh
                               ? getParamFloat(size.lifeLow)
                               : bossDeadRandFloat(getParamFloat(size.lifeLow), getParamFloat(size.lifeHigh));

        const math::Vector3& dir = coLocal.direction;
        if (getParamInt(5) == 0) {
            setChannelMotion(QorTween::kPositionX, coLocal.speed * dir.x, -coLocal.deceleration * dir.x);
            setChannelMotion(QorTween::kPositionY, coLocal.speed * dir.y, -coLocal.deceleration * dir.y);
            const math::Vector3 dec{-coLocal.deceleration * dir.x, -coLocal.deceleration * dir.y,
                                    -coLocal.deceleration * dir.z};
            startCoroutine(&cEffWorkBossDead::coSubActDecManager, new QorCoArgscoSubActDecManager({dec}),
                           kOrderAction);
        } else {
            mTween.moveTo(QorTween::kPositionX, coLocal.displacement.x, coLocal.lifetime, 2, false);
            mTween.moveTo(QorTween::kPositionY, coLocal.displacement.y, coLocal.lifetime, 2, false);
            mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
            mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        }
    }
    if (mCreateArg0 != kCubeS) {
        CO_CALL(waitProc, {coLocal.lifetime - 3.0f});
        // The flash before the split.
        if (QorObjSeq* seq = mHolders[0].mSeq) seq->mAddColor = QorColor{1.0f, 1.0f, 1.0f, 0.0f};
        CO_CALL(waitProc, {3.0f});
        if (QorObjSeq* seq = mHolders[0].mSeq) seq->mAddColor = QorColor{0.0f, 0.0f, 0.0f, 0.0f};
    } else {
        mTween.moveTo(QorTween::kScaleX, -mTween.getChannel(QorTween::kScaleX), coLocal.lifetime, 0, false);
        mTween.moveTo(QorTween::kScaleY, -mTween.getChannel(QorTween::kScaleY), coLocal.lifetime, 0, false);
        mPendingVelocities[QorTween::kScaleX] = kNoVelocity;
        mPendingVelocities[QorTween::kScaleY] = kNoVelocity;
        while (mTween.hasMotion(QorTween::kScaleX)) CO_SLEEP(0);
    }

    // The split.
    if (mCreateArg0 == kCubeS) {
        end();
        CO_RETURN();
    }
    {
        const BossDeadCubeSize& size = bossDeadCubeSize(mCreateArg0);
        const math::Vector3 here = getPos();
        for (coLocal.child = 0; coLocal.child < getParamInt(size.splitCount); ++coLocal.child) {
            if (size.childKind == kCubeM)
                createCubeM(here, coLocal.direction, mResource);
            else
                createCubeS(here, coLocal.direction, mResource);
        }
        playMotion(size.splitMotion, 0);
        if (mFlags & kFlagSplitSound) {
            PlayerHandle sound;
            playSe(sound, kSplitSound, 0.0f, kOrderAction, true);
        }
    }
    stopPosTween();
    while (coLocal.linger < kBossDeadLinger) {
        coLocal.linger += getTimeScale();
        CO_SLEEP(0);
    }
    end();
    CO_END;
}

CO_FUNC(cEffWorkBossDead, coSubActDecManager) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coSubActDecManager);
    while (!mEnd && std::fabs(coArgs.deceleration.x) < std::fabs(mTween.getVelocity(QorTween::kPositionX)) &&
           std::fabs(coArgs.deceleration.y) < std::fabs(mTween.getVelocity(QorTween::kPositionY)))
        CO_SLEEP(0);
    setChannelMotion(QorTween::kPositionX, -coArgs.deceleration.x, 0.0f);
    setChannelMotion(QorTween::kPositionY, -coArgs.deceleration.y, 0.0f);
    CO_END;
}
