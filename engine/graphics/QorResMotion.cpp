#include "engine/graphics/QorResMotion.h"

#include "engine/core/QorLittleEndian.h"

QorResSkeleton::QorResSkeleton(uint32_t nameHash) : QorResSectionData(nameHash) {}
QorResSkeleton::QorResSkeleton(const char* name) : QorResSectionData(name) {}

QorResSkeleton::~QorResSkeleton() = default;

void QorResSkeleton::setData(QorSharedBuffer* data) {
    mBones = keepData(data);
}

// ---------------------------------------------------------------------------

QorResMotion::QorResMotion(uint32_t nameHash) : QorResSectionData(nameHash) {}
QorResMotion::QorResMotion(const char* name) : QorResSectionData(name) {}

QorResMotion::~QorResMotion() = default;

void QorResMotion::setData(QorSharedBuffer* data) {
    mTracks = keepData(data);
    mAnimatedBones.clear();
    const uint32_t count = getTrackCount();
    for (uint32_t t = 0; t < count; ++t) {
        const uint8_t* track = getTrack(t);
        // Tracks past the end of the data end the table.
        if (!track) break;
        const QorSectionTable curves = getCurveTable(t);
        const uint32_t curveCount = curves.getCountWithin(kCurveSize);
        for (uint32_t c = 0; c < curveCount; ++c) {
            const uint8_t* curve = curves.getElement(c, kCurveSize);
            if (!curve) break;
            if (loadLE32(curve + 8) > 1) {
                mAnimatedBones.insert(loadLE32(track + 8));
                break;
            }
        }
    }
}

uint32_t QorResMotion::getDataFlags() const {
    return getData() && isInside(24, 4, getData()->getSize()) ? loadLE32(getDataStart() + 24) : 0;
}

QorSectionTable QorResMotion::getCurveTable(uint32_t index) const {
    return getTrack(index) ? mTracks.getSection(index) : QorSectionTable();
}

const uint8_t* QorResMotion::getKeys(const QorSectionTable& curves, uint32_t index) const {
    const uint8_t* curve = curves.getElement(index, kCurveSize);
    if (!curve || !getData()) return nullptr;
    const uint64_t at = uint64_t(curves.getBase()) + loadLE32(curve);
    const uint64_t bytes = uint64_t(loadLE32(curve + 8)) * kKeySize;
    return isInside(at, bytes, getData()->getSize()) ? getDataStart() + at : nullptr;
}
