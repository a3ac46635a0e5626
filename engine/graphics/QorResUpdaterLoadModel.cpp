#include "engine/graphics/QorResUpdaterLoadModel.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"

#include <algorithm>
#include <cfloat>

using G = QorSGraEng;

namespace {

struct ElementKind {
    const char* name;
    int32_t format;
    uint32_t size;
};
constexpr ElementKind kElementKinds[] = {
    {"position", 2, 12}, {"blend_weight", 3, 16}, {"blend_index", 4, 4}, {"normal", 2, 12},
    {"uv", 1, 8},        {"color", 3, 16},        {"tangent", 2, 12}};

// One buffer-table entry as a range of the file: an offset outside the file
// reads as 0 and a size of 0 as the whole file. False when the entry is
// missing or the range leaves the file.
bool findData(const QorSectionTable& buffers, uint32_t index, uint32_t fileSize, uint32_t& offset,
              uint32_t& size) {
    const uint8_t* entry = buffers.getElement(index, 8);
    if (!entry) return false;
    uint64_t at = uint64_t(buffers.getBase()) + loadLE32(entry);
    if (at >= fileSize) at = 0;
    size = loadLE32(entry + 4);
    if (size == 0) size = fileSize;
    offset = uint32_t(at);
    return isInside(offset, size, fileSize);
}

} // namespace

QorResUpdaterLoadMDLG::QorResUpdaterLoadMDLG(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadMDLG::~QorResUpdaterLoadMDLG() = default;

void QorResUpdaterLoadMDLG::decode() {
    const uint8_t* data = mFileBuffer->getData();
    const uint32_t size = mFileBuffer->getSize();
    const QorSectionTable root = QorSectionTable::at(data, size, 0);
    if (isInside(12, 4, size)) mRes->mHeaderWord = loadLE32(data + 12);
    float min[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, max[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    const QorSectionTable meshes = root.getSection(0);
    if (!meshes.isValid()) {
        platform::debugPrint("model %s: no mesh table\n", mRes->getName().getText());
    } else {
        // With stride 0 every record is the first one.
        const uint32_t count = meshes.getStride() ? meshes.getCount() : std::min(meshes.getCount(), 1u);
        for (uint32_t i = 0; i < count; ++i) {
            if (loadMesh(meshes, i, min, max)) continue;
            platform::debugPrint("model %s: mesh record %u left out\n", mRes->getName().getText(), i);
            // Records past the end of the file end the table.
            if (!meshes.getElement(i, QorResMesh::kHeaderSize)) break;
        }
    }
    mRes->setBox(min, max);
}

bool QorResUpdaterLoadMDLG::loadMesh(const QorSectionTable& meshes, uint32_t index, float* min, float* max) {
    const uint8_t* record = meshes.getElement(index, QorResMesh::kHeaderSize);
    if (!record) return false;
    const uint32_t fileSize = mFileBuffer->getSize();
    const QorSectionTable buffers =
        QorSectionTable::at(mFileBuffer->getData(), fileSize, uint64_t(meshes.getBase()) + loadLE32(record));
    uint32_t indexOffset = 0, indexBytes = 0, vertexOffset = 0, vertexSize = 0;
    if (!findData(buffers, 0, fileSize, indexOffset, indexBytes) ||
        !findData(buffers, 1, fileSize, vertexOffset, vertexSize))
        return false;

    const uint32_t elementCount = record[72];
    if (elementCount == 0 || elementCount > kMaxElements) return false;
    G::VertexElements elements(elementCount);
    uint32_t stride = 0;
    for (uint32_t e = 0; e < elementCount; ++e) {
        const uint8_t kind = record[40 + e];
        if (kind >= std::size(kElementKinds)) return false;
        elements[e].mFormat = kElementKinds[kind].format;
        elements[e].mUsage = kind;
        elements[e].mUsageIndex = record[56 + e];
        elements[e].mName = kElementKinds[kind].name;
        stride += kElementKinds[kind].size;
    }

    QorResMesh& mesh = *mRes->getMesh(loadLE32(record + 12));
    mesh.setHeader(record);
    // Whole vertices and indices only: a write longer than its buffer would
    // be refused by the device as a whole.
    const uint32_t vertexCount = vertexSize / stride;
    G::pushToInstance(G::CmdCreateVB(*mesh.getVertexBuffer(), 0, elements, vertexCount, kVertexBufferFlags));
    G::pushToInstance(
        G::CmdWriteVB(*mesh.getVertexBuffer(), {mFileBuffer, vertexOffset, vertexCount * stride}));
    const uint32_t indexSize = vertexCount > 65536 ? 4 : 2;
    mesh.setIndexCount(indexBytes / indexSize);
    G::pushToInstance(
        G::CmdCreateIB(*mesh.getIndexBuffer(), 0, indexSize == 4 ? 1 : 0, mesh.getIndexCount(), 0));
    G::pushToInstance(
        G::CmdWriteIB(*mesh.getIndexBuffer(), {mFileBuffer, indexOffset, mesh.getIndexCount() * indexSize}));

    float boxMin[3], boxMax[3];
    for (int a = 0; a < 3; ++a) {
        boxMin[a] = loadLEF32(record + 16 + 4 * a);
        boxMax[a] = loadLEF32(record + 28 + 4 * a);
        min[a] = std::min(min[a], boxMin[a]);
        max[a] = std::max(max[a], boxMax[a]);
    }
    mesh.setBox(boxMin, boxMax);
    return true;
}

// ---------------------------------------------------------------------------

QorResUpdaterLoadMDLI::QorResUpdaterLoadMDLI(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadMDLI::~QorResUpdaterLoadMDLI() = default;

void QorResUpdaterLoadMDLI::decode() {
    mRes->setData(mFileBuffer.get());
}

// ---------------------------------------------------------------------------

QorResUpdaterLoadMAT::QorResUpdaterLoadMAT(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadMAT::~QorResUpdaterLoadMAT() = default;

void QorResUpdaterLoadMAT::decode() {
    mRes->setData(mFileBuffer.get());
}

namespace {
const QorResKindRegistration gMDLGKind("mdlg", &makeResKindHandler<QorResUpdaterLoadMDLG>);
const QorResKindRegistration gMDLIKind("mdli", &makeResKindHandler<QorResUpdaterLoadMDLI>);
const QorResKindRegistration gMATKind("mat", &makeResKindHandler<QorResUpdaterLoadMAT>);
} // namespace
