#include "engine/resource/QorResSCLFont.h"

QorResSCLFont::~QorResSCLFont() = default;

void QorResSCLFont::setData(QorSharedBuffer* buffer) {
    mData = buffer;
    mFlag = 0;
}
