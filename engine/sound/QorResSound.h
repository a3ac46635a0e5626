#pragma once
// A sound bank as a resource: its bytes, once they are there, are registered
// with the sound engine; its ids leave the engine at the update after the
// resource goes.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/resource/QorRes.h"
#include "engine/sound/QorSSoundEng.h"

#include <cstdint>

class QorSSoundEng::QorResSound : public QorRes {
public:
    // What the bank's load has brought so far.
    struct QorBankData {
        QorSharedBuffer::SPtr mBank;
        QorString mPath;
        uint8_t mFailed = 0;
    };

    explicit QorResSound(uint32_t nameHash);
    explicit QorResSound(const char* name);
    ~QorResSound() override;

    // Keeps the bytes and registers them as a bank. A bank the engine
    // refuses (or no engine) is kept out of it and marks the data failed.
    bool setData(QorSharedBuffer* bank);
    void setFailed() { mData->mFailed = 1; }

    bool isFailed() const { return mData->mFailed != 0; }
    QorSharedBuffer* getBank() const { return mData->mBank.get(); }
    const QorString& getPath() const { return mData->mPath; }
    void setPath(const char* path) { mData->mPath = path; }

private:
    QorBankData* mData;
};
