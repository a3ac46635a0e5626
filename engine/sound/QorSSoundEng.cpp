#include "engine/sound/QorSSoundEng.h"

QorSSoundEng::QorSSoundEng() = default;
QorSSoundEng::~QorSSoundEng() = default;
