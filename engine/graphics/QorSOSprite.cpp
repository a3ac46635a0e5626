#include "engine/graphics/QorSOSprite.h"

#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Vector.h"

#include <algorithm>

QorSOSprite::QorSOSprite() : QorSO(2) {}
QorSOSprite::~QorSOSprite() = default;

void QorSOSprite::setGeometry(QorSharedBuffer* buffer, uint32_t index) {
    mGeometry = buffer;
    if (!buffer) return;
    if (index < QorObjSeqData::getMeshCount(buffer->getData(), buffer->getSize())) mMeshIndex = index;
}

void QorSOSprite::clearDrawEntries() {
    mQuads.clear();
    mGeometry.reset();
    mMeshIndex = 0;
    setTextureSet(nullptr);
}

void QorSOSprite::setQuads(const std::vector<QorQuad>& quads, QorSGraEng::QorTextureSet* textureSet) {
    mQuads = quads;
    setTextureSet(textureSet);
}

void QorSOSprite::setTrail(const float* points, uint32_t count, float width) {
    mTrailVertices.clear();
    mTrailIndices.clear();
    if (count < 2) return;
    const auto position = [points](uint32_t i) {
        const float* p = points + 10 * size_t(i);
        return math::Vector3{p[0], p[1], p[2]};
    };
    // Across the segment from a to b, seen along the facing; a fixed vector
    // when the segment or the facing has no length.
    const auto across = [](const math::Vector3& a, const math::Vector3& b, const float* facing) {
        const math::Vector3 direction{b.x - a.x, b.y - a.y, b.z - a.z};
        const math::Vector3 side = math::cross(direction, math::Vector3{facing[0], facing[1], facing[2]});
        const float length = math::length(side);
        if (!(length > 0.0f)) return math::Vector3{0.0f, 1.0f, 0.0f};
        return math::Vector3{side.x / length, side.y / length, side.z / length};
    };
    for (uint32_t i = 0; i < count; ++i) {
        const float* point = points + 10 * size_t(i);
        const math::Vector3 at = position(i);
        math::Vector3 side;
        if (i == 0) {
            side = across(at, position(1), point + 3);
        } else if (i + 1 == count) {
            side = across(position(i - 1), at, point + 3);
        } else {
            const math::Vector3 before = across(position(i - 1), at, point + 3);
            const math::Vector3 after = across(at, position(i + 1), point + 3);
            side = {(before.x + after.x) / 2.0f, (before.y + after.y) / 2.0f, (before.z + after.z) / 2.0f};
        }
        const float half = width / 2.0f;
        for (const float sign : {1.0f, -1.0f}) {
            QorTrailVertex vertex;
            vertex.position[0] = at.x + sign * half * side.x;
            vertex.position[1] = at.y + sign * half * side.y;
            vertex.position[2] = at.z + sign * half * side.z;
            std::copy(point + 6, point + 8, vertex.uv1);
            std::copy(point + 8, point + 10, vertex.uv2);
            mTrailVertices.push_back(vertex);
        }
    }
    for (uint32_t i = 0; i + 1 < count; ++i) {
        // Quad corners: this point's pair, then the next point's in reverse.
        const uint16_t q[4] = {uint16_t(2 * i), uint16_t(2 * i + 1), uint16_t(2 * i + 3),
                               uint16_t(2 * i + 2)};
        for (const int k : {0, 1, 2, 0, 2, 3}) mTrailIndices.push_back(q[k]);
    }
}
