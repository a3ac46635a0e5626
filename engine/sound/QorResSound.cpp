#include "engine/sound/QorResSound.h"

QorSSoundEng::QorResSound::QorResSound(uint32_t nameHash) : QorRes(nameHash), mData(new QorBankData) {}

QorSSoundEng::QorResSound::QorResSound(const char* name) : QorRes(name), mData(new QorBankData) {}

QorSSoundEng::QorResSound::~QorResSound() {
    // Players already started hold the bank themselves; the engine drops the
    // ids at its next update.
    if (mData->mBank)
        if (QorSSoundEng* sound = QorSSoundEng::getInstance()) sound->queueBankRelease(mData->mBank.get());
    delete mData;
}

bool QorSSoundEng::QorResSound::setData(QorSharedBuffer* bank) {
    QorSSoundEng* sound = QorSSoundEng::getInstance();
    if (!bank || !sound || !sound->registerBank(bank)) {
        // Nothing registered: there is nothing to release later either.
        mData->mFailed = 1;
        return false;
    }
    mData->mBank = bank;
    return true;
}
