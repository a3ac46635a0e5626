#pragma once
// The scene-graph engine.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorSingleton.h"

class QorSSceneGraphEng : public QorTSingleton<QorSSceneGraphEng> {
public:
    QorSSceneGraphEng();
    ~QorSSceneGraphEng() override;

    // The pass every rendering pass falls back on; stand-alone shader files
    // put their shaders into it. Null while there is none.
    QorSceneGraph::QorResRenderingPass* getDefaultPass() const { return mDefaultPass.get(); }
    void setDefaultPass(QorSceneGraph::QorResRenderingPass* pass);

private:
    QorTSharedPointer<QorSceneGraph::QorResRenderingPass> mDefaultPass;
};
