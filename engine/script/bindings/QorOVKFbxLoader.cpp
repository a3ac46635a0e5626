#include "engine/script/bindings/QorOVKFbxLoader.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/resource/QorFbxDocument.h"
#include "engine/script/bindings/QorOVKCallThunk.h"
#include "engine/script/bindings/QorOVKString.h"

#include <cstddef>

bool QorOVKFbxLoader::loadFbx(int32_t location, const char* fileName) {
    mDocument.reset();
    mDocument = std::make_shared<QorFbxDocument>(location, fileName ? fileName : "");
    return !mDocument->isFailed();
}

bool QorOVKFbxLoader::getLog(QorOVKString& value) const {
    if (!mDocument) return false;
    value.set(mDocument->getLog().getText());
    return true;
}

uint32_t QorOVKFbxLoader::getNumGeomtry() const {
    return mDocument ? static_cast<uint32_t>(mDocument->mGeometryList.size()) : 0;
}

uint32_t QorOVKFbxLoader::getNumIndexedMesh(uint32_t geomId) const {
    if (geomId >= getNumGeomtry()) return 0;
    return static_cast<uint32_t>(mDocument->mGeometryList[geomId]->mMeshParts.size());
}

const QorFbxMeshPart* QorOVKFbxLoader::findMesh(uint32_t geomId, uint32_t meshId) const {
    if (meshId >= getNumIndexedMesh(geomId)) return nullptr;
    return &mDocument->mGeometryList[geomId]->mMeshParts[meshId];
}

bool QorOVKFbxLoader::getMinCoord(uint32_t geomId, uint32_t meshId, float& x, float& y, float& z) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    if (!mesh) return false;
    x = mesh->mMin[0];
    y = mesh->mMin[1];
    z = mesh->mMin[2];
    return true;
}

bool QorOVKFbxLoader::getMaxCoord(uint32_t geomId, uint32_t meshId, float& x, float& y, float& z) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    if (!mesh) return false;
    x = mesh->mMax[0];
    y = mesh->mMax[1];
    z = mesh->mMax[2];
    return true;
}

uint32_t QorOVKFbxLoader::getNumVertices(uint32_t geomId, uint32_t meshId) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    return mesh ? static_cast<uint32_t>(mesh->mVertices.size()) : 0;
}

uint32_t QorOVKFbxLoader::getNumIndex(uint32_t geomId, uint32_t meshId) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    return mesh ? static_cast<uint32_t>(mesh->mIndices.size()) : 0;
}

bool QorOVKFbxLoader::getVertexPosition(uint32_t geomId, uint32_t meshId, uint32_t vertexId, float& x,
                                        float& y, float& z) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    if (!mesh || vertexId >= mesh->mVertices.size()) return false;
    const float* position = mesh->mVertices[vertexId].mPosition;
    x = position[0];
    y = position[1];
    z = position[2];
    return true;
}

bool QorOVKFbxLoader::getVertexNormal(uint32_t geomId, uint32_t meshId, uint32_t vertexId, float& x, float& y,
                                      float& z) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    if (!mesh || vertexId >= mesh->mVertices.size()) return false;
    const float* normal = mesh->mVertices[vertexId].mNormal;
    x = normal[0];
    y = normal[1];
    z = normal[2];
    return true;
}

uint32_t QorOVKFbxLoader::getVertexIndex(uint32_t geomId, uint32_t meshId, uint32_t index) const {
    const QorFbxMeshPart* mesh = findMesh(geomId, meshId);
    return mesh && index < mesh->mIndices.size() ? mesh->mIndices[index] : 0;
}

namespace {

const QorOVKFbxLoader* loaderOf(void* object) {
    return static_cast<const QorOVKFbxLoader*>(object);
}

// Three "float32 &" variables after `first` arguments; a call without all three fails.
template <bool (QorOVKFbxLoader::*Method)(uint32_t, uint32_t, float&, float&, float&) const>
bool callCoord(void* object, void* result, QorOVKVariable* args) {
    float* x = getOVKArg<float>(args, 2);
    float* y = getOVKArg<float>(args, 3);
    float* z = getOVKArg<float>(args, 4);
    float values[3];
    const bool found =
        x && y && z &&
        (loaderOf(object)->*Method)(readOVKArg<uint32_t>(args, 0), readOVKArg<uint32_t>(args, 1), values[0],
                                    values[1], values[2]);
    if (found) {
        *x = values[0];
        *y = values[1];
        *z = values[2];
    }
    setOVKBoolResult(result, found);
    return true;
}

template <bool (QorOVKFbxLoader::*Method)(uint32_t, uint32_t, uint32_t, float&, float&, float&) const>
bool callVertex(void* object, void* result, QorOVKVariable* args) {
    float* x = getOVKArg<float>(args, 3);
    float* y = getOVKArg<float>(args, 4);
    float* z = getOVKArg<float>(args, 5);
    float values[3];
    const bool found =
        x && y && z &&
        (loaderOf(object)->*Method)(readOVKArg<uint32_t>(args, 0), readOVKArg<uint32_t>(args, 1),
                                    readOVKArg<uint32_t>(args, 2), values[0], values[1], values[2]);
    if (found) {
        *x = values[0];
        *y = values[1];
        *z = values[2];
    }
    setOVKBoolResult(result, found);
    return true;
}

} // namespace

class QorOVKFbxLoader::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKFbxLoader> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKFbxLoader") {}
    void registerOperators() override {
        declareMember("LOCATION_ABSOLUTE", "sint32", offsetof(QorOVKFbxLoader, LOCATION_ABSOLUTE));
        declareMember("LOCATION_DOCUMENT", "sint32", offsetof(QorOVKFbxLoader, LOCATION_DOCUMENT));
        declareMember("LOCATION_RESOURCE", "sint32", offsetof(QorOVKFbxLoader, LOCATION_RESOURCE));
        declareMember("LOCATION_RESOURCE_COMMON", "sint32",
                      offsetof(QorOVKFbxLoader, LOCATION_RESOURCE_COMMON));

        registerFunction("loadFbx", "bool", "sint32 location, sint8& rFileName", false,
                         [](void* object, void* result, QorOVKVariable* args) {
                             setOVKBoolResult(result,
                                              static_cast<QorOVKFbxLoader*>(object)->loadFbx(
                                                  readOVKArg<int32_t>(args, 0), readOVKTextArg(args, 1)));
                             return true;
                         });
        registerFunction("getLog", "bool", "QorOVKString& rValue", false,
                         [](void* object, void* result, QorOVKVariable* args) {
                             QorOVKString* value = getOVKArg<QorOVKString>(args, 0);
                             setOVKBoolResult(result, value && loaderOf(object)->getLog(*value));
                             return true;
                         });
        registerFunction("getNumGeomtry", "uint32", "", false,
                         [](void* object, void* result, QorOVKVariable*) {
                             setOVKResult<uint32_t>(result, loaderOf(object)->getNumGeomtry());
                             return true;
                         });
        registerFunction("getNumIndexedMesh", "uint32", "uint32 geomId", false,
                         [](void* object, void* result, QorOVKVariable* args) {
                             setOVKResult<uint32_t>(
                                 result, loaderOf(object)->getNumIndexedMesh(readOVKArg<uint32_t>(args, 0)));
                             return true;
                         });
        registerFunction("getMinCoord", "bool",
                         "uint32 geomId, uint32 meshId, float32 &coordX, float32 &coordY, float32 &coordZ",
                         false, &callCoord<&QorOVKFbxLoader::getMinCoord>);
        registerFunction("getMaxCoord", "bool",
                         "uint32 geomId, uint32 meshId, float32 &coordX, float32 &coordY, float32 &coordZ",
                         false, &callCoord<&QorOVKFbxLoader::getMaxCoord>);
        registerFunction("getNumVertices", "uint32", "uint32 geomId, uint32 meshId", false,
                         [](void* object, void* result, QorOVKVariable* args) {
                             setOVKResult<uint32_t>(
                                 result, loaderOf(object)->getNumVertices(readOVKArg<uint32_t>(args, 0),
                                                                          readOVKArg<uint32_t>(args, 1)));
                             return true;
                         });
        registerFunction("getNumIndex", "uint32", "uint32 geomId, uint32 meshId", false,
                         [](void* object, void* result, QorOVKVariable* args) {
                             setOVKResult<uint32_t>(
                                 result, loaderOf(object)->getNumIndex(readOVKArg<uint32_t>(args, 0),
                                                                       readOVKArg<uint32_t>(args, 1)));
                             return true;
                         });
        registerFunction(
            "getVertexPosition", "bool",
            "uint32 geomId, uint32 meshId, uint32 vertexId, float32 &posX, float32 &posY, float32 &posZ",
            false, &callVertex<&QorOVKFbxLoader::getVertexPosition>);
        registerFunction("getVertexNormal", "bool",
                         "uint32 geomId, uint32 meshId, uint32 vertexId, float32 &normalX, float32 &normalY, "
                         "float32 &normalZ",
                         false, &callVertex<&QorOVKFbxLoader::getVertexNormal>);
        registerFunction("getVertexIndex", "uint32", "uint32 geomId, uint32 meshId, uint32 index", false,
                         [](void* object, void* result, QorOVKVariable* args) {
                             setOVKResult<uint32_t>(
                                 result, loaderOf(object)->getVertexIndex(readOVKArg<uint32_t>(args, 0),
                                                                          readOVKArg<uint32_t>(args, 1),
                                                                          readOVKArg<uint32_t>(args, 2)));
                             return true;
                         });
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKFbxLoader)
