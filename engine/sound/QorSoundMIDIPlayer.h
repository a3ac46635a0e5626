#pragma once
// The sequence player: Standard MIDI Files whose notes are rendered by
// starting sampled sounds of the sound engine, chosen from an instrument bank.
// One player owns the sequencer thread, which steps every active sequence
// every 8 ms. Only the list of sequences waiting to start is shared with the
// main thread (under the sequence lock); the active list, tracks, channels and
// notes belong to the sequencer thread.
//
// Reading stays inside the data: a delta time, event, system-exclusive scan,
// meta event or chunk that would run past its buffer ends that track.

#include "engine/core/QorListNode.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTimer.h"
#include "engine/sound/QorSSoundEng.h"

#include <atomic>
#include <cstdint>
#include <vector>

class QorThread;

class QorSoundMIDIPlayer : public QorTSharedInstanceAtomic<QorSoundMIDIPlayer> {
public:
    class QorPlayer;

    // A link of the pending or the active list; a list head is a plain node.
    class QorPlayerNode : public QorTSharedInstanceAtomic<QorPlayerNode>, public QorListNode {
    public:
        QorPlayerNode* next() const { return static_cast<QorPlayerNode*>(getNext()); }
        // Links `node` just before this head, at the end of the list.
        void linkAtEnd(QorPlayerNode* node) { getPrev()->insertAfter(node); }
    };

    // The instrument bank's layout.
    static constexpr uint32_t kBankHeaderSize = 16;
    static constexpr uint32_t kProgramSize = 520;
    static constexpr uint32_t kZoneSize = 16;
    // Ticks carry ten fractional bits.
    static constexpr uint32_t kTickFraction = 1024;

    // Starts the sequencer thread.
    QorSoundMIDIPlayer();
    // Drops the waiting sequences and finishes the active ones. The thread
    // must have been stopped (stopThread) first.
    ~QorSoundMIDIPlayer() override;
    QorSoundMIDIPlayer(const QorSoundMIDIPlayer&) = delete;
    QorSoundMIDIPlayer& operator=(const QorSoundMIDIPlayer&) = delete;

    // Builds a sequence of the SMF bytes at `file` (inside `data`) and the
    // instrument bank at `bank` (inside `instruments`), and queues it when it
    // plays. The handle is returned also for a sequence that does not play.
    QorTSharedPointer<QorPlayer> play(uint32_t loopStartTick, const QorSharedBuffer::SPtr& data,
                                      const uint8_t* file, const QorSharedBuffer::SPtr& instruments,
                                      const uint8_t* bank, int32_t group);

    // Sets the thread's stop flag and waits for it.
    void stopThread();

    // A variable-length quantity (seven bits a byte, most significant first)
    // from `pos`; the position after it, or null when it runs past `end`.
    static const uint8_t* readVarLen(const uint8_t* pos, const uint8_t* end, uint32_t& value);

private:
    // One step of the sequencer thread, without its sleep.
    void step();
    static bool threadStep(void* self);
    static void threadEnd(void*) {}

    QorTimer mTimer;
    QorPlayerNode mPending;
    QorPlayerNode mActive;
    QorTSharedPointer<QorThread> mThread;
};

class QorSoundMIDIPlayer::QorPlayer : public QorSoundMIDIPlayer::QorPlayerNode {
public:
    struct QorTrack {
        uint32_t mLastTick = 0;
        uint32_t mLoopLastTick = 0;
        const uint8_t* mLoopPosition = nullptr;
        const uint8_t* mPosition = nullptr;
        const uint8_t* mEnd = nullptr;
        uint8_t mRunningStatus = 0;
        uint8_t mLoopRunningStatus = 0;
    };
    struct QorNote {
        QorTSharedPointer<QorSSoundEng::QorPlayer> mHandle;
        float mVolume = 0.0f;
        float mPitchOffset = 0.0f;
        uint8_t mKey = 0;
    };
    struct QorChannel {
        const uint8_t* mProgram = nullptr;
        std::vector<QorNote> mNotes;
        float mVibratoPhase = 0.0f;
        float mVibratoValue = 0.0f;
        int32_t mPitchBend = 0;
        uint8_t mExpression = 127;
        uint8_t mVibratoRate = 16;
        uint8_t mModulation = 0;
        uint8_t mVibratoDepth = 1;
        uint8_t mBendRange = 2;
    };
    static constexpr uint32_t kChannelCount = 16;
    static constexpr uint32_t kStartTempo = 750000;

    // `file` lies inside `data` and `bank` inside `instruments` (either may be
    // null); the sequence keeps both buffers.
    QorPlayer(uint32_t loopStartTick, const QorSharedBuffer::SPtr& data, const uint8_t* file,
              const QorSharedBuffer::SPtr& instruments, const uint8_t* bank, int32_t group);
    ~QorPlayer() override;

    // Main thread: the sequencer finishes the sequence at its next step.
    void stop() { mPlaying = 0; }
    void setVolume(float volume) { mMasterVolume = volume; }
    bool isPlaying() const { return mPlaying != 0; }

    // Sequencer thread.
    void advance(float dt);
    // Stops the notes, leaves the list and drops the self reference.
    void finish();

    uint64_t getPosition() const { return mPosition; }
    uint32_t getTempo() const { return mTempo; }
    uint16_t getDivision() const { return mDivision; }
    const std::vector<QorTrack>& getTracks() const { return mTracks; }
    const QorChannel& getChannel(uint32_t channel) const { return mChannels[channel % kChannelCount]; }
    float getMasterVolume() const { return mMasterVolume; }

private:
    friend class QorSoundMIDIPlayer;
    // Runs the track's due events; false when it has no data left.
    void runTrack(QorTrack& track, uint32_t& nextTick);
    // Consumes the event after its status; false when it runs past the track.
    bool handleEvent(QorTrack& track, uint8_t status, bool effective);
    void noteOn(uint8_t channel, uint8_t key, uint8_t velocity);
    void noteOff(uint8_t channel, uint8_t key);
    void programChange(uint8_t channel, uint8_t number);
    void updateChannels(float dt);
    const uint8_t* programAt(uint32_t index) const;

    QorTSharedPointer<QorPlayer> mSelf;
    QorSharedBuffer::SPtr mData;
    QorSharedBuffer::SPtr mInstruments;
    // The instrument bank: its bytes up to the buffer's end, and where its
    // program and zone records begin (the zones may lie past the bytes).
    const uint8_t* mBank = nullptr;
    uint64_t mBankSize = 0;
    uint64_t mProgramOffset = 0;
    uint64_t mZoneOffset = 0;
    uint32_t mProgramCount = 0;
    uint64_t mPosition = 0;
    std::vector<QorTrack> mTracks;
    QorChannel mChannels[kChannelCount];
    int32_t mGroup;
    std::atomic<float> mMasterVolume{1.0f};
    uint32_t mLoopStartTick;
    uint32_t mTempo = kStartTempo;
    uint16_t mDivision = 0;
    uint8_t mNoteOnSeen = 0;
    bool mLoopEnd = false;
    std::atomic<uint8_t> mPlaying{0};
};
