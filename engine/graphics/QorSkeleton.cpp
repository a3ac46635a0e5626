#include "engine/graphics/QorSkeleton.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/runtime/QorSApplication.h"

#include <cmath>

QorSkeleton::QorNode::QorNode(const uint8_t* definition) : mDefinition(definition) {}

// Only while the skeleton builds its nodes: the attached objects are shared.
QorSkeleton::QorNode::QorNode(const QorNode& other)
    : QorSOMesh::QorBone(other), mDefinition(other.mDefinition), mChannels(other.mChannels) {
    QorSharedInstanceLock lock;
    mObjects = other.mObjects;
}

QorSkeleton::QorNode::~QorNode() {
    unlinkObjects();
    QorSharedInstanceLock lock;
    mObjects.clear();
}

uint32_t QorSkeleton::QorNode::getNameHash() const {
    return loadLE32(mDefinition + 8);
}

void QorSkeleton::QorNode::attach(QorSceneGraph::QorSO* object) {
    if (!object) return;
    QorSharedInstanceLock lock;
    mObjects.emplace_back(object);
}

void QorSkeleton::QorNode::unlinkObjects() {
    for (const QorSceneGraph::QorSO::SPtr& object : mObjects) object->unlink();
}

void QorSkeleton::QorNode::applyChannels() {
    if (!mChannels) return;
    const uint32_t mask = mChannels->mMask;
    const float* c = mChannels->mValues;
    if (mask & 0x1FFu) {
        mLocalMatrix.setScaling(c[0], c[1], c[2]);
        mLocalMatrix.rotateX(c[3]);
        mLocalMatrix.rotateY(c[4]);
        mLocalMatrix.rotateZ(c[5]);
        mLocalMatrix.translate(c[6], c[7], c[8]);
    }
    if (mask & 0x200u) mVisible = std::fabs(c[9]) >= 0.5f ? 1 : 0;
}

// ---------------------------------------------------------------------------

void QorSkeleton::QorMotionHandler::onChannelsChanged(QorMotionPlayer& player) {
    if (!mSkeleton) return;
    for (QorNode& node : mSkeleton->mNodes) node.mChannels = player.findChannels(node.getNameHash());
}

// ---------------------------------------------------------------------------

QorSkeleton::QorSkeleton(QorResSkeleton* data, QorSceneGraph* drawList, int32_t priority)
    : mPriority(priority) {
    {
        QorSharedInstanceLock lock;
        mData = data;
        mDrawList = drawList;
    }
    const uint32_t count = data ? data->getBoneCount() : 0;
    // Records past the end of the data end the table; the nodes never move
    // once made, their parents and the bone list point at them.
    uint32_t usable = 0;
    while (usable < count && data->getBone(usable)) ++usable;
    mNodes.reserve(usable);
    mBones.reserve(usable);
    for (uint32_t i = 0; i < usable; ++i) {
        const uint8_t* record = data->getBone(i);
        mNodes.emplace_back(record);
        const int32_t parent = int32_t(loadLE32(record + 12));
        mNodes.back().mParentParams =
            parent >= 0 && uint32_t(parent) < i ? static_cast<QorObjParams*>(&mNodes[parent]) : this;
        mBones.push_back(&mNodes.back());
    }
}

QorSkeleton::~QorSkeleton() {
    setMotionPlayer(nullptr);
    mBones.clear();
    QorSharedInstanceLock lock;
    mNodes.clear();
    mObjects.clear();
    mDrawList.reset();
    mData.reset();
}

QorSkeleton::QorNode* QorSkeleton::findNode(uint32_t nameHash) {
    for (QorNode& node : mNodes)
        if (node.getNameHash() == nameHash) return &node;
    return nullptr;
}

void QorSkeleton::setMotionPlayer(QorMotionPlayer* player) {
    if (mMotionPlayer && mHandler) {
        mHandler->mSkeleton = nullptr;
        mMotionPlayer->removeHandler(mHandler.get());
    }
    for (QorNode& node : mNodes) node.mChannels = nullptr;
    {
        QorSharedInstanceLock lock;
        mMotionPlayer = player;
        mHandler.reset();
        if (player) mHandler = new QorMotionHandler(this);
    }
    if (player) player->addHandler(mHandler.get());
}

bool QorSkeleton::update() {
    if (mEnded) {
        for (QorNode& node : mNodes) node.unlinkObjects();
        return true;
    }
    const QorSApplication* application = QorSApplication::getInstance();
    mFrameDelta = getWorldTimeScale() * (application ? application->getFrameStep() : 1.0f);
    if (mPlayFlags[0] && mPlayFlags[1] && mMotionPlayer) mMotionPlayer->update(mFrameDelta);
    for (QorNode& node : mNodes) {
        node.applyChannels();
        if (mVisible && node.mVisible && mDrawList) {
            for (const QorSceneGraph::QorSO::SPtr& object : node.getObjects())
                mDrawList->addSOByPriority(object.get(), uint32_t(mPriority));
        } else {
            node.unlinkObjects();
        }
    }
    return false;
}
