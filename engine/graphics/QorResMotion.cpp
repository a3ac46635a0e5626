#include "engine/graphics/QorResMotion.h"

#include "engine/core/QorLittleEndian.h"

namespace {
QorSectionTable firstSection(QorSharedBuffer* data) {
    return data ? QorSectionTable::at(data->getData(), data->getSize(), 0).getSection(0) : QorSectionTable();
}
} // namespace

QorResSkeleton::QorResSkeleton(uint32_t nameHash) : QorRes(nameHash) {}
QorResSkeleton::QorResSkeleton(const char* name) : QorRes(name) {}

QorResSkeleton::~QorResSkeleton() {
    QorSharedInstanceLock lock;
    mData.reset();
}

void QorResSkeleton::setData(QorSharedBuffer* data) {
    {
        QorSharedInstanceLock lock;
        mData = data;
    }
    mDataStart = data ? data->getData() : nullptr;
    mBones = firstSection(data);
}

// ---------------------------------------------------------------------------

QorResMotion::QorResMotion(uint32_t nameHash) : QorRes(nameHash) {}
QorResMotion::QorResMotion(const char* name) : QorRes(name) {}

QorResMotion::~QorResMotion() {
    QorSharedInstanceLock lock;
    mData.reset();
}

void QorResMotion::setData(QorSharedBuffer* data) {
    {
        QorSharedInstanceLock lock;
        mData = data;
    }
    mDataStart = data ? data->getData() : nullptr;
    mTracks = firstSection(data);
    mAnimatedBones.clear();
    const uint32_t count = getTrackCount();
    for (uint32_t t = 0; t < count; ++t) {
        const uint8_t* track = getTrack(t);
        // Tracks past the end of the data end the table.
        if (!track) break;
        const QorSectionTable curves = getCurveTable(t);
        const uint32_t curveCount = curves.getCount();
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
    return mData && isInside(24, 4, mData->getSize()) ? loadLE32(mDataStart + 24) : 0;
}

QorSectionTable QorResMotion::getCurveTable(uint32_t index) const {
    return getTrack(index) ? mTracks.getSection(index) : QorSectionTable();
}

const uint8_t* QorResMotion::getKeys(const QorSectionTable& curves, uint32_t index) const {
    const uint8_t* curve = curves.getElement(index, kCurveSize);
    if (!curve || !mData) return nullptr;
    const uint64_t at = uint64_t(curves.getBase()) + loadLE32(curve);
    const uint64_t bytes = uint64_t(loadLE32(curve + 8)) * kKeySize;
    return isInside(at, bytes, mData->getSize()) ? mDataStart + at : nullptr;
}
