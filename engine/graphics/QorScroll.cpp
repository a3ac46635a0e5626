#include "engine/graphics/QorScroll.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorTextureSet.h"

QorResScroll::QorResScroll(uint32_t key) : QorRes(key) {}
QorResScroll::QorResScroll(const char* name) : QorRes(name) {}
QorResScroll::~QorResScroll() = default;

QorScroll::QorScroll(QorSharedBuffer* mapData, QorSGraEng::QorTextureSet* textureSet, int32_t, int32_t,
                     int32_t, int32_t)
    : mMapData(mapData), mTextureSet(textureSet) {}

QorScroll::~QorScroll() = default;
