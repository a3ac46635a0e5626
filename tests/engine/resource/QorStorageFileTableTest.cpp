#include "engine/resource/QorStorageFileTable.h"

#include "engine/core/QorNameHash.h"
#include "tools/StorageNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

TEST(QorStorageFileTable, TranslatesLogicalNames) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"System_en.bin", "Steam/7cde9d204ec9884c00ce6c365b7449a4"},
        {"Addon:1:DLC1_fr.bin", "Addon:1:Steam/6d1329c3fb79caa8cab93bf5446139af"},
        // The folder is dropped and ".bisar" digested with the archive's name.
        {"Sounds/OZR2_VOICE", "Steam/05b12c6795a6ab7b9655073343455a92"},
    };
    for (const auto& c : cases) EXPECT_STREQ(getStoragePath(c.name), c.path) << c.name;
}

// The committed rows must match what the generator makes from the rules.
TEST(QorStorageFileTable, HoldsExactlyTheGeneratedNames) {
    const std::vector<StorageName> names = makeStorageNames();
    ASSERT_EQ(names.size(), 488u);
    EXPECT_EQ(getStoragePathCount(), 488u);
    std::set<uint32_t> keys;
    for (const StorageName& name : names) {
        keys.insert(calcNameHash(name.logicalName.c_str()));
        EXPECT_EQ(getStoragePath(name.logicalName.c_str()), name.storagePath) << name.logicalName;
    }
    EXPECT_EQ(keys.size(), 488u) << "two logical names share a name hash";
}

TEST(QorStorageFileTable, UnlistedNamesComeBackAsTheSamePointer) {
    const char* cases[] = {
        "TestDemoText_fr.bin",     // the test-demo table has English and Japanese only
        "Event/_eventList.evlist", // event files are stored under their own names
        "",
        "system_en.bin", // byte-exact: case matters
        "Sounds/OZR2_DLC_VEZEV",
        "Sounds/OZR2_DLC_VUDEZI",
        "OZR2_VOICE.bisar",
    };
    for (const char* name : cases) EXPECT_EQ(getStoragePath(name), name) << name;
}

TEST(QorStorageFileTable, MatchesByHashAlone) {
    // Raising the next-to-last byte by one adds 141 to the running hash before
    // the last multiply; taking 141 from the last byte cancels it.
    std::string collider = "System_en.bin";
    collider[collider.size() - 2] += 1;
    collider.back() = char(collider.back() - 141);
    ASSERT_EQ(calcNameHash(collider.c_str()), calcNameHash("System_en.bin"));
    EXPECT_STREQ(getStoragePath(collider.c_str()), getStoragePath("System_en.bin"));
}

TEST(QorStorageFileTable, RacingFirstCallsBothSeeTheWholeTable) {
    const char* results[2] = {};
    std::thread first([&] { results[0] = getStoragePath("Title_tc.bin"); });
    std::thread second([&] { results[1] = getStoragePath("Title_tc.bin"); });
    first.join();
    second.join();
    EXPECT_EQ(std::string(results[0]), storagePathOf("Title_tc.bin"));
    EXPECT_EQ(results[0], results[1]);
}
