#include "game/sound/cSoundAMBController.h"

#include "SoundFixture.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/SoundSettings.h"
#include "tools/AmbienceTableWriter.h"

#include <cstring>

namespace {

using tools::AmbienceZone;
using cResATB = cAMBResUpdater::cResATB;
using Controller = cSoundAMBController;

QorTSharedPointer<cResATB> loadTable(uint32_t hash, const std::string& bytes) {
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    QorRes::SPtr res = makeResKindHandler<cAMBResUpdater>()(hash, buffer.get());
    return QorTSharedPointer<cResATB>(dynamic_cast<cResATB*>(res.get()));
}

struct Listener : Controller::cListener {
    void getPosition(float position[3]) override {
        position[0] = x;
        position[1] = y;
        position[2] = 7.0f;
    }
    float x = 0.0f, y = 0.0f;
};

struct AmbienceTableTest : ::testing::Test {
    void SetUp() override { QorSResPool::create(); }
    void TearDown() override { QorSResPool::destroy(); }
};

TEST_F(AmbienceTableTest, RecordsFillTheirZonesWhateverTheirSize) {
    const AmbienceZone a{3, 1, 2, 4, 3, soundCode(5, 2, 9)}, b{7, -1, 1, 0.5f, -0.5f, 0x1234000000000007ull};
    struct Case {
        const char* what;
        std::string bytes;
        size_t zones;
        bool codes;
    } cases[] = {
        {"48-byte records", tools::writeAmbienceTable({a, b}), 2, true},
        {"52-byte records", tools::writeAmbienceTable({a, b}, 52), 2, true},
        {"24-byte records", tools::writeAmbienceTable({a, b}, 24), 2, false},
        {"reserved bytes", tools::writeAmbienceTable({a, b}, 48, 0xFFFF), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cResATB> table = loadTable(0x51, c.bytes);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->mZones.size(), c.zones);
        const cResATB::cZone& z = table->mZones[1];
        EXPECT_EQ(z.kind, 7);
        EXPECT_FLOAT_EQ(z.x0, -1);
        EXPECT_FLOAT_EQ(z.x1, 1);
        EXPECT_FLOAT_EQ(z.y1, 0.5f);
        EXPECT_FLOAT_EQ(z.y0, -0.5f);
        EXPECT_EQ(z.code, c.codes ? b.code : 0u);
        EXPECT_EQ(table->mZones[0].code, c.codes ? a.code : 0u);
    }
}

TEST_F(AmbienceTableTest, BytesWrittenByHandReadAsTheLayoutSays) {
    std::string bytes(4 + 48, '\0');
    bytes[0] = 1;
    bytes[1] = 48;
    bytes[4] = 2; // kind
    const float x1 = 8.0f;
    std::memcpy(&bytes[4 + 8], &x1, 4);
    bytes[4 + 24] = 0x11; // the code's lowest byte
    bytes[4 + 28] = 0x03; // the category
    QorTSharedPointer<cResATB> table = loadTable(0x52, bytes);
    ASSERT_EQ(table->mZones.size(), 1u);
    EXPECT_EQ(table->mZones[0].kind, 2);
    EXPECT_FLOAT_EQ(table->mZones[0].x1, 8.0f);
    EXPECT_EQ(table->mZones[0].code, 0x300000011ull);
}

TEST_F(AmbienceTableTest, EmptyZeroSizedAndShortTables) {
    EXPECT_TRUE(loadTable(0x53, tools::writeAmbienceTable({}))->mZones.empty());
    EXPECT_TRUE(loadTable(0x54, std::string(1, '\x05'))->mZones.empty()) << "under two bytes";
    QorTSharedPointer<cResATB> zeroSize = loadTable(0x55, std::string("\x03\x00\x00\x00", 4));
    ASSERT_EQ(zeroSize->mZones.size(), 3u);
    for (const auto& z : zeroSize->mZones) EXPECT_FALSE(z.contains(0, 0));

    // Two records announced, one and a half present: the rest reads as zero.
    std::string cut = tools::writeAmbienceTable({{1, 0, 10, 10, 0, 5}, {1, 0, 10, 10, 0, 6}});
    cut.resize(4 + 48 + 20);
    QorTSharedPointer<cResATB> shortTable = loadTable(0x56, cut);
    ASSERT_EQ(shortTable->mZones.size(), 2u);
    EXPECT_EQ(shortTable->mZones[0].code, 5u);
    EXPECT_FLOAT_EQ(shortTable->mZones[1].y0, 0.0f);
    EXPECT_FLOAT_EQ(shortTable->mZones[1].y1, 10.0f);
    EXPECT_EQ(shortTable->mZones[1].code, 0u);
}

struct SoundAMBControllerTest : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        QorSResPool::create();
        link = getSoundApplicationLink();
        amb = new Controller;
        root->addChild(amb.get());
        listener = new Listener;
        amb->setListener(listener.get());
    }
    void TearDown() override {
        amb->detach(true);
        amb.reset();
        tables.clear();
        listener.reset();
        getSoundApplicationLink() = link;
        getSoundSettings().reset();
        QorSResPool::destroy();
        SoundFixture::TearDown();
    }
    // Loads the zones under the hash and makes them the current table.
    void useZones(const std::vector<AmbienceZone>& zones, uint32_t hash = 0x600) {
        tables.push_back(loadTable(hash, tools::writeAmbienceTable(zones)));
        amb->setAmbienceData(hash);
    }
    void at(float x, float y) {
        listener->x = x;
        listener->y = y;
    }
    SoundHandle playerOf(uint64_t code) const {
        const auto it = amb->getEntries().find(code);
        return it == amb->getEntries().end() ? SoundHandle() : it->second.player;
    }

    SoundApplicationLink link;
    QorTSharedPointer<Controller> amb;
    QorTSharedPointer<Listener> listener;
    std::vector<QorTSharedPointer<cResATB>> tables;
};

TEST_F(SoundAMBControllerTest, TheKindHandlerIsRegisteredAndItsTablesAreFound) {
    QorSStorageEng::create();
    QorSFileEng* files = QorSFileEng::create();
    QorTSharedPointer<Controller> second(new Controller);
    const QorResKindHandler* handler = files->findHandler(calcNameHash("atb"));
    ASSERT_NE(handler, nullptr);
    QorRes::SPtr res = (*handler)(0x777, nullptr);
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(QorSResPool::getInstance()->find(0x777), res.get());
    second->setAmbienceData(0x777);
    EXPECT_EQ(second->getTable(), res.get());
    second.reset();
    QorSFileEng::destroy();
    QorSStorageEng::destroy();
}

TEST_F(SoundAMBControllerTest, VolumeAndPanFollowTheListenerInTheZone) {
    constexpr uint64_t kCode = soundCode(1, 4, 2);
    useZones({{1, 10, 20, 100, 0, kCode}});
    at(10, 50);
    step();
    SoundHandle h = playerOf(kCode);
    ASSERT_FALSE(h.isNull());
    EXPECT_EQ(h->getCategory(), 4u);
    EXPECT_EQ(h->getPriority(), 2u);
    EXPECT_FLOAT_EQ(volumeOf(h), 0.0f);
    EXPECT_EQ(h->getLeftGain(), 256);
    EXPECT_EQ(h->getRightGain(), 0) << "pan -1";
    at(20, 50);
    step();
    EXPECT_TRUE(amb->getEntries().empty()) << "x1 lies outside";

    getSoundSettings().setMasterLevel(10);
    useZones({{7, 0, 100, 100, 0, kCode}}, 0x601);
    at(25, 25);
    step();
    h = playerOf(kCode);
    EXPECT_FLOAT_EQ(volumeOf(h), 0.50625f);
    EXPECT_EQ(h->getLeftGain(), 192) << "pan 0.25";
    EXPECT_EQ(h->getRightGain(), 256);

    getSoundSettings().setMasterLevel(1);
    useZones({{0, 0, 100, 100, 0, kCode}}, 0x602);
    step();
    EXPECT_FLOAT_EQ(volumeOf(h), 0.3f);
    amb->setSoundVolume(kCode, 0.5f);
    EXPECT_FLOAT_EQ(amb->getSoundVolume(kCode), 0.5f);
    step();
    EXPECT_FLOAT_EQ(volumeOf(h), 0.15f);
    amb->setSoundVolume(soundCode(8), 0.5f);
    EXPECT_FLOAT_EQ(amb->getSoundVolume(soundCode(8)), 0.0f);
}

TEST_F(SoundAMBControllerTest, OneCodeCrossesABorderAndLeavingFadesItOut) {
    constexpr uint64_t kCode = soundCode(2);
    useZones({{0, 0, 10, 10, 0, kCode}, {0, 10, 20, 10, 0, kCode}});
    at(9, 5);
    step();
    SoundHandle first = playerOf(kCode);
    at(11, 5);
    step();
    EXPECT_EQ(playerOf(kCode).get(), first.get()) << "no restart across the border";

    at(30, 5);
    step();
    EXPECT_TRUE(amb->getEntries().empty());
    EXPECT_TRUE(first->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    step(14);
    EXPECT_NEAR(first->getFadeGain(), 0.5f, 1e-4f) << "a 30-frame fade";
    at(11, 5);
    step();
    EXPECT_NE(playerOf(kCode).get(), first.get()) << "re-entering starts a new player";
}

TEST_F(SoundAMBControllerTest, TimedVolumeAndDucking) {
    amb->setVolume(0.5f, 0);
    EXPECT_FLOAT_EQ(amb->getVolume(), 0.5f);
    amb->setVolume(1.0f, 0);
    amb->setVolume(0.0f, 60);
    step(30);
    EXPECT_NEAR(amb->getVolume(), 0.5f, 1e-5f);
    step(30);
    EXPECT_NEAR(amb->getVolume(), 0.0f, 1e-6f) << "sixty steps of a sixtieth, in floats";
    step();
    EXPECT_FLOAT_EQ(amb->getVolume(), 0.0f);

    amb->setDuckingLevel(0.0f);
    step(3);
    EXPECT_NEAR(amb->getDuckingLevel(), 0.5f, 1e-6f) << "the moving level";
    step(3);
    EXPECT_FLOAT_EQ(amb->getDuckingLevel(), 0.0f);
}

TEST_F(SoundAMBControllerTest, SlowMotionRepitchesZoneSoundsThatFrameAndLaterOnesStartAtIt) {
    static float rate = 1.0f;
    getSoundApplicationLink().getTimeRate = [] { return rate; };
    useZones({{0, 0, 10, 10, 0, soundCode(1)}, {0, 0, 100, 10, 0, soundCode(2)}});
    at(5, 5);
    step();
    SoundHandle h = playerOf(soundCode(1));
    rate = 0.5f;
    step();
    EXPECT_FLOAT_EQ(amb->getTimeRate(), 0.5f);
    EXPECT_FLOAT_EQ(h->getImpl()->getVoice()->getFrequencyRatio(), 0.5f);
    at(50, 5);
    step();
    SoundHandle later = playerOf(soundCode(2));
    EXPECT_FLOAT_EQ(later->getImpl()->getVoice()->getFrequencyRatio(), 0.5f);
    rate = 1.0f;
}

TEST_F(SoundAMBControllerTest, AfterStopAllNothingStartsUntilATableComesBack) {
    useZones({{0, 0, 10, 10, 0, soundCode(1)}});
    at(5, 5);
    step();
    SoundHandle h = playerOf(soundCode(1));
    amb->stopAll(6);
    EXPECT_TRUE(amb->getEntries().empty());
    EXPECT_EQ(amb->getTable(), nullptr);
    step(7);
    EXPECT_FALSE(h->isPlaying());
    EXPECT_TRUE(amb->getEntries().empty());
    amb->setAmbienceData(0x600);
    step();
    EXPECT_FALSE(playerOf(soundCode(1)).isNull());

    amb->setAmbienceData(0);
    EXPECT_NE(amb->getTable(), nullptr) << "hash 0 is ignored";
    h = playerOf(soundCode(1));
    const float volume = volumeOf(h);
    amb->setAmbienceData(0x999);
    EXPECT_EQ(amb->getTable(), nullptr);
    amb->setVolume(0.1f, 0);
    at(50, 50);
    step();
    EXPECT_EQ(playerOf(soundCode(1)).get(), h.get()) << "sounds play on without a table";
    EXPECT_FLOAT_EQ(volumeOf(h), volume);
}

TEST_F(SoundAMBControllerTest, AHighCategoryCodeKeepsAnEntryWithoutAPlayer) {
    constexpr uint64_t kCode = soundCode(1, 16);
    useZones({{1, 0, 10, 10, 0, kCode}});
    at(5, 5);
    step(2);
    ASSERT_EQ(amb->getEntries().size(), 1u);
    EXPECT_TRUE(playerOf(kCode).isNull());
    EXPECT_TRUE(sound->getPlayers(0).empty());
    at(50, 5);
    step();
    EXPECT_TRUE(amb->getEntries().empty());
    at(5, 5);
    step();
    amb->stopAll(6);
}

TEST_F(SoundAMBControllerTest, WithoutAListenerTheZonesAreNotWalked) {
    useZones({{0, 0, 10, 10, 0, soundCode(1)}});
    listener.reset();
    step();
    EXPECT_TRUE(amb->getEntries().empty());
}

} // namespace
