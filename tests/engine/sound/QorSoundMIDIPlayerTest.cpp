#include "engine/sound/QorSoundMIDIPlayer.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "tools/InstrumentBankWriter.h"
#include "tools/LittleEndian.h"
#include "tools/MidiFileWriter.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using Sequence = QorSoundMIDIPlayer::QorPlayer;
using Handle = QorTSharedPointer<QorSSoundEng::QorPlayer>;
using tools::MidiEvent;
using tools::MidiTrack;

constexpr uint32_t kToneId = 0x100, kLowToneId = 0x101, kBankId = 0x200, kSequenceId = 0x300;
// One tick at division 480 and the starting tempo: 1/640 second.
constexpr float kTick = 1.0f / 640.0f;

QorSharedBuffer::SPtr midiBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

tools::SoundBankEntry tone(uint32_t id) {
    tools::SoundBankEntry e;
    e.wave.soundId = id;
    e.wave.loop = true;
    e.wave.body.assign(4800, 3000);
    return e;
}

std::string oneProgram(uint8_t volume = 127) {
    tools::InstrumentProgram program;
    program.volume = volume;
    program.zones = {{kToneId, 0, 127, 60, 0, 127}};
    return tools::writeInstrumentBank({program});
}

std::string smf(const std::vector<MidiTrack>& tracks, uint16_t division = 480) {
    return tools::writeMidiFile(1, division, tracks);
}

MidiTrack track(std::vector<MidiEvent> events) {
    MidiTrack t;
    t.events = std::move(events);
    return t;
}

struct QorSoundMIDIPlayerTest : ::testing::Test {
    void SetUp() override {
        sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        bank = midiBuffer(tools::writeSoundBank({tone(kToneId), tone(kLowToneId)}));
        ASSERT_TRUE(sound->registerBank(bank.get()));
    }
    void TearDown() override {
        // Built by hand, never queued: finished here, as the thread would.
        for (auto& s : made) s->finish();
        made.clear();
        QorSSoundEng::destroy();
    }
    Sequence* make(const std::string& file, const std::string& instruments = oneProgram(),
                   uint32_t loopStart = 0) {
        const QorSharedBuffer::SPtr data = midiBuffer(file), bankData = midiBuffer(instruments);
        made.emplace_back(new Sequence(loopStart, data, data->getData(), bankData, bankData->getData(), 7));
        return made.back().get();
    }
    static const std::vector<Sequence::QorNote>& notes(const Sequence* s, uint32_t channel = 0) {
        return s->getChannel(channel).mNotes;
    }

    QorSSoundEng* sound = nullptr;
    QorSharedBuffer::SPtr bank;
    std::vector<QorTSharedPointer<Sequence>> made;
};

TEST_F(QorSoundMIDIPlayerTest, OneSecondAtTheStartingTempoIs640TicksLessDroppedFractions) {
    const MidiTrack t = track({{0, tools::midiNoteOn(0, 60, 100)}, {100000, tools::midiNoteOff(0, 60)}});
    Sequence* s = make(smf({t}, 0x8000 | 480));
    EXPECT_EQ(s->getDivision(), 480u) << "the top bit is cleared";
    EXPECT_EQ(s->getTempo(), 750000u);
    const uint64_t perStep = uint64_t(0.008f * 1000.0f * 1000.0f * 1024.0f) * 480 / 750000;
    for (int i = 0; i < 125; ++i) s->advance(0.008f);
    EXPECT_EQ(s->getPosition(), 125 * perStep);
    EXPECT_LT(640u * 1024u - s->getPosition(), 125u);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(QorSoundMIDIPlayerTest, AFileWrittenByHandPlaysItsNote) {
    // Format 0, one track, division 96; delta 0, note on key 60, velocity 100;
    // delta 96 (one byte), running status note on with velocity 0.
    const std::string file("MThd\0\0\0\6\0\0\0\1\0\x60"
                           "MTrk\0\0\0\x08\0\x90\x3C\x64\x60\x3C\0\0",
                           30);
    // One program (number 0, volume 127) whose key 60 has the one zone.
    std::string bank(16 + 520 + 16, '\0');
    tools::putU32(bank, 0, 16);
    tools::putU32(bank, 4, 520);
    tools::putU32(bank, 12, 1);
    bank[16 + 1] = char(127);
    tools::putU32(bank, 16 + 8 + 60 * 4, 1u << 24);
    tools::putU32(bank, 536, kToneId);
    bank[536 + 5] = char(127); // velocities 0 to 127
    bank[536 + 6] = char(60);  // root key
    bank[536 + 8] = char(127); // volume
    Sequence* s = make(file, bank);
    EXPECT_EQ(s->getDivision(), 96u);
    s->advance(0.008f);
    ASSERT_EQ(notes(s).size(), 1u);
    EXPECT_EQ(notes(s)[0].mKey, 60u);
    s->advance(1.0f);
    EXPECT_TRUE(notes(s).empty());
    s->advance(0.008f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(QorSoundMIDIPlayerTest, TheFirstNoteSoundsInTheFirstStepAndLaterEventsKeepTheirDistance) {
    Sequence* s = make(smf({track({{960, tools::midiNoteOn(0, 60, 100)},
                                   {1440, tools::midiNoteOff(0, 60)},
                                   {5000, tools::midiNoteOff(0, 61)}})}));
    s->advance(0.008f);
    ASSERT_EQ(notes(s).size(), 1u);
    EXPECT_EQ(s->getPosition(), 960u * 1024u);
    s->advance(479 * kTick);
    EXPECT_EQ(notes(s).size(), 1u);
    s->advance(1 * kTick);
    EXPECT_TRUE(notes(s).empty()) << "480 ticks after the first note";
}

TEST_F(QorSoundMIDIPlayerTest, ATempoOfZeroStopsTheClockButNotTheSequence) {
    Sequence* s = make(smf({track(
        {{0, tools::midiNoteOn(0, 60, 100)}, {0, tools::midiTempo(0)}, {10, tools::midiNoteOff(0, 60)}})}));
    s->advance(0.008f);
    const uint64_t stopped = s->getPosition();
    EXPECT_LT(stopped, 10u * 1024u);
    for (int i = 0; i < 5; ++i) s->advance(1.0f);
    EXPECT_EQ(s->getPosition(), stopped);
    EXPECT_EQ(notes(s).size(), 1u);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(QorSoundMIDIPlayerTest, NoteOffsStopTheOldestNoteOfTheirKey) {
    Sequence* s = make(smf({track({{0, tools::midiNoteOn(0, 60, 100)},
                                   {480, tools::midiNoteOn(0, 60, 90)},
                                   {960, tools::midiNoteOff(0, 60)},
                                   {1440, tools::midiNoteOff(0, 61)},
                                   {1920, tools::midiNoteOff(0, 60)}})}));
    s->advance(0.008f);
    s->advance(0.75f);
    ASSERT_EQ(notes(s).size(), 2u);
    const Handle older = notes(s)[0].mHandle, newer = notes(s)[1].mHandle;
    ASSERT_TRUE(older && newer);
    s->advance(0.75f);
    ASSERT_EQ(notes(s).size(), 1u);
    EXPECT_EQ(notes(s)[0].mHandle.get(), newer.get());
    EXPECT_FALSE(older->isPlaying());
    EXPECT_TRUE(newer->isPlaying());
    s->advance(0.75f);
    EXPECT_EQ(notes(s).size(), 1u) << "a silent key";
    EXPECT_TRUE(newer->isPlaying());
    s->advance(0.75f);
    EXPECT_TRUE(notes(s).empty());
    EXPECT_FALSE(newer->isPlaying());
}

TEST_F(QorSoundMIDIPlayerTest, TheLoopEndMarkerSendsTracksBackToTheLoopStart) {
    for (const char* text : {"]", "]]", "["}) {
        SCOPED_TRACE(text);
        const MidiTrack looping = track({{0, tools::midiNoteOn(0, 60, 100)},
                                         {1920, tools::midiNoteOn(0, 62, 100)},
                                         {3840, tools::midiMarker(text)},
                                         {3841, tools::midiNoteOn(0, 64, 100)}});
        // Ends before the loop start: it has no loop point and stays at its end.
        const MidiTrack early = track({{100, tools::midiNoteOn(1, 70, 100)}});
        Sequence* s = make(smf({looping, early}), oneProgram(), 1920);
        s->advance(3.0f);
        EXPECT_EQ(notes(s).size(), 2u);
        s->advance(3.0f);
        const bool loops = std::string(text) == "]";
        EXPECT_EQ(s->getPosition(), (loops ? 1920u : 3840u) * 1024u);
        // The loop start's note fired again in the same step.
        EXPECT_EQ(notes(s).size(), loops ? 3u : 2u);
        EXPECT_EQ(notes(s).back().mKey, 62u);
        EXPECT_EQ(notes(s, 1).size(), 1u);
        for (int i = 0; i < 10; ++i) s->advance(1.0f);
        EXPECT_EQ(s->isPlaying(), loops) << "a sequence without a loop ends";
    }
}

TEST_F(QorSoundMIDIPlayerTest, ALoopThatHoldsNoTimeReturnsOnceAndPlaysOn) {
    Sequence* s = make(smf({track({{0, tools::midiNoteOn(0, 60, 100)}, {0, tools::midiMarker("]")}})}),
                       oneProgram(), 0);
    s->advance(0.008f);
    EXPECT_EQ(s->getPosition(), 0u);
    EXPECT_EQ(notes(s).size(), 2u) << "sent back once: the marker, met again, is passed";
}

TEST_F(QorSoundMIDIPlayerTest, OnlyExpressionOfTheVolumeControllersReachesTheNotes) {
    Sequence* s = make(smf({track({{0, tools::midiNoteOn(0, 60, 127)},
                                   {480, tools::midiControl(0, 7, 0)},
                                   {480, tools::midiControl(0, 10, 0)},
                                   {960, tools::midiControl(0, 11, 0)},
                                   {5000, tools::midiNoteOff(0, 60)}})}));
    s->advance(0.008f);
    ASSERT_EQ(notes(s).size(), 1u);
    const Handle note = notes(s)[0].mHandle;
    ASSERT_TRUE(note);
    EXPECT_FLOAT_EQ(note->getImpl()->getVolume(), 1.0f);
    s->advance(0.75f);
    EXPECT_FLOAT_EQ(note->getImpl()->getVolume(), 1.0f);
    s->advance(0.75f);
    EXPECT_EQ(note->getImpl()->getVolume(), 0.0f);
    EXPECT_TRUE(note->isPlaying());
}

TEST_F(QorSoundMIDIPlayerTest, PitchBendAndVibratoMoveTheNotesPitch) {
    Sequence* s = make(smf({track({{0, tools::midiNoteOn(0, 60, 100)},
                                   {0, tools::midiPitchBend(0, 8191)},
                                   {0, tools::midiNoteOn(1, 60, 100)},
                                   {0, tools::midiControl(1, 1, 127)},
                                   {5000, tools::midiNoteOff(0, 60)}})}));
    s->advance(0.008f);
    const Handle bent = notes(s, 0)[0].mHandle;
    ASSERT_TRUE(bent);
    const float ratio = bent->getImpl()->getVoice()->getFrequencyRatio();
    EXPECT_NEAR(ratio, std::exp2(8191.0f * 2.0f / 8192.0f / 12.0f), 1e-5f);
    EXPECT_LT(ratio, std::exp2(2.0f / 12.0f));

    // 6.4 Hz: a quarter period after the start the swing is at +1 semitone.
    const float period = 1.0f / 6.4f;
    float highest = -2.0f, lowest = 2.0f;
    float elapsed = 0.008f;
    while (elapsed < period / 4.0f - 1e-4f) {
        s->advance(0.001f);
        elapsed += 0.001f;
    }
    EXPECT_NEAR(s->getChannel(1).mVibratoValue, std::sin(2.0f * 3.14159265f * 6.4f * elapsed), 1e-3f);
    for (int i = 0; i < 400; ++i) {
        s->advance(0.001f);
        highest = std::max(highest, s->getChannel(1).mVibratoValue);
        lowest = std::min(lowest, s->getChannel(1).mVibratoValue);
    }
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_NEAR(lowest, -1.0f, 1e-3f);
    const Handle swinging = notes(s, 1)[0].mHandle;
    EXPECT_NEAR(swinging->getImpl()->getVoice()->getFrequencyRatio(),
                std::exp2(s->getChannel(1).mVibratoValue / 12.0f), 1e-5f);
    EXPECT_EQ(s->getChannel(0).mVibratoValue, 0.0f) << "no modulation, no vibrato";
}

TEST_F(QorSoundMIDIPlayerTest, NoteVolumeAndPitchComeFromVelocityZoneAndProgram) {
    tools::InstrumentProgram first, second;
    first.number = 0;
    second.number = 5;
    second.volume = 110;
    second.zones = {{kLowToneId, 0, 63, 60, 0, 127}, {kToneId, 64, 127, 60, 50, 90}};
    Sequence* s = make(smf({track({{0, tools::midiProgram(0, 9)}, // not in the bank: stays
                                   {0, tools::midiNoteOn(0, 60, 100)},
                                   {0, tools::midiProgram(0, 5)},
                                   {0, tools::midiControl(0, 11, 64)},
                                   {0, tools::midiNoteOn(0, 64, 100)},
                                   {5000, tools::midiNoteOff(0, 60)}})}),
                       tools::writeInstrumentBank({first, second}));
    s->setVolume(0.5f);
    s->advance(0.008f);
    // The first program has no zones: its note sounds nothing and is not kept.
    ASSERT_EQ(notes(s).size(), 1u);
    const Sequence::QorNote& note = notes(s)[0];
    ASSERT_TRUE(note.mHandle);
    const float noteVolume = std::pow(100.0f / 127.0f, 2.0f) * (90.0f / 127.0f) * (110.0f / 127.0f);
    EXPECT_FLOAT_EQ(note.mVolume, noteVolume);
    EXPECT_FLOAT_EQ(note.mPitchOffset, 4.5f);
    EXPECT_EQ(note.mHandle->getSoundId(), kToneId) << "the zone of the velocity";
    EXPECT_EQ(note.mHandle->getCategory(), 15u);
    EXPECT_EQ(note.mHandle->getPriority(), 0u);
    EXPECT_FLOAT_EQ(note.mHandle->getImpl()->getVolume(), std::pow(64.0f / 127.0f, 2.0f) * 0.5f * noteVolume);
    EXPECT_NEAR(note.mHandle->getImpl()->getVoice()->getFrequencyRatio(), std::exp2(4.5f / 12.0f), 1e-5f);
}

TEST_F(QorSoundMIDIPlayerTest, DataThatCannotPlayEndsWithoutReadingPastIt) {
    const std::string good =
        smf({track({{0, tools::midiNoteOn(0, 60, 100)}, {10, tools::midiNoteOff(0, 60)}})});
    std::string longChunk = good;
    longChunk[21] = char(0x7F); // the track's length
    // One track of exactly these bytes.
    auto trackOf = [&](const std::string& bytes) {
        return good.substr(0, 14) + "MTrk" + std::string(3, '\0') + char(bytes.size()) + bytes;
    };
    const struct {
        const char* what;
        std::string file, instruments;
        bool plays;
    } cases[] = {
        {"no programs", good, tools::writeInstrumentBank({}), true},
        {"no header", "MTrk" + good.substr(4), oneProgram(), false},
        {"header only", good.substr(0, 14), oneProgram(), false},
        {"cut inside an event", trackOf(std::string("\0\x90\x3C", 3)), oneProgram(), true},
        {"cut inside a delta", trackOf("\x81"), oneProgram(), true},
        {"cut inside a meta event", trackOf(std::string("\0\xFF\x06\x05]", 5)), oneProgram(), true},
        {"system exclusive without its end", trackOf(std::string("\0\xF0\x01\x02", 4)), oneProgram(), true},
        {"chunk past the data", longChunk, oneProgram(), true},
        {"bank cut short", good, oneProgram().substr(0, 100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sequence* s = make(c.file, c.instruments);
        EXPECT_EQ(s->isPlaying(), c.plays);
        for (int i = 0; i < 3; ++i) s->advance(1.0f);
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(sound->getPlayers(15).empty()) << "nothing sounded";
}

TEST_F(QorSoundMIDIPlayerTest, StraySystemBytesAndDataWithoutStatusAreSkipped) {
    MidiTrack t = track({{0, std::string("\x40", 1)}, // a data byte before any status
                         {0, std::string("\xF0\x05\x01\x02\xF7", 5)},
                         {0, tools::midiMeta(1, "text")},
                         {0, tools::midiNoteOn(0, 60, 100)},
                         {10, tools::midiNoteOn(0, 62, 100)}});
    t.runningStatus = true;
    Sequence* s = make(smf({t}));
    s->advance(0.008f);
    ASSERT_EQ(notes(s).size(), 1u);
    s->advance(10 * kTick);
    ASSERT_EQ(notes(s).size(), 2u) << "running status";
    EXPECT_EQ(notes(s)[1].mKey, 62u);
}

TEST_F(QorSoundMIDIPlayerTest, ASequenceSoundPlaysItsNotesOnTheSequencerThread) {
    tools::SoundBankEntry sequence, instruments, noInstruments;
    sequence.kind = 2;
    sequence.soundId = kSequenceId;
    sequence.instrumentBankId = kBankId;
    sequence.sequenceVolume = 90;
    sequence.sequenceData =
        smf({track({{0, tools::midiNoteOn(0, 60, 100)}, {1920, tools::midiMarker("]")}})});
    instruments.kind = 4;
    instruments.soundId = kBankId;
    instruments.data = oneProgram();
    noInstruments = sequence;
    noInstruments.soundId = kSequenceId + 1;
    noInstruments.instrumentBankId = 0x999;
    const QorSharedBuffer::SPtr sequences =
        midiBuffer(tools::writeSoundBank({sequence, instruments, noInstruments}));
    ASSERT_TRUE(sound->registerBank(sequences.get()));

    Handle missing;
    sound->play(missing, 0, 0, kSequenceId + 1);
    EXPECT_FALSE(missing->isPlaying()) << "no instrument bank";

    Handle handle;
    sound->play(handle, 2, 0, kSequenceId, 0.5f);
    ASSERT_TRUE(handle->isPlaying());
    Sequence* s = handle->getImpl()->getSequence();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getMasterVolume(), 0.5f * 90.0f / 180.0f);
    handle->setMuted(true);
    EXPECT_EQ(s->getMasterVolume(), 0.0f);
    handle->setMuted(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound->getPlayers(15).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(sound->getPlayers(15).size(), 1u) << "the note started";
    handle->stop(0.0f, 0.0f);
    EXPECT_FALSE(handle->isPlaying());
    EXPECT_FALSE(s->isPlaying());
    sound->update();
}

TEST_F(QorSoundMIDIPlayerTest, VariableLengthQuantitiesStayInsideTheirBytes) {
    const struct {
        std::string bytes;
        uint32_t value;
        size_t used; // 0: runs past the end
    } cases[] = {
        {std::string(1, '\0'), 0, 1},        {"\x7F", 0x7F, 1},  {std::string("\x81\x00", 2), 0x80, 2},
        {"\xFF\xFF\xFF\x7F", 0x0FFFFFFF, 4}, {"\x81\x80", 0, 0}, {"", 0, 0}};
    for (const auto& c : cases) {
        const auto* begin = reinterpret_cast<const uint8_t*>(c.bytes.data());
        uint32_t value = 0;
        const uint8_t* after = QorSoundMIDIPlayer::readVarLen(begin, begin + c.bytes.size(), value);
        if (c.used == 0) {
            EXPECT_EQ(after, nullptr) << c.bytes.size();
            continue;
        }
        EXPECT_EQ(after, begin + c.used);
        EXPECT_EQ(value, c.value);
    }
}

} // namespace
