#pragma once
// A scene's two scene graphs, the world one and the interface one, built
// from two rendering-pass resources, and the four passes the game draws
// with. One rendering info at a time is current; works and menus reach the
// interface pass and the view width through it.

#include "engine/core/QorDTI.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorObjParams.h"

#include <cstdint>

class QorWnd;
class cScene;
class cSceneManager;

class cRenderingInfo : public QorObject {
    QOR_DECLARE_DTI(cRenderingInfo)

public:
    using SPtr = QorTSharedPointer<cRenderingInfo>;

    enum : int32_t { kDiffuse, kScrollFar, kDarkness, kInterface, kPassCount };
    static constexpr uint32_t kWorldPassesHash = 0x8654F6DDu;
    static constexpr uint32_t kInterfacePassesHash = 0x042C9AA9u;

    struct cPass {
        // The perspective that shows w x h units at depth 0 across the view;
        // nothing while the pass is unbound.
        void setProjection(float width, float height);

        QorTSharedPointer<QorSceneGraph::QorPassContext> mContext;
        QorObjParams mParams;
    };

    cRenderingInfo();
    ~cRenderingInfo() override;

    // Creates the graphs and pass lists and binds the passes. A missing
    // resource ends the build: what comes after it stays unbound.
    void build(cScene* scene, cSceneManager* sceneManager, QorWnd* window);
    void setPassProjection(int32_t pass, float width, float height);
    // The view width is 1920 × scale; the Diffuse output is shrunk to match.
    void setViewScale(float windowWidth, float windowHeight, float scale);
    float getViewWidth() const { return mViewWidth; }
    // Null for an unbound pass or one without a render target.
    QorTSharedPointer<QorSGraEng::QorTextureSet> getPassTextureSet(int32_t pass) const;
    QorSceneGraph* getWorldGraph() const { return mGraphs[0].mGraph.get(); }
    QorSceneGraph* getInterfaceGraph() const { return mGraphs[1].mGraph.get(); }
    QorObjParams* getInterfacePassParams() { return &mPasses[kInterface].mParams; }
    QorSceneGraph::QorPassContext* getPassContext(int32_t pass) const;
    void enableDiffuseClear();
    void disableDiffuseClear();
    // The visible and world-visible bytes of the Diffuse output sprite's
    // block, low byte first (257 shows it, as in a fresh block).
    void setDiffuseOutputFlags(uint32_t flags);

    cScene* mScene = nullptr;
    cSceneManager* mSceneManager = nullptr;
    QorWnd* mWindow = nullptr;
    struct Graph {
        QorSceneGraph::SPtr mGraph;
        QorTSharedPointer<QorSceneGraph::QorSOPassList> mPassList;
    };
    Graph mGraphs[2];
    cPass mPasses[kPassCount];
    float mViewWidth = 1920.0f;
    // The scene's bloom filter (a cBloomFilter), null unless its owner sets
    // one; the scene's post-update has it update itself every frame through
    // sUpdateBloomFilter, which the effect library installs at start-up.
    QorTSharedPointer<QorObject> mBloomFilter;
    static void (*sUpdateBloomFilter)(QorObject* filter);
};

// Null clears the current one.
void setCurrentRenderingInfo(cRenderingInfo* info);
cRenderingInfo* getCurrentRenderingInfo();
// Draws the object in the current interface pass with the "ObjInterface"
// shader set (none when its resource lacks it); nothing without a current one.
void addSOToInterfacePass(QorSceneGraph::QorSO* object);

class QorObjSeq;
class QorSOSprite;
// Gives the sequence's "Root" node the "ObjInterface" shader set of the
// interface pass resource; nothing without the node.
void applyObjInterfaceShader(QorObjSeq* sequence);
// Masked drawing: the test form draws where the stencil equals (or, without
// `equal`, differs from) the reference; the write form draws nothing and
// stamps the reference where its shape lies. The sequence forms act on a
// node's sprite ("Root" for the test), nothing when the node is missing.
void setStencilTest(uint8_t reference, QorObjSeq* sequence, bool equal);
void setStencilTestSO(uint8_t reference, QorSOSprite* sprite, bool equal);
void setStencilWrite(uint8_t reference, QorObjSeq* sequence, const char* nodeName);
void setStencilWriteSO(uint8_t reference, QorSOSprite* sprite);
