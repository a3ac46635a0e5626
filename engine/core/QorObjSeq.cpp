#include "engine/core/QorObjSeq.h"

#include "engine/core/QorDefaultSeqSetup.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorObjSeqHitRect.h"
#include "engine/core/QorResObjSeq.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPaletteAnimePlayer.h"
#include "engine/graphics/QorSGraEngRes.h"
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
    mNodeMap.clear();
    mNodeList.clear();
}

bool QorObjSeq::update() {
    if (mEnded) return true;

    const QorSApplication* app = QorSApplication::getInstance();
    mFrameDelta = getWorldTimeScale() * (app ? app->speed : 1.0f);
    const float delta = mRunning ? mFrameDelta : 0.0f;
    stepPlayer(delta);

    const bool showDebug = QorObjSeqHitRectDisplay::isAnyOn();
    const bool sequenceVisible = isWorldVisible();
    for (QorNode* node : mNodeList) {
        node->updateTransform();
        if (sequenceVisible && node->isWorldVisible()) {
            std::copy(std::begin(mUniform), std::end(mUniform), node->mSprite->mUniform);
            QorSceneGraph::addSOByPriority(mDrawList, node->mSprite.get(), mDrawPriority);
        } else {
            QorSceneGraph::removeSO(node->mSprite.get());
        }
        if (showDebug)
            QorSceneGraph::addSOByPriority(mDrawList, node->mDebugSprite.get(), -2);
        else
            QorSceneGraph::removeSO(node->mDebugSprite.get());
        // A hidden node keeps its light.
        if (node->mLight && mLightList)
            QorSceneGraph::addSOByPriority(mLightList, node->mLight.get(), mDrawPriority);
    }

    for (size_t i = 0; i < mPaletteAnimes.size();) {
        QorPaletteAnimePlayer* anime = mPaletteAnimes[i].get();
        if (anime->step(mFrameDelta)) {
            mPaletteAnimes.erase(mPaletteAnimes.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        // Writing the frame's colours into the palette texture belongs to the
        // texture-write command, which needs a palette texture first.
        ++i;
    }

    if (mRefreshPending) {
        for (auto& [name, node] : mNodeMap) {
            if (!(node->mFlags & QorNode::kActive)) {
                QorSceneGraph::removeSO(node->mSprite.get());
                QorSceneGraph::removeSO(node->mDebugSprite.get());
                if (node->mLight) QorSceneGraph::removeSO(node->mLight.get());
                node->endSubSequence();
            } else if (!(node->mFlags & QorNode::kHasPatternTrack)) {
                node->mSprite->clearDrawEntries();
                node->mDebugSprite->clearDrawEntries();
            }
        }
        mRefreshPending = 0;
    }
    return false;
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
        sprite->mSampler1 = mSampler1;
        sprite->mSampler2 = mSampler2;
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
    for (auto& [name, node] : mNodeMap) node->mSprite->mSampler1 = node->mDebugSprite->mSampler1 = value;
}

void QorObjSeq::setSampler2(int32_t value) {
    mSampler2 = value;
    for (auto& [name, node] : mNodeMap) node->mSprite->mSampler2 = node->mDebugSprite->mSampler2 = value;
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
    mSprite->mParams.mParentParams = this;
    mDebugSprite->mParams.mParentParams = this;
    mDebugSprite->mParams.mInheritFlags &= ~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor);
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
    mScroll = new QorScroll(res->mMapData.get(), res->mTextureSet.get(), 512, 1, 0, 0);
    mScroll->mParams.mParentParams = this;
    mScroll->mDrawList = mOwner->mDrawList;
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
    mSprite->mShaderSet.assign(shaderSet ? shaderSet : QorSceneGraph::getDefaultShaderSet());
}

void QorObjSeq::QorNode::setLightRadius(float radius) {
    if (!(radius > 0.0f)) {
        mLight.reset();
        return;
    }
    mLight = new QorSOPointLight;
    mLight->mParams.mParentParams = this;
    mLight->mParams.mInheritFlags &= ~QorObjParams::kInheritAddColor;
    mLight->mRadius = radius;
}

void QorObjSeq::QorNode::setTrail(uint32_t pointCount, float width) {
    mTrailWidth = width;
    if (pointCount != 0) mTrailPoints.resize(pointCount);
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
    if (any(18, 21)) std::copy(mChannels + 18, mChannels + 22, mSprite->mVertexVector1);
    if (any(22, 25)) std::copy(mChannels + 22, mChannels + 26, mSprite->mVertexVector2);
    mChangedChannels = 0;
}

// ---------------------------------------------------------------------------

void QorObjSeq::QorKeyPlayer::step(float) {
    // Evaluating the track comes with the key-track player; until then a key
    // player keeps its place and never ends.
}

void QorObjSeq::QorKeyPlayer::setTime(float time) {
    mTime = time;
    searchKey();
}

void QorObjSeq::QorKeyPlayer::searchKey() {
    // Checked tracks have two keys or more, so the index stays on a segment.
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
        keyPlayer.step(delta);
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

void QorObjSeq::QorPlayer::applyValueTracks() {}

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
