#pragma once
// An object sequence: plays the sequences of one object-sequence resource on
// a tree of named nodes. It is a task the tree walks once a frame, and its own
// parameter block carries every node, so its owner moves, colours, hides or
// slows the whole picture through that block. Each node has a sprite showing
// its current pattern, a debug sprite showing the pattern's hit rectangles,
// and optionally a point light, a trail, an emitter and an attachment (a
// nested sequence or a scroll map).
//
// A setup (QorSeqSetup) binds the resource and builds each sequence's player
// from the data; the player steps one key player per key track.

#include "engine/core/QorObjSeqHitRect.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSOPointLight.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorScroll.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTaskNode.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class QorPaletteAnimePlayer;
class QorRes;
class QorSharedBuffer;

class QorObjSeq : public QorTaskNode, public QorObjParams {
    QOR_DECLARE_DTI(QorObjSeq)
    class QorNode;
    class QorPlayer;
    class QorKeyPlayer;
    class QorGenerateStack;
    class QorSeqSetup;

    using SPtr = QorTSharedPointer<QorObjSeq>;

    // Key of the object-sequence resource every file may take shader sets from.
    static constexpr uint32_t kCommonResourceKey = 0x042C9AA9;
    // Hit-rectangle sprites draw after everything but the last priority.
    static constexpr uint32_t kHitRectPriority = 0xFFFFFFFEu;

    QorObjSeq();
    // Either guard may be null.
    QorObjSeq(QorGenerateStack* nestingGuard, QorGenerateStack* emissionGuard);
    ~QorObjSeq() override;

    // One frame; true once ended is set.
    bool update() override;

    // Records the key and binds the resource through the setup.
    bool bindResource(uint32_t key);
    // Builds the sequence's player (a new player unless newPlayer is exactly
    // 0) and resets every node of the new node list; null when the id is
    // unknown or no data is bound. The third argument is not read.
    QorPlayer* playSequence(uint32_t id, const QorString& name, int32_t unused = 0, float newPlayer = 0.0f);
    QorPlayer* playSequence(uint32_t id) { return playSequence(id, getMainNameString()); }
    bool hasSequence(uint32_t id);
    float getSequenceLength(uint32_t id);
    const uint8_t* getPatternRects1(uint32_t pattern, uint32_t& count);
    const uint8_t* getPatternRects2(uint32_t pattern, uint32_t& count);

    // Running 0 or 1 here and on the sub-sequence of every listed node.
    void pause();
    void resume();
    void setRunning(bool running);
    // The player step of the update, for owners that drive the player.
    void stepPlayer(float delta);
    // Re-evaluates the value tracks with delta 0.
    void applyValueTracks();
    // Makes this sequence a particle of the emitter record, with its
    // position, velocity and acceleration.
    void setParticle(const uint8_t* record, float px, float py, float pz, float vx, float vy, float vz,
                     float ax, float ay, float az);
    const uint8_t* getParticleRecord() const { return mParticleRecord; }
    const float* getParticlePosition() const { return mParticleMotion; }
    const float* getParticleVelocity() const { return mParticleMotion + 3; }
    const float* getParticleAcceleration() const { return mParticleMotion + 6; }
    float getPhaseTimer() const { return mPhaseTimer; }

    // The active node of the name, its animation brought up to date; null for
    // an unknown or inactive node.
    QorNode* findNode(uint32_t name);
    // Hangs a sub-sequence on the node of the map (also an inactive one);
    // null when the node is absent or the sub-sequence is refused.
    QorObjSeq* setNodeSubSequence(uint32_t name, uint32_t resourceKey, uint32_t sequenceId,
                                  const QorString& seqName, float newPlayer);
    void resetNodeLists();
    void deactivateNodes();
    QorNode* getNodeOrCreate(uint32_t parentName, uint32_t name);

    void setDrawPriority(int32_t priority);
    int32_t getDrawPriority() const { return mDrawPriority; }
    void setSampler1(int32_t value);
    void setSampler2(int32_t value);
    int32_t getSampler1() const { return mSampler1; }
    int32_t getSampler2() const { return mSampler2; }
    // Also picks the set's "PALETTE" texture.
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);
    QorSGraEng::QorTextureSet* getTextureSet() const { return mTextureSet.get(); }
    QorSGraEng::QorResTexture* getPaletteTexture() const { return mPaletteTexture.get(); }
    void setShaderSetAll(uint32_t shaderSet);
    void applyShaderSet(QorSceneGraph::QorShaderSet* shaderSet);

    // The graphs the node sprites and the node lights go into; without one
    // they are drawn nowhere.
    QorSceneGraph* getDrawList() const { return mDrawList.get(); }
    void setDrawList(QorSceneGraph* graph) { mDrawList = graph; }
    QorSceneGraph* getLightList() const { return mLightList.get(); }
    void setLightList(QorSceneGraph* graph) { mLightList = graph; }
    QorObjParams* getEmissionSpace() const { return mEmissionSpace; }
    void setEmissionSpace(QorObjParams* space) { mEmissionSpace = space; }
    QorTaskNode* getEmissionParent() const { return mEmissionParent; }
    void setEmissionParent(QorTaskNode* parent) { mEmissionParent = parent; }
    // The sink is observed, not owned: it reads null once the sink has gone.
    QorObjSeqHitRectSink* getHitRectSink() const;
    void setHitRectSink(QorObjSeqHitRectSink* sink);
    bool isRunning() const { return mRunning != 0; }

    QorPlayer* getPlayer() const;
    void setPlayer(QorPlayer* player);
    QorSeqSetup* getSetup() const;
    void setSetup(QorSeqSetup* setup);
    QorSharedBuffer* getSequenceData() const;
    void setSequenceData(QorSharedBuffer* data);
    QorSharedBuffer* getPaletteData() const;
    void setPaletteData(QorSharedBuffer* data);
    QorSharedBuffer* getGeometryData() const;
    void setGeometryData(QorSharedBuffer* data);
    QorRes* getResource() const;
    void setResource(QorRes* resource);
    QorGenerateStack* getNestingGuard() const;
    QorGenerateStack* getEmissionGuard() const;

    const std::vector<QorNode*>& getNodeList() const { return mNodeList; }
    const std::vector<QorObjSeq*>& getSubSequences() const { return mSubSequences; }
    // The node of the name in the map, active or not; null when absent.
    QorNode* getMapNode(uint32_t name) const;
    void addPaletteAnime(QorPaletteAnimePlayer* player);
    size_t getPaletteAnimeCount() const { return mPaletteAnimes.size(); }

    uint32_t getResourceKey() const { return mResourceKey; }
    uint32_t getSequenceId() const { return mSequenceId; }
    float getFrameDelta() const { return mFrameDelta; }

    // Scissor rectangle copied into every shown node sprite each frame; a
    // width of 0 uses the pass's.
    float mScissorRect[4] = {};
    // Set by the owner: the next update reports the task finished.
    uint8_t mEnded = 0;
    uint8_t mParticlePhase = 0;

private:
    friend class QorDefaultSeqSetup;

    void rebuildSubSequenceList();
    // Moves the particle and runs its fade phases; true once it has faded out.
    bool stepParticle();
    void copySettingsTo(QorObjSeq& child) const;

    std::vector<QorNode*> mNodeList;
    std::map<uint32_t, QorTSharedPointer<QorNode>> mNodeMap;
    QorTSharedPointer<QorPlayer> mPlayer;
    QorTSharedPointer<QorSharedBuffer> mSequenceData;
    QorTSharedPointer<QorSharedBuffer> mPaletteData;
    QorTSharedPointer<QorSharedBuffer> mGeometryData;
    QorTSharedPointer<QorRes> mResource;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    QorTSharedPointer<QorSGraEng::QorResTexture> mPaletteTexture;
    QorTSharedPointer<QorGenerateStack> mNestingGuard;
    QorTSharedPointer<QorGenerateStack> mEmissionGuard;
    int32_t mDrawPriority = 0;
    QorTWeakPointer<QorSceneGraph> mDrawList;
    QorTWeakPointer<QorSceneGraph> mLightList;
    int32_t mSampler1 = 1;
    int32_t mSampler2 = 1;
    uint8_t mRunning = 1;
    uint8_t mRefreshPending = 0;
    QorTSharedPointer<QorSeqSetup> mSetup;
    QorObjParams* mEmissionSpace = nullptr;
    QorTaskNode* mEmissionParent = nullptr;
    QorTWeakPointer<QorObjSeqHitRectSink> mHitRectSink;
    uint32_t mResourceKey = 0;
    uint32_t mSequenceId = 0;
    float mFrameDelta = 0.0f;
    std::vector<QorObjSeq*> mSubSequences;
    // Particle state, kept by emitted sequences.
    const uint8_t* mParticleRecord = nullptr;
    float mParticleMotion[9] = {};
    float mPhaseTimer = 0.0f;
    std::vector<QorTSharedPointer<QorPaletteAnimePlayer>> mPaletteAnimes;
};

// Keys of (resource, sequence) pairs being built down one chain of nested
// sequences: the resource key in the upper half, the sequence id in the lower.
class QorObjSeq::QorGenerateStack : public QorTSharedInstance<QorGenerateStack> {
public:
    using SPtr = QorTSharedPointer<QorGenerateStack>;
    static uint64_t makeKey(uint32_t resourceKey, uint32_t sequenceId) {
        return (uint64_t(resourceKey) << 32) | sequenceId;
    }
    std::set<uint64_t> mKeys;
};

class QorObjSeq::QorNode : public QorTSharedInstance<QorNode>, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorNode>;

    enum : uint32_t {
        kActive = 0x1,
        kTrailRestart = 0x2,
        kTrailOn = 0x4,
        kHasPatternTrack = 0x8,
    };

    using QorTrailPoint = QorSOSprite::RibbonPoint;

    explicit QorNode(QorObjSeq* owner);
    ~QorNode() override;

    // Ends the current sub-sequence; hangs the new one unless the nesting
    // guard holds it or the key or id is 0.
    QorObjSeq* setSubSequence(uint32_t resourceKey, uint32_t sequenceId, const QorString& name,
                              float newPlayer);
    QorScroll* setScroll(uint32_t resourceKey);
    void setShaderSet(uint32_t resourceKey, uint32_t shaderSet);
    void setShaderSetDirect(QorSceneGraph::QorShaderSet* shaderSet);
    void setLightRadius(float radius);
    void setTrail(uint32_t pointCount, float width);
    void refreshTexture();
    void endAttachments();
    void endSubSequence();
    void endScroll();
    // A sequence hung under the node without being remembered or guarded.
    QorObjSeq* createChildSequence(uint32_t resourceKey, uint32_t sequenceId, const QorString& name,
                                   float newPlayer);
    // Rebuilds the local matrix and colours from the changed channels.
    void updateTransform();
    // The emitter and trail step of one frame, with the owner's frame delta.
    void step(float delta);
    // Channel values back to their defaults, transform and colours neutral.
    void resetChannels();

    void setBlend2(uint32_t blend) { mSprite->mAlphaBlendMode = int32_t(blend); }
    void setEmitter(const uint8_t* record) { mEmitter = record; }
    // True clears bit 0, false sets it.
    void setLightFlag(bool clear);
    void setHasPatternTrack(bool on);

    static float getChannelDefault(uint32_t channel);

    // Most particles one node step creates; the accumulator still drains
    // by whole intervals beyond it.
    static constexpr uint32_t kMaxEmitPerStep = 64;
    // Most trail points, besides the one the node stands on.
    static constexpr uint32_t kMaxTrailPoints = 1024;

    QorObjSeq* mOwner;
    // Child tasks of the owner; held so a sub-sequence that ends on its own
    // never leaves the node pointing at a freed task.
    QorObjSeq::SPtr mSubSequence;
    QorTSharedPointer<QorScroll> mScroll;
    QorSOSprite::SPtr mSprite;
    std::vector<QorTrailPoint> mTrailPoints;
    QorSOSprite::SPtr mDebugSprite;
    QorSOPointLight::SPtr mLight;
    float mChannels[26] = {};
    float mEmitAccumulator = 0.0f;
    const uint8_t* mEmitter = nullptr;
    float mTrailWidth = 0.0f;
    uint32_t mParentName = 0;
    uint32_t mChangedChannels = 0;
    uint32_t mLightFlag = 0;
    uint16_t mPatternKey = 0;
    uint16_t mPattern = 0xFFFF;
    const uint8_t* mRects1 = nullptr;
    uint32_t mRectCount1 = 0;
    const uint8_t* mRects2 = nullptr;
    uint32_t mRectCount2 = 0;
    uint32_t mFlags = kTrailRestart | kTrailOn;

private:
    struct EmitSpace;
    void emitParticle(const uint8_t* record, uint64_t key, float timeScale, EmitSpace& space);
    void stepEmitter(float delta);
    void stepTrail();
    void buildDebugOutlines();
    // Texture pairs and facing of the trail points from a four-corner mesh.
    void setTrailTexture(QorSharedBuffer* geometry, uint32_t mesh);
    friend class QorObjSeq::QorKeyPlayer;
};

// One key track's player.
class QorObjSeq::QorKeyPlayer {
public:
    QorKeyPlayer(QorNode* node, const uint8_t* track) : mNode(node), mTrack(track) {}
    virtual ~QorKeyPlayer() = default;
    QorKeyPlayer(const QorKeyPlayer&) = default;
    QorKeyPlayer& operator=(const QorKeyPlayer&) = default;

    // A value track: evaluated at the time it had before this frame's delta,
    // which it keeps pending until the frame counter moves on.
    void stepValue(float delta);
    // The pattern track (channel 0): switches the node's picture and hit
    // rectangles; its delta takes effect at once.
    void stepPattern(float delta);
    // Folds the pending delta into the time once per application frame.
    void commitPending();
    // Sets the time and searches the key index from the current one.
    void setTime(float time);
    // From the current index: back while the key lies after the time, else
    // forward while the next key is reached; within key 0 to count - 2.
    void searchKey();

    const uint8_t* getTrack() const { return mTrack; }
    void setTrack(const uint8_t* track) { mTrack = track; }
    void setNode(QorNode* node) { mNode = node; }
    QorNode* getNode() const { return mNode; }
    bool isEnded() const { return mEnded != 0; }

    QorNode* mNode;
    const uint8_t* mTrack;
    float mLastAppliedTime = -3.402823466e+38f;
    float mTime = 0.0f;
    float mPendingDelta = 0.0f;
    uint32_t mKeyIndex = 1;
    int32_t mFrameStamp = -1;
    uint8_t mEnded = 0;

private:
    // Loops or clamps the time at the track's end and searches the key;
    // true when a non-looping track has reached its end.
    bool wrap();
};

// Plays one sequence: a key player per key track of every node.
class QorObjSeq::QorPlayer : public QorTSharedInstance<QorPlayer> {
public:
    using SPtr = QorTSharedPointer<QorPlayer>;

    explicit QorPlayer(QorObjSeq* owner) : mOwner(owner) {}

    // Steps every key player, works out finished and advances the time.
    void step(float delta);
    void applyValueTracks();
    // Every key player and the player to the time, then the sub-sequences'
    // players of the owner's listed nodes.
    void seek(float time);
    // Drops every key player; time, length and finished to 0.
    void clear();
    void addKeyPlayer(QorNode* node, const uint8_t* track) { mKeyPlayers.emplace_back(node, track); }
    void setLength(float length) { mLength = length; }

    QorObjSeq* mOwner;
    std::vector<QorKeyPlayer> mKeyPlayers;
    float mTime = 0.0f;
    float mLength = 0.0f;
    uint8_t mFinished = 0;
};

// Turns a resource's bytes into a sequence's live structure and answers the
// sequence's data lookups.
class QorObjSeq::QorSeqSetup : public QorTSharedInstance<QorSeqSetup> {
public:
    using SPtr = QorTSharedPointer<QorSeqSetup>;

    ~QorSeqSetup() override = default;
    virtual bool bindResource(QorObjSeq& sequence, uint32_t key) = 0;
    virtual QorPlayer* buildPlayer(QorObjSeq& sequence, uint32_t id, const QorString& name,
                                   float newPlayer) = 0;
    virtual QorPaletteAnimePlayer* createPaletteAnime(QorObjSeq& sequence, uint32_t setId,
                                                      uint32_t animeId) = 0;
    virtual bool hasSequence(QorObjSeq& sequence, uint32_t id) = 0;
    virtual float getSequenceLength(QorObjSeq& sequence, uint32_t id) = 0;
    virtual const uint8_t* getPatternRects1(QorObjSeq& sequence, uint32_t pattern, uint32_t& count) = 0;
    virtual const uint8_t* getPatternRects2(QorObjSeq& sequence, uint32_t pattern, uint32_t& count) = 0;
};
