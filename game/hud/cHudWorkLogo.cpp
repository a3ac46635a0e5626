#include "game/hud/cHudWorkLogo.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/cOZR2Suffix.h"

WORK_DEFINE_DTI(cHudWorkLogo, cHudWork)

namespace {

const uint32_t kLogoAnimationHash = calcNameHash("ロゴ");

} // namespace

cHudWorkLogo::cHudWorkLogo() : cHudWork(0, kDefaultPriority, 0, 0) {
    build();
}

cHudWorkLogo::cHudWorkLogo(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkLogo::~cHudWorkLogo() {
    // The resolver may be gone already: then there is nothing to unregister.
    if (cOZR2Suffix* suffix = mSuffixLink.get()) suffix->removeLanguageCallback(this);
    mSuffixLink.reset();
}

uint32_t cHudWorkLogo::getLogoLayout(int32_t language) {
    return getLanguageLogoResId(language);
}

void cHudWorkLogo::build() {
    createLogoSeq();
    if (const cOZR2Suffix::SPtr suffix = getCurrentSuffix()) {
        mSuffixLink = suffix.get();
        suffix->addLanguageCallback(this, [this](const void*, int8_t) { onLanguageChanged(this); });
    }
    // Only the post-process ends: the logo takes over its parent's colour,
    // visibility and time scale.
    finishHudConstruction(true);
}

void cHudWorkLogo::createLogoSeq() {
    mLogoLayoutId = getLogoLayout(getCurrentLanguage());
    mLogoSeq = createObjSeqUi(mLogoLayoutId, nullptr);
    mLogoSeq->setDrawPriority(mCreateArg1);
    mLogoSeq->playSequence(kLogoAnimationHash, mSeqName, 0, 0.0f);
}

void cHudWorkLogo::onLanguageChanged(cHudWorkLogo* logo) {
    if (logo->mLogoSeq) logo->mLogoSeq->mEnded = 1;
    logo->createLogoSeq();
}
