#include "engine/script/QorResTaskScript.h"

#include <cstring>

QorResTaskScript::~QorResTaskScript() = default;

void QorResTaskScript::setSource(const char* text) {
    if (!text) text = "";
    // strncmp stops at a shorter text's zero byte.
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) text += 3;
    mSource = text;
    mHasSource = 1;
}
