#include "engine/scene/QorSetLayer.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorString.h"
#include "engine/objseq/QorResUpdaterLoadOSB.h"
#include "engine/graphics/QorResUpdaterLoadSSBPI.h"
#include "engine/math/Matrix.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorWorkBase.h"

#include <cmath>
#include <strings.h>
#include <utility>

namespace {

constexpr int32_t kNoPlacement = -1;

const QorSSetEng::QorKind* findKind(int32_t code) {
    const QorSSetEng* engine = QorSSetEng::getInstance();
    return engine ? engine->findKind(uint32_t(code)) : nullptr;
}

bool isOut(float x, float y, float cx, float cy, float reachX, float reachY) {
    return std::fabs(x - cx) > reachX || std::fabs(y - cy) > reachY;
}

} // namespace

QorSetLayer* QorSetLayer::create(QorResSetData* data, const char* layerName, float viewWidth,
                                 float viewHeight, float appearMargin, float removeMargin,
                                 QorObjParams* camera) {
    if (!data || !layerName) return nullptr;
    const uint32_t hash = calcNameHash(layerName);
    const uint32_t layerCount = data->getLayerCount();
    for (uint32_t i = 0; i < layerCount; ++i) {
        const auto entry = data->getLayerEntry(i);
        if (!entry || entry->nameHash != hash) continue;
        if (!data->contains(entry->kindOffset, uint64_t(entry->kindCount) * 4)) {
            platform::debugPrint("set layer %s: kind list outside the data\n", layerName);
            return nullptr;
        }
        uint32_t recordSize = kRecordSize;
        if (entry->recordCount != 0) {
            if (!data->contains(entry->recordOffset, 4)) {
                platform::debugPrint("set layer %s: records outside the data\n", layerName);
                return nullptr;
            }
            recordSize = data->readU32(entry->recordOffset);
            if (recordSize < kRecordSize ||
                !data->contains(entry->recordOffset, uint64_t(entry->recordCount) * recordSize)) {
                platform::debugPrint("set layer %s: bad record size or count\n", layerName);
                return nullptr;
            }
        }
        return new QorSetLayer(data, i, hash, entry->kindOffset, entry->kindCount, entry->recordOffset,
                               entry->recordCount, recordSize, viewWidth, viewHeight, appearMargin,
                               removeMargin, camera);
    }
    return nullptr;
}

QorSetLayer::QorSetLayer(QorResSetData* data, uint32_t layerIndex, uint32_t nameHash, uint32_t kindOffset,
                         uint32_t kindCount, uint32_t recordOffset, uint32_t recordCount, uint32_t recordSize,
                         float viewWidth, float viewHeight, float appearMargin, float removeMargin,
                         QorObjParams* camera)
    : mData(data), mNameHash(nameHash), mKindOffset(kindOffset), mKindCount(kindCount),
      mRecordOffset(recordOffset), mRecordCount(recordCount), mRecordSize(recordSize), mViewWidth(viewWidth),
      mViewHeight(viewHeight), mAppearMargin(appearMargin), mRemoveMargin(removeMargin), mCamera(camera),
      mSpawnBits((size_t(recordCount) + 7) / 8, 0xFF), mLayerIndex(int32_t(layerIndex)) {}

QorSetLayer::~QorSetLayer() {
    endAllWorks();
}

const uint8_t* QorSetLayer::getRecord(uint32_t index) const {
    return mData->getData() + mRecordOffset + size_t(index) * mRecordSize;
}

float QorSetLayer::recordX(uint32_t index) const {
    return mData->readF32(mRecordOffset + index * mRecordSize + 24);
}

float QorSetLayer::recordY(uint32_t index) const {
    return mData->readF32(mRecordOffset + index * mRecordSize + 28);
}

int32_t QorSetLayer::recordKind(uint32_t index) const {
    return int32_t(mData->readU32(mRecordOffset + index * mRecordSize + 4));
}

QorSetLayer::QorPlaceData QorSetLayer::makePlaceData(const uint8_t* record) const {
    const uint32_t at = uint32_t(record - mData->getData());
    QorPlaceData place;
    place.kindCode = int32_t(mData->readU32(at + 4));
    place.consumeRule = record[8];
    place.byteParam = record[9];
    place.param1 = mData->readU32(at + 12);
    place.param2 = mData->readU32(at + 16);
    place.param3 = mData->readU32(at + 20);
    place.extra = mRecordSize >= kRecordSizeWithExtra ? mData->readU32(at + 32) : 0;
    place.x = mData->readF32(at + 24);
    place.y = mData->readF32(at + 28);
    place.layerHash = mNameHash;
    return place;
}

QorWorkBase* QorSetLayer::getLiveWork(uint32_t index) const {
    auto it = mLiveMap.find(index);
    return it == mLiveMap.end() ? nullptr : it->second.work.get();
}

void QorSetLayer::endAllWorks() {
    for (auto& [index, entry] : mLiveMap) {
        QorWorkBase* work = entry.work.get();
        if (!work || !work->getParentNode()) continue;
        work->notifyOutOfArea();
        work->end();
    }
    mLiveMap.clear();
}

bool QorSetLayer::ask(int32_t code, QorWorkBase* work, uint32_t index) {
    return mCallback ? mCallback(code, mCallbackUser, work, this, index, getRecord(index)) : true;
}

bool QorSetLayer::startKindLoad(uint32_t kindIndex, std::vector<QorString>& pieces) {
    const QorSSetEng::QorKind* kind = findKind(int32_t(mData->readU32(mKindOffset + kindIndex * 4)));
    if (!kind || !kind->resources) return false;
    pieces.clear();
    QorString(kind->resources).split(pieces, getEngineSettings().listSeparator.c_str());
    mLoading = new QorSFileEng::QorResContainer();
    mContainerList.push_back(mLoading);
    return true;
}

QorSetLayer::QorPieceLoad QorSetLayer::startPieceLoad(const QorString& piece) {
    const char* text = piece.getText();
    if (piece.isEmpty()) return {};
    if (text[0] == '#') {
        mLoading->addKey(calcNameHash(text + 1));
        return {};
    }
    QorString extension;
    extension.assignExtension(text);
    if (strcasecmp(extension.getText(), "osb") == 0) {
        QorTSharedPointer<QorResUpdaterLoadOSB> loader(new QorResUpdaterLoadOSB(text, true));
        return {loader.get(), loader->getResource(), &mOsbList};
    }
    if (strcasecmp(extension.getText(), "ssbpi") == 0) {
        QorTSharedPointer<QorResUpdaterLoadSSBPI> loader(new QorResUpdaterLoadSSBPI(text, true));
        return {loader.get(), loader->getResource(), &mSsbpiList};
    }
    return {};
}

CO_FUNC(QorSetLayer, load) {
    struct QorCoLocalImpl : QorCoLocal {
        uint32_t kind = 0;
        std::vector<QorString> pieces;
        size_t piece = 0;
        QorPieceLoad loading;
    };
    CO_BEGIN(load);
    for (coLocal.kind = 0; coLocal.kind < mKindCount; ++coLocal.kind) {
        if (!startKindLoad(coLocal.kind, coLocal.pieces)) continue;
        // Loader pieces one after another, in the order of the text.
        for (coLocal.piece = 0; coLocal.piece < coLocal.pieces.size(); ++coLocal.piece) {
            coLocal.loading = startPieceLoad(coLocal.pieces[coLocal.piece]);
            if (!coLocal.loading.loader) continue;
            while (!coLocal.loading.resource->isReady()) CO_SLEEP(0);
            coLocal.loading.list->push_back(std::move(coLocal.loading.resource));
            coLocal.loading = {};
        }
        // The named resources of the kind, together.
        if (QorSFileEng* files = QorSFileEng::getInstance()) files->loadContainer(mLoading.get(), true);
        while (!mLoading->isLoaded()) CO_SLEEP(0);
        mLoading.reset();
    }
    CO_END;
}

bool QorSetLayer::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    CO_CALL(load);
    mReady = true;
    mWindowFirst = mWindowLast = 0;
    for (;;) {
        frameStep();
        CO_SLEEP(0);
    }
    CO_END;
}

void QorSetLayer::frameStep() {
    float cx = 0.0f, cy = 0.0f;
    if (mCamera) {
        if (const auto inverse = math::inverse(mCamera->mLocalMatrix.getMatrix())) {
            cx = inverse->m[3][0];
            cy = inverse->m[3][1];
        }
    }
    const float hw = mViewWidth / 2.0f;
    const float hh = mViewHeight / 2.0f;
    livePass(cx, cy, mRemoveMargin + hw, mRemoveMargin + hh);
    if (mRecordCount == 0) return;
    const float ax = mAppearMargin + hw;
    moveWindow(cx - ax, cx + ax);
    creationPass(cx, cy, ax, mAppearMargin + hh);
}

void QorSetLayer::livePass(float cx, float cy, float rx, float ry) {
    for (auto it = mLiveMap.begin(); it != mLiveMap.end();) {
        const uint32_t index = it->first;
        LiveEntry& entry = it->second;
        const float reach = entry.kind ? entry.kind->radius : 0.0f;
        const bool pointOut = isOut(recordX(index), recordY(index), cx, cy, reach + rx, reach + ry);
        QorTSharedPointer<QorWorkBase> work = entry.work;
        if (!work) {
            if (pointOut) {
                if (ask(kCodeRelease, nullptr, index)) {
                    it = mLiveMap.erase(it);
                    continue;
                }
            } else {
                ask(kCodeNear, nullptr, index);
            }
        } else if (work->mSetFlags & QorWorkBase::kSetFlagConsumed) {
            const uint8_t rule = getRecord(index)[8];
            if (rule == 1) mSpawnBits[index >> 3] &= uint8_t(~(1u << (index & 7)));
            if (rule == 2) mData->writeU32(mRecordOffset + index * mRecordSize + 4, uint32_t(kNoPlacement));
            entry.work.reset();
        } else if (!work->getParentNode()) {
            entry.work.reset();
        } else {
            const float wx = work->mLocalMatrix.get(3, 0);
            const float wy = work->mLocalMatrix.get(3, 1);
            if (pointOut && isOut(wx, wy, cx, cy, reach + rx, reach + ry)) {
                if (work->canRemoveOutOfArea() && ask(kCodeRelease, work.get(), index)) {
                    work->notifyOutOfArea();
                    work->end();
                    it = mLiveMap.erase(it);
                    continue;
                }
            } else {
                ask(kCodeNear, work.get(), index);
            }
        }
        ++it;
    }
}

void QorSetLayer::moveWindow(float lo, float hi) {
    const int32_t last = int32_t(mRecordCount) - 1;
    if (mWindowFirst > last) mWindowFirst = last;
    if (mWindowLast > last) mWindowLast = last;
    while (mWindowFirst > 0 && recordX(uint32_t(mWindowFirst)) >= lo) --mWindowFirst;
    while (mWindowFirst < last && recordX(uint32_t(mWindowFirst)) < lo) ++mWindowFirst;
    while (mWindowLast < last && recordX(uint32_t(mWindowLast)) < hi) ++mWindowLast;
    while (mWindowLast > 0 && recordX(uint32_t(mWindowLast)) >= hi) --mWindowLast;
}

void QorSetLayer::creationPass(float cx, float cy, float ax, float ay) {
    const float hw = mViewWidth / 2.0f;
    const float hh = mViewHeight / 2.0f;
    for (int32_t i = mWindowFirst; i <= mWindowLast; ++i) {
        const uint32_t index = uint32_t(i);
        const int32_t code = recordKind(index);
        if (code == kNoPlacement) continue;
        const float x = recordX(index);
        const float y = recordY(index);
        const float dx = std::fabs(x - cx);
        const float dy = std::fabs(y - cy);
        if (dx > ax || dy > ay) continue;
        const QorSSetEng::QorKind* kind = findKind(code);
        if (!kind || !kind->create) continue;
        if (dx > kind->radius + hw || dy > kind->radius + hh) continue;
        if (mLiveMap.count(index) || !canSpawn(index)) continue;
        if (!ask(kCodeCreate, nullptr, index)) continue;

        mCreatingIndex = i;
        const uint8_t* record = getRecord(index);
        const QorPlaceData place = makePlaceData(record);
        const math::Vector3 point{x, y, 0.0f};
        QorTSharedPointer<QorWorkBase> work(
            kind->create(&point, code, place.byteParam, place.param1, place.param2, place.param3, mNameHash));
        if (!work) continue;
        // A factory that did not attach the work leaves it a ring of its own.
        const bool linked = work->getPrev() != work->getLast();
        if (!linked) work->mRootIndex = kind->rootIndex;
        work->applySetData(&place);
        if (!linked) {
            QorSSceneContext::QorTaskRoot* root = QorSSceneContext::getCurrentTaskRoot(kind->rootIndex);
            if (root) root->addChild(work.get());
            work->mParentParams = root;
        }
        LiveEntry& entry = mLiveMap[index];
        entry.work = work;
        entry.kind = kind;

        const QorSSetEng* engine = QorSSetEng::getInstance();
        if (engine && engine->mSetContext && engine->mSetContext->mStepNewWorks) work->updateTree();
        ask(kCodeCreated, work.get(), index);
    }
}
