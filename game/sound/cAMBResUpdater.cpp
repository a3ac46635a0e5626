#include "game/sound/cAMBResUpdater.h"

#include <algorithm>
#include <cstring>

cAMBResUpdater::cResATB::cResATB(uint32_t nameHash) : QorRes(nameHash) {}
cAMBResUpdater::cResATB::~cResATB() = default;

cAMBResUpdater::cAMBResUpdater(uint32_t nameHash, QorSharedBuffer* data)
    : mData(data), mResource(new cResATB(nameHash)) {
    mResource->setState(0);
    startCoroutine(&cAMBResUpdater::load, new QorCoArgsload(), 0);
    stepToEnd();
}

cAMBResUpdater::~cAMBResUpdater() = default;

CO_FUNC(cAMBResUpdater, main) {
    CO_BEGIN(main);
    CO_END;
}

CO_FUNC(cAMBResUpdater, load) {
    CO_BEGIN(load);
    {
        const uint8_t* bytes = mData ? mData->getData() : nullptr;
        const uint64_t size = mData ? mData->getSize() : 0;
        if (size >= 2) {
            const uint32_t count = bytes[0], recordSize = bytes[1];
            auto& zones = mResource->mZones;
            zones.assign(count, cResATB::cZone{});
            const uint32_t copied = std::min<uint32_t>(recordSize, sizeof(cResATB::cZone));
            for (uint32_t i = 0; i < count; ++i) {
                const uint64_t at = 4 + uint64_t(i) * recordSize;
                if (at >= size) break;
                std::memcpy(&zones[i], bytes + at, size_t(std::min<uint64_t>(copied, size - at)));
            }
        }
    }
    mData.reset();
    mResource->setState(1);
    CO_END;
}
