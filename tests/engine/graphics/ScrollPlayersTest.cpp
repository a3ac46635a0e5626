#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPaletteAnimePlayer.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorScrollPlayers.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/QorVector.h"
#include "engine/resource/QorResSetData.h"
#include "tests/engine/graphics/SceneGraphEngines.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/SampleData.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using G = QorSGraEng;
using tools::floatBits;
using tools::mapCommand;

// Two layers of 4x4 cells of one 16x16 chip; chip n (block n) has texture
// coordinates (n, -n) so copies are easy to follow. Layer l shows chips
// 1 + 16 l + position.
tools::ScrollMapFile playerFile() {
    tools::ScrollMapFile f;
    f.headerSize = 176;
    f.width = f.height = 256;
    for (uint16_t chip = 0; chip < 64; ++chip) {
        f.chipTexCoords.push_back({float(chip), -float(chip)});
        f.chipAttrs.push_back(0);
        f.blocks.push_back({chip});
    }
    for (int l = 0; l < 2; ++l) {
        tools::ScrollMapLayer layer{4, 4, uint8_t(l == 0 ? 0x80 : 0), {}, 0};
        for (int i = 0; i < 16; ++i) layer.cells.push_back(uint16_t(1 + 16 * l + i));
        f.layers.push_back(layer);
    }
    return f;
}

class ScrollPlayerTest : public SceneGraphEngines {
protected:
    QorScroll::SPtr open(const tools::ScrollMapFile& file, QorSGraEng::QorTextureSet* set = nullptr) {
        return open(tools::writeScrollMap(file), set);
    }
    QorScroll::SPtr open(const std::string& bytes, QorSGraEng::QorTextureSet* set = nullptr) {
        mData = scrollMapData(bytes);
        QorScroll::SPtr scroll(new QorScroll(mData.get(), set, 0.0f, 0.0f));
        scroll->mParams.mParentParams = &mCamera;
        return scroll;
    }
    // Texture coordinate u of the chip in the map's table.
    float chipU(uint16_t chip) const {
        return loadLEF32(mData->getData() + loadLE32(mData->getData() + 28) + 8 * chip);
    }
    template <class T> std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : recordedCommands(*mGraphics))
            if (cmd->mCode == T::kCode) out.push_back(static_cast<const T*>(cmd));
        return out;
    }

    QorSharedBuffer::SPtr mData;
    QorObjParams mCamera;
};

tools::ScrollMapAnime sequence(uint32_t id, int16_t next, std::vector<std::pair<uint16_t, uint16_t>> keys,
                               uint16_t target = 1, uint16_t count = 1) {
    return {id, target, count, next, uint16_t(keys.size()), tools::chipKeys(keys)};
}

TEST_F(ScrollPlayerTest, KeysCatchUpWithTheTimeStep) {
    tools::ScrollMapFile f = playerFile();
    f.sequences.push_back(sequence(7, -1, {{10, 1}, {11, 1}, {12, 5}}));
    QorScroll::SPtr scroll = open(f);
    scroll->playSequence(7);
    ASSERT_EQ(scroll->getSequencePlayers().size(), 1u);
    QorScroll::QorSequencePlayer& player = *scroll->getSequencePlayers().at(7);
    EXPECT_FALSE(player.update(3));
    EXPECT_EQ(player.mLastApplied, 0);
    EXPECT_EQ(player.mTime, 3.0f);
    EXPECT_EQ(chipU(1), 10.0f);
    EXPECT_FALSE(player.update(3));
    EXPECT_EQ(player.mLastApplied, 2);
    EXPECT_EQ(player.mTime, 4.0f);
    EXPECT_EQ(chipU(1), 12.0f);
    // Past the last key with no continue index the player ends, keeping it.
    EXPECT_FALSE(player.update(3));
    EXPECT_TRUE(player.update(3));
    EXPECT_EQ(chipU(1), 12.0f);
}

TEST_F(ScrollPlayerTest, SequencesLoopEndRewindAndReachEveryLayer) {
    tools::ScrollMapFile f = playerFile();
    f.sequences.push_back(sequence(1, 0, {{10, 2}, {11, 2}}, 17, 2));
    f.sequences.push_back(sequence(2, -1, {{12, 1}}, 20));
    QorScroll::SPtr scroll = open(f);
    scroll->playSequence(1);
    scroll->playSequence(2);
    scroll->playSequence(99); // not in the table: nothing
    EXPECT_EQ(scroll->getSequencePlayers().size(), 2u);
    std::vector<float> seen;
    for (int frame = 0; frame < 6; ++frame) {
        scroll->frame();
        seen.push_back(chipU(17));
        EXPECT_EQ(chipU(18), chipU(17) + 1) << "the run of two entries moves together";
    }
    EXPECT_EQ(seen, (std::vector<float>{10, 10, 11, 11, 10, 10}));
    // The single-key sequence ended after its key ran out and was dropped.
    EXPECT_EQ(scroll->getSequencePlayers().count(2), 0u);
    EXPECT_EQ(chipU(20), 12.0f);
    // Both layers showing chip 20 at their (3, 0) take its new coordinates:
    // with the camera at the origin that cell is quad (9, 19) of the grid.
    EXPECT_EQ(scroll->getCell(1, 3, 0), 20);
    scroll->setCell(0, 3, 0, 20);
    scroll->frame();
    for (int32_t l = 0; l < 2; ++l) {
        const uint8_t* quad =
            scroll->getLayer(l)->getMapChip()->getVertexData()->getData() + (9 * 32 + 19) * 80;
        EXPECT_FLOAT_EQ(loadLEF32(quad + 12), 12.0f + 1.0f / 256.0f / 256.0f) << l;
    }

    // Starting a running sequence rewinds it: key 0 comes back next update.
    EXPECT_EQ(chipU(17), 11.0f);
    scroll->playSequence(1);
    EXPECT_EQ(scroll->getSequencePlayers().at(1)->mLastApplied, -1);
    scroll->frame();
    EXPECT_EQ(chipU(17), 10.0f);
}

TEST_F(ScrollPlayerTest, ZeroDurationKeysAreSkippedAndALoopOfThemHoldsItsLastKey) {
    tools::ScrollMapFile f = playerFile();
    f.sequences.push_back(sequence(1, -1, {{10, 0}, {11, 3}}));
    f.sequences.push_back(sequence(2, 0, {{12, 0}, {13, 0}}, 2));
    QorScroll::SPtr scroll = open(f);
    scroll->playSequence(1);
    scroll->playSequence(2);
    scroll->frame();
    EXPECT_EQ(chipU(1), 11.0f);
    EXPECT_EQ(chipU(2), 13.0f);
    scroll->frame();
    EXPECT_EQ(chipU(2), 13.0f);
    EXPECT_EQ(scroll->getSequencePlayers().count(2), 1u);
}

TEST_F(ScrollPlayerTest, AHugeTimeLandsWhereTheLoopPutsItInBoundedSteps) {
    // Five 1-frame keys looping from key 1 (a round of 4 frames). At 1e8 a
    // float no longer changes when one frame is taken off it.
    tools::ScrollMapFile f = playerFile();
    f.sequences.push_back(sequence(1, 1, {{10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}}));
    QorScroll::SPtr scroll = open(f);
    scroll->playSequence(1);
    QorScroll::QorSequencePlayer& player = *scroll->getSequencePlayers().at(1);
    EXPECT_FALSE(player.update(1e8f));
    EXPECT_EQ(chipU(1), 10.0f);
    // 1e8 - 1 = 99999999 = 4 x 24999999 + 3: keys 1, 2 and 3 pass, key 4 stays.
    EXPECT_FALSE(player.update(0.0f));
    EXPECT_EQ(player.mLastApplied, 4);
    EXPECT_EQ(player.mTime, 0.0f);
    EXPECT_EQ(chipU(1), 14.0f);
}

TEST_F(ScrollPlayerTest, ChipAnimationsCopyTheirListsFrameByFrame) {
    tools::ScrollMapFile f = playerFile();
    // Targets 3 and 5; frame 0 from 30 and 31, frame 1 from 40 and 41.
    f.chipLists.push_back({2, {3, 5, 30, 31, 40, 41}});
    f.chipAnimes.push_back({4, 0, 0, 0, 2, tools::chipKeys({{1, 1}, {0, 1}})});
    QorScroll::SPtr scroll = open(f);
    scroll->playCAnime(4);
    scroll->frame();
    EXPECT_EQ(chipU(3), 40.0f);
    EXPECT_EQ(chipU(5), 41.0f);
    scroll->frame();
    EXPECT_EQ(chipU(3), 30.0f);
    EXPECT_EQ(chipU(5), 31.0f);
}

TEST_F(ScrollPlayerTest, ColourAnimationsMoveOneComponentTowardsTheKey) {
    tools::ScrollMapFile f = playerFile();
    f.colorAnimes.push_back({1, 3, 0, -1, 1, tools::colorKeys({{0.0f, 10}})});
    f.colorAnimes.push_back({2, 7, 1, -1, 1, tools::colorKeys({{0.0f, 10}})});
    QorScroll::SPtr scroll = open(f);
    QorScroll::QorLayer& layer = *scroll->getLayer(0);
    layer.playColorAnime(1);
    layer.playColorAnime(2);
    QorSOMapChip& chip = *layer.getMapChip();
    chip.mAddColor = QorColor{0.25f, 0.5f, 0.75f, 1.0f};
    // The update that starts at time t writes 1 - t / 10.
    for (int frame = 0; frame < 6; ++frame) {
        scroll->frame();
        EXPECT_NEAR(chip.mModColor.a, 1.0f - float(frame) / 10.0f, 1e-6f) << frame;
    }
    EXPECT_EQ(chip.mModColor.a, 0.5f);
    // Component 7 names none: the additive colour stays.
    EXPECT_EQ(chip.mAddColor, (QorColor{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(chip.mModColor.r, 1.0f);
}

TEST_F(ScrollPlayerTest, AutoScrollSequencesSetSpeedAndPeriodAndKeepTheOffset) {
    tools::ScrollMapFile f = playerFile();
    f.cellColumns = f.cellRows = 1;
    f.autoScrolls.push_back({5, 2, 3, 0, 2, tools::autoScrollKeys({{1.5f, -2.0f, 2}, {4.0f, 0.0f, 2}})});
    QorScroll::SPtr scroll = open(f);
    QorScroll::QorLayer& layer = *scroll->getLayer(1);
    layer.playAutoScroll(5);
    scroll->frame();
    EXPECT_EQ(layer.mAutoSpeed[0], 1.5f);
    EXPECT_EQ(layer.mAutoSpeed[1], -2.0f);
    EXPECT_EQ(layer.mAutoPeriod[0], 32.0f);
    EXPECT_EQ(layer.mAutoPeriod[1], 48.0f);
    // The players step after the layer advanced; the second key takes over
    // from the offset the first one reached.
    layer.mAutoOffset[0] = 3.0f;
    scroll->frame();
    scroll->frame();
    EXPECT_EQ(layer.mAutoOffset[0], 6.0f);
    EXPECT_EQ(layer.mAutoSpeed[0], 4.0f);
    scroll->frame();
    EXPECT_EQ(layer.mAutoOffset[0], 10.0f);
}

// A palette table written by hand: one record (id 0x20, default row 3,
// entries 4 and 5, two colour sets) and one sub-record (id 0x30) of two
// frames looping to frame 1.
std::string handPaletteTable() {
    std::string t(96, '\0');
    auto u32 = [&t](size_t at, uint32_t v) { std::memcpy(&t[at], &v, 4); };
    auto u16 = [&t](size_t at, uint16_t v) { std::memcpy(&t[at], &v, 2); };
    // The record: links, strides, default row, entries, colours at 52, sub-records at 68.
    u32(0, 0x20), u32(4, 0xFFFFFFFF), u32(8, 0xFFFFFFFF), u32(12, 52), u32(16, 20), u32(20, 4);
    t[24] = 3;
    u32(32, 4), u32(36, 2), u32(40, 52), u32(48, 68);
    u32(52, 0xA0A0A0A0), u32(56, 0xA1A1A1A1), u32(60, 0xB0B0B0B0), u32(64, 0xB1B1B1B1);
    // The sub-record: two frames from 88, continuing at frame 1.
    u32(68, 0x30), u32(72, 0xFFFFFFFF), u32(76, 0xFFFFFFFF), u16(80, 2), u16(82, 1), u32(84, 88);
    u16(88, 1), u16(90, 2), u16(92, 0), u16(94, 1);
    return t;
}

TEST_F(ScrollPlayerTest, PalettePlayersFollowTheirFramesAndEndWithoutARecord) {
    const std::string table = handPaletteTable();
    EXPECT_EQ(table, tools::writePaletteAnimeTable({{0x20,
                                                     3,
                                                     4,
                                                     2,
                                                     {0xA0A0A0A0, 0xA1A1A1A1, 0xB0B0B0B0, 0xB1B1B1B1},
                                                     {{0x30, 1, {{1, 2}, {0, 1}}}}}}));
    QorSharedBuffer::SPtr data(QorSharedBuffer::createCopy(table.data(), uint32_t(table.size())));
    QorPaletteAnimePlayer::SPtr player(
        new QorPaletteAnimePlayer(data.get(), data->getData(), 0x20, 0x30, 256));
    EXPECT_EQ(player->getRow(), 3u);
    EXPECT_EQ(player->getFirstIndex(), 4u);
    EXPECT_EQ(player->getColorCount(), 2u);
    std::vector<uint32_t> first;
    std::vector<bool> changed;
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(player->step(1));
        changed.push_back(player->isFrameChanged());
        first.push_back(loadLE32(player->getColors()));
    }
    // Frame 0 (set 1) for two steps, frame 1 (set 0), then frame 1 again and again.
    EXPECT_EQ(first, (std::vector<uint32_t>{0xB0B0B0B0, 0xB0B0B0B0, 0xA0A0A0A0, 0xA0A0A0A0, 0xA0A0A0A0}));
    EXPECT_EQ(changed, (std::vector<bool>{true, false, true, false, false}));

    for (auto [id, sub] : {std::pair<uint32_t, uint32_t>{0x21, 0x30}, {0x20, 0x31}}) {
        QorPaletteAnimePlayer missing(data.get(), data->getData(), id, sub, 0);
        EXPECT_TRUE(missing.step(1));
    }
    EXPECT_EQ(QorScroll::paletteKey(2, 0x123, 0x456), (uint64_t(2) << 56) + (uint64_t(0x12) << 28) + 0x45);
}

TEST_F(ScrollPlayerTest, MapPalettePlayersWriteChangedFramesIntoThePaletteRow) {
    tools::ScrollMapFile f = playerFile();
    f.paletteAnimeTable =
        tools::writePaletteAnimeTable({{0x20, 3, 4, 2, {1, 2, 3, 4}, {{0x30, 0, {{1, 1}, {0, 1}}}}}});
    f.commands.push_back(
        {9, 2, mapCommand(16, 1, 0, 0, {0x20, 0x30}) + mapCommand(16, 1, 0, 0, {0x20, 0x30})});
    f.commands.push_back({10, 1, mapCommand(17, 1, 0, 0, {0x20, 0x30})});
    G::QorTextureSet::SPtr set(new G::QorTextureSet);
    G::QorResTexture::SPtr palette(new G::QorResTexture);
    set->setTexture(calcNameHash("PALETTE"), palette.get());
    QorScroll::SPtr scroll = open(f, set.get());
    scroll->runCommands(9);
    ASSERT_EQ(scroll->getPalettePlayers().size(), 1u);
    EXPECT_EQ(scroll->getPalettePlayers().begin()->first, QorScroll::paletteKey(1, 0x20, 0x30));
    mGraphics->newCmdBuffer();
    scroll->frame();
    scroll->frame();
    const auto writes = all<G::CmdWriteTex>();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>({writes[0]->mX, writes[0]->mY, writes[0]->mWidth, writes[0]->mHeight}),
              std::vector<int32_t>({4, 1, 2, 1}));
    EXPECT_EQ(loadLE32(writes[0]->mPixels.mBuffer->getData()), 3u);
    EXPECT_EQ(loadLE32(writes[1]->mPixels.mBuffer->getData()), 1u);
    scroll->runCommands(10);
    EXPECT_TRUE(scroll->getPalettePlayers().empty());
}

// ---- command layers and map commands ----

struct Calls {
    std::vector<uint8_t> codes;
};

QorTask* recordCode(QorScroll::QorMapTaskLayer&, QorScroll&, uint64_t userData, uint8_t code) {
    reinterpret_cast<Calls*>(userData)->codes.push_back(code);
    return new QorTask;
}

TEST_F(ScrollPlayerTest, CommandLayersRunACodeOnceWhenTheCameraEntersIt) {
    tools::ScrollMapFile f = playerFile();
    f.commandLayers.push_back({2, 2, {1, 2, 3, 4}, 0});
    QorScroll::SPtr scroll = open(f);
    QorScroll::QorMapTaskLayer& layer = *scroll->getCommandLayers()[0];
    EXPECT_EQ(layer.mLastCode, 255);
    Calls calls;
    layer.mCallback = recordCode;
    layer.mUserData = reinterpret_cast<uint64_t>(&calls);
    const auto lookAt = [this](float x, float y) { mCamera.mLocalMatrix.setTranslation(-x, -y, 0); };

    lookAt(5, 5);
    scroll->frame();
    QorTask* first = layer.mTask.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scroll.get());
    lookAt(10, 15);
    scroll->frame();
    EXPECT_EQ(layer.mTask.get(), first) << "the same code keeps its task";
    // A camera on the cell boundary (16) is in the cell to the right and below.
    lookAt(16, 0);
    scroll->frame();
    lookAt(15.9f, 16);
    scroll->frame();
    EXPECT_EQ(calls.codes, (std::vector<uint8_t>{1, 2, 3}));
    // The old task was ended before the new one started: it finishes at the
    // next update of the tree while the new one runs on.
    EXPECT_TRUE(first->mEnd);
    EXPECT_FALSE(layer.mTask->mEnd);
    // Outside the grid the camera counts as on its edge.
    lookAt(1000, 1000);
    scroll->frame();
    EXPECT_EQ(calls.codes.back(), 4);
}

TEST_F(ScrollPlayerTest, MapCommandsDriveTheCurrentLayer) {
    tools::ScrollMapFile f = playerFile();
    f.commands.push_back({0, 3, mapCommand(0, 1) + mapCommand(1, 1) + mapCommand(2, 5)});
    f.commands.push_back({1, 3, mapCommand(5, 1, 4) + mapCommand(5, 6, 0) + mapCommand(1, 0)});
    f.commands.push_back({2, 2, mapCommand(22, 9, 1) + mapCommand(99) + mapCommand(1, 0)});
    f.commands.push_back({3, 1, mapCommand(23, 6)});
    f.commands.push_back({4, 1, mapCommand(22, 4, 0)});
    f.commands.push_back({5, 2,
                          mapCommand(6, 2, 1, 0, {floatBits(1.5f), floatBits(-1.0f)}) +
                              mapCommand(4, 0, 0, 0, {floatBits(7.0f), floatBits(8.0f)})});
    f.commands.push_back({6, 1, mapCommand(6, 0, 0, 1, {floatBits(2.0f), floatBits(0.0f)})});
    f.commands.push_back(
        {7, 3,
         mapCommand(10, 0, 0, 0, {floatBits(0.5f), floatBits(0.5f), floatBits(0.5f), floatBits(1)}) +
             mapCommand(14, 0, 0, 0, {floatBits(0.25f), floatBits(2.0f), 0}) +
             mapCommand(7, 0, 0, 0, {floatBits(3), floatBits(1), floatBits(2), 0, 0, 0})});
    QorScroll::SPtr scroll = open(f);
    QorScroll::QorLayer& layer = *scroll->getLayer(1);
    QorSOMapChip& chip = *layer.getMapChip();
    // With a command table every layer starts hidden.
    EXPECT_EQ(layer.mVisible, 0);
    EXPECT_EQ(scroll->getLayer(0)->mVisible, 0);

    scroll->runCommands(0);
    EXPECT_EQ(scroll->mCurrentLayer, 1);
    EXPECT_EQ(layer.mVisible, 1);
    EXPECT_EQ(layer.mDepth, 5);

    // Index 4 gives rate 0; an index past the table ends the list.
    scroll->runCommands(1);
    EXPECT_EQ(layer.mRate[0], 0.75f);
    EXPECT_EQ(layer.mRate[1], 0.0f);
    EXPECT_EQ(layer.mVisible, 1);

    scroll->runCommands(2);
    EXPECT_EQ(chip.mStencilTest, 1);
    EXPECT_EQ(chip.mStencilFunc, 5);
    EXPECT_EQ(chip.mStencilRef, 9);
    EXPECT_EQ(chip.mStencilMask, 9);
    EXPECT_EQ(chip.mColorWriteMask, 15);
    EXPECT_EQ(chip.mStencilPassOp, 0);
    EXPECT_EQ(layer.mVisible, 1) << "an unknown opcode ends the list";
    scroll->runCommands(4);
    EXPECT_EQ(chip.mStencilFunc, 6);
    scroll->runCommands(3);
    EXPECT_EQ(chip.mColorWriteMask, 0);
    EXPECT_EQ(chip.mStencilFunc, 7);
    EXPECT_EQ(chip.mStencilRef, 6);
    EXPECT_EQ(std::vector<int32_t>({chip.mStencilFailOp, chip.mStencilDepthFailOp, chip.mStencilPassOp}),
              std::vector<int32_t>({0, 0, 2}));

    // Auto-scroll: periods in cells; without keep the offset restarts.
    layer.mAutoOffset[0] = 5.0f;
    scroll->runCommands(5);
    EXPECT_EQ(layer.mAutoPeriod[0], 32.0f);
    EXPECT_EQ(layer.mAutoPeriod[1], 16.0f);
    EXPECT_EQ(layer.mAutoSpeed[0], 1.5f);
    EXPECT_EQ(layer.mAutoOffset[0], 0.0f);
    EXPECT_EQ(layer.mOffset[1], 8.0f);
    layer.mAutoOffset[0] = 5.0f;
    scroll->runCommands(6);
    EXPECT_EQ(layer.mAutoOffset[0], 5.0f);
    EXPECT_EQ(layer.mAutoPeriod[0], 0.0f);

    layer.mWavePhase[0] = 1.0f;
    scroll->runCommands(7);
    EXPECT_EQ(chip.mModColor.r, 0.5f);
    EXPECT_EQ(layer.mRate[0], 0.25f);
    EXPECT_EQ(layer.mRate[1], 2.0f);
    EXPECT_EQ(layer.mWaveAmplitude[0], 3.0f);
    EXPECT_EQ(layer.mWaveFrequency[0], 2.0f);
    EXPECT_EQ(layer.mWavePhase[0], 0.0f);
}

TEST_F(ScrollPlayerTest, ShaderSetCommandLooksInTheNamedContainer) {
    tools::ScrollMapFile f = playerFile();
    f.shaderSetHash = calcNameHash("MapSets");
    f.commands.push_back({0, 2, mapCommand(0, 1) + mapCommand(15, 0, 0, 0, {0x77})});
    f.commands.push_back({1, 1, mapCommand(15, 0, 0, 0, {0x78})});
    f.commands.push_back({2, 1, mapCommand(15, 0, 0, 0, {0})});
    QorScroll::SPtr scroll = open(f);
    QorSOMapChip& chip = *scroll->getLayer(1)->getMapChip();
    // Without the container nothing happens.
    scroll->runCommands(0);
    EXPECT_EQ(chip.mShaderSet.get(), nullptr);

    QorSceneGraph::QorResRenderingPass::SPtr sets(new QorSceneGraph::QorResRenderingPass("MapSets"));
    uint8_t record[QorSceneGraph::QorShaderSetDesc::kSize] = {};
    sets->setShaderSet(0x77, QorSceneGraph::QorShaderSetDesc::kSize, record, 1);
    scroll->runCommands(0);
    EXPECT_EQ(chip.mShaderSet.get(), sets->findShaderSet(0x77));
    ASSERT_NE(chip.mShaderSet.get(), nullptr);
    scroll->runCommands(1);
    EXPECT_EQ(chip.mShaderSet.get(), nullptr) << "an id not in the container leaves none";
    scroll->runCommands(0);
    scroll->runCommands(2);
    EXPECT_EQ(chip.mShaderSet.get(), nullptr);
}

} // namespace

namespace {

// The sample tree's map: hidden until its command codes show it, then the
// front layer collides where it shows ground and slopes, and its animations run.
TEST_F(ScrollPlayerTest, TheSampleMapStartsThroughItsCommands) {
    std::string bytes;
    for (const tools::SampleNode& node : tools::makeSampleTree())
        if (node.name == "Showcase/Map.scb") bytes = node.content();
    ASSERT_FALSE(bytes.empty());
    QorScroll::SPtr scroll = open(bytes);
    ASSERT_EQ(scroll->getLayerCount(), 2);
    EXPECT_EQ(scroll->getLayer(1)->mDepth, 0);
    EXPECT_EQ(scroll->getLayer(0)->mVisible + scroll->getLayer(1)->mVisible, 0);
    mCamera.mLocalMatrix.setTranslation(-272, -192, 0);
    scroll->frame();
    EXPECT_EQ(scroll->getDrawnCount(), 2);
    EXPECT_EQ(scroll->getSequencePlayers().size(), 1u);
    EXPECT_EQ(scroll->getLayer(1)->mColorAnimes.size(), 1u);
    // Ground up to row 5 (row 0 at the bottom), the hill's rise at column 24
    // of row 6, solid in its lower right half.
    EXPECT_EQ(scroll->getChipAttr(QorVector3(8, 5 * 16 + 8, 0)), 16u);
    EXPECT_EQ(scroll->getChipAttr(QorVector3(8, 6 * 16 + 8, 0)), 0u);
    EXPECT_EQ(scroll->getChipAttr(QorVector3(24 * 16 + 15, 6 * 16 + 15, 0)) & 0xFF, 1u);
    EXPECT_EQ(scroll->getChipAttr(QorVector3(24 * 16 + 2, 6 * 16 + 12, 0)) & 0xFF, 0u);
    // Right of x = 320 the other code starts the palette row.
    mCamera.mLocalMatrix.setTranslation(-330, -192, 0);
    scroll->frame();
    EXPECT_EQ(scroll->getPalettePlayers().size(), 1u);
}

// The first area's start point stands on its map's ground in the world's
// y-up terms: the chip under it is solid, the one above open, and the
// upward resolution lifts a point sunk into the ground back onto the start.
TEST_F(ScrollPlayerTest, TheFirstAreasStartStandsOnItsGround) {
    std::string map, area;
    for (const tools::SampleNode& node : tools::makeSampleTree()) {
        if (node.name == "Stage/St_01_01.scb") map = node.content();
        if (node.name == "Stage/St_01_01.stb") area = node.content();
    }
    ASSERT_FALSE(map.empty());
    ASSERT_FALSE(area.empty());
    QorResSetData::SPtr placement(
        new QorResSetData("area.stb", QorSharedBuffer::createCopy(area.data(), uint32_t(area.size()))));
    const auto start = placement->findByName("Start");
    ASSERT_TRUE(start);
    QorScroll::SPtr scroll = open(map);
    EXPECT_EQ(scroll->getChipAttr(QorVector3(start->x, start->y - 8, 0)), 16u);
    EXPECT_EQ(scroll->getChipAttr(QorVector3(start->x, start->y + 8, 0)), 0u);
    bool found = false;
    EXPECT_EQ(scroll->getCeilingOffset(QorVector3(start->x, start->y - 6, 0), 0, found), 6.0f);
    EXPECT_TRUE(found);
}

} // namespace
