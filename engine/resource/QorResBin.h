#pragma once
// Raw data: a file's bytes kept whole, for files of a kind no handler decodes.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"

class QorResBin : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResBin>;
    using QorRes::QorRes;
    ~QorResBin() override;

    // Null when the file could not be read.
    QorSharedBuffer* getData() const { return mData.get(); }
    void setData(QorSharedBuffer* buffer) { mData = buffer; }

private:
    QorSharedBuffer::SPtr mData;
};
