#pragma once
// The model-file reader of task scripts: loads one FBX binary file and answers
// questions about its geometries, their indexed meshes, vertices and indices.
// Every index is checked; a failed answer writes nothing. Copies share the
// loaded document, which goes away with its last holder.
//
//   loader.loadFbx(loader.LOCATION_DOCUMENT, "model.fbx");
//   loader.getVertexPosition(0, 0, 0, x, y, z);

#include "engine/core/QorOVKDeclare.h"

#include <cstdint>
#include <memory>

class QorFbxDocument;
struct QorFbxMeshPart;
class QorOVKString;

class QorOVKFbxLoader {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    // Holds the new document even when it failed, so its log can be read.
    bool loadFbx(int32_t location, const char* fileName);
    bool getLog(QorOVKString& value) const;
    uint32_t getNumGeomtry() const;
    uint32_t getNumIndexedMesh(uint32_t geomId) const;
    bool getMinCoord(uint32_t geomId, uint32_t meshId, float& x, float& y, float& z) const;
    bool getMaxCoord(uint32_t geomId, uint32_t meshId, float& x, float& y, float& z) const;
    uint32_t getNumVertices(uint32_t geomId, uint32_t meshId) const;
    uint32_t getNumIndex(uint32_t geomId, uint32_t meshId) const;
    bool getVertexPosition(uint32_t geomId, uint32_t meshId, uint32_t vertexId, float& x, float& y,
                           float& z) const;
    bool getVertexNormal(uint32_t geomId, uint32_t meshId, uint32_t vertexId, float& x, float& y,
                         float& z) const;
    uint32_t getVertexIndex(uint32_t geomId, uint32_t meshId, uint32_t index) const;

    int32_t LOCATION_ABSOLUTE = 0;
    int32_t LOCATION_DOCUMENT = 1;
    int32_t LOCATION_RESOURCE = 2;
    int32_t LOCATION_RESOURCE_COMMON = 3;
    std::shared_ptr<QorFbxDocument> mDocument;

private:
    // The mesh, or null when the document, geometry or mesh is missing.
    const QorFbxMeshPart* findMesh(uint32_t geomId, uint32_t meshId) const;
};
