#include "engine/resource/QorSStorageEng.h"

QorSStorageEng::QorSStorageEng() = default;
QorSStorageEng::~QorSStorageEng() = default;
