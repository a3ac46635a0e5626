#include "game/gimmick/cGmkWork45.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorColor.h"

#include <iterator>

namespace {

constexpr uint32_t kButterflyGroupMove = 64;

struct ButterflyLook {
    const char* sequence;
    int32_t priority;
};
constexpr ButterflyLook kButterflyLooks[] = {{"Butterfly_01", 5}, {"Butterfly_02", 6}, {"Butterfly_03", 4}};

uint32_t butterflyResource() {
    static const uint32_t hash = calcNameHash(cGmkWork45::kResourceName);
    return hash;
}

bool butterflyShaderSetLoaded() {
    QorSResPool* pool = QorSResPool::getInstance();
    auto* res = dynamic_cast<QorResObjSeq*>(pool ? pool->find(cGmkWork45::kShaderResource) : nullptr);
    return res && res->findShaderSet(cGmkWork45::kShaderSet);
}

} // namespace

GMK_DEFINE_DTI(cGmkWork45, cGmkWork)

cGmkWork45::cGmkWork45(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t) : cGmkWork(a, b, c, d, 0) {
    mWorkType = kWorkType;
    const bool known = a >= 0 && a < int32_t(std::size(kButterflyLooks));
    const uint32_t sequence = known ? calcNameHash(kButterflyLooks[a].sequence) : 0;
    const int32_t priority = known ? kButterflyLooks[a].priority : 0;
    if (b == 1) setFlip(0, 1);
    mPicture.mSeq = createObjSeq(butterflyResource(), nullptr, 0);
    if (!mPicture.mSeq) return;
    mPicture.mSeq->setDrawPriority(priority);
    if (sequence) mPicture.mSeq->playSequence(sequence, mPicture.mName);
    // Without that shader set the node keeps the one its data gives it.
    if (butterflyShaderSetLoaded())
        if (QorObjSeq::QorNode* root = mPicture.mSeq->findNode(calcNameHash("Root")))
            root->setShaderSet(kShaderResource, kShaderSet);
    startCoroutine(&cGmkWork45::coMoveWithScroll, new QorCoArgscoMoveWithScroll(), kButterflyGroupMove);
}

cGmkWork45::~cGmkWork45() = default;

void cGmkWork45::setBlinkColor(const QorColor& color) {
    if (!mPicture.mSeq) return;
    mPicture.mSeq->mModColor.r = color.r;
    mPicture.mSeq->mModColor.g = color.g;
    mPicture.mSeq->mModColor.b = color.b;
}

CO_FUNC(cGmkWork45, coMoveWithScroll) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 start;
        float factor = 0.0f;
    };
    CO_BEGIN(coMoveWithScroll);
    {
        const float startTime = randRangeFloat(0.0f, kMaxStartTime);
        if (QorObjSeq::QorPlayer* player = mPicture.mSeq ? mPicture.mSeq->getPlayer() : nullptr)
            player->seek(startTime);
    }
    if (mUserWord == kModeStill) CO_RETURN();
    coLocal.start = getPos();
    coLocal.factor = mUserWord == 0 ? kNearFactor : kFarFactor;
    for (;;) {
        mTween.setChannel(QorTween::kPositionX,
                          coLocal.start.x + (getCameraPos().x - coLocal.start.x) * coLocal.factor);
        mTween.commitPosition();
        CO_SLEEP(0);
    }
    CO_END;
}
