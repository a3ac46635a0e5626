#pragma once
// Zako rushes: fights in which up to three spawn scripts (command lists of the
// compiled rush tables) spawn waves of common enemies around a base position
// until every script has ended. One manager runs at a time; the stage event
// drives it through the module operations below, which all act on the current
// manager and do nothing (or answer false, 0, "") without one.

#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "engine/resource/QorSFileEng.h"
#include "game/work/cOz3Task.h"

#include <cstdint>
#include <map>
#include <string>

class QorResObjSeq;
class QorResSSBPI;
class QorResUpdaterLoadOSB;
class QorResUpdaterLoadSSBPI;
class cDataTableImage;
class cWork;

namespace ZakoRush {

class cSlotManager;

constexpr int32_t kSlotCount = 3;
// countAlive over every slot.
constexpr uint32_t kAllSlots = 3;

class cManager : public cOz3Task {
    QOR_DECLARE_DTI(cManager)
    using SPtr = QorTSharedPointer<cManager>;

    cManager();
    // Ends its slot managers and their enemies at once.
    ~cManager() override;

    CO_FUNC_PROTO(co_loadResource, uint8_t unused = 0;);
    CO_FUNC_PROTO(co_update, uint8_t unused = 0;);

    // Raises the end flag of every live enemy of the slot and of its manager.
    void killSlot(uint32_t slot);
    // Lets every live enemy of the slot play its destroy action and ends its manager.
    void destroySlot(uint32_t slot);
    uint32_t countAlive(uint32_t slot) const;

    // Every resource the rush's enemies need, by name hash.
    std::map<uint32_t, std::string> mResourceNames;
    std::map<uint32_t, QorTSharedPointer<QorResObjSeq>> mOsbResources;
    std::map<uint32_t, QorTSharedPointer<QorResSSBPI>> mSsbpiResources;
    std::map<uint32_t, QorTSharedPointer<QorSFileEng::QorResContainer>> mContainers;
    math::Vector3 mBasePos{};
    // Countdown of enemies still to beat (0: not counting).
    int32_t mRemaining = 0;
    // Enemies spawned and not yet counted as beaten.
    int32_t mTrackedAlive = 0;
    // Null: the slot is empty.
    QorTWeakPointer<cSlotManager> mSlots[kSlotCount];
    // False while resources load or a rush runs.
    bool mIdle = true;

private:
    // Starts loading the entry of the key: a "#" name as a container, an
    // "osb" or "ssbpi" name with its loader; any other name is skipped.
    void loadOne(uint32_t key, QorTSharedPointer<QorSFileEng::QorResContainer>& container,
                 QorTSharedPointer<QorResUpdaterLoadOSB>& osb,
                 QorTSharedPointer<QorResUpdaterLoadSSBPI>& ssbpi);
    void storeLoaded(uint32_t key, QorTSharedPointer<QorSFileEng::QorResContainer>& container,
                     QorTSharedPointer<QorResUpdaterLoadOSB>& osb,
                     QorTSharedPointer<QorResUpdaterLoadSSBPI>& ssbpi);
};

// Interprets one command list row by row: spawns, waits for time or for its
// enemies to be beaten, and ends at the list's end command. The spawned works
// are ordinary enemies of the task tree, only observed through weak pointers.
class cSlotManager : public cOz3Task {
    QOR_DECLARE_DTI(cSlotManager)
    using SPtr = QorTSharedPointer<cSlotManager>;

    // Reads its rows (and finds jump targets) in the table given, the
    // compiled command-list table unless another is handed in.
    cSlotManager(cManager* owner, uint32_t slotIndex, uint32_t firstRow,
                 const cDataTableImage* table = nullptr);
    ~cSlotManager() override;

    CO_FUNC_PROTO(co_update, uint8_t unused = 0;);
    // Spawns the enemy kind of the current row at the offset from the rush's
    // base position; true when a work was made and is a cWork.
    bool spawn(const math::Vector3& offset);
    // Spawned works that still exist.
    uint32_t countAlive() const;

    QorTWeakPointer<cManager> mOwner;
    const cDataTableImage* mTable = nullptr;
    const uint8_t* mCurRow = nullptr;
    // Every work this slot spawned, in spawn order; null once it is gone.
    std::map<uint32_t, QorTWeakPointer<cWork>> mSpawned;
    uint32_t mSlotIndex = 0;
    uint32_t mRowCount = 0;
    uint32_t mNextRow = 0;
    math::Vector3 mBaseOffset{};

private:
    // What stopped a run of rows.
    enum class Stop { End, Timer, SlotCount, RushCount };
    // Runs rows back to back until a wait or the end; `ran` counts the rows run
    // since the list last yielded. A list that runs as many rows as the table
    // holds without yielding (a jump back past no real wait) ends.
    Stop runRows(uint32_t& count, float& frames, uint32_t& ran);
};

void create();
bool exists();
// The current manager, or null.
cManager* get();
void release();
void registerResources(const char* rushName);
void registerListResources(const char* listName);
bool startLoad();
bool isBusy();
void clearResources();
bool startRush(const math::Vector3& basePos, const char* rushName);
bool startSlots(const math::Vector3& basePos, const char* list0, const char* list1, const char* list2);
bool hasRush(const char* rushName);
// The rush named by a row of the stage table; "" past the table.
const char* getStageRushName(uint32_t row);
// kAllSlots counts every slot; an empty slot counts 0.
uint32_t countAlive(uint32_t slot);
int32_t getRemaining();
void killSlot(uint32_t slot);
void killAll();
void destroySlot(uint32_t slot);
void destroyAll();

} // namespace ZakoRush
