#pragma once
// Skeleton ("skel") and motion ("mot") data, kept whole and read in place by
// the skeleton and its motion player. Both are section tables
// (QorSectionTable.h); the loaders are in QorResUpdaterLoadMotion.h.
//
// Skeleton: element 0 of the root leads to the bone table; a bone record holds
// its name hash at byte 8 and its parent's index (s32, none when negative or
// not below its own) at byte 12.
//
// Motion: bit 0 of the word at byte 24 is the loop flag; element 0 of the
// root leads to the track table. A track (12 bytes) leads to its curve table
// and holds its bone's name hash at byte 8. A curve (32 bytes) leads to its
// 20-byte keys and holds the key count at 8, the channel at 12 and the pre-
// and post-extrapolation modes and repeat counts at 16, 20, 24 and 28.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorResSectionData.h"
#include "engine/graphics/QorSectionTable.h"

#include <cstdint>
#include <set>

class QorResSkeleton : public QorResSectionData {
public:
    using SPtr = QorTSharedPointer<QorResSkeleton>;

    static constexpr uint32_t kBoneSize = 16;

    explicit QorResSkeleton(uint32_t nameHash);
    explicit QorResSkeleton(const char* name);
    ~QorResSkeleton() override;

    // Keeps the data, its first byte and the table its root's element 0 leads
    // to (null when there is none).
    void setData(QorSharedBuffer* data);

    const uint8_t* getBoneTable() const { return mBones.getStart(); }
    // No more bones than the data can hold.
    uint32_t getBoneCount() const { return mBones.getCountWithin(kBoneSize); }
    // Null when the record leaves the data.
    const uint8_t* getBone(uint32_t index) const { return mBones.getElement(index, kBoneSize); }

private:
    QorSectionTable mBones;
};

class QorResMotion : public QorResSectionData {
public:
    using SPtr = QorTSharedPointer<QorResMotion>;

    static constexpr uint32_t kTrackSize = 12;
    static constexpr uint32_t kCurveSize = 32;
    static constexpr uint32_t kKeySize = 20;
    static constexpr uint32_t kLoopFlag = 1;

    explicit QorResMotion(uint32_t nameHash);
    explicit QorResMotion(const char* name);
    ~QorResMotion() override;

    // Keeps the data and the track table, and collects the tracks that move:
    // those with a curve of more than one key.
    void setData(QorSharedBuffer* data);

    // 0 when the data are too short to hold them.
    uint32_t getDataFlags() const;
    bool isLooping() const { return (getDataFlags() & kLoopFlag) != 0; }
    // No more tracks than the data can hold.
    uint32_t getTrackCount() const { return mTracks.getCountWithin(kTrackSize); }
    // Null when the track leaves the data.
    const uint8_t* getTrack(uint32_t index) const { return mTracks.getElement(index, kTrackSize); }
    // Invalid when the track or its table leaves the data.
    QorSectionTable getCurveTable(uint32_t index) const;
    // The curve's keys, when all of them lie inside the data.
    const uint8_t* getKeys(const QorSectionTable& curves, uint32_t index) const;
    const std::set<uint32_t>& getAnimatedBones() const { return mAnimatedBones; }

private:
    QorSectionTable mTracks;
    std::set<uint32_t> mAnimatedBones;
};
