#pragma once
// The game's base of every game object ("work"): player, enemies, shots,
// effects, gimmicks, items, HUD pieces. A work is a task with a parameter block
// (QorWorkBase); cWork adds the transform and colours as seventeen tween
// channels, colour cycles, flags, flips, button and random queries, sounds that
// follow the work, and the hooks events call. Most classes derive through
// cAdjWork, cHitWork and cActWork.
//
// A work moves by motions on its channels: startTween accelerates a channel
// from one velocity to another and then keeps it at that velocity, so
//
//     startTween(QorTween::kPositionY, 0.0f, -0.375f, -8.0f);
//
// makes a fall that reaches 8 units a frame after 21.3 frames and keeps that
// speed. The standing coroutine postProc (order 512, after movement and terrain
// adjustment) writes the channels and the colour cycles into the parameter
// block every frame.

#include "engine/math/Vector.h"
#include "engine/runtime/QorTween.h"
#include "engine/scene/QorWorkBase.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/frame/cShake.h"
#include "game/debug/cDebugPrint.h"
#include "game/effect/cColorCycle.h"
#include "game/work/cWorkDTI.h"

#include <cstdint>

class QorDTI;
class QorObjSeq;
class cTaskCamera;

// In the body of a class below cWork: its reflection types "<Class>" and
// "<Class>::SPtr" and the getter that answers with the first.
#define WORK_DECLARE_OVK_TYPES(Class)                                                                        \
    QOR_DECLARE_OVK_TYPE_INFO                                                                                \
    using SPtr = QorTSharedPointer<Class>;                                                                   \
    static QorOVKTypeInfo& getOVKSPtrTypeInfo();                                                             \
    QorOVKTypeInfo* getOVKTypeInfo() const override;

// Defines them, in a source file that includes QorTOVKTypeInfoImpl.h.
#define WORK_DEFINE_OVK_TYPES(Class, Parent)                                                                 \
    QorOVKTypeInfo* Class::getOVKTypeInfo() const {                                                          \
        return &getOVKStaticTypeInfo();                                                                      \
    }                                                                                                        \
    class Class::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Class> {                              \
    public:                                                                                                  \
        QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&Parent::getOVKStaticTypeInfo(), #Class) {}               \
        void registerOperators() override {}                                                                 \
    };                                                                                                       \
    QOR_DEFINE_OVK_TYPE_INFO(Class)                                                                          \
    QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(Class::getOVKSPtrTypeInfo, Class, #Class "::SPtr")

// The class identifier of a work; each concrete class stores its own.
class cWorkDef {
public:
    int32_t mWorkType = 0;
};

class cWork : public cWorkDef, public QorWorkBase, public cDebugPrint {
    WORK_DECLARE_DTI(cWork)
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<cWork>;
    using PlayerHandle = QorTSharedPointer<QorSSoundEng::QorPlayer>;
    static QorOVKTypeInfo& getOVKSPtrTypeInfo(); // "cWork::SPtr"

    // A pending velocity of none.
    static constexpr float kNoVelocity = 3.4028235e38f;
    static constexpr int32_t kChannelCount = QorTween::kChannelCount;
    // Bit of the work flags: buttons of play are ignored (see isButtonAllowed).
    static constexpr uint32_t kFlagInputLock = 2;
    static constexpr uint64_t kNoSound = ~uint64_t(0);
    // Sound kinds: option factor of effects, of voices, or none.
    enum : uint8_t { kSoundEffect = 0, kSoundVoice = 1 };

    // What the event commands ask a work to do.
    struct EventActionParams {
        uint32_t actionId = 0; // name hash of the action's name
        uint32_t value = 0;
        int32_t args[8] = {};
        uint8_t flag = 0;
    };

    // A camera shake a work asks for, in its own terms. Anchor modes: 0 the
    // work's centre, 1 its position (both scaled and mirrored with the work),
    // 2 absolute, 3 absolute without fading by the areas.
    struct ShakeParams {
        float power = 0.0f;
        int32_t directionIndex = 0;
        int32_t anchorMode = 0;
        float area[4] = {}; // centre x, centre y, width, height
        float secondPower = 0.0f;
        float fadeArea[4] = {};
        float amplitudeFactor = 0.25f;
    };
    // How a repeated shake runs: endless, or for `time` frames; with a target
    // power of 0 or more, easing to it over the fade time.
    struct ShakeRepeatParams {
        int32_t endless = 1;
        float time = 0.0f;
        float targetPower = -1.0f;
        float fadeTime = 0.0f;
    };
    // By direction index 0 to 2: the amplitude factor, and whether it scales
    // the x amplitude (1) or the y amplitude (0).
    static constexpr float kShakeAmplitudes[3] = {0.25f, 0.375f, 0.1875f};
    static constexpr uint8_t kShakeAxes[3] = {1, 0, 1};

    cWork() : cWork(0, 0, 0, 0) {}
    cWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cWork() override;
    cWork(const cWork&) = delete;
    // As QorWorkBase's: only for works outside a tree. The sound context is shared.
    cWork& operator=(const cWork& other);

    QOR_DECLARE_OVK_OBJECT_OPS(, override)
    void onAttach() override;

    virtual void onChangeAction(uint32_t hash, const char* name);
    virtual void onChangeSubAction(uint32_t hash, const char* name);
    virtual void setWorkType(int32_t type);
    // From the position to the sound source.
    virtual math::Vector3 getSoundOffset();
    // Volume and pan of a playing sound from where the work is now.
    virtual void updateSoundPos(PlayerHandle handle, float volume, float minVolume, bool attenuate, bool pan,
                                uint8_t kind);
    virtual math::Vector3 getPos();
    // The aim point; the position here.
    virtual math::Vector3 getCenterPos();
    // Bits 0 to 31; other numbers change nothing and read false.
    virtual void setWorkFlag(uint32_t bit);
    virtual void resetWorkFlag(uint32_t bit);
    virtual bool checkWorkFlag(uint32_t bit);

    // Sounds at volume 1 and pitch 1; a positive delay (frames of the work's
    // time) starts them later in the coroutine order given, with no handle.
    virtual void playSe(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow);
    virtual void playSePos(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow);
    virtual void playVoice(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow);
    virtual void playVoiceById(PlayerHandle& out, uint32_t number, float delay, int32_t order,
                               bool pitchFollow);
    virtual void playVoicePos(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow);
    virtual void playVoiceByIdPos(PlayerHandle& out, uint32_t number, float delay, int32_t order,
                                  bool pitchFollow);
    // Plays the cue scaled by the player's options for its kind; attenuate and
    // pan keep volume and pan tied to the camera while it plays; pitchFollow
    // lets the pitch follow slow motion on the slowed task roots.
    virtual void playSound(PlayerHandle& out, uint64_t cue, float volume, float pitch, float delay,
                           int32_t order, float minVolume, bool attenuate, bool pan, uint8_t kind,
                           bool pitchFollow);
    // A record some works send their owner (a shot tells of its contacts and exit); nobody answers it.
    virtual void spareHook(void* record);

    virtual void requestEventAction(const EventActionParams& params);
    virtual void skipEventAction();
    // 0: none.
    virtual uint32_t getEventStatus();
    virtual bool isEventActionBusy();
    // Sets the end flag: the tree walk removes the work at its next step.
    virtual void requestDestroy();

    // The record of shakeCamera: the fade area is the area grown by 120 x power.
    static ShakeParams makeShakeParams(float power, int32_t directionIndex, int32_t anchorMode,
                                       const float (&area)[4]);
    // Every frame (order 544) until the repeat record ends it; a second
    // shake replaces the first.
    void shake(float power, int32_t directionIndex, int32_t anchorMode, const float (&area)[4],
               const ShakeRepeatParams& repeat);
    void startShake(const ShakeParams& params, const ShakeRepeatParams& repeat);
    void stopShake();
    // The record as a request to the current scene camera's shake.
    void requestCameraShake(const ShakeParams& params);
    // A ready request with the camera's position filled in.
    virtual void requestCameraShakeRaw(cShake::Request request);
    CO_FUNC_PROTO(coShake, ShakeParams params; ShakeRepeatParams repeat;);

    QorTween& getTween() { return mTween; }
    void setTweenVelocity(int32_t channel, float velocity, float duration);
    // The channel moves at the speed, changing by the acceleration, for the
    // duration; no velocity follows it.
    void setTweenMotion(int32_t channel, float speed, float acceleration, float duration);
    void startTween(int32_t channel, float startVelocity, float acceleration, float endVelocity);
    // After the tween's step: channels whose motion has ended take up their
    // pending velocity without end (a pending 0 leaves them still).
    void applyPendingTweens();
    void stopTween(int32_t channel);
    void stopPosTween();
    void stopRotTween();
    bool hasTween(int32_t channel) const { return mTween.hasMotion(channel); }
    float getTweenValue(int32_t channel) const { return mTween.getVelocity(channel); }
    float getPendingVelocity(int32_t channel) const;

    cColorCycle& getColorCycle() { return mColorCycle; }
    // A damage-flash blink of the colour key: 0 to 0.75 every 4 frames for 12.
    void startColorCycle(int32_t key, uint8_t blink);

    bool isButtonOn(int32_t buttonId);
    bool isButtonTriggered(int32_t buttonId);
    bool isButtonRepeated(int32_t buttonId);
    // False for the buttons of play while the input lock is set.
    bool isButtonAllowed(int32_t buttonId);

    // Over the application's generator; 0 without a scene or an application.
    uint32_t randBool();
    float randAngle();
    int32_t randRangeS32(int32_t a, int32_t b);
    int32_t randRangeS32Ordered(int32_t a, int32_t b);
    float randRangeFloat(float a, float b);

    QorTask* findSceneTask(const QorDTI* dti, int32_t value);
    cTaskCamera* getCamera();
    math::Vector3 getCameraPos();

    // Object sequences that draw the work: child tasks of the work (stepped
    // after it, ended with it) in the current scene's layer, hanging under
    // the given block or the work's own. The view value goes into both view
    // fields; the interface form draws in the interface graph.
    class cTweenedObjSeq;
    QorObjSeq* createObjSeq(uint32_t resourceHash, QorObjParams* parent, int32_t view);
    QorObjSeq* createObjSeqStage(uint32_t resourceHash, QorObjParams* parent);
    QorObjSeq* createObjSeqUi(uint32_t resourceHash, QorObjParams* parent);
    cTweenedObjSeq* createTweenedObjSeq(uint32_t resourceHash, QorObjParams* parent);
    // Last child of the current scene context's root of the index, under the
    // interface pass's block.
    void attachToUiRoot(int32_t rootIndex);

    void setSoundAttenuation(float start, float range);
    // The point of the sound box around `source` nearest to `point`.
    math::Vector3 nearestSoundPoint(const math::Vector3& source, const math::Vector3& point) const;
    float attenuationFactor(const math::Vector3& source, const math::Vector3& listener) const;
    // The factor of the player's volume options for a sound kind (1 for other kinds).
    static float optionFactor(uint8_t kind);

    CO_FUNC_PROTO(postProc, );
    CO_FUNC_PROTO(playSoundProc, uint64_t cue = kNoSound; float delay = 0.0f; float volume = 1.0f;
                  float pitch = 1.0f; uint8_t ownPlay = 1; float minVolume = 0.0f; bool attenuate = false;
                  bool pan = false; uint8_t kind = 0;);
    CO_FUNC_PROTO(coUpdateSound, PlayerHandle handle; float volume = 1.0f; float minVolume = 0.0f;
                  bool attenuate = false; bool pan = false; uint8_t kind = 0;);

    QorTween mTween;
    cColorCycle mColorCycle;
    uint32_t mActionHash = 0;
    uint32_t mSubActionHash = 0;
    uint32_t mWorkFlags = 0;
    // {min x, min y, max x, max y} around the sound source; all 0: a point.
    float mSoundBox[4] = {};
    float mAttenuationStart = 230.0f;
    float mAttenuationRange = 180.0f;
    QorTSharedPointer<QorSSoundEng::QorSoundContext> mSoundContext;
    float mPendingVelocities[kChannelCount];
    // 0 horizontal, 1 vertical; 1 mirrored.
    uint8_t mFlips[2] = {};

private:
    // From the registry's sound attenuation table; its defaults when missing.
    void readSoundAttenuation();
};
