#pragma once
// The loaders of sprite animations. A ".ssbpi" container holds the kit's
// ".ssbp" animation data, the images the animation draws from and one
// further data block; its loader registers the data with the kit under the
// key of a new QorResSSBP, uploads one texture per image and hands each to
// the kit. The bare ".ssbp" loader registers a file that holds only the
// animation data; the kit then gets no textures from it.
//
// The container is read as stored (no deciphering), little-endian, offsets
// from the start of the file:
//
//   2   2  image entry size (the image table's stride, at least 25)
//   4   4  offset of the first image entry
//   8   4  offset and 12 4 size of the animation data
//   16  1  number of image entries
//   20  4  offset and 24 4 size of the further data block
//
//   image entry: 0 pixel offset, 4 pixel size, 8 image key (name hash of the
//   image's file name), 12 texture slot key, 16 width, 20 height (4 bytes
//   each), 24 pixel format (1 byte)
//
// The whole container is checked before anything is made: one whose blocks
// or images leave its bytes fails and leaves the resource empty.

#include "engine/graphics/QorResSSBP.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadSSBPI : public QorTResUpdaterLoad<QorResSSBPI> {
public:
    // The file engine's kind: names the animation "%08x.ssbp" of the key.
    QorResUpdaterLoadSSBPI(uint32_t nameHash, QorSharedBuffer* buffer);
    // Reads the file from the resource folder; images are looked for beside it.
    QorResUpdaterLoadSSBPI(const char* path, bool async);
    ~QorResUpdaterLoadSSBPI() override;

    // Why the bytes are not a usable container, or null.
    static const char* checkFile(const uint8_t* data, uint32_t size);

    static constexpr uint32_t kHeaderSize = 28;
    static constexpr uint32_t kImageEntrySize = 25;

protected:
    void decode() override;
};

class QorResUpdaterLoadSSBP : public QorTResUpdaterLoad<QorResSSBP> {
public:
    QorResUpdaterLoadSSBP(const char* path, bool async);
    ~QorResUpdaterLoadSSBP() override;

protected:
    void decode() override;
};
