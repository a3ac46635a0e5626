#pragma once
// Folders the tests write into, taken from the environment CTest sets
// (OZ_BINARY_DIR, OZ_SOURCE_DIR) so that test objects do not depend on where
// the checkout lives. Included into every test source by the build.
const char* ozTestBinaryDir();
const char* ozTestSourceDir();
#define OZ_BINARY_DIR ozTestBinaryDir()
#define OZ_SOURCE_DIR ozTestSourceDir()
