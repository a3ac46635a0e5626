#include "game/work/effect/cEffWorkRefLight.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cTaskCamera.h"

cEffWorkRefLight::cEffWorkRefLight() : cEffWork(0, 0, 0, 0) {
    QorObjSeq* seq = createObjSeq(kResource, getCamera(), 0);
    mSeq.mSeq = seq;
    seq->setDrawPriority(kDrawPriority);
    seq->playSequence(calcNameHash("Mask_01"), mSeq.mName, 0);
    seq->mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor | kInheritSpeed));
    setStencilTest(kStencilValue, seq, true);
    if (QorObjSeq::QorNode* root = seq->findNode(calcNameHash("Root")))
        root->setShaderSet(kShaderResource, calcNameHash("UnlitObj"));
}

cEffWorkRefLight::~cEffWorkRefLight() = default;
