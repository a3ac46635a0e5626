#include "engine/graphics/QorResModel.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSectionTable.h"
#include "engine/graphics/QorTextureSet.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>

QorResMesh::QorResMesh(const char* name, uint32_t id)
    : QorRes(name), mIndexBuffer(new QorSGraEng::QorResIB), mVertexBuffer(new QorSGraEng::QorResVB), mId(id) {
}

QorResMesh::~QorResMesh() {
    QorSharedInstanceLock lock;
    mResource.reset();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
}

bool QorResMesh::isSkinned() const {
    return (loadLE32(mHeader + 76) & 1) != 0;
}

void QorResMesh::setHeader(const uint8_t* header) {
    std::memcpy(mHeader, header, kHeaderSize);
}

void QorResMesh::setBox(const float* min, const float* max) {
    std::memcpy(mBoxMin, min, sizeof mBoxMin);
    std::memcpy(mBoxMax, max, sizeof mBoxMax);
}

// ---------------------------------------------------------------------------

namespace {
void emptyBox(float* min, float* max) {
    for (int i = 0; i < 3; ++i) {
        min[i] = FLT_MAX;
        max[i] = -FLT_MAX;
    }
}
} // namespace

QorResModelGeometry::QorResModelGeometry(uint32_t nameHash) : QorRes(nameHash) {
    emptyBox(mBoxMin, mBoxMax);
}

QorResModelGeometry::QorResModelGeometry(const char* name) : QorRes(name) {
    emptyBox(mBoxMin, mBoxMax);
}

QorResModelGeometry::~QorResModelGeometry() {
    QorSharedInstanceLock lock;
    mMeshMap.clear();
    mMeshes.clear();
}

QorResMesh* QorResModelGeometry::getMesh(uint32_t id) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "::%08x", id);
    const std::string name = std::string(getName().getText()) + suffix;
    const uint32_t hash = calcNameHash(name.c_str());
    auto it = mMeshMap.find(hash);
    if (it != mMeshMap.end() && it->second) return it->second.get();
    QorResMesh::SPtr mesh(new QorResMesh(name.c_str(), id));
    QorSharedInstanceLock lock;
    mMeshMap[hash] = mesh;
    mMeshes.push_back(mesh);
    return mesh.get();
}

void QorResModelGeometry::setBox(const float* min, const float* max) {
    std::memcpy(mBoxMin, min, sizeof mBoxMin);
    std::memcpy(mBoxMax, max, sizeof mBoxMax);
}

// ---------------------------------------------------------------------------

QorResModelInfo::QorResModelInfo(uint32_t nameHash) : QorResSectionData(nameHash) {}
QorResModelInfo::QorResModelInfo(const char* name) : QorResSectionData(name) {}

QorResModelInfo::~QorResModelInfo() = default;

void QorResModelInfo::setData(QorSharedBuffer* data) {
    mInfo = keepData(data).getStart();
}

// ---------------------------------------------------------------------------

QorResMeshMaterial::QorResMeshMaterial(uint32_t nameHash) : QorRes(nameHash) {}
QorResMeshMaterial::QorResMeshMaterial(const char* name) : QorRes(name) {}

QorResMeshMaterial::~QorResMeshMaterial() {
    QorSharedInstanceLock lock;
    mUniformValues.reset();
    mTextureSet.reset();
    mData.reset();
}

void QorResMeshMaterial::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    QorSharedInstanceLock lock;
    mTextureSet = textureSet;
}

void QorResMeshMaterial::setData(QorSharedBuffer* data) {
    {
        QorSharedInstanceLock lock;
        mData = data;
        if (!mUniformValues) mUniformValues = new QorSceneGraph::QorUniformValueMap;
    }
    mUniformValues->clear();
    const QorSectionTable root =
        data ? QorSectionTable::at(data->getData(), data->getSize(), 0) : QorSectionTable();
    mSection1 = root.getSection(1).getStart();
    mSection2 = root.getSection(2).getStart();
    const QorSectionTable uniforms = root.getSection(0);
    // With stride 0 every element is the first one.
    const uint32_t count = uniforms.getStride() ? uniforms.getCount() : std::min(uniforms.getCount(), 1u);
    for (uint32_t i = 0; i < count; ++i) {
        // Elements that leave the data end the table.
        const uint8_t* element = uniforms.getElement(i, kUniformSize);
        if (!element) break;
        uint32_t words[4];
        for (int w = 0; w < 4; ++w) words[w] = loadLE32(element + 12 + 4 * w);
        mUniformValues->setValue(loadLE32(element + 8), words, 4, 0);
    }
}
