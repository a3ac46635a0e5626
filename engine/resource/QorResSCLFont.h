#pragma once
// A scalable font: the bytes of a TrueType, TrueType-collection or OpenType
// file, which the font engine hands to FreeType, and the scales its glyph
// sources take.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"

#include <cstdint>

class QorResSCLFont : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSCLFont>;
    using QorRes::QorRes;
    ~QorResSCLFont() override;

    // Null when the file could not be loaded.
    QorSharedBuffer* getData() const { return mData.get(); }
    // Also clears the flag.
    void setData(QorSharedBuffer* buffer);

    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    void setScale(float x, float y) {
        mScaleX = x;
        mScaleY = y;
    }
    uint8_t getFlag() const { return mFlag; }
    void clearFlag() { mFlag = 0; }

private:
    QorSharedBuffer::SPtr mData;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    uint8_t mFlag = 0;
};
