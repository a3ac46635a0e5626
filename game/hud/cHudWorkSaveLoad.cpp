#include "game/hud/cHudWorkSaveLoad.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWorkLogo.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

namespace {

const uint32_t kSaveLoadSaveSeq = calcNameHash("セーブ");
const uint32_t kSaveLoadIconSeq = calcNameHash("ロード_アイコン");
const uint32_t kSaveLoadLineSeq = calcNameHash("ロード_ライン");
const uint32_t kSaveLoadPictureSeq = calcNameHash("eye");
const uint32_t kSaveLoadTextNode = calcNameHash("テキスト（右揃え）_SAVING…");
const uint32_t kSaveLoadLogoNode = calcNameHash("タイトルロゴ");

} // namespace

cHudWorkSaveLoad::cHudWorkSaveLoad() : cHudWork() {}

cHudWorkSaveLoad::~cHudWorkSaveLoad() {
    QorSharedInstanceLock lock;
    mActionArgs.reset();
}

void cHudWorkSaveLoad::onEnd() {
    stopCoroutines(kActionGroup);
    cHudWork::onEnd();
}

void cHudWorkSaveLoad::startAction(CoFunc action, QorCoArgs* args) {
    mFinishRequest = 0;
    // The stopped action's end step removes its pictures first.
    stopCoroutines(kActionGroup);
    mActionArgs = args;
    startCoroutine(action, args, kActionGroup);
}

void cHudWorkSaveLoad::startSave() {
    startAction(toCoFunc(&cHudWorkSaveLoad::coActionSave), new QorCoArgscoActionSave);
}

void cHudWorkSaveLoad::startLoad(uint32_t picture) {
    startAction(toCoFunc(&cHudWorkSaveLoad::coActionLoad), new QorCoArgscoActionLoad({picture}));
}

QorObjSeq* cHudWorkSaveLoad::createIndicatorSeq(uint32_t sequence, int32_t priority) {
    QorObjSeq* seq = createObjSeqUi(kIndicatorResource, nullptr);
    seq->setDrawPriority(priority);
    seq->playSequence(sequence, mSeqName, 0, 0.0f);
    return seq;
}

void cHudWorkSaveLoad::endPictures() {
    for (QorObjSeq** seq : {&mIndicatorSeq, &mLineSeq, &mPictureSeq}) {
        if (*seq) (*seq)->mEnded = 1;
        *seq = nullptr;
    }
    if (mLogo) mLogo->mEnd = 1;
    mLogo = nullptr;
}

CO_FUNC(cHudWorkSaveLoad, coActionSave) {
    CO_BEGIN(coActionSave);
    mIndicatorSeq = createIndicatorSeq(kSaveLoadSaveSeq, kSavePriority);
    {
        QorTSharedPointer<cTaskTextSprite> text(
            new cTaskTextSprite(getTextStylePreset(kTextPreset), kSavePriority, nullptr, true));
        text->mParentParams = mIndicatorSeq->findNode(kSaveLoadTextNode);
        text->setText("SAVING…", 2, 1);
        addChild(text.get());
        mTextSprite = text.get();
    }
    while (!mFinishRequest) CO_SLEEP(0);
    CO_CLEANUP;
    if (mIndicatorSeq) mIndicatorSeq->mEnded = 1;
    mIndicatorSeq = nullptr;
    if (mTextSprite) mTextSprite->mEnd = 1;
    mTextSprite = nullptr;
    CO_END;
}

CO_FUNC(cHudWorkSaveLoad, coActionLoad) {
    CO_BEGIN(coActionLoad);
    if (coArgs.picture) {
        mPictureSeq = createObjSeqUi(coArgs.picture, nullptr);
        mPictureSeq->setDrawPriority(kLoadPriority);
        mPictureSeq->playSequence(kSaveLoadPictureSeq, mSeqName, 0, 0.0f);
        mLineSeq = createIndicatorSeq(kSaveLoadLineSeq, kLoadPriority);
        QorObjSeq::QorNode* logoNode = mPictureSeq->findNode(kSaveLoadLogoNode);
        QorTSharedPointer<cHudWorkLogo> logo(new cHudWorkLogo(0, kLoadPriority, 0, 0));
        logo->mInheritFlags &= uint16_t(~kInheritAddColor);
        logo->mNodeType = mNodeType;
        logo->mRootIndex = mRootIndex;
        addChild(logo.get());
        logo->mParentParams = logoNode ? static_cast<QorObjParams*>(logoNode) : this;
        mLogo = logo.get();
    } else {
        mIndicatorSeq = createIndicatorSeq(kSaveLoadIconSeq, kLoadPriority);
    }
    coArgs.phase = 0.0f;
    while (!mFinishRequest) {
        coArgs.phase += getTimeScale();
        if (coArgs.phase >= kPhaseFrames) coArgs.phase = 0.0f;
        if (mPictureSeq)
            hudSetEffectVector(mPictureSeq,
                               {coArgs.phase, kSweepValues[0], kSweepValues[1], kSweepValues[2]});
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    endPictures();
    CO_END;
}
