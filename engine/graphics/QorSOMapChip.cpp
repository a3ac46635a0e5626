#include "engine/graphics/QorSOMapChip.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSGraEngRes.h"

#include <algorithm>

namespace {

using G = QorSGraEng;

// 16-bit indices reach 65536 vertices: four a quad.
constexpr uint32_t kMaxQuads = 16384;

} // namespace

G::VertexElements QorSOMapChip::getVertexElements() {
    G::VertexElements elements(2);
    elements[0].mName = "position";
    elements[0].mFormat = 2;
    elements[0].mUsage = 0;
    elements[1].mName = "uv";
    elements[1].mFormat = 1;
    elements[1].mUsage = 4;
    return elements;
}

QorSOMapChip::QorSOMapChip(uint32_t quadCapacity)
    : QorSO(kKind), mQuadCapacity(std::min(quadCapacity, kMaxQuads)), mVertexBuffer(new G::QorResVB),
      mIndexBuffer(new G::QorResIB), mVertexData(new QorSharedBuffer(mQuadCapacity * kQuadSize)),
      mIndexCount(mQuadCapacity * 6) {
    std::fill_n(mVertexData->getData(), mVertexData->getSize(), uint8_t(0));
    G::pushToInstance(G::CmdCreateVB(*mVertexBuffer, 1, getVertexElements(), mQuadCapacity * 4, 1));
    G::pushToInstance(G::CmdCreateIB(*mIndexBuffer, 0, 0, mIndexCount, 0));
    QorTSharedPointer<QorSharedBuffer> indices(new QorSharedBuffer(mIndexCount * 2));
    uint8_t* out = indices->getData();
    for (uint32_t quad = 0; quad < mQuadCapacity; ++quad) {
        const uint32_t first = 4 * quad;
        const uint32_t pattern[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        for (uint32_t i = 0; i < 6; ++i, out += 2) storeUnaligned(out, uint16_t(pattern[i]));
    }
    G::pushToInstance(G::CmdWriteIB(*mIndexBuffer, {indices, 0, indices->getSize()}));
}

QorSOMapChip::~QorSOMapChip() {
    QorSharedInstanceLock lock;
    mVertexData.reset();
    mIndexBuffer.reset();
    mVertexBuffer.reset();
}
