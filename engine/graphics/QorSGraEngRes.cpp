#include "engine/graphics/QorSGraEngRes.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"

using G = QorSGraEng;

G::QorResIB::QorResIB() : QorTGraRes("") {}

G::QorResVB::QorResVB() : QorTGraRes("") {}

G::QorResShader::QorResShader() : QorTGraRes("") {}

G::QorResSeparateShader::QorResSeparateShader(int32_t stage, QorSharedBuffer* layout)
    : QorTGraRes("", stage, layout), mLayout(layout) {}

G::QorResSeparateShader::~QorResSeparateShader() {
    recordDelete();
    mLayout.reset();
}

void G::QorResSeparateShader::setVertexElements(const VertexElements& elements) {
    if (auto* impl = getHandle()->getImpl()) impl->mElements = elements;
}

G::QorResTexture::QorResTexture() : QorTGraRes("") {}

G::QorResTexture::QorResTexture(uint32_t nameHash) : QorTGraRes(nameHash) {}

G::QorResRTarget::QorResRTarget()
    : QorTGraRes(""), mColorTexture(new QorResTexture), mDepthTexture(new QorResTexture) {
    getHandle()->mColorTexture = mColorTexture->getHandle();
    getHandle()->mDepthTexture = mDepthTexture->getHandle();
}

QorTSharedPointer<G::QorResRTarget> G::QorResRTarget::find(uint32_t hash) {
    QorSharedInstanceLock lock;
    QorSResPool* pool = QorSResPool::getInstance();
    return QorTSharedPointer<QorResRTarget>(dynamic_cast<QorResRTarget*>(pool ? pool->find(hash) : nullptr));
}

G::QorResRTarget::~QorResRTarget() {
    recordDelete();
    mDepthTextureSet.reset();
    mDepthTexture.reset();
    mColorTextureSet.reset();
    mColorTexture.reset();
}

namespace {

// A one-slot set holding the texture under "diffuse", made on first request.
G::QorTextureSet::SPtr oneSlotSet(G::QorTextureSet::SPtr& set, G::QorResTexture* texture) {
    if (!set) {
        set = new G::QorTextureSet;
        set->setTexture(calcNameHash("diffuse"), texture);
    }
    return set;
}

} // namespace

G::QorTextureSet::SPtr G::QorResRTarget::getTextureSet() {
    return oneSlotSet(mColorTextureSet, mColorTexture.get());
}

G::QorTextureSet::SPtr G::QorResRTarget::getDepthTextureSet() {
    return oneSlotSet(mDepthTextureSet, mDepthTexture.get());
}

// ---- records built from resources: they take the resource's handle ----

G::CmdCreateIB::CmdCreateIB(const QorResIB& ib, int32_t dynamic, int32_t wide, uint32_t count, uint32_t flags)
    : CmdCreateIB(ib.getHandle(), dynamic, wide, count, flags) {}

G::CmdWriteIB::CmdWriteIB(const QorResIB& ib, const QorGraCmd::BufferView& source)
    : CmdWriteIB(ib.getHandle(), source) {}

G::CmdSetCurrentIB::CmdSetCurrentIB(const QorResIB& ib) : CmdSetCurrentIB(ib.getHandle()) {}

G::CmdCreateVB::CmdCreateVB(const QorResVB& vb, int32_t dynamic, const VertexElements& elements,
                            uint32_t count, uint32_t flags)
    : CmdCreateVB(vb.getHandle(), dynamic, elements, count, flags) {}

G::CmdWriteVB::CmdWriteVB(const QorResVB& vb, const QorGraCmd::BufferView& source)
    : CmdWriteVB(vb.getHandle(), source) {}

G::CmdSetCurrentVB::CmdSetCurrentVB(const QorResVB& vb, uint32_t slot, int32_t stage)
    : CmdSetCurrentVB(vb.getHandle(), slot, stage) {}

G::CmdSetCurrentShader::CmdSetCurrentShader(const QorResShader& shader)
    : CmdSetCurrentShader(shader.getHandle()) {}

G::CmdCreateTex::CmdCreateTex(QorResTexture& texture, int32_t dynamic, int32_t format, int32_t width,
                              int32_t height, uint32_t flags, uint64_t word)
    : CmdCreateTex(texture.getHandle(), dynamic, format, width, height, flags, word) {
    texture.mWidth = width;
    texture.mHeight = height;
}

G::CmdWriteTex::CmdWriteTex(const QorResTexture& texture, const QorGraCmd::BufferView& pixels, int32_t format,
                            int32_t x, int32_t y, int32_t width, int32_t height)
    : CmdWriteTex(texture.getHandle(), pixels, format, x, y, width, height) {}

G::CmdSetCurrentTex::CmdSetCurrentTex(const QorResTexture& texture, uint32_t slot, int32_t stage)
    : CmdSetCurrentTex(texture.getHandle(), slot, stage) {}

G::CmdSetCurrentRTarget::CmdSetCurrentRTarget(const QorResRTarget* color, const QorResRTarget* depth,
                                              uint8_t colorEnable, uint8_t depthEnable)
    : CmdSetCurrentRTarget(color ? color->getHandle() : QorHandleRTarget::SPtr(),
                           depth ? depth->getHandle() : QorHandleRTarget::SPtr(), colorEnable, depthEnable) {}

G::CmdCreateSeparateShader::CmdCreateSeparateShader(const QorResSeparateShader& shader,
                                                    const QorGraCmd::BufferView& code)
    : CmdCreateSeparateShader(shader.getHandle(), code) {}

G::CmdSetCurrentSeparateShader::CmdSetCurrentSeparateShader(const QorResSeparateShader& shader)
    : CmdSetCurrentSeparateShader(shader.getHandle()) {}

G::CmdCreateRTarget::CmdCreateRTarget(QorResRTarget& target, int32_t format, int32_t depthMode, int32_t width,
                                      int32_t height)
    : mTarget(&target), mFormat(format), mDepthMode(depthMode), mWidth(width), mHeight(height) {
    target.mWidth = width;
    target.mHeight = height;
    target.mFormat = format;
    target.mDepthMode = depthMode;
    if (QorResTexture* color = target.getColorTexture()) {
        color->mWidth = width;
        color->mHeight = height;
    }
}

int32_t G::CmdDrawIndexed::getPrimitiveCount(int32_t primitive, int32_t count) {
    switch (primitive) {
    case 0:
        return count;
    case 1:
        return count / 2;
    case 2:
        return count / 3;
    case 3:
        return count > 2 ? count - 2 : 0;
    default:
        return 0;
    }
}
