#include "engine/graphics/QorSceneGraph.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"

#include <cmath>
#include <cstring>

QorSceneGraph::QorSceneGraph() {
    const float x = 0.1f, y = -1.0f, z = 0.1f;
    const float length = std::sqrt(x * x + y * y + z * z);
    mLightDirection[0] = x / length;
    mLightDirection[1] = y / length;
    mLightDirection[2] = z / length;
}

// The objects of the rings stay linked to each other once their heads go.
QorSceneGraph::~QorSceneGraph() {
    mDrawLists.clear();
}

void QorSceneGraph::addSOByPriority(QorSO* object, uint32_t priority) {
    if (!object) return;
    auto it = mDrawLists.find(priority);
    if (it == mDrawLists.end()) it = mDrawLists.emplace(priority, QorSO::SPtr(new QorSO(0))).first;
    QorSO* head = it->second.get();
    if (object == head) return;
    object->unlink();
    object->mPrevious = head;
    object->mNext = head->mNext;
    head->mNext->mPrevious = object;
    head->mNext = object;
}

void QorSceneGraph::render(QorPassContext* pass) {
    if (!pass) return;
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    // A filter pass draws only its result sprite, never the graph's lists.
    if (pass->mFlags & QorPassContext::kFilter) return renderFilter(pass);
    QorShaderSet* defaultSet = engine ? engine->getDefaultShaderSet() : nullptr;
    int32_t currentKind = kKindCount;
    QorSORenderer* renderer = nullptr;
    for (auto& [priority, head] : mDrawLists) {
        // Newest objects stand right after the head: walking backwards draws
        // them in the order they were added.
        for (QorSO* object = head->mPrevious; object != head.get(); object = object->mPrevious) {
            // No kind outside the renderer table exists; one would index past it.
            if (object->mKind < 0 || object->mKind >= kKindCount) continue;
            if (!object->isWorldVisible()) continue;
            if (object->mKind != currentKind) {
                if (renderer) renderer->end(pass);
                renderer = engine ? engine->getRenderer(object->mKind) : nullptr;
                currentKind = object->mKind;
                if (renderer) renderer->begin(pass);
            }
            QorShaderSet* set = object->mShaderSet ? object->mShaderSet.get() : defaultSet;
            const QorShaderSetEntry* entry = set ? set->findEntry(pass->mNameHash) : nullptr;
            if (!entry || !renderer) continue;
            pass->mShaderSetEntry = *entry;
            // An entry with a compute shader runs it before the object draws.
            if (entry->mShaders[2]) engine->dispatchCompute(pass, object);
            renderer->draw(pass, object);
        }
    }
    if (currentKind != kKindCount && renderer) renderer->end(pass);
}

// The sprite's whole-texture quad, centred on its origin at the texture's
// pixel size, covers the target exactly under a scaling by 2 / size.
void QorSceneGraph::renderFilter(QorPassContext* pass) {
    auto* sprite = dynamic_cast<QorSOSprite*>(pass->mResultSprite.get());
    QorTSharedPointer<QorSGraEng::QorResRTarget> target = pass->mColorTarget;
    if (!sprite) return;
    pass->getViewMatrix().setIdentity();
    pass->mViewProjStale = 1;
    QorMatrix projection;
    QorSGraEng::QorResTexture* texture = target && sprite->mTextureSet
                                             ? sprite->mTextureSet->findTexture(QorSOSprite::getDiffuseKey())
                                             : nullptr;
    // A texture not yet sized would scale by infinity.
    if (texture && texture->mWidth > 0 && texture->mHeight > 0) {
        const float sx = 2.0f / float(uint32_t(texture->mWidth));
        const float sy = 2.0f / float(uint32_t(texture->mHeight));
        projection.scale(sx, sy, 1.0f);
    }
    pass->getProjectionMatrix() = projection;
    pass->mViewProjStale = 1;
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    QorSORenderer* renderer = engine ? engine->getRenderer(sprite->getKind()) : nullptr;
    if (renderer) renderer->begin(pass);
    static const uint32_t filterName = calcNameHash("Filter");
    QorShaderSet* set = sprite->mShaderSet ? sprite->mShaderSet.get()
                        : engine           ? engine->getDefaultShaderSet()
                                           : nullptr;
    const QorShaderSetEntry* entry = set ? set->findEntry(filterName) : nullptr;
    if (entry && renderer) {
        pass->mShaderSetEntry = *entry;
        renderer->draw(pass, sprite);
    }
    if (renderer) renderer->end(pass);
}

// ---------------------------------------------------------------------------

QorSceneGraph::QorSO::QorSO(int32_t kind)
    : mNext(this), mPrevious(this), mKind(kind), mUniformMap(new QorUniformValueMap) {}

QorSceneGraph::QorSO::~QorSO() {
    unlink();
    mTextureSet.reset();
    mUniformMap.reset();
    mShaderSet.reset();
}

QorSceneGraph::QorSO* QorSceneGraph::QorSO::unlink() {
    QorSO* previous = mPrevious;
    mPrevious->mNext = mNext;
    mNext->mPrevious = mPrevious;
    mNext = mPrevious = this;
    return previous;
}

uint32_t* QorSceneGraph::QorSO::setUniform(uint32_t nameHash, const uint32_t* values, uint32_t elementSize,
                                           uint32_t index) {
    return mUniformMap->setValue(nameHash, values, elementSize, index);
}

void QorSceneGraph::QorSO::resizeUniformMatrixArray(uint32_t nameHash, uint32_t count) {
    mUniformMap->resizeMatrixArray(nameHash, count);
}

void QorSceneGraph::QorSO::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    mTextureSet = textureSet;
    mTextureSetFlag = 0;
}

QorSceneGraph::QorSORenderer::~QorSORenderer() = default;

// ---------------------------------------------------------------------------

QorSceneGraph::QorUniformValueRef::QorUniformValueRef(const QorUniformValueRef& other) {
    assignUniformValueBlock(other.mBlock);
}

QorSceneGraph::QorUniformValueRef&
QorSceneGraph::QorUniformValueRef::operator=(const QorUniformValueRef& other) {
    assignUniformValueBlock(other.mBlock);
    return *this;
}

QorSceneGraph::QorUniformValueRef::~QorUniformValueRef() {
    assignUniformValueBlock(nullptr);
}

void QorSceneGraph::QorUniformValueRef::assignUniformValueBlock(QorUniformValueBlock* block) {
    if (block) ++block->mRefCount;
    QorUniformValueBlock* old = mBlock;
    mBlock = block;
    if (!old) return;
    // Blocks live in the engine's arena: once the engine is gone, so are they.
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    if (engine && --old->mRefCount == 0) engine->freeValueBlock(old);
}

QorSceneGraph::QorUniformValueMap::QorUniformValueMap() = default;
QorSceneGraph::QorUniformValueMap::~QorUniformValueMap() = default;

uint32_t* QorSceneGraph::QorUniformValueMap::setValue(uint32_t nameHash, const uint32_t* source,
                                                      uint32_t elementSize, uint32_t index) {
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    uint32_t* destination = nullptr;
    auto it = mValues.find(nameHash);
    if (it != mValues.end()) {
        QorUniformValueBlock* block = it->second.get();
        if (block && block->mElementSize == elementSize) {
            if (index < block->mElementCount) destination = block->getValues() + size_t(index) * elementSize;
        } else if (QorUniformValueBlock* fresh = engine ? engine->allocValueBlock(elementSize, 1) : nullptr) {
            it->second.assignUniformValueBlock(fresh);
            if (index == 0) destination = fresh->getValues();
        }
    } else {
        // An index with no count above it fits no block.
        if (index == UINT32_MAX || !engine) return nullptr;
        QorUniformValueBlock* fresh = engine->allocValueBlock(elementSize, index + 1);
        if (!fresh) return nullptr;
        mValues[nameHash].assignUniformValueBlock(fresh);
        destination = fresh->getValues() + size_t(index) * elementSize;
    }
    if (destination) std::memcpy(destination, source, size_t(elementSize) * 4);
    return destination;
}

void QorSceneGraph::QorUniformValueMap::resizeMatrixArray(uint32_t nameHash, uint32_t count) {
    auto it = mValues.find(nameHash);
    if (it != mValues.end()) {
        const QorUniformValueBlock* block = it->second.get();
        if (block && block->mElementSize == 16 && block->mElementCount == count) return;
    }
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    QorUniformValueBlock* fresh = engine ? engine->allocValueBlock(16, count) : nullptr;
    if (fresh) mValues[nameHash].assignUniformValueBlock(fresh);
}

const QorSceneGraph::QorUniformValueBlock*
QorSceneGraph::QorUniformValueMap::findBlock(uint32_t nameHash) const {
    auto it = mValues.find(nameHash);
    return it == mValues.end() ? nullptr : it->second.get();
}
