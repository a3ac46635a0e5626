#include "engine/window/QorSWndEng.h"

QorSWndEng::QorSWndEng() = default;
QorSWndEng::~QorSWndEng() = default;
