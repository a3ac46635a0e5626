#include "game/event/system/EvCMD.h"

#include <algorithm>

cEventSystemTask::EvCMD::EvCMD(int32_t code, int32_t word0, int32_t word1, int32_t word2, float word3,
                               float word4, float word5, float word6, float word7, float word8, float word9,
                               float word10)
    : mCode(code) {
    const int32_t integers[] = {word0, word1, word2};
    const float floats[] = {word3, word4, word5, word6, word7, word8, word9, word10};
    for (uint8_t i = 0; i < 3; ++i) setWord(i, integers[i]);
    for (uint8_t i = 0; i < 8; ++i) setWord(uint8_t(i + 3), floats[i]);
}

void cEventSystemTask::EvCMD::setWord(const uint8_t& index, const uint32_t& value) {
    if (index < kWordCount) mWords[index] = value;
}

bool cEventSystemTask::EvCMD::operator==(const EvCMD& other) const {
    return mCode == other.mCode && mZero == other.mZero &&
           std::equal(mWords, mWords + kWordCount, other.mWords) && mText == other.mText &&
           mIndex == other.mIndex;
}
