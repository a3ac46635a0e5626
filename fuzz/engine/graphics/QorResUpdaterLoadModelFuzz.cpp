// Model files from outside: the same bytes as geometry, model information
// and material. Every table, record and data range must be checked against
// the bytes; what leaves them is left out, never read.

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResUpdaterLoadModel.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSSceneGraphEng.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// Commands are recorded and uniform values stored, as in the game.
struct Engines {
    Engines() {
        QorSGraEng::create();
        QorSSceneGraphEng::create();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    static Engines engines;
    QorSGraEng::getInstance()->newCmdBuffer();
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->getData(), data, size);
    QorTSharedPointer<QorResUpdaterLoadMDLG> geometry(new QorResUpdaterLoadMDLG(0x3D1u, buffer.get()));
    QorTSharedPointer<QorResUpdaterLoadMDLI> info(new QorResUpdaterLoadMDLI(0x3D2u, buffer.get()));
    QorTSharedPointer<QorResUpdaterLoadMAT> material(new QorResUpdaterLoadMAT(0x3D3u, buffer.get()));
    return 0;
}
