#pragma once
// A model file in the FBX binary format (version 7100 and later), read whole
// into memory and turned into a tree of node records whose properties are read
// on demand, then extracted into the engine's axes: objects, the model
// hierarchy, skin influences, reduced animation curves and, per geometry, one
// mesh part per material: shared vertices, a triangle list, a strip and one
// array per vertex attribute.
//
// A node keeps a cursor into the file: each read takes the next property, so
// an extractor reads a node's properties once, in stored order. A P record of
// "Properties70", for example, holds name, type, label, flags and then the
// values; forEachProperty70 reads the name, passes over the three texts and
// hands the record on with its cursor at the first value.
//
// Every problem is a line of the log and sets failed; extraction goes on with
// the next object, so a failed document may still hold most of its scene. A
// record that runs past the file stops the parse before anything is extracted.

#include "engine/core/QorFunction.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorVariant.h"
#include "engine/math/Matrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct QorFbxNode {
    QorFbxNode* mNext = nullptr;
    uint64_t mPropertyCount = 0;
    uint32_t mPropertyStart = 0;
    uint32_t mPropertyCursor = 0;
    std::vector<std::unique_ptr<QorFbxNode>> mChildren;
    // The last child of each name hash.
    std::map<uint32_t, QorFbxNode*> mChildMap;
    uint32_t mNameHash = 0;

    QorFbxNode* findChild(const char* name) const;
    QorFbxNode* findChild(uint32_t nameHash) const;
    // Walk the children in file order: getFirstChild, then mNext.
    QorFbxNode* getFirstChild() const { return mChildren.empty() ? nullptr : mChildren.front().get(); }
};

struct QorFbxSkinWeight {
    float mWeight = 0.0f;
    uint8_t mBone = 0;
};
using QorFbxInfluence = std::array<QorFbxSkinWeight, 4>;

// Keeps the four largest weights: the smallest slot below the new weight (the
// first of equal ones) takes it. Returns the slot, or 4 when the weight is dropped.
int insertSkinWeight(QorFbxInfluence& slots, float weight, uint8_t bone);

struct QorFbxCurveKey {
    float mTime = 0.0f; // frames of 1/60 second
    int32_t mInterpolation = 1;
    float mValue = 0.0f;
    float mInSlope = 0.0f; // value per frame
    float mOutSlope = 0.0f;
};

// Reduces the keys to those a cubic Hermite curve through them needs.
void reduceCurveKeys(std::vector<QorFbxCurveKey>& keys);

// One triangle corner of a mesh, cleared to zero so that equal corners have
// equal bytes and can be told apart by one hash.
struct QorFbxCornerVertex {
    float mPosition[3];
    float mNormal[3];
    float mTangent[3];
    float mUV[8][2];
    float mColor[8][4];
    float mWeights[4];
    uint8_t mBones[4];
};
static_assert(sizeof(QorFbxCornerVertex) == 248);

// Format bits of a corner group or mesh part.
enum : uint32_t {
    kFbxFormatPosition = 1u << 0,
    kFbxFormatNormal = 1u << 1,
    kFbxFormatTangent = 1u << 2,
    kFbxFormatUV0 = 1u << 3,     // sets 0-7: bits 3-10
    kFbxFormatColor0 = 1u << 11, // sets 0-7: bits 11-18
    kFbxFormatWeights = 1u << 19,
    kFbxFormatBones = 1u << 20,
};
constexpr int kFbxAttributeCount = 21;

struct QorFbxCornerGroup {
    std::vector<QorFbxCornerVertex> mVertices; // one per entry of the triangle list
    uint32_t mFormat = kFbxFormatPosition;
};

// Resizes the group to n corners, all cleared to zero.
void resizeCornerVertices(QorFbxCornerGroup& group, size_t n);

struct QorFbxMeshPart {
    std::vector<QorFbxCornerVertex> mVertices;
    std::vector<uint32_t> mIndices; // three vertex numbers per triangle
    std::vector<uint32_t> mStrip;
    std::map<uint64_t, uint32_t> mVertexMap;
    // Directed edge (first << 32 | second) to the triangle holding it.
    std::map<uint64_t, uint32_t> mEdgeMap;
    uint32_t mFormat = kFbxFormatPosition;
    float mMin[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    float mMax[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    // One array per format bit, the attribute of every vertex in vertex order.
    std::array<std::vector<uint8_t>, kFbxAttributeCount> mAttributes;

    // Room for n vertices and n index values.
    void reserve(size_t n);
    // n vertices and n index values, every one zero, those kept from before too.
    void resize(size_t n);
    // The format bits as the attribute mask; bits past the word read clear and are not set.
    bool testAttribute(uint32_t bit) const { return bit < 32 && ((mFormat >> bit) & 1u) != 0; }
    void setAttribute(uint32_t bit) {
        if (bit < 32) mFormat |= 1u << bit;
    }
    // The vertex map's key of a pair: a in the high word, b in the low.
    static uint64_t makeVertexKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
    // The vertex number stored for the pair, or -1.
    int64_t findVertex(uint32_t a, uint32_t b) const;

    // Shares the vertex with an equal earlier one or appends it.
    void addVertex(const QorFbxCornerVertex& vertex);
    void buildStrip();
    // Fills the array of every attribute whose format bit is set; the arrays
    // of clear bits keep what they hold.
    void buildAttributeArrays();
};

// A skin cluster as the reader keeps it: two names, the two matrices of the
// cluster (identity until read) and one value.
struct QorFbxClusterRecord {
    QorVariant mName;
    QorVariant mLinkName;
    math::Matrix mTransform;
    math::Matrix mTransformLink;
    int32_t mValue = 0;
};

// One object of "Objects", of any kind.
struct QorFbxModel {
    QorFbxModel* mParent = nullptr;
    QorString mName;
    QorString mClass;
    std::vector<QorFbxCornerGroup> mCornerGroups;
    std::vector<QorFbxMeshPart> mMeshParts;
    // Polygon-vertex numbers, three per triangle, one list per material group.
    std::vector<std::vector<int32_t>> mTriangleLists;
    std::vector<int32_t> mPolygonVertexIndices;
    uint32_t mKind = 0;
    QorFbxModel* mGeometry = nullptr;
    std::vector<QorFbxModel*> mMaterials;
    // 0-2 scaling, 3-5 rotation, 6-8 translation (X, Y, Z), 9 visibility.
    std::map<int32_t, QorFbxModel*> mChannels;
    std::vector<QorFbxCurveKey> mKeys;
    // Types: 0 constant, 1 repetition, 2 mirrored repetition, 3 keep slope.
    int32_t mPreExtrapolationType = 0;
    int32_t mPreExtrapolationRepetition = 0;
    int32_t mPostExtrapolationType = 0;
    int32_t mPostExtrapolationRepetition = 0;
    std::vector<QorFbxInfluence> mInfluences; // one per control point
    std::vector<std::pair<uint32_t, float>> mClusterWeights;
    math::Matrix mClusterMatrix;
    math::Matrix mLocalMatrix;
    bool mSkinned = false;
};

struct QorFbxNodeEntry {
    QorFbxNodeEntry(const QorString& name, const QorString& parentName)
        : mName(name), mParentName(parentName) {}

    QorString mName;
    QorString mParentName; // empty at the top
    math::Matrix mBindMatrix;
    math::Matrix mLocalMatrix;
    bool mHasGeometry = false;
};

class QorFbxDocument {
public:
    // Reads the file and, when it could be read, parses and extracts it.
    QorFbxDocument(int32_t locationType, const char* fileName);
    // Parses and extracts bytes already in memory.
    QorFbxDocument(const void* bytes, size_t size);
    QorFbxDocument(const QorFbxDocument&) = delete;
    QorFbxDocument& operator=(const QorFbxDocument&) = delete;

    bool isFailed() const { return mFailed; }
    const QorString& getLog() const { return mLog; }
    const QorFbxNode& getNodeTree() const { return mNodeTree; }

    // Appends a message and a line break to the log (at most 1023 characters
    // of message) and sets failed.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    QorFbxNode* addNode(QorFbxNode* parent, const char* name, size_t nameLength, uint64_t propertyCount,
                        uint32_t propertyStart);
    QorFbxModel* findObject(int64_t id);

    // Each reads the type code at the node's cursor and moves past it; only a
    // matching code moves the cursor past the value too.
    char skipProperty(QorFbxNode* node);
    bool readString(QorFbxNode* node, QorString& out);
    bool readInt32(QorFbxNode* node, int32_t& out);
    bool readInt64(QorFbxNode* node, int64_t& out);
    bool readDouble(QorFbxNode* node, double& out);
    bool readChar(QorFbxNode* node, char& out);
    bool readInt32Array(QorFbxNode* node, std::vector<int32_t>& out);
    bool readInt64Array(QorFbxNode* node, std::vector<int64_t>& out);
    bool readFloatArray(QorFbxNode* node, std::vector<float>& out);
    bool readDoubleArray(QorFbxNode* node, std::vector<double>& out);
    // Copies n bytes at the cursor and moves it by n; false (logged) when they
    // run past the file.
    bool readBytes(uint32_t& cursor, void* destination, size_t n);

    // Calls `visit` with each P record of the node's "Properties70" child and
    // its name, the record's cursor at the first value.
    void forEachProperty70(QorFbxNode* node, const std::function<void(const QorString&, QorFbxNode*)>& visit);

    // Extraction results.
    std::array<int32_t, 3> mSourceAxes = {0, 1, 2}; // file axis feeding engine X, Y, Z
    std::array<int32_t, 3> mEngineAxes = {0, 1, 2}; // engine axis fed by each file axis
    // Signs of engine X, Y, Z positions, then of rotations about X, Y, Z.
    std::array<float, 6> mAxisSigns = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float mAnimationStart = 0.0f;
    float mAnimationStop = 60.0f;
    std::vector<QorFbxNodeEntry> mNodeList;
    std::map<uint32_t, int32_t> mNodeIndexMap;
    std::map<int64_t, QorFbxModel> mObjectMap;
    std::vector<std::pair<int64_t, int64_t>> mConnections; // child, parent
    std::vector<QorFbxModel*> mModelList;
    std::vector<QorFbxModel*> mGeometryList;

private:
    bool readFile(int32_t locationType, const char* fileName);
    void parse();
    // Returns the offset after the record, 0 for a null record or a stop.
    uint32_t parseNode(QorFbxNode* parent, uint32_t version, uint32_t offset, int depth);
    // Moves the cursor past the type code and returns it; 0 past the file.
    char readCode(QorFbxNode* node);
    template <class T> bool readScalar(QorFbxNode* node, char code, T& out);
    template <class T> bool readArray(QorFbxNode* node, char code, std::vector<T>& out);
    bool isInside(uint32_t cursor, uint64_t n) const;
    void invalidRecord(uint64_t offset);

    void readGlobalSettings();
    void readObjects();
    void readConnections();
    void readGeometry(QorFbxNode* node, QorFbxModel* geometry);
    void finishGeometries();
    bool readMaterials(QorFbxNode* node, QorFbxModel* geometry,
                       const std::vector<std::pair<int32_t, int32_t>>& polygons);
    // Reads the layer's mapping and reference codes; false (logged) when either is missing.
    bool readLayerCodes(QorFbxNode* layer, int32_t& mapping, int32_t& reference);
    // Fills `components` floats at `offset` (in words) of every corner from the layer's data.
    void fillLayer(QorFbxModel* geometry, int32_t mapping, int32_t reference, const std::vector<double>& data,
                   const std::vector<int32_t>& index, int components, size_t offset, uint32_t bit,
                   bool convert, bool flipV, const float* fallback);
    bool readVectorLayer(QorFbxNode* node, QorFbxModel* geometry, bool tangent);
    struct SetLayer;
    void readSetLayer(QorFbxNode* node, QorFbxModel* geometry, const SetLayer& kind, int set);
    void readUVLayer(QorFbxNode* node, QorFbxModel* geometry, int set);
    void readColorLayer(QorFbxNode* node, QorFbxModel* geometry, int set);
    void readLocalMatrix(QorFbxNode* node, QorFbxModel* model);
    bool readCurve(QorFbxNode* node, QorFbxModel* curve);
    void readCluster(QorFbxNode* node, QorFbxModel* cluster);
    void linkCurve(QorFbxNode* connection, QorFbxModel* curve, QorFbxModel* model);

    bool mFailed = false;
    QorFbxNode mNodeTree;
    QorString mLog;
    QorSharedBuffer::SPtr mData;
};
