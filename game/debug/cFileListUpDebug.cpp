#include "game/debug/cFileListUpDebug.h"

QOR_DEFINE_DTI(cFileListUpDebug, QorObject)
QOR_DEFINE_DTI(cFileListUpDebug::cFileName, QorObject)

cFileListUpDebug::~cFileListUpDebug() {
    mFirstList.clear();
    mSecondList.clear();
}

cFileListUpDebug::cFileName::~cFileName() = default;
