#include "engine/resource/QorSFileEng.h"

QorSFileEng::QorSFileEng() = default;
QorSFileEng::~QorSFileEng() = default;
