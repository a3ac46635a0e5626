#include "engine/graphics/QorScrollPlayers.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSOMapChip.h"

#include <cmath>
#include <cstring>

namespace {

// Record fields shared by the map's animation tables.
constexpr uint32_t kFirstValue = 8;
constexpr uint32_t kSecondValue = 10;

// Key sizes: the fields each key kind reads.
constexpr uint32_t kSequenceKeySize = 4;
constexpr uint32_t kChipAnimeKeySize = 4;
constexpr uint32_t kColorKeySize = 6;
constexpr uint32_t kAutoScrollKeySize = 10;

float* colorOf(QorColor& color, uint32_t component) {
    float* components[4] = {&color.r, &color.g, &color.b, &color.a};
    return components[component];
}

} // namespace

// ---- sequences ----

QorScroll::QorSequencePlayer::QorSequencePlayer(QorScroll& owner, const uint8_t* record, const uint8_t* keys)
    : QorScrollKeyPlayer(record, keys, loadLE32(owner.mData + 12), 2), mOwner(owner) {}

QorScroll::QorSequencePlayer* QorScroll::QorSequencePlayer::create(QorScroll& owner, const uint8_t* table,
                                                                   const uint8_t* record) {
    const uint8_t* keys = owner.keysOf(table, record, loadLE32(owner.mData + 12), kSequenceKeySize);
    return keys ? new QorSequencePlayer(owner, record, keys) : nullptr;
}

bool QorScroll::QorSequencePlayer::update(float dt) {
    if (catchUp([this](const uint8_t* key) {
            // A run of entries onto the run starting at the first target chip.
            const uint32_t count = loadLE16(mRecord + kSecondValue);
            uint8_t* source = mOwner.texCoordsAt(loadLE16(key), count);
            uint8_t* target = mOwner.texCoordsAt(loadLE16(mRecord + kFirstValue), count);
            if (source && target) std::memmove(target, source, size_t(count) * 8);
        }))
        return true;
    mTime += dt;
    return false;
}

// ---- chip animations ----

QorScroll::QorCAnimePlayer::QorCAnimePlayer(QorScroll& owner, const uint8_t* record, const uint8_t* keys,
                                            const uint8_t* chipList)
    : QorScrollKeyPlayer(record, keys, loadLE32(owner.mData + 100), 2), mOwner(owner), mChipList(chipList) {}

QorScroll::QorCAnimePlayer* QorScroll::QorCAnimePlayer::create(QorScroll& owner, const uint8_t* table,
                                                               const uint8_t* record) {
    const uint8_t* keys = owner.keysOf(table, record, loadLE32(owner.mData + 100), kChipAnimeKeySize);
    if (!keys || !owner.mChipListTable) return nullptr;
    const uint64_t at = uint64_t(owner.mChipListTable - owner.mData) +
                        uint64_t(loadLE16(record + kFirstValue)) * loadLE32(owner.mData + 88);
    if (!owner.inside(at, 8)) return nullptr;
    return new QorCAnimePlayer(owner, record, keys, owner.mData + at);
}

bool QorScroll::QorCAnimePlayer::update(float dt) {
    if (catchUp([this](const uint8_t* key) {
            const uint32_t n = loadLE16(mChipList);
            const uint64_t list = uint64_t(mOwner.mChipListTable - mOwner.mData) + loadLE32(mChipList + 4);
            const uint64_t frame = loadLE16(key);
            // The targets, then n sources per frame.
            if (!mOwner.inside(list, (frame + 2) * n * 2)) return;
            const uint8_t* chips = mOwner.mData + list;
            for (uint32_t i = 0; i < n; ++i) {
                uint8_t* target = mOwner.texCoordsAt(loadLE16(chips + 2 * i), 1);
                uint8_t* source = mOwner.texCoordsAt(loadLE16(chips + 2 * ((frame + 1) * n + i)), 1);
                if (target && source) std::memmove(target, source, 8);
            }
        }))
        return true;
    mTime += dt;
    return false;
}

// ---- colour animations ----

QorScroll::QorLayer::QorColorAnimePlayer::QorColorAnimePlayer(QorLayer& owner, const uint8_t* record,
                                                              const uint8_t* keys, uint32_t keyStride)
    : QorScrollKeyPlayer(record, keys, keyStride, 4), mOwner(owner) {}

QorScroll::QorLayer::QorColorAnimePlayer*
QorScroll::QorLayer::QorColorAnimePlayer::create(QorLayer& owner, const uint8_t* table,
                                                 const uint8_t* record) {
    const uint32_t stride = loadLE32(owner.mOwner->mData + 156);
    const uint8_t* keys = owner.mOwner->keysOf(table, record, stride, kColorKeySize);
    return keys ? new QorColorAnimePlayer(owner, record, keys, stride) : nullptr;
}

bool QorScroll::QorLayer::QorColorAnimePlayer::update(float dt) {
    QorSOMapChip& chip = *mOwner.mMapChip;
    QorColor& color = loadLE16(mRecord + kSecondValue) != 0 ? chip.mAddColor : chip.mModColor;
    if (catchUp([&](const uint8_t*) {
            for (uint32_t c = 0; c < 4; ++c) mStart[c] = *colorOf(color, c);
        }))
        return true;
    const uint32_t component = loadLE16(mRecord + kFirstValue);
    if (component <= 3) {
        const float target = loadLEF32(key(mIndex));
        const float d = duration(mIndex);
        // A held loop of empty keys stands at its key's value.
        const float part = d == 0.0f ? 1.0f : mTime / d;
        *colorOf(color, component) = (target - mStart[component]) * part + mStart[component];
    }
    mTime += dt;
    return false;
}

// ---- auto-scroll sequences ----

QorScroll::QorLayer::QorAutoScrollSeqPlayer::QorAutoScrollSeqPlayer(QorLayer& owner, const uint8_t* record,
                                                                    const uint8_t* keys, uint32_t keyStride)
    : QorScrollKeyPlayer(record, keys, keyStride, 8), mOwner(owner) {
    const QorScroll& scroll = *owner.mOwner;
    mPeriod[0] = float(loadLE16(record + kFirstValue)) * scroll.getCellWidth();
    mPeriod[1] = float(loadLE16(record + kSecondValue)) * scroll.getCellHeight();
}

QorScroll::QorLayer::QorAutoScrollSeqPlayer*
QorScroll::QorLayer::QorAutoScrollSeqPlayer::create(QorLayer& owner, const uint8_t* table,
                                                    const uint8_t* record) {
    const uint32_t stride = loadLE32(owner.mOwner->mData + 168);
    const uint8_t* keys = owner.mOwner->keysOf(table, record, stride, kAutoScrollKeySize);
    return keys ? new QorAutoScrollSeqPlayer(owner, record, keys, stride) : nullptr;
}

bool QorScroll::QorLayer::QorAutoScrollSeqPlayer::update(float dt) {
    if (catchUp([this](const uint8_t* key) {
            mOwner.mAutoSpeed[0] = loadLEF32(key);
            mOwner.mAutoSpeed[1] = loadLEF32(key + 4);
            mOwner.mAutoSpeed[2] = 0.0f;
            std::memcpy(mOwner.mAutoPeriod, mPeriod, sizeof mPeriod);
        }))
        return true;
    mTime += dt;
    return false;
}
