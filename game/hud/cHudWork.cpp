#include "game/hud/cHudWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/cOZR2Suffix.h"

#include <bit>

static_assert(sizeof(cHudWork) == sizeof(cWork), "a HUD work adds no state");

WORK_DEFINE_DTI_EX(cHudWork, "cHudWork", &cWork::sMyDTI, new cHudWork(), new cHudWork(a, b, c, d, 0))

cHudWork::cHudWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeWord) : cWork(a, b, c, d) {
    mNodeType = nodeWord;
}

cHudWork::~cHudWork() = default;

void cHudWork::switchAction(const char* name, CoFunc coroutine, QorCoArgs* args) {
    // The ended coroutines' clean-up steps see no current action.
    mActionHash = 0;
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupActionCompanion);
    mActionHash = calcNameHash(name);
    onChangeAction(mActionHash, name);
    startCoroutine(coroutine, args, kGroupAction);
}

QorObjSeq* cHudWork::createHudLayout(uint32_t resourceHash, QorObjParams* layout, int32_t priority,
                                     uint32_t animation, const QorString& playerName, bool altShader) {
    QorObjSeq* seq = createObjSeqUi(resourceHash, layout);
    seq->setDrawPriority(priority);
    seq->playSequence(animation, playerName, 0, 0.0f);
    static const uint32_t root = calcNameHash("Root");
    if (altShader)
        hudNodeInterfaceShaderAlt(seq, root);
    else
        hudNodeInterfaceShader(seq, root);
    seq->mInheritFlags &= uint16_t(~(kInheritAddColor | kInheritSpeed));
    return seq;
}

void cHudWork::finishHudConstruction(bool keepInheritance) {
    stopCoroutines(kGroupPostProc);
    if (!keepInheritance) mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor | kInheritSpeed));
}

void cHudWork::addHudChild(cHudWork* piece) {
    piece->mNodeType = mNodeType;
    piece->mRootIndex = mRootIndex;
    addChild(piece);
    piece->mParentParams = this;
}

void cHudWork::playMenuCue(uint64_t cue) {
    PlayerHandle handle;
    playSe(handle, cue, 0.0f, kGroupAction, true);
    QorSharedInstanceLock lock;
    handle.reset();
}

void cHudWork::attachToHudLayer() {
    attachToUiRoot(kHudLayer);
}

uint8_t getCurrentLanguageIndex() {
    return uint8_t(getCurrentLanguage());
}

namespace {

void giveInterfaceShaderSet(QorObjSeq* sequence, uint32_t nodeName, uint32_t set) {
    if (QorObjSeq::QorNode* node = sequence ? sequence->findNode(nodeName) : nullptr)
        node->setShaderSet(cHudWork::kInterfaceShaderResource, set);
}

} // namespace

void hudNodeInterfaceShader(QorObjSeq* sequence, uint32_t nodeName) {
    giveInterfaceShaderSet(sequence, nodeName, cHudWork::kInterfaceShaderSet);
}

void hudNodeInterfaceShaderAlt(QorObjSeq* sequence, uint32_t nodeName) {
    giveInterfaceShaderSet(sequence, nodeName, cHudWork::kInterfaceShaderSetAlt);
}

void hudSetEffectVector(QorObjSeq* sequence, const float (&values)[4]) {
    static const uint32_t uniform = calcNameHash(kHudEffectVectorUniform);
    if (!sequence) return;
    uint32_t words[4];
    for (int i = 0; i < 4; ++i) words[i] = std::bit_cast<uint32_t>(values[i]);
    for (QorObjSeq::QorNode* node : sequence->getNodeList())
        if (node->mSprite) node->mSprite->setUniform(uniform, words, 4, 0);
}

void hudSlideFade(QorObjParams& block, float c, float fromX, float toX, float fromAlpha, float toAlpha) {
    const float x = (1.0f - c) * toX + c * fromX;
    if (x == 0.0f)
        block.mLocalMatrix.setIdentity();
    else
        block.mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
    block.mModColor.a = (1.0f - c) * toAlpha + c * fromAlpha;
}
