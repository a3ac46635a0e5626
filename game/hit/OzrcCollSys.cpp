#include "game/hit/OzrcCollSys.h"

#include "game/hit/OzrcCollInfo.h"

OzrcCollSys::OzrcCollSys() = default;
OzrcCollSys::~OzrcCollSys() = default;

void OzrcCollSys::setCollInfo(OzrcCollInfo* info) {
    mCollInfo = info;
    if (mCollInfo) mAreaLine.setBlockCount(mCollInfo->getLineCodeCount());
}
