#pragma once
// A bitmap font: the font data up to its sheet (the glyph tables the font
// engine reads) and the sheet as a texture under "diffuse".

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/resource/QorRes.h"

class QorResBMPFont : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResBMPFont>;
    using QorRes::QorRes;
    ~QorResBMPFont() override;

    // Null when the file could not be loaded.
    QorSharedBuffer* getData() const { return mData.get(); }
    void setData(QorSharedBuffer* buffer);
    // Null when the font has no sheet.
    QorSGraEng::QorTextureSet* getTextureSet() const { return mTextureSet.get(); }
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);

private:
    QorSharedBuffer::SPtr mData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
};
