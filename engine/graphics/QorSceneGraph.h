#pragma once
// Scene graphs: scene objects in draw lists by unsigned priority, drawn for a
// pass by the renderer registered for each object's kind; and the per-object
// store of shader uniform values.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/runtime/QorObjParams.h"

#include <cstdint>
#include <map>

class QorSceneGraph : public QorTSharedInstance<QorSceneGraph> {
public:
    using SPtr = QorTSharedPointer<QorSceneGraph>;

    class QorSO;
    class QorSORenderer;
    class QorShaderSet;
    struct QorShaderSetEntry;
    struct QorShaderSetDesc;
    class QorPassContext;
    class QorResRenderingPass;
    class QorSOPassList;
    class QorSORendererPassList;
    struct QorPassDesc;
    struct QorUniformValueBlock;
    class QorUniformValueRef;
    class QorUniformValueMap;
    struct GeneratedPassInfo;
    class QorPassGenerator;
    struct GeneratedShaderSetInfo;
    class QorShaderSetGenerator;

    // Kinds run from 0 to 15; 16 stands for none.
    static constexpr int32_t kKindCount = 16;

    QorSceneGraph();
    ~QorSceneGraph() override;
    QorSceneGraph(const QorSceneGraph&) = delete;
    QorSceneGraph& operator=(const QorSceneGraph&) = delete;

    // Moves the object out of whatever ring it is in into the draw list of the
    // priority, as the newest object there.
    void addSOByPriority(QorSO* object, uint32_t priority);
    // Draws every visible object whose shader set has an entry for the pass,
    // priorities ascending, each priority's objects oldest first. Nothing
    // without a pass.
    void render(QorPassContext* pass);
    // Fits the pass's light camera around the part of its view that casts
    // shadows, looking along the graph's light direction.
    static void updateLightMatrices(QorSceneGraph* graph, QorPassContext* pass);

    // Head node of each priority's ring; the map holds one reference to each.
    const std::map<uint32_t, QorTSharedPointer<QorSO>>& getDrawLists() const { return mDrawLists; }

    float mLightDirection[3];

private:
    // A filter pass: only its result sprite, through the "Filter" entry.
    void renderFilter(QorPassContext* pass);

    std::map<uint32_t, QorTSharedPointer<QorSO>> mDrawLists;
};

// One counted reference to a uniform value block.
class QorSceneGraph::QorUniformValueRef {
public:
    QorUniformValueRef() = default;
    QorUniformValueRef(const QorUniformValueRef& other);
    QorUniformValueRef& operator=(const QorUniformValueRef& other);
    ~QorUniformValueRef();

    // Takes a reference on the new block before dropping the old one; a block
    // nobody references goes back to the scene-graph engine's arena.
    void assignUniformValueBlock(QorUniformValueBlock* block);
    QorUniformValueBlock* get() const { return mBlock; }

private:
    QorUniformValueBlock* mBlock = nullptr;
};

// A uniform's values in the engine's arena: element after element, each
// element size 32-bit words long.
struct QorSceneGraph::QorUniformValueBlock {
    int32_t mRefCount;
    uint32_t mElementSize;
    uint32_t mElementCount;

    uint32_t* getValues() { return reinterpret_cast<uint32_t*>(this + 1); }
    const uint32_t* getValues() const { return reinterpret_cast<const uint32_t*>(this + 1); }
};

// The uniform values of one scene object by the name hash of the uniform.
class QorSceneGraph::QorUniformValueMap : public QorTSharedInstance<QorUniformValueMap> {
public:
    using SPtr = QorTSharedPointer<QorUniformValueMap>;

    QorUniformValueMap();
    ~QorUniformValueMap() override;
    QorUniformValueMap(const QorUniformValueMap&) = delete;
    QorUniformValueMap& operator=(const QorUniformValueMap&) = delete;

    // Stores element `index` (elementSize words from source); a uniform of
    // another element size is replaced by a one-element block first. The
    // stored element, or null when nothing was stored.
    uint32_t* setValue(uint32_t nameHash, const uint32_t* source, uint32_t elementSize, uint32_t index);
    // Makes the uniform an array of `count` 4 x 4 matrices; the new elements
    // are not initialised.
    void resizeMatrixArray(uint32_t nameHash, uint32_t count);
    void clear() { mValues.clear(); }

    const QorUniformValueBlock* findBlock(uint32_t nameHash) const;
    const std::map<uint32_t, QorUniformValueRef>& getValues() const { return mValues; }

private:
    std::map<uint32_t, QorUniformValueRef> mValues;
};

// Base of every scene object. A scene object in no draw list is a ring of
// one; draw lists hold no reference to their objects.
class QorSceneGraph::QorSO : public QorTSharedInstance<QorSO>, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorSO>;

    explicit QorSO(int32_t kind);
    ~QorSO() override;
    QorSO(const QorSO&) = delete;
    QorSO& operator=(const QorSO&) = delete;

    // Leaves the ring; returns the former previous object.
    QorSO* unlink();
    QorSO* getNext() const { return mNext; }
    QorSO* getPrevious() const { return mPrevious; }
    bool isLinked() const { return mNext != this; }

    int32_t getKind() const { return mKind; }
    QorUniformValueMap* getUniformMap() const { return mUniformMap.get(); }
    uint32_t* setUniform(uint32_t nameHash, const uint32_t* values, uint32_t elementSize, uint32_t index);
    void resizeUniformMatrixArray(uint32_t nameHash, uint32_t count);

    // Takes the set (releasing the one held, under the shared-instance lock)
    // and clears the texture-set flag.
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);

private:
    friend class QorSceneGraph;
    QorSO* mNext;
    QorSO* mPrevious;
    int32_t mKind;

public:
    // Null draws with the engine's default set.
    QorTSharedPointer<QorShaderSet> mShaderSet;

private:
    QorUniformValueMap::SPtr mUniformMap;

public:
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    // Compute dispatch counts x, y, z.
    uint32_t mDispatchCount[3] = {1, 1, 1};
    // Cleared by every change of the texture set.
    uint8_t mTextureSetFlag = 0;
};

// Draws the scene objects of one kind; begin and end bracket each run of
// consecutive objects of that kind. The pass is null outside any pass.
class QorSceneGraph::QorSORenderer : public QorTSharedInstance<QorSORenderer> {
public:
    using SPtr = QorTSharedPointer<QorSORenderer>;

    explicit QorSORenderer(int32_t kind) : mKind(kind) {}
    ~QorSORenderer() override;

    int32_t getKind() const { return mKind; }

    virtual void begin(QorPassContext* pass) = 0;
    virtual void draw(QorPassContext* pass, QorSO* object) = 0;
    virtual void end(QorPassContext* pass) = 0;

private:
    int32_t mKind;
};
