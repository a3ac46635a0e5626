#pragma once
// What the game-data tests stand on: the sample tree loaded through the file
// engine, the key singleton, the font engine and the platform's language,
// chosen through the Steam stand-in's language name.

#include "engine/font/QorSFontEng.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"
#include "engine/resource/QorStorageFileTable.h"
#include "engine/runtime/QorSPlatformUtility.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "tests/support/SampleTreeEngines.h"
#include "tools/JsonResourceWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct GameDataEngines {
    bool start(const std::string& scratchName, std::string& error) {
        if (!engines.start("GameData/" + scratchName, error)) return false;
        root = getCommandLine().dataFolder;
        sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
        QorSFontEng::create();
        QorSPlatformUtility::create();
        platform::steam::init();
        setPlatformLanguage("english");
        return true;
    }
    ~GameDataEngines() {
        platform::steam::shutdown();
        unsetenv("OZ_STEAM_LANGUAGE");
        QorSPlatformUtility::destroy();
        sDataDecryptionKey::destroy();
    }

    static void setPlatformLanguage(const char* steamName) { setenv("OZ_STEAM_LANGUAGE", steamName, 1); }

    // The bytes at the storage path of the logical name.
    void putFile(const char* logicalName, const std::string& bytes) {
        const std::string path = root + "/" + getStoragePath(logicalName);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(platform::writeFileAtomic(path, bytes)) << path;
    }
    void putTextTable(const char* logicalName,
                      const std::vector<std::pair<std::string, std::string>>& entries) {
        putFile(logicalName, tools::encipherGameResource(tools::writeTextTableJson(entries)));
    }

    SampleTreeEngines engines;
    std::string root;
};

class GameDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(data.start(::testing::UnitTest::GetInstance()->current_test_info()->name(), error))
            << error;
    }
    void TearDown() override { QorSFontEng::destroy(); }

    static void setPlatformLanguage(const char* steamName) {
        GameDataEngines::setPlatformLanguage(steamName);
    }
    void putFile(const char* logicalName, const std::string& bytes) { data.putFile(logicalName, bytes); }
    void putTextTable(const char* logicalName,
                      const std::vector<std::pair<std::string, std::string>>& entries) {
        data.putTextTable(logicalName, entries);
    }

    GameDataEngines data;
    SampleTreeEngines& engines = data.engines;
};
