#include "engine/graphics/QorShaderSet.h"

#include "engine/graphics/QorSGraEngRes.h"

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
