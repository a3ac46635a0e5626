#include "engine/graphics/QorShaderSet.h"

#include "engine/graphics/QorSGraEngRes.h"

QorSceneGraph::QorShaderSet::Member::Member() = default;
QorSceneGraph::QorShaderSet::Member::Member(const Member&) = default;
QorSceneGraph::QorShaderSet::Member& QorSceneGraph::QorShaderSet::Member::operator=(const Member&) = default;
QorSceneGraph::QorShaderSet::Member::~Member() = default;

QorSceneGraph::QorShaderSet::QorShaderSet() = default;
QorSceneGraph::QorShaderSet::~QorShaderSet() = default;

const QorSceneGraph::QorShaderSet::Member* QorSceneGraph::QorShaderSet::findMember(int32_t key) const {
    auto it = mMembers.find(key);
    return it == mMembers.end() ? nullptr : &it->second;
}
