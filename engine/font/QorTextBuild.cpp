// The last step of a built layout: every glyph of the text goes into one font
// texture (reusing what is there by glyph key), the new ones are copied into
// its CPU copy and uploaded in merged boxes, glyphs the sprite stopped using
// are given back, and the quads become the sprite's geometry.

#include "engine/core/QorLittleEndian.h"
#include "engine/font/QorFontTexture.h"
#include "engine/font/QorTextLayout.h"
#include "engine/font/QorTextSprite.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using QorRect = QorRectAllocator::QorRect;
using TextVertex = QorSFontEng::TextVertex;
using GlyphRecord = QorSFontEng::GlyphRecord;

// A chain member whose box with its successor reaches this many texels
// closes an upload.
constexpr uint32_t kUploadArea = 65536;

struct Box {
    uint32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;

    void add(const QorRect& r) {
        const uint32_t x = uint32_t(r.mX), y = uint32_t(r.mY);
        const uint32_t x1 = x + uint32_t(r.mWidth), y1 = y + uint32_t(r.mHeight);
        left = empty ? x : std::min(left, x);
        top = empty ? y : std::min(top, y);
        right = empty ? x1 : std::max(right, x1);
        bottom = empty ? y1 : std::max(bottom, y1);
        empty = false;
    }
    uint32_t area() const { return (right - left) * (bottom - top); }
};

uint32_t unionArea(const QorRect& a, const QorRect& b) {
    Box box;
    box.add(a);
    box.add(b);
    return box.area();
}

// Orders the new rectangles so that each is followed by the one nearest to
// it, and uploads runs of them as one box while the box stays small.
void uploadNewGlyphs(QorSFontEng::QorFontTexture& texture, const std::vector<GlyphRecord>& records,
                     const std::vector<size_t>& fresh) {
    if (fresh.empty()) return;
    std::vector<const QorRect*> pending;
    for (size_t k : fresh) pending.push_back(records[k].rect.get());
    std::vector<const QorRect*> chain{pending.front()};
    std::vector<uint32_t> areas;
    pending.erase(pending.begin());
    while (!pending.empty()) {
        size_t best = 0;
        uint32_t bestArea = unionArea(*chain.back(), *pending[0]);
        for (size_t j = 1; j < pending.size(); ++j) {
            const uint32_t area = unionArea(*chain.back(), *pending[j]);
            if (area < bestArea) {
                best = j;
                bestArea = area;
            }
        }
        areas.push_back(bestArea);
        chain.push_back(pending[best]);
        pending.erase(pending.begin() + std::ptrdiff_t(best));
    }
    areas.push_back(std::numeric_limits<uint32_t>::max());

    Box box;
    for (size_t m = 0; m < chain.size(); ++m) {
        box.add(*chain[m]);
        if (areas[m] < kUploadArea) continue;
        texture.upload(box.left, box.top, box.right - box.left, box.bottom - box.top);
        box = Box();
    }
}

void writeTexCoords(std::vector<TextVertex>& vertices, const std::vector<GlyphRecord>& records,
                    const std::vector<uint32_t>& quadRecords) {
    constexpr float kSize = float(QorSFontEng::QorFontTexture::kSize);
    for (size_t q = 0; q < quadRecords.size(); ++q) {
        const QorRect* r = records[quadRecords[q]].rect.get();
        if (!r) continue;
        const float u0 = float(r->mX) / kSize, u1 = float(r->mX + r->mWidth - 1) / kSize;
        const float v0 = float(r->mY) / kSize, v1 = float(r->mY + r->mHeight - 1) / kSize;
        TextVertex* v = &vertices[4 * q];
        v[0].u = v[2].u = u0;
        v[1].u = v[3].u = u1;
        v[0].v = v[1].v = v0;
        v[2].v = v[3].v = v1;
    }
}

// One mesh record of format 1 (x, y, z, u, v, r, g, b, a) over all quads.
QorSharedBuffer* makeGeometry(const std::vector<TextVertex>& vertices) {
    const uint32_t count = uint32_t(vertices.size());
    const uint32_t indexCount = count * 6 / 4;
    const uint32_t vertexBytes = count * uint32_t(sizeof(TextVertex));
    auto* buffer = new QorSharedBuffer(28 + vertexBytes + 2 * indexCount);
    uint8_t* d = buffer->getData();
    const uint32_t header[7] = {1, 24, 1, 24, 24 + vertexBytes, count, indexCount};
    for (uint32_t i = 0; i < 7; ++i) storeUnaligned(d + 4 * i, header[i]);
    uint8_t* at = d + 28;
    for (const TextVertex& v : vertices) {
        for (const float f : {v.x, v.y, v.z, v.u, v.v, v.r, v.g, v.b, v.a}) {
            storeUnaligned(at, f);
            at += 4;
        }
    }
    for (uint32_t q = 0; q < count / 4; ++q) {
        for (const uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) {
            storeUnaligned(at, uint16_t(4 * q + k));
            at += 2;
        }
    }
    return buffer;
}

} // namespace

QorSFontEng::QorFontTexture* QorSFontEng::createFontTexture() {
    QorFontTexture::SPtr texture(new QorFontTexture);
    mTextures.push_back(texture);
    return texture.get();
}

bool QorSFontEng::placeGlyphs(QorFontTexture& texture, std::vector<GlyphRecord>& records,
                              std::vector<size_t>& fresh) {
    fresh.clear();
    std::map<uint32_t, QorFontTexture::RectPtr> placed;
    for (size_t k = 0; k < records.size(); ++k) {
        GlyphRecord& record = records[k];
        if (auto it = texture.mGlyphRects.find(record.hash); it != texture.mGlyphRects.end()) {
            record.rect = it->second;
        } else if (auto earlier = placed.find(record.hash); earlier != placed.end()) {
            record.rect = earlier->second;
        } else if (record.glyph) {
            record.rect = texture.mAllocator->allocate(record.glyph->mWidth, record.glyph->mHeight);
            if (!record.rect) {
                for (GlyphRecord& r : records) r.rect.reset();
                fresh.clear();
                return false;
            }
            placed[record.hash] = record.rect;
            fresh.push_back(k);
        }
    }
    return true;
}

void QorSFontEng::buildText(QorTextSprite& sprite, std::vector<GlyphRecord>& records,
                            std::vector<TextVertex>& vertices, const std::vector<uint32_t>& quadRecords,
                            const std::set<uint32_t>& previous) {
    QorFontTexture::SPtr chosen;
    std::vector<size_t> fresh;
    // A text that an empty texture cannot take fits no new texture either.
    bool emptyFailed = false;
    for (const QorFontTexture::SPtr& texture : mTextures) {
        if (placeGlyphs(*texture, records, fresh)) {
            chosen = texture;
            break;
        }
        emptyFailed = emptyFailed || texture->mGlyphRects.empty();
    }
    if (!chosen && !emptyFailed) {
        QorFontTexture* texture = createFontTexture();
        if (placeGlyphs(*texture, records, fresh)) chosen = texture;
    }

    if (chosen && chosen == sprite.mTexture) {
        for (const uint32_t hash : previous) {
            auto it = sprite.mGlyphRects.find(hash);
            if (it == sprite.mGlyphRects.end()) continue;
            // Held by the texture's map and this sprite only: no other sprite uses it.
            if (it->second->getRefCount() == 2) chosen->releaseGlyph(hash);
            sprite.mGlyphRects.erase(it);
        }
    } else {
        sprite.releaseGlyphs();
    }

    if (chosen && !quadRecords.empty()) {
        for (const size_t k : fresh) chosen->copyGlyph(*records[k].rect, *records[k].glyph);
        uploadNewGlyphs(*chosen, records, fresh);
        for (const GlyphRecord& record : records) {
            if (!record.rect) continue;
            chosen->mGlyphRects[record.hash] = record.rect;
            sprite.mGlyphRects[record.hash] = record.rect;
        }
        writeTexCoords(vertices, records, quadRecords);
        sprite.mTexture = chosen;
        sprite.mSprite->setTextureSet(chosen->mTextureSet.get());
    }

    QorSharedBuffer::SPtr geometry(makeGeometry(vertices));
    sprite.mSprite->setGeometry(geometry.get(), 0);
}
