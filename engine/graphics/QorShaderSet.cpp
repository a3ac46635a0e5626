#include "engine/graphics/QorShaderSet.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSGraEngRes.h"

#include <cstring>

QorSceneGraph::QorShaderSetEntry::QorShaderSetEntry() = default;
QorSceneGraph::QorShaderSetEntry::QorShaderSetEntry(const QorShaderSetEntry&) = default;
QorSceneGraph::QorShaderSetEntry&
QorSceneGraph::QorShaderSetEntry::operator=(const QorShaderSetEntry&) = default;
QorSceneGraph::QorShaderSetEntry::~QorShaderSetEntry() = default;

QorSceneGraph::QorShaderSet::QorShaderSet() = default;
QorSceneGraph::QorShaderSet::~QorShaderSet() = default;

const QorSceneGraph::QorShaderSetEntry* QorSceneGraph::QorShaderSet::findEntry(uint32_t passNameHash) const {
    auto it = mEntries.find(passNameHash);
    return it == mEntries.end() ? nullptr : &it->second;
}

void QorSceneGraph::QorShaderSetDesc::writeDefaults(uint8_t* record) {
    std::memset(record, 0, kSize);
    storeUnaligned(record + kFaceCullingMode, int32_t(2));
    storeUnaligned(record + kAlphaBlendMode, int32_t(7));
    storeUnaligned(record + kStencilFunc, int32_t(7));
    record[kStencilMask] = 0xFF;
}
