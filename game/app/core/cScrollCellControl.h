#pragma once
// The breakable cells of the stage map. For now it keeps every break asked
// for, in order; the stage map's own breakable chips take them over later.

#include "engine/math/QorVector.h"

#include <cstdint>
#include <vector>

class cScrollCellControl {
public:
    struct Break {
        QorVector3 point;
        uint8_t flag;
    };

    void breakCell(const QorVector3& point, uint8_t flag) { mBreaks.push_back({point, flag}); }
    const std::vector<Break>& getBreaks() const { return mBreaks; }
    void clearBreaks() { mBreaks.clear(); }

private:
    std::vector<Break> mBreaks;
};
