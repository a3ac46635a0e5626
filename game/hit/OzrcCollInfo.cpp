#include "game/hit/OzrcCollInfo.h"

QOR_DEFINE_DTI(OzrcCollInfo, QorObject)

OzrcCollInfo::~OzrcCollInfo() = default;

const uint32_t* OzrcCollInfo::getAreaCodes() const {
    static const uint32_t codes[] = {0x10};
    return codes;
}
