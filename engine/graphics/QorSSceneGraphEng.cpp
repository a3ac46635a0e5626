#include "engine/graphics/QorSSceneGraphEng.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOCapture.h"
#include "engine/graphics/QorSOEmitter.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSORendererMapChip.h"
#include "engine/graphics/QorSORendererMesh.h"
#include "engine/graphics/QorSORendererSprite.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"

#include <cstdint>
#include <cstring>

// An arena block. Its last 4 bytes repeat its size, so the block before any
// block is found from the 4 bytes before it. The free links are meaningful
// only while the block is free; an allocated block holds, from byte 16, a
// pointer back to byte 16 and then the value block.
struct QorSSceneGraphEng::ArenaBlock {
    uint64_t mOwner;
    uint32_t mSize;
    uint32_t mSpare;
    ArenaBlock* mPrevFree;
    ArenaBlock* mNextFree;

    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
    void writeTrailer() { std::memcpy(bytes() + mSize - 4, &mSize, 4); }
    ArenaBlock* following() { return reinterpret_cast<ArenaBlock*>(bytes() + mSize); }
    ArenaBlock* preceding() {
        uint32_t size = 0;
        std::memcpy(&size, bytes() - 4, 4);
        return reinterpret_cast<ArenaBlock*>(bytes() - size);
    }
};

namespace {

constexpr uint32_t kHeadSize = 40;
constexpr uint32_t kTailSize = 32;
constexpr uint32_t kValueOffset = 24;
// Free blocks at least this large are kept at the back of the free list and
// searched from there.
constexpr uint64_t kLargeBlock = 0x200000;
// A free block is split only when what is left is worth keeping.
constexpr uint64_t kMinSplitRest = 0x1020;

} // namespace

QorSSceneGraphEng::QorSSceneGraphEng() : mArena(new QorSharedBuffer(kArenaSize)) {
    uint8_t* base = mArena->getData();
    const uint64_t inUse = reinterpret_cast<uintptr_t>(&mArenaHead);
    const uint32_t tailAt = (kArenaSize & ~7u) - kTailSize;
    mArenaHead = reinterpret_cast<ArenaBlock*>(base);
    mArenaTail = reinterpret_cast<ArenaBlock*>(base + tailAt);
    auto* free = reinterpret_cast<ArenaBlock*>(base + kHeadSize);
    *mArenaHead = ArenaBlock{inUse, kHeadSize, 0, mArenaTail, free};
    *free = ArenaBlock{0, tailAt - kHeadSize, 0, mArenaHead, mArenaTail};
    *mArenaTail = ArenaBlock{inUse, kTailSize, 0, free, mArenaHead};
    mArenaHead->writeTrailer();
    free->writeTrailer();
    mArenaTail->writeTrailer();
}

// Members go in reverse order: the timer, the arena, the default set, the
// default pass, then the renderers.
QorSSceneGraphEng::~QorSSceneGraphEng() = default;

void QorSSceneGraphEng::init() {
    using QorPassDesc = QorSceneGraph::QorPassDesc;
    // First the renderers of the scene-object kinds, then the defaults.
    registerRenderer(QorSceneGraph::QorSORenderer::SPtr(new QorSceneGraph::QorSORendererPassList).get());
    registerRenderer(QorSOSprite::QorSORendererSprite::SPtr(new QorSOSprite::QorSORendererSprite).get());
    registerRenderer(QorSceneGraph::QorSORenderer::SPtr(new QorSOCapture::QorSORendererCapture).get());
    registerRenderer(QorSceneGraph::QorSORenderer::SPtr(new QorSOEmitter::QorSORendererEmitter).get());
    registerRenderer(QorSOMapChip::QorSORendererMapChip::SPtr(new QorSOMapChip::QorSORendererMapChip).get());
    registerRenderer(QorSOMesh::QorSORendererMesh::SPtr(new QorSOMesh::QorSORendererMesh).get());

    // One pass "Diffuse" into the back buffer that clears colour and depth;
    // the rest of the description keeps its defaults.
    QorPassDesc desc;
    storeUnaligned(desc.mBytes + QorPassDesc::kNameHash, calcNameHash("Diffuse"));
    storeUnaligned(desc.mBytes + QorPassDesc::kFlags, uint32_t(QorSceneGraph::QorPassContext::kClearColor |
                                                               QorSceneGraph::QorPassContext::kClearDepth));
    QorSceneGraph::QorResRenderingPass::SPtr pass(
        new QorSceneGraph::QorResRenderingPass("RenderingPassKRVEDefault"));
    setDefaultRenderingPass(pass.get());
    pass->setPasses(desc.mBytes, QorPassDesc::kSize, 1);

    // The set "Default": for "Diffuse" no shaders, flags 0, culling 2, colour
    // blend 0, alpha blend 7, stencil operations 0, compare 7, reference 0 and
    // mask 0xFF.
    using D = QorSceneGraph::QorShaderSetDesc;
    uint8_t record[D::kSize];
    D::writeDefaults(record);
    storeUnaligned(record + D::kPassName, calcNameHash("Diffuse"));
    const uint32_t setName = calcNameHash("Default");
    pass->setShaderSet(setName, D::kSize, record, 1);
    QorSharedInstanceLock lock;
    mDefaultShaderSet = pass->findShaderSet(setName);
}

void QorSSceneGraphEng::registerRenderer(QorSceneGraph::QorSORenderer* renderer) {
    if (!renderer) return;
    const int32_t kind = renderer->getKind();
    if (kind >= 0 && kind < QorSceneGraph::kKindCount) mRenderers[kind] = renderer;
}

QorSceneGraph::QorSORenderer* QorSSceneGraphEng::getRenderer(int32_t kind) const {
    return kind >= 0 && kind < QorSceneGraph::kKindCount ? mRenderers[kind].get() : nullptr;
}

void QorSSceneGraphEng::drawObject(QorSceneGraph::QorSO* object) {
    if (!object) return;
    if (QorSceneGraph::QorSORenderer* renderer = getRenderer(object->getKind()))
        renderer->draw(nullptr, object);
}

QorSceneGraph::QorResRenderingPass* QorSSceneGraphEng::getDefaultRenderingPass() const {
    return mDefaultRenderingPass.get();
}

void QorSSceneGraphEng::setDefaultRenderingPass(QorSceneGraph::QorResRenderingPass* pass) {
    QorSharedInstanceLock lock;
    mDefaultRenderingPass = pass;
}

QorSceneGraph::QorShaderSet* QorSSceneGraphEng::getDefaultShaderSet() const {
    return mDefaultShaderSet.get();
}

void QorSSceneGraphEng::unlinkFree(ArenaBlock* block) {
    block->mPrevFree->mNextFree = block->mNextFree;
    block->mNextFree->mPrevFree = block->mPrevFree;
}

void QorSSceneGraphEng::linkFree(ArenaBlock* block) {
    ArenaBlock* before = block->mSize < kLargeBlock ? mArenaHead : mArenaTail->mPrevFree;
    block->mPrevFree = before;
    block->mNextFree = before->mNextFree;
    before->mNextFree->mPrevFree = block;
    before->mNextFree = block;
}

QorSceneGraph::QorUniformValueBlock* QorSSceneGraphEng::allocValueBlock(uint32_t elementSize,
                                                                        uint32_t elementCount) {
    // In 64 bits: a count and size whose product passes 32 bits must not wrap
    // to a small block.
    const uint64_t size = ((4 * uint64_t(elementSize) * elementCount + 27) & ~uint64_t(7)) + 40;
    if (size > kArenaSize) return nullptr;
    ArenaBlock* found = nullptr;
    const bool forward = size < kLargeBlock;
    if (forward) {
        for (ArenaBlock* b = mArenaHead->mNextFree; b != mArenaTail && !found; b = b->mNextFree)
            if (b->mSize >= size) found = b;
    } else {
        for (ArenaBlock* b = mArenaTail->mPrevFree; b != mArenaHead && !found; b = b->mPrevFree)
            if (b->mSize >= size) found = b;
    }
    if (!found) return nullptr;

    ArenaBlock* block = found;
    if (found->mSize - size >= kMinSplitRest) {
        if (forward) {
            auto* rest = reinterpret_cast<ArenaBlock*>(found->bytes() + size);
            *rest = ArenaBlock{0, uint32_t(found->mSize - size), 0, found->mPrevFree, found->mNextFree};
            rest->mPrevFree->mNextFree = rest;
            rest->mNextFree->mPrevFree = rest;
            rest->writeTrailer();
        } else {
            found->mSize -= uint32_t(size);
            found->writeTrailer();
            block = found->following();
        }
        block->mSize = uint32_t(size);
    } else {
        unlinkFree(found);
    }
    block->mOwner = reinterpret_cast<uintptr_t>(&mArenaHead);
    block->writeTrailer();
    // The block's pointer to itself, stored as plain bytes.
    uint8_t* const back = block->bytes() + 16;
    const uintptr_t self = reinterpret_cast<uintptr_t>(back);
    std::memcpy(back, &self, sizeof self);
    auto* values = reinterpret_cast<QorSceneGraph::QorUniformValueBlock*>(block->bytes() + kValueOffset);
    values->mRefCount = 0;
    values->mElementSize = elementSize;
    values->mElementCount = elementCount;
    return values;
}

void QorSSceneGraphEng::freeValueBlock(QorSceneGraph::QorUniformValueBlock* values) {
    if (!values) return;
    auto* block = reinterpret_cast<ArenaBlock*>(reinterpret_cast<uint8_t*>(values) - kValueOffset);
    block->mOwner = 0;
    ArenaBlock* result = block;
    ArenaBlock* before = block->preceding();
    ArenaBlock* after = block->following();
    if (before->mOwner == 0) {
        unlinkFree(before);
        before->mSize += block->mSize;
        if (after->mOwner == 0) {
            unlinkFree(after);
            before->mSize += after->mSize;
        }
        result = before;
    } else if (after->mOwner == 0) {
        unlinkFree(after);
        block->mSize += after->mSize;
    }
    linkFree(result);
    result->writeTrailer();
}

std::vector<uint32_t> QorSSceneGraphEng::getFreeBlockSizes() const {
    std::vector<uint32_t> sizes;
    for (const ArenaBlock* b = mArenaHead->mNextFree; b != mArenaTail; b = b->mNextFree)
        sizes.push_back(b->mSize);
    return sizes;
}

// ---------------------------------------------------------------------------

namespace {

// Uniform layout block: the descriptor array and the sampler array.
constexpr uint32_t kLayoutEntryCount = 16;
constexpr uint32_t kLayoutDescriptors = 24;
constexpr uint32_t kLayoutSamplerCount = 28;
constexpr uint32_t kLayoutSamplers = 32;
constexpr uint32_t kDescriptorSize = 24;
constexpr uint32_t kSamplerSize = 24;
// A sampler's filters and address modes that leave the default in force.
constexpr int32_t kDefaultFilter = -1;
constexpr int32_t kDefaultAddress = 0xFFFFFF;

// Shader constants the engine fills, in the order of their hashes below.
enum class Constant {
    ViewProj,
    View,
    LightViewProj,
    LightView,
    InvView,
    ViewDirection,
    ProjectionInfo,
    ViewSize,
    Timer,
    None,
};

struct Names {
    uint32_t constants[int(Constant::None)];
    uint32_t target, depth, diffuse;
};

const Names& getNames() {
    static const Names names = {
        {calcNameHash("VIEW_PROJ_MATRIX"), calcNameHash("VIEW_MATRIX"),
         calcNameHash("LIGHT_VIEW_PROJ_MATRIX"), calcNameHash("LIGHT_VIEW_MATRIX"),
         calcNameHash("INV_VIEW_MATRIX"), calcNameHash("VIEW_DIRECTION"), calcNameHash("PROJECTION_INFO"),
         calcNameHash("VIEW_SIZE"), calcNameHash("TIMER")},
        calcNameHash("TARGET"),
        calcNameHash("DEPTH"),
        calcNameHash("diffuse"),
    };
    return names;
}

Constant findConstant(uint32_t nameHash) {
    const Names& names = getNames();
    for (int i = 0; i < int(Constant::None); ++i)
        if (names.constants[i] == nameHash) return Constant(i);
    return Constant::None;
}

// A word of the layout block; 0 for one outside it, which reads as "none".
uint32_t layoutWord(const QorSharedBuffer& layout, uint64_t offset) {
    return isInside(offset, 4, layout.getSize()) ? loadLE32(layout.getData() + offset) : 0;
}

// Sampler settings of one texture slot, in the codes of CmdSetSamplerState.
struct SamplerDefaults {
    int32_t magFilter, minFilter, addressU, addressV;
    uint32_t mipBias;
};

} // namespace

void QorSSceneGraphEng::applyShaderSet(QorSceneGraph::QorPassContext* pass,
                                       const QorSceneGraph::QorShaderSetEntry& entry,
                                       QorSGraEng::QorTextureSet* textures,
                                       const QorSceneGraph::QorUniformValueMap* values, int32_t stage) {
    if (stage < 0 || stage >= QorSGraEng::kStageCount) return;
    QorSGraEng::QorResSeparateShader* shader = entry.mShaders[stage].get();
    QorSGraEng* graphics = QorSGraEng::getInstance();
    if (!shader || !graphics) return;
    graphics->pushCmd(QorSGraEng::CmdSetCurrentSeparateShader(*shader));
    const QorSharedBuffer* layout = shader->getLayout();
    if (!layout) return;
    const uint64_t size = layout->getSize();

    // Uniforms: every descriptor that lies inside the block, in order.
    const uint32_t count = layoutWord(*layout, kLayoutEntryCount);
    const uint64_t descriptors = layoutWord(*layout, kLayoutDescriptors);
    for (uint64_t i = 0; i < count && isInside(descriptors + i * kDescriptorSize, kDescriptorSize, size);
         ++i) {
        const uint32_t name = layoutWord(*layout, descriptors + i * kDescriptorSize);
        const Constant constant = findConstant(name);
        if (constant == Constant::None) {
            const QorSceneGraph::QorUniformValueBlock* block = values ? values->findBlock(name) : nullptr;
            if (block)
                graphics->pushCmd(QorSGraEng::CmdSetUniformData(
                    stage, name, block->getValues(), block->mElementCount * block->mElementSize * 4, 0));
            continue;
        }
        // Everything but the timer comes from the pass.
        if (!pass && constant != Constant::Timer) continue;
        const bool fullScreen = entry.mFlags & QorSceneGraph::QorShaderSetEntry::kFullScreen;
        static const math::Matrix identity;
        float floats[4] = {};
        const void* source = floats;
        uint32_t bytes = sizeof floats;
        math::Matrix inverseView;
        switch (constant) {
        case Constant::ViewProj:
            source = fullScreen ? &identity : &pass->getViewProjMatrix().getMatrix();
            bytes = sizeof(math::Matrix);
            break;
        case Constant::View:
            source = &pass->getViewMatrix().getMatrix();
            bytes = sizeof(math::Matrix);
            break;
        case Constant::LightViewProj:
            source = fullScreen ? &identity : &pass->getLightViewProjMatrix().getMatrix();
            bytes = sizeof(math::Matrix);
            break;
        case Constant::LightView:
            source = &pass->getLightViewMatrix().getMatrix();
            bytes = sizeof(math::Matrix);
            break;
        case Constant::InvView: {
            QorMatrix inverse = pass->getViewMatrix();
            inverse.invert();
            inverseView = inverse.getMatrix();
            source = &inverseView;
            bytes = sizeof(math::Matrix);
            break;
        }
        case Constant::ViewDirection: {
            const QorMatrix& view = pass->getViewMatrix();
            floats[0] = view.get(0, 2);
            floats[1] = view.get(1, 2);
            floats[2] = view.get(2, 2);
            bytes = 12;
            break;
        }
        case Constant::ProjectionInfo:
            source = pass->getProjectionInfo();
            break;
        case Constant::ViewSize: {
            const QorSGraEng::QorResRTarget* target = pass->mColorTarget.get();
            floats[0] = float(target ? target->mWidth : graphics->getScreenWidth());
            floats[1] = float(target ? target->mHeight : graphics->getScreenHeight());
            floats[2] = pass->mScissorRect[2];
            floats[3] = pass->mScissorRect[3];
            break;
        }
        case Constant::Timer:
            floats[0] = mTimer.getElapsed();
            break;
        case Constant::None:
            break;
        }
        graphics->pushCmd(QorSGraEng::CmdSetUniformData(stage, name, source, bytes, 0));
    }

    // Textures: sampler i binds texture slot i.
    const Names& names = getNames();
    const uint32_t samplerCount = layoutWord(*layout, kLayoutSamplerCount);
    const uint64_t samplers = layoutWord(*layout, kLayoutSamplers);
    for (uint64_t i = 0; i < samplerCount && isInside(samplers + i * kSamplerSize, kSamplerSize, size); ++i) {
        const uint64_t at = samplers + i * kSamplerSize;
        const uint32_t slot = uint32_t(i);
        const uint32_t textureName = layoutWord(*layout, at + 4);
        SamplerDefaults defaults{};
        if (textureName == names.target || textureName == names.depth) {
            QorTSharedPointer<QorSGraEng::QorResRTarget> target =
                QorSGraEng::QorResRTarget::find(layoutWord(*layout, at));
            if (!target) continue;
            QorSGraEng::QorTextureSet::SPtr set =
                textureName == names.target ? target->getTextureSet() : target->getDepthTextureSet();
            QorSGraEng::QorResTexture* texture = set ? set->findTexture(names.diffuse) : nullptr;
            if (!texture) continue;
            // Targets are read by the pixel stage whichever stage names them.
            graphics->pushCmd(QorSGraEng::CmdSetCurrentTex(*texture, slot, 1));
            defaults = {1, 1, 1, 1, 0};
        } else {
            QorSGraEng::QorTextureSet::Slot* found = textures ? textures->findSlot(textureName) : nullptr;
            if (!found) continue;
            if (!found->mTexture) {
                if (found->mBuffer)
                    graphics->pushCmd(QorSGraEng::CmdSetCurrentVB(*found->mBuffer, slot, stage));
                continue;
            }
            graphics->pushCmd(QorSGraEng::CmdSetCurrentTex(*found->mTexture, slot, stage));
            defaults = {found->mMagFilter, found->mMinFilter, found->mAddressU, found->mAddressV,
                        found->mMipBias};
        }
        const int32_t minFilter = int32_t(layoutWord(*layout, at + 8));
        const int32_t magFilter = int32_t(layoutWord(*layout, at + 12));
        const int32_t addressU = int32_t(layoutWord(*layout, at + 16));
        const int32_t addressV = int32_t(layoutWord(*layout, at + 20));
        const int32_t settings[5][2] = {
            {1, magFilter == kDefaultFilter ? defaults.magFilter : magFilter},
            {0, minFilter == kDefaultFilter ? defaults.minFilter : minFilter},
            {2, addressU == kDefaultAddress ? defaults.addressU : addressU},
            {3, addressV == kDefaultAddress ? defaults.addressV : addressV},
            {4, int32_t(defaults.mipBias)},
        };
        for (const auto& [setting, value] : settings)
            graphics->pushCmd(QorSGraEng::CmdSetSamplerState(slot, setting, value, stage));
    }
}

void QorSSceneGraphEng::applyShaderSetVertexPixel(QorSceneGraph::QorPassContext* pass,
                                                  const QorSceneGraph::QorShaderSetEntry& entry,
                                                  QorSGraEng::QorTextureSet* textures,
                                                  const QorSceneGraph::QorUniformValueMap* values) {
    applyShaderSet(pass, entry, textures, values, 0);
    applyShaderSet(pass, entry, textures, values, 1);
}

void QorSSceneGraphEng::dispatchCompute(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) {
    if (!pass || !object || !pass->mShaderSetEntry.mShaders[2]) return;
    applyShaderSet(pass, pass->mShaderSetEntry, object->mTextureSet.get(), object->getUniformMap(), 2);
    QorSGraEng::pushToInstance(QorSGraEng::CmdDispatchCompute(
        object->mDispatchCount[0], object->mDispatchCount[1], object->mDispatchCount[2]));
}
