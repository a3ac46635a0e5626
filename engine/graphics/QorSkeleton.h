#pragma once
// A task that animates the bones of a skeleton ("skel" data, QorResMotion.h)
// from a motion player and shows the scene objects attached to each bone.
// The bones are parameter blocks: their world matrices follow from the
// skeleton's own block, and mesh objects take them as skinning bones.
//
//   QorTSharedPointer<QorSkeleton> skeleton(new QorSkeleton(data, &sceneGraph, 10));
//   skeleton->setMotionPlayer(player);
//   skeleton->findNode(handHash)->attach(sword);
//   QorTaskNode::addChild(parent, skeleton.get());
//
// Each frame the skeleton advances by its world time scale times the
// application's frame step. Once ended, its next update takes its objects
// out of the draw list and reports it finished.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorMotionPlayer.h"
#include "engine/graphics/QorResMotion.h"
#include "engine/graphics/QorSOMesh.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTaskNode.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class QorSkeleton : public QorTaskNode, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorSkeleton>;

    class QorNode;
    class QorMotionHandler;

    // One node per bone record, each the child of its parent record's node
    // (when that comes before it) or of the skeleton.
    QorSkeleton(QorResSkeleton* data, QorSceneGraph* drawList, int32_t priority);
    ~QorSkeleton() override;
    QorSkeleton(const QorSkeleton&) = delete;
    QorSkeleton& operator=(const QorSkeleton&) = delete;

    bool update() override;

    // Binds the nodes to the player's channel records, now and whenever it
    // adds some; null unbinds them.
    void setMotionPlayer(QorMotionPlayer* player);
    QorMotionPlayer* getMotionPlayer() const { return mMotionPlayer.get(); }

    std::vector<QorNode>& getNodes() { return mNodes; }
    QorNode* findNode(uint32_t nameHash);
    // The nodes as a mesh object's bone list, in bone-record order.
    std::vector<QorSOMesh::QorBone*>* getBones() { return &mBones; }

    float mFrameDelta = 0.0f;
    int32_t mPriority;
    uint8_t mEnded = 0;
    // The motion player advances only while both are set.
    uint8_t mPlayFlags[2] = {1, 1};

private:
    QorRes::SPtr mData;
    QorMotionPlayer::SPtr mMotionPlayer;
    QorTSharedPointer<QorMotionHandler> mHandler;
    QorSceneGraph::SPtr mDrawList;
    std::vector<QorSOMesh::QorBone*> mBones;
    std::unordered_map<uint32_t, uint32_t> mValues;
    std::unordered_map<uint32_t, QorSceneGraph::QorSO::SPtr> mObjects;
    std::vector<QorNode> mNodes;
};

class QorSkeleton::QorNode : public QorSOMesh::QorBone {
public:
    explicit QorNode(const uint8_t* definition);
    QorNode(const QorNode& other);
    ~QorNode() override;
    QorNode& operator=(const QorNode&) = delete;

    // Builds the local matrix (scale, rotations about x, y and z, then
    // translation) when any of those channels was written, and the
    // visibility when channel 9 was.
    void applyChannels();
    void attach(QorSceneGraph::QorSO* object);
    void unlinkObjects();

    uint32_t getNameHash() const;
    const std::vector<QorSceneGraph::QorSO::SPtr>& getObjects() const { return mObjects; }

    const uint8_t* mDefinition;
    QorMotionPlayer::QorChannelValues* mChannels = nullptr;

private:
    std::vector<QorSceneGraph::QorSO::SPtr> mObjects;
};

class QorSkeleton::QorMotionHandler : public QorMotionPlayer::QorHandler {
public:
    explicit QorMotionHandler(QorSkeleton* skeleton) : mSkeleton(skeleton) {}

    void onChannelsChanged(QorMotionPlayer& player) override;

private:
    friend class QorSkeleton;
    QorSkeleton* mSkeleton;
};
