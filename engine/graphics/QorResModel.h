#pragma once
// The resources of 3D models: a model's geometry with its meshes, one mesh
// with its vertex and index buffers, a model's information block and a mesh
// material with its uniform values. Their data are section tables
// (QorSectionTable.h); the loaders are in QorResUpdaterLoadModel.h.
//
// A geometry makes each mesh on first request and names it after itself and
// the mesh id: mesh 0x2A of the geometry "body" is "body::0000002a", and a
// second request returns the same mesh.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorResSectionData.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <map>
#include <vector>

class QorResMesh : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResMesh>;

    // The first 80 bytes of a mesh record: buffer-table offset at 0, id at 12,
    // box at 16, element kinds at 40, usage indices at 56, element count at
    // 72, flags at 76 (bit 0: skinned).
    static constexpr uint32_t kHeaderSize = 80;

    // Creates both buffers, still without device objects.
    QorResMesh(const char* name, uint32_t id);
    ~QorResMesh() override;

    const uint8_t* getHeader() const { return mHeader; }
    const float* getBoxMin() const { return mBoxMin; }
    const float* getBoxMax() const { return mBoxMax; }
    uint32_t getIndexCount() const { return mIndexCount; }
    uint32_t getId() const { return mId; }
    QorSGraEng::QorResVB* getVertexBuffer() const { return mVertexBuffer.get(); }
    QorSGraEng::QorResIB* getIndexBuffer() const { return mIndexBuffer.get(); }
    bool isSkinned() const;

    // The geometry loader's part.
    void setHeader(const uint8_t* header);
    void setBox(const float* min, const float* max);
    void setIndexCount(uint32_t count) { mIndexCount = count; }

private:
    QorTSharedPointer<QorSGraEng::QorResIB> mIndexBuffer;
    QorTSharedPointer<QorSGraEng::QorResVB> mVertexBuffer;

public:
    // Kept alive with the mesh for its users; the engine does not read it.
    QorRes::SPtr mResource;

private:
    uint8_t mHeader[kHeaderSize] = {};
    float mBoxMin[3] = {};
    float mBoxMax[3] = {};
    uint32_t mIndexCount = 0;
    uint32_t mId;
};

class QorResModelGeometry : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResModelGeometry>;

    // No meshes; the box empty (minimum the largest float, maximum its negative).
    explicit QorResModelGeometry(uint32_t nameHash);
    explicit QorResModelGeometry(const char* name);
    ~QorResModelGeometry() override;

    // The mesh of that id, made on first request.
    QorResMesh* getMesh(uint32_t id);

    const std::vector<QorResMesh::SPtr>& getMeshes() const { return mMeshes; }
    const std::map<uint32_t, QorResMesh::SPtr>& getMeshMap() const { return mMeshMap; }
    const float* getBoxMin() const { return mBoxMin; }
    const float* getBoxMax() const { return mBoxMax; }
    void setBox(const float* min, const float* max);

    // Taken unchanged from the geometry data; its readers give it meaning.
    uint32_t mHeaderWord = 0;

private:
    std::vector<QorResMesh::SPtr> mMeshes;
    std::map<uint32_t, QorResMesh::SPtr> mMeshMap;
    float mBoxMin[3];
    float mBoxMax[3];
};

class QorResModelInfo : public QorResSectionData {
public:
    using SPtr = QorTSharedPointer<QorResModelInfo>;

    explicit QorResModelInfo(uint32_t nameHash);
    explicit QorResModelInfo(const char* name);
    ~QorResModelInfo() override;

    // Keeps the data, its first byte and the table its root's element 0 leads
    // to (null when there is none).
    void setData(QorSharedBuffer* data);

    const uint8_t* getInfo() const { return mInfo; }

private:
    const uint8_t* mInfo = nullptr;
};

// A material's data: element 0 of its root leads to the uniform table, whose
// elements hold a uniform's name hash at byte 8 and its four words at 12;
// elements 1 and 2 lead to tables kept for the material's users.
class QorResMeshMaterial : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResMeshMaterial>;

    static constexpr uint32_t kUniformSize = 28;

    explicit QorResMeshMaterial(uint32_t nameHash);
    explicit QorResMeshMaterial(const char* name);
    ~QorResMeshMaterial() override;

    // Keeps the data and fills the uniform values afresh from its table.
    void setData(QorSharedBuffer* data);

    QorSharedBuffer* getData() const { return mData.get(); }
    QorSGraEng::QorTextureSet* getTextureSet() const { return mTextureSet.get(); }
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);
    // Null until the first data.
    QorSceneGraph::QorUniformValueMap* getUniformValues() const { return mUniformValues.get(); }
    const uint8_t* getSection1() const { return mSection1; }
    const uint8_t* getSection2() const { return mSection2; }

private:
    QorSharedBuffer::SPtr mData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    QorSceneGraph::QorUniformValueMap::SPtr mUniformValues;
    const uint8_t* mSection1 = nullptr;
    const uint8_t* mSection2 = nullptr;
};
