#include "game/gimmick/BrokenPiece.h"

#include "engine/core/QorNameHash.h"
#include "engine/math/Vector.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/gimmick/cGmkWork17.h"
#include "game/work/effect/cEffWork04.h"

#include <cmath>
#include <cstdio>

namespace {

struct PieceKindRow {
    int32_t box;
    int32_t drawPriority;
    int32_t bounces;
    uint32_t flags;
};

using Piece = BrokenPiece::cPieceWork;
constexpr PieceKindRow kPieceKinds[6] = {
    {12, 44, 0, 0},
    {12, 36, 0, 0},
    {48, 44, 0, Piece::kSmokeAtStart | Piece::kSmokeAtEnd},
    {30, 44, 1, Piece::kSmokeAtBounce | Piece::kSmokeAtEnd},
    {12, 44, 3, Piece::kSmokeAtEnd},
    {12, 36, 3, Piece::kSmokeAtEnd},
};

const PieceKindRow& pieceKindRow(uint8_t kind) {
    return kPieceKinds[kind < 6 ? kind : 0];
}

float pieceRandom(float a, float b) {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && getCurrentScene() ? application->randFloat(a, b) : a;
}

uint32_t pieceRandomInt(uint32_t n) {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && getCurrentScene() ? application->randInt(n) : 0;
}

uint32_t pieceResource() {
    static const uint32_t hash = calcNameHash(cGmkWork17::kResourceName);
    return hash;
}

const char* const kFrontRubble[3] = {"Debri_S_Front_01", "Debri_S_Front_02", "Debri_S_Front_03"};
const char* const kBackRubble[3] = {"Debri_S_Back_01", "Debri_S_Back_02", "Debri_S_Back_03"};

BrokenPiece::PieceRecord pieceRecord(uint8_t kind, const math::Vector3& position, float angle,
                                     const math::Vector3& velocity, const char* name) {
    BrokenPiece::PieceRecord record;
    record.kind = kind;
    record.position = position;
    record.angle = angle;
    record.velocity = velocity;
    record.name = name;
    record.sequence = calcNameHash(name);
    return record;
}

} // namespace

namespace BrokenPiece {

cPieceWork::cPieceWork(const PieceRecord& record) : cEffWork(0, 0, 0, 0), mRecord(record) {
    mFlags = 0;
    std::snprintf(mName, sizeof mName, "%s", record.name ? record.name : "");
    mRecord.name = mName;
    placeAt(record.position);
    mTween.setChannel(QorTween::kRotationZ, record.angle);
    placeOnLayer(kLayer);

    const PieceKindRow& row = pieceKindRow(record.kind);
    adjustInitialize(cGmkWork17::makeBodyRecord(0, row.box));

    mPicture.mSeq = createObjSeq(pieceResource(), nullptr, 0);
    if (mPicture.mSeq) {
        mPicture.mSeq->setDrawPriority(row.drawPriority);
        mPicture.mSeq->playSequence(record.sequence, mPicture.mName);
    }
    CHANGE_ACTION(coBehaviorUpdate);
}

cPieceWork::~cPieceWork() = default;

void cPieceWork::spawnSmoke(const math::Vector3& point, float life, bool spread) {
    cEffWork04::SmokeParams smoke;
    smoke.position = point;
    smoke.holdBase = life;
    smoke.colorPreset = 5;
    if (!spread) {
        smoke.speedBase = 0.0f;
        smoke.speedSpread = 0.0f;
    }
    cEffWork04::spawnCluster(smoke);
    if (mRecord.kind == 2 || mRecord.kind == 3) {
        for (const float dx : {8.0f, -8.0f}) {
            smoke.position = {point.x + dx, point.y, point.z};
            cEffWork04::spawnCluster(smoke);
        }
    }
}

CO_FUNC(cPieceWork, coBehaviorUpdate) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t bounces = 0;
        int32_t limit = 0;
    };
    CO_BEGIN(coBehaviorUpdate);
    {
        const PieceKindRow& row = pieceKindRow(mRecord.kind);
        math::Vector3 v = mRecord.velocity;
        switch (mRecord.kind) {
        case 0:
        case 1:
            v = {pieceRandom(-1.0f, 1.0f), pieceRandom(6.0f, 8.0f), 0.0f};
            break;
        case 2: {
            const float f = cGmkWork17::getParam(cGmkWork17::kLargePieceSpeed);
            v = {v.x * f, v.y * f, v.z * f};
            break;
        }
        case 4:
        case 5: {
            const float f = cGmkWork17::getParam(cGmkWork17::kSmallPieceSpeed);
            v = {f * pieceRandom(-3.0f, 3.0f), f * pieceRandom(6.0f, 8.0f), 0.0f};
            break;
        }
        default:
            break;
        }
        mRecord.velocity = v;
        coLocal.limit = row.bounces;
        mFlags = row.flags;
        if (mFlags & kSmokeAtStart) spawnSmoke(getPos(), 8.0f, true);
        setTweenMotion(QorTween::kPositionY, v.y, -getGravity(), QorTween::kEndless);
        mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        setTweenMotion(QorTween::kPositionX, v.x, 0.0f, QorTween::kEndless);
        mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
        setTweenMotion(QorTween::kRotationZ, pieceRandom(-4.0f, 4.0f) * 3.14159265f / 180.0f, 0.0f,
                       QorTween::kEndless);
        mPendingVelocities[QorTween::kRotationZ] = kNoVelocity;
    }
    // A piece that starts on the ground is not taken as landed while it rises.
    while (isTouching() && getTweenValue(QorTween::kPositionY) > 0.0f) CO_SLEEP(0);
    for (;;) {
        if (isTouching()) {
            const float vy = getTweenValue(QorTween::kPositionY);
            if (coLocal.bounces >= coLocal.limit) {
                if (mRecord.kind == 2) {
                    const math::Vector3 position = getPos();
                    const float angle = mTween.getChannel(QorTween::kRotationZ);
                    char names[2][40];
                    std::snprintf(names[0], sizeof names[0], "%s_A", mName);
                    std::snprintf(names[1], sizeof names[1], "%s_B", mName);
                    createPiece(pieceRecord(3, position, angle, {pieceRandom(1.0f, 2.0f), -0.7f * vy, 0.0f}, names[0]));
                    createPiece(
                        pieceRecord(3, position, angle, {pieceRandom(-2.0f, -1.0f), -0.7f * vy, 0.0f}, names[1]));
                    static const float kNoExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                    shakeCamera(cGmkWork17::getParam(cGmkWork17::kSplitShake), 0, 0, kNoExtents);
                    CO_RETURN();
                }
                break;
            }
            setTweenMotion(QorTween::kPositionY, -0.6f * vy, -getGravity(), QorTween::kEndless);
            setTweenMotion(QorTween::kPositionX, 0.5f * getTweenValue(QorTween::kPositionX), 0.0f,
                           QorTween::kEndless);
            setTweenMotion(QorTween::kRotationZ, -getTweenValue(QorTween::kRotationZ), 0.0f, QorTween::kEndless);
            if (mFlags & kSmokeAtBounce) spawnSmoke(getPos(), 8.0f, true);
            ++coLocal.bounces;
        }
        {
            const float vx = getTweenValue(QorTween::kPositionX);
            if (vx != 0.0f && (vx > 0.0f ? isTouchingRight() : isTouchingLeft()))
                setTweenMotion(QorTween::kPositionX, -vx, 0.0f, QorTween::kEndless);
        }
        if (cScene* scene = getCurrentScene()) {
            const math::Vector3 position = getPos();
            if (!scene->isRectInView({position.x, position.y}, 24, 24)) CO_RETURN();
        }
        CO_SLEEP(0);
    }
    CO_SLEEP(0);
    while (!isTouching()) CO_SLEEP(0);
    if (mFlags & kSmokeAtEnd) spawnSmoke(getPos(), cGmkWork17::getParam(cGmkWork17::kPieceSmokeLife), false);
    stopPosTween();
    stopRotTween();
    mTween.moveTo(QorTween::kModColorA, -1.0f, cGmkWork17::getParam(cGmkWork17::kPieceFadeFrames), 0, false);
    mPendingVelocities[QorTween::kModColorA] = kNoVelocity;
    while (hasTween(QorTween::kModColorA)) CO_SLEEP(0);
    CO_CLEANUP;
    mEnd = 1;
    CO_END;
}

cPieceWork* createPiece(const PieceRecord& record) {
    auto* piece = new cPieceWork(record);
    // The task root holds the piece; without a scene context nothing does.
    QorTSharedPointer<cPieceWork> held(piece);
    return piece;
}

} // namespace BrokenPiece

void cGmkWork17::spawnRollDebris() {
    const math::Vector3 position = getPos();
    const math::Vector3 at{position.x, position.y + 4.0f, position.z};
    const uint32_t pick = pieceRandomInt(3) % 3;
    if (!(mFlags & kFlagDebrisFront)) {
        BrokenPiece::createPiece(pieceRecord(1, at, 0.0f, {}, kBackRubble[pick]));
        mFlags |= kFlagDebrisFront;
    } else {
        BrokenPiece::createPiece(pieceRecord(0, at, 0.0f, {}, kFrontRubble[pick]));
        mFlags &= ~kFlagDebrisFront;
    }
}

void cGmkWork17::spawnBreakDebris() {
    const float theta = getRollAngle();
    const math::Vector3 centre = getCenterPos();
    static const char* const names[8] = {"Debri_Break_01", "Debri_Break_02", "Debri_Break_03", "Debri_Break_04",
                                         "Debri_Break_05", "Debri_Break_06", "Debri_Break_07", "Debri_Break_08"};
    for (int k = 1; k <= 8; ++k) {
        math::Vector3 node{};
        if (!mPicture.getNodeWorldPos(calcNameHash(names[k - 1]), &node)) node = {};
        const math::Vector3 n = math::normalize(math::Vector3{node.x - centre.x, node.y - centre.y, node.z - centre.z});
        const uint8_t kind = (k == 6 || k == 7) ? 3 : 2;
        BrokenPiece::createPiece(pieceRecord(kind, node, theta, {2.5f * n.x, n.y + 3.0f, 0.0f}, names[k - 1]));
    }
    for (const char* name : kFrontRubble) BrokenPiece::createPiece(pieceRecord(4, centre, 0.0f, {}, name));
    for (const char* name : kBackRubble) BrokenPiece::createPiece(pieceRecord(5, centre, 0.0f, {}, name));
}
