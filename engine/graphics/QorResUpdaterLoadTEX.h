#pragma once
// The loader of stand-alone textures (".tex"). The file is a mip-mapped
// texture container; the loader reads only its size and format and hands the
// whole file to the graphics engine as one container upload:
//
//   0   4  section directory offset, 8 4 section count (read by the back end)
//   24  4  engine texture format code
//   28  2  width, 30 2 height
//   34  1  mip level count (read by the back end)
//
// The directory's first section is the level table: 0 4 offset of its first
// level record, 4 4 record size, 8 4 record count; a level record holds the
// level's pixel offset at 0 and its row pitch at 8, offsets counted from the
// section's start. A file shorter than its header fails.

#include "engine/graphics/QorSGraEngRes.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadTEX : public QorTResUpdaterLoad<QorSGraEng::QorResTexture> {
public:
    QorResUpdaterLoadTEX(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadTEX() override;

    static constexpr uint32_t kHeaderSize = 35;
    // The create-texture flag of a container upload.
    static constexpr uint32_t kContainerFlag = 8;

protected:
    void decode() override;
};
