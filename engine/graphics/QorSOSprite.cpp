#include "engine/graphics/QorSOSprite.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace {

const uint32_t sDiffuseKey = calcNameHash("diffuse");

constexpr uint32_t kRecordAt = 4;
constexpr uint32_t kVerticesAt = 28;
constexpr uint32_t kFormat0Size = 20;
constexpr uint32_t kFormat1Size = 36;

// A one-record buffer: header, record, then vertex and index room.
QorSharedBuffer* newSingleRecord(uint32_t format, uint32_t vertexCount, uint32_t indexCount) {
    const uint32_t stride = format == 0 ? kFormat0Size : kFormat1Size;
    const uint32_t indicesAt = kVerticesAt + stride * vertexCount;
    auto* buffer = new QorSharedBuffer(indicesAt + 2 * indexCount);
    uint8_t* d = buffer->getData();
    const uint32_t header[7] = {1, 24, format, 24, indicesAt - kRecordAt, vertexCount, indexCount};
    for (uint32_t i = 0; i < 7; ++i) storeUnaligned(d + 4 * i, header[i]);
    return buffer;
}

void appendFloats(uint8_t*& at, std::initializer_list<float> values) {
    for (const float v : values) {
        storeUnaligned(at, v);
        at += 4;
    }
}

// Indices of quad q: two triangles over its four corners.
void putQuadIndices(uint8_t*& at, uint32_t q) {
    for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        storeUnaligned(at, uint16_t(4 * q + k));
        at += 2;
    }
}

QorSGraEng::QorResTexture* diffuseOf(QorSGraEng::QorTextureSet* set) {
    return set->findTexture(sDiffuseKey);
}

} // namespace

uint32_t QorSOSprite::getDiffuseKey() {
    return sDiffuseKey;
}

QorSOSprite::QorSOSprite() : QorSO(2) {}

QorSOSprite::~QorSOSprite() {
    QorSharedInstanceLock lock;
    mGeometry.reset();
}

void QorSOSprite::releaseGeometry() {
    {
        QorSharedInstanceLock lock;
        mGeometry.reset();
    }
    mMeshRecord = nullptr;
}

void QorSOSprite::setGeometry(QorSharedBuffer* buffer, uint32_t index) {
    if (!buffer) {
        releaseGeometry();
        return;
    }
    {
        QorSharedInstanceLock lock;
        mGeometry = buffer;
    }
    mMeshRecord = QorObjSeqData::getMesh(buffer->getData(), buffer->getSize(), index);
}

void QorSOSprite::clearDrawEntries() {
    releaseGeometry();
    setTextureSet(nullptr);
}

void QorSOSprite::setQuads(const std::vector<QuadDesc>& quads, QorSGraEng::QorTextureSet* textureSet) {
    if (!textureSet) return;
    const uint32_t n = uint32_t(std::min<size_t>(quads.size(), kMaxQuads));
    float W = 0.0f, H = 0.0f;
    if (n != 0) {
        // The set must hold a "diffuse" texture; without one the size reads as 0.
        if (const QorSGraEng::QorResTexture* texture = diffuseOf(textureSet)) {
            W = float(texture->mWidth);
            H = float(texture->mHeight);
        }
    }
    QorTSharedPointer<QorSharedBuffer> buffer(newSingleRecord(1, 4 * n, 6 * n));
    uint8_t* v = buffer->getData() + kVerticesAt;
    uint8_t* ix = v + kFormat1Size * 4 * n;
    static const PixelRect kNoRegion;
    for (uint32_t q = 0; q < n; ++q) {
        const QuadDesc& d = quads[q];
        const PixelRect& r = d.region ? *d.region : kNoRegion;
        const float left = d.centreX - d.width * 0.5f, bottom = d.centreY - d.height * 0.5f;
        const float right = left + d.width, top = bottom + d.height;
        // The sums stay unsigned before they turn to float.
        const float u0 = (float(r.x) + 1.0f) / W, u1 = (float(r.x + r.width) - 1.0f) / W;
        const float v0 = (float(r.y) + 1.0f) / H, v1 = (float(r.y + r.height) - 1.0f) / H;
        const float corners[4][4] = {
            {left, bottom, u0, v1}, {left, top, u0, v0}, {right, top, u1, v0}, {right, bottom, u1, v1}};
        for (int k = 0; k < 4; ++k) {
            const float* c = d.colors[k];
            appendFloats(v, {corners[k][0], corners[k][1], 0.0f, corners[k][2], corners[k][3], c[0], c[1],
                             c[2], c[3]});
        }
        putQuadIndices(ix, q);
    }
    setGeometry(buffer.get(), 0);
    setTextureSet(textureSet);
}

void QorSOSprite::setWholeTexture(const float color[4], QorSGraEng::QorTextureSet* textureSet) {
    if (!textureSet) return;
    float W = 0.0f, H = 0.0f;
    if (const QorSGraEng::QorResTexture* texture = diffuseOf(textureSet)) {
        W = float(texture->mWidth);
        H = float(texture->mHeight);
    }
    QorTSharedPointer<QorSharedBuffer> buffer(newSingleRecord(1, 4, 6));
    uint8_t* v = buffer->getData() + kVerticesAt;
    const float x0 = -W * 0.5f, y0 = -H * 0.5f;
    const float corners[4][4] = {
        {x0, y0, 0, 1}, {x0, H + y0, 0, 0}, {W + x0, H + y0, 1, 0}, {W + x0, y0, 1, 1}};
    for (const auto& c : corners)
        appendFloats(v, {c[0], c[1], 0.0f, c[2], c[3], color[0], color[1], color[2], color[3]});
    putQuadIndices(v, 0);
    setGeometry(buffer.get(), 0);
    setTextureSet(textureSet);
}

void QorSOSprite::setRibbon(const std::vector<RibbonPoint>& points, float width) {
    const uint32_t n = uint32_t(std::min<size_t>(points.size(), kMaxRibbonPoints));
    if (n < 2) {
        releaseGeometry();
        return;
    }
    using math::Vector3;
    const auto at = [&points](uint32_t k) {
        const float* p = points[k].position;
        return Vector3{p[0], p[1], p[2]};
    };
    const auto across = [&points](uint32_t k, const Vector3& segment) {
        const float* nk = points[k].normal;
        return math::cross(Vector3{nk[0], nk[1], nk[2]}, segment);
    };
    const auto minus = [](const Vector3& a, const Vector3& b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
    };
    std::vector<Vector3> sides(n);
    for (uint32_t k = 0; k < n; ++k) {
        Vector3 s;
        if (k == 0) {
            s = across(0, minus(at(1), at(0)));
        } else if (k + 1 == n) {
            s = across(k, minus(at(k), at(k - 1)));
        } else {
            const Vector3 a = across(k, minus(at(k), at(k - 1))), b = across(k, minus(at(k + 1), at(k)));
            s = Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
        }
        const float length = math::length(s);
        sides[k] =
            length > 0.0f ? Vector3{s.x / length, s.y / length, s.z / length} : Vector3{0.0f, 0.0f, 0.0f};
    }
    const uint32_t segments = n - 1;
    QorTSharedPointer<QorSharedBuffer> buffer(newSingleRecord(0, 4 * segments, 6 * segments));
    uint8_t* v = buffer->getData() + kVerticesAt;
    uint8_t* ix = v + kFormat0Size * 4 * segments;
    const float h = width * 0.5f;
    const auto put = [&](uint32_t k, float sign, const float* uv) {
        const Vector3 p = at(k);
        const Vector3& s = sides[k];
        appendFloats(v, {p.x + sign * s.x * h, p.y + sign * s.y * h, p.z + sign * s.z * h, uv[0], uv[1]});
    };
    for (uint32_t j = 0; j < segments; ++j) {
        put(j, -1.0f, points[j].uv1);
        put(j + 1, -1.0f, points[j + 1].uv1);
        put(j + 1, 1.0f, points[j + 1].uv2);
        put(j, 1.0f, points[j].uv2);
        putQuadIndices(ix, j);
    }
    setGeometry(buffer.get(), 0);
}
