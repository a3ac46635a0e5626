#pragma once
// The game resource manager: ten container slots that the action stage fills
// from the preload lists and hands to the file engine to load in the
// background, a list of containers kept until the end of play, and the text
// resources. Slots 0 to 7 each have a list source (resident, player, stage and
// area sets, each plain and by language); slot 8 holds one resource named by
// the caller; slot 9 is never filled.
//
// cOZR2GameResManager connects the sources to the game's lists and offers the
// reader of the enciphered JSON game resources, which needs no manager.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSFileEng.h"
#include "game/data/ResourcePreloadLists.h"
#include "game/data/cTextResourceList.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class cGameResourceManager : public QorObject {
public:
    QOR_DECLARE_DTI(cGameResourceManager);

    using ContainerPtr = QorTSharedPointer<QorSFileEng::QorResContainer>;
    static constexpr int32_t kSlotCount = 10;

    cGameResourceManager();
    ~cGameResourceManager() override;

    // The slot gets a new container with the list's non-zero ids (the old one
    // is released at once); the number of ids added.
    int32_t newContainer(int32_t slot, const ResourceIdList* list);
    void loadResidentData();
    void loadResidentLangData();
    void loadStageData(int32_t stage);
    void loadStageLangData(int32_t stage);
    void loadPlData();
    void loadPlLangData();
    // Loads the area's list and the extra id (when not 0) in one container.
    void loadAreaData(int32_t area, uint32_t extraId);
    void loadAreaLangData(int32_t area);
    void loadSingle(uint32_t id);
    bool setSingle(uint32_t id);
    void loadList(int32_t slot, const ResourceIdList* list);
    bool addId(int32_t slot, uint32_t id);
    void loadSlot(int32_t slot);
    // Slot 0 also drops the text resource of "DebugMenu.bin".
    void releaseSlot(int32_t slot);
    // Keeps a new reference and clears the caller's.
    void keepContainer(ContainerPtr& container);
    void clearKeptContainers();
    bool isLoading() const;

    const ContainerPtr& getSlot(int32_t slot) const { return mSlots.at(size_t(slot)); }
    const std::list<ContainerPtr>& getKeptContainers() const { return mKeptContainers; }
    cTextResourceList* getTextResources() const { return mTextResources.get(); }

protected:
    const ResourceIdList* mResident = nullptr;
    const ResourceLangArray<ResourceIdList>* mResidentLang = nullptr;
    const ResourceListVector* mStage = nullptr;
    const ResourceLangArray<ResourceListVector>* mStageLang = nullptr;
    const ResourceListVector* mArea = nullptr;
    const ResourceLangArray<ResourceListVector>* mAreaLang = nullptr;
    const ResourceListVector* mPl = nullptr;
    const ResourceLangArray<ResourceListVector>* mPlLang = nullptr;

private:
    // Queues the slot's container and starts an asynchronous load when the
    // fill added anything.
    void loadIfAdded(int32_t slot, int32_t added);

    std::array<ContainerPtr, kSlotCount> mSlots;
    std::list<ContainerPtr> mKeptContainers;
    cTextResourceList::SPtr mTextResources;
};

class cOZR2GameResManager : public cGameResourceManager {
public:
    QOR_DECLARE_DTI(cOZR2GameResManager);

    cOZR2GameResManager();
    ~cOZR2GameResManager() override;

    // The decoded document of an enciphered JSON game resource by its logical
    // name, shared with every other holder of the same name; its root bears
    // the name. Null when the file cannot be opened or read whole (nothing is
    // cached then, so a later call tries again).
    static QorJSONValue::SPtr loadJSON(const char* name);
};

// The whole enciphered game resource file of a logical name (found through the
// storage-path table), deciphered with the data key and followed by a 0 byte;
// false when it cannot be opened, measured or read whole, or without a data key.
bool readDecipheredResource(const char* name, std::vector<uint8_t>& text);
