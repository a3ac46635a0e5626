#pragma once
// The mesh scene object (kind 6): one mesh of a model in the scene graph,
// drawn by QorSOMesh::QorSORendererMesh. A skinned mesh takes its bone
// matrices from a bone list that someone else (a skeleton) owns; bone i of
// the list is bone index i of the vertex data, and its skin matrix is its
// offset (the inverse bind pose) times its world matrix.
//
//   QorSOMesh::SPtr object(new QorSOMesh);
//   object->mMesh = geometry->getMesh(id);
//   object->mBones = &skeletonBones;   // optional; at most 256 are used
//   object->mCullBone = 0;             // -1: never culled
//   graph->addSOByPriority(object.get(), 0);

#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/resource/QorRes.h"
#include "engine/runtime/QorObjParams.h"

#include <cstdint>
#include <vector>

class QorResMesh;

class QorSOMesh : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOMesh>;
    class QorBone;
    class QorSORendererMesh;

    static constexpr int32_t kKind = 6;
    // Bones past this many are not uploaded.
    static constexpr uint32_t kBoneLimit = 256;

    QorSOMesh();
    ~QorSOMesh() override;

    QorTSharedPointer<QorResMesh> mMesh;
    // Kept alive with the mesh; the renderer does not read it.
    QorRes::SPtr mResource;
    // Not owned; may be null, entries may be null.
    std::vector<QorBone*>* mBones = nullptr;
    // Index into the bone list of the bone the culling follows; -1 for none.
    int32_t mCullBone = -1;
};

class QorSOMesh::QorBone : public QorObjParams {
public:
    // The inverse of the bone's bind pose.
    QorMatrix mOffset;
};
