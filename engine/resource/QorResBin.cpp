#include "engine/resource/QorResBin.h"

QorResBin::~QorResBin() = default;
