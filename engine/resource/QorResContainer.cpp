#include "engine/resource/QorResContainer.h"

QorSFileEng::QorResContainer::QorResContainer() = default;
QorSFileEng::QorResContainer::~QorResContainer() = default;
