#pragma once
// The loader of stand-alone shader files (".sdf"). The file starts with one
// shader entry laid out as in object sequences, its offsets counted from the
// file's start (little-endian):
//
//   4   1  stage: 0 vertex, 1 pixel
//   5   1  vertex element count (stage 0 only), 6 2 element record size
//   8   4  vertex element table offset
//   12  4  description size, 16 4 description offset
//   20  4  code size (0: the rest of the file), 24 4 code offset (outside the
//          file: 0)
//
// A vertex element record holds three 32-bit codes and the offset of its
// NUL-terminated name. The shader joins the pool under the file's key and the
// scene graph's default pass under the same key; its code is uploaded from the
// file's own bytes. A file whose header, elements, names, description or code
// leave its bytes fails and makes no shader.

#include "engine/graphics/QorSGraEngRes.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadSDF : public QorTResUpdaterLoad<QorSGraEng::QorResSeparateShader> {
public:
    QorResUpdaterLoadSDF(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadSDF() override;

    bool isDone() const { return mDone != 0; }

    // Why the bytes are not a usable shader file, or null.
    static const char* checkFile(const uint8_t* data, uint32_t size);

    static constexpr uint32_t kHeaderSize = 28;
    static constexpr uint32_t kVertexElementSize = 16;

protected:
    void decode() override;

private:
    uint32_t mKey;
    uint8_t mDone = 0;
};
