#include "engine/runtime/QorSClipboard.h"

QorSClipboard::QorSClipboard() = default;
QorSClipboard::~QorSClipboard() = default;
