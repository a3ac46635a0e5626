#pragma once
// The game's music controller. Five priority slots of music codes are filled
// independently (stage, events, kudos, special states); in slot mode each
// frame plays the highest slot that has music and is allowed (slot 2 only
// while the kudos amount is at least 1000, slot 3 only while enabled):
//
//   bgm->setMode(1);
//   bgm->setSlotBgmCode(1, stageMusic);
//   bgm->requestBgm(1, 60, 60, 0);  // from idle nothing plays in the call;
//                                   // the next frame plays slot 1 with
//                                   // fade-out 120, fade-in 0
//
// Its containers follow the music option and the controller's volume, which
// moves toward its target over 6 frames.

#include "game/sound/cSoundBGMController.h"

#include <cstdint>

class cOZR2SoundBGMController : public cSoundBGMController {
    QOR_DECLARE_DTI(cOZR2SoundBGMController)
    static constexpr uint32_t kSlotCount = 5;
    static constexpr uint8_t kNoSlot = 5;
    static constexpr uint64_t kSlot3Code = 0x80007EB4967Aull;
    static constexpr uint64_t kAltKudosCode = 0x800032894D69ull;
    static constexpr uint32_t kKudosSongThreshold = 1000;

    class cOZR2BGMContainer;

    cOZR2SoundBGMController();
    ~cOZR2SoundBGMController() override;

    // Slots 0 to 4; any other number changes nothing.
    void setSlotBgmCode(uint32_t slot, uint64_t code);
    uint64_t getSlotBgmCode(uint32_t slot) const;
    // Makes the slot current and plays it at once with these fades, unless a
    // higher slot is current or the slot is empty.
    void requestBgm(uint32_t slot, float fadeInTime, float fadeOutTime, float delay);
    // Empties the slot; when it was current, falls back to the highest lower
    // slot with music, or stops channel 0.
    void releaseBgm(uint32_t slot, float fadeInTime, float fadeOutTime, float delay);
    // Slot 0 to 4 with the fixed fades; 5 stops channel 0 over 120 frames.
    void playSlot(uint32_t slot);
    void selectSlot();
    // The slot the slot-mode rule picks; 5 when none.
    uint8_t chooseSlot() const;
    uint64_t getCurrentSlotBgmCode() const;
    void resetCurrentSlot() { mCurrentSlot = kNoSlot; }

    // 1 slot mode, 0 direct (no slot current), any other value leaves the
    // channels alone.
    void setMode(uint8_t mode) { mMode = mode; }
    uint8_t getMode() const { return mMode; }
    uint8_t getCurrentSlot() const { return mCurrentSlot; }
    uint64_t getKudosSongCode() const { return mSlots[2]; }
    void setTargetVolume(float volume) { mTargetVolume = volume; }
    float getTargetVolume() const { return mTargetVolume; }
    float getVolume() const { return mVolume; }
    void setKudos(uint32_t kudos) { mKudos = kudos; }
    bool isKudosSongReady() const { return mKudos >= kKudosSongThreshold; }
    // The music option of the save slot, as the stage last read it.
    void setAltKudosMusic(bool on) { mAltKudosMusic = on; }
    bool isAltKudosMusic() const { return mAltKudosMusic != 0; }
    bool isSlot3Enabled() const { return mSlot3Enabled != 0; }
    // Turning it on puts the fixed music into slot 3.
    void setSlot3Enabled(bool on);

    // The channel's game container, created when missing, plays the request.
    void playOnChannel(const PlayRequest& request);
    cOZR2BGMContainer* getOrCreateContainer(uint32_t channel);
    // Null unless the channel's container is a game container.
    cOZR2BGMContainer* findGameContainer(uint32_t channel) const;

    // Puts a random obtained and selected song other than slot 2's own into
    // slot 2; nothing when there is none.
    void pickRandomSong();
    // A song started in the kudos slot: the first time, it becomes obtained
    // and selected, with the new-song notice; then checkAllSongs.
    void recordSongObtained(uint64_t code);
    // Unlocks the achievement of all 14 songs once they are all obtained.
    void checkAllSongs();

    bool main(QorContext& coContext, Stack& coStack) override;

private:
    // Channel 0's current code; -1 without a container.
    uint64_t getChannel0Code() const;
    // Channel 0's game container takes this controller's volume.
    void linkChannel0();

    uint64_t mSlots[kSlotCount] = {kNoMusic, kNoMusic, kNoMusic, kNoMusic, kNoMusic};
    uint8_t mMode = 0;
    uint8_t mCurrentSlot = kNoSlot;
    float mTargetVolume = 1.0f;
    float mVolume = 1.0f;
    uint8_t mSlot3Enabled = 0;
    uint32_t mKudos = 0;
    uint8_t mAltKudosMusic = 0;
};

// A container whose volume is the music option's factor times its own fade
// level times the controller's volume, kept up to date every frame.
class cOZR2SoundBGMController::cOZR2BGMContainer : public cSoundBGMControllerBase::cBGMContainer {
    QOR_DECLARE_DTI(cOZR2BGMContainer)
    cOZR2BGMContainer();
    ~cOZR2BGMContainer() override;

    void play(const PlayRequest& request) override;
    bool coActionFade(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;
    CO_ARGS(coActionStay, );
    bool coActionStay(QorTask::QorContext& coContext, QorTask::Stack& coStack);

    void setController(cOZR2SoundBGMController* controller) { mController = controller; }
    cOZR2SoundBGMController* getController() const { return mController.get(); }
    void setFollowsControllerVolume(bool on) { mFollowsControllerVolume = on; }
    bool getFollowsControllerVolume() const { return mFollowsControllerVolume != 0; }
    // The controller's volume when followed and linked, else 1.
    float getControllerFactor() const;
    float getAppliedVolume() const;
    float getLevel() const { return mLevel; }

private:
    void startStay();

    float mLevel = 0.0f;
    QorTWeakPointer<cOZR2SoundBGMController> mController;
    uint8_t mFollowsControllerVolume = 1;
};
