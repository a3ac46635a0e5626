#pragma once
// Compiled once and put in front of every test source by the build:
// GoogleTest's header alone is about half of a test file's preprocessed lines.
// Only what nearly every test uses belongs here.
#include "tests/support/OzTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
