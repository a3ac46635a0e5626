#include "game/hit/OzrcCollInfo.h"

QOR_DEFINE_DTI(OzrcCollInfo, QorObject)

OzrcCollInfo::~OzrcCollInfo() = default;

const uint32_t* OzrcCollInfo::getAreaMaskTable() const {
    static const uint32_t table[] = {0x10};
    return table;
}
