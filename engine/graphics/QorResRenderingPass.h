#pragma once
// A resource holding shader sets by the name hash of each set.

#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <map>

class QorSceneGraph::QorResRenderingPass : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResRenderingPass>;

    explicit QorResRenderingPass(uint32_t key);
    explicit QorResRenderingPass(const char* name);
    ~QorResRenderingPass() override;

    // Replaces the set held under the hash; null removes it.
    void setShaderSet(uint32_t hash, QorShaderSet* shaderSet);
    // The set of the hash, or null.
    QorShaderSet* findShaderSet(uint32_t hash) const;

private:
    std::map<uint32_t, QorShaderSet::SPtr> mShaderSets;
};
