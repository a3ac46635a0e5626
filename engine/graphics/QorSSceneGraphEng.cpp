#include "engine/graphics/QorSSceneGraphEng.h"

QorSSceneGraphEng::QorSSceneGraphEng() = default;
QorSSceneGraphEng::~QorSSceneGraphEng() = default;
