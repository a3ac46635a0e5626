#pragma once
// One step of an event's script: a command code (EventCommandTable.h), a word
// that is always 0, eleven argument words and a text. Words 0 to 2 hold
// integers and words 3 to 10 floats by convention, but a word is only 32
// bits: the command that reads it decides what it is, and files copy words
// bit for bit. A record is a value; every copy (into a step list, into a
// command's argument record) copies all of it, the text included.
//
//   EvCMD wait(EventCommand::WAIT_FRAME, 0, 0, 0, 30.0f);  // word 3 = 30.0
//   wait.getFloat(3);                                      // 30.0f

#include "engine/core/QorOVKConvert.h"
#include "engine/core/QorString.h"
#include "game/event/system/cEventSystemTask.h"

#include <bit>
#include <cstdint>

struct cEventSystemTask::EvCMD {
    static constexpr uint8_t kWordCount = 11;

    explicit EvCMD(int32_t code = 0, int32_t word0 = 0, int32_t word1 = 0, int32_t word2 = 0,
                   float word3 = 0.0f, float word4 = 0.0f, float word5 = 0.0f, float word6 = 0.0f,
                   float word7 = 0.0f, float word8 = 0.0f, float word9 = 0.0f, float word10 = 0.0f);

    // Stores the value's 32 bits in argument word `index`; an index above 10
    // changes nothing.
    void setWord(const uint8_t& index, const uint32_t& value);
    void setWord(const uint8_t& index, const int32_t& value) {
        setWord(index, std::bit_cast<uint32_t>(value));
    }
    void setWord(const uint8_t& index, const float& value) { setWord(index, std::bit_cast<uint32_t>(value)); }

    // Argument word `index` as stored, as an integer or as a float; 0 above 10.
    uint32_t getWord(uint8_t index) const { return index < kWordCount ? mWords[index] : 0; }
    int32_t getInt(uint8_t index) const { return std::bit_cast<int32_t>(getWord(index)); }
    float getFloat(uint8_t index) const { return std::bit_cast<float>(getWord(index)); }
    // The float truncated toward zero; out of range or not a number gives
    // the lowest integer, as the processor's conversion does.
    int32_t getTruncated(uint8_t index) const { return truncateOVKFloatToS32(getFloat(index)); }

    // Every field; texts compare by their bytes.
    bool operator==(const EvCMD& other) const;

    int32_t mCode = 0;
    // Written as 0 by the constructor and the file reader; no command reads it.
    uint32_t mZero = 0;
    uint32_t mWords[kWordCount] = {};
    QorString mText;
    // Position in the step list, written when the list starts or is queued.
    int32_t mIndex = 0;
};
