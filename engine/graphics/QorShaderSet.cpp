#include "engine/graphics/QorShaderSet.h"

QorSceneGraph::QorShaderSet::QorShaderSet() = default;
QorSceneGraph::QorShaderSet::~QorShaderSet() = default;
