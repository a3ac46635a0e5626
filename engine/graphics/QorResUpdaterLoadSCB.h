#pragma once
// The loader of scroll maps (".scb"). The leading part of the file, up to the
// diffuse pixels, is the map data the scroll layer reads; after it come the
// chip textures and the palette rows. Little-endian header words:
//
//   0   4  header size; 132 or more carries the palette words
//   72  2  chip texture width, 74 2 height
//   76  4  diffuse pixel offset, which is also the map data's length
//   80  4  normal-map pixel offset (0: none)
//   84  1  diffuse format, 85 1 normal-map format
//   112 4  palette row count (0: none), 116 4 palette offset
//
// Each chip texture takes width x height x 4 bytes whatever its format; the
// palette takes 1024 bytes a row. A file whose header, pixels or palette leave
// its bytes fails and leaves the resource empty.

#include "engine/graphics/QorScroll.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadSCB : public QorTResUpdaterLoad<QorResScroll> {
public:
    QorResUpdaterLoadSCB(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadSCB() override;

    // Why the bytes are not a usable scroll map, or null.
    static const char* checkFile(const uint8_t* data, uint32_t size);

    static constexpr uint32_t kPaletteHeaderSize = 132;

protected:
    void decode() override;
};
