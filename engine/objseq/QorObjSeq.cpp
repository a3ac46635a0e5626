#include "engine/objseq/QorObjSeq.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorObjSeqHitRect.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorDefaultSeqSetup.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/graphics/QorPaletteAnimePlayer.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorSApplication.h"

#include <algorithm>
#include <cmath>

QOR_DEFINE_DTI(QorObjSeq, QorTaskNode)

QorObjSeq::QorObjSeq() : QorObjSeq(nullptr, nullptr) {}

QorObjSeq::QorObjSeq(QorGenerateStack* nestingGuard, QorGenerateStack* emissionGuard)
    : mNestingGuard(nestingGuard), mEmissionGuard(emissionGuard), mSetup(new QorDefaultSeqSetup) {}

QorObjSeq::~QorObjSeq() {
    // The release order: palette animations, sub-sequence list, setup,
    // guards, textures, resource, buffers, player, then the nodes.
    mPaletteAnimes.clear();
    mSubSequences.clear();
    mSetup.reset();
    mNestingGuard.reset();
    mEmissionGuard.reset();
    mPaletteTexture.reset();
    mTextureSet.reset();
    mResource.reset();
    mSequenceData.reset();
    mPaletteData.reset();
    mGeometryData.reset();
    mPlayer.reset();
    if (QorObjSeqHitRectSink* sink = mHitRectSink.get())
        for (const auto& [name, node] : mNodeMap) sink->removeOwner(node.get());
    mNodeMap.clear();
    mNodeList.clear();
}

QorObjSeqHitRectSink* QorObjSeq::getHitRectSink() const {
    return mHitRectSink.get();
}

void QorObjSeq::setHitRectSink(QorObjSeqHitRectSink* sink) {
    mHitRectSink = sink;
}

bool QorObjSeq::update() {
    if (mEnded) return true;

    const QorSApplication* app = QorSApplication::getInstance();
    mFrameDelta = getWorldTimeScale() * (app ? app->speed : 1.0f);
    const float delta = mRunning ? mFrameDelta : 0.0f;
    stepPlayer(delta);

    const bool showDebug = QorObjSeqHitRectDisplay::isAnyOn();
    const bool sequenceVisible = isWorldVisible();
    QorSceneGraph* drawList = mDrawList.get();
    QorSceneGraph* lightList = mLightList.get();
    const auto place = [drawList](QorSceneGraph::QorSO* object, uint32_t priority) {
        if (drawList)
            drawList->addSOByPriority(object, priority);
        else
            object->unlink();
    };
    for (QorNode* node : mNodeList) {
        node->updateTransform();
        if (sequenceVisible && node->isWorldVisible()) {
            if (mRunning) node->step(mFrameDelta);
            std::copy(std::begin(mScissorRect), std::end(mScissorRect), node->mSprite->mScissorRect);
            place(node->mSprite.get(), static_cast<uint32_t>(mDrawPriority));
        } else {
            node->mSprite->unlink();
        }
        if (showDebug)
            place(node->mDebugSprite.get(), kHitRectPriority);
        else
            node->mDebugSprite->unlink();
        // A hidden node keeps its light.
        if (node->mLight && lightList)
            lightList->addSOByPriority(node->mLight.get(), static_cast<uint32_t>(mDrawPriority));
    }

    for (size_t i = 0; i < mPaletteAnimes.size();) {
        QorPaletteAnimePlayer* anime = mPaletteAnimes[i].get();
        if (anime->step(mFrameDelta)) {
            mPaletteAnimes.erase(mPaletteAnimes.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        anime->writeFrame(mPaletteTexture.get());
        ++i;
    }

    if (mRefreshPending) {
        for (auto& [name, node] : mNodeMap) {
            if (!(node->mFlags & QorNode::kActive)) {
                node->mSprite->unlink();
                node->mDebugSprite->unlink();
                if (node->mLight) node->mLight->unlink();
                node->endSubSequence();
            } else if (!(node->mFlags & QorNode::kHasPatternTrack)) {
                node->mSprite->clearDrawEntries();
                node->mDebugSprite->clearDrawEntries();
            }
        }
        // A listed node made inactive has lost its sub-sequence: the player
        // must not step it again.
        rebuildSubSequenceList();
        mRefreshPending = 0;
    }
    // A particle keeps moving and fading while paused.
    return mParticleRecord ? stepParticle() : false;
}

void QorObjSeq::setParticle(const uint8_t* record, float px, float py, float pz, float vx, float vy, float vz,
                            float ax, float ay, float az) {
    mParticleRecord = record;
    const float motion[9] = {px, py, pz, vx, vy, vz, ax, ay, az};
    std::copy(std::begin(motion), std::end(motion), mParticleMotion);
}

bool QorObjSeq::stepParticle() {
    const float dt = mFrameDelta;
    float* position = mParticleMotion;
    float* velocity = mParticleMotion + 3;
    const float* acceleration = mParticleMotion + 6;
    for (int i = 0; i < 3; ++i) position[i] += dt * velocity[i];
    const float half = dt * dt * 0.5f;
    for (int i = 0; i < 3; ++i) position[i] += half * acceleration[i];
    for (int i = 0; i < 3; ++i) velocity[i] += dt * acceleration[i];
    mLocalMatrix.setRow(3, {position[0], position[1], position[2]});

    const QorObjSeqData::Emitter e = QorObjSeqData::readEmitter(mParticleRecord);
    if (mParticlePhase == 0) {
        if (mPhaseTimer < e.fadeIn) {
            mModColor.a = mPhaseTimer / e.fadeIn;
            mPhaseTimer += dt;
            return false;
        }
        mPhaseTimer -= e.fadeIn;
        mParticlePhase = 1;
    }
    if (mParticlePhase == 1) {
        if (mPhaseTimer < e.hold) {
            mPhaseTimer += dt;
            return false;
        }
        mPhaseTimer -= e.hold;
        mParticlePhase = 2;
    }
    if (mPhaseTimer < e.fadeOut) {
        mModColor.a = 1.0f - mPhaseTimer / e.fadeOut;
        mPhaseTimer += dt;
        return false;
    }
    return true;
}

bool QorObjSeq::bindResource(uint32_t key) {
    mResourceKey = key;
    return mSetup->bindResource(*this, key);
}

QorObjSeq::QorPlayer* QorObjSeq::playSequence(uint32_t id, const QorString& name, int32_t, float newPlayer) {
    mSequenceId = id;
    QorPlayer* player = mSetup->buildPlayer(*this, id, name, newPlayer);
    if (player)
        for (QorNode* node : mNodeList) node->resetChannels();
    return player;
}

bool QorObjSeq::hasSequence(uint32_t id) {
    return mSetup->hasSequence(*this, id);
}
float QorObjSeq::getSequenceLength(uint32_t id) {
    return mSetup->getSequenceLength(*this, id);
}
const uint8_t* QorObjSeq::getPatternRects1(uint32_t pattern, uint32_t& count) {
    return mSetup->getPatternRects1(*this, pattern, count);
}
const uint8_t* QorObjSeq::getPatternRects2(uint32_t pattern, uint32_t& count) {
    return mSetup->getPatternRects2(*this, pattern, count);
}

void QorObjSeq::pause() {
    setRunning(false);
}
void QorObjSeq::resume() {
    setRunning(true);
}

void QorObjSeq::setRunning(bool running) {
    mRunning = running ? 1 : 0;
    for (QorNode* node : mNodeList)
        if (node->mSubSequence) node->mSubSequence->setRunning(running);
}

void QorObjSeq::stepPlayer(float delta) {
    if (mPlayer) mPlayer->step(delta);
}

void QorObjSeq::applyValueTracks() {
    if (mPlayer) mPlayer->applyValueTracks();
}

QorObjSeq::QorNode* QorObjSeq::findNode(uint32_t name) {
    QorNode* node = getMapNode(name);
    if (!node || !(node->mFlags & QorNode::kActive)) return nullptr;
    applyValueTracks();
    for (QorNode* listed : mNodeList) listed->updateTransform();
    return node;
}

QorObjSeq* QorObjSeq::setNodeSubSequence(uint32_t name, uint32_t resourceKey, uint32_t sequenceId,
                                         const QorString& seqName, float newPlayer) {
    QorNode* node = getMapNode(name);
    if (!node) return nullptr;
    QorObjSeq* sub = node->setSubSequence(resourceKey, sequenceId, seqName, newPlayer);
    rebuildSubSequenceList();
    return sub;
}

void QorObjSeq::rebuildSubSequenceList() {
    mSubSequences.clear();
    for (QorNode* node : mNodeList)
        if (node->mSubSequence) mSubSequences.push_back(node->mSubSequence.get());
}

void QorObjSeq::resetNodeLists() {
    mNodeList.clear();
    mSubSequences.clear();
    mRefreshPending = 1;
}

void QorObjSeq::deactivateNodes() {
    for (QorNode* node : mNodeList) node->mFlags &= ~QorNode::kActive;
}

QorObjSeq::QorNode* QorObjSeq::getMapNode(uint32_t name) const {
    auto it = mNodeMap.find(name);
    return it == mNodeMap.end() ? nullptr : it->second.get();
}

QorObjSeq::QorNode* QorObjSeq::getNodeOrCreate(uint32_t parentName, uint32_t name) {
    QorNode* node = getMapNode(name);
    if (!node) {
        node = new QorNode(this);
        mNodeMap.emplace(name, QorNode::SPtr(node));
    }
    mNodeList.push_back(node);
    node->mParentName = parentName;
    QorNode* parent = parentName ? getMapNode(parentName) : nullptr;
    node->mParentParams = parent ? static_cast<QorObjParams*>(parent) : static_cast<QorObjParams*>(this);
    for (QorSOSprite* sprite : {node->mSprite.get(), node->mDebugSprite.get()}) {
        sprite->mMinFilter = mSampler1;
        sprite->mMagFilter = mSampler2;
    }
    node->mPattern = 0xFFFF;
    node->mPatternKey = 0;
    node->mFlags |= QorNode::kActive;
    return node;
}

void QorObjSeq::setDrawPriority(int32_t priority) {
    mDrawPriority = priority;
    for (QorNode* node : mNodeList)
        if (node->mSubSequence) node->mSubSequence->setDrawPriority(priority);
}

void QorObjSeq::setSampler1(int32_t value) {
    mSampler1 = value;
    for (auto& [name, node] : mNodeMap) node->mSprite->mMinFilter = node->mDebugSprite->mMinFilter = value;
}

void QorObjSeq::setSampler2(int32_t value) {
    mSampler2 = value;
    for (auto& [name, node] : mNodeMap) node->mSprite->mMagFilter = node->mDebugSprite->mMagFilter = value;
}

void QorObjSeq::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    mTextureSet = textureSet;
    if (!textureSet) return;
    static const uint32_t sPaletteHash = calcNameHash("PALETTE");
    mPaletteTexture = textureSet->findTexture(sPaletteHash);
}

void QorObjSeq::applyShaderSet(QorSceneGraph::QorShaderSet* shaderSet) {
    for (QorNode* node : mNodeList) node->setShaderSetDirect(shaderSet);
}

void QorObjSeq::setShaderSetAll(uint32_t shaderSet) {
    QorSceneGraph::QorShaderSet* set = nullptr;
    if (shaderSet != 0) {
        QorSharedInstanceLock lock;
        QorSResPool* pool = QorSResPool::getInstance();
        auto* common = dynamic_cast<QorResObjSeq*>(pool ? pool->find(kCommonResourceKey) : nullptr);
        if (common && common->getState() == 1) set = common->findShaderSet(shaderSet);
    }
    applyShaderSet(set);
}

QorObjSeq::QorPlayer* QorObjSeq::getPlayer() const {
    return mPlayer.get();
}
void QorObjSeq::setPlayer(QorPlayer* player) {
    mPlayer = player;
}
QorObjSeq::QorSeqSetup* QorObjSeq::getSetup() const {
    return mSetup.get();
}
void QorObjSeq::setSetup(QorSeqSetup* setup) {
    mSetup = setup;
}
QorSharedBuffer* QorObjSeq::getSequenceData() const {
    return mSequenceData.get();
}
void QorObjSeq::setSequenceData(QorSharedBuffer* data) {
    mSequenceData = data;
}
QorSharedBuffer* QorObjSeq::getPaletteData() const {
    return mPaletteData.get();
}
void QorObjSeq::setPaletteData(QorSharedBuffer* data) {
    mPaletteData = data;
}
QorSharedBuffer* QorObjSeq::getGeometryData() const {
    return mGeometryData.get();
}
void QorObjSeq::setGeometryData(QorSharedBuffer* data) {
    mGeometryData = data;
}
QorRes* QorObjSeq::getResource() const {
    return mResource.get();
}
void QorObjSeq::setResource(QorRes* resource) {
    mResource = resource;
}
QorObjSeq::QorGenerateStack* QorObjSeq::getNestingGuard() const {
    return mNestingGuard.get();
}
QorObjSeq::QorGenerateStack* QorObjSeq::getEmissionGuard() const {
    return mEmissionGuard.get();
}

void QorObjSeq::addPaletteAnime(QorPaletteAnimePlayer* player) {
    if (player) mPaletteAnimes.emplace_back(player);
}

void QorObjSeq::copySettingsTo(QorObjSeq& child) const {
    child.mNodeType = mNodeType;
    child.mSetup = mSetup;
    child.mEmissionSpace = mEmissionSpace;
    child.mEmissionParent = mEmissionParent;
    child.mDrawList = mDrawList;
    child.mLightList = mLightList;
    child.setSampler1(mSampler1);
    child.setSampler2(mSampler2);
    child.setDrawPriority(mDrawPriority);
    child.mHitRectSink = mHitRectSink;
}

// ---------------------------------------------------------------------------

QorObjSeq::QorNode::QorNode(QorObjSeq* owner)
    : mOwner(owner), mSprite(new QorSOSprite), mDebugSprite(new QorSOSprite) {
    mSprite->mParentParams = this;
    mDebugSprite->mParentParams = this;
    mDebugSprite->mInheritFlags &= ~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor);
    for (uint32_t c = 1; c < 26; ++c) mChannels[c] = getChannelDefault(c);
}

QorObjSeq::QorNode::~QorNode() {
    endAttachments();
}

float QorObjSeq::QorNode::getChannelDefault(uint32_t channel) {
    return (channel >= 1 && channel <= 3) || (channel >= 10 && channel <= 13) ? 1.0f : 0.0f;
}

void QorObjSeq::QorNode::resetChannels() {
    for (uint32_t c = 1; c < 26; ++c) mChannels[c] = getChannelDefault(c);
    mLocalMatrix.setIdentity();
    mModColor = QorColor{1.0f, 1.0f, 1.0f, 1.0f};
    mAddColor = QorColor{0.0f, 0.0f, 0.0f, 0.0f};
}

void QorObjSeq::QorNode::endSubSequence() {
    if (!mSubSequence) return;
    QorObjSeq::SPtr sub = std::move(mSubSequence);
    sub->detach(true);
    // Whoever still holds it must not follow a block that dies with the node.
    sub->mParentParams = nullptr;
}

void QorObjSeq::QorNode::endScroll() {
    if (!mScroll) return;
    QorTSharedPointer<QorScroll> scroll = std::move(mScroll);
    scroll->detach(true);
    scroll->mParams.mParentParams = nullptr;
}

void QorObjSeq::QorNode::endAttachments() {
    endSubSequence();
    endScroll();
}

QorObjSeq* QorObjSeq::QorNode::setSubSequence(uint32_t resourceKey, uint32_t sequenceId,
                                              const QorString& name, float newPlayer) {
    endSubSequence();
    const uint64_t key = QorGenerateStack::makeKey(resourceKey, sequenceId);
    QorGenerateStack* ownerGuard = mOwner->mNestingGuard.get();
    if (ownerGuard && ownerGuard->mKeys.count(key)) return nullptr;
    if (resourceKey == 0 || sequenceId == 0) return nullptr;

    QorGenerateStack::SPtr guard(ownerGuard ? ownerGuard : new QorGenerateStack);
    QorObjSeq::SPtr sub(new QorObjSeq(guard.get(), mOwner->mEmissionGuard.get()));
    mSubSequence = sub;
    mOwner->mSubSequences.push_back(sub.get());
    mOwner->copySettingsTo(*sub);
    sub->mParentParams = this;

    guard->mKeys.insert(key);
    sub->bindResource(resourceKey);
    if (sub->mResource.get() == mOwner->mResource.get()) sub->setTextureSet(mOwner->mTextureSet.get());
    sub->playSequence(sequenceId, name, 0, newPlayer);
    mOwner->addChild(sub.get());
    guard->mKeys.erase(key);
    return sub.get();
}

QorObjSeq* QorObjSeq::QorNode::createChildSequence(uint32_t resourceKey, uint32_t sequenceId,
                                                   const QorString& name, float newPlayer) {
    if (resourceKey == 0 || sequenceId == 0) return nullptr;
    QorObjSeq::SPtr child(new QorObjSeq(nullptr, nullptr));
    child->mParentParams = this;
    mOwner->copySettingsTo(*child);
    child->bindResource(resourceKey);
    child->playSequence(sequenceId, name, 0, newPlayer);
    mOwner->addChild(child.get());
    return child.get();
}

QorScroll* QorObjSeq::QorNode::setScroll(uint32_t resourceKey) {
    endScroll();
    if (resourceKey == 0) return nullptr;
    QorResScroll::SPtr res;
    {
        QorSharedInstanceLock lock;
        QorSResPool* pool = QorSResPool::getInstance();
        res = dynamic_cast<QorResScroll*>(pool ? pool->find(resourceKey) : nullptr);
    }
    if (!res || !res->mMapData) return nullptr;
    mScroll = new QorScroll(res->mMapData.get(), res->mTextureSet.get(), 0.0f, 0.0f);
    mScroll->mParams.mParentParams = this;
    mScroll->mDrawList = mOwner->mDrawList.get();
    mOwner->addChild(mScroll.get());
    return mScroll.get();
}

void QorObjSeq::QorNode::setShaderSet(uint32_t resourceKey, uint32_t shaderSet) {
    QorSceneGraph::QorShaderSet* set = nullptr;
    if (resourceKey != 0 && shaderSet != 0) {
        QorSharedInstanceLock lock;
        QorSResPool* pool = QorSResPool::getInstance();
        if (auto* res = dynamic_cast<QorResObjSeq*>(pool ? pool->find(resourceKey) : nullptr))
            set = res->findShaderSet(shaderSet);
    } else if (QorNode* parent = mParentName ? mOwner->getMapNode(mParentName) : nullptr) {
        set = parent->mSprite->mShaderSet.get();
    }
    setShaderSetDirect(set);
}

void QorObjSeq::QorNode::setShaderSetDirect(QorSceneGraph::QorShaderSet* shaderSet) {
    const QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    mSprite->mShaderSet.assign(shaderSet ? shaderSet : engine ? engine->getDefaultShaderSet() : nullptr);
}

void QorObjSeq::QorNode::setLightRadius(float radius) {
    if (!(radius > 0.0f)) {
        mLight.reset();
        return;
    }
    mLight = new QorSOPointLight;
    mLight->mParentParams = this;
    mLight->mInheritFlags &= ~QorObjParams::kInheritAddColor;
    mLight->mRadius = radius;
}

void QorObjSeq::QorNode::setTrail(uint32_t pointCount, float width) {
    if (pointCount != 0) {
        mTrailPoints.resize(std::min(pointCount, kMaxTrailPoints) + 1);
        // The trail is built in the emission space's coordinates.
        mSprite->mParentParams = mOwner->mEmissionSpace;
    }
    mTrailWidth = width;
}

void QorObjSeq::QorNode::refreshTexture() {
    mSprite->setTextureSet(mOwner->mTextureSet.get());
}

void QorObjSeq::QorNode::setLightFlag(bool clear) {
    if (clear)
        mLightFlag &= ~1u;
    else
        mLightFlag |= 1u;
}

void QorObjSeq::QorNode::setHasPatternTrack(bool on) {
    if (on)
        mFlags |= kHasPatternTrack;
    else
        mFlags &= ~kHasPatternTrack;
}

void QorObjSeq::QorNode::updateTransform() {
    const uint32_t changed = mChangedChannels;
    if (changed == 0) return;
    const auto any = [changed](uint32_t first, uint32_t last) {
        for (uint32_t c = first; c <= last; ++c)
            if (changed & (1u << c)) return true;
        return false;
    };
    if (any(1, 9)) {
        const float* v = mChannels;
        if (v[1] == 1.0f && v[2] == 1.0f && v[3] == 1.0f)
            mLocalMatrix.setIdentity();
        else
            mLocalMatrix.setScaling(v[1], v[2], v[3]);
        if (v[4] != 0.0f) mLocalMatrix.rotateX(v[4]);
        if (v[5] != 0.0f) mLocalMatrix.rotateY(v[5]);
        if (v[6] != 0.0f) mLocalMatrix.rotateZ(v[6]);
        mLocalMatrix.translate(v[7], v[8], v[9]);
    }
    if (any(10, 13)) mModColor = QorColor{mChannels[10], mChannels[11], mChannels[12], mChannels[13]};
    if (any(14, 17)) mAddColor = QorColor{mChannels[14], mChannels[15], mChannels[16], mChannels[17]};
    if (any(18, 21)) std::copy(mChannels + 18, mChannels + 22, mSprite->mColor2);
    if (any(22, 25)) std::copy(mChannels + 22, mChannels + 26, mSprite->mColor3);
    mChangedChannels = 0;
}

// ---------------------------------------------------------------------------

namespace {

// A random unit value in [0, 1] from the process-wide generator.
float drawUnit() {
    return static_cast<float>((getEngineRand().next() >> 8) / 16777215.0);
}

// The inverse of the space's world matrix; the identity without a space.
QorMatrix inverseWorld(QorObjParams* space) {
    QorMatrix inverse;
    if (space) {
        inverse = space->getWorldMatrix();
        inverse.invert();
    }
    return inverse;
}

} // namespace

// What the world particles of one node step share, worked out at most once.
struct QorObjSeq::QorNode::EmitSpace {
    bool ready = false;
    QorMatrix inverse;
    float speedQuotient = 1.0f;
};

void QorObjSeq::QorNode::step(float delta) {
    if (mEmitter) stepEmitter(delta);
    if (!mTrailPoints.empty()) stepTrail();
}

void QorObjSeq::QorNode::stepEmitter(float delta) {
    const QorObjSeqData::Emitter emitter = QorObjSeqData::readEmitter(mEmitter);
    // A rate of 0 or less never reaches an interval; a negative one would never drain.
    if (emitter.rate > 0.0f) {
        const float interval = 60.0f / emitter.rate;
        if (mEmitAccumulator >= interval) {
            const uint64_t key = QorGenerateStack::makeKey(emitter.resourceKey, emitter.sequenceId);
            const float timeScale = getWorldTimeScale();
            QorGenerateStack* guard = mOwner->mEmissionGuard.get();
            if (guard && guard->mKeys.count(key)) mEmitAccumulator = 0.0f;
            EmitSpace space;
            for (uint32_t made = 0; mEmitAccumulator > 0.0f && made < kMaxEmitPerStep; ++made) {
                if (timeScale > 0.0f) emitParticle(mEmitter, key, timeScale, space);
                mEmitAccumulator -= interval;
            }
            if (mEmitAccumulator > 0.0f) {
                // Past the cap the rest of the intervals are paid without particles.
                const float left = mEmitAccumulator - std::ceil(mEmitAccumulator / interval) * interval;
                mEmitAccumulator = std::isfinite(left) ? left : 0.0f;
            }
        }
    }
    mEmitAccumulator += delta;
}

void QorObjSeq::QorNode::emitParticle(const uint8_t* record, uint64_t key, float timeScale,
                                      EmitSpace& space) {
    QorObjSeq& owner = *mOwner;
    const QorObjSeqData::Emitter e = QorObjSeqData::readEmitter(record);
    // The particle's chain is the emitter's chain plus its own key, kept for
    // its whole life: a guard shared down the chain and emptied again once the
    // particle is built would never stop a particle that emits itself.
    QorGenerateStack::SPtr guard(new QorGenerateStack);
    if (owner.mEmissionGuard) guard->mKeys = owner.mEmissionGuard->mKeys;
    guard->mKeys.insert(key);
    QorObjSeq::SPtr particle(new QorObjSeq(owner.mNestingGuard.get(), guard.get()));

    const float theta = drawUnit() * e.spread - e.spread / 2.0f;
    const float phi = drawUnit() * 6.2831855f;
    const bool local = (e.flags & 2u) != 0;
    math::Vector3 position;
    math::Vector3 direction;
    float box[3];
    if (!local) {
        if (!space.ready) {
            space.inverse = inverseWorld(owner.mEmissionSpace);
            space.speedQuotient =
                1.0f / (owner.mEmissionSpace ? owner.mEmissionSpace->getWorldTimeScale() : 1.0f);
            space.ready = true;
        }
        QorMatrix inSpace;
        getWorldMatrix().multiply(space.inverse, inSpace);
        for (int i = 0; i < 3; ++i) box[i] = drawUnit() * e.box[i] - e.box[i] / 2.0f;
        const math::Vector3 at = inSpace.getRow(3);
        position = {at.x + box[0], at.y + box[1], at.z + box[2]};
        const float c = std::cos(theta);
        const float sinSin = std::sin(theta) * std::sin(phi);
        const float sinCos = std::sin(theta) * std::cos(phi);
        const math::Vector3 x = inSpace.getRow(0), y = inSpace.getRow(1), z = inSpace.getRow(2);
        direction = {c * x.x + sinSin * y.x + sinCos * z.x, c * x.y + sinSin * y.y + sinCos * z.y,
                     c * x.z + sinSin * y.z + sinCos * z.z};
        if (e.flags & 1u) {
            inSpace.translate(-position.x, -position.y, -position.z);
            particle->mLocalMatrix = inSpace;
        }
    } else {
        for (int i = 0; i < 3; ++i) box[i] = drawUnit() * e.box[i] - e.box[i] / 2.0f;
        position = {box[0], box[1], box[2]};
        direction = {std::cos(theta), std::sin(theta) * std::sin(phi), std::sin(theta) * std::cos(phi)};
    }
    const float speed = drawUnit() * e.speedRange + e.speedMin;

    if (!local) {
        particle->mParentParams = owner.mEmissionSpace;
        particle->mModColor = getWorldModColor();
        particle->mAddColor = getWorldAddColor();
        particle->mSpeed = space.speedQuotient * timeScale;
    } else {
        particle->mParentParams = this;
    }
    owner.copySettingsTo(*particle);
    particle->setParticle(record, position.x, position.y, position.z, direction.x * speed,
                          direction.y * speed, direction.z * speed, e.accel[0], e.accel[1], e.accel[2]);
    particle->bindResource(e.resourceKey);
    if (particle->mResource.get() == owner.mResource.get()) particle->setTextureSet(owner.mTextureSet.get());
    particle->playSequence(e.sequenceId, getMainNameString(), 0, 0.0f);

    QorTaskNode* parent = local ? &owner : owner.mEmissionParent ? owner.mEmissionParent : owner.getParent();
    if (parent) parent->addChild(particle.get());
}

void QorObjSeq::QorNode::stepTrail() {
    if (mFlags & kTrailOn) {
        QorMatrix inSpace;
        getWorldMatrix().multiply(inverseWorld(mOwner->mEmissionSpace), inSpace);
        const math::Vector3 q = inSpace.getRow(3);
        const auto place = [&q](QorTrailPoint& point) {
            point.position[0] = q.x;
            point.position[1] = q.y;
            point.position[2] = q.z;
        };
        if (mFlags & kTrailRestart) {
            for (QorTrailPoint& point : mTrailPoints) place(point);
            mFlags &= ~kTrailRestart;
        } else {
            for (size_t i = mTrailPoints.size() - 1; i > 0; --i)
                std::copy(std::begin(mTrailPoints[i - 1].position), std::end(mTrailPoints[i - 1].position),
                          mTrailPoints[i].position);
            place(mTrailPoints[0]);
        }
    }
    mSprite->setRibbon(mTrailPoints, mTrailWidth);
}

void QorObjSeq::QorNode::setTrailTexture(QorSharedBuffer* geometry, uint32_t mesh) {
    const uint8_t* record = QorObjSeqData::getMesh(geometry->getData(), geometry->getSize(), mesh);
    if (!record) return;
    const QorObjSeqData::MeshRecord m = QorObjSeqData::readMesh(record);
    if (m.kind != 0 || m.vertexCount < 4) return;
    const uint64_t at = static_cast<uint64_t>(record - geometry->getData()) + m.vertexOffset;
    // Four 20-byte corners.
    if (at > geometry->getSize() || geometry->getSize() - at < 80) return;
    const uint8_t* v = geometry->getData() + at;
    const auto f = [v](uint32_t offset) { return loadLEF32(v + offset); };
    const size_t n = mTrailPoints.size();
    for (size_t i = 0; i < n; ++i) {
        const float e = static_cast<float>(i) / static_cast<float>(n - 1);
        QorTrailPoint& point = mTrailPoints[i];
        point.uv1[0] = (1.0f - e) * f(12) + e * f(52);
        point.uv1[1] = f(16);
        point.uv2[0] = (1.0f - e) * f(32) + e * f(72);
        point.uv2[1] = f(36);
        point.normal[0] = 0.0f;
        point.normal[1] = 0.0f;
        point.normal[2] = -1.0f;
    }
}

void QorObjSeq::QorNode::buildDebugOutlines() {
    // Every quad shows the window toolkit's parts face, drawn with the
    // toolkit's texture set; neither exists yet, so the outlines stay as they are.
    const QorSOSprite::PixelRect* partsFace = nullptr;
    QorSGraEng::QorTextureSet* toolkitTextures = nullptr;
    std::vector<QorSOSprite::QuadDesc> quads;
    const auto outline = [&quads, partsFace](const uint8_t* rects, uint32_t count, const QorColor& color) {
        for (uint32_t i = 0; rects && i < count; ++i) {
            const QorObjSeqData::Rect r = QorObjSeqData::readRect(rects, i);
            const float cx = static_cast<float>(r.cx), cy = static_cast<float>(r.cy);
            const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
            const float edges[4][4] = {
                {cx - w / 2.0f, cy, 1.0f, h},
                {cx + w / 2.0f, cy, 1.0f, h},
                {cx, cy - h / 2.0f, w, 1.0f},
                {cx, cy + h / 2.0f, w, 1.0f},
            };
            for (const auto& edge : edges) {
                QorSOSprite::QuadDesc quad;
                quad.region = partsFace;
                quad.centreX = edge[0];
                quad.centreY = edge[1];
                quad.width = edge[2];
                quad.height = edge[3];
                for (float* corner : quad.colors) {
                    corner[0] = color.r;
                    corner[1] = color.g;
                    corner[2] = color.b;
                    corner[3] = color.a;
                }
                quads.push_back(quad);
            }
        }
    };
    if (QorObjSeqHitRectDisplay::isList1On()) outline(mRects1, mRectCount1, QorColor{1.0f, 0.0f, 0.0f, 1.0f});
    if (QorObjSeqHitRectDisplay::isList2On()) outline(mRects2, mRectCount2, QorColor{0.0f, 1.0f, 0.0f, 1.0f});
    mDebugSprite->setQuads(quads, toolkitTextures);
}

void QorObjSeq::QorKeyPlayer::commitPending() {
    const int32_t frame = static_cast<int32_t>(QorSApplication::getFrameCounter());
    if (mFrameStamp == frame) return;
    mTime += mPendingDelta;
    mPendingDelta = 0.0f;
    mFrameStamp = frame;
}

bool QorObjSeq::QorKeyPlayer::wrap() {
    const QorObjSeqData::TrackHeader header = QorObjSeqData::readTrack(mTrack);
    const float end = QorObjSeqData::readKey(mTrack, header.keyCount - 2).time;
    bool ended = false;
    if (header.loop) {
        if (mTime >= end) {
            const float looped =
                mTime - end * std::trunc(mTime / end) + QorObjSeqData::readKey(mTrack, header.loopStart).time;
            // A loop of no length, or a time beyond every float, holds the end.
            mTime = end > 0.0f && std::isfinite(looped) ? looped : end;
            mKeyIndex = header.loopStart;
        }
    } else if (mTime >= end) {
        mTime = end;
        ended = true;
    } else {
        mEnded = 0;
    }
    searchKey();
    return ended;
}

void QorObjSeq::QorKeyPlayer::stepValue(float delta) {
    commitPending();
    // Unchecked tracks of fewer than two keys have no segment to read.
    if (QorObjSeqData::readTrack(mTrack).keyCount >= 2) {
        const bool ended = wrap();
        if (mTime != mLastAppliedTime) {
            const QorObjSeqData::TrackHeader header = QorObjSeqData::readTrack(mTrack);
            const uint32_t channel = header.channel;
            mNode->mChangedChannels |= 1u << channel;
            const QorObjSeqData::Key a = QorObjSeqData::readKey(mTrack, mKeyIndex);
            const QorObjSeqData::Key b = QorObjSeqData::readKey(mTrack, mKeyIndex + 1);
            const float d = mTime - a.time;
            const float span = b.time - a.time;
            float& value = mNode->mChannels[channel];
            switch (a.interpolation) {
            case 0:
                value = a.value();
                break;
            case 1:
                // Keys at one time: the earlier value, not a quotient by zero.
                value = span != 0.0f ? a.value() + (b.value() - a.value()) / span * d : a.value();
                break;
            case 2:
                if (span != 0.0f) {
                    const float s = d / span;
                    value = a.value() + (a.value() - b.value()) * (2.0f * s - 3.0f) * s * s +
                            (s - 1.0f) * d * ((s - 1.0f) * a.outSlope + s * b.inSlope);
                } else {
                    value = a.value();
                }
                break;
            default:
                break;
            }
            mLastAppliedTime = mTime;
            mEnded = ended ? 1 : 0;
        }
    } else {
        mEnded = QorObjSeqData::readTrack(mTrack).loop ? 0 : 1;
    }
    mPendingDelta += delta;
}

void QorObjSeq::QorKeyPlayer::stepPattern(float delta) {
    commitPending();
    QorNode* node = mNode;
    QorObjSeq& owner = *node->mOwner;
    QorObjSeqHitRectSink* sink = owner.mHitRectSink.get();
    if (QorObjSeqData::readTrack(mTrack).keyCount >= 2) {
        const bool ended = wrap();
        if (mTime != mLastAppliedTime) {
            const uint32_t word = QorObjSeqData::readKey(mTrack, mKeyIndex).valueBits;
            const uint16_t pattern = static_cast<uint16_t>(word & 0xFFFF);
            if (pattern != node->mPattern) {
                QorSharedBuffer* geometry = owner.getGeometryData();
                if (node->mTrailPoints.empty()) {
                    node->mSprite->setGeometry(geometry, pattern);
                } else if (geometry) {
                    node->setTrailTexture(geometry, pattern);
                }
                if (sink) {
                    uint32_t count = 0;
                    node->mRects1 = owner.getPatternRects1(word, count);
                    node->mRectCount1 = node->mRects1 ? count : 0;
                    count = 0;
                    node->mRects2 = owner.getPatternRects2(word, count);
                    node->mRectCount2 = node->mRects2 ? count : 0;
                }
                node->mPatternKey = static_cast<uint16_t>(mKeyIndex - 1);
                node->mPattern = pattern;
            }
            mLastAppliedTime = mTime;
            mEnded = ended ? 1 : 0;
        }
    }
    if (sink) {
        if (node->mRectCount1 != 0)
            sink->mList1.push_back({node, node->mRectCount1, node->mRects1, QorMatrix(), 0});
        if (node->mRectCount2 != 0)
            sink->mList2.push_back({node, node->mRectCount2, node->mRects2, QorMatrix(), 0});
    }
    node->buildDebugOutlines();
    mTime += delta;
}

void QorObjSeq::QorKeyPlayer::setTime(float time) {
    mTime = time;
    if (QorObjSeqData::readTrack(mTrack).keyCount >= 2) searchKey();
}

void QorObjSeq::QorKeyPlayer::searchKey() {
    const uint32_t last = QorObjSeqData::readTrack(mTrack).keyCount - 2;
    uint32_t i = std::min(mKeyIndex, last);
    if (QorObjSeqData::readKey(mTrack, i).time > mTime) {
        while (i > 0 && QorObjSeqData::readKey(mTrack, i).time > mTime) --i;
    } else {
        while (i < last && mTime >= QorObjSeqData::readKey(mTrack, i + 1).time) ++i;
    }
    mKeyIndex = i;
}

void QorObjSeq::QorPlayer::step(float delta) {
    mFinished = 1;
    for (QorKeyPlayer& keyPlayer : mKeyPlayers) {
        if (QorObjSeqData::readTrack(keyPlayer.mTrack).channel == QorObjSeqData::kPatternChannel)
            keyPlayer.stepPattern(delta);
        else
            keyPlayer.stepValue(delta);
        if (!keyPlayer.mEnded) mFinished = 0;
    }
    if (mFinished) {
        for (QorObjSeq* sub : mOwner->mSubSequences) {
            if (!sub->mPlayer || !sub->mPlayer->mFinished) {
                mFinished = 0;
                break;
            }
        }
    }
    mTime += delta;
}

void QorObjSeq::QorPlayer::applyValueTracks() {
    for (QorKeyPlayer& keyPlayer : mKeyPlayers)
        if (QorObjSeqData::readTrack(keyPlayer.mTrack).channel != QorObjSeqData::kPatternChannel)
            keyPlayer.stepValue(0.0f);
}

void QorObjSeq::QorPlayer::seek(float time) {
    for (QorKeyPlayer& keyPlayer : mKeyPlayers) keyPlayer.setTime(time);
    mTime = time;
    for (QorNode* node : mOwner->mNodeList)
        if (node->mSubSequence && node->mSubSequence->mPlayer) node->mSubSequence->mPlayer->seek(time);
}

void QorObjSeq::QorPlayer::clear() {
    mKeyPlayers.clear();
    mTime = 0.0f;
    mLength = 0.0f;
    mFinished = 0;
}
