// Mesh building of an FBX document: triangulation, material groups, corner
// vertices from the layers, then shared vertices, winding, strip and the
// per-attribute arrays.

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorDataHash.h"
#include "engine/resource/QorFbxDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

unsigned long long offsetOf(const QorFbxNode* node) {
    return node->mPropertyCursor;
}

// The 8-bit vertex count of a polygon cannot say more than 255.
constexpr int32_t kMaxPolygonVertices = 255;

constexpr size_t kNormalWord = 3;
constexpr size_t kTangentWord = 6;
constexpr size_t kUVWord = 9;
constexpr size_t kColorWord = 25;
constexpr size_t kWeightWord = 57;

int32_t controlPointOf(int32_t entry) {
    return entry < 0 ? -(entry + 1) : entry;
}

int32_t mappingCode(const QorString& text) {
    if (text == "ByContorlPoint" || text == "ByVertice") return 0;
    if (text == "ByPolygonVertex") return 1;
    if (text == "ByPolygon") return 2;
    if (text == "ByEdge") return 3;
    if (text == "AllSame") return 4;
    return 5;
}

int32_t referenceCode(const QorString& text) {
    if (text == "Direct") return 0;
    if (text == "IndexToDirect") return 1;
    return 2;
}

// Appends the triangles of the polygon of n vertices starting at polygon vertex s.
void appendTriangles(std::vector<int32_t>& list, int32_t s, int32_t n) {
    for (int32_t k = 0; k + 2 < n; ++k) {
        const int32_t h = k / 2;
        if (k % 2 == 0) {
            list.insert(list.end(), {s + n - 1 - h, s + h, s + n - 2 - h});
        } else {
            list.insert(list.end(), {s + n - 2 - h, s + h, s + h + 1});
        }
    }
}

void setWords(QorFbxCornerVertex& vertex, size_t word, const float* values, int count) {
    std::memcpy(reinterpret_cast<unsigned char*>(&vertex) + word * 4, values, sizeof(float) * count);
}

uint64_t edgeKey(uint32_t first, uint32_t second) {
    return (static_cast<uint64_t>(first) << 32) | second;
}

} // namespace

void resizeCornerVertices(QorFbxCornerGroup& group, size_t n) {
    group.mVertices.resize(n);
    if (n != 0) std::memset(group.mVertices.data(), 0, n * sizeof(QorFbxCornerVertex));
}

void QorFbxDocument::readGeometry(QorFbxNode* node, QorFbxModel* geometry) {
    // An id met twice is read again from scratch.
    geometry->mCornerGroups.clear();
    geometry->mMeshParts.clear();
    geometry->mTriangleLists.clear();
    std::vector<double> points;
    QorFbxNode* vertices = node->findChild("Vertices");
    if (!vertices || !readDoubleArray(vertices, points)) {
        log("%016llx:Failed to get Vertices.", offsetOf(node));
        return;
    }
    QorFbxNode* indices = node->findChild("PolygonVertexIndex");
    if (!indices || !readInt32Array(indices, geometry->mPolygonVertexIndices)) {
        log("%016llx:Failed to get vertex index.", offsetOf(node));
        return;
    }
    const size_t controlPoints = points.size() / 3;
    geometry->mInfluences.assign(controlPoints, QorFbxInfluence{});

    // Polygons as (first polygon vertex, vertex count), the count cut to 8 bits' worth.
    std::vector<std::pair<int32_t, int32_t>> polygons;
    const std::vector<int32_t>& entries = geometry->mPolygonVertexIndices;
    int32_t start = 0;
    for (size_t p = 0; p < entries.size(); ++p) {
        if (entries[p] >= 0) continue;
        const int32_t count = static_cast<int32_t>(p) + 1 - start;
        polygons.emplace_back(start, std::min(count, kMaxPolygonVertices));
        start = static_cast<int32_t>(p) + 1;
    }
    if (!readMaterials(node, geometry, polygons)) return;

    geometry->mCornerGroups.resize(geometry->mTriangleLists.size());
    for (size_t g = 0; g < geometry->mTriangleLists.size(); ++g) {
        const std::vector<int32_t>& list = geometry->mTriangleLists[g];
        QorFbxCornerGroup& group = geometry->mCornerGroups[g];
        resizeCornerVertices(group, list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const size_t c = static_cast<size_t>(controlPointOf(entries[list[i]]));
            if (c >= controlPoints) continue;
            for (int k = 0; k < 3; ++k)
                group.mVertices[i].mPosition[k] =
                    static_cast<float>(points[c * 3 + mSourceAxes[k]]) * mAxisSigns[k];
        }
    }

    if (readVectorLayer(node, geometry, false)) {
        for (int set = 0; set < 8; ++set) {
            readColorLayer(node, geometry, set);
            readUVLayer(node, geometry, set);
        }
    }
    readVectorLayer(node, geometry, true);
}

bool QorFbxDocument::readMaterials(QorFbxNode* node, QorFbxModel* geometry,
                                   const std::vector<std::pair<int32_t, int32_t>>& polygons) {
    geometry->mTriangleLists.clear();
    const auto everyTriangle = [&] {
        geometry->mTriangleLists.resize(1);
        for (const auto& [s, n] : polygons) appendTriangles(geometry->mTriangleLists[0], s, n);
        return true;
    };
    QorFbxNode* layer = node->findChild("LayerElementMaterial");
    if (!layer) return everyTriangle();
    int32_t mapping = 0;
    int32_t reference = 0;
    if (!readLayerCodes(layer, mapping, reference)) return false;
    std::vector<int32_t> materials;
    QorFbxNode* materialNode = layer->findChild("Materials");
    if (!materialNode || !readInt32Array(materialNode, materials)) {
        log("%016llx:Failed to get Materils.", offsetOf(layer));
        return false;
    }
    if (mapping == 4) return everyTriangle();
    if (mapping != 2) {
        log("%016llx:Invalid material mapping type.", offsetOf(layer));
        return false;
    }
    // Polygons past the end of "Materials" take material 0.
    const auto materialOf = [&](size_t k) { return k < materials.size() ? materials[k] : 0; };
    std::map<int32_t, size_t> triangleCounts;
    for (size_t k = 0; k < polygons.size(); ++k)
        if (polygons[k].second >= 3)
            triangleCounts[materialOf(k)] += static_cast<size_t>(polygons[k].second - 2);
    std::map<int32_t, size_t> groupOf;
    for (const auto& [material, count] : triangleCounts) {
        groupOf[material] = geometry->mTriangleLists.size();
        geometry->mTriangleLists.emplace_back().reserve(count * 3);
    }
    for (size_t k = 0; k < polygons.size(); ++k) {
        if (polygons[k].second < 3) continue;
        appendTriangles(geometry->mTriangleLists[groupOf[materialOf(k)]], polygons[k].first,
                        polygons[k].second);
    }
    return true;
}

bool QorFbxDocument::readLayerCodes(QorFbxNode* layer, int32_t& mapping, int32_t& reference) {
    QorFbxNode* mappingNode = layer->findChild("MappingInformationType");
    QorFbxNode* referenceNode = layer->findChild("ReferenceInformationType");
    if (!mappingNode || !referenceNode) {
        log("%016llx:Failed to get information tpye.", offsetOf(layer));
        return false;
    }
    QorString text;
    mapping = readString(mappingNode, text) ? mappingCode(text) : 5;
    text = QorString();
    reference = readString(referenceNode, text) ? referenceCode(text) : 2;
    return true;
}

void QorFbxDocument::fillLayer(QorFbxModel* geometry, int32_t mapping, int32_t reference,
                               const std::vector<double>& data, const std::vector<int32_t>& index,
                               int components, size_t offset, uint32_t bit, bool convert, bool flipV,
                               const float* fallback) {
    const bool byPolygonVertex = mapping == 1 && (reference == 0 || reference == 1);
    const bool byControlPoint = mapping == 0 && reference == 0;
    if (!byPolygonVertex && !byControlPoint) return;
    const std::vector<int32_t>& entries = geometry->mPolygonVertexIndices;
    const size_t elements = data.size() / static_cast<size_t>(components);
    for (size_t g = 0; g < geometry->mTriangleLists.size(); ++g) {
        const std::vector<int32_t>& list = geometry->mTriangleLists[g];
        QorFbxCornerGroup& group = geometry->mCornerGroups[g];
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t p = list[i];
            int64_t element = -1;
            if (byControlPoint) {
                element = controlPointOf(entries[p]);
            } else if (reference == 0) {
                element = p;
            } else if (static_cast<size_t>(p) < index.size()) {
                element = index[p];
            }
            float values[4];
            if (element >= 0 && static_cast<size_t>(element) < elements) {
                const double* source = data.data() + static_cast<size_t>(element) * components;
                for (int k = 0; k < components; ++k) {
                    values[k] = convert ? static_cast<float>(source[mSourceAxes[k]]) * mAxisSigns[k]
                                        : static_cast<float>(source[k]);
                }
                if (flipV) values[1] = 1.0f - values[1];
            } else {
                std::copy(fallback, fallback + components, values);
            }
            setWords(group.mVertices[i], offset, values, components);
        }
        group.mFormat |= bit;
    }
}

bool QorFbxDocument::readVectorLayer(QorFbxNode* node, QorFbxModel* geometry, bool tangent) {
    const char* layerName = tangent ? "LayerElementTangent" : "LayerElementNormal";
    const char* dataName = tangent ? "Tangents" : "Normals";
    QorFbxNode* layer = node->findChild(layerName);
    if (!layer) {
        if (!tangent) log("%016llx:Failed to get %s.", offsetOf(node), layerName);
        return false;
    }
    int32_t mapping = 0;
    int32_t reference = 0;
    if (!readLayerCodes(layer, mapping, reference)) return false;
    if (mapping != 0 && mapping != 1) {
        log("%016llx:Unsuported %s mapping type.", offsetOf(layer), dataName);
        return false;
    }
    std::vector<double> data;
    QorFbxNode* dataNode = layer->findChild(dataName);
    if (!dataNode || !readDoubleArray(dataNode, data)) {
        log("%016llx:Failed to get %s.", offsetOf(layer), dataName);
        return false;
    }
    std::vector<int32_t> index;
    if (reference == 1) {
        QorFbxNode* indexNode = layer->findChild(tangent ? "TangentsIndex" : "NormalsIndex");
        if (!indexNode || !readInt32Array(indexNode, index)) {
            log("%016llx:Failed to get %s index.", offsetOf(layer), dataName);
            return false;
        }
    }
    static const float kFallback[3] = {0.0f, 0.0f, -1.0f};
    fillLayer(geometry, mapping, reference, data, index, 3, tangent ? kTangentWord : kNormalWord,
              tangent ? kFbxFormatTangent : kFbxFormatNormal, true, false, kFallback);
    return true;
}

// What tells a UV set from a colour set: names, messages and where its
// values go in a corner.
struct QorFbxDocument::SetLayer {
    const char* element;      // "LayerElementUV", numbered by the set
    const char* mappingError; // unsupported mapping
    const char* dataName;
    const char* missingData;
    const char* unreadableData;
    const char* indexName;
    const char* indexError;
    int components;
    size_t firstWord;
    uint32_t firstBit;
    bool flipV;
};

void QorFbxDocument::readSetLayer(QorFbxNode* node, QorFbxModel* geometry, const SetLayer& kind, int set) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", kind.element, set);
    QorFbxNode* layer = node->findChild(name);
    if (!layer) return;
    int32_t mapping = 0;
    int32_t reference = 0;
    if (!readLayerCodes(layer, mapping, reference)) return;
    if (mapping != 0 && mapping != 1) {
        log(kind.mappingError, offsetOf(layer));
        return;
    }
    std::vector<double> data;
    QorFbxNode* dataNode = layer->findChild(kind.dataName);
    if (!dataNode) {
        log(kind.missingData, offsetOf(layer));
        return;
    }
    if (!readDoubleArray(dataNode, data)) {
        log(kind.unreadableData, offsetOf(layer));
        return;
    }
    std::vector<int32_t> index;
    if (reference == 1) {
        QorFbxNode* indexNode = layer->findChild(kind.indexName);
        if (!indexNode || !readInt32Array(indexNode, index)) {
            log(kind.indexError, offsetOf(layer));
            return;
        }
    }
    static const float kFallback[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    fillLayer(geometry, mapping, reference, data, index, kind.components,
              kind.firstWord + size_t(kind.components) * static_cast<size_t>(set), kind.firstBit << set,
              false, kind.flipV, kFallback);
}

void QorFbxDocument::readUVLayer(QorFbxNode* node, QorFbxModel* geometry, int set) {
    static const SetLayer kUV{"LayerElementUV",
                              "%016llx:Unsuported uv mapping type.",
                              "UV",
                              "%016llx:Failed to get UV.",
                              "%016llx:Failed to get uv.",
                              "UVIndex",
                              "%016llx:Failed to get uv index.",
                              2,
                              kUVWord,
                              kFbxFormatUV0,
                              true};
    readSetLayer(node, geometry, kUV, set);
}

void QorFbxDocument::readColorLayer(QorFbxNode* node, QorFbxModel* geometry, int set) {
    static const SetLayer kColor{"LayerElementColor",
                                 "%016llx:Unsuported color mapping type.",
                                 "Colors",
                                 "%016llx:Failed to get Colors.",
                                 "%016llx:Failed to get colors.",
                                 "ColorIndex",
                                 "%016llx:Failed to get color index.",
                                 4,
                                 kColorWord,
                                 kFbxFormatColor0,
                                 false};
    readSetLayer(node, geometry, kColor, set);
}

void QorFbxDocument::finishGeometries() {
    const bool mirrored = mAxisSigns[0] * mAxisSigns[1] * mAxisSigns[2] < 0.0f;
    for (QorFbxModel* geometry : mGeometryList) {
        const std::vector<int32_t>& entries = geometry->mPolygonVertexIndices;
        if (geometry->mSkinned) {
            for (size_t g = 0; g < geometry->mCornerGroups.size() && g < geometry->mTriangleLists.size();
                 ++g) {
                QorFbxCornerGroup& group = geometry->mCornerGroups[g];
                group.mFormat |= kFbxFormatWeights | kFbxFormatBones;
                const std::vector<int32_t>& list = geometry->mTriangleLists[g];
                for (size_t i = 0; i < list.size(); ++i) {
                    const size_t c = static_cast<size_t>(controlPointOf(entries[list[i]]));
                    if (c >= geometry->mInfluences.size()) continue;
                    const QorFbxInfluence& influence = geometry->mInfluences[c];
                    float weights[4];
                    for (int k = 0; k < 4; ++k) {
                        weights[k] = influence[k].mWeight;
                        group.mVertices[i].mBones[k] = influence[k].mBone;
                    }
                    setWords(group.mVertices[i], kWeightWord, weights, 4);
                }
            }
        }
        geometry->mMeshParts.clear();
        geometry->mMeshParts.resize(geometry->mCornerGroups.size());
        for (size_t g = 0; g < geometry->mCornerGroups.size(); ++g) {
            const QorFbxCornerGroup& group = geometry->mCornerGroups[g];
            QorFbxMeshPart& part = geometry->mMeshParts[g];
            part.mFormat = group.mFormat | kFbxFormatPosition;
            part.mVertices.reserve(group.mVertices.size());
            part.mIndices.reserve(group.mVertices.size());
            for (const QorFbxCornerVertex& vertex : group.mVertices) part.addVertex(vertex);
            if (mirrored) {
                for (size_t t = 0; t + 2 < part.mIndices.size(); t += 3)
                    std::swap(part.mIndices[t + 1], part.mIndices[t + 2]);
            }
            part.buildStrip();
            part.buildAttributeArrays();
        }
    }
}

void QorFbxMeshPart::reserve(size_t n) {
    mVertices.reserve(n);
    mIndices.reserve(n);
}

void QorFbxMeshPart::resize(size_t n) {
    mVertices.assign(n, QorFbxCornerVertex{});
    mIndices.assign(n, 0);
}

int64_t QorFbxMeshPart::findVertex(uint32_t a, uint32_t b) const {
    const auto found = mVertexMap.find(makeVertexKey(a, b));
    return found == mVertexMap.end() ? -1 : int64_t(found->second);
}

void QorFbxMeshPart::addVertex(const QorFbxCornerVertex& vertex) {
    const uint64_t hash = calcDataHash64(&vertex, sizeof vertex);
    const auto found = mVertexMap.find(hash);
    if (found != mVertexMap.end()) {
        mIndices.push_back(found->second);
        return;
    }
    const uint32_t number = static_cast<uint32_t>(mVertices.size());
    mVertices.push_back(vertex);
    mIndices.push_back(number);
    mVertexMap.emplace(hash, number);
    for (int k = 0; k < 3; ++k) {
        mMin[k] = std::min(mMin[k], vertex.mPosition[k]);
        mMax[k] = std::max(mMax[k], vertex.mPosition[k]);
    }
}

void QorFbxMeshPart::buildStrip() {
    mStrip.clear();
    mEdgeMap.clear();
    const uint32_t triangles = static_cast<uint32_t>(mIndices.size() / 3);
    if (triangles == 0) return;
    const auto vertexOf = [this](uint32_t t, int k) { return mIndices[t * 3 + k]; };
    for (uint32_t t = 0; t < triangles; ++t) {
        const uint32_t x = vertexOf(t, 0), y = vertexOf(t, 1), z = vertexOf(t, 2);
        mEdgeMap[edgeKey(x, y)] = t;
        mEdgeMap[edgeKey(y, z)] = t;
        mEdgeMap[edgeKey(z, x)] = t;
    }
    std::set<uint32_t> remaining;
    for (uint32_t t = 1; t < triangles; ++t) remaining.insert(remaining.end(), t);
    mStrip = {vertexOf(0, 0), vertexOf(0, 1), vertexOf(0, 2)};
    // The triangle of the remaining set on the directed edge, or `triangles` for none.
    const auto onEdge = [&](uint32_t first, uint32_t second) {
        const auto found = mEdgeMap.find(edgeKey(first, second));
        return found != mEdgeMap.end() && remaining.contains(found->second) ? found->second : triangles;
    };
    const auto thirdOf = [&](uint32_t t, uint32_t first, uint32_t second) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = vertexOf(t, k);
            if (v != first && v != second) return v;
        }
        return vertexOf(t, 0);
    };
    while (!remaining.empty()) {
        const size_t length = mStrip.size();
        const uint32_t a = mStrip[length - 3], b = mStrip[length - 2], c = mStrip[length - 1];
        const bool even = length % 2 == 0;
        uint32_t t = even ? onEdge(b, c) : onEdge(c, b);
        if (t != triangles) {
            mStrip.push_back(thirdOf(t, b, c));
        } else if ((t = even ? onEdge(c, a) : onEdge(a, c)) != triangles) {
            mStrip.insert(mStrip.end(), {c, a, thirdOf(t, c, a)});
        } else if ((t = even ? onEdge(a, b) : onEdge(b, a)) != triangles) {
            mStrip.insert(mStrip.end(), {b, b, a, thirdOf(t, a, b)});
        } else {
            t = *remaining.begin();
            const uint32_t x = vertexOf(t, 0), y = vertexOf(t, 1), z = vertexOf(t, 2);
            if (even)
                mStrip.insert(mStrip.end(), {c, x, x, y, z});
            else
                mStrip.insert(mStrip.end(), {c, x, x, z, y});
        }
        remaining.erase(t);
    }
}

void QorFbxMeshPart::buildAttributeArrays() {
    // Word offset and size in bytes of each attribute of the corner vertex.
    const auto layout = [](int bit) -> std::pair<size_t, size_t> {
        if (bit == 0) return {0, 12};
        if (bit == 1) return {kNormalWord, 12};
        if (bit == 2) return {kTangentWord, 12};
        if (bit < 11) return {kUVWord + 2 * static_cast<size_t>(bit - 3), 8};
        if (bit < 19) return {kColorWord + 4 * static_cast<size_t>(bit - 11), 16};
        if (bit == 19) return {kWeightWord, 16};
        return {kWeightWord + 4, 4};
    };
    for (int bit = 0; bit < kFbxAttributeCount; ++bit) {
        if (!testAttribute(uint32_t(bit))) continue;
        std::vector<uint8_t>& array = mAttributes[bit];
        const auto [word, size] = layout(bit);
        array.assign(size * mVertices.size(), 0);
        for (size_t v = 0; v < mVertices.size(); ++v)
            std::memcpy(array.data() + v * size,
                        reinterpret_cast<const unsigned char*>(&mVertices[v]) + word * 4, size);
    }
}
