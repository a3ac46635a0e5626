#include "engine/sound/QorSoundMIDIPlayer.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Above normal: notes must not wait behind the game's workers.
constexpr int32_t kThreadType = 10;
constexpr uint32_t kStepMicroseconds = 8000;
constexpr uint32_t kMidiHeaderSize = 14;
constexpr uint32_t kChunkHeaderSize = 8;
constexpr uint32_t kNoTick = 0xFFFFFFFFu;
// Sounds of notes play in the last category, at the lowest priority.
constexpr uint8_t kNoteCategory = 15;
// Program record: number, volume, then the key map.
constexpr uint32_t kKeyMapOffset = 8;

// Guards the pending list and nothing else. Never destroyed: it must outlive
// the sequencer thread even in a process that exits without shutting down.
QorCriticalSection& sequenceLock() {
    static QorCriticalSection* section = new QorCriticalSection;
    return *section;
}

uint32_t loadBE16(const uint8_t* p) {
    return uint32_t(p[0]) << 8 | p[1];
}
uint32_t loadBE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

float square(float x) {
    return x * x;
}

} // namespace

QorSoundMIDIPlayer::QorSoundMIDIPlayer() {
    mThread = new QorThread(&threadStep, &threadEnd, this, kThreadType);
    mThread->start();
}

QorSoundMIDIPlayer::~QorSoundMIDIPlayer() {
    {
        QorScopedLock lock(&sequenceLock());
        while (!mPending.isAlone()) {
            auto* sequence = static_cast<QorPlayer*>(mPending.next());
            sequence->remove();
            sequence->mSelf.reset();
        }
    }
    while (!mActive.isAlone()) static_cast<QorPlayer*>(mActive.next())->finish();
    mThread.reset();
}

void QorSoundMIDIPlayer::stopThread() {
    if (mThread) mThread->join();
}

bool QorSoundMIDIPlayer::threadStep(void* self) {
    static_cast<QorSoundMIDIPlayer*>(self)->step();
    QorThread::sleep(kStepMicroseconds);
    return false;
}

void QorSoundMIDIPlayer::step() {
    {
        QorScopedLock lock(&sequenceLock());
        while (!mPending.isAlone()) mActive.linkAtEnd(mPending.next());
    }
    // A late step (a stall, a debugger) advances by a second at most.
    const float dt = std::min(mTimer.getElapsed(), 1.0f);
    mTimer.restart();
    for (QorPlayerNode* node = mActive.next(); node != &mActive;) {
        QorPlayerNode* next = node->next();
        auto* sequence = static_cast<QorPlayer*>(node);
        if (sequence->isPlaying())
            sequence->advance(dt);
        else
            sequence->finish();
        node = next;
    }
}

QorTSharedPointer<QorSoundMIDIPlayer::QorPlayer>
QorSoundMIDIPlayer::play(uint32_t loopStartTick, const QorSharedBuffer::SPtr& data, const uint8_t* file,
                         const QorSharedBuffer::SPtr& instruments, const uint8_t* bank, int32_t group) {
    QorTSharedPointer<QorPlayer> sequence(new QorPlayer(loopStartTick, data, file, instruments, bank, group));
    if (sequence->isPlaying()) {
        QorScopedLock lock(&sequenceLock());
        mPending.linkAtEnd(sequence.get());
    } else {
        // Never queued, so never finished: nothing else would drop it.
        sequence->mSelf.reset();
    }
    return sequence;
}

const uint8_t* QorSoundMIDIPlayer::readVarLen(const uint8_t* pos, const uint8_t* end, uint32_t& value) {
    value = 0;
    while (pos < end) {
        const uint8_t byte = *pos++;
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return pos;
    }
    return nullptr;
}

QorSoundMIDIPlayer::QorPlayer::QorPlayer(uint32_t loopStartTick, const QorSharedBuffer::SPtr& data,
                                         const uint8_t* file, const QorSharedBuffer::SPtr& instruments,
                                         const uint8_t* bank, int32_t group)
    : mData(data), mInstruments(instruments), mGroup(group), mLoopStartTick(loopStartTick) {
    mSelf = this;
    if (mInstruments && bank) {
        const uint8_t* begin = mInstruments->getData();
        const uint64_t size = mInstruments->getSize();
        if (bank >= begin && isInside(uint64_t(bank - begin), kBankHeaderSize, size)) {
            mBank = bank;
            mBankSize = size - uint64_t(bank - begin);
            const uint64_t first = loadLE32(bank), recordSize = loadLE32(bank + 4),
                           count = loadLE32(bank + 12);
            // The program search steps 520 bytes at a time; the header's size
            // word only places the zones.
            if (first <= mBankSize) {
                mProgramOffset = first;
                mProgramCount = uint32_t(std::min<uint64_t>(count, (mBankSize - first) / kProgramSize));
                mZoneOffset = first + count * recordSize;
            }
        }
    }
    const uint8_t* program = mProgramCount ? mBank + mProgramOffset : nullptr;
    for (QorChannel& channel : mChannels) channel.mProgram = program;

    if (!mData || !file) return;
    const uint8_t* begin = mData->getData();
    const uint8_t* end = begin + mData->getSize();
    if (file < begin || end - file < kMidiHeaderSize || std::memcmp(file, "MThd", 4) != 0) return;
    mDivision = uint16_t(loadBE16(file + 12) & 0x7FFF);
    mTracks.resize(loadBE16(file + 10));
    const uint8_t* at = file + kMidiHeaderSize;
    bool found = false;
    for (QorTrack& track : mTracks) {
        if (end - at < kChunkHeaderSize || std::memcmp(at, "MTrk", 4) != 0) break;
        const uint32_t length = loadBE32(at + 4);
        found = true;
        track.mPosition = at + kChunkHeaderSize;
        // A chunk that claims more than the buffer holds counts as read.
        if (length > uint64_t(end - track.mPosition)) {
            track.mEnd = track.mPosition = end;
            break;
        }
        track.mEnd = track.mPosition + length;
        at = track.mEnd;
    }
    mPlaying = found ? 1 : 0;
}

QorSoundMIDIPlayer::QorPlayer::~QorPlayer() = default;

const uint8_t* QorSoundMIDIPlayer::QorPlayer::programAt(uint32_t index) const {
    return mBank + mProgramOffset + uint64_t(index) * kProgramSize;
}

void QorSoundMIDIPlayer::QorPlayer::advance(float dt) {
    if (mTempo != 0) {
        const float ticks = dt * 1000.0f * 1000.0f * float(kTickFraction);
        // Saturated: a negative or not-a-number step moves nothing.
        const uint64_t t = !(ticks > 0.0f)                    ? 0
                           : ticks >= 18446744073709551615.0f ? UINT64_MAX
                                                              : uint64_t(ticks);
        mPosition += t * mDivision / mTempo;
    }
    bool hadData = false, returned = false;
    for (;;) {
        mLoopEnd = false;
        uint32_t nextTick = kNoTick;
        for (QorTrack& track : mTracks) {
            hadData = hadData || track.mPosition < track.mEnd;
            runTrack(track, nextTick);
        }
        if (mNoteOnSeen) {
            // A loop that holds no time would send the tracks back for ever.
            if (!mLoopEnd || returned) break;
            mPosition = uint64_t(mLoopStartTick) * kTickFraction;
            for (QorTrack& track : mTracks) {
                if (!track.mLoopPosition) continue;
                track.mPosition = track.mLoopPosition;
                track.mRunningStatus = track.mLoopRunningStatus;
                track.mLastTick = track.mLoopLastTick;
            }
            returned = true;
            continue;
        }
        // No note yet: skip straight to the next event.
        if (nextTick == kNoTick) break;
        mPosition = uint64_t(nextTick) * kTickFraction;
    }
    updateChannels(dt);
    if (!hadData) mPlaying = 0;
}

void QorSoundMIDIPlayer::QorPlayer::runTrack(QorTrack& track, uint32_t& nextTick) {
    while (track.mPosition < track.mEnd) {
        uint32_t delta = 0;
        const uint8_t* event = readVarLen(track.mPosition, track.mEnd, delta);
        if (!event || event == track.mEnd) {
            track.mPosition = track.mEnd;
            return;
        }
        const uint32_t tick = track.mLastTick + delta;
        if (tick > mPosition / kTickFraction) {
            nextTick = std::min(nextTick, tick);
            return;
        }
        if (!track.mLoopPosition && tick >= mLoopStartTick) {
            track.mLoopPosition = track.mPosition;
            track.mLoopRunningStatus = track.mRunningStatus;
            track.mLoopLastTick = track.mLastTick;
        }
        track.mLastTick = tick;
        track.mPosition = event;
        if (*event >= 0x80) {
            track.mRunningStatus = *event;
            ++track.mPosition;
        } else if (track.mRunningStatus == 0) {
            // A data byte before any status: skipped.
            ++track.mPosition;
            continue;
        }
        const uint8_t status = track.mRunningStatus;
        const bool effective = !mLoopEnd || (status & 0xF0) == 0x80;
        if (!handleEvent(track, status, effective)) track.mPosition = track.mEnd;
    }
}

bool QorSoundMIDIPlayer::QorPlayer::handleEvent(QorTrack& track, uint8_t status, bool effective) {
    const uint8_t* p = track.mPosition;
    const uint8_t* const end = track.mEnd;
    const uint64_t left = uint64_t(end - p);
    QorChannel& channel = mChannels[status & 0x0F];
    uint32_t length = 0;
    switch (status >> 4) {
    case 0x8:
    case 0x9:
        length = 2;
        if (left < length || !effective) break;
        if (status >> 4 == 0x9) {
            mNoteOnSeen = 1;
            if (p[1] & 0x7F) {
                noteOn(status & 0x0F, p[0] & 0x7F, p[1] & 0x7F);
                break;
            }
        }
        noteOff(status & 0x0F, p[0] & 0x7F);
        break;
    case 0xA:
        length = 2;
        break;
    case 0xB:
        length = 2;
        if (left < length || !effective) break;
        switch (p[0]) {
        case 1:
            channel.mModulation = p[1] & 0x7F;
            break;
        case 11:
            channel.mExpression = p[1] & 0x7F;
            break;
        case 20:
            channel.mBendRange = p[1] & 0x7F;
            break;
        case 21:
            channel.mVibratoRate = p[1] & 0x7F;
            break;
        case 23:
            channel.mVibratoDepth = p[1] & 0x7F;
            break;
        default:
            break;
        }
        break;
    case 0xC:
        length = 1;
        if (left >= length && effective) programChange(status & 0x0F, p[0]);
        break;
    case 0xD:
        length = 1;
        break;
    case 0xE:
        length = 2;
        if (left >= length && effective) channel.mPitchBend = (p[1] & 0x7F) * 128 + (p[0] & 0x7F) - 8192;
        break;
    default:
        if (status == 0xF0) {
            // Up to and including the first end byte; no length is read.
            const void* last = std::memchr(p, 0xF7, left);
            if (!last) return false;
            length = uint32_t(static_cast<const uint8_t*>(last) - p) + 1;
        } else if (status == 0xFF) {
            if (left < 2) return false;
            // The length is one byte, not a variable-length quantity.
            const uint8_t type = p[0], size = p[1];
            length = 2u + size;
            if (left < length || !effective) break;
            const uint8_t* text = p + 2;
            if (type == 6 && size == 1 && text[0] == ']') mLoopEnd = true;
            if (type == 0x51 && size >= 3)
                mTempo = uint32_t(text[0]) << 16 | uint32_t(text[1]) << 8 | text[2];
        } else {
            if (left < 1) return false;
            length = 1;
            while (length < left && p[length] < 0x80) ++length;
        }
        break;
    }
    if (left < length) return false;
    track.mPosition = p + length;
    return true;
}

void QorSoundMIDIPlayer::QorPlayer::programChange(uint8_t channel, uint8_t number) {
    for (uint32_t i = 0; i < mProgramCount; ++i) {
        const uint8_t* program = programAt(i);
        if (program[0] != number) continue;
        mChannels[channel].mProgram = program;
        return;
    }
}

void QorSoundMIDIPlayer::QorPlayer::noteOn(uint8_t channelIndex, uint8_t key, uint8_t velocity) {
    QorChannel& channel = mChannels[channelIndex];
    if (!channel.mProgram) return;
    const uint32_t map = loadLE32(channel.mProgram + kKeyMapOffset + key * 4u);
    const uint32_t first = map & 0xFFFFFF, count = map >> 24;
    const uint8_t* zone = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = mZoneOffset + (uint64_t(first) + i) * kZoneSize;
        // Zones past the bank's data end the search.
        if (!isInside(at, kZoneSize, mBankSize)) break;
        const uint8_t* candidate = mBank + at;
        if (candidate[4] <= velocity && velocity <= candidate[5]) {
            zone = candidate;
            break;
        }
    }
    if (!zone) return;
    QorNote note;
    note.mKey = key;
    note.mVolume = square(velocity / 127.0f) * (zone[8] / 127.0f) * (channel.mProgram[1] / 127.0f);
    note.mPitchOffset = float(int(key) - int(zone[6])) + float(int8_t(zone[7])) / 100.0f;
    if (QorSSoundEng* sound = QorSSoundEng::getInstance())
        sound->play(note.mHandle, kNoteCategory, 0, loadLE32(zone),
                    square(channel.mExpression / 127.0f) * mMasterVolume * note.mVolume,
                    std::exp2(note.mPitchOffset / 12.0f), 0.0f, mGroup, nullptr);
    channel.mNotes.push_back(std::move(note));
}

void QorSoundMIDIPlayer::QorPlayer::noteOff(uint8_t channelIndex, uint8_t key) {
    std::vector<QorNote>& notes = mChannels[channelIndex].mNotes;
    auto it = std::find_if(notes.begin(), notes.end(), [key](const QorNote& n) { return n.mKey == key; });
    if (it == notes.end()) return;
    // Stopping is ignored by a player that already stops.
    if (it->mHandle) it->mHandle->stop(0.0f, 0.0f);
    notes.erase(it);
}

void QorSoundMIDIPlayer::QorPlayer::updateChannels(float dt) {
    const float master = mMasterVolume;
    for (QorChannel& channel : mChannels) {
        if (channel.mModulation != 0 && channel.mVibratoRate != 0) {
            // The rate counts in 0.4 Hz; the phase is not wrapped.
            channel.mVibratoPhase += dt * 2.0f * std::numbers::pi_v<float> * channel.mVibratoRate * 0.4f;
            channel.mVibratoValue =
                std::sin(channel.mVibratoPhase) * channel.mModulation * channel.mVibratoDepth / 127.0f;
        } else {
            channel.mVibratoPhase = 0.0f;
            channel.mVibratoValue = 0.0f;
        }
        const float pitch = float(channel.mPitchBend) * channel.mBendRange / 8192.0f + channel.mVibratoValue;
        const float expression = square(channel.mExpression / 127.0f);
        for (QorNote& note : channel.mNotes) {
            if (!note.mHandle) continue;
            note.mHandle->setVolume(expression * note.mVolume * master);
            note.mHandle->setPitch(std::exp2((pitch + note.mPitchOffset) / 12.0f));
        }
    }
}

void QorSoundMIDIPlayer::QorPlayer::finish() {
    for (QorChannel& channel : mChannels)
        for (QorNote& note : channel.mNotes)
            if (note.mHandle) note.mHandle->stop(0.0f, 0.0f);
    QorTSharedPointer<QorPlayer> self;
    {
        QorSharedInstanceLock lock;
        remove();
        self = std::move(mSelf);
    }
    // The last reference may go here, after the lock.
}
