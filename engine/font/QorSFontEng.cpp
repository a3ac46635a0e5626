#include "engine/font/QorSFontEng.h"

QorSFontEng::QorSFontEng() = default;
QorSFontEng::~QorSFontEng() = default;
