#pragma once
// Resources a test puts in place by hand: an object-sequence resource from a
// sample writer, for the resource pool the caller made; and a sound bank of
// long tones under the given sound ids, registered with a sound engine whose
// output is closed, so nothing consumes them and they play on until stopped.

#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSSoundEng.h"
#include "tools/ObjSeqFileWriter.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace held_resources {

inline QorResObjSeq::SPtr loadObjSeq(uint32_t key, const tools::ObjSeqFileWriter& writer) {
    QorResObjSeq::SPtr res(new QorResObjSeq(key));
    const std::string data = writer.sequence.sequenceData();
    const std::string geometry = writer.sequence.geometryData();
    EXPECT_EQ(res->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
              nullptr);
    EXPECT_EQ(res->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
              nullptr);
    return res;
}

// Makes the sound engine; the caller keeps the bank until it destroys it.
inline QorSharedBuffer::SPtr startHeldSounds(const std::vector<uint64_t>& codes) {
    QorSSoundEng* sound = QorSSoundEng::create();
    if (!sound->getAudioOutput()) {
        ADD_FAILURE() << "no audio output";
        return {};
    }
    sound->getAudioOutput()->closeDevice();
    std::vector<tools::SoundBankEntry> entries;
    for (uint64_t code : codes) {
        tools::SoundBankEntry entry;
        entry.wave.soundId = uint32_t(code);
        entry.wave.channels = 1;
        entry.wave.body.assign(48000, 4000);
        entries.push_back(entry);
    }
    const std::string bytes = tools::writeSoundBank(entries);
    QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    EXPECT_TRUE(sound->registerBank(bank.get()));
    return bank;
}

} // namespace held_resources
