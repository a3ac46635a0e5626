#include "game/item/cItmWork.h"

#include <gtest/gtest.h>
