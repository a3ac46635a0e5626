#include "game/hud/cHudWorkCutInSpSkill.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/sound/QorVideoPlayer.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/hud/CutInTable.h"
#include "game/work/cActWork.h"

WORK_DEFINE_DTI_EX(cHudWorkCutInSpSkill, "cHudWorkCutInSpSkill", &cHudWork::sMyDTI,
                   new cHudWorkCutInSpSkill(), new cHudWorkCutInSpSkill(a, b, c, d, 0))

namespace {

// Works start cut-ins without knowing the HUD.
[[maybe_unused]] const bool kWorksStartCutIns = [] {
    cActWork::sCreateCutInSpSkill = [](int32_t kind, uint32_t nodeWord) -> CutIn::cPlayer::SPtr {
        const cHudWorkCutInSpSkill::SPtr cutIn = cHudWorkCutInSpSkill::create(kind, nodeWord);
        return cutIn ? cutIn->getPlayerHandle() : nullptr;
    };
    return true;
}();

struct CutInNames {
    uint32_t layout = calcNameHash("レイアウト_技名表示");
    uint32_t name = calcNameHash("技名");
    uint32_t reading = calcNameHash("技名読み");
    uint32_t lineNodes[3] = {calcNameHash("ラインアニメ"), calcNameHash("技名読み_ライン"),
                             calcNameHash("技名_ライン")};
    uint32_t video = calcNameHash("Video");
};
const CutInNames& cutInNames() {
    static const CutInNames names;
    return names;
}

// An empty record for a kind outside the table: no video, labels or voice.
const CutInRecord& cutInRecord(int32_t kind) {
    static const CutInRecord kNone{nullptr, {}, kCutInNoVoice, kCutInNoVoice, 0};
    return kind >= 0 && kind < kCutInKindCount ? cutInTable[kind] : kNone;
}

// The block of drawing layers 18 and 19.
QorObjParams* cutInEffectBlock() {
    cRenderingInfo* info = getCurrentRenderingInfo();
    return info ? info->getInterfacePassParams() : nullptr;
}

void cutInSetScale(QorObjParams& params, float scale) {
    if (scale != 1.0f) params.mLocalMatrix.setScaling(scale, scale, 1.0f);
}

bool cutInShowsReadingLine(uint8_t language, int32_t kind) {
    return language == 0 || (language == 10 && (kind < 19 || kind > 21));
}

} // namespace

cHudWorkCutInSpSkill::cHudWorkCutInSpSkill(int32_t kind, int32_t b, int32_t c, int32_t d, uint32_t nodeWord)
    : cHudWork(kind, b, c, d, nodeWord), mRenderingInfo(getCurrentRenderingInfo()) {
    const CutInRecord& record = cutInRecord(kind);
    const uint32_t label = record.labels.forLanguage(getCurrentLanguageIndex());
    cRenderingInfo* info = mRenderingInfo.get();
    for (int i = kSeqBack0; i <= kSeqBack1; ++i) {
        mSeq[i] = createObjSeq(kCommonResource, nullptr, 1);
        if (info) mSeq[i]->setDrawList(info->getInterfaceGraph());
        mSeq[i]->setDrawPriority(i == kSeqBack0 ? kBackPriority : kFrontPriority);
    }
    mSeq[kSeqLayout] = createScreenSeq(kCommonResource, kBackPriority);
    mSeq[kSeqName] = createScreenSeq(label, kFrontPriority);
    mSeq[kSeqReading] = createScreenSeq(label, kFrontPriority);

    if (record.video) {
        QorSResPool* pool = QorSResPool::getInstance();
        auto* shaders = dynamic_cast<QorResObjSeq*>(pool ? pool->find(kVideoShaderResource) : nullptr);
        mVideo = new QorVideoPlayer(record.video);
        QorSOSprite* sprite = mVideo->getSprite();
        sprite->mParentParams = cutInEffectBlock();
        sprite->mShaderSet = shaders ? shaders->findShaderSet(cutInNames().video) : nullptr;
        cutInSetScale(*sprite, screenScale());
        sprite->mInheritFlags &= uint16_t(~kInheritVisible);
        sprite->mVisible = 0;
        if (QorSceneGraph* layer =
                QorSSceneContext::getInstance() ? QorSSceneContext::getInstance()->getDrawList() : nullptr)
            layer->addSOByPriority(sprite, kVideoPriority);
        addChild(mVideo.get());
    }
    finishHudConstruction();
}

cHudWorkCutInSpSkill::~cHudWorkCutInSpSkill() {
    if (mVideo) mVideo->end();
    mVideo.reset();
    for (QorObjSeq::SPtr& seq : mSeq) seq.reset();
    for (QorObjSeq::SPtr& seq : mLineSeq) seq.reset();
    mHandle.reset();
}

cHudWorkCutInSpSkill::SPtr cHudWorkCutInSpSkill::create(int32_t kind, uint32_t nodeWord) {
    if (kind < 0 || kind >= kCutInKindCount) return {};
    SPtr cutIn(new cHudWorkCutInSpSkill(kind, 0, 0, 0, nodeWord));
    cScene* scene = ::getCurrentScene();
    if (cSceneManager* manager = scene ? scene->mSceneManager : nullptr) {
        manager->addChild(cutIn.get());
        manager->mSPSkillCutIn = cutIn.get();
    }
    cutIn->mParentParams = cutInEffectBlock();
    cutIn->mInheritFlags &= uint16_t(~kInheritVisible);
    cutIn->mHandle = new CutIn::cPlayer(cutIn.get());
    return cutIn;
}

void cHudWorkCutInSpSkill::setScenePauseBlock(bool on) {
    cScene* scene = ::getCurrentScene();
    if (!scene) return;
    if (on)
        scene->mContext.mNoPauseBits |= kPauseBlockBit;
    else
        scene->mContext.mNoPauseBits &= ~kPauseBlockBit;
}

QorObjSeq* cHudWorkCutInSpSkill::createScreenSeq(uint32_t resource, int32_t priority) {
    QorObjSeq* seq = createObjSeq(resource, cutInEffectBlock(), 1);
    seq->setDrawPriority(priority);
    seq->mInheritFlags &= uint16_t(~kInheritVisible);
    cutInSetScale(*seq, screenScale());
    return seq;
}

float cHudWorkCutInSpSkill::screenScale() {
    QorSGraEng* graphics = QorSGraEng::getInstance();
    const int32_t width = graphics ? graphics->getScreenWidth() : 0;
    return width > 0 ? float(width) / 1920.0f : 1.0f;
}

void cHudWorkCutInSpSkill::setFreeze(bool on) {
    if (cScene* scene = ::getCurrentScene()) scene->mSkip = on;
    if (QorObjParams* block = cutInEffectBlock()) block->mVisible = !on;
    // Set layers are held with the scene; the works they make meanwhile still
    // take their first step.
    QorSSetEng* sets = QorSSetEng::getInstance();
    if (QorSSetEng::QorContext* context = sets ? sets->getContext() : nullptr) context->mStepNewWorks = on;
}

CO_FUNC(cHudWorkCutInSpSkill, main) {
    CO_BEGIN(main);
    setScenePauseBlock(true);
    CO_CALL(coActionCutIn);
    setScenePauseBlock(false);
    mEnd = 1;
    CO_END;
}

CO_FUNC(cHudWorkCutInSpSkill, coActionCutIn) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle voice;
        PlayerHandle cue;
        uint32_t voiceNumber = kCutInNoVoice;
        uint8_t language = 0;
        float timer = 0.0f;
    };
    CO_BEGIN(coActionCutIn);
    CO_SLEEP(0);
    if (mVideo) {
        mVideo->mPlayFlag = 1;
        // A video that cannot be read ends its coroutine without starting.
        while (!mVideo->mStartedFlag && mVideo->getContextCount() != 0) CO_SLEEP(0);
        if (mVideo->mStartedFlag) mVideo->getSprite()->mVisible = 1;
    }

    setFreeze(true);
    {
        PlayerHandle dropped;
        playSe(dropped, kFreezeCue, 0.0f, kGroupAction, true);
    }
    playSe(coLocal.cue, cutInRecord(getKind()).cue, 0.0f, kGroupAction, true);
    for (int i = kSeqBack0; i <= kSeqBack1; ++i) {
        if (mSeq[i]) mSeq[i]->mEnded = 1;
        mSeq[i].reset();
    }
    if (getKind() == kNamelessKind) {
        PlayerHandle dropped;
        playSe(dropped, kAddonFreezeCue, 0.0f, kGroupAction, true);
    }
    CO_CALL(waitProc, {kFreezeFrames});

    {
        PlayerHandle dropped;
        playSe(dropped, kNameCue, 0.0f, kGroupAction, true);
    }
    coLocal.language = getCurrentLanguageIndex();
    {
        const CutInRecord& record = cutInRecord(getKind());
        const uint8_t language = coLocal.language;
        coLocal.voiceNumber =
            language == 0 || language == 10 || language == 11 ? record.voiceA : record.voiceB;
    }
    if (getKind() != kNamelessKind) {
        const CutInNames& names = cutInNames();
        mSeq[kSeqLayout]->playSequence(names.layout, mSeqName, 0, 0.0f);
        mSeq[kSeqName]->playSequence(names.name, mSeqName, 0, 0.0f);
        mSeq[kSeqReading]->playSequence(names.reading, mSeqName, 0, 0.0f);
        constexpr int32_t kLinePriorities[3] = {kBackPriority, kBackPriority, kFrontPriority};
        for (int i = kLineAnime; i <= kNameLine; ++i) {
            QorObjSeq::QorNode* node = mSeq[kSeqLayout]->findNode(names.lineNodes[i]);
            mLineSeq[i] = node ? node->mSubSequence : nullptr;
            if (mLineSeq[i]) mLineSeq[i]->setDrawPriority(kLinePriorities[i]);
        }
        if (mLineSeq[kReadingLine])
            mLineSeq[kReadingLine]->mVisible = cutInShowsReadingLine(coLocal.language, getKind());
    }

    if (coLocal.voiceNumber == kCutInNoVoice) {
        CO_CALL(waitProc, {kNameFrames});
    } else {
        playVoiceById(coLocal.voice, coLocal.voiceNumber, 0.0f, kGroupAction, true);
        if (coLocal.voiceNumber == 397 || coLocal.voiceNumber == 396) {
            PlayerHandle dropped;
            playVoiceById(dropped, coLocal.voiceNumber == 397 ? 408 : 407, 0.0f, kGroupAction, true);
        }
        coLocal.timer = kNameFrames;
        while (coLocal.timer > 0.0f || (coLocal.voice && coLocal.voice->isPlaying())) {
            coLocal.timer -= getTimeScale();
            CO_SLEEP(0);
        }
    }

    if (coLocal.cue) {
        coLocal.cue->stop(kCueFadeFrames, 0.0f);
        CO_CALL(waitProc, {kCueFadeFrames});
    }
    setFreeze(false);
    CO_END;
}
