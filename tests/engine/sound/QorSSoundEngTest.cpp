#include "engine/sound/QorSSoundEng.h"

#include "engine/core/QorSharedBuffer.h"
#include "tools/LittleEndian.h"
#include "tools/SoundArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using tools::SoundCategoryEntry;

QorSharedBuffer::SPtr engineBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

struct QorSoundArchive : ::testing::Test {
    void SetUp() override { sound = QorSSoundEng::create(); }
    void TearDown() override { QorSSoundEng::destroy(); }
    QorSSoundEng* sound = nullptr;
};

TEST_F(QorSoundArchive, EntriesSetTheirCategoriesAndTheLaterOfTwoWins) {
    sound->getLimitGroup(0x20u).mInstances.emplace(7u, nullptr); // only counted
    const std::string plain = tools::writeSoundArchivePlain({{0x10u, 3u}, {0x20u, 4u}, {0x10u, 5u}});
    QorSharedBuffer::SPtr buffer = engineBuffer(tools::encipherSoundArchive(plain));

    EXPECT_TRUE(sound->registerArchive(buffer.get()));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer->getData()), buffer->getSize()), plain);
    const QorSSoundEng::QorLimitGroup* first = sound->findLimitGroup(0x10u);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mParams[0], 0x10u);
    EXPECT_EQ(first->mParams[1], 5u);
    const QorSSoundEng::QorLimitGroup* second = sound->findLimitGroup(0x20u);
    EXPECT_EQ(second->mParams[1], 4u);
    EXPECT_EQ(second->mInstances.size(), 1u);
    EXPECT_EQ(sound->getLimitGroup(0x30u).mParams[1], 64u) << "a category made without an archive";
}

TEST_F(QorSoundArchive, ShortEntriesKeepTheDefaultLongOnesCopyTwoWords) {
    std::string shortEntries = tools::writeSoundArchivePlain({{0x10u, 3u}, {0x11u, 0u}});
    tools::putU32(shortEntries, 4, 4); // two 4-byte entries: 0x10, 3
    EXPECT_TRUE(sound->registerArchive(engineBuffer(tools::encipherSoundArchive(shortEntries)).get()));
    EXPECT_EQ(sound->findLimitGroup(0x10u)->mParams[1], 64u) << "a short entry must not silence its group";
    EXPECT_EQ(sound->findLimitGroup(3u)->mParams[0], 3u);
    EXPECT_EQ(sound->findLimitGroup(3u)->mParams[1], 64u);

    // 12-byte entries: key, maximum, then four bytes the group does not hold.
    std::string wide = tools::writeSoundArchivePlain({});
    tools::putU32(wide, 4, 12);
    tools::putU32(wide, 8, 2);
    for (uint32_t word : {0x50u, 2u, 0xFFFFFFFFu, 0x51u, 7u, 0xFFFFFFFFu}) {
        wide.resize(wide.size() + 4);
        tools::putU32(wide, wide.size() - 4, word);
    }
    EXPECT_TRUE(sound->registerArchive(engineBuffer(tools::encipherSoundArchive(wide)).get()));
    EXPECT_EQ(sound->findLimitGroup(0x50u)->mParams[1], 2u);
    EXPECT_EQ(sound->findLimitGroup(0x51u)->mParams[0], 0x51u);
    EXPECT_EQ(sound->findLimitGroup(0x51u)->mParams[1], 7u);
}

TEST_F(QorSoundArchive, BadArchivesChangeNothing) {
    const std::string good = tools::writeSoundArchivePlain({{0x40u, 1u}});
    std::string tooShort = good, outside = good, farOffset = good;
    tools::putU32(tooShort, 4, 3);
    tools::putU32(outside, 8, 2);
    tools::putU32(farOffset, 0, 0xFFFFFFF0u);
    const struct {
        const char* what;
        std::string plain;
    } bad[] = {
        {"entry shorter than its key", tooShort},
        {"entries past the end", outside},
        {"entries offset past the end", farOffset},
        {"shorter than the header", good.substr(0, 11)},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(sound->registerArchive(engineBuffer(tools::encipherSoundArchive(c.plain)).get()))
            << c.what;
        EXPECT_EQ(sound->findLimitGroup(0x40u), nullptr) << c.what;
    }

    // An empty archive changes nothing, but its bytes are still deciphered.
    const std::string empty = tools::writeSoundArchivePlain({});
    QorSharedBuffer::SPtr buffer = engineBuffer(tools::encipherSoundArchive(empty));
    const size_t before = sound->getLimitGroups().size();
    EXPECT_TRUE(sound->registerArchive(buffer.get()));
    EXPECT_EQ(sound->getLimitGroups().size(), before);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer->getData()), buffer->getSize()), empty);
}

} // namespace
