#include "engine/graphics/QorPaletteAnimePlayer.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorSGraEngRes.h"

namespace {

// Record fields.
constexpr uint32_t kRecordStride = 12;
constexpr uint32_t kSubRecordStride = 16;
constexpr uint32_t kFrameStride = 20;
constexpr uint32_t kDefaultRow = 24;
constexpr uint32_t kFirstEntry = 32;
constexpr uint32_t kEntriesPerFrame = 36;
constexpr uint32_t kColorData = 40;
constexpr uint32_t kSubTree = 48;
constexpr uint32_t kRecordSize = 52;
// Sub-record fields.
constexpr uint32_t kFrameCount = 12;
constexpr uint32_t kContinueFrame = 14;
constexpr uint32_t kFrames = 16;
constexpr uint32_t kSubRecordSize = 20;
// A frame: colour-set index, then its duration.
constexpr uint32_t kFrameSize = 4;
constexpr uint32_t kNoChild = 0xFFFFFFFFu;

} // namespace

QorPaletteAnimePlayer::QorPaletteAnimePlayer(QorSharedBuffer* paletteData, const uint8_t* table,
                                             uint32_t setId, uint32_t animeId, uint32_t row)
    : QorKeyPlayer(nullptr, 0, 2), mPaletteData(paletteData) {
    const uint8_t* data = paletteData ? paletteData->getData() : nullptr;
    if (!data || !table || table < data || table >= data + paletteData->getSize()) return;
    mTableOffset = uint64_t(table - data);
    if (!inside(mTableOffset, kRecordSize)) return;
    mRecord = find(mTableOffset, loadLE32(table + kRecordStride), kRecordSize, setId);
    if (!mRecord) return;
    mRow = row < 256 ? row : mRecord[kDefaultRow];
    mFirstIndex = loadLE32(mRecord + kFirstEntry);
    mColorCount = loadLE32(mRecord + kEntriesPerFrame);
    mColorData = mTableOffset + loadLE32(mRecord + kColorData);
    mSubRecord = find(mTableOffset + loadLE32(mRecord + kSubTree), loadLE32(table + kSubRecordStride),
                      kSubRecordSize, animeId);
    if (!mSubRecord) return;
    const uint32_t frameStride = loadLE32(mRecord + kFrameStride);
    const uint64_t frames = mTableOffset + loadLE32(mSubRecord + kFrames);
    if (frameStride < kFrameSize ||
        !inside(frames, uint64_t(loadLE16(mSubRecord + kFrameCount)) * frameStride)) {
        mSubRecord = nullptr;
        return;
    }
    setKeys(data + frames, frameStride);
}

QorPaletteAnimePlayer::~QorPaletteAnimePlayer() = default;

bool QorPaletteAnimePlayer::inside(uint64_t offset, uint64_t length) const {
    return mPaletteData && isInside(offset, length, mPaletteData->getSize());
}

const uint8_t* QorPaletteAnimePlayer::find(uint64_t offset, uint32_t stride, uint32_t size,
                                           uint32_t id) const {
    if (stride < size) return nullptr;
    const uint8_t* data = mPaletteData->getData();
    uint64_t index = 0;
    // A tree no deeper than the data could hold; a cycle ends here.
    for (uint64_t steps = 0; steps <= mPaletteData->getSize() / stride; ++steps) {
        const uint64_t at = offset + index * stride;
        if (!inside(at, size)) return nullptr;
        const uint8_t* record = data + at;
        const uint32_t recordId = loadLE32(record);
        if (recordId == id) return record;
        index = loadLE32(record + (id < recordId ? 4 : 8));
        if (index == kNoChild) return nullptr;
    }
    return nullptr;
}

bool QorPaletteAnimePlayer::step(float delta) {
    if (!mRecord || !mSubRecord) return true;
    const uint16_t next = loadLE16(mSubRecord + kContinueFrame);
    mFrameChanged = false;
    if (catchUp(loadLE16(mSubRecord + kFrameCount), next == 0xFFFF ? -1 : int64_t(next),
                [this](const uint8_t* frame) {
                    mFrameChanged = true;
                    const uint64_t at = mColorData + uint64_t(loadLE16(frame)) * mColorCount * 4;
                    mColors = inside(at, uint64_t(mColorCount) * 4) ? mPaletteData->getData() + at : nullptr;
                }))
        return true;
    mTime += delta;
    return false;
}

void QorPaletteAnimePlayer::writeFrame(QorSGraEng::QorResTexture* palette) const {
    if (!palette || !mFrameChanged || !mColors) return;
    // The frame's colours stay in the data; the command takes its own copy.
    QorTSharedPointer<QorSharedBuffer> copy(QorSharedBuffer::createCopy(mColors, mColorCount * 4));
    QorSGraEng::pushToInstance(QorSGraEng::CmdWriteTex(*palette, {copy, 0, copy->getSize()}, 0,
                                                       int32_t(mFirstIndex), int32_t(mRow),
                                                       int32_t(mColorCount), 1));
}
