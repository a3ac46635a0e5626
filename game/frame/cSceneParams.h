#pragma once
// The records a scene hands to the next one through the scene manager. The
// manager keeps each record with its stack entry, so a scene ended by a push
// is built again from the same record; a receiving scene copies what it
// needs. Each record's `from` gives what a scene reads from the record it
// was handed, or the record's defaults when it got none (or another kind).

#include <cstdint>
#include <memory>

class cSceneParams {
public:
    virtual ~cSceneParams() = default;
};

class cSceneActionStageParams : public cSceneParams {
public:
    // What the retry scene hands on: area, player kind and start kind; the
    // extra byte is not carried.
    std::shared_ptr<cSceneActionStageParams> copyForRetry() const;
    // The stage plays the area of the low byte.
    uint8_t getArea() const { return uint8_t(mAreaIndex); }

    int32_t mAreaIndex = 0;
    int32_t mPlayerKind = 0;
    // 0 start, 1 area change, 2 restart, 3 retry.
    uint8_t mStartKind = 0;
    uint8_t mParamFlag = 0;
};

class cSceneBaseMenuParams : public cSceneParams {
public:
    explicit cSceneBaseMenuParams(uint8_t subMode) : mSubMode(subMode) {}
    // {1, 3} without a record.
    static cSceneBaseMenuParams from(const cSceneParams* record);

    // Non-zero sends the scene on to the debug top scene.
    uint8_t mDebugTop = 0;
    // 3 the ordinary menu; 0, 1 or 2 the ending just reached.
    uint8_t mSubMode;
};

class cSceneResultParams : public cSceneParams {
public:
    cSceneResultParams(uint8_t stage, uint8_t subMode) : mStage(stage), mSubMode(subMode) {}
    // {1, 0, 3} without a record.
    static cSceneResultParams from(const cSceneParams* record);

    uint8_t mDebugTop = 0;
    uint8_t mStage;
    // The ending kind, 3 for none.
    uint8_t mSubMode;
};

class cSceneTitleParams : public cSceneParams {
public:
    // debugTop 1 without a record.
    static cSceneTitleParams from(const cSceneParams* record);

    uint8_t mDebugTop = 0;
};

class cSceneLogoParams : public cSceneParams {
public:
    static cSceneLogoParams from(const cSceneParams* record);

    uint8_t mDebugTop = 0;
};
