#include "game/text/cHudWorkTalk.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cApplication.h"

WORK_DEFINE_DTI(cHudWorkTalk, cWork)

cHudWorkTalk::cHudWorkTalk(int32_t mode, int32_t drawPriority, int32_t c, int32_t d)
    : cWork(mode, drawPriority, c, d) {
    // A HUD piece has no standing post-process.
    stopCoroutines(kPostProcGroup);
}

cHudWorkTalk::~cHudWorkTalk() {
    QorSharedInstanceLock lock;
    mText.reset();
    mTalkSeq.reset();
}

QorTSharedPointer<cHudWorkTalk::QorCoArgscoActionDemo>
cHudWorkTalk::startActionDemo(const char* file, const char* label, int32_t number) {
    stopCoroutines(kActionGroup);
    stopCoroutines(kActionEndGroup);
    mActionHash = calcNameHash("coActionDemo");
    onChangeAction(mActionHash, "coActionDemo");
    QorTSharedPointer<QorCoArgscoActionDemo> args(
        new QorCoArgscoActionDemo({QorString(file ? file : ""), QorString(label ? label : ""), number}));
    startCoroutine(&cHudWorkTalk::coActionDemo, args.get(), kActionGroup);
    return args;
}

CO_FUNC(cHudWorkTalk, coActionDemo) {
    struct QorCoLocalImpl : QorCoLocal {
        cTaskTalkSeq::QorPlayer::SPtr player;
        float shownFor = 0.0f;
    };
    CO_BEGIN(coActionDemo);
    mTalkSeq = new cTaskTalkSeq;
    addChild(mTalkSeq.get());
    mTalkSeq->setTextFile(coArgs.file.getText(), true);
    coLocal.player = mTalkSeq->createPlayer(coArgs.label.getText(), coArgs.number);
    mText = new cTaskTextSprite(0, mCreateArg1, coArgs.file.getText());
    mText->mParentParams = this;
    addChild(mText.get());
    while (coLocal.player->mPage < coLocal.player->mPageCount) {
        {
            const QorString label = mTalkSeq->getPageLabel();
            mTalkSeq->parsePage();
            mText->setLabel(coLocal.player->mNoText ? nullptr : label.getText(), 0, 0);
        }
        coLocal.shownFor = 0.0f;
        for (;;) {
            CO_SLEEP(0);
            if (isButtonTriggered(Decide)) break;
            if (coLocal.player->mAutoTime < cTalkPageState::kNoAuto) {
                coLocal.shownFor += getTimeScale();
                if (coLocal.shownFor >= coLocal.player->mAutoTime) break;
            }
        }
    }
    CO_CLEANUP;
    if (mText) mText->end();
    if (mTalkSeq) mTalkSeq->end();
    CO_END;
}
