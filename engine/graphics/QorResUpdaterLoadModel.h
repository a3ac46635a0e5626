#pragma once
// The loaders of model geometry ("mdlg"), model information ("mdli") and mesh
// materials ("mat"). Each runs to completion in its constructor and gives its
// resource a new serial.
//
// Geometry data (section tables, QorSectionTable.h):
//
//   root      the word at byte 12 is kept in the geometry; element 0 leads
//             to the mesh table
//   mesh      one record per mesh (QorResMesh::getHeader); its first word is
//             the offset of its buffer table from the mesh table
//   buffers   element 0 the index data, element 1 the vertex data, each an
//             offset from the buffer table and a byte size
//
// Vertex element kinds: 0 "position", 1 "blend_weight", 2 "blend_index",
// 3 "normal", 4 "uv", 5 "color", 6 "tangent". A mesh of more than 65536
// vertices takes 32-bit indices. The buffers are written straight from the
// file's bytes (whole vertices and indices; a remainder is ignored): the write
// commands hold the file until they have run.
//
// A mesh whose tables are missing or leave the file, whose record has no
// element, more than 16 or an unknown kind, or whose data leave the file is
// left out: it records nothing and does not widen the model's box.

#include "engine/graphics/QorResModel.h"
#include "engine/graphics/QorSectionTable.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadMDLG : public QorTResUpdaterLoad<QorResModelGeometry> {
public:
    QorResUpdaterLoadMDLG(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadMDLG() override;

    static constexpr uint32_t kMaxElements = 16;
    static constexpr uint32_t kVertexBufferFlags = 4;

protected:
    void decode() override;
    bool renewsSerial() const override { return true; }

private:
    // Records the buffers of one mesh record; false when it is left out.
    bool loadMesh(const QorSectionTable& meshes, uint32_t index, float* min, float* max);
};

class QorResUpdaterLoadMDLI : public QorTResUpdaterLoad<QorResModelInfo> {
public:
    QorResUpdaterLoadMDLI(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadMDLI() override;

protected:
    void decode() override;
    bool renewsSerial() const override { return true; }
};

class QorResUpdaterLoadMAT : public QorTResUpdaterLoad<QorResMeshMaterial> {
public:
    QorResUpdaterLoadMAT(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadMAT() override;

protected:
    void decode() override;
    bool renewsSerial() const override { return true; }
};
