#include "game/hit/OzrcCollSys.h"

#include "game/hit/OzrcCollInfo.h"

OzrcCollSys::OzrcCollSys() = default;
OzrcCollSys::~OzrcCollSys() = default;

void OzrcCollSys::setCollInfo(std::shared_ptr<OzrcCollInfo> info) {
    mCollInfo = std::move(info);
    mAreaLine.setCtrlBlockCount(mCollInfo ? mCollInfo->getLineCount() : 0);
}
