#pragma once
// The base of every common enemy: an enemy with a fifth creation value, the
// extra value the cut-ins it starts and the works under it see. Class
// descriptors make common enemies with 0 there.

#include "game/enemy/cEmWork.h"

#include <span>
#include <vector>

class cZkWork : public cEmWork {
    WORK_DECLARE_DTI(cZkWork)
    WORK_DECLARE_OVK_TYPES(cZkWork)

    cZkWork() : cZkWork(0, 0, 0, 0, 0) {}
    cZkWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cZkWork() override;

    // The current values of the float parameters of the table under the
    // title's hash, in the order of the names' hashes; 0 for a name the
    // table lacks.
    static void readFloatParams(uint32_t titleHash, std::span<const uint32_t> nameHashes,
                                std::vector<float>& out);
};
