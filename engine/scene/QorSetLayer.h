#pragma once
// A set layer brings one named layer of an area's placement data to life: it
// loads the resources of the layer's kinds, then every frame creates the works
// of placements whose point nears the view, ends placed works that left the
// active area together with their point, and keeps a placement occupied while
// its point is near so that a dead work does not come straight back.

#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorTask.h"
#include "engine/scene/QorSSetEng.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class QorObjParams;
class QorRes;
class QorResSetData;
class QorResUpdater;
class QorString;
class QorWorkBase;

class QorSetLayer : public QorTask {
public:
    // Smallest record, and smallest record carrying the extra integer.
    static constexpr uint32_t kRecordSize = 32;
    static constexpr uint32_t kRecordSizeWithExtra = 36;

    // Callback codes.
    enum : int32_t {
        kCodeCreated = 0, // a work was created and linked; answer ignored
        kCodeNear = 1,    // an occupied placement is still near; answer ignored
        kCodeRelease = 2, // an occupied placement is about to be released; false keeps it
        kCodeCreate = 3,  // a free placement is about to create; false skips it this frame
    };

    // What a new placed work receives through applySetData.
    struct QorPlaceData {
        int32_t kindCode;
        uint8_t consumeRule;
        uint8_t byteParam;
        uint32_t param1;
        uint32_t param2;
        uint32_t param3;
        uint32_t extra;
        float x;
        float y;
        uint32_t layerHash;
    };

    using Callback = bool (*)(int32_t code, void* user, QorWorkBase* work, QorSetLayer* layer, uint32_t index,
                              const uint8_t* record);

    // The layer of the first entry named so, or null when there is none or its
    // kind list or records do not lie inside the data.
    static QorSetLayer* create(QorResSetData* data, const char* layerName, float viewWidth, float viewHeight,
                               float appearMargin, float removeMargin, QorObjParams* camera);
    ~QorSetLayer() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    using QorCoArgsload = QorTask::QorCoArgs;
    bool load(QorContext& coContext, Stack& coStack);

    const uint8_t* getRecord(uint32_t index) const;
    uint32_t getRecordCount() const { return mRecordCount; }
    QorPlaceData makePlaceData(const uint8_t* record) const;
    // Ends every live work still in a tree (handlers told it left the area)
    // and empties the live map; spawn bits stay.
    void endAllWorks();

    void setCallback(Callback callback, void* user) {
        mCallback = callback;
        mCallbackUser = user;
    }
    Callback getCallback() const { return mCallback; }
    void* getCallbackUser() const { return mCallbackUser; }
    bool isReady() const { return mReady; }
    uint32_t getNameHash() const { return mNameHash; }
    bool isOccupied(uint32_t index) const { return mLiveMap.count(index) != 0; }
    QorWorkBase* getLiveWork(uint32_t index) const;
    bool canSpawn(uint32_t index) const { return (mSpawnBits[index >> 3] >> (index & 7)) & 1; }
    int32_t getWindowFirst() const { return mWindowFirst; }
    int32_t getWindowLast() const { return mWindowLast; }
    int32_t getCreatingIndex() const { return mCreatingIndex; }
    int32_t getLayerIndex() const { return mLayerIndex; }

private:
    struct LiveEntry {
        QorTSharedPointer<QorWorkBase> work;
        const QorSSetEng::QorKind* kind = nullptr;
    };

    QorSetLayer(QorResSetData* data, uint32_t layerIndex, uint32_t nameHash, uint32_t kindOffset,
                uint32_t kindCount, uint32_t recordOffset, uint32_t recordCount, uint32_t recordSize,
                float viewWidth, float viewHeight, float appearMargin, float removeMargin,
                QorObjParams* camera);

    // Splits the kind's resource text into the pieces and makes the kind's
    // container current; false when the kind has none to load.
    bool startKindLoad(uint32_t kindIndex, std::vector<QorString>& pieces);
    // A loader piece on its way: its task, its resource and the list it joins.
    struct QorPieceLoad {
        QorTSharedPointer<QorResUpdater> loader;
        QorTSharedPointer<QorRes> resource;
        std::list<QorTSharedPointer<QorRes>>* list = nullptr;
    };
    // Adds a "#" name to the container; starts the loader of a loader piece
    // (no loader for any other piece).
    QorPieceLoad startPieceLoad(const QorString& piece);
    void frameStep();
    void livePass(float cx, float cy, float rx, float ry);
    void moveWindow(float lo, float hi);
    void creationPass(float cx, float cy, float ax, float ay);
    bool ask(int32_t code, QorWorkBase* work, uint32_t index);
    float recordX(uint32_t index) const;
    float recordY(uint32_t index) const;
    int32_t recordKind(uint32_t index) const;

    std::list<QorTSharedPointer<QorRes>> mOsbList;
    std::list<QorTSharedPointer<QorRes>> mSsbpiList;
    std::list<QorTSharedPointer<QorSFileEng::QorResContainer>> mContainerList;
    // Held so the bytes the offsets lead into stay alive.
    QorTSharedPointer<QorResSetData> mData;
    uint32_t mNameHash;
    uint32_t mKindOffset;
    uint32_t mKindCount;
    uint32_t mRecordOffset;
    uint32_t mRecordCount;
    uint32_t mRecordSize;
    float mViewWidth;
    float mViewHeight;
    float mAppearMargin;
    float mRemoveMargin;
    QorObjParams* mCamera;
    int32_t mWindowFirst = 0;
    int32_t mWindowLast = 0;
    std::map<uint32_t, LiveEntry> mLiveMap;
    std::vector<uint8_t> mSpawnBits;
    Callback mCallback = nullptr;
    void* mCallbackUser = nullptr;
    int32_t mCreatingIndex = 0;
    int32_t mLayerIndex;
    bool mReady = false;
    // The container of the kind being loaded.
    QorTSharedPointer<QorSFileEng::QorResContainer> mLoading;
};
