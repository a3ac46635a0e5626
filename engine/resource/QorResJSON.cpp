#include "engine/resource/QorResJSON.h"

QorResJSON::~QorResJSON() = default;
