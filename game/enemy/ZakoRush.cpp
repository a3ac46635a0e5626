#include "game/enemy/ZakoRush.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorString.h"
#include "engine/objseq/QorResUpdaterLoadOSB.h"
#include "engine/graphics/QorResUpdaterLoadSSBPI.h"
#include "engine/resource/QorResContainer.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorWorkBase.h"
#include "game/data/cDataTables.h"
#include "game/data/cZakoRushDB.h"
#include "game/data/cZakoRushStageDB.h"
#include "game/work/cWork.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

namespace ZakoRush {

namespace {

constexpr uint32_t kEnemyCategory = 0x10000;
constexpr uint32_t kTaskRoot = 2;
constexpr uint32_t kCoGroup = 1;

cManager::SPtr gManager;

const cDataTableImage& cmdTable() {
    return cDataTables::getZakoRushCmdListDB();
}

uint32_t readU32(const uint8_t* row, uint32_t offset) {
    return cDataTableImage::readU32(row, offset);
}

float readF32(const uint8_t* row, uint32_t offset) {
    return cDataTableImage::readF32(row, offset);
}

// A row's count argument as the waits compare it: truncated, then unsigned.
uint32_t toCount(float value) {
    if (!(value > -2147483648.0f)) return value != value ? 0u : 0x80000000u;
    if (value >= 2147483648.0f) return 0x7FFFFFFFu;
    return uint32_t(int32_t(value));
}

const QorSSetEng::QorKind* findEnemyKind(const uint8_t* row) {
    const QorSSetEng* engine = QorSSetEng::getInstance();
    return engine ? engine->findKind(readU32(row, ZakoRushRow::kKind) | kEnemyCategory) : nullptr;
}

QorSSceneContext::QorContext* currentContext() {
    const QorSSceneContext* scenes = QorSSceneContext::getInstance();
    return scenes ? scenes->getContext() : nullptr;
}

bool isNamed(const char* name) {
    return name && *name && std::strcmp(name, "-") != 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Manager

QOR_DEFINE_DTI_EX(cManager, "ZakoRush::cManager", &cOz3Task::sMyDTI, 0, new cManager())

cManager::cManager() = default;

cManager::~cManager() {
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) killSlot(slot);
    mRemaining = 0;
    mTrackedAlive = 0;
}

uint32_t cManager::countAlive(uint32_t slot) const {
    if (slot >= kSlotCount) {
        uint32_t count = 0;
        for (const QorTWeakPointer<cSlotManager>& manager : mSlots)
            if (manager) count += manager.get()->countAlive();
        return count;
    }
    return mSlots[slot] ? mSlots[slot].get()->countAlive() : 0;
}

void cManager::killSlot(uint32_t slot) {
    if (slot >= kSlotCount || !mSlots[slot]) return;
    cSlotManager* manager = mSlots[slot].get();
    for (auto& [number, work] : manager->mSpawned)
        if (work) work.get()->end();
    manager->end();
}

void cManager::destroySlot(uint32_t slot) {
    if (slot >= kSlotCount || !mSlots[slot]) return;
    cSlotManager* manager = mSlots[slot].get();
    for (auto& [number, work] : manager->mSpawned)
        if (work) work.get()->requestDestroy();
    manager->end();
}

CO_FUNC(cManager, co_loadResource) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<uint32_t> keys;
        size_t index = 0;
        QorTSharedPointer<QorSFileEng::QorResContainer> container;
        QorTSharedPointer<QorResUpdaterLoadOSB> osb;
        QorTSharedPointer<QorResUpdaterLoadSSBPI> ssbpi;
    };
    CO_BEGIN(co_loadResource);
    for (const auto& entry : mResourceNames) coLocal.keys.push_back(entry.first);
    for (coLocal.index = 0; coLocal.index < coLocal.keys.size(); ++coLocal.index) {
        loadOne(coLocal.keys[coLocal.index], coLocal.container, coLocal.osb, coLocal.ssbpi);
        while (coLocal.container && !coLocal.container->isLoaded()) CO_SLEEP(0);
        while (coLocal.osb && !coLocal.osb->isResourceReady()) CO_SLEEP(0);
        while (coLocal.ssbpi && !coLocal.ssbpi->isResourceReady()) CO_SLEEP(0);
        storeLoaded(coLocal.keys[coLocal.index], coLocal.container, coLocal.osb, coLocal.ssbpi);
    }
    CO_CLEANUP;
    mIdle = true;
    CO_END;
}

void cManager::loadOne(uint32_t key, QorTSharedPointer<QorSFileEng::QorResContainer>& container,
                       QorTSharedPointer<QorResUpdaterLoadOSB>& osb,
                       QorTSharedPointer<QorResUpdaterLoadSSBPI>& ssbpi) {
    // Cleared while loading: nothing left to load for it.
    auto it = mResourceNames.find(key);
    if (it == mResourceNames.end()) return;
    const std::string& name = it->second;
    if (!name.empty() && name[0] == '#') {
        container = new QorSFileEng::QorResContainer();
        container->addKey(calcNameHash(name.c_str() + 1));
        if (QorSFileEng* files = QorSFileEng::getInstance()) files->loadContainer(container.get(), true);
        return;
    }
    QorString extension;
    extension.assignExtension(name.c_str());
    if (strcasecmp(extension.getText(), "osb") == 0)
        osb = new QorResUpdaterLoadOSB(name.c_str(), true);
    else if (strcasecmp(extension.getText(), "ssbpi") == 0)
        ssbpi = new QorResUpdaterLoadSSBPI(name.c_str(), true);
}

void cManager::storeLoaded(uint32_t key, QorTSharedPointer<QorSFileEng::QorResContainer>& container,
                           QorTSharedPointer<QorResUpdaterLoadOSB>& osb,
                           QorTSharedPointer<QorResUpdaterLoadSSBPI>& ssbpi) {
    QorSharedInstanceLock lock;
    if (container) mContainers[key] = container;
    if (osb) mOsbResources[key] = osb->getResource();
    if (ssbpi) mSsbpiResources[key] = ssbpi->getResource();
    container.reset();
    osb.reset();
    ssbpi.reset();
}

CO_FUNC(cManager, co_update) {
    CO_BEGIN(co_update);
    while (mSlots[0] || mSlots[1] || mSlots[2]) CO_SLEEP(0);
    CO_CLEANUP;
    mIdle = true;
    CO_END;
}

// ---------------------------------------------------------------------------
// Slot manager

QOR_DEFINE_DTI_EX(cSlotManager, "ZakoRush::cSlotManager", &cOz3Task::sMyDTI, 0, nullptr)

cSlotManager::cSlotManager(cManager* owner, uint32_t slotIndex, uint32_t firstRow,
                           const cDataTableImage* table)
    : mOwner(owner), mTable(table ? table : &cmdTable()), mSlotIndex(slotIndex), mRowCount(mTable->size()),
      mNextRow(firstRow) {
    startCoroutine(&cSlotManager::co_update, new QorCoArgsco_update(), kCoGroup);
}

cSlotManager::~cSlotManager() = default;

uint32_t cSlotManager::countAlive() const {
    uint32_t count = 0;
    for (const auto& [number, work] : mSpawned)
        if (work) ++count;
    return count;
}

bool cSlotManager::spawn(const math::Vector3& offset) {
    const QorSSetEng::QorKind* kind = findEnemyKind(mCurRow);
    if (!kind || !kind->create) return false;
    math::Vector3 position = offset;
    if (const cManager* owner = mOwner.get()) {
        position.x += owner->mBasePos.x;
        position.y += owner->mBasePos.y;
        position.z += owner->mBasePos.z;
    }
    const auto arg = [&](uint32_t i) { return readU32(mCurRow, ZakoRushRow::kCreateArgs + 4 * i); };
    QorTSharedPointer<QorWorkBase> work(
        kind->create(&position, 0, uint8_t(arg(0)), arg(1), arg(2), arg(3), 0));
    if (!work) return false;
    QorWorkBase::setLayer(work.get(), kind->rootIndex);
    cWork* enemy = dynamic_cast<cWork*>(work.get());
    if (!enemy) return false;
    const uint32_t number = uint32_t(mSpawned.size());
    mSpawned[number] = enemy;
    return true;
}

cSlotManager::Stop cSlotManager::runRows(uint32_t& count, float& frames, uint32_t& ran) {
    while (ran < mRowCount) {
        ++ran;
        if (mNextRow >= mRowCount) return Stop::End;
        mCurRow = mTable->get(mNextRow);
        ++mNextRow;
        const float a1 = readF32(mCurRow, ZakoRushRow::kArg1);
        const float a2 = readF32(mCurRow, ZakoRushRow::kArg2);
        switch (readU32(mCurRow, ZakoRushRow::kCode)) {
        case 0:
            return Stop::End;
        case 1:
            mBaseOffset.x = a1 * 16.0f;
            mBaseOffset.y = a2 * 16.0f;
            break;
        case 2:
        case 3: {
            const math::Vector3 offset = readU32(mCurRow, ZakoRushRow::kCode) == 2
                                             ? mBaseOffset
                                             : math::Vector3{a1 * 16.0f, a2 * 16.0f, 0.0f};
            if (spawn(offset))
                if (cManager* owner = mOwner.get()) ++owner->mTrackedAlive;
            break;
        }
        case 4:
            frames = a1;
            return Stop::Timer;
        case 5:
        case 6:
            count = toCount(a1);
            frames = a2;
            return readU32(mCurRow, ZakoRushRow::kCode) == 5 ? Stop::SlotCount : Stop::RushCount;
        case 7: {
            const uint8_t* target = mTable->findByName(mTable->readString(mCurRow, ZakoRushRow::kJump));
            if (!target) return Stop::End;
            mCurRow = target;
            mNextRow = readU32(target, ZakoRushRow::kRowNumber);
            break;
        }
        default:
            break;
        }
    }
    return Stop::End;
}

CO_FUNC(cSlotManager, co_update) {
    struct QorCoLocalImpl : QorCoLocal {
        Stop stop = Stop::End;
        uint32_t count = 0;
        float timer = 0.0f;
        // Rows run since the list last yielded.
        uint32_t ran = 0;
    };
    CO_BEGIN(co_update);
    for (;;) {
        coLocal.stop = runRows(coLocal.count, coLocal.timer, coLocal.ran);
        if (coLocal.stop == Stop::End) break;
        while (coLocal.stop == Stop::SlotCount && countAlive() > coLocal.count) {
            coLocal.ran = 0;
            CO_SLEEP(0);
        }
        while (coLocal.stop == Stop::RushCount && ZakoRush::countAlive(kAllSlots) > coLocal.count) {
            coLocal.ran = 0;
            CO_SLEEP(0);
        }
        while (coLocal.timer > 0.0f) {
            coLocal.timer -= getTimeScale();
            coLocal.ran = 0;
            CO_SLEEP(0);
        }
    }
    end();
    CO_END;
}

// ---------------------------------------------------------------------------
// Module operations

void create() {
    if (gManager || !QorSSceneContext::getInstance()) return;
    gManager = new cManager();
    if (QorSSceneContext::QorContext* context = currentContext())
        if (QorSSceneContext::QorTaskRoot* root = context->getTaskRoot(kTaskRoot))
            root->addChild(gManager.get());
}

bool exists() {
    return !gManager.isNull();
}

cManager* get() {
    return gManager.get();
}

void release() {
    if (!gManager) return;
    gManager->end();
    gManager.reset();
}

void registerResources(const char* rushName) {
    if (!gManager) return;
    const uint8_t* rush = findZakoRush(rushName);
    if (!rush) return;
    for (uint32_t offset : ZakoRushRow::kSlotList)
        registerListResources(cDataTables::getZakoRushDB().readString(rush, offset));
}

void registerListResources(const char* listName) {
    if (!gManager) return;
    const cDataTableImage& table = cmdTable();
    const uint8_t* row = findZakoRushCmdRow(listName);
    std::vector<uint32_t> visited;
    while (row) {
        const uint32_t number = readU32(row, ZakoRushRow::kRowNumber);
        const uint32_t code = readU32(row, ZakoRushRow::kCode);
        if (code == 7) {
            if (std::find(visited.begin(), visited.end(), number) != visited.end()) return;
            visited.push_back(number);
            row = findZakoRushCmdRow(table.readString(row, ZakoRushRow::kJump));
            continue;
        }
        if (code == 0) return;
        if (code == 2 || code == 3) {
            if (const QorSSetEng::QorKind* kind = findEnemyKind(row); kind && kind->resources) {
                const std::string text = kind->resources;
                size_t start = 0;
                while (start <= text.size()) {
                    size_t bar = text.find('|', start);
                    if (bar == std::string::npos) bar = text.size();
                    const std::string piece = text.substr(start, bar - start);
                    if (!piece.empty()) gManager->mResourceNames[calcNameHash(piece.c_str())] = piece;
                    start = bar + 1;
                }
            }
        }
        if (number + 1 >= table.size()) return;
        row = table.get(number + 1);
    }
}

bool startLoad() {
    if (!gManager) return false;
    gManager->startCoroutine(&cManager::co_loadResource, new cManager::QorCoArgsco_loadResource(), kCoGroup);
    gManager->mIdle = false;
    return true;
}

bool isBusy() {
    return gManager && !gManager->mIdle;
}

void clearResources() {
    if (!gManager) return;
    gManager->mRemaining = 0;
    gManager->mTrackedAlive = 0;
    QorSharedInstanceLock lock;
    gManager->mContainers.clear();
    gManager->mSsbpiResources.clear();
    gManager->mOsbResources.clear();
    gManager->mResourceNames.clear();
}

bool startRush(const math::Vector3& basePos, const char* rushName) {
    if (!gManager || !gManager->mIdle) return false;
    const uint8_t* rush = findZakoRush(rushName);
    if (!rush) return false;
    const cDataTableImage& table = cDataTables::getZakoRushDB();
    return startSlots(basePos, table.readString(rush, ZakoRushRow::kSlotList[0]),
                      table.readString(rush, ZakoRushRow::kSlotList[1]),
                      table.readString(rush, ZakoRushRow::kSlotList[2]));
}

bool startSlots(const math::Vector3& basePos, const char* list0, const char* list1, const char* list2) {
    QorSSceneContext::QorContext* context = currentContext();
    if (!gManager || !gManager->mIdle || !context) return false;
    const char* names[kSlotCount] = {list0, list1, list2};
    bool started = false;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
        if (!isNamed(names[slot])) continue;
        const uint8_t* row = findZakoRushCmdRow(names[slot]);
        if (!row) continue;
        cSlotManager::SPtr manager(
            new cSlotManager(gManager.get(), slot, readU32(row, ZakoRushRow::kRowNumber)));
        if (QorSSceneContext::QorTaskRoot* root = context->getTaskRoot(kTaskRoot))
            root->addChild(manager.get());
        gManager->mSlots[slot] = manager.get();
        started = true;
    }
    if (!started) return false;
    gManager->mBasePos = basePos;
    gManager->startCoroutine(&cManager::co_update, new cManager::QorCoArgsco_update(), kCoGroup);
    gManager->mIdle = false;
    return true;
}

bool hasRush(const char* rushName) {
    return gManager && findZakoRush(rushName) != nullptr;
}

const char* getStageRushName(uint32_t row) {
    if (!gManager) return "";
    const cZakoRushStageDB::Record record = cZakoRushStageDB::getRecord(row);
    return record ? cZakoRushStageDB::getRushLabel(record) : "";
}

uint32_t countAlive(uint32_t slot) {
    return gManager ? gManager->countAlive(slot) : 0;
}

int32_t getRemaining() {
    if (!gManager) return 0;
    const int32_t alive = int32_t(gManager->countAlive(kAllSlots));
    if (alive < gManager->mTrackedAlive && gManager->mRemaining != 0) {
        gManager->mRemaining -= gManager->mTrackedAlive - alive;
        gManager->mTrackedAlive = alive;
    }
    return gManager->mRemaining;
}

void killSlot(uint32_t slot) {
    if (gManager) gManager->killSlot(slot);
}

void killAll() {
    if (!gManager) return;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) gManager->killSlot(slot);
    gManager->mRemaining = 0;
    gManager->mTrackedAlive = 0;
}

void destroySlot(uint32_t slot) {
    if (gManager) gManager->destroySlot(slot);
}

void destroyAll() {
    if (!gManager) return;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) gManager->destroySlot(slot);
    gManager->mRemaining = 0;
    gManager->mTrackedAlive = 0;
}

} // namespace ZakoRush
