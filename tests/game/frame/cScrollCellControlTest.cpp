#include "game/frame/cScrollCellControl.h"
#include "engine/graphics/QorScroll.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "game/frame/cTaskCamera.h"
#include "game/sound/SoundSettings.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kChipCount = 2048;
constexpr uint32_t kSlopeUp = 1;   // chip with a partial attribute, bit 16 clear
constexpr uint32_t kSlopeDown = 2; // the same with bit 16 set
constexpr uint32_t kRock = 3;      // solid, not breakable
// Breakable variants from chip 256 in blocks of 256: variant 5 falls under
// the rule "0100=1,SEC=8,INF", variant 192 under "01C0=3".
constexpr uint32_t kInf = 261;
constexpr uint32_t kPlain = 448;

uint32_t block(uint32_t intact, uint32_t k) {
    return intact + 256 * k;
}

// A map of two equal layers drawn in text, top line highest: '.' empty,
// '#' rock, 'a' kInf, 'p' kPlain, '/' kSlopeUp, '\' kSlopeDown.
QorScroll::SPtr writeMap(const std::vector<std::string>& lines) {
    tools::ScrollMapFile f;
    f.headerSize = 176;
    for (uint32_t chip = 0; chip < kChipCount; ++chip) {
        f.chipAttrs.push_back(chip == 0 ? 0 : chip == kSlopeUp ? 0x01 : chip == kSlopeDown ? 0x11 : 0x10);
        f.blocks.push_back({uint16_t(chip)});
    }
    f.chipTexCoords.resize(kChipCount);
    tools::ScrollMapLayer layer;
    layer.width = uint8_t(lines[0].size());
    layer.height = uint8_t(lines.size());
    for (size_t row = lines.size(); row-- > 0;)
        for (char c : lines[row])
            layer.cells.push_back(uint16_t(c == '#'    ? kRock
                                           : c == 'a'  ? kInf
                                           : c == 'p'  ? kPlain
                                           : c == '/'  ? kSlopeUp
                                           : c == '\\' ? kSlopeDown
                                                       : 0));
    f.layers = {layer, layer};
    return openScrollMap(tools::writeScrollMap(f));
}

// The centre of a cell.
QorVector3 at(int32_t column, int32_t row) {
    return QorVector3(float(column) * 16.0f + 8.0f, float(row) * 16.0f + 8.0f, 0.0f);
}

struct ScrollCell : ::testing::Test {
    void SetUp() override {
        // Every break sound plays sound 1 of the engine, a long tone.
        QorSSoundEng* sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        tools::SoundBankEntry entry;
        entry.wave.soundId = 1;
        entry.wave.channels = 1;
        entry.wave.body.assign(48000, 4000);
        const std::string bytes = tools::writeSoundBank({entry});
        bank = QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        ASSERT_TRUE(sound->registerBank(bank.get()));
        sDebrisTask = new QorTask;
        cScrollCellControl::sCreateDebris = [](const cScrollCellControl::Debris& debris) -> QorTask* {
            sDebris.push_back(debris);
            return sDebrisTask.get();
        };
        cScrollCellControl::sPlayDebrisSe = [](QorTask*, uint64_t id, cScrollCellControl::PlayerHandle& out) {
            QorSSoundEng::getInstance()->play(out, 0, 0, 1);
            sSounds.push_back({id, out});
        };
        cScrollCellControl::CellConfig config;
        config.secondLayer = 1;
        config.secondLayerIndex = 1;
        config.optionEntry = 0;
        config.effects.resize(8);
        for (uint32_t i = 0; i < 8; ++i) config.effects[i] = {i, 10 + i, 20 + i, kSound};
        control->setConfig(config);
    }
    void TearDown() override {
        cScrollCellControl::sCreateDebris = nullptr;
        cScrollCellControl::sPlayDebrisSe = nullptr;
        sDebris.clear();
        sSounds.clear();
        sDebrisTask.reset();
        control.reset();
        QorSSoundEng::destroy();
        bank.reset();
    }
    void use(const std::vector<std::string>& lines) {
        map = writeMap(lines);
        control->setScroll(map.get());
    }
    uint32_t chip(int32_t column, int32_t row, int32_t layer = 0) const {
        return map->getCell(layer, column, row);
    }

    static constexpr uint64_t kSound = 0x800028875FC9;
    struct Sound {
        uint64_t id;
        cScrollCellControl::PlayerHandle player;
    };
    static inline std::vector<cScrollCellControl::Debris> sDebris;
    static inline std::vector<Sound> sSounds;
    static inline QorTSharedPointer<QorTask> sDebrisTask;

    QorSharedBuffer::SPtr bank;
    QorTSharedPointer<cScrollCellControl> control{new cScrollCellControl};
    QorScroll::SPtr map;
};

TEST_F(ScrollCell, BreaksRetileCellsAndRaiseBrokenNeighboursByTheirSide) {
    use({"......", ".aaa..", "######"});
    struct Step {
        int32_t column;
        std::vector<uint32_t> row1; // columns 1 to 3 afterwards
    };
    // Alone: block 1; the chain leaves intact neighbours alone and raises
    // broken ones: 5 with a broken +x, 4 with a broken -x, 6 with both.
    for (const Step& s :
         {Step{2, {kInf, block(kInf, 1), kInf}}, Step{1, {block(kInf, 5), block(kInf, 4), kInf}},
          Step{3, {block(kInf, 5), block(kInf, 6), block(kInf, 4)}}}) {
        SCOPED_TRACE(s.column);
        control->breakCell(at(s.column, 1), 0);
        for (int32_t column = 1; column <= 3; ++column) {
            EXPECT_EQ(chip(column, 1), s.row1[size_t(column - 1)]) << column;
            EXPECT_EQ(chip(column, 1, 1), s.row1[size_t(column - 1)]) << "second layer, " << column;
        }
    }
    EXPECT_TRUE(sDebris.empty()) << "effects flag 0 re-tiles only";
    EXPECT_FALSE(control->changeCell(at(2, 1), false)) << "a second hit computes the same chip";
}

TEST_F(ScrollCell, NothingBreaksWhenDisabledOpenOrInner) {
    use({"aaa.", "aaa.", "aaa."});
    struct Case {
        const char* what;
        QorVector3 point;
        bool disabled;
    };
    for (const Case& c : {Case{"disabled", at(2, 2), true}, Case{"open cell", at(3, 1), false},
                          Case{"inner cell", at(1, 1), false}}) {
        SCOPED_TRACE(c.what);
        control->setBreakEnabled(1, !c.disabled);
        EXPECT_EQ(control->isBreakEnabled(), !c.disabled);
        control->breakCell(c.point, 1);
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 3; ++column) EXPECT_EQ(chip(column, row), kInf);
    }
    EXPECT_TRUE(sDebris.empty());
}

TEST_F(ScrollCell, AnInfRuleGivesItsEffectAtMostOncePerCoolDown) {
    use({"....", ".a..", "####"});
    control->breakCell(at(1, 1), 1);
    ASSERT_EQ(sDebris.size(), 1u);
    EXPECT_EQ(sDebris[0].effect, 1u);
    EXPECT_TRUE(sDebris[0].extraPieces);
    EXPECT_EQ(sDebris[0].resource, 0x658F2E61u);
    EXPECT_EQ(sDebris[0].pieceKind, 0);
    EXPECT_EQ(sDebris[0].debrisA, 10);
    EXPECT_EQ(sDebris[0].direction, 1) << "shape 5";
    EXPECT_EQ(sDebris[0].position.x, 24.0f);
    EXPECT_EQ(sDebris[0].position.y, 32.0f) << "one cell above the row's bottom";

    control->breakCell(at(1, 1), 1);
    control->update(14.9f);
    control->breakCell(at(1, 1), 1);
    EXPECT_EQ(sDebris.size(), 1u) << "still cooling down";
    control->update(15.2f);
    control->breakCell(at(1, 1), 1);
    ASSERT_EQ(sDebris.size(), 2u);
    EXPECT_EQ(sDebris[1].effect, 8u) << "the SEC effect once broken";
    EXPECT_FALSE(sDebris[1].extraPieces);
}

TEST_F(ScrollCell, ARuleWithoutInfActsOnlyOnTheChangingHit) {
    use({"....", ".p..", "####"});
    for (int hit = 0; hit < 3; ++hit) {
        control->breakCell(at(1, 1), 1);
        control->update(40.0f);
    }
    ASSERT_EQ(sDebris.size(), 1u);
    EXPECT_EQ(sDebris[0].effect, 3u);
    EXPECT_TRUE(sDebris[0].extraPieces);
    EXPECT_EQ(chip(1, 1), block(kPlain, 1));
}

TEST_F(ScrollCell, ASlopeAboveRaisesTheDebrisByACell) {
    use({"./\\.", ".aa.", "####"});
    for (int32_t column : {1, 2}) {
        control->breakCell(at(column, 1), 1);
        ASSERT_EQ(sDebris.size(), size_t(column));
        EXPECT_EQ(sDebris.back().position.y, 16.0f + 32.0f) << column;
        EXPECT_EQ(sDebris.back().direction, 2);
    }
}

TEST_F(ScrollCell, ABreakSoundIsNotRestartedWithin30UnitsThenFadesOut) {
    use({"......", ".a.a..", "######"});
    QorTSharedPointer<cTaskCamera> camera(new cTaskCamera({}));
    camera->mPos.x = 24.0f + 300.0f;
    control->setCamera(camera.get());

    control->breakCell(at(1, 1), 1);
    ASSERT_EQ(sSounds.size(), 1u);
    EXPECT_EQ(sSounds[0].id, kSound);
    ASSERT_FALSE(sSounds[0].player.isNull());
    EXPECT_FLOAT_EQ(sSounds[0].player->getImpl()->getVolume(),
                    getSoundSettings().getSeFactor() * (1.0f - 70.0f / 180.0f));
    EXPECT_EQ(sSounds[0].player->getLeftGain(), 256) << "pan -1";
    EXPECT_EQ(sSounds[0].player->getRightGain(), 0);
    control->breakCell(at(3, 1), 1);
    EXPECT_EQ(sDebris.size(), 2u);
    EXPECT_EQ(sSounds.size(), 1u) << "within 30 units";

    control->update(31.0f);
    control->breakCell(at(1, 1), 1);
    ASSERT_EQ(sSounds.size(), 2u);
    EXPECT_TRUE(sSounds[0].player->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_FALSE(sSounds[1].player->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(control->mBreakSounds.at(kSound).player.get(), sSounds[1].player.get());

    // A playing sound's volume follows the levels, without the distance.
    control->update(1.0f);
    EXPECT_FLOAT_EQ(sSounds[1].player->getImpl()->getVolume(), getSoundSettings().getSeFactor());
    // A finished one leaves the map.
    sSounds[1].player->stop(0.0f, 0.0f);
    control->update(1.0f);
    EXPECT_TRUE(control->mBreakSounds.empty());
}

TEST(ScrollCellSound, VolumeFollowsTheLevelsAndTheDistanceToTheCamera) {
    const float level = getSoundSettings().getSeFactor();
    struct Case {
        float dx, volume, pan;
    };
    for (const Case& c : {Case{-300.0f, level * (1.0f - 70.0f / 180.0f), -1.0f}, Case{120.0f, level, 0.5f},
                          Case{410.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.dx);
        EXPECT_FLOAT_EQ(cScrollCellControl::breakSoundVolume(c.dx), c.volume);
        EXPECT_FLOAT_EQ(cScrollCellControl::breakSoundPan(c.dx), c.pan);
    }
}

} // namespace
