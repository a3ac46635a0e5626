#include "game/data/cGameResourceManager.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorResContainer.h"
#include "game/data/cOZR2Suffix.h"
#include "tests/game/data/GameDataFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

using Container = QorSFileEng::QorResContainer;

// Files of the sample tree, so that a load of them reads something.
const uint32_t kNote = calcNameHash("Showcase/Note.bin");

class GameResourceManager : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        suffix = new cOZR2Suffix;
        setCurrentSuffix(suffix.get());
    }
    void TearDown() override {
        ASSERT_TRUE(engines.runUntil([] { return !QorSFileEng::getInstance()->isLoading(); }));
        suffix.reset();
        GameDataFixture::TearDown();
    }

    cOZR2Suffix::SPtr suffix;
};

// The manager with small lists of its own for every source.
class SmallManager : public cGameResourceManager {
public:
    SmallManager() {
        mResident = &mNote;
        mResidentLang = &mLangLists;
        mStage = &mVector;
        mStageLang = &mLangVectors;
        mArea = &mVector;
        mAreaLang = &mLangVectors;
        mPl = &mVector;
        mPlLang = &mLangVectors;
        mLangLists[1] = &mNote;
        mLangVectors[1] = &mVector;
    }
    void dropAreaLists() { mArea = nullptr; }
    ResourceIdList mNote{0, kNote, 0};
    ResourceIdList mZeros{0, 0};
    // 0 the note, 1 zeros, 2 null.
    ResourceListVector mVector{&mNote, &mZeros, nullptr};
    ResourceLangArray<ResourceIdList> mLangLists{};
    ResourceLangArray<ResourceListVector> mLangVectors{};
};

std::vector<uint32_t> keysOf(const cGameResourceManager& manager, int32_t slot) {
    return manager.getSlot(slot) ? manager.getSlot(slot)->getKeys() : std::vector<uint32_t>{99};
}

TEST_F(GameResourceManager, FillingASlotReleasesItsContainerAtOnce) {
    SmallManager manager;
    EXPECT_EQ(manager.newContainer(3, &manager.mNote), 1);
    QorTWeakPointer<Container> old(manager.getSlot(3).get());
    EXPECT_EQ(manager.newContainer(3, nullptr), 0);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(manager.getSlot(3)->getKeys().empty());

    EXPECT_FALSE(manager.addId(9, kNote)) << "no container in the slot";
    EXPECT_FALSE(manager.addId(3, 0));
    EXPECT_TRUE(manager.addId(3, kNote));
    manager.releaseSlot(3);
    EXPECT_EQ(manager.getSlot(3), nullptr);
}

TEST_F(GameResourceManager, FillsLoadOnlyWhenTheyAddedIds) {
    struct Case {
        const char* name;
        void (*fill)(SmallManager&);
        int32_t slot;
        std::vector<uint32_t> keys;
        bool loads;
    } cases[] = {
        {"resident", [](SmallManager& m) { m.loadResidentData(); }, 0, {kNote}, true},
        {"resident by language", [](SmallManager& m) { m.loadResidentLangData(); }, 1, {kNote}, true},
        {"stage", [](SmallManager& m) { m.loadStageData(0); }, 2, {kNote}, true},
        {"stage of zeros", [](SmallManager& m) { m.loadStageData(1); }, 2, {}, false},
        {"stage without list", [](SmallManager& m) { m.loadStageData(2); }, 2, {}, false},
        {"stage by language", [](SmallManager& m) { m.loadStageLangData(0); }, 3, {kNote}, true},
        {"player", [](SmallManager& m) { m.loadPlData(); }, 4, {kNote}, true},
        {"player by language", [](SmallManager& m) { m.loadPlLangData(); }, 5, {kNote}, true},
        {"area and extra", [](SmallManager& m) { m.loadAreaData(0, 7); }, 6, {kNote, 7}, true},
        {"absent area, extra only", [](SmallManager& m) { m.loadAreaData(2, kNote); }, 6, {kNote}, true},
        {"absent area, no extra", [](SmallManager& m) { m.loadAreaData(2, 0); }, 6, {}, false},
        {"area beyond the list, extra only",
         [](SmallManager& m) { m.loadAreaData(3, kNote); },
         6,
         {kNote},
         true},
        {"no area lists, extra only",
         [](SmallManager& m) { m.dropAreaLists(), m.loadAreaData(0, kNote); },
         6,
         {kNote},
         true},
        {"area by language", [](SmallManager& m) { m.loadAreaLangData(0); }, 7, {kNote}, true},
        {"single", [](SmallManager& m) { m.loadSingle(kNote); }, 8, {kNote}, true},
        {"single of 0", [](SmallManager& m) { m.loadSingle(0); }, 8, {}, false},
        {"list", [](SmallManager& m) { m.loadList(9, &m.mZeros); }, 9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallManager manager;
        c.fill(manager);
        EXPECT_EQ(keysOf(manager, c.slot), c.keys);
        // A load may already have ended on the storage thread; none may start.
        if (!c.loads) {
            EXPECT_FALSE(manager.isLoading());
        }
        ASSERT_TRUE(engines.runUntil([&] { return !manager.isLoading(); }));
        if (c.loads) {
            EXPECT_EQ(manager.getSlot(c.slot)->getResources().size(), 1u);
        }
    }
}

TEST_F(GameResourceManager, OutOfRangeNumbersAndListlessLanguagesLeaveSlotsAlone) {
    SmallManager manager;
    manager.loadStageData(3);
    manager.loadStageLangData(-1);
    manager.loadAreaLangData(3);
    EXPECT_TRUE(manager.setSingle(kNote));
    for (int32_t slot : {2, 3, 7}) EXPECT_EQ(manager.getSlot(slot), nullptr) << slot;
    EXPECT_FALSE(manager.isLoading());

    suffix->setLanguage(12);
    manager.loadResidentData();
    manager.loadResidentLangData();
    manager.loadPlLangData();
    manager.loadAreaLangData(0);
    EXPECT_TRUE(manager.getSlot(1)->getKeys().empty()) << "language 12 has no lists";
    for (int32_t slot : {5, 7}) EXPECT_EQ(manager.getSlot(slot), nullptr) << slot;
}

TEST_F(GameResourceManager, KeptContainersLiveUntilCleared) {
    SmallManager manager;
    Container::SPtr container(new Container);
    QorTWeakPointer<Container> watch(container.get());
    manager.keepContainer(container);
    EXPECT_EQ(container, nullptr);
    EXPECT_FALSE(watch.isNull());
    manager.clearKeptContainers();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(manager.getKeptContainers().empty());
}

TEST_F(GameResourceManager, ReleasingSlotZeroDropsTheDebugMenuText) {
    SmallManager manager;
    auto& texts = manager.getTextResources()->mResources;
    const uint32_t debugMenu = calcNameHash("DebugMenu.bin");
    texts[debugMenu] = new cTextResource;
    texts[calcNameHash("Other.bin")] = new cTextResource;
    manager.releaseSlot(1);
    EXPECT_NE(texts[debugMenu], nullptr);
    manager.releaseSlot(0); // empty slot: only the text step
    EXPECT_EQ(texts[debugMenu], nullptr);
    EXPECT_NE(texts[calcNameHash("Other.bin")], nullptr);
}

TEST_F(GameResourceManager, GamesManagerReadsTheGamesLists) {
    cOZR2GameResManager manager;
    suffix->setLanguage(2);
    manager.loadStageLangData(1);
    EXPECT_EQ(manager.getSlot(3), nullptr) << "no stage lists by language";

    manager.loadStageData(29);
    EXPECT_TRUE(manager.getSlot(2)->getKeys().empty());
    manager.loadAreaData(8, 0);
    EXPECT_TRUE(manager.getSlot(6)->getKeys().empty());
    EXPECT_FALSE(manager.isLoading());

    manager.loadAreaData(1, 0);
    EXPECT_EQ(manager.getSlot(6)->getKeys(), *getAreaLists()[1]);
    manager.loadPlData();
    EXPECT_EQ(manager.getSlot(4)->getKeys().back(), calcNameHash("CgAssets_OBJ_Eff_Ef_all1_Ef_all1_osb"));
    // The game's resources are not in the sample tree: their loads end as failed.
    ASSERT_TRUE(engines.runUntil([&] { return !manager.isLoading(); }));

    for (int32_t language : {7, 8, 9}) {
        suffix->setLanguage(language);
        manager.loadResidentLangData();
        EXPECT_EQ(manager.getSlot(1)->getKeys(), *getResidentLangLists()[1]) << language;
    }
}

TEST(PreloadLists, HaveTheirShapesAndSizes) {
    EXPECT_EQ(getResidentList().size(), 27u);
    const ResourceListVector& stages = getStageLists();
    ASSERT_EQ(stages.size(), 32u);
    for (size_t stage : {0u, 30u, 31u}) EXPECT_EQ(stages[stage], nullptr) << stage;
    for (size_t stage = 1; stage <= 27; ++stage) EXPECT_EQ(stages[stage]->size(), 1u) << stage;
    EXPECT_EQ(stages[28]->size(), 2u);
    EXPECT_TRUE(stages[29]->empty());

    const ResourceListVector& areas = getAreaLists();
    ASSERT_EQ(areas.size(), 84u);
    size_t set = 0, empty = 0, longest = 0;
    for (const ResourceIdList* list : areas) {
        if (!list) continue;
        ++set;
        empty += list->empty();
        longest = std::max(longest, list->size());
    }
    EXPECT_EQ(set, 45u);
    EXPECT_EQ(empty, 8u);
    EXPECT_EQ(longest, 37u);
    EXPECT_EQ(areas[8], nullptr);
    EXPECT_EQ((*areas[5]), ResourceIdList{calcNameHash("CgAssets_OBJ_Gi_Gi_0201_A_Gi_0201_A_osb")});
    EXPECT_EQ(areas[22]->back(), calcNameHash("CgAssets_UI_common_cok_tutorial_cok_tutorial_osb"));

    const ResourceListVector& pl = getPlLists();
    ASSERT_EQ(pl.size(), 3u);
    EXPECT_EQ(pl[0]->size(), 19u);
    EXPECT_TRUE(pl[0] == pl[1] && pl[1] == pl[2]);

    const ResourceListVector& addons = getAddonLists();
    ASSERT_EQ(addons.size(), 32u);
    for (size_t stage = 0; stage < 32; ++stage) {
        const size_t sizes[] = {12, 11, 12, 11};
        if (stage >= 25 && stage <= 28) {
            EXPECT_EQ(addons[stage]->size(), sizes[stage - 25]) << stage;
        } else {
            EXPECT_EQ(addons[stage], nullptr) << stage;
        }
    }
    EXPECT_EQ(addons[25]->front(), calcNameHash("Addon_3_OBJ_Bs_DLC3_Bs_DLC3_osb"));
    EXPECT_EQ(addons[28]->front(), calcNameHash("Addon_2_OBJ_Bs_DLC2_Bs_DLC2_osb"));
}

TEST(PreloadLists, LanguagesShareTheEnglishListsAndTwelveHasNone) {
    auto check = [](const auto& array, auto sizeOf) {
        std::set<const void*> targets;
        for (size_t language = 0; language < 12; ++language) {
            ASSERT_NE(array[language], nullptr) << language;
            targets.insert(array[language]);
            sizeOf(*array[language]);
        }
        EXPECT_EQ(targets.size(), 9u);
        for (size_t language : {7u, 8u, 9u}) EXPECT_EQ(array[language], array[1]) << language;
        EXPECT_EQ(array[12], nullptr);
        EXPECT_EQ(array[13], nullptr);
    };
    check(getResidentLangLists(), [](const ResourceIdList& list) { EXPECT_EQ(list.size(), 6u); });
    check(getAreaLangLists(), [](const ResourceListVector& vector) {
        ASSERT_EQ(vector.size(), 84u);
        size_t set = 0, ids = 0;
        for (const ResourceIdList* list : vector)
            if (list) ++set, ids += list->size();
        EXPECT_EQ(set, 32u);
        EXPECT_EQ(ids, 47u);
    });
    check(getPlLangLists(), [](const ResourceListVector& vector) {
        ASSERT_EQ(vector.size(), 3u);
        EXPECT_EQ(vector[0]->size(), 2u);
        EXPECT_EQ(vector[0], vector[2]);
    });
}

TEST(PreloadLists, HoldFourHundredThirtyEightDistinctIds) {
    std::set<uint32_t> ids;
    auto add = [&](const ResourceIdList* list) {
        if (list) ids.insert(list->begin(), list->end());
    };
    add(&getResidentList());
    for (const auto* vector : {&getStageLists(), &getAreaLists(), &getPlLists(), &getAddonLists()})
        for (const ResourceIdList* list : *vector) add(list);
    for (size_t language = 0; language < 12; ++language) {
        add(getResidentLangLists()[language]);
        for (const ResourceIdList* list : *getAreaLangLists()[language]) add(list);
        for (const ResourceIdList* list : *getPlLangLists()[language]) add(list);
    }
    EXPECT_EQ(ids.size(), 438u);
    EXPECT_EQ(ids.count(0), 0u);
}

} // namespace

TEST(GameResourceManagerClass, IsCreatedByName) {
    const QorDTI* dti = QorDTI::findByName("cOZR2GameResManager");
    ASSERT_EQ(dti, &cOZR2GameResManager::sMyDTI);
    EXPECT_EQ(dti->getParent(), &cGameResourceManager::sMyDTI);
    EXPECT_EQ(cGameResourceManager::sMyDTI.getParent(), &QorObject::sMyDTI);
    EXPECT_EQ(dti->getObjectSize(), sizeof(cOZR2GameResManager));
    auto* manager = QorDTI::castTo<cOZR2GameResManager>(dti->create());
    ASSERT_NE(manager, nullptr);
    QorTSharedPointer<cOZR2GameResManager> held(manager);
    EXPECT_NE(held->getTextResources(), nullptr);
}
