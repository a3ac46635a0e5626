#include "engine/resource/QorSResPool.h"

QorSResPool::QorSResPool() = default;
QorSResPool::~QorSResPool() = default;
