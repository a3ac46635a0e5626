#pragma once
// A scene graph and its scene objects.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>
#include <list>

class QorSceneGraph {
public:
    class QorSO;
    class QorShaderSet;
    class QorResRenderingPass;
    struct QorPassDesc;
    class QorDrawList;

    // Puts the object into the list under the priority, out of any list it was
    // in; an object already there at that priority keeps its place.
    static void addSOByPriority(QorDrawList* list, QorSO* object, int32_t priority);
    // Takes the object out of its list, so it is drawn nowhere.
    static void removeSO(QorSO* object);

    // The set a scene object draws with when it has none of its own; made on
    // first use.
    static QorShaderSet* getDefaultShaderSet();
};

// Scene objects to draw, in ascending priority; equal priorities in order of
// insertion. Neither the list nor its objects own one another: each unlinks
// from the other when destroyed.
class QorSceneGraph::QorDrawList {
public:
    QorDrawList() = default;
    ~QorDrawList();
    QorDrawList(const QorDrawList&) = delete;
    QorDrawList& operator=(const QorDrawList&) = delete;

    const std::list<QorSO*>& getObjects() const { return mObjects; }
    bool contains(const QorSO* object) const;

private:
    friend class QorSceneGraph;
    std::list<QorSO*> mObjects;
};

// Base of every scene object.
class QorSceneGraph::QorSO {
public:
    QorSO();
    virtual ~QorSO();
    QorSO(const QorSO&) = delete;
    QorSO& operator=(const QorSO&) = delete;

    // Takes the set (releasing the one held, under the shared-instance lock)
    // and clears the texture-set flag.
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);

    // Scene-object kind: 2 sprite, 4 point light.
    virtual int32_t getKind() const { return 0; }

    QorDrawList* getDrawList() const { return mDrawList; }
    int32_t getDrawPriority() const { return mDrawPriority; }

    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    // Cleared by every change of the texture set.
    uint8_t mTextureSetFlag = 0;

private:
    friend class QorSceneGraph;
    QorDrawList* mDrawList = nullptr;
    std::list<QorSO*>::iterator mDrawEntry{};
    int32_t mDrawPriority = 0;
};
