#pragma once
// The music controller base: music plays through containers, one task per
// channel, each with at most one player, the code it plays and the code it
// played before. A container runs one timed action at a time in coroutine
// group 16 (a delayed start or a fade), counted in frames of its world time
// scale:
//
//   container->play({.channel = 0, .code = next, .fadeOutTime = 60, .delay = 30});
//   // the old music fades over 60 frames at once; 30 frames later the new
//   // one starts and only then becomes the current code
//
// The base keeps the containers in a map by channel; derived controllers
// create them.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cSoundControllerBase.h"

#include <cstdint>
#include <map>

class cSoundBGMControllerBase : public cSoundControllerBase, public QorObjParams {
    QOR_DECLARE_DTI(cSoundBGMControllerBase)
    static constexpr uint64_t kNoMusic = ~0ull;
    // The coroutine group of the containers' timed actions.
    static constexpr uint32_t kActionGroup = 16;

    struct PlayRequest {
        uint32_t channel = 0;
        uint64_t code = kNoMusic;
        // For the music replaced.
        float fadeOutTime = 0.0f;
        // 0 or less starts at full volume.
        float fadeInTime = 0.0f;
        // Plays even when the code is the current one.
        uint8_t force = 0;
        float delay = 0.0f;
    };

    struct FadeParams {
        float time = 0.0f;
        float startVolume = 0.0f;
        float targetVolume = 0.0f;
    };

    class iBGMContainer : public QorTask, public QorObjParams {
    public:
        // Ends the running action and fades the volume.
        virtual void fade(const FadeParams& params) = 0;
        virtual bool isFading() const = 0;
        virtual void play(const PlayRequest& request) = 0;
        virtual void stop(float fadeTime, float delay) = 0;
        virtual float getVolume() const = 0;
        virtual void setVolume(float volume) = 0;
        virtual bool isPlaying() const = 0;
    };

    class cBGMContainer;

    cSoundBGMControllerBase();
    // Containers that outlive the controller no longer take its time scale.
    ~cSoundBGMControllerBase() override;

    // The channel's container when it is a cBGMContainer; else null.
    cBGMContainer* getContainer(uint32_t channel) const;
    // Stops every container, lowest channel first.
    void stopAll(float fadeTime, float delay);
    // Nothing without a container on the channel.
    void stop(uint32_t channel, float fadeTime, float delay);
    void fade(uint32_t channel, const FadeParams& params);
    bool isPlaying(uint32_t channel) const;
    // Channel 0's current code; -1 without a container there.
    uint64_t getPlayingBgmCode() const;

    const std::map<uint32_t, QorTSharedPointer<iBGMContainer>>& getChannels() const { return mChannels; }

protected:
    std::map<uint32_t, QorTSharedPointer<iBGMContainer>> mChannels;
};

class cSoundBGMControllerBase::cBGMContainer : public cSoundBGMControllerBase::iBGMContainer {
    QOR_DECLARE_DTI(cBGMContainer)
    using Handle = QorTSharedPointer<QorSSoundEng::QorPlayer>;

    cBGMContainer();
    // Music still playing fades out over 5 frames.
    ~cBGMContainer() override;

    void fade(const FadeParams& params) override;
    bool isFading() const override;
    void play(const PlayRequest& request) override;
    void stop(float fadeTime, float delay) override;
    float getVolume() const override { return mVolume; }
    void setVolume(float volume) override;
    bool isPlaying() const override;

    CO_ARGS(coActionDelay, PlayRequest request;);
    virtual bool coActionDelay(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    CO_ARGS(coActionFade, FadeParams params;);
    virtual bool coActionFade(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    bool main(QorContext& coContext, Stack& coStack) override;

    const Handle& getPlayer() const { return mPlayer; }
    uint64_t getCurrentCode() const { return mCurrentCode; }
    uint64_t getPreviousCode() const { return mPreviousCode; }
    const QorTSharedPointer<QorCoArgscoActionFade>& getCurrentFade() const { return mCurrentFade; }

protected:
    // Starts the code's music (none for a category of 16 or more) and makes
    // it current.
    void startMusic(uint64_t code, float volume);
    // Frames this step counts: the world time scale times the frame step.
    float getStepFrames();
    // One step of a fade: counts the frames off the remaining time and
    // answers the value between start and target that is due.
    float advanceFade(float& remaining, const FadeParams& params);

    QorTSharedPointer<QorCoArgscoActionFade> mCurrentFade;
    Handle mPlayer;
    uint64_t mCurrentCode = kNoMusic;
    uint64_t mPreviousCode = kNoMusic;
    float mVolume = 0.0f;
};

// The generic music controller the manager starts with; it has no channels.
class cSoundBGMController : public cSoundBGMControllerBase {
    QOR_DECLARE_DTI(cSoundBGMController)
    cSoundBGMController();
    ~cSoundBGMController() override;
};
