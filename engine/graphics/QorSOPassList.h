#pragma once
// The pass-list scene object (kind 1): the pass contexts a rendering pass
// describes, drawing one scene graph; and its renderer, which runs them.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>
#include <list>
#include <map>

class QorSceneGraph::QorSOPassList : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOPassList>;
    using PassSPtr = QorTSharedPointer<QorPassContext>;

    QorSOPassList();
    ~QorSOPassList() override;

    void setSceneGraph(QorSceneGraph* graph) { mSceneGraph = graph; }
    QorSceneGraph* getSceneGraph() const { return mSceneGraph.get(); }
    // Kept under the shared-instance lock.
    void setRenderingPass(QorResRenderingPass* pass);
    QorResRenderingPass* getRenderingPass() const { return mRenderingPass.get(); }

    // Appends the pass to the run order and names it; a later pass of the same
    // name takes the name but the earlier one still runs. Null is ignored.
    void addPassContext(QorPassContext* pass);
    const std::list<PassSPtr>& getPassContexts() const { return mPassContexts; }
    // The pass named by the hash, or null.
    QorPassContext* findPassContext(uint32_t nameHash) const;

private:
    QorSceneGraph::SPtr mSceneGraph;
    std::list<PassSPtr> mPassContexts;
    std::map<uint32_t, PassSPtr> mPassNames;
    QorTSharedPointer<QorResRenderingPass> mRenderingPass;
};

class QorSceneGraph::QorSORendererPassList : public QorSceneGraph::QorSORenderer {
public:
    QorSORendererPassList() : QorSORenderer(1) {}
    ~QorSORendererPassList() override;

    void begin(QorPassContext*) override {}
    // Runs each pass over the list's graph; with an outer pass, binds it again
    // afterwards so drawing continues into its output.
    void draw(QorPassContext* outer, QorSO* object) override;
    void end(QorPassContext*) override {}
};

// A pass list over `graph` with a pass context for every description of the
// rendering pass whose targets exist. Given an outer graph, the list joins it
// at priority 0 and result sprites of non-filter passes join it too, under the
// parent parameters. Nothing holds the new list until the caller does.
QorSceneGraph::QorSOPassList* createSOPassList(QorSceneGraph::QorResRenderingPass* renderingPass,
                                               QorObjParams* parentParams, QorSceneGraph* outerGraph,
                                               QorSceneGraph* graph);
