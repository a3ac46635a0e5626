#pragma once
// A set of shaders a scene object draws with. Loaders build them on their
// threads, so they are counted under the shared-instance lock.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"

class QorSceneGraph::QorShaderSet : public QorTSharedInstanceAtomic<QorShaderSet> {
public:
    using SPtr = QorTSharedPointer<QorShaderSet>;

    QorShaderSet();
    ~QorShaderSet() override;
    QorShaderSet(const QorShaderSet&) = delete;
    QorShaderSet& operator=(const QorShaderSet&) = delete;
};
