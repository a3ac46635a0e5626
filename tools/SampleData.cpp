#include "tools/SampleData.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorLoadTask.h"
#include "engine/resource/QorStorageFileTable.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineSettings.h"
#include "game/preload/PlMotionNames.h"
#include "game/preload/ResourcePreloadNames.h"
#include "tools/AmbienceTableWriter.h"
#include "tools/BitmapFontWriter.h"
#include "tools/DataPackWriter.h"
#include "tools/EventFileWriter.h"
#include "tools/FileTableWriter.h"
#include "tools/InstrumentBankWriter.h"
#include "tools/JsonResourceWriter.h"
#include "tools/LittleEndian.h"
#include "tools/MidiFileWriter.h"
#include "tools/ObjSeqFileWriter.h"
#include "tools/ScrollMapWriter.h"
#include "tools/SetDataWriter.h"
#include "tools/ShaderFileWriter.h"
#include "tools/ShaderLayoutWriter.h"
#include "tools/SoundArchiveWriter.h"
#include "tools/SoundBankWriter.h"
#include "tools/SpriteAnimWriter.h"
#include "tools/StorageNames.h"
#include "tools/VideoStreamWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tools {

namespace {

constexpr uint32_t kCardSize = 64;
// zlib's best compression: the stored bytes depend on the level.
constexpr int kDeflateLevel = 9;

std::string cardFile() {
    ObjSeqFileWriter file;
    file.sequence.headerSize = 52;
    ObjSeqSequence sequence;
    sequence.id = 1;
    sequence.length = 1.0f;
    ObjSeqNode node;
    node.name = calcNameHash("Card");
    // Pattern 0, mesh 0, the whole time; the last key only ends the track.
    node.tracks.push_back({.channel = 0, .keys = {ObjSeqKey::pattern(0.0f, 0), ObjSeqKey::pattern(2.0f, 0)}});
    sequence.nodes.push_back(node);
    file.sequence.sequences.push_back(sequence);
    file.sequence.patterns.resize(1);
    file.sequence.meshes.push_back(makeQuadMesh(float(kCardSize), float(kCardSize)));
    file.format = 0;
    file.width = kCardSize;
    file.height = kCardSize;
    file.diffuse = makeTestCardPixels();
    return file.file();
}

// One-colour pictures: a quad of the size on the node "Root" in each
// sequence, with pattern keys at the times (the last one only ends the track).
ObjSeqFileWriter plainWriter(const std::vector<const char*>& sequenceNames, float length,
                             const std::vector<float>& keyTimes, float width, float height, uint32_t rgba) {
    ObjSeqFileWriter file;
    file.sequence.headerSize = 52;
    for (const char* name : sequenceNames) {
        ObjSeqSequence sequence;
        sequence.id = calcNameHash(name);
        sequence.length = length;
        ObjSeqNode node;
        node.name = calcNameHash("Root");
        ObjSeqTrack& track = node.tracks.emplace_back();
        for (const float time : keyTimes) track.keys.push_back(ObjSeqKey::pattern(time, 0));
        sequence.nodes.push_back(node);
        file.sequence.sequences.push_back(sequence);
    }
    file.sequence.patterns.resize(1);
    file.sequence.meshes.push_back(makeQuadMesh(width, height));
    file.format = 0;
    file.width = 8;
    file.height = 8;
    for (int i = 0; i < 64; ++i)
        file.diffuse += {char(rgba >> 24), char(rgba >> 16), char(rgba >> 8), char(rgba)};
    return file;
}

// A one-colour picture in one sequence, as the boot, logo and title screens
// use them.
std::string plainFile(const char* sequenceName, uint32_t width, uint32_t height, uint32_t rgba) {
    return plainWriter({sequenceName}, 1.0f, {0.0f, 2.0f}, float(width), float(height), rgba).file();
}

// A picture resource of one colour (bytes blue, green, red, alpha) whose
// pattern i shows a quad of the i-th size.
ObjSeqFileWriter oneColourWriter(const std::vector<std::pair<float, float>>& sizes, uint32_t bgra) {
    ObjSeqFileWriter file;
    file.sequence.headerSize = 52;
    file.sequence.patterns.resize(sizes.size());
    for (const auto& [width, height] : sizes) file.sequence.meshes.push_back(makeQuadMesh(width, height));
    file.format = 0;
    file.width = 8;
    file.height = 8;
    for (int i = 0; i < 64; ++i)
        file.diffuse += {char(bgra >> 24), char(bgra >> 16), char(bgra >> 8), char(bgra)};
    return file;
}

// A node showing the pattern from 0 to the length in the world passes'
// sprite set, its quad's centre raised by the height; value tracks (channel,
// value at 0, value at the length) besides.
struct ValueRamp {
    uint32_t channel;
    float from;
    float to;
};
ObjSeqNode quadNode(const char* name, uint32_t pattern, float length, float height,
                    const std::vector<ValueRamp>& ramps = {}) {
    ObjSeqNode node;
    node.name = calcNameHash(name);
    // Drawn with the world passes' sprite set, as the effects are.
    node.shaderKey = kSampleWorldPassesKey;
    node.shaderSet = kSampleEffectShaderSet;
    node.tracks.push_back(
        {.channel = 0,
         .keys = {ObjSeqKey::pattern(0.0f, pattern), ObjSeqKey::pattern(length + 1.0f, pattern)}});
    std::vector<ValueRamp> all = ramps;
    if (height != 0.0f) all.push_back({8, height, height});
    for (const ValueRamp& ramp : all)
        node.tracks.push_back({.channel = ramp.channel,
                               .keys = {ObjSeqKey::value(0.0f, ramp.from), ObjSeqKey::value(length, ramp.to),
                                        ObjSeqKey::value(length + 1.0f, ramp.to)}});
    return node;
}

ObjSeqSequence namedSequence(const char* name, float length, std::vector<ObjSeqNode> nodes) {
    ObjSeqSequence sequence;
    sequence.id = calcNameHash(name);
    sequence.length = length;
    sequence.nodes = std::move(nodes);
    return sequence;
}

} // namespace

ObjSeqFileWriter makeSampleSpringerWriter() {
    enum : uint32_t { kBody, kBarAcross, kBarUp, kPiece };
    ObjSeqFileWriter file =
        oneColourWriter({{24.0f, 32.0f}, {72.0f, 12.0f}, {12.0f, 72.0f}, {8.0f, 8.0f}}, 0x2080e0ffu);
    const float deform = kSampleSpringerDeformFrames;
    const std::vector<ValueRamp> widen = {{1, 1.0f, 1.25f}, {2, 1.0f, 0.8f}};
    const std::vector<ValueRamp> narrow = {{1, 1.25f, 1.0f}, {2, 0.8f, 1.0f}};
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    sequences.push_back(namedSequence("移動", 1.0f, {quadNode("Root", kBody, 1.0f, 16.0f)}));
    sequences.push_back(namedSequence("攻撃_変形", deform, {quadNode("Root", kBody, deform, 16.0f, widen)}));
    sequences.push_back(namedSequence(
        "攻撃", 1.0f,
        {quadNode("Root", kBody, 1.0f, 16.0f, {{1, 1.25f, 1.25f}, {2, 0.8f, 0.8f}}),
         quadNode("SpikeAcross", kBarAcross, 1.0f, 28.0f), quadNode("SpikeUp", kBarUp, 1.0f, 28.0f)}));
    sequences.push_back(namedSequence("攻撃_戻る", deform, {quadNode("Root", kBody, deform, 16.0f, narrow)}));
    // Lighter while it slides.
    sequences.push_back(namedSequence(
        "リコイル", 1.0f,
        {quadNode("Root", kBody, 1.0f, 16.0f, {{14, 0.3f, 0.3f}, {15, 0.3f, 0.3f}, {16, 0.3f, 0.3f}})}));
    for (const char* piece : {"破片01", "破片02", "破片03", "破片04", "破片05", "破片06"})
        sequences.push_back(namedSequence(piece, 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f)}));
    return file;
}

ObjSeqFileWriter makeSampleWheelWriter() {
    enum : uint32_t { kBody, kHalf, kPiece };
    ObjSeqFileWriter file = oneColourWriter({{40.0f, 40.0f}, {20.0f, 40.0f}, {8.0f, 8.0f}}, 0x30c040ffu);
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    sequences.push_back(namedSequence("緑_移動", 1.0f, {quadNode("Root", kBody, 1.0f, 20.0f)}));
    const float turn = kSampleWheelTurnFrames;
    // Squeezed across while it turns.
    sequences.push_back(namedSequence("緑_振り向きA", turn,
                                      {quadNode("Root", kBody, turn, 20.0f, {{1, 1.0f, 0.6f}})}));
    sequences.push_back(namedSequence("緑_振り向きB", turn,
                                      {quadNode("Root", kBody, turn, 20.0f, {{1, 0.6f, 1.0f}})}));
    const float cut = kSampleWheelCutFrames;
    // The halves part: the near one slides ahead, the far one back.
    sequences.push_back(namedSequence("緑_切断やられ_手前", cut,
                                      {quadNode("Root", kHalf, cut, 20.0f, {{7, 10.0f, 24.0f}})}));
    sequences.push_back(namedSequence("緑_切断やられ_奥", cut,
                                      {quadNode("Root", kHalf, cut, 20.0f, {{7, -10.0f, -24.0f}})}));
    for (const char* piece : {"緑_破片1", "緑_破片2", "緑_破片3", "緑_欠片4", "緑_破片5"})
        sequences.push_back(namedSequence(piece, 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f)}));
    return file;
}

ObjSeqFileWriter makeSampleWinderWriter() {
    enum : uint32_t { kBody, kBladesUp, kBladesAcross, kPiece };
    ObjSeqFileWriter file =
        oneColourWriter({{28.0f, 28.0f}, {16.0f, 190.0f}, {190.0f, 16.0f}, {8.0f, 8.0f}}, 0xc040a0ffu);
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    const float frames = kSampleWinderMotionFrames;
    struct Axis {
        const char* prefix;
        uint32_t blades;
        uint32_t grow;
    };
    // The blades grow along their own axis (scale channel 2 for the
    // vertical pair, 1 for the horizontal one).
    for (const Axis& axis : {Axis{"上下", kBladesUp, 2}, Axis{"前後", kBladesAcross, 1}}) {
        const auto name = [&](const char* suffix) { return std::string(axis.prefix) + suffix; };
        sequences.push_back(namedSequence(name("_展開前").c_str(), 1.0f, {quadNode("Root", kBody, 1.0f, 0.0f)}));
        sequences.push_back(namedSequence(
            name("_展開").c_str(), frames,
            {quadNode("Blades", axis.blades, frames, 0.0f, {{axis.grow, 0.1f, 1.0f}}),
             quadNode("Root", kBody, frames, 0.0f)}));
        sequences.push_back(namedSequence(
            name("_展開後").c_str(), 1.0f,
            {quadNode("Blades", axis.blades, 1.0f, 0.0f), quadNode("Root", kBody, 1.0f, 0.0f)}));
        sequences.push_back(namedSequence(
            name("_収納").c_str(), frames,
            {quadNode("Blades", axis.blades, frames, 0.0f, {{axis.grow, 1.0f, 0.1f}}),
             quadNode("Root", kBody, frames, 0.0f)}));
        // Lighter while it turns its blades.
        sequences.push_back(namedSequence(
            name("_回転").c_str(), frames,
            {quadNode("Root", kBody, frames, 0.0f, {{14, 0.3f, 0.3f}, {15, 0.3f, 0.3f}, {16, 0.3f, 0.3f}})}));
    }
    for (const char* piece : {"破片01", "破片02", "破片03", "破片04", "破片05", "破片06"})
        sequences.push_back(namedSequence(piece, 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f)}));
    return file;
}

// The dash flames (looping) and the vernier closes of the dash, the blitz
// dash and the spin chopper, drawn in the body's pattern with a warm tint.
void addSamplePlayerDashEffects(std::vector<ObjSeqSequence>& sequences) {
    const auto flame = [&](const char* name, float height, bool loop) {
        ObjSeqNode node = quadNode("Root", 0, kSamplePlayerMotionFrames, height,
                                   {{1, 0.5f, 0.5f}, {2, 0.25f, 0.25f}, {10, 1.0f, 1.0f}, {11, 0.6f, 0.6f},
                                    {12, 0.2f, 0.2f}});
        for (ObjSeqTrack& track : node.tracks) track.loop = loop;
        sequences.push_back(namedSequence(name, kSamplePlayerMotionFrames, {node}));
    };
    flame("リコイルダッシュ_ef手前", 16.0f, true);
    flame("リコイルダッシュ_ef奥", 20.0f, true);
    for (const char* close : {"リコイルダッシュ終了エフェクト", "飛行移動（横)バーニア終了", "飛行移動（斜上)バーニア終了",
                              "飛行移動（斜下)バーニア終了", "スピンチョッパー終了エフェクト"})
        flame(close, 16.0f, false);
}

ObjSeqFileWriter makeSamplePlayerWriter() {
    ObjSeqFileWriter file = oneColourWriter({{16.0f, 48.0f}}, 0xffffffffu);
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    std::vector<uint32_t> ids;
    for (uint32_t row = 0; row < PlMotionNames::kRowCount; ++row) {
        const bool loop = std::find(std::begin(kSamplePlayerLoopRows), std::end(kSamplePlayerLoopRows), row) !=
                          std::end(kSamplePlayerLoopRows);
        // A hue that turns with the row.
        const float r = 0.35f + 0.3f * float((row * 5) % 7) / 6.0f;
        const float g = 0.35f + 0.3f * float((row * 3) % 5) / 4.0f;
        const float b = 0.45f + 0.3f * float(row % 3) / 2.0f;
        for (uint32_t column = 0; column < 4; ++column) {
            const char* name = PlMotionNames::getName(PlMotionNames::kRows[row], column);
            const uint32_t id = calcNameHash(name);
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
            ids.push_back(id);
            const float light = column >= 2 ? 0.3f : 0.0f;
            const bool run = std::string_view(name) == "移動";
            const float length = run ? 12.0f : kSamplePlayerMotionFrames;
            ObjSeqNode node = quadNode("Root", 0, length, 24.0f,
                                       {{10, r + light, r + light}, {11, g + light, g + light}, {12, b + light, b + light}});
            if (run) {
                node.tracks[0].keys.clear();
                for (int key = 0; key < 12; ++key) node.tracks[0].keys.push_back(ObjSeqKey::pattern(float(key), 0));
                node.tracks[0].keys.push_back(ObjSeqKey::pattern(13.0f, 0));
            }
            if (loop)
                for (ObjSeqTrack& track : node.tracks) track.loop = true;
            sequences.push_back(namedSequence(name, length, {node}));
        }
    }
    addSamplePlayerDashEffects(sequences);
    return file;
}

ObjSeqFileWriter makeSampleCommonDebrisWriter() {
    ObjSeqFileWriter file = oneColourWriter({{6.0f, 6.0f}}, 0x808080ffu);
    for (const char* piece : {"破片01", "破片02", "破片03", "破片04", "破片05", "破片06", "破片06着地"})
        file.sequence.sequences.push_back(namedSequence(piece, 1.0f, {quadNode("Root", 0, 1.0f, 0.0f)}));
    return file;
}

ObjSeqFileWriter makeSampleGateWriter(bool lamp) {
    enum : uint32_t { kDoor, kLamp, kPiece };
    ObjSeqFileWriter file =
        oneColourWriter({{32.0f, 64.0f}, {6.0f, 6.0f}, {8.0f, 8.0f}}, lamp ? 0xc0a040ffu : 0x6080a0ffu);
    const float move = kSampleGateMoveFrames;
    // The door shrinks into its top while it opens: scale y and its centre's height.
    const std::vector<ValueRamp> closed = {};
    const std::vector<ValueRamp> open = {{2, 0.125f, 0.125f}, {8, 60.0f, 60.0f}};
    const std::vector<ValueRamp> opening = {{2, 1.0f, 0.125f}, {8, 32.0f, 60.0f}};
    const std::vector<ValueRamp> closing = {{2, 0.125f, 1.0f}, {8, 60.0f, 32.0f}};
    // The waiting motions loop; the movements end.
    const auto door = [&](const char* name, float length, std::vector<ValueRamp> ramps, bool damaged) {
        if (ramps.empty()) ramps.push_back({8, 32.0f, 32.0f});
        // The damaged forms are tinted red.
        if (damaged) ramps.push_back({14, 0.4f, 0.4f});
        ObjSeqSequence sequence = namedSequence(
            name, length,
            {quadNode("Root", kDoor, length, 0.0f, ramps), quadNode("Light", kLamp, length, 56.0f),
             quadNode("CloseLamp", kLamp, length, 8.0f), quadNode("Mark", kLamp, length, 32.0f)});
        if (std::string_view(name).starts_with("Wait"))
            for (ObjSeqNode& node : sequence.nodes)
                for (ObjSeqTrack& track : node.tracks) track.loop = true;
        return sequence;
    };
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    if (lamp) {
        sequences.push_back(door("Wait_Comp", 1.0f, closed, false));
        sequences.push_back(door("Wait_NoComp", 1.0f, closed, true));
        sequences.push_back(door("Open", move, opening, false));
        sequences.push_back(door("Wait_Open", 1.0f, open, false));
        return file;
    }
    for (const bool damaged : {false, true}) {
        const std::string suffix = damaged ? "_Damage" : "";
        sequences.push_back(door(("Wait_Close" + suffix).c_str(), 1.0f, closed, damaged));
        sequences.push_back(door(("Open" + suffix).c_str(), move, opening, damaged));
        sequences.push_back(door(("Wait_Open" + suffix).c_str(), 1.0f, open, damaged));
        sequences.push_back(door(("Close" + suffix).c_str(), move, closing, damaged));
    }
    for (const char* piece : {"Debri_01", "Debri_02", "Debri_03"})
        sequences.push_back(namedSequence(piece, 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f)}));
    return file;
}

ObjSeqFileWriter makeSampleAlertLampWriter() {
    enum : uint32_t { kBody, kLight, kBeam, kGenerator, kPiece };
    // Red, dimmed per node: the light and its beam keep the texture's
    // colour, as their fade is their own opacity.
    ObjSeqFileWriter file = oneColourWriter(
        {{24.0f, 24.0f}, {12.0f, 12.0f}, {40.0f, 4.0f}, {32.0f, 48.0f}, {6.0f, 6.0f}}, 0x2020ffffu);
    const float centre = -16.0f;
    const std::vector<ValueRamp> grey = {{10, 0.5f, 0.5f}, {11, 0.5f, 0.5f}, {12, 0.5f, 0.5f}};
    const std::vector<ValueRamp> dark = {{10, 0.2f, 0.2f}, {11, 0.2f, 0.2f}, {12, 0.2f, 0.2f}};
    const float turn = kSampleAlertLampTurnFrames;
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    for (const char* still : {"Wait", "End"})
        sequences.push_back(namedSequence(still, 1.0f, {quadNode("Root", kBody, 1.0f, centre, grey)}));
    for (const char* turning : {"Open", "Close"})
        sequences.push_back(namedSequence(turning, turn, {quadNode("Root", kBody, turn, centre, grey)}));
    sequences.push_back(namedSequence(
        "Loop", 1.0f,
        {quadNode("Root", kBody, 1.0f, centre, grey), quadNode("Light", kLight, 1.0f, centre),
         quadNode("Rotate", kBeam, 1.0f, centre, {{6, 0.7853982f, 0.7853982f}})}));
    sequences.push_back(namedSequence("Wait_Break", 1.0f, {quadNode("Root", kBody, 1.0f, centre, dark)}));
    sequences.push_back(namedSequence("Generator", 1.0f, {quadNode("Root", kGenerator, 1.0f, 24.0f, grey)}));
    for (const char* piece : {"Debri_01", "Debri_02", "Debri_03", "Debri_04"})
        sequences.push_back(namedSequence(piece, 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f, grey)}));
    return file;
}

ObjSeqFileWriter makeSampleRecoilBlockWriter() {
    enum : uint32_t { kBody, kTop };
    ObjSeqFileWriter file = oneColourWriter({{96.0f, 96.0f}, {96.0f, 8.0f}}, 0x8090a0ffu);
    const std::vector<ValueRamp> dim = {{10, 0.6f, 0.6f}, {11, 0.6f, 0.6f}, {12, 0.6f, 0.6f}};
    ObjSeqNode holder = quadNode("Mask_02", kBody, 1.0f, 48.0f, dim);
    holder.attachKind = 0;
    holder.attachKey = kSampleRecoilBlockKey;
    holder.attachSequence = calcNameHash("Mask");
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    sequences.push_back(namedSequence("Under", 1.0f, {quadNode("Root", kBody, 1.0f, 48.0f, dim), holder}));
    sequences.push_back(namedSequence("Top", 1.0f, {quadNode("Root", kTop, 1.0f, 92.0f)}));
    sequences.push_back(namedSequence("Mask", 1.0f, {quadNode("Root", kBody, 1.0f, 48.0f)}));
    return file;
}

ObjSeqFileWriter makeSampleCrumblePlatformWriter() {
    enum : uint32_t { kLedge, kLine, kPiece };
    ObjSeqFileWriter file = oneColourWriter({{64.0f, 8.0f}, {64.0f, 2.0f}, {8.0f, 8.0f}}, 0x3070b0ffu);
    const auto shade = [](float from, float to) {
        return std::vector<ValueRamp>{{10, from, to}, {11, from, to}, {12, from, to}};
    };
    const auto looping = [](ObjSeqSequence sequence) {
        for (ObjSeqNode& node : sequence.nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = true;
        return sequence;
    };
    const float breakFrames = kSampleCrumbleBreakFrames;
    const float rebirthFrames = kSampleCrumbleRebirthFrames;
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    sequences.push_back(looping(namedSequence("Wait", 1.0f, {quadNode("Root", kLedge, 1.0f, 0.0f, shade(1, 1))})));
    sequences.push_back(namedSequence("Crack_In", 4.0f, {quadNode("Root", kLedge, 4.0f, 0.0f, shade(1, 0.7f))}));
    sequences.push_back(
        looping(namedSequence("Crack_Loop", 1.0f, {quadNode("Root", kLedge, 1.0f, 0.0f, shade(0.7f, 0.7f))})));
    sequences.push_back(namedSequence("Break", breakFrames,
                                      {quadNode("Root", kLedge, breakFrames, 0.0f, shade(0.7f, 0.3f))}));
    sequences.push_back(namedSequence("Rebirth", rebirthFrames,
                                      {quadNode("Root", kLedge, rebirthFrames, 0.0f, shade(0.3f, 1))}));
    sequences.push_back(looping(namedSequence("Effect", 1.0f, {quadNode("Root", kLine, 1.0f, 5.0f)})));
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Debri_0" + std::to_string(k);
        sequences.push_back(namedSequence(name.c_str(), 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f)}));
    }
    return file;
}

ObjSeqFileWriter makeSampleBoulderWriter() {
    enum : uint32_t { kBody, kLarge, kHalf, kSmall };
    ObjSeqFileWriter file =
        oneColourWriter({{128.0f, 128.0f}, {48.0f, 48.0f}, {30.0f, 30.0f}, {12.0f, 12.0f}}, 0x305878ffu);
    const auto nodeAt = [](const std::string& name, uint32_t pattern, float x, float y) {
        ObjSeqNode node = quadNode(name.c_str(), pattern, 60.0f, 0.0f);
        for (const auto& [channel, value] : {std::pair{7u, x}, std::pair{8u, y}})
            node.tracks.push_back({.channel = channel,
                                   .keys = {ObjSeqKey::value(0.0f, value), ObjSeqKey::value(61.0f, value)}});
        return node;
    };
    const auto breakName = [](int k) { return "Debri_Break_0" + std::to_string(k); };
    const auto breakPattern = [](int k) { return k == 6 || k == 7 ? kHalf : kLarge; };
    // The eight large pieces around the centre (64 above the point).
    static constexpr float kAround[8][2] = {{-32, 96}, {0, 104}, {30, 104}, {-36, 64},
                                            {36, 64}, {-24, 32}, {24, 32}, {0, 56}};
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    for (const char* motion : {"Wait", "Move_Right", "Move_Left"}) {
        std::vector<ObjSeqNode> nodes = {quadNode("Root", kBody, 60.0f, 64.0f)};
        for (int k = 1; k <= 8; ++k)
            nodes.push_back(nodeAt(breakName(k), breakPattern(k), kAround[k - 1][0], kAround[k - 1][1]));
        ObjSeqSequence sequence = namedSequence(motion, 60.0f, nodes);
        for (ObjSeqNode& node : sequence.nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = true;
        sequences.push_back(sequence);
    }
    const auto piece = [&](const std::string& name, uint32_t pattern) {
        sequences.push_back(namedSequence(name.c_str(), 1.0f, {quadNode("Root", pattern, 1.0f, 0.0f)}));
    };
    for (int k = 1; k <= 8; ++k) {
        piece(breakName(k), breakPattern(k));
        piece(breakName(k) + "_A", kHalf);
        piece(breakName(k) + "_B", kHalf);
    }
    for (const char* side : {"Front", "Back"})
        for (int k = 1; k <= 3; ++k) piece(std::string("Debri_S_") + side + "_0" + std::to_string(k), kSmall);
    return file;
}

ObjSeqFileWriter makeSampleMagmaWriter(bool bVariant) {
    enum : uint32_t { kSurface, kFront, kPiece };
    ObjSeqFileWriter file = oneColourWriter({{480.0f, 64.0f}, {32.0f, 272.0f}, {8.0f, 8.0f}},
                                            bVariant ? 0x2090ffffu : 0x1050e0ffu);
    const auto looping = [](const char* name, ObjSeqNode node) {
        ObjSeqSequence sequence = namedSequence(name, 60.0f, {std::move(node)});
        for (ObjSeqNode& each : sequence.nodes)
            for (ObjSeqTrack& track : each.tracks) track.loop = true;
        return sequence;
    };
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    sequences.push_back(looping("Vertical", quadNode("Root", kSurface, 60.0f, 0.0f)));
    sequences.push_back(looping("Horizontal", quadNode("Root", kFront, 60.0f, 136.0f, {{7, 16.0f, 16.0f}})));
    for (const char* name : {"Debri_01", "Debri_02", "Debri_03"})
        sequences.push_back(looping(name, quadNode("Root", kPiece, 60.0f, 0.0f)));
    return file;
}

ObjSeqFileWriter makeSampleIceBlockWriter(bool bBlock) {
    // The shard boxes of the rows, then the small debris.
    static constexpr float kShards[14][2] = {{32, 32}, {22, 22}, {22, 32}, {26, 34}, {14, 18}, {14, 14}, {18, 26},
                                             {6, 6},   {14, 14}, {10, 10}, {10, 16}, {14, 22}, {14, 14}, {22, 22}};
    enum : uint32_t { kUpright, kLying, kCrack, kTop, kSmall, kFirstShard };
    std::vector<std::pair<float, float>> sizes = {{64, 110}, {112, 64}, {20, 40}, {64, 6}, {6, 6}};
    for (const auto& box : kShards) sizes.push_back({box[0], box[1]});
    ObjSeqFileWriter file = oneColourWriter(sizes, bBlock ? 0xd8c0a8ffu : 0xf8e0b0ffu);
    const std::vector<ValueRamp> dark = {{10, 0.4f, 0.4f}, {11, 0.4f, 0.4f}, {12, 0.4f, 0.4f}};
    const auto place = [](const char* name, float x, float y) {
        ObjSeqNode node;
        node.name = calcNameHash(name);
        for (const auto& [channel, value] : {std::pair{7u, x}, std::pair{8u, y}})
            node.tracks.push_back({.channel = channel,
                                   .keys = {ObjSeqKey::value(0.0f, value), ObjSeqKey::value(61.0f, value)}});
        return node;
    };
    static constexpr const char* kPlaces[6] = {"Debri_01", "Debri_02", "Debri_03", "Debri_04", "Debri_05", "Debri_06"};
    static constexpr float kUprightPlaces[6][2] = {{-14, 88}, {14, 88}, {-14, 55}, {14, 55}, {-14, 22}, {14, 22}};
    static constexpr float kLyingPlaces[6][2] = {{-36, -16}, {0, -16}, {36, -16}, {-36, -48}, {0, -48}, {36, -48}};
    const auto block = [&](const char* motion, bool lying) {
        const float centre = lying ? -32.0f : 55.0f;
        std::vector<ObjSeqNode> nodes = {quadNode("Root", lying ? kLying : kUpright, 60.0f, centre),
                                         quadNode("Crack", kCrack, 60.0f, centre, dark)};
        for (int k = 0; k < 6; ++k) {
            const auto& at = lying ? kLyingPlaces[k] : kUprightPlaces[k];
            nodes.push_back(place(kPlaces[k], at[0], at[1]));
        }
        ObjSeqSequence sequence = namedSequence(motion, 60.0f, nodes);
        for (ObjSeqNode& node : sequence.nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = true;
        return sequence;
    };
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    for (const char* motion : {"Vertical_Wait", "Up_Wait", "Low_Wait", "Up_Fall", "Low_Down"})
        sequences.push_back(block(motion, false));
    for (const char* motion : {"Left_Wait", "Right_Wait"}) sequences.push_back(block(motion, true));
    for (const char* motion : {"Up_Wait_Hi", "Up_Fall_Hi"})
        sequences.push_back(namedSequence(motion, 1.0f, {quadNode("Root", kTop, 1.0f, 107.0f)}));
    const auto still = [&](const std::string& name, uint32_t pattern) {
        sequences.push_back(namedSequence(name.c_str(), 1.0f, {quadNode("Root", pattern, 1.0f, 0.0f)}));
    };
    for (uint32_t row = 0; row < 14; ++row) {
        const std::string number = "0" + std::to_string(row < 6 ? row + 1 : (row - 6) % 4 + 1);
        const char* half = row < 6 ? "" : row < 10 ? "_A" : "_B";
        still("Debri_Vertical_" + number + half, kFirstShard + row);
    }
    for (int k = 1; k <= 4; ++k) still("Debri_Small_0" + std::to_string(k), kSmall);
    return file;
}

ObjSeqFileWriter makeSampleFrozenEnemyWriter() {
    ObjSeqFileWriter file = oneColourWriter({{24.0f, 32.0f}}, 0x4070c0ffu);
    file.sequence.sequences.push_back(namedSequence("氷ブロック中", 1.0f, {quadNode("Root", 0, 1.0f, 16.0f)}));
    return file;
}

// The teleport sign, the butterflies and the blizzard: scenery gimmicks.
// The lamp gate's picture shares the sign's resource: the sign's pad and
// flash are added to it.
ObjSeqFileWriter makeSampleTeleportSignWriter() {
    ObjSeqFileWriter file = makeSampleGateWriter(true);
    const auto pad = uint32_t(file.sequence.meshes.size()), flashPattern = pad + 1;
    file.sequence.meshes.push_back(makeQuadMesh(48.0f, 8.0f));
    file.sequence.meshes.push_back(makeQuadMesh(96.0f, 96.0f));
    file.sequence.patterns.resize(file.sequence.meshes.size());
    const float start = kSampleTeleportStartFrames;
    const float flash = kSampleTeleportFlashFrames;
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    ObjSeqSequence idle = namedSequence("Teleport", 1.0f, {quadNode("Root", pad, 1.0f, 4.0f)});
    for (ObjSeqTrack& track : idle.nodes[0].tracks) track.loop = true;
    sequences.push_back(idle);
    sequences.push_back(
        namedSequence("Teleport_Start", start, {quadNode("Root", pad, start, 4.0f, {{12, 0.4f, 1.0f}})}));
    sequences.push_back(
        namedSequence("Flash", flash, {quadNode("Root", flashPattern, flash, 48.0f, {{13, 1.0f, 0.0f}})}));
    return file;
}

ObjSeqFileWriter makeSampleButterflyWriter() {
    ObjSeqFileWriter file = oneColourWriter({{10.0f, 6.0f}, {8.0f, 8.0f}, {12.0f, 5.0f}}, 0xe070d0ffu);
    const char* names[] = {"Butterfly_01", "Butterfly_02", "Butterfly_03"};
    for (uint32_t k = 0; k < 3; ++k) {
        // The wings shimmer as the alpha dips.
        ObjSeqSequence sequence =
            namedSequence(names[k], 16.0f, {quadNode("Root", k, 16.0f, 0.0f, {{13, 1.0f, 0.6f}})});
        for (ObjSeqTrack& track : sequence.nodes[0].tracks) track.loop = true;
        file.sequence.sequences.push_back(sequence);
    }
    return file;
}

ObjSeqFileWriter makeSampleBlizzardWriter() {
    enum : uint32_t { kSheet, kBand };
    ObjSeqFileWriter file = oneColourWriter({{480.0f, 270.0f}, {480.0f, 60.0f}}, 0xf0f0f8ffu);
    const char* names[] = {"blizzard_layer1", "blizzard_layer2", "blizzard_layer1_flip", "blizzard_layer2_flip"};
    for (uint32_t k = 0; k < 4; ++k) {
        ObjSeqSequence sequence = namedSequence(
            names[k], 60.0f, {quadNode("Root", k % 2 ? kBand : kSheet, 60.0f, k % 2 ? -100.0f : -135.0f)});
        for (ObjSeqTrack& track : sequence.nodes[0].tracks) track.loop = true;
        file.sequence.sequences.push_back(sequence);
    }
    return file;
}

ObjSeqFileWriter makeSampleMonolithWriter() {
    enum : uint32_t { kBody, kHex, kPiece, kBolt };
    ObjSeqFileWriter file =
        oneColourWriter({{24.0f, 100.0f}, {16.0f, 16.0f}, {8.0f, 8.0f}, {8.0f, 140.0f}}, 0xffffffffu);
    const float centre = 72.0f;
    const std::vector<ValueRamp> stone = {{10, 0.45f, 0.45f}, {11, 0.4f, 0.4f}, {12, 0.6f, 0.6f}};
    const std::vector<ValueRamp> spent = {{10, 0.2f, 0.2f}, {11, 0.2f, 0.2f}, {12, 0.25f, 0.25f}};
    const std::vector<ValueRamp> cleared = {{10, 0.3f, 0.3f}, {11, 0.8f, 0.8f}, {12, 0.4f, 0.4f}};
    const std::vector<ValueRamp> cyan = {{10, 0.3f, 0.3f}, {11, 0.9f, 0.9f}, {12, 1.0f, 1.0f}};
    const float pieces = kSampleHexBreakFrames;
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    ObjSeqSequence wait = namedSequence("Gate_Wait", 1.0f, {quadNode("Root", kBody, 1.0f, centre, stone)});
    for (ObjSeqTrack& track : wait.nodes[0].tracks) track.loop = true;
    sequences.push_back(wait);
    sequences.push_back(namedSequence("Gate_Out", 1.0f, {quadNode("Root", kBody, 1.0f, centre, spent)}));
    sequences.push_back(namedSequence("Clear_In", 1.0f, {quadNode("Root", kBody, 1.0f, centre, cleared)}));
    // Hexagon 0 on top, then the pairs (1, 2) to (7, 8) left and right downward.
    std::vector<ObjSeqNode> layout;
    for (int i = 0; i < 9; ++i) {
        const float x = i == 0 ? 0.0f : (i % 2 ? -10.0f : 10.0f);
        const float y = i == 0 ? 40.0f : 28.0f - 20.0f * float((i - 1) / 2);
        const std::string name = "0" + std::to_string(i + 1);
        ObjSeqNode node;
        node.name = calcNameHash(name.c_str());
        node.attachKey = kSampleMonolithKey;
        node.attachSequence = calcNameHash("Hex_Wait");
        for (const auto& [channel, value] : {std::pair{7u, x}, std::pair{8u, y}})
            node.tracks.push_back({.channel = channel,
                                   .keys = {ObjSeqKey::value(0.0f, value), ObjSeqKey::value(2.0f, value)}});
        layout.push_back(node);
    }
    sequences.push_back(namedSequence("Hex_Layout", 1.0f, layout));
    ObjSeqSequence hexagon = namedSequence("Hex_Wait", 1.0f, {quadNode("Root", kHex, 1.0f, 0.0f, cyan)});
    for (ObjSeqTrack& track : hexagon.nodes[0].tracks) track.loop = true;
    sequences.push_back(hexagon);
    for (const char* still : {"Current", "Decoration"})
        sequences.push_back(namedSequence(still, 1.0f, {quadNode("Root", kHex, 1.0f, 0.0f, cyan)}));
    for (const auto& [name, drift] : {std::pair{"Hex_Out_01", 6.0f}, std::pair{"Hex_Out_02", -6.0f}}) {
        std::vector<ValueRamp> ramps = cyan;
        ramps.push_back({1, 1.0f, 2.0f});
        ramps.push_back({2, 1.0f, 2.0f});
        ramps.push_back({7, 0.0f, drift});
        ramps.push_back({13, 1.0f, 0.0f});
        sequences.push_back(namedSequence(name, pieces, {quadNode("Root", kPiece, pieces, 0.0f, ramps)}));
    }
    sequences.push_back(namedSequence(
        "Lightning", 12.0f,
        {quadNode("Root", kBolt, 12.0f, 0.0f, {{10, 1.0f, 1.0f}, {11, 1.0f, 1.0f}, {12, 0.6f, 0.6f}, {13, 1.0f, 0.0f}})}));
    return file;
}

ObjSeqFileWriter makeSampleRetryMarkerWriter() {
    enum : uint32_t { kPost, kRing };
    ObjSeqFileWriter file = oneColourWriter({{16.0f, 24.0f}, {32.0f, 32.0f}}, 0xffffffffu);
    const float ring = kSampleMarkerRingFrames;
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    ObjSeqSequence wait = namedSequence(
        "Wait", 1.0f, {quadNode("Root", kPost, 1.0f, 12.0f, {{10, 0.3f, 0.3f}, {11, 0.6f, 0.6f}, {12, 1.0f, 1.0f}})});
    for (ObjSeqTrack& track : wait.nodes[0].tracks) track.loop = true;
    sequences.push_back(wait);
    sequences.push_back(namedSequence(
        "Out", ring,
        {quadNode("Root", kRing, ring, 0.0f,
                  {{1, 0.5f, 2.0f}, {2, 0.5f, 2.0f}, {10, 0.6f, 0.6f}, {11, 0.9f, 0.9f}, {12, 1.0f, 1.0f}, {13, 1.0f, 0.0f}})}));
    return file;
}

// The player's hold-and-fall demo: the fall and the silhouette wait, the
// landing and the explosion end.
template <class Motion> void addSampleDemoHoldAndFall(const Motion& motion) {
    for (const char* waiting : {"zore_落下", "zore_爆発時シルエット"}) motion(waiting, 1.0f, true);
    for (const char* ending : {"zore_着地", "zore_爆発時"}) motion(ending, kSampleDemoBs13StopFrames, false);
}

ObjSeqFileWriter makeSampleDemoBs13Writer() {
    ObjSeqFileWriter file = oneColourWriter({{16.0f, 32.0f}}, 0xa06040ffu);
    const float stop = kSampleDemoBs13StopFrames;
    const auto motion = [&](const char* name, float length, bool loop) {
        ObjSeqSequence sequence = namedSequence(name, length, {quadNode("Root", 0, length, 16.0f)});
        for (ObjSeqNode& node : sequence.nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = loop;
        file.sequence.sequences.push_back(sequence);
    };
    for (const char* waiting :
         {"vez_待機", "vez_走り", "ヌル_待機", "ヌル_走り", "アナザーZaRu_コンピュータ装着時"})
        motion(waiting, 1.0f, true);
    for (const char* ending : {"vez_停止", "ヌル_停止", "アナザーZaRu_転がり"}) motion(ending, stop, false);
    for (const char* brief : {"ヌル_祈り", "アナザーZaRu_落下"}) motion(brief, 1.0f, false);
    addSampleDemoHoldAndFall(motion);
    return file;
}

ObjSeqFileWriter makeSampleDemoBs01Writer() {
    ObjSeqFileWriter file = oneColourWriter({{48.0f, 80.0f}, {64.0f, 64.0f}, {16.0f, 32.0f}, {14.0f, 28.0f}},
                                            0x8050c0ffu);
    enum : uint32_t { kBody, kCells, kLead, kFollow };
    const auto motion = [&](const char* name, uint32_t pattern, float length, float height, bool loop) {
        ObjSeqSequence sequence = namedSequence(name, length, {quadNode("Root", pattern, length, height)});
        for (ObjSeqNode& node : sequence.nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = loop;
        file.sequence.sequences.push_back(sequence);
    };
    motion("イプシロン_素体", kBody, 1.0f, 40.0f, true);
    motion("イプシロン_素体_再生", kBody, 1.0f, 40.0f, true);
    motion("セル集合", kCells, 1.0f, 40.0f, true);
    for (const auto& [prefix, pattern, height] :
         {std::tuple{"vez_", kLead, 16.0f}, std::tuple{"ヌル_", kFollow, 14.0f}}) {
        const std::string name = prefix;
        motion((name + "走り").c_str(), pattern, kSampleDemoBs01RunFrames, height, true);
        motion((name + "停止").c_str(), pattern, 8.0f, height, false);
        motion((name + "待機").c_str(), pattern, 1.0f, height, true);
    }
    return file;
}

ObjSeqFileWriter makeSampleDemo10DeviceWriter() {
    enum : uint32_t { kColumn, kLow, kLight, kNode, kPiece };
    ObjSeqFileWriter file = oneColourWriter(
        {{48.0f, 112.0f}, {48.0f, 36.0f}, {24.0f, 48.0f}, {8.0f, 8.0f}, {6.0f, 6.0f}}, 0xc0c0c0ffu);
    const auto shade = [](float level) {
        return std::vector<ValueRamp>{{10, level, level}, {11, level, level}, {12, level, level}};
    };
    const auto picture = [&](const char* name, uint32_t pattern, float height, float level) {
        std::vector<ObjSeqNode> nodes = {quadNode("Root", pattern, 1.0f, height, shade(level))};
        const char* names[4] = {"Debri_A", "Debri_B", "Debri_C", "Debri_D"};
        for (int i = 0; i < 4; ++i) {
            std::vector<ValueRamp> at = shade(0.3f);
            at.push_back({7, kSampleDemo10DebrisNodes[i][0], kSampleDemo10DebrisNodes[i][0]});
            nodes.push_back(quadNode(names[i], kNode, 1.0f, kSampleDemo10DebrisNodes[i][1], at));
        }
        file.sequence.sequences.push_back(namedSequence(name, 1.0f, nodes));
    };
    picture("Telepo_Wait", kColumn, 56.0f, 0.8f);
    picture("Telepo_Null_Hard", kColumn, 56.0f, 0.8f);
    picture("Telepo_Null", kColumn, 56.0f, 0.8f);
    picture("Telepo_Crack", kColumn, 56.0f, 0.5f);
    picture("Telepo_Break", kLow, 18.0f, 0.3f);
    picture("Null_Light", kLight, 24.0f, 1.0f);
    for (const char letter : {'A', 'B', 'C', 'D'})
        for (int i = 1; i <= 4; ++i) {
            const std::string name = std::string("Debri_") + letter + "_0" + char('0' + i);
            file.sequence.sequences.push_back(
                namedSequence(name.c_str(), 1.0f, {quadNode("Root", kPiece, 1.0f, 0.0f, shade(0.6f))}));
        }
    return file;
}

ObjSeqFileWriter makeSampleDemo10ActorsWriter() {
    enum : uint32_t { kNull, kParticle, kPix };
    ObjSeqFileWriter file = oneColourWriter({{16.0f, 32.0f}, {6.0f, 6.0f}, {24.0f, 24.0f}}, 0xffffffffu);
    // White, tinted per picture.
    const float tints[3][3] = {{1.0f, 0.55f, 0.15f}, {1.0f, 1.0f, 0.4f}, {0.3f, 0.85f, 1.0f}};
    const auto motion = [&](const char* name, uint32_t pattern, float length, float height, bool loop) {
        const float* tint = tints[pattern];
        const std::vector<ValueRamp> colour = {{10, tint[0], tint[0]}, {11, tint[1], tint[1]}, {12, tint[2], tint[2]}};
        ObjSeqSequence sequence =
            namedSequence(name, length, {quadNode("Root", pattern, length, height, colour)});
        for (ObjSeqNode& node : sequence.nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = loop;
        file.sequence.sequences.push_back(sequence);
    };
    motion("ヌル_走り", kNull, 1.0f, 16.0f, true);
    motion("ヌル_待機", kNull, 1.0f, 16.0f, true);
    motion("ヌル_停止", kNull, kSampleDemo10StopFrames, 16.0f, false);
    motion("ヌル_祈り", kNull, 1.0f, 16.0f, false);
    motion("パーティクル01_ループ", kParticle, 1.0f, 0.0f, true);
    motion("パーティクル02_エミッター", kParticle, 1.0f, 0.0f, true);
    motion("Pix", kPix, 1.0f, 12.0f, true);
    motion("Pix集合", kPix, 1.0f, 12.0f, true);
    return file;
}

ObjSeqFileWriter makeSampleLogoWriter(uint32_t rgba) {
    ObjSeqFileWriter file = plainWriter({"main", "ロゴ"}, 1.0f, {0.0f, kSampleLogoFrames}, kSampleLogoSize[0],
                                        kSampleLogoSize[1], rgba);
    // Drawn with the HUD's interface set, as the layouts the logo hangs in.
    for (ObjSeqSequence& sequence : file.sequence.sequences) {
        sequence.nodes[0].shaderKey = kSampleInterfacePassesKey;
        sequence.nodes[0].shaderSet = kSampleHudShaderSets[0];
    }
    file.sequence.sequences[1].length = kSampleLogoFrames;
    return file;
}

ObjSeqFileWriter makeSampleBlackPictureWriter() {
    ObjSeqFileWriter file =
        plainWriter({"BlackBg", "BlackBgUi"}, 1.0f, {0.0f, 2.0f}, 8.0f, 8.0f, 0x000000ffu);
    // The world form blends by its alpha: the event characters' companion
    // darkens the picture with it at half opacity.
    file.sequence.sequences[0].nodes[0].blend = 1;
    ObjSeqNode& root = file.sequence.sequences[1].nodes[0];
    root.shaderKey = kSampleInterfacePassesKey;
    root.shaderSet = calcNameHash("ObjInterface");
    return file;
}

ObjSeqFileWriter makeSampleMapDebrisWriter() {
    ObjSeqFileWriter file = oneColourWriter({{8.0f, 8.0f}, {6.0f, 6.0f}, {4.0f, 4.0f}}, 0x305080ffu);
    for (const uint32_t family : {1u, 7u})
        for (uint32_t kind = 1; kind <= 3; ++kind) {
            char name[24];
            std::snprintf(name, sizeof name, "MapDebri_%02u_%02u", family, kind);
            file.sequence.sequences.push_back(
                namedSequence(name, 1.0f, {quadNode("Root", kind - 1, 1.0f, 0.0f)}));
        }
    return file;
}

namespace {

// The black square the screen masks and panels stretch over the screen: the
// world form "BlackBg" and the interface form "BlackBgUi", which draws with
// the interface passes' "ObjInterface" set.
std::string blackPictureFile() {
    return makeSampleBlackPictureWriter().file();
}

// The gate monolith's and the retry marker's pictures, under the keys of their names.
void addMonolithAndRetryMarkerFiles(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0002.osb", 1, true, [] { return makeSampleMonolithWriter().file(); }, false,
                    kSampleMonolithKey});
    tree.push_back({"Gimmick/Gi_0001.osb", 1, true, [] { return makeSampleRetryMarkerWriter().file(); }, false,
                    kSampleRetryMarkerKey});
}

// The tenth demo's device and actors, under the keys of their names.
void addRecoilAndCrumbleFiles(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0004.osb", 1, true, [] { return makeSampleRecoilBlockWriter().file(); }, false,
                    kSampleRecoilBlockKey});
    tree.push_back({"Gimmick/Gi_0005.osb", 1, true, [] { return makeSampleCrumblePlatformWriter().file(); },
                    false, kSampleCrumblePlatformKey});
}

// The rolling boulder's picture with its pieces, under the key of its name.
void addRollingBoulderFiles(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0202.osb", 1, true, [] { return makeSampleBoulderWriter().file(); }, false,
                    kSampleBoulderKey});
}

// The magma's two pictures, under the keys of their names.
void addMagmaFiles(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0201_A.osb", 1, true, [] { return makeSampleMagmaWriter(false).file(); }, false,
                    calcNameHash("CgAssets_OBJ_Gi_Gi_0201_A_Gi_0201_A_osb")});
    tree.push_back({"Gimmick/Gi_0201_B.osb", 1, true, [] { return makeSampleMagmaWriter(true).file(); }, false,
                    calcNameHash("CgAssets_OBJ_Gi_Gi_0201_B_Gi_0201_B_osb")});
}

// The ice block's two pictures and the frozen enemy's, under the keys of their names.
void addIceBlockFiles(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0008_A.osb", 1, true, [] { return makeSampleIceBlockWriter(false).file(); }, false,
                    kSampleIceBlockAKey});
    tree.push_back({"Gimmick/Gi_0008_B.osb", 1, true, [] { return makeSampleIceBlockWriter(true).file(); }, false,
                    kSampleIceBlockBKey});
    tree.push_back({"Enemy/Zk02.osb", 1, true, [] { return makeSampleFrozenEnemyWriter().file(); }, false,
                    kSampleFrozenEnemyKey});
}

// The butterflies' and the blizzard's pictures (the teleport sign's is the lamp gate's).
void addSceneryGimmickFiles(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0304.osb", 1, true, [] { return makeSampleButterflyWriter().file(); }, false,
                    kSampleButterflyKey});
    tree.push_back({"Gimmick/Gi_0702.osb", 1, true, [] { return makeSampleBlizzardWriter().file(); }, false,
                    kSampleBlizzardKey});
}

void addDemo10Files(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_1001.osb", 1, true, [] { return makeSampleDemo10DeviceWriter().file(); },
                    false, kSampleDemo10DeviceKey});
    tree.push_back({"Demo/Demo_Bs10.osb", 1, true, [] { return makeSampleDemo10ActorsWriter().file(); },
                    false, kSampleDemo10ActorsKey});
}

// Where the effect resources lie in the tree.
void addEffectNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Effect", 0, false, {}});
    for (const SampleEffectResource& resource : sampleEffectResources())
        tree.push_back({resource.name, 1, true,
                        [&resource] { return makeSampleEffectWriter(resource).file(); }, false,
                        resource.key});
}

bool isEffectResource(uint32_t key) {
    const std::vector<SampleEffectResource>& resources = sampleEffectResources();
    return std::any_of(resources.begin(), resources.end(),
                       [key](const SampleEffectResource& resource) { return resource.key == key; });
}

// The boot, logo and title resources besides the passes and fonts: the
// black picture of the fade mask and the logo backdrop, the logo (a plain
// box) and small stand-ins for the menu pieces.
constexpr uint32_t kPlaceholderIds[] = {
    0xC88D0ED5u, 0x5313B8B5u, 0x9F3FDD0Fu, 0xDC733EE3u, 0x61202929u, 0xDE279887u,
    0x45D3F1D5u, 0x99E57F13u, 0x79FC4668u, 0x5ECD7475u, 0x015855D1u, 0xE69DDCBBu, 0xBC765A74u, 0x9ADEF038u,
    0x4671201Cu, 0xECDA4D86u, 0xDDCF0E6Eu, 0xE61D9E50u,
};

// Plain pictures of one colour named "<folder>/<id>.osb", each under its id.
void addPlaceholders(std::vector<SampleNode>& tree, const char* folder, std::span<const uint32_t> ids,
                     uint32_t rgba) {
    for (const uint32_t id : ids) {
        char name[48];
        std::snprintf(name, sizeof name, "%s/%08x.osb", folder, id);
        tree.push_back({name, 1, true, [rgba] { return plainFile("main", 8, 8, rgba); }, false, id});
    }
}

// The three logo layouts, under their ids, each in its own colour.
void addLogoLayouts(std::vector<SampleNode>& tree) {
    for (size_t i = 0; i < std::size(kSampleLogoLayouts); ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "Boot/%08x.osb", kSampleLogoLayouts[i]);
        const uint32_t rgba = kSampleLogoColours[i];
        tree.push_back({name, 1, true, [rgba] { return makeSampleLogoWriter(rgba).file(); }, false,
                        kSampleLogoLayouts[i]});
    }
}

void addBootNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Boot", 0, false, {}});
    tree.push_back({"Boot/BlackBg.osb", 1, true, blackPictureFile, false, 0x40C8D10Eu});
    tree.push_back({"Boot/Logo.osb", 1, true, [] { return plainFile("ブラニクロゴ", 160, 48, 0x2050a0ffu); },
                    false, 0xB8E36A1Du});
    tree.push_back({"Boot/LogoJa.osb", 1, true,
                    [] { return plainFile("ブラニクロゴ", 160, 48, 0xa02050ffu); }, false, 0x53CB227Eu});
    addPlaceholders(tree, "Boot", kPlaceholderIds, 0x00000000u);
    addLogoLayouts(tree);
}

// The base menu's resources: its common pieces, the menu screens by
// language, the ending's, the character packs' and the result screen's, and
// the talk voice banks of the two sample languages.
// Each is a plain placeholder; what the data lacks fails only its own load.
constexpr uint32_t kBaseMenuIds[] = {
    0x61862414u, 0x9A8A05D8u, 0xB88A9D1Cu, 0x01235BF8u, 0x242D03D2u, 0xD7462B9Bu, 0xAEE3C949u,
    0x72ADD47Du, 0xDB85F5A7u, 0x81EFE238u, 0xF90D93FEu, 0xA1F05F50u, 0x024FC7F4u, 0x292309F1u, 0x4F618440u, 0x759FFE8Fu, 0x9BDE78DEu, 0xC21CF32Du,
};

void addBaseMenuNodes(std::vector<SampleNode>& tree) {
    const auto placeholder = [] { return plainFile("main", 8, 8, 0x00000000u); };
    tree.push_back({"BaseMenu", 0, false, {}});
    addPlaceholders(tree, "BaseMenu", kBaseMenuIds, 0x00000000u);
    for (int language = 0; language < 2; ++language)
        for (int bank = 0; bank < 6; ++bank) {
            const std::string name = "TalkVoice_" + std::to_string(language) + "_" + std::to_string(bank);
            tree.push_back(
                {"BaseMenu/" + name + ".osb", 1, true, placeholder, false, calcNameHash(name.c_str())});
        }
}

// A 64x32 glyph sheet of format 0 with no glyphs: white texels whose alpha
// steps along each row.
std::string sheetFile() {
    BitmapFontWriter font;
    font.width = 64;
    font.height = 32;
    font.format = 0;
    for (uint32_t y = 0; y < font.height; ++y)
        for (uint32_t x = 0; x < font.width; ++x) font.pixels += {'\xff', '\xff', '\xff', char(x * 4)};
    return *font.file(kDeflateLevel);
}

// A 256x256 chip texture of 16x16 chips, each numbered with its index in two
// hexadecimal digits, on a colour of its own inside a dark border; chip 0 is
// clear, the empty chip of the map's layers.
std::string mapChipPixels() {
    // 3x5 glyphs of 0-F, one row of three bits a line, top line first.
    static const uint16_t kDigits[16] = {0x7b6f, 0x2c97, 0x73e7, 0x73cf, 0x5bc9, 0x79cf, 0x79ef, 0x7249,
                                         0x7bef, 0x7bcf, 0x7bed, 0x6bae, 0x7927, 0x6b6e, 0x79e7, 0x79e4};
    constexpr uint32_t kSide = 256, kChip = 16;
    std::string pixels(kSide * kSide * 4, '\0');
    auto put = [&](uint32_t x, uint32_t y, uint8_t b, uint8_t g, uint8_t r) {
        char* texel = &pixels[(y * kSide + x) * 4];
        texel[0] = char(b), texel[1] = char(g), texel[2] = char(r), texel[3] = char(0xff);
    };
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint32_t chip = (y / kChip) * (kSide / kChip) + x / kChip;
            const uint32_t cx = x % kChip, cy = y % kChip;
            if (cx == 0 || cy == 0 || cx == kChip - 1 || cy == kChip - 1)
                put(x, y, 0x20, 0x20, 0x20);
            else
                put(x, y, uint8_t(0x40 + (chip & 0x0f) * 0x0c), uint8_t(0x40 + (chip >> 4) * 0x0c), 0x60);
        }
    for (uint32_t y = 0; y < kChip; ++y) std::fill_n(&pixels[y * kSide * 4], kChip * 4, '\0');
    for (uint32_t chip = 1; chip < 256; ++chip) {
        const uint32_t left = (chip % 16) * kChip + 4, top = (chip / 16) * kChip + 5;
        for (uint32_t d = 0; d < 2; ++d) {
            const uint16_t glyph = kDigits[d == 0 ? chip >> 4 : chip & 0x0f];
            for (uint32_t gy = 0; gy < 5; ++gy)
                for (uint32_t gx = 0; gx < 3; ++gx)
                    if (glyph >> (14 - gy * 3 - gx) & 1) put(left + d * 4 + gx, top + gy, 0xff, 0xff, 0xff);
        }
    }
    return pixels;
}

// Chips of the sample map's layers.
constexpr uint16_t kGroundChip = 0x10, kSurfaceChip = 0x20, kRiseChip = 0x21, kFallChip = 0x22,
                   kPlatformChip = 0x30, kSkyChip = 0xE0;
constexpr int32_t kMapColumns = 64, kMapRows = 24, kStageMapRows = 32, kCellChips = 4;

// The front layer, row 0 at the bottom (map y grows upward, as the world's
// does): ground up to row 5, a hill one row higher from column 24 to 31 with
// a slope up at its left end and down at its right end, and a platform at
// row 11.
uint16_t frontChip(int32_t column, int32_t row) {
    const bool hill = column >= 24 && column <= 31;
    const int32_t top = hill ? 6 : 5;
    if (row == 11 && column >= 40 && column < 48) return kPlatformChip;
    if (row == 6 && column == 24) return kRiseChip;
    if (row == 6 && column == 31) return kFallChip;
    if (row == top) return kSurfaceChip;
    return row < top ? kGroundChip : 0;
}

// The back layer: bands of four sky chips in two-chip steps.
uint16_t backChip(int32_t column, int32_t row) {
    return uint16_t(kSkyChip + (column / 2 + row / 2) % 4);
}

// Splits a chip grid into blocks of the cell size, sharing equal blocks.
ScrollMapLayer cellsOf(ScrollMapFile& file, uint8_t flags, int32_t rows,
                       uint16_t (*chipAt)(int32_t, int32_t)) {
    ScrollMapLayer layer;
    layer.width = uint8_t(kMapColumns / kCellChips);
    layer.height = uint8_t(rows / kCellChips);
    layer.flags = flags;
    for (int32_t cellRow = 0; cellRow < layer.height; ++cellRow)
        for (int32_t cellColumn = 0; cellColumn < layer.width; ++cellColumn) {
            std::vector<uint16_t> block;
            for (int32_t r = 0; r < kCellChips; ++r)
                for (int32_t c = 0; c < kCellChips; ++c)
                    block.push_back(chipAt(cellColumn * kCellChips + c, cellRow * kCellChips + r));
            const auto found = std::find(file.blocks.begin(), file.blocks.end(), block);
            layer.cells.push_back(uint16_t(found - file.blocks.begin()));
            if (found == file.blocks.end()) file.blocks.push_back(block);
        }
    return layer;
}

// The map's animations: the surface chip cycles through three chips, the
// back layer's red pulses, palette row 1 steps through two colour sets.
constexpr uint32_t kSurfaceSequence = 1, kBackPulse = 1, kPaletteAnime = 0x10, kPaletteSub = 0x10;

// The map commands: every code shows both layers (with a command table they
// start hidden); code 1, left of x = 320, starts the surface sequence and
// the back layer's pulse; code 2, right of it, the palette animation.
void addMapCommands(ScrollMapFile& file) {
    const std::string show = mapCommand(0, 0) + mapCommand(1, 1) + mapCommand(0, 1) + mapCommand(1, 1);
    file.commands.push_back({1, 7,
                             show + mapCommand(8, 0, 0, 0, {kSurfaceSequence}) +
                                 mapCommand(18, 0, 0, 0, {kBackPulse}) + mapCommand(0, 0)});
    file.commands.push_back({2, 5, show + mapCommand(16, 1, 0, 0, {kPaletteAnime, kPaletteSub})});
    ScrollMapCommandLayer commands;
    commands.width = uint8_t(kMapColumns / kCellChips);
    commands.height = uint8_t(kMapRows / kCellChips);
    for (int32_t i = 0; i < commands.width * commands.height; ++i)
        commands.codes.push_back(i % commands.width < 5 ? 1 : 2);
    file.commandLayers.push_back(commands);

    file.sequences.push_back(
        {kSurfaceSequence, kSurfaceChip, 1, 0, 3, chipKeys({{0x40, 3}, {0x41, 3}, {0x42, 3}})});
    file.colorAnimes.push_back({kBackPulse, 0, 0, 0, 2, colorKeys({{0.4f, 8}, {1.0f, 8}})});
    file.paletteAnimeTable = writePaletteAnimeTable(
        {{kPaletteAnime,
          1,
          0,
          4,
          {0xff0000ff, 0xff00ff00, 0xffff0000, 0xffffffff, 0xff808080, 0xff404040, 0xff202020, 0xff000000},
          {{kPaletteSub, 0, {{0, 4}, {1, 4}}}}}});
}

// The chips, attributes and two layers both sample maps share: chip n takes
// the picture of chip n modulo 256.
ScrollMapFile mapBase(uint32_t chipCount, int32_t rows, uint16_t (*front)(int32_t, int32_t)) {
    ScrollMapFile file;
    file.headerSize = 176;
    file.width = 256;
    file.height = 256;
    // A quad's lower edge takes its chip's "top" texture coordinate, and the
    // lower edge is the one on the screen's lower side in the y-up world: the
    // chip sheet goes in upside down so that every picture stands upright.
    const std::string upright = mapChipPixels();
    const size_t rowBytes = 256 * 4;
    for (size_t row = upright.size() / rowBytes; row-- > 0;)
        file.diffuse.append(upright, row * rowBytes, rowBytes);
    file.cellColumns = file.cellRows = kCellChips;
    for (uint32_t chip = 0; chip < chipCount; ++chip) {
        const uint32_t picture = chip % 256;
        file.chipTexCoords.push_back({float(picture % 16) / 16.0f, float(picture / 16 + 1) / 16.0f});
        // Solid ground, a 45-degree rise and fall, everything else open.
        const bool solid = picture == kGroundChip || picture == kSurfaceChip || picture == kPlatformChip;
        file.chipAttrs.push_back(solid ? 16 : picture == kRiseChip ? 1 : picture == kFallChip ? 17 : 0);
    }
    // Layer 0, the collision layer, in front; layer 1 behind it (flag bit 7).
    file.layers.push_back(cellsOf(file, 0x00, rows, front));
    file.layers.push_back(cellsOf(file, 0x80, rows, backChip));
    return file;
}

std::string mapFile() {
    ScrollMapFile file = mapBase(256, kMapRows, frontChip);
    addMapCommands(file);
    // Five rows of 256 colours for colour animation: grey ramps, tinted by row.
    file.paletteRows = 5;
    for (uint32_t row = 0; row < file.paletteRows; ++row)
        for (uint32_t i = 0; i < 256; ++i) {
            const char texel[4] = {char(row == 2 ? i : i / 2), char(row == 1 ? i : i / 2),
                                   char(row == 0 ? i : i / 2), char(0xff)};
            file.palette.append(texel, 4);
        }
    return writeScrollMap(file);
}

// The first area's map: the sample map on ten more rows of ground, so that
// the camera's screen band around the start lies inside the map, with its
// platform of breakable chips (numbers from 256 on, which the map's breaking
// rules cover, drawn with the pictures of chips 0 to 255), a pillar of two
// ground chips on the ground at each side of the view (walls the springer
// turns at) and a camera grid of one code a cell.
constexpr uint16_t kBreakableChip = 0x100 + kPlatformChip;
constexpr int32_t kStageRaise = 10;
constexpr int32_t kPillarColumns[] = {6, 34};
constexpr int32_t kPillarRows = 2;

// A pool of water under the ground's pictures, x 96 to 160 and y 128 to 192:
// chip 0x110 looks like the ground but holds water, so a splash asked for in
// it rises to its surface.
constexpr uint16_t kPoolChip = 0x100 + kGroundChip;
constexpr uint32_t kWaterAttr = 0x00100000u;

uint16_t poolChip(int32_t column, int32_t row) {
    return column >= 6 && column < 10 && row >= 8 && row < 12 ? kPoolChip : 0;
}

uint16_t stageFrontChip(int32_t column, int32_t row) {
    if (const uint16_t pool = poolChip(column, row)) return pool;
    if (row < kStageRaise) return kGroundChip;
    const int32_t aboveGround = row - kStageRaise - 6;
    if (aboveGround >= 0 && aboveGround < kPillarRows &&
        std::find(std::begin(kPillarColumns), std::end(kPillarColumns), column) != std::end(kPillarColumns))
        return kGroundChip;
    const uint16_t chip = frontChip(column, row - kStageRaise);
    return chip == kPlatformChip ? kBreakableChip : chip;
}

// The player's hazards near the first area's right end: a strip of surface
// that hurts (chip 0x120 looks like the surface but carries the floor flag)
// from x 800 to 864, and a pit through the whole map from x 896 to 944.
constexpr uint16_t kHurtingSurfaceChip = 0x100 + kSurfaceChip;
constexpr uint32_t kFloorFlagAttr = 0x00800000u;

// At the map's left end, out of the views the stage is shown in: a pool open
// to the sky (chip 0x1E0, the sky's picture holding water) from x 16 to 64,
// its floor at y 176 and its surface at the ground's, 80 deep, then a patch
// of sand (chip 0x140, a surface picture, sinking) from x 64 to 80, and a
// one-way floor above both.
constexpr uint16_t kOpenPoolChip = 0x100 + kSkyChip;
constexpr uint16_t kSandChip = 0x140;
constexpr uint32_t kSandAttr = 16u | 0x00200000u;

// Over the pool, three rows above the ground, a one-way floor (chip 0x31, the
// platform's neighbour picture) from x 16 to 80: stood on from above, dropped
// through with DOWN and JUMP.
constexpr uint16_t kOneWayFloorChip = kPlatformChip + 1;
constexpr uint32_t kOneWayFloorAttr = 0x80000000u | 16u;

uint16_t stageChipWithWaterAndSand(int32_t column, int32_t row) {
    const int32_t top = kStageRaise + 5;
    if (column >= 1 && column < 5 && row == top + 3) return kOneWayFloorChip;
    if (column >= 1 && column < 4 && row >= top - 4 && row <= top) return kOpenPoolChip;
    if (column == 4 && row == top) return kSandChip;
    return 0;
}

void addWaterAndSand(ScrollMapFile& file) {
    file.chipAttrs[kOpenPoolChip] = kWaterAttr;
    file.chipAttrs[kSandChip] = kSandAttr;
    file.chipAttrs[kOneWayFloorChip] = kOneWayFloorAttr;
}

uint16_t stageChipWithPlayerHazards(int32_t column, int32_t row) {
    if (column >= 56 && column < 59) return 0;
    if (const uint16_t chip = stageChipWithWaterAndSand(column, row)) return chip;
    const uint16_t chip = stageFrontChip(column, row);
    return column >= 50 && column < 54 && chip == kSurfaceChip ? kHurtingSurfaceChip : chip;
}

void addPlayerHazards(ScrollMapFile& file) {
    file.chipAttrs[kHurtingSurfaceChip] |= kFloorFlagAttr;
}

std::string stageMapFile() {
    ScrollMapFile file = mapBase(512, kStageMapRows, stageChipWithPlayerHazards);
    file.chipAttrs[kPoolChip] = kWaterAttr;
    addPlayerHazards(file);
    addWaterAndSand(file);
    ScrollMapCodeGrid camera;
    camera.width = uint8_t(kMapColumns / kCellChips);
    camera.height = uint8_t(kStageMapRows / kCellChips);
    camera.codes.assign(size_t(camera.width) * camera.height, 0);
    camera.id = calcNameHash("Camera");
    file.codeGrids.push_back(camera);
    return writeScrollMap(file);
}

// The magma's test area (its own map, so the first area's stays as it is):
// the first area's ground and sky left of column 34, an open shaft from
// column 34 to the map's right end, and eight layers, of which 2 to 6 are
// empty (behind the sky) and 7, between the sky and the front layer, holds
// the lava the magma hides and gives back, in the whole shaft.
constexpr uint16_t kMagmaLavaChip = 0x07;
constexpr int32_t kMagmaShaftColumn = 34;

uint16_t magmaFrontChip(int32_t column, int32_t row) {
    return column < kMagmaShaftColumn ? stageFrontChip(column, row) : 0;
}

uint16_t magmaLavaChip(int32_t column, int32_t) {
    return column >= kMagmaShaftColumn ? kMagmaLavaChip : 0;
}

uint16_t magmaEmptyChip(int32_t, int32_t) {
    return 0;
}

void addMagmaTestMap(std::vector<SampleNode>& tree) {
    tree.push_back({"Gimmick/Gi_0201_Test.scb", 1, true,
                    [] {
                        ScrollMapFile file = mapBase(512, kStageMapRows, magmaFrontChip);
                        // A layer's flags also order its drawing: each its own value.
                        for (int32_t layer = 2; layer < 7; ++layer)
                            file.layers.push_back(
                                cellsOf(file, uint8_t(0x80 + layer), kStageMapRows, magmaEmptyChip));
                        file.layers.push_back(cellsOf(file, 0x01, kStageMapRows, magmaLavaChip));
                        return writeScrollMap(file);
                    },
                    false, calcNameHash(kSampleMagmaMapName)});
}

// The first area's items, kSampleItems; one kind loads the items' pictures.
void addSampleItems(std::vector<SetRecord>& records, std::vector<uint32_t>& kinds) {
    for (const SamplePlacement& item : kSampleItems)
        records.push_back(
            {.kind = int32_t(item.kind), .byteParam = item.a, .param1 = item.b, .x = item.x, .y = item.y});
    kinds.push_back(kSampleItems[0].kind);
}

// The first area's placement data: its gimmicks (the kinds of the gates, the
// retry marker and the monolith load their pictures), its start point, on the
// flat ground left of the hill, one springer (kind 0x10042; its second
// creation value 0 walks it toward -x) and its map's name.
std::string stageAreaFile() {
    constexpr int32_t kSpringerKind = 0x10042;
    std::vector<SetRecord> records;
    for (const SamplePlacement& gimmick :
         {kSampleEventTrigger, kSampleEventBlock, kSampleOpeningGate, kSampleClosingGate, kSampleRetryMarker,
          kSampleMonolith})
        records.push_back({.kind = int32_t(gimmick.kind),
                           .byteParam = gimmick.a,
                           .param1 = gimmick.b,
                           .param2 = gimmick.c,
                           .x = gimmick.x,
                           .y = gimmick.y});
    SetRecord springer;
    springer.kind = kSpringerKind;
    springer.x = kSampleSpringerX;
    springer.y = kSampleGroundY;
    records.push_back(springer);
    std::vector<uint32_t> kinds = {uint32_t(kSpringerKind), kSampleOpeningGate.kind, kSampleRetryMarker.kind,
                                   kSampleMonolith.kind};
    addSampleItems(records, kinds);
    return writeSetData({{"Layer1", kinds, records}},
                        {{"Start", 320.0f, kSampleGroundY}}, kSampleStageMapName);
}

std::string ambienceFile() {
    return writeAmbienceTable({{1, 0.0f, 400.0f, 400.0f, 0.0f, kSampleLoopSoundId},
                               {0, 400.0f, 800.0f, 400.0f, 0.0f, kSampleLoopSoundId}});
}

std::string areaFile() {
    return writeSetData({}, {{"Start", 64.0f, 200.0f}});
}

std::string tintFile() {
    ObjSeqFileShader shader;
    shader.stage = 1;
    shader.code = "in vec4 colour; void main() { PIXEL_COLOR = colour * vec4(1.0, 0.8, 0.6, 1.0); }\n";
    return writeShaderFile(shader);
}

// The sprite batch's vertex shader: the view-projection in c0 to c3.
const char* const kVideoVertexCode = R"(in vec3 POSITION0;
in vec2 TEX_COORD0;
in vec4 COLOR0;
out vec2 texCoord;
out vec4 modColor;
void main() {
    gl_Position = vec4(POSITION0, 1.0) * constantMatrix(0);
    texCoord = TEX_COORD0;
    modColor = COLOR0;
}
)";

// "BIAS" in c0, the three rows of "PARAMS" in c1 to c3.
const char* const kVideoPixelCode = R"(in vec2 texCoord;
in vec4 modColor;
void main() {
    float luma = texture(samplers[0], texCoord).r;
    vec2 chroma = texture(samplers[0], texCoord * 0.5).gb;
    vec4 texel = vec4(luma, chroma, 0.0) + pc[0];
    PIXEL_COLOR = vec4(dot(pc[1], texel), dot(pc[2], texel), dot(pc[3], texel), 1.0) * modColor;
}
)";

// The "Video" shader set: the video player's luma and chroma planes through
// "BIAS" and "PARAMS", drawn in the "Diffuse" pass.
void addVideoShaderSet(ObjSeqFileWriter& file) {
    const uint32_t diffusePass = calcNameHash("Diffuse");
    enum : uint32_t { kVideoVertex = 101, kVideoPixel = 102 };
    ObjSeqFileShader vertex;
    vertex.id = kVideoVertex;
    vertex.stage = 0;
    vertex.elements = {{2, 0, 0, "position"}, {1, 4, 0, "uv"}, {3, 5, 0, "modColor"}};
    vertex.description = writeShaderLayout(64, {{"VIEW_PROJ_MATRIX", 0, 0, 64, 64, 1}});
    vertex.code = kVideoVertexCode;
    ObjSeqFileShader pixel;
    pixel.id = kVideoPixel;
    pixel.stage = 1;
    pixel.description =
        writeShaderLayout(64, {{"BIAS", 0, 3, 16, 16, 1}, {"PARAMS", 16, 3, 48, 48, 1}}, {{}});
    pixel.code = kVideoPixelCode;
    file.shaders.push_back(vertex);
    file.shaders.push_back(pixel);

    ObjSeqFileShaderMember member;
    member.passName = diffusePass;
    member.shaders[0] = kVideoVertex;
    member.shaders[1] = kVideoPixel;
    member.alphaBlend = 7;
    file.shaderSets.push_back({.key = calcNameHash("Video"), .memberSize = 64, .members = {member}});
}

// One cell map drawing from one 32x32 image.
std::string animFile() {
    SpriteAnimContainer container;
    container.animation =
        writeSpriteAnimData({.imageBaseDir = "", .cellMaps = {{"body", "body.png"}}, .version = 1});
    SpriteAnimImage image;
    image.key = calcNameHash("body.png");
    image.slotKey = calcNameHash("diffuse");
    image.width = 32;
    image.height = 32;
    for (uint32_t i = 0; i < 32 * 32; ++i) {
        const char texel[4] = {char(0x40), char((i % 32) * 8), char((i / 32) * 8), char(0xff)};
        image.pixels.append(texel, 4);
    }
    container.images.push_back(image);
    return writeSpriteAnimContainer(container);
}

// A pass description: the engine's defaults (1.0 at 20, 24, 64, 68 and 72,
// 256.0 at 40 and 44), the pass's name and flags, no render target.
std::string passDesc(const char* name, uint32_t flags) {
    std::string desc(304, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(desc.data());
    for (uint32_t at : {20u, 24u, 64u, 68u, 72u}) storeUnaligned(bytes + at, 1.0f);
    for (uint32_t at : {40u, 44u}) storeUnaligned(bytes + at, 256.0f);
    storeUnaligned(bytes + 0, calcNameHash(name));
    storeUnaligned(bytes + 48, flags);
    return desc;
}

// Textured, coloured sprites in GLSL on the device prelude: the engine's
// sprite vertex layout, the view-projection matrix in c0 to c3.
std::vector<ObjSeqFileShader> spriteShaders() {
    ObjSeqFileShader vertex;
    vertex.id = 1;
    vertex.stage = 0;
    vertex.elements = {{2, 0, 0, "position"}, {1, 4, 0, "uv"},     {3, 5, 0, "modColor"},
                       {3, 5, 1, "addColor"}, {3, 5, 2, "color2"}, {3, 5, 3, "color3"}};
    vertex.description = "sprite";
    vertex.code = "in vec3 POSITION0; in vec2 TEX_COORD0; in vec4 COLOR0; in vec4 COLOR1;\n"
                  "out vec2 texCoord; out vec4 modColor; out vec4 addColor;\n"
                  "void main() {\n"
                  "    gl_Position = vec4(POSITION0, 1.0) * constantMatrix(0);\n"
                  "    texCoord = TEX_COORD0; modColor = COLOR0; addColor = COLOR1;\n"
                  "}\n";
    ObjSeqFileShader pixel;
    pixel.id = 2;
    pixel.stage = 1;
    pixel.description = "sprite";
    pixel.code = "in vec2 texCoord; in vec4 modColor; in vec4 addColor;\n"
                 "void main() {\n"
                 "    vec4 color = texture(samplers[0], texCoord) * modColor + addColor;\n"
                 "    if (color.a < 1.0 / 256.0) discard;\n"
                 "    PIXEL_COLOR = color;\n"
                 "}\n";
    return {vertex, pixel};
}

// Sprite shaders with their layouts (the pass's view-projection
// "VIEW_PROJ_MATRIX" in c0 to c3, the sprite's "diffuse" texture in slot 0)
// under the ids given, and a blended member for the pass that uses them.
ObjSeqFileShaderMember addLaidOutSpriteShaders(ObjSeqFileWriter& file, uint32_t vertexId, uint32_t pixelId,
                                               uint32_t pass) {
    std::vector<ObjSeqFileShader> shaders = spriteShaders();
    shaders[0].id = vertexId;
    shaders[0].description = writeShaderLayout(64, {{"VIEW_PROJ_MATRIX", 0, 0, 64, 64, 1}});
    shaders[1].id = pixelId;
    shaders[1].description = writeShaderLayout(16, {}, {{}});
    file.shaders.insert(file.shaders.end(), shaders.begin(), shaders.end());
    ObjSeqFileShaderMember member;
    member.passName = pass;
    member.shaders[0] = vertexId;
    member.shaders[1] = pixelId;
    member.colorBlend = 1;
    return member;
}

// The effect shader set, drawn in "Diffuse".
void addEffectShaderSet(ObjSeqFileWriter& file) {
    const ObjSeqFileShaderMember member = addLaidOutSpriteShaders(file, 103, 104, calcNameHash("Diffuse"));
    file.shaderSets.push_back({.key = kSampleEffectShaderSet, .memberSize = 64, .members = {member}});
}

// The HUD's interface sets: alpha-blended and drawn from either side.
void addHudShaderSets(ObjSeqFileWriter& file, uint32_t pass) {
    ObjSeqFileShaderMember member = addLaidOutSpriteShaders(file, 201, 202, pass);
    member.faceCulling = 0;
    member.alphaBlend = 7;
    for (const uint32_t set : kSampleHudShaderSets)
        file.shaderSets.push_back({.key = set, .memberSize = 64, .members = {member}});
}

// The screen filters: one sequence for each of the shader-effect task's
// filters, whose node "Root" shows a quad over the whole view through a
// shader set of the filter's name, drawn in "ScrollFar" (after everything of
// "Diffuse"). Its pixel shader tints the view, more strongly the larger the
// filter's word of its uniform, up to half opacity at its full value.
void addFilterSequences(ObjSeqFileWriter& file) {
    enum : uint32_t { kFilterVertex = 103, kFirstFilterPixel = 111 };
    const uint32_t resource = kSampleWorldPassesKey;
    file.sequence.patterns.resize(2);
    file.sequence.meshes.push_back(makeQuadMesh(kSampleViewWidth, kSampleViewHeight));
    uint32_t pixelId = kFirstFilterPixel;
    for (const SampleFilter& filter : kSampleFilters) {
        ObjSeqSequence sequence;
        sequence.id = calcNameHash(filter.sequence);
        sequence.length = 1.0f;
        ObjSeqNode node;
        node.name = calcNameHash("Root");
        // Alpha blending over the picture below.
        node.blend = 1;
        node.shaderKey = resource;
        node.shaderSet = calcNameHash(filter.sequence);
        node.tracks.push_back(
            {.channel = 0, .keys = {ObjSeqKey::pattern(0.0f, 1), ObjSeqKey::pattern(2.0f, 1)}});
        sequence.nodes.push_back(node);
        file.sequence.sequences.push_back(sequence);

        ObjSeqFileShader pixel;
        pixel.id = pixelId;
        pixel.stage = 1;
        pixel.description = writeShaderLayout(16, {{filter.uniform, 0, 3, 16, 16, 1}});
        char code[256];
        std::snprintf(code, sizeof code,
                      "void main() {\n"
                      "    PIXEL_COLOR = vec4(%.2f, %.2f, %.2f, clamp(pc[0].%c / %.1f, 0.0, 1.0) * 0.5);\n"
                      "}\n",
                      double(filter.rgba >> 24) / 255.0, double(filter.rgba >> 16 & 0xff) / 255.0,
                      double(filter.rgba >> 8 & 0xff) / 255.0, "xyzw"[filter.word & 3], double(filter.full));
        pixel.code = code;
        file.shaders.push_back(pixel);
        ObjSeqFileShaderMember member;
        member.passName = calcNameHash("ScrollFar");
        member.shaders[0] = kFilterVertex;
        member.shaders[1] = pixelId++;
        member.colorBlend = 1;
        file.shaderSets.push_back(
            {.key = calcNameHash(filter.sequence), .memberSize = 64, .members = {member}});
    }
}

// A rendering-pass resource: the passes, and shader sets that draw sprites
// in one of them.
ObjSeqFileWriter passesWriter(const std::vector<std::pair<const char*, uint32_t>>& passes,
                              const std::vector<std::pair<uint32_t, const char*>>& sets, bool world = false,
                              bool withHud = false) {
    ObjSeqFileWriter file;
    file.sequence.headerSize = 108;
    ObjSeqSequence sequence;
    sequence.id = 1;
    sequence.length = 1.0f;
    sequence.nodes.resize(1);
    sequence.nodes[0].name = calcNameHash("Root");
    file.sequence.sequences.push_back(sequence);
    file.sequence.meshes.push_back(makeQuadMesh(16.0f, 16.0f));
    for (const auto& [name, flags] : passes) file.passDescs.push_back(passDesc(name, flags));
    file.shaders = spriteShaders();
    for (const auto& [set, pass] : sets) {
        ObjSeqFileShaderMember member;
        member.passName = calcNameHash(pass);
        member.shaders[0] = 1;
        member.shaders[1] = 2;
        member.colorBlend = 1;
        file.shaderSets.push_back({.key = set, .memberSize = 64, .members = {member}});
    }
    if (world) {
        addVideoShaderSet(file);
        addEffectShaderSet(file);
        addFilterSequences(file);
    }
    if (withHud) addHudShaderSets(file, calcNameHash(passes.front().first));
    return file;
}

// The kind of a node: the name hash of its extension; folders have none.
uint32_t kindOf(const SampleNode& node) {
    if (!node.isFile) return calcNameHash("");
    const size_t dot = node.name.find_last_of('.');
    return calcNameHash(dot == std::string::npos ? "" : node.name.c_str() + dot + 1);
}

// The bytes stored for a file: enciphered with its read key, then deflated
// unless the node is kept uncompressed.
std::string storedBytes(const SampleNode& node) {
    const std::string key = QorLoadTask::makeKeyText(sampleNodeKey(node), kSamplePackageName);
    DataPackWriter pack;
    pack.add(node.content(), node.uncompressed ? StoredForm::Enciphered : StoredForm::EncipheredDeflated, key,
             kDeflateLevel);
    return pack.bytes();
}

// A font file of the system; empty when it cannot be read (writeSampleData says which).
std::string systemFile(const char* path) {
    std::string bytes;
    return platform::readFile(path, bytes) ? bytes : std::string();
}

// The main cockpit HUD's layout: one-colour rectangles whose texture
// coordinates all sample the centre of one texel of an 8x8 palette.
class CokLayoutWriter {
public:
    enum Colour : uint32_t {
        kBlack,
        kFrame,
        kFrame2,
        kRed,
        kGreen,
        kBlue,
        kWhite,
        kSkill,
        kSkillMax,
        kWeapon,
        // The kudos piece's, after the seven weapon colours.
        kGrey = kWeapon + 7,
        kGold,
        kCyan,
        kDarkBlue
    };
    struct Rect {
        float x0, y0, x1, y1;
    };
    struct Node {
        const char* name;
        const char* parent = nullptr;
        float x = 0.0f, y = 0.0f;
        // Pattern keys, one a frame from time 0; none draws nothing.
        std::vector<uint32_t> patterns;
        // The sequence of this file hung on the node.
        const char* attach = nullptr;
        // The pattern track lasts the sequence's whole length, not only its
        // last pattern's frame, so that a player ends with the sequence.
        bool lastsWholeLength = false;
    };

    // Attached sequences come from the file of the key.
    explicit CokLayoutWriter(uint32_t key = kSampleCokLayoutKey) : attachKey(key) {
        file.sequence.headerSize = 52;
        file.format = 0;
        file.width = 8;
        file.height = 8;
        constexpr uint32_t kColours[kWeapon] = {0x000000u, 0x808080u, 0x5A5A5Au, 0xE02020u, 0x20C040u,
                                                0x3060F0u, 0xFFFFFFu, 0xE0C020u, 0x20E0E0u};
        std::vector<uint32_t> texels(std::begin(kColours), std::end(kColours));
        texels.insert(texels.end(), std::begin(kSampleCokWeaponColors), std::end(kSampleCokWeaponColors));
        texels.insert(texels.end(), {0x909090u, 0xE0B030u, 0x30E0F0u, 0x182858u});
        texels.resize(64, 0);
        // Bytes blue, green, red, alpha.
        for (const uint32_t rgb : texels)
            file.diffuse += {char(rgb), char(rgb >> 8), char(rgb >> 16), char(0xff)};
    }

    // A further colour of the palette, after the fixed ones.
    uint32_t addColour(uint32_t rgb) {
        const size_t at = size_t(nextColour) * 4;
        file.diffuse.replace(at, 4, {char(rgb), char(rgb >> 8), char(rgb >> 16), char(0xff)});
        return nextColour++;
    }

    // A pattern drawing the rectangles in the colour.
    uint32_t pattern(const std::vector<Rect>& rects, uint32_t colour) {
        const float u = (float(colour % 8) + 0.5f) / 8.0f, v = (float(colour / 8) + 0.5f) / 8.0f;
        ObjSeqMesh mesh;
        mesh.kind = 0;
        for (const Rect& r : rects) {
            const auto base = uint16_t(mesh.vertices.size() / 5);
            for (const auto& [x, y] : {std::pair{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}})
                mesh.vertices.insert(mesh.vertices.end(), {x, y, 0.0f, u, v});
            for (const uint16_t i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(uint16_t(base + i));
        }
        file.sequence.meshes.push_back(mesh);
        file.sequence.patterns.emplace_back();
        return uint32_t(file.sequence.meshes.size() - 1);
    }

    // A sequence of the length (in frames); a track's last key, one frame
    // past its end, only ends it.
    void sequence(const char* name, float length, const std::vector<Node>& nodes) {
        ObjSeqSequence sequence;
        sequence.id = calcNameHash(name);
        sequence.length = length;
        for (const Node& n : nodes) {
            ObjSeqNode node;
            node.name = calcNameHash(n.name);
            node.parent = n.parent ? calcNameHash(n.parent) : 0;
            node.shaderKey = kSampleInterfacePassesKey;
            node.shaderSet = kSampleHudShaderSets[0];
            if (n.attach) {
                node.attachKey = attachKey;
                node.attachSequence = calcNameHash(n.attach);
            }
            for (const auto& [channel, value] : {std::pair{7u, n.x}, {8u, n.y}})
                if (value != 0.0f)
                    node.tracks.push_back(
                        {.channel = channel,
                         .keys = {ObjSeqKey::value(0.0f, value), ObjSeqKey::value(length + 1.0f, value)}});
            if (!n.patterns.empty()) {
                ObjSeqTrack& track = node.tracks.emplace_back();
                for (size_t i = 0; i < n.patterns.size(); ++i)
                    track.keys.push_back(ObjSeqKey::pattern(float(i), n.patterns[i]));
                if (n.lastsWholeLength && length > float(n.patterns.size() - 1))
                    track.keys.push_back(ObjSeqKey::pattern(length, n.patterns.back()));
                track.keys.push_back(ObjSeqKey::pattern(length + 1.0f, n.patterns.back()));
            }
            sequence.nodes.push_back(node);
        }
        file.sequence.sequences.push_back(sequence);
    }

    // The digits "<prefix>0" to "<prefix>9", d + 1 white ticks each, up to
    // five a row, the second row below the first.
    void digits(const std::string& prefix) {
        for (int d = 0; d < 10; ++d) {
            std::vector<Rect> ticks;
            for (int t = 0; t <= d; ++t) {
                const float x = float(t % 5) * 7.0f, y = t < 5 ? 2.0f : -12.0f;
                ticks.push_back({x, y, x + 5.0f, y + 10.0f});
            }
            const std::string name = prefix + std::to_string(d);
            sequence(name.c_str(), 1.0f, {Node{"Root", nullptr, 0, 0, {pattern(ticks, kWhite)}}});
        }
    }

    ObjSeqFileWriter file;
    // Further colours of the palette come after the fixed ones.
    uint32_t nextColour = kDarkBlue + 1;
    // The file's own key, under which its nodes find the sequences they hang.
    uint32_t attachKey;
};

// The pop-up's captions and the title's quit question.
constexpr SampleText kSamplePopupTexts[] = {
    {"System", "SelectOK", "OK", "OK"},
    {"System", "SelectYes", "はい", "Yes"},
    {"System", "SelectNo", "いいえ", "No"},
    {"Title", "QuitGameCaution", "ゲームを終了しますか？", "Quit the game?"},
};

void addPopupTexts(std::vector<std::pair<std::string, std::string>>& entries, const char* table, bool english) {
    for (const SampleText& text : kSamplePopupTexts)
        if (std::string_view(text.table) == table) entries.emplace_back(text.label, english ? text.en : text.ja);
}

void addPopupNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Hud/Popup.osb", 1, true, makeSamplePopupLayout, false, kSamplePopupLayoutKey});
}

void appendByteRow(std::string& text, const uint8_t* bytes, size_t count, const std::string& comment) {
    char word[8];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(word, sizeof word, "0x%02x,", bytes[i]);
        text += word;
    }
    if (!comment.empty()) text += " // " + comment;
    text += "\n";
}

} // namespace

std::string makeSamplePassesFile(bool interface) {
    return makeSamplePassesWriter(interface).file();
}

ObjSeqFileWriter makeSamplePassesWriter(bool interface) {
    // Colour and depth output; the first world pass clears both. Every pass
    // draws straight into the window's view, within its scissor and where
    // the view lies in the window; the interface pass clears depth and
    // stencil.
    constexpr uint32_t kOutput = 0x1800, kClear = 0x3, kClearDepth = 0x2, kClearStencil = 0x4,
                       kOuterScissor = 0x8;
    if (interface)
        return passesWriter(
            {{"Interface", kOutput | kOuterScissor | kClearDepth | kClearStencil}},
            {{calcNameHash("ObjInterface"), "Interface"}, {calcNameHash("ObjPoint"), "Interface"}}, false,
            true);
    constexpr uint32_t kWorld = kOutput | kOuterScissor;
    return passesWriter({{"Diffuse", kWorld | kClear}, {"ScrollFar", kWorld}, {"Darkness", kWorld}},
                        {{calcNameHash("UnlitObj"), "Diffuse"},
                         // The bloom sets draw pictures as plain sprites.
                         {calcNameHash("ObjBloom"), "Diffuse"},
                         {calcNameHash("ObjBloomCut"), "Diffuse"}},
                        true);
}

// The pop-up window's layout: a dark blue window that opens, confirms and
// cancels in kSamplePopupWindowFrames, a white cursor bar on the first
// button's node, and the message and button nodes.
std::string makeSamplePopupLayout() {
    CokLayoutWriter w(kSamplePopupLayoutKey);
    using N = CokLayoutWriter::Node;
    const uint32_t window = w.addColour(0x203060u);
    w.sequence("レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {}, nullptr}, N{"ウインドウ", "Root", 0, 0, {}, "ウインドウ_出現"},
                N{"カーソル_上", "Root", 0, kSamplePopupButtonY[0], {}, "カーソル"},
                N{"テキスト（中央揃え）_説明文", "Root", 0, kSamplePopupMessageY, {}, nullptr},
                N{"テキスト(中央揃え)_上", "Root", 0, kSamplePopupButtonY[0], {}, nullptr},
                N{"テキスト(中央揃え)_下", "Root", 0, kSamplePopupButtonY[1], {}, nullptr},
                N{"テキスト(中央揃え)_予備", "Root", 0, kSamplePopupButtonY[2], {}, nullptr}});
    const uint32_t body = w.pattern({{-520, -250, 520, 200}}, window);
    const uint32_t flash = w.pattern({{-526, -256, 526, 206}}, w.kWhite);
    const auto windowSequence = [&](const char* name, std::vector<uint32_t> patterns) {
        w.sequence(name, kSamplePopupWindowFrames[0], {N{"Root", nullptr, 0, 0, patterns, nullptr, true}});
    };
    windowSequence("ウインドウ_出現", {body});
    windowSequence("ウインドウ_キャンセル", {body});
    // The confirm flashes the window white in its first frame.
    w.sequence("ウインドウ_決定", kSamplePopupWindowFrames[1],
               {N{"Root", nullptr, 0, 0, {flash, body}, nullptr, true}});
    w.sequence("カーソル", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-240, -24, 240, 24}}, w.kWhite)}}});
    return w.file.file();
}

std::string makeSampleHudLayout() {
    // The picture's bytes are blue, green, red, alpha: opaque red.
    return plainFile(kSampleHudLayoutSequence, kSampleHudLayoutSize, kSampleHudLayoutSize, 0x0000ffffu);
}

std::string makeSampleCokLayout() {
    CokLayoutWriter w;
    using N = CokLayoutWriter::Node;
    const float left = kSampleCokGaugeLeft, length = kSampleCokGaugeLength;
    constexpr float kVitalY = 500.0f, kEnergyY = 468.0f, kSkillX = 384.0f, kSkillLength = 288.0f;
    w.sequence("レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {}, nullptr}, N{"ベース", "Root", left, kVitalY, {}, "ベース"},
                N{"HPゲージ_ダメージ", "Root", left, kVitalY, {}, "HPゲージ_ダメージ"},
                N{"HPゲージ", "Root", left, kVitalY, {}, "HPゲージ"},
                N{"Wゲージ", "Root", 0, 0, {}, "Wゲージ"},
                N{"スキル", "Root", left + kSkillX, kEnergyY, {}, "スキル_チャージ"},
                N{"EXウェポン", "Root", -140.0f, kVitalY, {}, kSampleCokWeaponNames[0]},
                N{"EXウェポン左", "Root", -200.0f, kVitalY, {}, "アンカーネクサス_小"},
                N{"EXウェポン右", "Root", 70.0f, kVitalY, {}, "アンカーネクサス_小"},
                N{"スコア", "Root", 560.0f, kVitalY, {}, "スコア"},
                N{"スコア1", "スコア", kSampleCokScoreX[0], kSampleCokScoreY, {}, "スコア0"},
                N{"スコア2", "スコア", kSampleCokScoreX[1], kSampleCokScoreY, {}, "スコア0"}});
    // The masks reach past the interface's right edge from the gauges' left end.
    const uint32_t vitalMask =
        w.pattern({{left, kVitalY - 16.0f, left + 2048.0f, kVitalY + 16.0f}}, w.kBlack);
    const uint32_t energyMask =
        w.pattern({{left, kEnergyY - 9.0f, left + 2048.0f, kEnergyY + 9.0f}}, w.kBlack);
    w.sequence("HPゲージ_マスク", 1.0f, {N{"Root", nullptr, 0, 0, {vitalMask}}});
    w.sequence("Wゲージ_マスク", 1.0f, {N{"Root", nullptr, 0, 0, {energyMask}}});
    for (const auto& [name, colour] : {std::pair{"ベース", w.kFrame}, {"ベース2", w.kFrame2}})
        w.sequence(name, 1.0f,
                   {N{"Root", nullptr, 0, 0, {}, nullptr},
                    N{"ベース", "Root", 0, 0, {w.pattern({{0, -14, length, 14}}, colour)}}});
    w.sequence("HPゲージ_ダメージ", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -10, length, 10}}, w.kRed)}}});
    w.sequence("HPゲージ", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -10, length, 10}}, w.kGreen)}}});
    // Drawn where its mask lies, so that the extra-weapon page's cells, which
    // hang both under one anchor, line them up too.
    w.sequence("Wゲージ", 1.0f,
               {N{"Root", nullptr, 0, 0,
                  {w.pattern({{left, kEnergyY - 6.0f, left + kSampleCokEnergyLength, kEnergyY + 6.0f}}, w.kBlue)}}});
    std::vector<uint32_t> charge;
    for (int i = 1; i <= 8; ++i)
        charge.push_back(w.pattern({{0, -6, kSkillLength * float(i) / 8, 6}}, w.kSkill));
    w.sequence("スキル_チャージ", 8.0f, {N{"Root", nullptr, 0, 0, charge}});
    const uint32_t flash = w.pattern({{0, -6, kSkillLength, 6}}, w.kWhite);
    w.sequence(
        "スキル_チャージ完了", 6.0f,
        {N{"Root", nullptr, 0, 0, {flash, charge.back(), flash, charge.back(), flash, charge.back()}}});
    w.sequence("スキル_MAX", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -6, kSkillLength, 6}}, w.kSkillMax)}}});
    w.sequence("スコア", 1.0f, {N{"Root", nullptr, 0, 0, {}, nullptr}});
    w.digits("スコア");
    for (uint32_t i = 0; i < 7; ++i) {
        const uint32_t colour = w.kWeapon + i;
        const std::string name = kSampleCokWeaponNames[i], small = name + "_小";
        w.sequence(name.c_str(), 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -14, 200, 14}}, colour)}}});
        w.sequence(small.c_str(), 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -8, 50, 8}}, colour)}}});
    }
    return w.file.file();
}

std::string makeSampleCokKudosLayout() {
    CokLayoutWriter w(kSampleCokKudosLayoutKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    constexpr float kPlate[4] = {-920.0f, 360.0f, -480.0f, 430.0f}, kDigitY = 395.0f;
    const R plate{kPlate[0], kPlate[1], kPlate[2], kPlate[3]};
    w.sequence("レイアウト_1000", 1.0f,
               {N{"Root", nullptr, 0, 0, {}, nullptr}, N{"スピーカー", "Root", 0, 0, {}, "スピーカー"},
                N{"ベース_1000", "Root", 0, 0, {}, "ベース"}, N{"ノイズ", "Root", 0, 0, {}, "ノイズ"},
                N{"小数点", "Root", 0, 0, {w.pattern({{-828, kDigitY - 12, -824, kDigitY - 8}}, w.kCyan)}},
                N{"係数点1", "Root", kSampleKudosRateX[0], kDigitY, {}, "係数点0"},
                N{"係数点2", "Root", kSampleKudosRateX[1], kDigitY, {}, "係数点0"},
                N{"係数点3", "Root", kSampleKudosRateX[2], kDigitY, {}, "係数点0"},
                N{"基礎点", "Root", kSampleKudosDigitsX, kDigitY, {}, nullptr},
                N{"基礎点1", "基礎点", kSampleKudosDigitX[0], 0, {}, "基礎点0"},
                N{"基礎点2", "基礎点", kSampleKudosDigitX[1], 0, {}, "基礎点0"},
                N{"基礎点_ノイズ1000_1", "基礎点", kSampleKudosDigitX[0], 0, {}, "基礎点0_ノイズ"},
                N{"基礎点_ノイズ_1000_2", "基礎点", kSampleKudosDigitX[1], 0, {}, "基礎点0_ノイズ"}});
    w.sequence("ベース", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({plate}, w.kDarkBlue)}}});
    const uint32_t gold = w.pattern({plate}, w.kGold);
    w.sequence("ベース_1000", 1.0f, {N{"Root", nullptr, 0, 0, {gold}}});
    // The settlement flashes the plate white every other frame.
    const uint32_t white = w.pattern({plate}, w.kWhite);
    std::vector<uint32_t> flashes;
    for (int i = 0; i < int(kSampleKudosSettlementFrames); ++i) flashes.push_back(i % 2 ? gold : white);
    w.sequence("精算", kSampleKudosSettlementFrames, {N{"Root", nullptr, 0, 0, flashes}});
    // Grey scan lines that run down the plate.
    std::vector<uint32_t> lines;
    for (int i = 0; i < 6; ++i) {
        const float y = kPlate[3] - 4.0f - float(i) * 11.0f;
        lines.push_back(w.pattern({{kPlate[0], y - 2.0f, kPlate[2], y}}, w.kGrey));
    }
    w.sequence("ノイズ", 6.0f, {N{"Root", nullptr, 0, 0, lines}});
    w.sequence(
        "スピーカー", 1.0f,
        {N{"Root", nullptr, 0, 0, {w.pattern({{-910, 438, -890, 458}, {-888, 442, -884, 454}}, w.kCyan)}}});
    // Digit d shows d + 1 ticks, five a row; the noise overlays them two
    // units to the right for kSampleKudosNoiseFrames.
    const auto ticks = [](int d, float dx) {
        std::vector<R> rects;
        for (int t = 0; t <= d; ++t) {
            const float x = float(t % 5) * 7.0f + dx, y = t < 5 ? 2.0f : -12.0f;
            rects.push_back({x, y, x + 5.0f, y + 10.0f});
        }
        return rects;
    };
    for (int d = 0; d < 10; ++d) {
        const std::string digit = std::to_string(d);
        w.sequence(("基礎点" + digit).c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern(ticks(d, 0), w.kWhite)}}});
        w.sequence(("係数点" + digit).c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern(ticks(d, 0), w.kCyan)}}});
        for (const auto& [suffix, colour] : {std::pair{"_ノイズ", w.kGrey}, {"_ノイズ1000", w.kGold}}) {
            const std::vector<uint32_t> frames(size_t(kSampleKudosNoiseFrames),
                                               w.pattern(ticks(d, 2.0f), colour));
            w.sequence(("基礎点" + digit + suffix).c_str(), kSampleKudosNoiseFrames,
                       {N{"Root", nullptr, 0, 0, frames}});
        }
    }
    return w.file.file();
}

std::string makeSampleBlitzLayout() {
    CokLayoutWriter w;
    using N = CokLayoutWriter::Node;
    const float x = kSampleBlitzLeft, y = kSampleBlitzY, length = kSampleBlitzLength;
    const uint32_t magenta = w.addColour(0xE030E0u);
    const auto bar = [&](const char* name, float frames, float y0, float y1, uint32_t colour, float x1) {
        w.sequence(name, frames,
                   {N{"Root", nullptr, x, y, {w.pattern({{0, y0, x1, y1}}, colour)}, nullptr, true}});
    };
    bar("ゲージ_マスク", 1.0f, -10.0f, 10.0f, w.kBlack, 2048.0f);
    bar("ベース", 1.0f, -8.0f, 8.0f, w.kFrame, length);
    bar("ゲージ", 1.0f, -6.0f, 6.0f, w.kSkillMax, length);
    // The flourish and the switch effect are lines above and below the gauge.
    bar("ゲージ_MAX回復", 20.0f, 8.0f, 12.0f, w.kWhite, length);
    bar("無限ゲージ", 1.0f, -6.0f, 6.0f, magenta, length);
    bar("ゲージ切り替え", 10.0f, -12.0f, -8.0f, w.kWhite, length);
    return w.file.file();
}

std::string makeSamplePanelLayout() {
    CokLayoutWriter w;
    using N = CokLayoutWriter::Node;
    const float size = kSamplePanelSize;
    const auto square = [&](const char* name, float frames, float x0, float y0, uint32_t colour) {
        w.sequence(
            name, frames,
            {N{"Root", nullptr, 0, 0, {w.pattern({{x0, y0 - size, x0 + size, y0}}, colour)}, nullptr, true}});
    };
    // The plate reaches down from its top left corner, the slots in its quadrants.
    w.sequence("zoreパネル_ベース", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -2 * size - 12, 2 * size + 12, 0}}, w.kFrame2)}}});
    const char* const corners[4] = {"左上", "右上", "左下", "右下"};
    for (uint32_t i = 0; i < 4; ++i) {
        const float x0 = i % 2 == 0 ? 4.0f : size + 8.0f, y0 = i < 2 ? -4.0f : -size - 8.0f;
        square((std::string("パネル_") + corners[i]).c_str(), 1.0f, x0, y0, w.kFrame);
        const uint32_t colour = w.addColour(kSamplePanelColors[i]);
        square((std::string("パネル取得_") + corners[i]).c_str(), 1.0f, x0, y0, colour);
    }
    // The flashes show for 14 frames and are gone in their last one.
    const uint32_t flash = w.pattern({{4.0f, -4.0f - size, 4.0f + size, -4.0f}}, w.kWhite);
    const uint32_t none = w.pattern({{0, 0, 0, 0}}, w.kWhite);
    std::vector<uint32_t> flashFrames(14, flash);
    flashFrames.push_back(none);
    for (const char* name : {"パネル取得時フラッシュA（加算）", "パネル取得時フラッシュB（加算）",
                             "パネル取得時フラッシュC（加算）"})
        w.sequence(name, 15.0f, {N{"Root", nullptr, 0, 0, flashFrames, nullptr, true}});
    return w.file.file();
}

std::string makeSampleRushCounterLayout() {
    CokLayoutWriter w;
    w.attachKey = kSampleRushCounterKey;
    using N = CokLayoutWriter::Node;
    // A pattern of nothing keeps the layouts running their whole length.
    const uint32_t none = w.pattern({{0, 0, 0, 0}}, w.kWhite);
    for (const char* name : {"レイアウト_イン", "レイアウト_アウト"})
        w.sequence(name, 10.0f,
                   {N{"Root", nullptr, 0, 0, {none}, nullptr, true},
                    N{"数字1桁", "Root", kSampleRushDigitX[0], 0, {}, "0"},
                    N{"数字2桁", "Root", kSampleRushDigitX[1], 0, {}, "0"}});
    w.sequence("フラッシュ", 6.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-4, -16, 72, 16}}, w.kWhite)}, nullptr, true}});
    w.digits("");
    return w.file.file();
}

std::string makeSampleBonusMessageLayout(uint32_t key) {
    CokLayoutWriter w;
    w.attachKey = key;
    using N = CokLayoutWriter::Node;
    const uint32_t none = w.pattern({{0, 0, 0, 0}}, w.kWhite);
    w.sequence("レイアウト", 180.0f,
               {N{"Root", nullptr, 0, 0, {none}, nullptr, true},
                N{"ボーナス表記", "Root", 0, 0, {}, kSampleBonusCaptions[0]},
                N{"＋", "Root", 210, 0, {}, "＋"}, N{"ボーナス値1", "Root", 240, 0, {}, "0"},
                N{"ボーナス値2", "Root", 280, 0, {}, "0"}, N{"ボーナス値3", "Root", 320, 0, {}, "0"},
                N{"ボーナス値", "Root", 232, 0, {}, nullptr}});
    w.sequence("＋", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, 4, 24, 8}, {10, -6, 14, 18}}, w.kWhite)}}});
    for (uint32_t i = 0; i < std::size(kSampleBonusCaptions); ++i) {
        const uint32_t colour = w.addColour(kSampleBonusColors[i]);
        w.sequence(kSampleBonusCaptions[i], 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern({{0, -14, 200, 14}}, colour)}}});
    }
    w.digits("");
    return w.file.file();
}

std::string makeSampleNaviLayout() {
    CokLayoutWriter w;
    w.attachKey = kSampleNaviLayoutKey;
    using N = CokLayoutWriter::Node;
    constexpr float kX = kSampleNaviSpectrumX, kY = kSampleNaviSpectrumY;
    std::vector<N> window = {N{"Root", nullptr, 0, 0, {}, nullptr}};
    for (const char* part : {"アイコン加算", "テキスト加算", "アイコン本体", "テキスト本体", "ミミアイコン",
                             "テキスト背景加算", "テキスト枠加算", "テキスト枠", "再生中音波"})
        window.push_back(N{part, "Root", 0, 0, {}, "ミミナビ_部品"});
    window.push_back(N{"テキスト背景", "Root", 0, 0, {}, "ミミナビ_背景"});
    window.push_back(N{"スペクトログラム（仮）", "Root", kX, kY, {}, "スペクトログラム"});
    w.sequence("ミミナビ_イン", 20.0f, window);
    w.sequence("ミミナビ_レイアウト（参考）", 1.0f, window);
    w.sequence("ミミナビ_アウト", 10.0f, window);
    w.sequence("ミミナビ_部品", 1.0f, {N{"Root", nullptr, 0, 0, {}, nullptr}});
    w.sequence("ミミナビ_背景", 1.0f,
               {N{"Root",
                  nullptr,
                  0,
                  0,
                  {w.pattern({{kX - 20.0f, kY - 50.0f, kX + 240.0f, kY + 50.0f}}, w.kFrame2)}}});
    // Bars taller and wider than the mask: only the mask's part shows.
    std::vector<CokLayoutWriter::Rect> bars;
    for (int i = 0; i < 12; ++i) {
        const float x = -40.0f + float(i) * 24.0f, h = 20.0f + float(i % 4) * 20.0f;
        bars.push_back({x, -h, x + 16.0f, h});
    }
    w.sequence("スペクトログラム", 1.0f,
               {N{"Root", nullptr, 0, 0, {}, nullptr},
                N{"スペクトログラム1", "Root", 0, 0, {w.pattern(bars, w.kGreen)}}});
    const float halfHeight = kSampleNaviMaskHeight / 2;
    const uint32_t mask = w.pattern({{0.0f, -halfHeight, kSampleNaviMaskWidth, halfHeight}}, w.kBlack);
    w.sequence("スペクトログラム_マスク", 1.0f,
               {N{"Root", nullptr, 0, 0, {}, nullptr}, N{"マスク", "Root", kX, kY, {mask}}});
    return w.file.file();
}

namespace {

// The seven-segment figures "0" to "9", 20 x 36 units with 4-unit strokes
// times the scale.
void addSevenSegmentDigits(CokLayoutWriter& w, float scale = 1.0f) {
    using R = CokLayoutWriter::Rect;
    const float kW = 20.0f * scale, kH = 36.0f * scale, kS = 4.0f * scale, kMid = kH / 2;
    const R segments[7] = {{0, kH - kS, kW, kH},
                           {kW - kS, kMid, kW, kH},
                           {kW - kS, 0, kW, kMid},
                           {0, 0, kW, kS},
                           {0, 0, kS, kMid},
                           {0, kMid, kS, kH},
                           {0, kMid - kS / 2, kW, kMid + kS / 2}};
    // Segments a to g as bits 0 to 6.
    constexpr uint8_t kLit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int d = 0; d < 10; ++d) {
        std::vector<R> rects;
        for (int segment = 0; segment < 7; ++segment)
            if (kLit[d] >> segment & 1) rects.push_back(segments[segment]);
        w.sequence(std::to_string(d).c_str(), 1.0f,
                   {CokLayoutWriter::Node{"Root", nullptr, 0, 0, {w.pattern(rects, w.kWhite)}}});
    }
}

// The timer, warning and song-title layouts in the tree; the preload's
// placeholders stand aside for the first two.
constexpr uint32_t kTimerWarningSongKeys[] = {kSampleMissionTimeKey, kSampleDamageKey, kSampleSongTitleKey};

bool isTimerWarningSongResource(uint32_t key) {
    return std::find(std::begin(kTimerWarningSongKeys), std::end(kTimerWarningSongKeys), key) !=
           std::end(kTimerWarningSongKeys);
}

// After the last file of the folder "Hud".
void addTimerWarningSongNodes(std::vector<SampleNode>& tree) {
    auto at = std::find_if(tree.rbegin(), tree.rend(), [](const SampleNode& node) {
                  return node.name.starts_with("Hud/");
              }).base();
    tree.insert(at,
                {{"Hud/MissionTime.osb", 1, true, makeSampleMissionTimeLayout, false, kSampleMissionTimeKey},
                 {"Hud/Damage.osb", 1, true, makeSampleDamageLayout, false, kSampleDamageKey},
                 {"Hud/SongTitle.osb", 1, true, makeSampleSongTitleLayout, false, kSampleSongTitleKey}});
}

void addSongTitleTexts(std::vector<std::pair<std::string, std::string>>& files) {
    for (const bool english : {false, true}) {
        std::vector<std::pair<std::string, std::string>> songs;
        for (int n = 0; n < kSampleSongCount; ++n) {
            char label[16], text[24];
            std::snprintf(label, sizeof label, "Song%02d", n);
            std::snprintf(text, sizeof text, english ? "Song %02d" : "曲 %02d", n);
            songs.emplace_back(label, text);
        }
        files.emplace_back(getStoragePath(english ? "SongName_en.bin" : "SongName_jp.bin"),
                           encipherGameResource(writeTextTableJson(songs)));
    }
}

} // namespace

std::string makeSampleMissionTimeLayout() {
    CokLayoutWriter w;
    w.attachKey = kSampleMissionTimeKey;
    using N = CokLayoutWriter::Node;
    const float y = kSampleTimerY;
    const float(&x)[6] = kSampleTimerDigitX;
    w.sequence("レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{x[0] - 16, y - 12, x[5] + 36, y + 48}}, w.kFrame2)}},
                N{"数字1", "Root", x[0], y, {}, "0"}, N{"数字2", "Root", x[1], y, {}, "0"},
                N{":1", "Root", x[1] + 28, y, {}, ":"}, N{"数字3", "Root", x[2], y, {}, "0"},
                N{"数字4", "Root", x[3], y, {}, "0"}, N{":2", "Root", x[3] + 28, y, {}, ":"},
                N{"数字5", "Root", x[4], y, {}, "0"}, N{"数字6", "Root", x[5], y, {}, "0"}});
    w.sequence(":", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{8, 6, 14, 12}, {8, 24, 14, 30}}, w.kWhite)}}});
    addSevenSegmentDigits(w);
    return w.file.file();
}

std::string makeSampleDamageLayout() {
    CokLayoutWriter w;
    w.attachKey = kSampleDamageKey;
    constexpr float kEdge = 24.0f;
    const uint32_t border = w.pattern({{-960, 540 - kEdge, 960, 540},
                                       {-960, -540, 960, -540 + kEdge},
                                       {-960, -540, -960 + kEdge, 540},
                                       {960 - kEdge, -540, 960, 540}},
                                      w.kRed);
    w.sequence("瀕死演出", 60.0f, {CokLayoutWriter::Node{"Root", nullptr, 0, 0, {border}, nullptr, true}});
    return w.file.file();
}

std::string makeSampleSongTitleLayout() {
    CokLayoutWriter w;
    w.attachKey = kSampleSongTitleKey;
    using N = CokLayoutWriter::Node;
    const float x = kSampleSongTextX, y = kSampleSongTextY;
    const uint32_t plate = w.pattern({{x - 20, y - 40, x + 300, y + 10}}, w.kDarkBlue);
    for (const auto& [name, frames] :
         {std::pair{"曲名表示_イン", 24.0f}, {"曲名表示_レイアウト", 1.0f}, {"曲名表示_アウト", 10.0f}})
        w.sequence(
            name, frames,
            {N{"Root", nullptr, 0, 0, {plate}, nullptr, true}, N{"テキスト", "Root", x, y, {}, nullptr}});
    return w.file.file();
}

namespace {

// The skill menu's own animations, in the menu block's units: the frame
// around the chosen icon, plates behind the two names and the background.
void addSkillMenuAnimations(CokLayoutWriter& w) {
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    constexpr float kW = kSampleSkillIconHalfWidth + 10.0f, kH = kSampleSkillIconHalfHeight + 10.0f, kB = 5.0f;
    const uint32_t frame = w.pattern({{-kW - kB, -kH - kB, kW + kB, -kH},
                                      {-kW - kB, kH, kW + kB, kH + kB},
                                      {-kW - kB, -kH, -kW, kH},
                                      {kW, -kH, kW + kB, kH}},
                                     w.kWhite);
    const float in = kSampleSkillMenuFrameInFrames;
    for (const auto& [name, frames] :
         {std::pair{"スキル選択枠_イン", in}, {"スキル選択枠_ループ", 60.0f}, {"スキル選択枠_アウト", in}})
        w.sequence(name, frames, {N{"Root", nullptr, 0, 0, {frame}, nullptr, true}});
    const uint32_t plate = w.addColour(0x101830u);
    const auto names = [&](const char* in, const char* out, const char* node, R r) {
        const uint32_t pattern = w.pattern({r}, plate);
        for (const char* name : {in, out})
            w.sequence(name, 8.0f,
                       {N{"Root", nullptr, 0, 0, {pattern}, nullptr, true}, N{node, "Root", 0, 0, {}}});
    };
    names("スキル名上_イン", "スキル名上_アウト", "スキル名上", {-325, 300, -120, 350});
    names("スキル名下_イン", "スキル名下_アウト", "スキル名下", {128, -36, 328, 14});
    names("スキル名ハード_イン", "スキル名ハード_アウト", "スキル名ハード", {-110, 225, 110, 275});
    // The background is drawn at a quarter of its size.
    const uint32_t panel = w.addColour(0x080810u);
    const uint32_t bg0 = w.pattern({{-1000, -400, 1000, 1400}}, panel);
    const uint32_t bg1 = w.pattern({{-1000, -600, 1000, -400}}, plate);
    for (const auto& [name, pattern] :
         {std::pair{"スキルメニューBG00_イン", bg0}, {"スキルメニューBG00_ループ", bg0}, {"スキルメニューBG00_アウト", bg0},
          {"スキルメニューBG01_イン", bg1}, {"スキルメニューBG01_レイアウト", bg1}, {"スキルメニューBG01_アウト", bg1},
          {"スキルメニューBG_ハード_イン", bg0}, {"スキルメニューBG_ハード_ループ", bg0},
          {"スキルメニューBG_ハード_アウト", bg0}})
        w.sequence(name, 8.0f, {N{"Root", nullptr, 0, 0, {pattern}, nullptr, true}});
}

void addSkillNameTexts(std::vector<std::pair<std::string, std::string>>& files) {
    for (const bool english : {false, true})
        files.emplace_back(getStoragePath(english ? "SkillName_en.bin" : "SkillName_jp.bin"),
                           encipherGameResource(writeTextTableJson(
                               {{"VIrIRIVIVA", english ? "VIrIRIVIVA" : "ヴィリリヴィヴァ"},
                                {"Healing", english ? "Healing" : "ヒーリング"}})));
}

} // namespace

namespace {

// A pattern of triangles (three corners each) in the colour.
uint32_t bannerTriangles(CokLayoutWriter& w, const std::vector<std::array<float, 6>>& corners, uint32_t colour) {
    const float u = (float(colour % 8) + 0.5f) / 8.0f, v = (float(colour / 8) + 0.5f) / 8.0f;
    ObjSeqMesh mesh;
    for (const auto& c : corners) {
        const auto base = uint16_t(mesh.vertices.size() / 5);
        for (int i = 0; i < 3; ++i) mesh.vertices.insert(mesh.vertices.end(), {c[2 * i], c[2 * i + 1], 0.0f, u, v});
        for (const uint16_t i : {0, 1, 2}) mesh.indices.push_back(uint16_t(base + i));
    }
    w.file.sequence.meshes.push_back(mesh);
    w.file.sequence.patterns.emplace_back();
    return uint32_t(w.file.sequence.meshes.size() - 1);
}

// One triangle of side 60 pointing up (or down) with its centre at (x, y).
std::array<float, 6> bannerTile(float x, float y, bool up) {
    const float h = up ? 26.0f : -26.0f;
    return {x - 30.0f, y - h, x + 30.0f, y - h, x, y + h};
}

// The begin banner's 67 tile nodes, in three rows across the middle band.
std::vector<std::string> bannerTileNodeNames() {
    std::vector<std::string> names = {"三角タイル3列_01"};
    char name[16];
    for (int n = 1; n <= 30; ++n) names.push_back((std::snprintf(name, sizeof name, "%02d", n), name));
    for (int n = 1; n <= 36; ++n) names.push_back((std::snprintf(name, sizeof name, "%03d", n), name));
    return names;
}

// The edge gradations, the line and the speed lines both layouts share.
void addBannerFrameSequences(CokLayoutWriter& w) {
    using N = CokLayoutWriter::Node;
    const uint32_t white = w.pattern({{-960, 500, 960, 540}, {-960, -540, 960, -500}}, w.kWhite);
    const uint32_t black = w.pattern({{-960, 440, 960, 500}, {-960, -500, 960, -440}}, w.kBlack);
    w.sequence("画面端グラデーション_白_イン", 10.0f, {N{"Root", nullptr, 0, 0, {white}}});
    w.sequence("画面端グラデーション_黒_イン", 10.0f, {N{"Root", nullptr, 0, 0, {black}}});
    const uint32_t line = w.pattern({{-960, -150, 960, -144}}, w.kCyan);
    for (const char* name : {"ライン_イン", "ライン_レイアウト", "ライン_アウト"})
        w.sequence(name, 8.0f, {N{"Root", nullptr, 0, 0, {line}}});
    w.sequence("白フラッシュ", 4.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-960, 140, 960, 150}, {-960, -160, 960, -150}}, w.kWhite)}}});
}

} // namespace

std::string makeSampleBannerBeginLayout() {
    CokLayoutWriter w(kSampleBannerBeginKey);
    using N = CokLayoutWriter::Node;
    addBannerFrameSequences(w);
    const uint32_t purple = w.addColour(0x6030A0u);
    // The tiles: rows of alternating triangles, their nodes one per tile.
    std::vector<N> tiles = {N{"Root", nullptr, 0, 0, {}}};
    const std::vector<std::string> kept = bannerTileNodeNames();
    for (size_t i = 0; i < kept.size(); ++i) {
        const int row = int(i) / 23, column = int(i) % 23;
        const float x = -924.0f + 84.0f * float(column) + (row == 1 ? 42.0f : 0.0f), y = 60.0f - 60.0f * float(row);
        tiles.push_back(N{kept[i].c_str(), "Root", 0, 0,
                          {bannerTriangles(w, {bannerTile(x, y, (i & 1) == 0)}, i % 3 == 0 ? w.kWhite : purple)}});
    }
    w.sequence("三角タイル_イン", 20.0f, tiles);
    w.sequence("三角タイルアニメーション", 20.0f, tiles);
    w.sequence("加速線", 30.0f,
               {N{"Root", nullptr, 0, 0,
                  {w.pattern({{-960, 300, 400, 303}, {-600, 240, 960, 243}, {-960, -260, 200, -257},
                              {-300, -320, 960, -317}},
                             w.kWhite)}}});
    // The wipe's mask ends over the whole screen once carried 2245 units right.
    w.sequence("背景マスク", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"マスク", "Root", 0, 0, {w.pattern({{-3205, -540, -1285, 540}}, w.kBlack)}}});
    w.sequence("背景グラデーション", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-1285, -540, -1245, 540}}, purple)}}});
    // The lives panel hangs on its node; the text follows "テキスト".
    w.sequence("ハードモード残機", 1.0f,
               {N{"Root", nullptr, 0, 0, {}},
                N{"外光彩", "Root", 0, 0, {w.pattern({{-90, -34, 90, 34}}, w.kGold)}},
                N{"下地", "Root", 0, 0, {w.pattern({{-84, -28, 84, 28}}, w.kDarkBlue)}},
                N{"X", "Root", 0, 0, {w.pattern({{-70, -4, -50, 4}}, w.kWhite)}},
                N{"テキスト", "Root", -40, 18, {}}});
    w.sequence("ハードモード残機_イン", 10.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"ハードモード残機", "Root", 0, -240, {}, "ハードモード残機"}});
    return w.file.file();
}

std::string makeSampleBannerEndLayout(bool second) {
    CokLayoutWriter w(second ? kSampleBannerEndBKey : kSampleBannerEndAKey);
    using N = CokLayoutWriter::Node;
    const uint32_t purple = w.addColour(0x6030A0u);
    const auto band = [&](float y, uint32_t colour) {
        std::vector<std::array<float, 6>> corners;
        for (int i = 0; i < 24; ++i) corners.push_back(bannerTile(-966.0f + 84.0f * float(i), y, (i & 1) == 0));
        return bannerTriangles(w, corners, colour);
    };
    if (!second) {
        addBannerFrameSequences(w);
        w.sequence("三角タイル_イン", 20.0f, {N{"Root", nullptr, 0, 0, {band(200.0f, purple)}}});
        return w.file.file();
    }
    w.sequence("三角タイル_イン", 20.0f, {N{"Root", nullptr, 0, 0, {band(-200.0f, purple)}}});
    w.sequence("三角タイル_グラデーション_イン", 20.0f, {N{"Root", nullptr, 0, 0, {band(-260.0f, w.kBlue)}}});
    w.sequence("三角タイル_紫_イン", 20.0f, {N{"Root", nullptr, 0, 0, {band(-320.0f, purple)}}});
    w.sequence("三角タイル_白フラッシュ", 4.0f, {N{"Root", nullptr, 0, 0, {band(-380.0f, w.kWhite)}}});
    w.sequence("三角タイル帯_イン", 20.0f, {N{"Root", nullptr, 0, 0, {band(0.0f, purple)}}});
    w.sequence("三角タイル帯_グラデーション_イン", 20.0f, {N{"Root", nullptr, 0, 0, {band(60.0f, w.kBlue)}}});
    w.sequence("フェードアウト", float(kSampleBannerFadeFrames), {N{"Root", nullptr, 0, 0, {}}});
    return w.file.file();
}

std::string makeSampleBannerWords(uint32_t key) {
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    // A word is a bar per letter, the Japanese words slightly taller.
    const float h = key == kSampleBannerWordsJaKey ? 70.0f : 60.0f;
    const auto word = [&](int letters, uint32_t colour) {
        std::vector<CokLayoutWriter::Rect> bars;
        for (int i = 0; i < letters; ++i) {
            const float x = -60.0f * float(letters) / 2.0f + 60.0f * float(i);
            bars.push_back({x + 6, -h / 2, x + 54, h / 2});
        }
        return w.pattern(bars, colour);
    };
    for (const char* name : {"START", "READY"}) {
        const std::string n = name;
        const uint32_t white = word(5, w.kWhite), gold = word(5, w.kGold);
        const std::string nodeName = n + "_色変";
        const char* node = nodeName.c_str();
        w.sequence((n + "_イン").c_str(), 10.0f, {N{"Root", nullptr, 0, 0, {}}, N{node, "Root", 0, 0, {white}}});
        w.sequence((n + "_ノイズ").c_str(), 19.0f, {N{"Root", nullptr, 0, 0, {}}, N{node, "Root", 0, 0, {white}}});
        w.sequence((n + "_レイアウト_色チェンジ").c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {}}, N{node, "Root", 0, 0, {gold}}});
    }
    const uint32_t clear = word(5, w.kWhite);
    w.sequence("CLEAR_イン", 10.0f, {N{"Root", nullptr, 0, 0, {}}, N{"CLEAR", "Root", 0, 0, {clear}}});
    w.sequence("CLEAR_アウト", 5.0f, {N{"Root", nullptr, 0, 0, {}}, N{"CLEAR", "Root", 0, 0, {clear}}});
    return w.file.file();
}


namespace {

// The stage banners' layouts and words, under the keys the banners name.
void addStageBannerNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Hud/StageBannerBegin.osb", 1, true, makeSampleBannerBeginLayout, false, kSampleBannerBeginKey});
    tree.push_back({"Hud/StageBannerEndA.osb", 1, true, [] { return makeSampleBannerEndLayout(false); }, false,
                    kSampleBannerEndAKey});
    tree.push_back({"Hud/StageBannerEndB.osb", 1, true, [] { return makeSampleBannerEndLayout(true); }, false,
                    kSampleBannerEndBKey});
    tree.push_back({"Hud/StageBannerWord_jp.osb", 1, true,
                    [] { return makeSampleBannerWords(kSampleBannerWordsJaKey); }, false, kSampleBannerWordsJaKey});
    tree.push_back({"Hud/StageBannerWord.osb", 1, true, [] { return makeSampleBannerWords(kSampleBannerWordsKey); },
                    false, kSampleBannerWordsKey});
}

} // namespace


std::string makeSampleSkillMenuLayout() {
    CokLayoutWriter w(kSampleSkillMenuLayoutKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    constexpr float kW = kSampleSkillIconHalfWidth, kH = kSampleSkillIconHalfHeight, kB = 6.0f;
    const uint32_t shade = w.addColour(0x383020u), plate = w.addColour(0x202028u);
    const uint32_t darkGreen = w.addColour(0x204020u), greyGreen = w.addColour(0x80A080u);
    const R whole{-kW, -kH, kW, kH};
    const std::vector<R> frame = {{-kW - kB, -kH - kB, kW + kB, -kH},
                                  {-kW - kB, kH, kW + kB, kH + kB},
                                  {-kW - kB, -kH, -kW, kH},
                                  {kW, -kH, kW + kB, kH}};
    const std::vector<R> glow = {{-kW, kH - kB, kW, kH}, {-kW, -kH, kW, -kH + kB}};
    const std::vector<R> bolt = {{-10, 16, 22, 40}, {-18, -10, 14, 16}, {-26, -40, 6, -10}};
    const std::vector<R> cross = {{-36, -10, 36, 10}, {-10, -36, 10, 36}};
    const auto one = [&](const char* name, std::vector<uint32_t> patterns) {
        w.sequence(name, 1.0f, {N{"Root", nullptr, 0, 0, std::move(patterns)}});
    };
    // The MAX layer: a gold plate with the white bolt, framed in white when highlighted.
    const uint32_t gold = w.pattern({whole}, w.kGold), whiteBolt = w.pattern(bolt, w.kWhite);
    w.sequence("必殺技_ゲージMAX_オフ", 1.0f,
               {N{"Root", nullptr, 0, 0, {gold}}, N{"アイコン", "Root", 0, 0, {whiteBolt}}});
    one("必殺技_BG", {w.pattern({whole}, plate)});
    one("必殺技_ゲージマスク", {w.pattern({whole}, w.kBlack)});
    one("必殺技_ゲージ", {w.pattern({whole}, w.kSkill)});
    one("必殺技_アイコン_オン", {whiteBolt});
    one("必殺技_アイコン_オフ", {w.pattern(bolt, w.kGrey)});
    w.sequence("必殺技_枠内側光彩", 1.0f,
               {N{"Root", nullptr, 0, 0, {}, nullptr}, N{"内側光彩", "Root", 0, 0, {w.pattern(glow, w.kWhite)}}});
    // The shade leaves the bolt free, so that the dim icon drawn before it shows.
    std::vector<R> shadow = {{-kW, 40, kW, kH}, {-kW, -kH, kW, -40}};
    for (const R& r : bolt) {
        shadow.push_back({-kW, r.y0, r.x0, r.y1});
        shadow.push_back({r.x1, r.y0, kW, r.y1});
    }
    one("必殺技_ゲージ_シャドウ", {w.pattern(shadow, shade)});
    one("必殺技_枠", {w.pattern(frame, w.kFrame)});
    w.sequence("必殺技_ゲージMAX_オン", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern(frame, w.kWhite)}}, N{"プレート", "Root", 0, 0, {gold}},
                N{"アイコン", "Root", 0, 0, {whiteBolt}}});
    w.sequence("ヒーリング_オフ", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({whole}, darkGreen)}},
                N{"アイコン", "Root", 0, 0, {w.pattern(cross, greyGreen)}}});
    w.sequence("ヒーリング_オン", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({whole}, w.kGreen)}},
                N{"アイコン", "Root", 0, 0, {w.pattern(cross, w.kWhite)}}});
    addSkillMenuAnimations(w);
    return w.file.file();
}

namespace {

// Marks every pattern track of the writer's last sequence as a loop over the
// sequence's whole length.
void loopLastSequence(CokLayoutWriter& w) {
    for (ObjSeqNode& node : w.file.sequence.sequences.back().nodes)
        for (ObjSeqTrack& track : node.tracks)
            if (track.channel == 0) track.loop = true;
}

// A word as one bar a letter, centred on x 0, between y0 and y1.
std::vector<CokLayoutWriter::Rect> indicatorWordBars(const char* word, float y0, float y1) {
    constexpr float kLetter = 44.0f, kAdvance = 54.0f, kSpace = 30.0f;
    float width = 0.0f;
    for (const char* c = word; *c; ++c) width += *c == ' ' ? kSpace : kAdvance;
    std::vector<CokLayoutWriter::Rect> bars;
    float x = -(width - (kAdvance - kLetter)) / 2.0f;
    for (const char* c = word; *c; ++c) {
        if (*c != ' ') bars.push_back({x, y0, x + kLetter, y1});
        x += *c == ' ' ? kSpace : kAdvance;
    }
    return bars;
}

} // namespace

std::string makeSampleIndicatorEffects() {
    CokLayoutWriter w(kSampleIndicatorEffectKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    constexpr float kY0 = kSampleIndicatorY - 60.0f, kY1 = kSampleIndicatorY + 60.0f;
    const uint32_t darkRed = w.addColour(0x601010u), teal = w.addColour(0x105860u), orange = w.kWeapon + 1;
    // A flash: a white band narrowing to the banner's middle, gone in its
    // last frame.
    const uint32_t none = w.pattern({{0, 0, 0, 0}}, w.kWhite);
    const auto flash = [&](const char* name, int frames) {
        std::vector<uint32_t> patterns;
        for (int i = 0; i + 1 < frames; ++i) {
            const float h = 120.0f * float(frames - i) / float(frames);
            patterns.push_back(
                w.pattern({{-960, kSampleIndicatorY - h, 960, kSampleIndicatorY + h}}, w.kWhite));
        }
        patterns.push_back(none);
        w.sequence(name, float(frames), {N{"Root", nullptr, 0, 0, patterns, nullptr, true}});
    };
    // A 30-frame loop of six looks, five frames each.
    const auto loop = [&](const char* name, const std::vector<uint32_t>& looks) {
        std::vector<uint32_t> patterns;
        for (int i = 0; i < 30; ++i) patterns.push_back(looks[size_t(i / 5) % looks.size()]);
        w.sequence(name, 30.0f, {N{"Root", nullptr, 0, 0, patterns, nullptr, true}});
        loopLastSequence(w);
    };
    // A band with lines running along its edges.
    const auto edgeLines = [&](uint32_t colour) {
        std::vector<uint32_t> looks;
        for (int p = 0; p < 6; ++p) {
            std::vector<R> lines;
            for (int j = 0; j < 6; ++j) {
                const float x = -960.0f + float((j * 320 + p * 64) % 1920);
                lines.push_back({x, kY1 - 6, x + 160, kY1});
                lines.push_back({-x - 160, kY0, -x, kY0 + 6});
            }
            looks.push_back(w.pattern(lines, colour));
        }
        return looks;
    };
    flash("OVERDRIVE_Xイン", 6);
    // Gold blocks either side of the word, pulsing.
    loop("OVERDRIVE_Xループ",
         {w.pattern({{-560, kY0 + 10, -480, kY1 - 10}, {480, kY0 + 10, 560, kY1 - 10}}, w.kGold),
          w.pattern({{-576, kY0, -464, kY1}, {464, kY0, 576, kY1}}, w.kGold)});
    loop("OVERDRIVE_BGループ", edgeLines(orange));
    loop("OVERDRIVE_BG", {w.pattern({{-960, kY0, 960, kY1}}, darkRed)});
    flash("LEVELUP_フラッシュイン", 12);
    {
        std::vector<uint32_t> looks = edgeLines(w.kCyan);
        const uint32_t band = w.pattern({{-960, kY0, 960, kY1}}, teal);
        std::vector<uint32_t> patterns;
        for (int i = 0; i < 30; ++i) patterns.push_back(looks[size_t(i / 5)]);
        w.sequence("LEVELUP_BGループ", 30.0f,
                   {N{"Root", nullptr, 0, 0, std::vector<uint32_t>(30, band), nullptr, true},
                    N{"ライン", "Root", 0, 0, patterns, nullptr, true}});
        loopLastSequence(w);
    }
    flash("EMPTY_フラッシュイン", 8);
    loop("EMPTY_BG", {w.pattern({{-960, kY0, 960, kY1}}, w.kFrame2)});
    // Two frames either side of the word: the stripes show only inside them.
    const std::vector<uint32_t> still(30, none);
    w.sequence(
        "EMPTY_ループマスク", 30.0f,
        {N{"Root", nullptr, 0, 0, still, nullptr, true},
         N{"ループマスク00", "Root", 0, 0,
           std::vector<uint32_t>(30, w.pattern({{-720, kY0 + 8, -420, kY1 - 8}}, w.kBlack)), nullptr, true},
         N{"ループマスク01", "Root", 0, 0,
           std::vector<uint32_t>(30, w.pattern({{420, kY0 + 8, 720, kY1 - 8}}, w.kBlack)), nullptr, true}});
    std::vector<uint32_t> stripes;
    for (int p = 0; p < 6; ++p) {
        std::vector<R> bars;
        for (float x = -980.0f + float(p) * 8.0f; x < 980.0f; x += 48.0f)
            bars.push_back({x, kY0, x + 24.0f, kY1});
        stripes.push_back(w.pattern(bars, w.kRed));
    }
    std::vector<uint32_t> stripeFrames;
    for (int i = 0; i < 30; ++i) stripeFrames.push_back(stripes[size_t(i / 5)]);
    w.sequence("EMPTY_フレームループ", 30.0f,
               {N{"Root", nullptr, 0, 0, still, nullptr, true},
                N{"ループ00", "Root", 0, 0, stripeFrames, nullptr, true},
                N{"ループ01", "Root", 0, 0, stripeFrames, nullptr, true}});
    loopLastSequence(w);
    return w.file.file();
}

std::string makeSampleIndicatorLabels(uint32_t key) {
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    constexpr float kY = kSampleIndicatorY, kHalf = 30.0f;
    const auto word = [&](const char* text, float half, uint32_t colour) {
        return w.pattern(indicatorWordBars(text, kY - half, kY + half), colour);
    };
    // In: the word grows to full height; out: it shrinks away.
    const auto grow = [&](const char* name, const char* text, uint32_t colour, int frames, bool in) {
        std::vector<uint32_t> patterns;
        for (int i = 1; i <= frames; ++i) {
            const float part = float(in ? i : frames - i) / float(frames);
            patterns.push_back(word(text, kHalf * part, colour));
        }
        w.sequence(name, float(frames), {N{"Root", nullptr, 0, 0, patterns, nullptr, true}});
    };
    const struct {
        const char* prefix;
        const char* text;
        uint32_t colour;
        int inFrames;
    } words[] = {{"OVER DRIVE", "OVER DRIVE", w.kGold, 9},
                 {"LEVEL UP", "LEVEL UP", w.kSkillMax, 12},
                 {"EMPTY", "EMPTY", w.kRed, 0}};
    for (const auto& entry : words) {
        const std::string prefix = entry.prefix;
        if (entry.inFrames) grow((prefix + "_イン").c_str(), entry.text, entry.colour, entry.inFrames, true);
        w.sequence((prefix + "_レイアウト").c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {word(entry.text, kHalf, entry.colour)}}});
        grow((prefix + "_アウト").c_str(), entry.text, entry.colour, 15, false);
    }
    return w.file.file();
}

std::string makeSampleAccelerationLayout() {
    CokLayoutWriter w(kSampleAccelerationKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    w.sequence("加速ループ上下レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"加速ループ_右上", "Root", 960, 540, {}},
                N{"加速ループ_左下", "Root", -960, -540, {}}, N{"加速ループ_左上", "Root", -960, 540, {}},
                N{"加速ループ_右下", "Root", 960, -540, {}}});
    // White lines in a band along the edge away from the corner, running
    // towards the other side: ten looks of three frames each.
    const auto lines = [&](const char* name, bool upper, bool leftToRight) {
        std::vector<uint32_t> looks;
        for (int p = 0; p < 10; ++p) {
            std::vector<R> rects;
            for (int j = 0; j < 8; ++j) {
                const float depth = 40.0f + 26.0f * float(j), length = 200.0f + float(j * 73 % 5) * 70.0f;
                const float s = float((j * 331 + p * 160) % 1920);
                const float x0 = leftToRight ? s : -s - length, x1 = x0 + length;
                const float y0 = upper ? -depth - 3.0f : depth, y1 = y0 + 3.0f;
                rects.push_back({x0, y0, x1, y1});
            }
            looks.push_back(w.pattern(rects, w.kWhite));
        }
        std::vector<uint32_t> patterns;
        for (int i = 0; i < 30; ++i) patterns.push_back(looks[size_t(i / 3)]);
        w.sequence(name, 30.0f, {N{"Root", nullptr, 0, 0, patterns, nullptr, true}});
        loopLastSequence(w);
    };
    lines("加速ループ上_右左", true, false);
    lines("加速ループ下_右左", false, false);
    lines("加速ループ上_左右", true, true);
    lines("加速ループ下_左右", false, true);
    return w.file.file();
}

std::string makeSampleEmVitalGaugeLayout() {
    CokLayoutWriter w(kSampleEmVitalGaugeKey);
    using N = CokLayoutWriter::Node;
    const auto quad = [&](const char* name, float width, float height, uint32_t colour) {
        const uint32_t look = w.pattern({{0.0f, -height / 2.0f, width, height / 2.0f}}, colour);
        w.sequence(name, 1.0f, {N{"Root", nullptr, 0, 0, {look}}});
    };
    quad("ザコ_下地", 136.0f, 10.0f, w.kFrame2);
    quad("ザコ_ゲージ", 136.0f, 6.0f, w.kWhite);
    quad("ボス_下地", 188.0f, 16.0f, w.kFrame2);
    quad("ボス_ゲージ", 188.0f, 4.0f, w.kWhite);
    return w.file.file();
}

namespace {

// The cockpit's indicator effects, its two label resources and the
// acceleration lines.
void addIndicatorNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Hud/CokIndicatorEffect.osb", 1, true, makeSampleIndicatorEffects, false,
                    kSampleIndicatorEffectKey});
    for (const uint32_t key : kSampleIndicatorLabelKeys)
        tree.push_back(
            {key == kSampleIndicatorLabelKeys[0] ? "Hud/CokIndicator_jp.osb" : "Hud/CokIndicator.osb", 1,
             true, [key] { return makeSampleIndicatorLabels(key); }, false, key});
    tree.push_back(
        {"Hud/CokAcceleration.osb", 1, true, makeSampleAccelerationLayout, false, kSampleAccelerationKey});
}

// After the last file of the folder "Hud".
void addEmVitalGaugeNodes(std::vector<SampleNode>& tree) {
    auto at = std::find_if(tree.rbegin(), tree.rend(), [](const SampleNode& node) {
                  return node.name.starts_with("Hud/");
              }).base();
    tree.insert(
        at, {"Hud/EmVitalGauge.osb", 1, true, makeSampleEmVitalGaugeLayout, false, kSampleEmVitalGaugeKey});
}

} // namespace

namespace {

// The cut-in's sequences draw in the world's layer, not the interface's.
std::string cutInFile(CokLayoutWriter& w) {
    for (ObjSeqSequence& sequence : w.file.sequence.sequences)
        for (ObjSeqNode& node : sequence.nodes) {
            node.shaderKey = kSampleWorldPassesKey;
            node.shaderSet = kSampleEffectShaderSet;
        }
    return w.file.file();
}

} // namespace

std::string makeSampleCutInLayout() {
    CokLayoutWriter w(kSampleCutInKey);
    using N = CokLayoutWriter::Node;
    constexpr float kY = kSampleCutInNameY, kFrames = 20.0f;
    const uint32_t band = w.pattern({{-480.0f, kY - 60.0f, 480.0f, kY + 60.0f}}, w.kFrame2);
    w.sequence("レイアウト_技名表示", kFrames,
               {N{"Root", nullptr, 0, 0, {band}},
                N{"ラインアニメ", "Root", 0, kY + 56.0f, {}, "ラインアニメ_線"},
                N{"技名読み_ライン", "Root", 0, kY + 24.0f, {}, "技名読み_ライン_線"},
                N{"技名_ライン", "Root", 0, kY - 34.0f, {}, "技名_ライン_線"}});
    std::vector<uint32_t> sweep;
    for (int i = 1; i <= int(kFrames); ++i)
        sweep.push_back(
            w.pattern({{-480.0f, -2.0f, -480.0f + 960.0f * float(i) / kFrames, 2.0f}}, w.kWhite));
    w.sequence("ラインアニメ_線", kFrames, {N{"Root", nullptr, 0, 0, sweep, nullptr, true}});
    w.sequence("技名読み_ライン_線", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-200, -2, 200, 2}}, w.kCyan)}}});
    w.sequence("技名_ライン_線", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-320, -3, 320, 3}}, w.kGold)}}});
    return cutInFile(w);
}

std::string makeSampleCutInLabels(uint32_t key) {
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    constexpr float kY = kSampleCutInNameY;
    const bool japanese = key == kSampleCutInLabelKeys[0];
    const auto bars = [](int count, float width, float gap, float y0, float y1) {
        std::vector<CokLayoutWriter::Rect> rects;
        float x = -(float(count) * (width + gap) - gap) / 2.0f;
        for (int i = 0; i < count; ++i, x += width + gap) rects.push_back({x, y0, x + width, y1});
        return rects;
    };
    w.sequence("技名", 1.0f,
               {N{"Root",
                  nullptr,
                  0,
                  0,
                  {w.pattern(bars(japanese ? 5 : 8, 50.0f, 12.0f, kY - 28, kY + 12),
                             japanese ? w.kRed : w.kBlue)}}});
    w.sequence("技名読み", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern(bars(10, 20.0f, 7.0f, kY + 30, kY + 44), w.kWhite)}}});
    return cutInFile(w);
}

namespace {

// After the first stage's map: stage 02's first area, its placement only
// (the points its event looks up).
void addAreaOneEventNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Stage/St_02_01.stb", 1, true,
                    [] {
                        return writeSetData({}, {{"Start", 64.0f, kSampleGroundY},
                                                 {"BootZaRuNavi0", 400.0f, kSampleGroundY},
                                                 {"EventLine0", 800.0f, kSampleGroundY},
                                                 {"EventEndLine0", 1200.0f, kSampleGroundY - 256.0f},
                                                 {"EventCam0", 1200.0f, kSampleGroundY - 168.0f}});
                    },
                    false, kSampleStage02AreaKey});
}

// Stage 02's magma area and stage 03's mid-boss area (under their area
// table keys), their placement only: the three magma sections' begin, run and
// end markers beside the magmas' shafts, and the two shut-out lines, the
// fight's trigger, the mid-boss, the arena's camera and the exit gate.
void addAreaTwoEventNodes(std::vector<SampleNode>& tree) {
    constexpr uint32_t kMagmaAreaKey = 0x6E902614u, kMidBossAreaKey = 0xAE131DD2u;
    tree.push_back({"Stage/St_02_02.stb", 1, true,
                    [] {
                        return writeSetData({}, {{"Start", 64.0f, 480.0f},
                                                 {"EvBeginPos0", 2880.0f, 480.0f},
                                                 {"EvPLPos0", 3040.0f, 480.0f},
                                                 {"EvEndPos0", 3120.0f, 2560.0f},
                                                 {"EvBeginPos1", 4096.0f, 2176.0f},
                                                 {"EvPLPos1", 4320.0f, 2176.0f},
                                                 {"EvEndPos1", 9728.0f, 2176.0f},
                                                 {"EvBeginPos2", 10560.0f, 1840.0f},
                                                 {"EvPLPos2", 10720.0f, 1840.0f},
                                                 {"EvEndPos2", 10800.0f, 3920.0f}});
                    },
                    false, kMagmaAreaKey});
    tree.push_back({"Stage/St_03_02.stb", 1, true,
                    [] {
                        return writeSetData({}, {{"Start", 64.0f, kSampleGroundY},
                                                 {"EventLine0", 640.0f, kSampleGroundY},
                                                 {"EventEndLine0", 1040.0f, kSampleGroundY},
                                                 {"MBs01BeginPos", 1440.0f, kSampleGroundY},
                                                 {"MBs01", 1920.0f, kSampleGroundY},
                                                 {"MBs01Cam", 1840.0f, kSampleGroundY + 135.0f},
                                                 {"MBs01ExitPos", 2112.0f, kSampleGroundY}});
                    },
                    false, kMidBossAreaKey});
}

// After the last file of the folder "Hud".
void addCutInNodes(std::vector<SampleNode>& tree) {
    auto at = std::find_if(tree.rbegin(), tree.rend(), [](const SampleNode& node) {
                  return node.name.starts_with("Hud/");
              }).base();
    tree.insert(
        at, {{"Hud/CutIn.osb", 1, true, makeSampleCutInLayout, false, kSampleCutInKey},
             {"Hud/CutInName_jp.osb", 1, true, [] { return makeSampleCutInLabels(kSampleCutInLabelKeys[0]); },
              false, kSampleCutInLabelKeys[0]},
             {"Hud/CutInName.osb", 1, true, [] { return makeSampleCutInLabels(kSampleCutInLabelKeys[1]); },
              false, kSampleCutInLabelKeys[1]}});
}

} // namespace

const std::vector<SampleEffectResource>& sampleEffectResources() {
    static const std::vector<SampleEffectResource> resources = {
        {"Effect/Ef_all1.osb",
         0xF092B739u,
         0xe0a020ffu,
         48.0f,
         {"電撃爆発", "可燃爆発", "ガードエフェクト", "壁エフェ", "電撃火花（小）",
          // The smoke puffs, plain and sand, and the water and sand splashes.
          "煙A", "煙B", "煙C", "煙D", "煙A_砂", "煙B_砂", "煙C_砂", "煙D_砂", "水面しぶきA", "水面しぶきB",
          "水面しぶきC", "水面しぶきD", "砂しぶきA", "砂しぶきC", "砂しぶきD",
          // The other sparks and the cut finish's cut and spark.
          "電撃火花（中）", "電撃火花（大）", "電撃火花黄色（大）", "切断フィニッシュエフェクト",
          "切断フィニッシュスパーク",
          // The ripple around the player in water.
          "水面波紋",
          // The items: cores, the 1UP, their pickups, the panels with their
          // flight effects and the debug item box.
          "アイテム　通貨1", "アイテム　通貨2", "金塊", "1up", "1up_取得", "アイテム　取得_小",
          "アイテム　取得_大", "zoreパネルA", "zoreパネルB", "zoreパネルC", "zoreパネルD", "zoreパネルA_取得",
          "zoreパネルB_取得", "zoreパネルC_取得", "zoreパネルD_取得", "zoreパネルゲットエフェクト大",
          "zoreパネルゲットエフェクト中", "zoreパネルゲットエフェクト小", "zoreパネル格納エフェクト",
          "アイテム　BOX", "アイテム　BOX（消滅）"}},
        {"Effect/1864520f.osb",
         0x1864520Fu,
         0x20c0e0ffu,
         32.0f,
         {"チェンソー斬撃エフェクト", "ハイパーガードエフェクト", "斬撃エフェクト", "ダッシュ衝撃（空中横）",
          "ダッシュ衝撃（空中斜上）", "ダッシュ衝撃（空中斜下）",
          // The player's form changes, over-drive crosses and hand-held saw.
          "ブリッツチェンジef_手前", "ブリッツチェンジef_奥", "ブレイクチェンジef_手前", "ブレイクチェンジef_奥",
          "OD_前クロス", "OD_後クロス", "ブレイクショット時手元ノコ", "ブレイクショット時手元ノコ消滅",
          // The lock-on marker.
          "マーカーA1"}},
        {"Effect/baed3123.osb",
         0xBAED3123u,
         0xc040e0ffu,
         32.0f,
         {"アンカーネクサス　ヒットエフェクト", "ルシフェル_アンカーネクサス　ヒットエフェクト"}},
        // The stage's light mask, large enough to cover the view wherever
        // the camera stands; it shows only where the stencil holds 17.
        {"Effect/cc73bc57.osb", 0xCC73BC57u, 0xfff0a0c0u, 2048.0f, {"Mask_01"}},
        // The bloom test effect's pictures, known by their hashes alone.
        {"Effect/2c2e93cf.osb", 0x2C2E93CFu, 0xf0f0f0ffu, 48.0f, {"札"}},
        {"Effect/b7cdcc1e.osb", 0xB7CDCC1Eu, 0x80c0ffffu, 48.0f, {"ジャンプ_下降"}},
        {"Effect/b2f03fc4.osb", 0xB2F03FC4u, 0xffc080ffu, 48.0f, {"移動"}},
        {"Effect/0d2ae5be.osb", 0x0D2AE5BEu, 0xa0ffa0ffu, 48.0f, {"移動_歩き", "ジャンプ_上昇"}},
        // The boss-death common pictures, wide enough that the black panel
        // and the white chips cover the view; blended, so that the panel's
        // black darkens it.
        {"Effect/daf97d20.osb",
         0xDAF97D20u,
         0xf0f0f0ffu,
         1024.0f,
         {"黒雷", "キューブ柱　Set", "キューブ柱Eff発光", "キューブ柱Eff発光　雷A", "キューブ柱Eff発光　雷B", "衝撃",
          "キューブ大A", "キューブ大A　分裂直前", "キューブ大B", "キューブ大B　分裂直前", "キューブ大　分裂eff",
          "キューブ中A", "キューブ中A　分裂直前", "キューブ中B", "キューブ中B　分裂直前", "キューブ中　分裂eff",
          "キューブ小A", "キューブ小B", "全体白チップ", "黒フェード用", "爆発前光集束", "爆発"},
         true},
        // A test boss's own death pictures: its lightning, its pillar and its cubes.
        {"Effect/b055dead.osb",
         kSampleTestBossDeadKey,
         0x8040c0ffu,
         16.0f,
         {"黒雷", "キューブ柱　Set", "キューブ柱Eff発光", "キューブ大A", "キューブ大B", "キューブ大　分裂eff",
          "キューブ中A", "キューブ中B", "キューブ中　分裂eff", "キューブ小A", "キューブ小B"}},
    };
    return resources;
}

namespace {

// The player's bits in the player's common resource: per bit type a small
// looping quad tinted by an added red, green or blue, and its afterimage, a
// trail node "Root" the bit work fills itself; the silhouette (a darkened
// quad) and the connection line (8 wide along +x from its start, 16 high).
void addSampleBitPictures(ObjSeqFileWriter& file) {
    constexpr float kLength = 60.0f;
    const auto looping = [](uint32_t channel, float value) {
        return ObjSeqTrack{.channel = channel,
                           .loop = true,
                           .keys = {ObjSeqKey::value(0.0f, value), ObjSeqKey::value(kLength + 1.0f, value)}};
    };
    const auto sequence = [&file](const char* name, ObjSeqNode node) {
        node.name = calcNameHash("Root");
        node.tracks.insert(node.tracks.begin(),
                           ObjSeqTrack{.channel = 0,
                                       .loop = true,
                                       .keys = {ObjSeqKey::pattern(0.0f, 0), ObjSeqKey::pattern(kLength + 1.0f, 0)}});
        ObjSeqSequence seq;
        seq.id = calcNameHash(name);
        seq.length = kLength;
        seq.nodes.push_back(node);
        file.sequence.sequences.push_back(seq);
    };
    const char* const bits[][2] = {
        {"ビット　アンカー2", "ビット　アンカー残像"},     {"ビット　チョッパー2", "ビット　チョッパー残像"},
        {"ビット　メギド2", "ビット　メギド残像"},         {"ビット　フリーザー2", "ビット　フリーザー残像"},
        {"ビット　ガトリング2", "ビット　ガトリング残像"}, {"ビット　リッパー2", "ビット　リッパー残像"},
        {"ビット　オプティック2", "ビット　オプティック残像"}, {"ビット　トリガー2", "ビット　トリガー残像"},
    };
    for (uint32_t type = 0; type < 8; ++type) {
        ObjSeqNode bit;
        bit.tracks = {looping(1, 0.375f), looping(2, 0.375f), looping(14 + type % 3, 0.5f)};
        sequence(bits[type][0], bit);
        ObjSeqNode ray;
        // Ten frames of the follow command's 24 sub-steps.
        ray.trailPoints = 240;
        ray.trailWidth = 3.0f;
        sequence(bits[type][1], ray);
    }
    ObjSeqNode silhouette;
    silhouette.tracks = {looping(1, 0.375f), looping(2, 0.375f), looping(10, 0.15f), looping(11, 0.15f),
                         looping(12, 0.15f)};
    sequence("ビット　アンカー2シルエット", silhouette);
    ObjSeqNode line;
    line.tracks = {looping(1, 0.25f), looping(2, 0.5f), looping(7, 4.0f)};
    sequence("ビット　ライン", line);
}

} // namespace

ObjSeqFileWriter makeSampleEffectWriter(const SampleEffectResource& resource) {
    const float end = kSampleEffectFrames;
    ObjSeqFileWriter file = plainWriter(resource.sequences, end, {0.0f, end, end + 1.0f}, resource.size,
                                        resource.size, resource.rgba);
    // Each quad grows from half its size, and the sequences of a resource
    // tell apart by an added red, green or blue.
    uint32_t index = 0;
    for (ObjSeqSequence& sequence : file.sequence.sequences) {
        std::vector<ObjSeqTrack>& tracks = sequence.nodes[0].tracks;
        for (const uint32_t channel : {1u, 2u})
            tracks.push_back({.channel = channel,
                              .keys = {ObjSeqKey::value(0.0f, 0.5f), ObjSeqKey::value(end, 1.0f),
                                       ObjSeqKey::value(end + 1.0f, 1.0f)}});
        if (resource.blended)
            sequence.nodes[0].blend = 1;
        else
            tracks.push_back({.channel = 14 + index++ % 3,
                              .keys = {ObjSeqKey::value(0.0f, 0.5f), ObjSeqKey::value(end + 1.0f, 0.5f)}});
    }
    if (resource.key == 0x1864520Fu) addSampleBitPictures(file);
    return file;
}

// ---- save and load indicator -----------------------------------------------------

std::string makeSampleSaveLoadIndicator() {
    CokLayoutWriter w(kSampleSaveLoadIndicatorKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    const float x = kSampleSaveLoadIconPos[0], y = kSampleSaveLoadIconPos[1];
    // Four grey squares round the icon's centre, one lit in turn every 8 frames.
    std::vector<R> squares;
    for (int i = 0; i < 4; ++i) {
        const float cx = x + (i == 1 || i == 2 ? 10.0f : -10.0f), cy = y + (i < 2 ? 10.0f : -10.0f);
        squares.push_back({cx - 7, cy - 7, cx + 7, cy + 7});
    }
    const uint32_t grey = w.pattern(squares, w.kFrame);
    std::vector<uint32_t> spin;
    for (const R& square : squares) {
        const uint32_t lit = w.pattern({square}, w.kWhite);
        spin.insert(spin.end(), 8, lit);
    }
    const std::vector<N> icon = {N{"Root", nullptr, 0, 0, {grey}},
                                 N{"点灯", "Root", 0, 0, spin, nullptr, true}};
    std::vector<N> save = icon;
    save.push_back(N{"テキスト（右揃え）_SAVING…", "Root", x - 40, y, {}});
    w.sequence("セーブ", 32.0f, save);
    w.sequence("ロード_アイコン", 32.0f, icon);
    // Both spin for as long as they are shown.
    for (size_t last : {size_t(1), size_t(2)})
        for (ObjSeqNode& node : w.file.sequence.sequences.end()[-ptrdiff_t(last)].nodes)
            for (ObjSeqTrack& track : node.tracks) track.loop = true;
    // A white line along the bottom of the screen.
    w.sequence("ロード_ライン", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-960, -520, 960, -516}}, w.kWhite)}}});
    return w.file.file();
}

std::string makeSampleTitlePicture(bool logoNode) {
    CokLayoutWriter w(logoNode ? kSampleTitlePictureKey : kSampleTitlePictureNoLogoKey);
    using N = CokLayoutWriter::Node;
    const uint32_t backdrop = w.pattern({{-960, -540, 960, 540}}, w.kDarkBlue);
    std::vector<N> nodes = {N{"Root", nullptr, 0, 0, {backdrop}}};
    if (logoNode)
        nodes.push_back(N{"タイトルロゴ", "Root", kSampleTitleLogoPos[0], kSampleTitleLogoPos[1], {}});
    w.sequence("eye", 1.0f, nodes);
    return w.file.file();
}

namespace {

// The indicator in place of its boot placeholder, and the two title
// pictures beside it.
void addSaveLoadIndicatorNodes(std::vector<SampleNode>& tree) {
    auto at = std::find_if(tree.rbegin(), tree.rend(), [](const SampleNode& node) {
                  return node.name.starts_with("Boot/");
              }).base();
    tree.insert(
        at, {{"Boot/SaveLoad.osb", 1, true, makeSampleSaveLoadIndicator, false, kSampleSaveLoadIndicatorKey},
             {"Boot/TitlePicture.osb", 1, true, [] { return makeSampleTitlePicture(true); }, false,
              kSampleTitlePictureKey},
             {"Boot/TitlePictureNoLogo.osb", 1, true, [] { return makeSampleTitlePicture(false); }, false,
              kSampleTitlePictureNoLogoKey}});
}

// The stage's loading pictures: the title picture with its logo node.
void addLoadingPictureNodes(std::vector<SampleNode>& tree) {
    for (const uint32_t key : kSampleLoadingPictures) {
        char name[48];
        std::snprintf(name, sizeof name, "Stage/%08x.osb", key);
        tree.push_back({name, 1, true, [] { return makeSampleTitlePicture(true); }, false, key});
    }
}

} // namespace

// ---- title menu ----------------------------------------------------------------

std::string makeSampleTitleLayout() {
    CokLayoutWriter w(kSampleTitleLayoutKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    w.sequence("BG2", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-960, -540, 960, 540}}, w.kDarkBlue)}}});
    std::vector<R> stripes;
    for (int i = 0; i < 6; ++i) {
        const float y = -540.0f + 180.0f * float(i);
        stripes.push_back({-960, y + 120, 960, y + 150});
    }
    const uint32_t lighter = w.addColour(0x28406Cu);
    w.sequence("BG1", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-960, -540, 960, 540}}, lighter)}},
                N{"帯", "Root", 0, 0, {w.pattern(stripes, w.kFrame2)}}});
    const float px = kSampleTitlePromptPos[0], py = kSampleTitlePromptPos[1];
    w.sequence("タイトル", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"テキスト（右揃え）_PRESS", "Root", px - 44, py, {}},
                N{"テキスト_BUTTON", "Root", px + 44, py, {}},
                N{"ボタンアイコン_A", "Root", px, py, {w.pattern({{-26, -26, 26, 26}}, w.kGreen)}},
                N{"ロゴ", "Root", 0, 160, {}}});
    return w.file.file();
}

std::string makeSampleTitleMenu() {
    CokLayoutWriter w(kSampleTitleMenuKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    const float lx = kSampleTitleLanguagePos[0], ly = kSampleTitleLanguagePos[1];
    w.sequence("レイアウト_インアニメ", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{380, -180, 900, 388}}, w.kFrame2)}},
                N{"カーソル2", "Root", 0, 214, {}, "カーソル"}, N{"言語", "Root", lx, ly, {}, "言語2"}});
    // The bar the chosen item's text stands on.
    w.sequence("カーソル", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"アニメ", "Root", 0, 0, {w.pattern({{396, -30, 884, 30}}, w.kWhite)}}});
    w.sequence("カーソル_決定", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{390, -34, 890, -30}}, w.kGold)}}});
    // The language cursor marks the language's box; the overlay draws there.
    const uint32_t langBox = w.pattern({{lx - 70, ly - 26 - 110, lx + 70, ly + 26 - 110}}, w.kCyan);
    for (const char* name : {"カーソル_言語_決定イン", "カーソル_言語_決定アウト"})
        w.sequence(name, 1.0f, {N{"Root", nullptr, 0, 0, {}}, N{"アニメ", "Root", 0, 0, {langBox}}});
    const auto arrow = [&](float x, float dir, uint32_t colour) {
        return w.pattern({{x, ly - 12, x + dir * 16, ly + 12}, {x + dir * 16, ly - 6, x + dir * 24, ly + 6}}, colour);
    };
    w.sequence("言語設定矢印_左", 1.0f, {N{"Root", nullptr, 0, 0, {arrow(lx - 76, -1.0f, w.kWhite)}}});
    w.sequence("言語設定矢印_右", 1.0f, {N{"Root", nullptr, 0, 0, {arrow(lx + 76, 1.0f, w.kWhite)}}});
    w.sequence("言語設定矢印_左_フラッシュ", 1.0f, {N{"Root", nullptr, 0, 0, {arrow(lx - 76, -1.0f, w.kGold)}}});
    w.sequence("言語設定矢印_右_フラッシュ", 1.0f, {N{"Root", nullptr, 0, 0, {arrow(lx + 76, 1.0f, w.kGold)}}});
    // The languages: a box with as many ticks as the row's number.
    for (int n = 1; n <= 9; ++n) {
        std::vector<R> ticks;
        for (int t = 0; t < n; ++t) ticks.push_back({-58.0f + 13.0f * float(t), -12, -50.0f + 13.0f * float(t), 12});
        const std::string name = "言語" + std::to_string(n);
        w.sequence(name.c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern({{-66, -20, 66, 20}}, w.kGrey)}},
                    N{"数", "Root", 0, 0, {w.pattern(ticks, w.kWhite)}}});
    }
    return w.file.file();
}

namespace {

// The title's layouts in place of their boot placeholders.
void addTitleMenuNodes(std::vector<SampleNode>& tree) {
    for (SampleNode& node : tree) {
        if (node.key == kSampleTitleLayoutKey) node.content = makeSampleTitleLayout;
        if (node.key == kSampleTitleMenuKey) node.content = makeSampleTitleMenu;
    }
}

constexpr SampleText kSampleTitleMenuTexts[] = {
    {"Title", "Options", "オプション", "Options"},
    {"Title", "GameStart", "ゲームスタート", "Game Start"},
    {"Title", "HardMode", "ハードモード", "Hard Mode"},
    {"Title", "SecretMode", "？？？", "???"},
    {"Title", "Language", "言語", "Language"},
    {"Title", "QuitGame", "ゲーム終了", "Quit Game"},
    {"Title", "PressButtonFront", "", "Press"},
    {"Title", "PressButtonBack", "ボタンを押してください", "Button"},
    {"Title", "AddaHardMode", "ハードモードが追加されました", "Hard mode has been added."},
    {"Title", "SaveAssist", "アシスト", "Assist"},
};

void addTitleMenuTexts(std::vector<std::pair<std::string, std::string>>& entries, const char* table,
                       bool english) {
    for (const SampleText& text : kSampleTitleMenuTexts)
        if (std::string_view(text.table) == table) entries.emplace_back(text.label, english ? text.en : text.ja);
}

} // namespace

// ---- pause menu ----------------------------------------------------------------

std::string makeSamplePauseMenuLayout() {
    CokLayoutWriter w(kSamplePauseMenuLayoutKey);
    using N = CokLayoutWriter::Node;
    const float tx = kSamplePauseMenuTabPos[0], ty = kSamplePauseMenuTabPos[1];
    const uint32_t plate = w.addColour(0x203060u), lives = w.addColour(0x803030u);
    const uint32_t window = w.pattern({{-900, -480, 900, 420}, {-900, 420, 900, 500}}, w.kFrame2);
    const uint32_t header = w.pattern({{-890, 428, 890, 492}}, w.kWhite);
    const auto labelPlate = [&](float y, uint32_t colour) {
        return w.pattern({{400, y - 24, 890, y + 24}}, colour);
    };
    const auto layout = [&](const char* name, bool hard) {
        std::vector<N> nodes = {N{"Root", nullptr, 0, 0, {window}},
                                N{"ヘッダー", "Root", 0, 0, {header}},
                                N{"テキスト_ヘッダー", "Root", -870, 460, {}},
                                N{"タブベース", "Root", tx, ty, {}, "タブベース"},
                                N{"タブ選択", "Root", tx, ty, {}, "タブ選択"},
                                N{"ボタンアイコン_L_タブベース", "Root", tx - 50, ty, {}},
                                N{"ボタンアイコン_R_タブベース", "Root", tx + 4 * 174 + 46, ty, {}},
                                N{"所持金", "Root", 0, 0, {labelPlate(330, plate)}},
                                N{"テキスト（右揃え）_所持金", "Root", 880, 330, {}},
                                N{"ミッションタイム", "Root", 0, 0, {labelPlate(270, plate)}},
                                N{"テキスト（右揃え）_ミッションタイム", "Root", 880, 270, {}}};
        if (hard) {
            nodes.push_back(N{"ハードモード_残機", "Root", -880, ty, {}, "ハードモード_残機"});
            nodes.push_back(N{"テキスト（右揃え）_残機", "Root", -650, ty, {}});
        }
        w.sequence(name, 1.0f, nodes);
    };
    layout("レイアウト_通常", false);
    layout("レイアウト_ハード", true);
    std::vector<CokLayoutWriter::Rect> tabs;
    for (int i = 0; i < 4; ++i) tabs.push_back({174.0f * float(i), -26, 174.0f * float(i) + 170, 26});
    w.sequence("タブベース", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(tabs, w.kFrame)}}});
    w.sequence("下地_ライン2", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -3, 4 * 174 - 4, 3}}, w.kWhite)}}});
    w.sequence("タブ選択", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -30, 170, 30}}, w.kGold)}}});
    w.sequence("ハードモード_残機", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -26, 240, 26}}, lives)}}});
    // The coin the ability page's prices stand beside.
    w.sequence("お金アイコン", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-14, -14, 14, 14}}, w.kGold)}}});
    return w.file.file();
}

// ---- status and ability pages ------------------------------------------------

namespace {

// A digit as seven bars, 24 wide and 44 high about the origin.
std::vector<CokLayoutWriter::Rect> sampleSevenSegments(int digit) {
    static constexpr uint8_t kLit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const CokLayoutWriter::Rect bars[7] = {{-12, 17, 12, 22},   {7, 0, 12, 22},    {7, -22, 12, 0},
                                           {-12, -22, 12, -17}, {-12, -22, -7, 0}, {-12, 0, -7, 22},
                                           {-12, -2, 12, 2}};
    std::vector<CokLayoutWriter::Rect> rects;
    for (int bar = 0; bar < 7; ++bar)
        if (kLit[digit] >> bar & 1) rects.push_back(bars[bar]);
    return rects;
}

} // namespace

std::string makeSampleStatusLayout() {
    CokLayoutWriter w(kSampleStatusLayoutKey);
    using N = CokLayoutWriter::Node;
    const uint32_t panel = w.addColour(0x26344Cu), track = w.addColour(0x101820u);
    const uint32_t tracks =
        w.pattern({{-820, 30, -120, 50}, {-820, -70, -120, -50}, {-820, -170, -120, -150}}, track);
    const auto bar = [&](uint32_t colour) { return w.pattern({{0, -10, 700, 10}}, colour); };
    w.sequence("レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-860, -440, -80, 220}}, panel), tracks}},
                N{"LV_言語別", "Root", -780, 160, {}}, N{"LV一桁_数字", "Root", -700, 160, {}, "LV_0"},
                N{"LV二桁_数字1", "Root", -714, 160, {}, "LV_0"},
                N{"LV二桁_数字2", "Root", -684, 160, {}, "LV_0"}, N{"テキスト_HP", "Root", -820, 90, {}},
                N{"テキスト_HP数値", "Root", -560, 90, {}}, N{"HP_ゲージ", "Root", -820, 40, {}, "HP_ゲージ"},
                N{"テキスト_SP", "Root", -820, -10, {}}, N{"SP_ゲージ", "Root", -820, -60, {}, "SP_ゲージ"},
                N{"SP_ゲージMAX", "Root", -820, -60, {}, "SP_ゲージMAX"},
                N{"テキスト_NEXTEXP", "Root", -820, -110, {}},
                N{"EPX_ゲージ", "Root", -820, -160, {}, "EPX_ゲージ"},
                N{"テキスト_TOTALTIME", "Root", -820, -250, {}},
                N{"テキスト_タイム（中央揃え）", "Root", -300, -250, {}},
                N{"テキスト_MISSIONCLEARD", "Root", -820, -340, {}},
                N{"テキスト_クリア数（中央揃え）", "Root", -300, -340, {}}});
    w.sequence("HP_ゲージ", 1.0f, {N{"Root", nullptr, 0, 0, {bar(w.kGreen)}}});
    w.sequence("SP_ゲージ", 1.0f, {N{"Root", nullptr, 0, 0, {bar(w.kCyan)}}});
    w.sequence("SP_ゲージMAX", 1.0f, {N{"Root", nullptr, 0, 0, {bar(w.kGold)}}});
    w.sequence("EPX_ゲージ", 1.0f, {N{"Root", nullptr, 0, 0, {bar(w.kBlue)}}});
    for (int d = 0; d < 10; ++d) {
        const std::string name = "LV_" + std::to_string(d);
        w.sequence(name.c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern(sampleSevenSegments(d), w.kWhite)}}});
    }
    return w.file.file();
}

std::string makeSampleLevelLabel(uint32_t key) {
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    // "LV" in bars: an L and a V of two slanted steps.
    const std::vector<CokLayoutWriter::Rect> letters = {{-40, -20, -34, 20}, {-40, -20, -22, -14},
                                                        {-16, -2, -10, 20},  {-12, -20, -2, -2},
                                                        {-2, -20, 8, -2},    {4, -2, 10, 20}};
    w.sequence("LV_言語別", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(letters, w.kGold)}}});
    return w.file.file();
}

std::string makeSampleAbilityLayout() {
    CokLayoutWriter w(kSampleAbilityLayoutKey);
    using N = CokLayoutWriter::Node;
    const float bx = kSampleAbilityBasePos[0], by = kSampleAbilityBasePos[1];
    const uint32_t sample = w.pattern({{0, -26, 780, 26}}, w.kRed);
    w.sequence("配置見本（参考用）", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"ページ", "Root", -480, -440, {}, "ページ"},
                N{"矢印", "Root", 0, 0, {}, "矢印"}, N{"ベース", "Root", bx, by, {sample}},
                N{"ベース1", "Root", bx, by - kSampleAbilityRowStep, {sample}},
                N{"選択中下地（開放済み）", "Root", bx, by, {sample}}, N{"ライン1", "Root", bx, by, {sample}},
                N{"非チェック", "Root", bx, by, {sample}}, N{"チェック", "Root", bx, by, {sample}},
                N{"再生アイコン", "Root", bx, by, {sample}}, N{"選択中アイコン", "Root", bx, by, {sample}},
                N{"選択中アイコン1", "Root", bx, by, {sample}},
                N{"再生中ボタンアイコン", "Root", bx, by, {sample}}, N{"日設定", "Root", bx, by, {sample}},
                N{"全選択/全解除", "Root", 0, 0, {w.pattern({{40, 200, 880, 230}}, w.kRed)}},
                N{"枠", "Root", 40, -440, {}}, N{"説明枠テキスト", "Root", 70, 159.3f, {}}});
    w.sequence("ページ", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"赤", "Root", -30, 0, {}, "ページ_赤"},
                N{"白01", "Root", 0, 0, {}, "ページ_白"}, N{"白02", "Root", 30, 0, {}, "ページ_白"}});
    w.sequence("ページ_赤", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-9, -9, 9, 9}}, w.kRed)}}});
    w.sequence("ページ_白", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-9, -9, 9, 9}}, w.kWhite)}}});
    w.sequence("矢印", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"左", "Root", -560, -440, {}, "矢印_オフ"},
                N{"右", "Root", -400, -440, {}, "矢印_オフ"}});
    w.sequence("矢印_オフ", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-12, -12, 12, 12}}, w.kGrey)}}});
    w.sequence("矢印_オン", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-12, -12, 12, 12}}, w.kGold)}}});
    // One row: its plate, the cursor's plate, a line, the check box, the
    // cursor mark and the nodes of the coin, the name and the price.
    w.sequence("選択肢見本（参考用）", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"ベース", "Root", 0, 0, {}, "_ベース_白"},
                N{"選択中下地（開放済み）", "Root", 0, 0, {}, "_選択中_未開放"},
                N{"ライン", "Root", 0, -28, {w.pattern({{0, -2, 780, 2}}, w.kWhite)}},
                N{"チェック", "Root", 740, 0, {}, "非チェック"},
                N{"再生アイコン", "Root", 700, 0, {w.pattern({{-8, -8, 8, 8}}, w.kRed)}},
                N{"選択中アイコン", "Root", -24, 0, {w.pattern({{-12, -12, 0, 12}}, w.kGold)}},
                N{"お金アイコン", "Root", 560, 0, {}}, N{"アビリティ（曲）", "Root", 40, 20, {}},
                N{"お金", "Root", 720, 20, {}}});
    w.sequence("_ベース_白", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -26, 780, 26}}, w.kFrame)}}});
    w.sequence("_ベース_赤", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -26, 780, 26}}, w.kFrame)}},
                N{"02", "Root", 0, 0, {w.pattern({{0, -26, 12, 26}}, w.kRed)}}});
    w.sequence("_選択中_開放済み", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, -26, 780, 26}}, w.kBlue)}}});
    w.sequence("_選択中_未開放", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -26, 780, 26}}, w.kGrey)}}});
    const std::vector<CokLayoutWriter::Rect> box = {
        {-14, -14, 14, -10}, {-14, 10, 14, 14}, {-14, -14, -10, 14}, {10, -14, 14, 14}};
    std::vector<CokLayoutWriter::Rect> filled = box;
    filled.push_back({-6, -6, 6, 6});
    w.sequence("非チェック", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(box, w.kWhite)}}});
    w.sequence("チェック_開放済み", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(filled, w.kGreen)}}});
    w.sequence("チェック_イン_未取得", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(filled, w.kGold)}}});
    return w.file.file();
}

namespace {

// The ability description's frame: a sequence of the file the extra-weapon
// page's layout also lives in, so whichever writer makes that file adds it.
void addSampleAbilityFrameSequence(CokLayoutWriter& w) {
    using N = CokLayoutWriter::Node;
    w.sequence("説明枠", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{0, 0, 840, 640}, {0, 600, 840, 640}}, w.kFrame)}}});
}

} // namespace

std::string makeSampleAbilityFrame() {
    CokLayoutWriter w(kSampleAbilityFrameKey);
    addSampleAbilityFrameSequence(w);
    return w.file.file();
}

namespace {

void addEXWeaponPauseTexts(std::vector<std::pair<std::string, std::string>>& entries, bool english);

void addPauseMenuNodes(std::vector<SampleNode>& tree) {
    for (SampleNode& node : tree)
        if (node.key == kSamplePauseMenuLayoutKey) node.content = makeSamplePauseMenuLayout;
}

// The status and ability pages' layouts in place of their boot placeholders,
// and the default level label beside them.
void addPauseStatusAbilityNodes(std::vector<SampleNode>& tree) {
    for (SampleNode& node : tree) {
        if (node.key == kSampleStatusLayoutKey) node.content = makeSampleStatusLayout;
        if (node.key == kSampleAbilityLayoutKey) node.content = makeSampleAbilityLayout;
    }
    tree.push_back({"Boot/be712778.osb", 1, true, [] { return makeSampleLevelLabel(kSampleLevelLabelKey); },
                    false, kSampleLevelLabelKey});
}

constexpr SampleText kSampleStatusTexts[] = {
    {"PauseMenu", "StatusHp", "HP", "HP"},
    {"PauseMenu", "StatusSp", "SP", "SP"},
    {"PauseMenu", "StatusNextExp", "NEXT EXP", "Next EXP"},
    {"PauseMenu", "StatusTotalTime", "プレイ時間", "Total Time"},
    {"PauseMenu", "StatusMissionCleared", "クリアしたミッション", "Missions Cleared"},
};

// The status labels and, for the 21 abilities, a name and a description.
void addPauseStatusAbilityTexts(std::vector<std::pair<std::string, std::string>>& entries, bool english) {
    for (const SampleText& text : kSampleStatusTexts)
        entries.emplace_back(text.label, english ? text.en : text.ja);
    for (int i = 0; i < 21; ++i) {
        char label[24], text[48];
        std::snprintf(label, sizeof label, "Ability%02d", i);
        std::snprintf(text, sizeof text, english ? "Ability %d" : "アビリティ%d", i + 1);
        entries.emplace_back(label, text);
        std::snprintf(label, sizeof label, "AbilityInfo%02d", i);
        std::snprintf(text, sizeof text, english ? "What it does, item %d." : "アビリティ%dの説明", i + 1);
        entries.emplace_back(label, text);
    }
}

constexpr SampleText kSamplePauseMenuTexts[] = {
    {"PauseMenu", "EXWeapon", "EXウェポン", "EX Weapons"},
    {"PauseMenu", "Ability", "アビリティ", "Abilities"},
    {"PauseMenu", "Status", "ステータス", "Status"},
    {"PauseMenu", "Option", "オプション", "Options"},
};

void addPauseMenuTexts(std::vector<std::pair<std::string, std::string>>& files) {
    for (const bool english : {false, true}) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const SampleText& text : kSamplePauseMenuTexts)
            entries.emplace_back(text.label, english ? text.en : text.ja);
        addEXWeaponPauseTexts(entries, english);
        addPauseStatusAbilityTexts(entries, english);
        files.emplace_back(getStoragePath(english ? "PauseMenu_en.bin" : "PauseMenu_jp.bin"),
                           encipherGameResource(writeTextTableJson(entries)));
    }
}

} // namespace

// ---- extra-weapon page ------------------------------------------------------

std::string makeSampleEXWeaponLayout() {
    CokLayoutWriter w(kSampleEXWeaponLayoutKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    const float x0 = kSampleEXWeaponCellPos[0], y0 = kSampleEXWeaponCellPos[1];
    const float dy = kSampleEXWeaponLineStep, dx = kSampleEXWeaponColumnStep;
    const uint32_t dark = w.addColour(0x303848u), hard = w.addColour(0x602830u), hard2 = w.addColour(0x803038u);
    const uint32_t panel = w.addColour(0x182030u);
    const auto outline = [](float l, float b, float r, float t, float width) {
        return std::vector<R>{{l, b, r, b + width}, {l, t - width, r, t}, {l, b, l + width, t}, {r - width, b, r, t}};
    };
    // A cell: the icon at its origin, the gauge just above it, the name below.
    const std::vector<R> frame = outline(-50, -74, 360, 44, 4);
    const float sx = kSampleEXWeaponShortcutPos[0], sy = kSampleEXWeaponShortcutPos[1];
    const float ex = kSampleEXWeaponEscapePos[0], ey = kSampleEXWeaponEscapePos[1];
    w.sequence("レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {}},
                N{"ウェポン1", "Root", x0, y0, {}},
                N{"ウェポン_枠", "Root", x0, y0, {}, "枠_未所持"},
                N{"ウェポン2", "Root", x0, y0 - dy, {}, "枠_未所持"},
                N{"ウェポン3", "Root", x0 + dx, y0 - dy, {}, "枠_未所持"},
                N{"テキスト_ウェポン名1", "Root", x0, y0 - 50, {}},
                N{"カーソル", "Root", x0, y0, {}, "カーソル"},
                N{"決定", "Root", x0, y0, {}, "決定"},
                N{"テキスト_説明文", "Root", 60, 170, {}, "説明文_未所持"},
                N{"ショートカット1_ウェポン1", "Root", x0 + sx, y0 + sy, {}, "ショートカット_R上"},
                N{"ショートカット2_ウェポン1", "Root", x0 + sx + 30, y0 + sy, {}, "ショートカット_R上"},
                N{"ショートカット1_ウェポン2", "Root", x0 + sx, y0 + sy - dy, {}, "ショートカット_R上"},
                N{"ショートカット2_ウェポン2", "Root", x0 + sx + 30, y0 + sy - dy, {}, "ショートカット_R上"},
                N{"ショートカット1_ウェポン3", "Root", x0 + sx + dx, y0 + sy - dy, {}, "ショートカット_R上"},
                N{"ショートカット2_ウェポン3", "Root", x0 + sx + dx + 30, y0 + sy - dy, {}, "ショートカット_R上"},
                N{"ESCAPE_ボタン", "Root", ex, ey, {}, "ESCAPE_アウト"}});
    w.sequence("枠_未所持", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(frame, dark)}}});
    // Blinks, so that a random start time shows.
    w.sequence("ハードモード_枠_未所持", 8.0f,
               {N{"Root", nullptr, 0, 0,
                  {w.pattern(frame, hard), w.pattern(frame, hard), w.pattern(frame, hard), w.pattern(frame, hard),
                   w.pattern(frame, hard2), w.pattern(frame, hard2), w.pattern(frame, hard2),
                   w.pattern(frame, hard2)},
                  nullptr, true}});
    w.sequence("枠_通常", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(frame, w.kFrame)}}});
    w.sequence("枠_選択中", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(frame, w.kGold)}}});
    w.sequence("カーソル", 1.0f,
               {N{"Root", nullptr, 0, 0,
                  {w.pattern({{-44, -68, 354, -32}, {-58, -82, 368, -78}, {-58, 48, 368, 52}}, w.kWhite)}}});
    w.sequence("決定", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-40, -8, -24, 8}}, w.kGold)}}});
    w.sequence("説明文_未所持", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -30, 150, 30}}, w.kGrey)}}});
    const std::pair<const char*, uint32_t> marks[6] = {
        {"ショートカット_R上", w.kCyan},  {"ショートカット_R下", w.kGreen},
        {"ショートカット_R左", w.kRed},   {"ショートカット_R右", w.kBlue},
        {"ショートカット_R押し込み", w.kWhite}, {"ショートカット_L押し込み", w.kSkill}};
    for (const auto& [name, colour] : marks)
        w.sequence(name, 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-11, -11, 11, 11}}, colour)}}});
    // The escape menu: the closed pose keeps only the back button; the items
    // and the cursor stand far below the screen then.
    const auto escape = [&](const char* name, bool open) {
        const float away = open ? 0.0f : -3000.0f;
        std::vector<uint32_t> plate = {
            open ? w.pattern({{-10, -40, 470, 190}}, panel) : w.pattern({{-10, -40, 300, 40}}, panel)};
        w.sequence(name, 8.0f,
                   {N{"Root", nullptr, 0, 0, plate, nullptr, true},
                    N{"ボタンアイコン_B", "Root", 36, 0, {}},
                    N{"テキスト_BACK", "Root", 80, 0, {}},
                    N{"カーソル1", "Root", 0, 150 + away, {}},
                    N{"カーソル２", "Root", 0, 100 + away, {}},
                    N{"テキスト_RETRY", "Root", 80, 150 + away, {}},
                    N{"テキスト_RESTART", "Root", 80, 100 + away, {}},
                    N{"テキスト_EXIT", "Root", 80, 50 + away, {}}});
    };
    escape("ESCAPE_アウト", false);
    escape("ESCAPE_イン", true);
    w.sequence("ESCAPE_カーソル", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, -22, 460, 22}}, w.kWhite)}}});
    // The same file holds the ability page's description frame.
    addSampleAbilityFrameSequence(w);
    return w.file.file();
}

namespace {

void addEXWeaponNodes(std::vector<SampleNode>& tree) {
    for (SampleNode& node : tree)
        if (node.key == kSampleEXWeaponLayoutKey) node.content = makeSampleEXWeaponLayout;
}

constexpr SampleText kSampleEXWeaponPauseTexts[] = {
    {"PauseMenu", "EXWeaponInfo00", "アンカーを撃ち込む", "Fires an anchor."},
    {"PauseMenu", "EXWeaponInfo01", "回転する刃を投げる", "Throws a spinning blade."},
    {"PauseMenu", "EXWeaponInfo02", "炎を放つ", "Unleashes a blast."},
    {"PauseMenu", "EXWeaponInfo03", "時を止める", "Stops time."},
    {"PauseMenu", "EXWeaponInfo04", "弾をばらまく", "Sprays bullets."},
    {"PauseMenu", "EXWeaponInfo05", "連続で斬る", "Slashes in a flurry."},
    {"PauseMenu", "EXWeaponInfo06", "光の輪を放つ", "Fires rings of light."},
    {"PauseMenu", "EXWeaponInfoEmpty", "未入手", "Not obtained"},
    {"PauseMenu", "EXWeaponEscape", "エスケープ", "Escape"},
    {"PauseMenu", "EXWeaponBack", "もどる", "Back"},
    {"PauseMenu", "EXWeaponRetry", "リトライ", "RETRY"},
    {"PauseMenu", "EXWeaponRestart", "リスタート", "RESTART"},
    {"PauseMenu", "EXWeaponExit", "イグジット", "EXIT"},
    {"PauseMenu", "EXWeaponConfirmRetry", "リトライしますか？", "Retry?"},
    {"PauseMenu", "EXWeaponConfirmRestart", "リスタートしますか？", "Restart the stage?"},
    {"PauseMenu", "EXWeaponConfirmExit", "ステージを出ますか？", "Leave the stage?"},
};

void addEXWeaponPauseTexts(std::vector<std::pair<std::string, std::string>>& entries, bool english) {
    for (const SampleText& text : kSampleEXWeaponPauseTexts)
        entries.emplace_back(text.label, english ? text.en : text.ja);
}

// "EXWeapon00" to "06": the weapons' names.
void addEXWeaponNameTexts(std::vector<std::pair<std::string, std::string>>& files) {
    static constexpr const char* kNamesEn[7] = {"Anchor Nexus",  "Spin Chopper", "Megiddo Burst",
                                                "Time Freezer",  "Gatling Squall", "Rapid Ripper",
                                                "Optic Round"};
    for (const bool english : {false, true}) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < 7; ++i) {
            char label[24];
            std::snprintf(label, sizeof label, "EXWeapon%02d", i);
            entries.emplace_back(label, english ? kNamesEn[i] : kSampleCokWeaponNames[i]);
        }
        files.emplace_back(getStoragePath(english ? "EXWeaponName_en.bin" : "EXWeaponName_jp.bin"),
                           encipherGameResource(writeTextTableJson(entries)));
    }
}

} // namespace

// ---- staff credits ------------------------------------------------------------

std::string makeSampleCreditLayout(uint32_t key) {
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    const float px = kSampleCreditPicturePos[0], py = kSampleCreditPicturePos[1];
    const float tx = kSampleCreditTextCentre[0], ty = kSampleCreditTextCentre[1];
    constexpr float kHalfW = 240.0f, kHalfH = 135.0f;
    // The anchor's own frame is hidden by the credits: only the cards show.
    const uint32_t frame = w.pattern({{-kHalfW - 8, -kHalfH - 8, kHalfW + 8, kHalfH + 8}}, w.kRed);
    w.sequence("エンドロールNB_レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"テキスト中心", "Root", tx, ty, {}},
                N{"一枚絵", "Root", px, py, {frame}}});
    // The cards: a colour each and its number as ticks in the corner.
    for (int n = 1; n <= kSampleCreditPictureCount; ++n) {
        const uint32_t hue = uint32_t(n * 14);
        const uint32_t colour =
            w.addColour(((0x40u + hue) & 0xFFu) << 16 | ((0xC0u - hue) & 0xFFu) << 8 | 0x60u);
        std::vector<CokLayoutWriter::Rect> ticks;
        for (int t = 0; t < n; ++t) {
            const float x = -kHalfW + 16.0f + float(t % 9) * 12.0f;
            const float y = kHalfH - 40.0f - float(t / 9) * 30.0f;
            ticks.push_back({x, y, x + 8.0f, y + 24.0f});
        }
        char name[32];
        std::snprintf(name, sizeof name, "一枚絵%02d", n);
        w.sequence(name, 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern({{-kHalfW, -kHalfH, kHalfW, kHalfH}}, colour)}},
                    N{"数", "Root", 0, 0, {w.pattern(ticks, w.kWhite)}}});
    }
    return w.file.file();
}

namespace {

// The first stage's boss arena (area 0102, under its area table key): the
// first area's map with the arena's named points, the entrance on the ground
// left of the boss and the camera point 135 above the ground.
void addBossAreaNodes(std::vector<SampleNode>& tree) {
    constexpr uint32_t kBossAreaMapKey = 0x2F0D2E56u;
    tree.push_back({"Stage/St_01_02.stb", 1, true,
                    [] {
                        return writeSetData({{"Layer1", {}, {}}},
                                            {{"Start", 320.0f, kSampleGroundY},
                                             {"BsBeginPos", 480.0f, kSampleGroundY},
                                             {"Boss", 880.0f, kSampleGroundY},
                                             {"BsCam", 800.0f, kSampleGroundY + 135.0f}},
                                            kSampleStageMapName);
                    },
                    false, kBossAreaMapKey});
}

// The two end-roll layouts in the base menu's folder, in place of placeholders.
void addStaffCreditNodes(std::vector<SampleNode>& tree) {
    auto at = std::find_if(tree.rbegin(), tree.rend(), [](const SampleNode& node) {
                  return node.name.starts_with("BaseMenu/");
              }).base();
    std::vector<SampleNode> nodes;
    for (const uint32_t key : kSampleCreditLayouts) {
        char name[48];
        std::snprintf(name, sizeof name, "BaseMenu/%08x.osb", key);
        nodes.push_back({name, 1, true, [key] { return makeSampleCreditLayout(key); }, false, key});
    }
    tree.insert(at, nodes.begin(), nodes.end());
}

void addStaffCreditTexts(std::vector<std::pair<std::string, std::string>>& files) {
    for (const bool english : {false, true}) {
        std::vector<TalkPage> entries;
        for (const SampleTalkPage& entry : kSampleCreditEntries)
            entries.push_back({entry.label, english ? entry.en : entry.jp, entry.tag});
        files.emplace_back(getStoragePath(english ? "Credit_en.bin" : "Credit_jp.bin"),
                           encipherGameResource(writeTalkTableJson(entries)));
    }
}

} // namespace

namespace {

// The partner's pictures, after the player's own.
void addHealingPictureNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Player/06cf2fcf.osb", 1, true, [] { return makeSampleHealingWriter().file(); }, false,
                    kSampleHealingKey});
}

} // namespace

// The result screen: its common layouts, its text layouts in the two sample
// languages, the six rank cards and one character picture. Digits are
// seven-segment figures 30 x 54 units.
namespace {

constexpr float kResultDigitScale = 1.5f;
// The score's digit nodes from "8桁目" to "1桁目", the time's "1" to "6".
constexpr float kResultScoreX = -180.0f, kResultTimeX = -180.0f, kResultDigitStep = 44.0f;
constexpr float kResultCountScoreY = 100.0f, kResultCountTimeY = -60.0f;
constexpr float kResultCardScoreY = 20.0f, kResultCardTimeY = -120.0f;
constexpr float kResultRankPos[2] = {-400.0f, 0.0f};
// Colours of the ranks C, B, A, S, X and the time entry's card.
constexpr uint32_t kResultRankColours[6] = {0x707070u, 0x30A050u, 0x3070D0u, 0xD0A020u, 0xC030C0u, 0x30B0B0u};
// Grades 0.5, 1.0, 1.5.
constexpr uint32_t kResultGradeColours[3] = {0xC04040u, 0xE0E0E0u, 0xE0C020u};

void addResultDigits(CokLayoutWriter& w) {
    addSevenSegmentDigits(w, kResultDigitScale);
    w.sequence(":", 1.0f,
               {CokLayoutWriter::Node{
                   "Root", nullptr, 0, 0, {w.pattern({{8, 10, 16, 18}, {8, 36, 16, 44}}, w.kWhite)}}});
}

// The score's eight digits and the time's six with their colons, at the rows.
void addResultDigitNodes(std::vector<CokLayoutWriter::Node>& nodes, float scoreY, float timeY) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int i = 8; i >= 1; --i) list.push_back(std::to_string(i) + "桁目");
        for (int i = 1; i <= 6; ++i) list.push_back(std::to_string(i));
        return list;
    }();
    for (int i = 0; i < 8; ++i)
        nodes.push_back(
            {names[size_t(i)].c_str(), "Root", kResultScoreX + kResultDigitStep * float(i), scoreY, {}, "0"});
    // Two figures, a colon, two, a colon, two.
    constexpr float kTimeSlots[6] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i)
        nodes.push_back({names[size_t(8 + i)].c_str(),
                         "Root",
                         kResultTimeX + kResultDigitStep * kTimeSlots[i],
                         timeY,
                         {},
                         "0"});
    nodes.push_back({"コロン1", "Root", kResultTimeX + kResultDigitStep * 2, timeY, {}, ":"});
    nodes.push_back({"コロン2", "Root", kResultTimeX + kResultDigitStep * 5, timeY, {}, ":"});
}

// A rectangle's outline, `width` units thick.
std::vector<CokLayoutWriter::Rect> resultOutline(float x0, float y0, float x1, float y1, float width) {
    return {{x0, y0, x1, y0 + width},
            {x0, y1 - width, x1, y1},
            {x0, y0, x0 + width, y1},
            {x1 - width, y0, x1, y1}};
}

} // namespace

ObjSeqFileWriter makeSampleHealingWriter() {
    enum : uint32_t { kFrontGlow, kBackGlow, kLine };
    ObjSeqFileWriter file = oneColourWriter({{28.0f, 44.0f}, {48.0f, 60.0f}, {3.0f, 40.0f}}, 0x70ff98ffu);
    const float length = kSampleHealingFrames;
    const std::vector<ValueRamp> grow = {{1, 0.5f, 1.2f}, {2, 0.5f, 1.2f}};
    const std::vector<ValueRamp> dim = {{1, 0.5f, 1.2f}, {2, 0.5f, 1.2f}, {10, 0.4f, 0.4f}, {12, 0.5f, 0.5f}};
    // The node that carries a line, beside the root and drawing nothing itself.
    const auto lineHolder = [length](const char* name, const char* line, float x) {
        ObjSeqNode holder;
        holder.name = calcNameHash(name);
        holder.parent = calcNameHash("Root");
        holder.attachKey = kSampleHealingKey;
        holder.attachSequence = calcNameHash(line);
        holder.tracks.push_back(
            {.channel = 7, .keys = {ObjSeqKey::value(0.0f, x), ObjSeqKey::value(length + 1.0f, x)}});
        return holder;
    };
    const float side = kSampleHealingLineOffset;
    std::vector<ObjSeqSequence>& sequences = file.sequence.sequences;
    sequences.push_back(namedSequence(
        "エフェクト_手前", length,
        {quadNode("Root", kFrontGlow, length, 24.0f, grow), lineHolder("Line01", "ライン_手前", side)}));
    sequences.push_back(namedSequence(
        "エフェクト_奥", length,
        {quadNode("Root", kBackGlow, length, 30.0f, dim), lineHolder("Line02", "ライン_奥", -side)}));
    for (const char* line : {"ライン_手前", "ライン_奥"})
        sequences.push_back(
            namedSequence(line, length, {quadNode("Root", kLine, length, 0.0f, {{8, 0.0f, 40.0f}})}));
    return file;
}

std::string makeSampleResultCommonLayout() {
    CokLayoutWriter w(kSampleResultCommonKey);
    using N = CokLayoutWriter::Node;
    const uint32_t panel = w.addColour(0x101830u), gold = w.addColour(0xE0C020u);
    w.sequence(
        "レイアウト_リザルト", 1.0f,
        {N{"Root", nullptr, 0, 0, {w.pattern({{-640, 230, 640, 240}, {-640, -240, 640, -230}}, w.kWhite)}},
         N{"下地", "Root", 0, 0, {}, "下地"}});
    w.sequence("下地", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-960, -540, 960, 540}}, panel)}}});
    // A white bar wipes across in the transition's 54 frames and is gone at its end.
    std::vector<uint32_t> wipe;
    for (int i = 0; i < 53; ++i) {
        const float x = -960.0f + float(i) * 1920.0f / 52.0f;
        wipe.push_back(w.pattern({{x - 40.0f, -540, x + 40.0f, 540}}, w.kWhite));
    }
    wipe.push_back(w.pattern({{0, 0, 0, 0}}, w.kWhite));
    w.sequence("レイアウト_遷移演出", kSampleResultMoveFrames,
               {N{"Root", nullptr, 0, 0, wipe, nullptr, true}, N{"下地", "Root", 0, 0, {}, "下地"}});
    w.sequence("レイアウト_カード", 1.0f,
               {N{"Root", nullptr, 0, 0, {}},
                N{"枠_BEST_スコア", "Root", 0, kResultCardScoreY, {}, "枠_BEST_スコア"},
                N{"枠_BEST_タイム", "Root", 0, kResultCardTimeY, {}, "枠_BEST_タイム"},
                N{"枠_HARDMODE", "Root", -560, -300, {}, "枠_HARDMODE"}});
    for (const char* name : {"枠_BEST_スコア", "枠_BEST_タイム"})
        w.sequence(name, 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern(resultOutline(-200, -10, 200, 64, 4), gold)}},
                    N{"BEST", "Root", 220, 10, {}}});
    w.sequence("枠_HARDMODE", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern(resultOutline(0, 0, 240, 50, 4), w.kRed)}}});
    // Dark bands at the top and bottom of the screen.
    w.sequence(
        "影", 1.0f,
        {N{"Root", nullptr, 0, 0, {w.pattern({{-960, 440, 960, 540}, {-960, -540, 960, -440}}, w.kBlack)}}});
    std::vector<uint32_t> rings;
    for (int i = 0; i < 11; ++i) {
        const float r = 100.0f + 12.0f * float(i);
        const float x = kResultRankPos[0], y = kResultRankPos[1];
        rings.push_back(w.pattern(resultOutline(x - r, y - r, x + r, y + r, 6), i % 2 ? w.kWhite : gold));
    }
    rings.push_back(w.pattern({{0, 0, 0, 0}}, w.kWhite));
    w.sequence("ランク演出", 12.0f, {N{"Root", nullptr, 0, 0, rings, nullptr, true}});
    return w.file.file();
}

std::string makeSampleResultTextLayout(uint32_t key) {
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    const uint32_t gold = w.addColour(0xE0C020u);
    std::vector<N> result = {
        N{"Root",
          nullptr,
          0,
          0,
          {w.pattern({{-420, kResultCountScoreY, -260, kResultCountScoreY + 20},
                      {-420, kResultCountTimeY, -300, kResultCountTimeY + 20}},
                     w.kWhite)}},
        N{"ボーナス_リザルト", "Root", 220, kResultCountTimeY, {}, "ボーナス1.0_リザルト"}};
    addResultDigitNodes(result, kResultCountScoreY, kResultCountTimeY);
    w.sequence("レイアウト_リザルト", 1.0f, result);
    std::vector<N> card = {
        N{"Root", nullptr, 0, 0, {}},
        N{"SCORE_カード", "Root", -180, kResultCardScoreY + 70, {w.pattern({{0, 0, 120, 16}}, w.kWhite)}},
        N{"ボーナス_カード", "Root", 260, kResultCardTimeY - 100, {}, "ボーナス1.0_カード"},
        N{"HARDMODE", "Root", -560, -300, {w.pattern({{10, 10, 230, 40}}, w.kRed)}},
        N{"ステージ名", "Root", -560, 300, {}, "ピラー周辺"}};
    addResultDigitNodes(card, kResultCardScoreY, kResultCardTimeY);
    w.sequence("レイアウト_カード", 1.0f, card);
    addResultDigits(w);
    for (int grade = 0; grade < 3; ++grade) {
        const uint32_t colour = w.addColour(kResultGradeColours[grade]);
        const std::string name = std::string("ボーナス") + (grade == 0 ? "0.5" : grade == 1 ? "1.0" : "1.5");
        // The stamp lands large, then rests.
        std::vector<uint32_t> stamp(4, w.pattern(resultOutline(-20, -20, 180, 74, 10), colour));
        stamp.push_back(w.pattern({{0, 0, 160, 54}}, colour));
        w.sequence((name + "_リザルト").c_str(), kSampleResultStampFrames,
                   {N{"Root", nullptr, 0, 0, stamp, nullptr, true}});
        w.sequence((name + "_カード").c_str(), 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern({{0, 0, 160, 54}}, colour)}}});
    }
    // Each stage name a bar of its own colour and length.
    constexpr const char* kNames[23] = {
        "ピラー周辺",   "火山ブロック",   "密林ブロック",  "上層への通路",   "ラボブロック",
        "工場ブロック", "寒冷地ブロック", "宇宙ブロック",  "最上階への通路", "最上階エントランス",
        "天上の楽園",   "天上の楽園2",    "VSデイサイト",  "VSヴェスパ",     "VSオートクロム",
        "VSブリガド",   "VSヘイル",       "VSスラグ",      "VSイプシロン",   "VSヴェスクロム",
        "VSブリガド改", "VSマザー",       "VSボスラッシュ"};
    for (int i = 0; i < 23; ++i)
        w.sequence(kNames[i], 1.0f,
                   {N{"Root",
                      nullptr,
                      0,
                      0,
                      {w.pattern({{0, 0, 200.0f + 12.0f * float(i), 36}}, w.kWeapon + uint32_t(i % 7))}}});
    w.sequence("BEST", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{0, 0, 110, 40}}, gold)}}});
    return w.file.file();
}

std::string makeSampleResultRankCard(int32_t rank) {
    const uint32_t key = kSampleResultCardKeys[size_t(rank)];
    CokLayoutWriter w(key);
    using N = CokLayoutWriter::Node;
    const uint32_t colour = w.addColour(kResultRankColours[rank]);
    const float x = kResultRankPos[0], y = kResultRankPos[1];
    w.sequence("レイアウト_カード", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"枠", "Root", 0, 0, {}, "枠"},
                N{"XSA用_枠ライン", "Root", 0, 0, {}, "枠ライン"}, N{"ランク", "Root", x, y, {}, "ランク"},
                N{"ランク_ライン", "Root", x, y, {}, "ランク_ライン"},
                N{"X用_ランク発光", "Root", x, y, {}, "ランク発光"}, N{"ロゴ", "Root", 300, 270, {}}});
    w.sequence("枠", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern(resultOutline(-700, -380, 700, 380, 12), colour)}}});
    w.sequence("枠ライン", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-700, 360, 700, 366}}, w.kWhite)}}});
    // The rank: a block with as many notches cut in its top edge as the rank's number.
    std::vector<CokLayoutWriter::Rect> block = {{-80, -80, 80, 60}};
    for (int i = 0; i <= rank; ++i)
        block.push_back({-80.0f + 28.0f * float(i), 60, -64.0f + 28.0f * float(i), 80});
    w.sequence("ランク", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern(block, colour)}}});
    w.sequence("ランク_ライン", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-100, -110, 100, -100}}, w.kWhite)}}});
    w.sequence("ランク発光", 1.0f,
               {N{"Root",
                  nullptr,
                  0,
                  0,
                  {w.pattern(resultOutline(-96, -96, 96, 96, 4), rank == 4 ? w.kWhite : colour)}}});
    return w.file.file();
}

std::string makeSampleResultChara() {
    CokLayoutWriter w(kSampleResultCharaKey);
    using N = CokLayoutWriter::Node;
    const uint32_t skin = w.addColour(0xF0C8A0u), suit = w.addColour(0x2050C0u);
    w.sequence("キャラ", 1.0f,
               {N{"Root", nullptr, 560, -60, {w.pattern({{-30, 120, 30, 180}}, skin)}},
                N{"体",
                  "Root",
                  0,
                  0,
                  {w.pattern({{-60, -160, 60, 110}, {-90, 0, -60, 100}, {60, 0, 90, 100}}, suit)}}});
    return w.file.file();
}

namespace {

void addResultScreenNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Hud/Result.osb", 1, true, makeSampleResultCommonLayout, false, kSampleResultCommonKey});
    for (const uint32_t key : kSampleResultTextKeys) {
        char name[48];
        std::snprintf(name, sizeof name, "Hud/ResultText_%08x.osb", key);
        tree.push_back({name, 1, true, [key] { return makeSampleResultTextLayout(key); }, false, key});
    }
    for (int32_t rank = 0; rank < 6; ++rank) {
        char name[48];
        std::snprintf(name, sizeof name, "Hud/ResultCard%d.osb", rank);
        tree.push_back({name, 1, true, [rank] { return makeSampleResultRankCard(rank); }, false,
                        kSampleResultCardKeys[size_t(rank)]});
    }
    tree.push_back({"Hud/ResultChara.osb", 1, true, makeSampleResultChara, false, kSampleResultCharaKey});
}

// The wheel's and the winder's pictures (common enemies 06 and 15).
void addWheelAndWinderNodes(std::vector<SampleNode>& tree) {
    tree.push_back({"Enemy/Zk06.osb", 1, true, [] { return makeSampleWheelWriter().file(); }, false,
                    kSampleWheelKey});
    tree.push_back({"Enemy/Zk15.osb", 1, true, [] { return makeSampleWinderWriter().file(); }, false,
                    kSampleWinderKey});
}

} // namespace

// ---- ranking board -------------------------------------------------------------

std::string makeSampleRankingLayout() {
    CokLayoutWriter w(kSampleRankingLayoutKey);
    using N = CokLayoutWriter::Node;
    using R = CokLayoutWriter::Rect;
    const uint32_t night = w.addColour(0x102040u), ember = w.addColour(0x401010u),
                   plate = w.addColour(0xD8D8E0u), rankBox = w.addColour(0x1A2A60u);
    constexpr float kPictureX = -480.0f, kPictureY = 120.0f, kRowTop = 320.0f, kRowStep = 70.0f;
    // The rows' names, made before the nodes that point at them.
    std::vector<std::string> rowNames;
    for (const char* column : {"スコア", "タイム"})
        for (int row = 1; row <= 10; ++row)
            rowNames.push_back(column + std::string(row < 10 ? "0" : "") + std::to_string(row));
    std::vector<N> table = {N{"Root", nullptr, 0, 0, {}}};
    for (int column = 0; column < 2; ++column) {
        const float x = kSampleRankingColumnX[column];
        table.push_back(N{column == 0 ? "スコア" : "タイム", "Root", x, kRowTop + 80.0f, {}, "見出し"});
        for (int row = 0; row < 10; ++row)
            table.push_back(N{rowNames[size_t(column * 10 + row)].c_str(),
                              "Root",
                              x,
                              kRowTop - kRowStep * float(row),
                              {},
                              "_スコア_非選択"});
    }
    w.sequence("スコアランキング_レイアウト", 1.0f,
               {N{"Root", nullptr, 0, 0, {}}, N{"背景", "Root", 0, 0, {}, "背景"},
                N{"ステージ画像マスク", "Root", kPictureX, kPictureY, {}, "ステージ画像マスク"},
                N{"ステージ画像効果", "Root", kPictureX, kPictureY, {}, "ステージ画像効果"},
                N{"ステージ枠", "Root", kPictureX, kPictureY - 260.0f, {}, "ステージ枠"},
                N{"スコアランキング", "Root", 0, 0, {}, "スコアランキング"}});
    w.sequence("スコアランキング", 1.0f, table);
    w.sequence("背景", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-960, -540, 960, 540}}, night)}}});
    w.sequence("背景_ハード", 1.0f, {N{"Root", nullptr, 0, 0, {w.pattern({{-960, -540, 960, 540}}, ember)}}});
    // A window with stepped corners, narrower than the pictures.
    w.sequence(
        "ステージ画像マスク", 1.0f,
        {N{"Root", nullptr, 0, 0, {}},
         N{"マスク",
           "Root",
           0,
           0,
           {w.pattern({{-320, -140, 320, 140}, {-280, -180, 280, -140}, {-280, 140, 280, 180}}, w.kWhite)}}});
    const auto outline = [](float x0, float y0, float x1, float y1, float t) {
        return std::vector<R>{
            {x0, y0, x1, y0 + t}, {x0, y1 - t, x1, y1}, {x0, y0, x0 + t, y1}, {x1 - t, y0, x1, y1}};
    };
    w.sequence("ステージ画像効果", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern(outline(-336, -196, 336, 196, 6), w.kCyan)}}});
    w.sequence("ステージ画像効果_ハード", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern(outline(-336, -196, 336, 196, 6), w.kRed)}}});
    w.sequence("ステージ枠", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-320, -36, 320, 36}}, plate)}},
                N{"テキスト", "Root", 0, 24, {}}});
    w.sequence("見出し", 1.0f,
               {N{"Root", nullptr, 0, 0, {w.pattern({{-200, -30, 200, 30}}, plate)}},
                N{"テキスト", "Root", 0, 23, {}}});
    // A rank box and the value's plate: the rank light and the plate dark,
    // or the other way round when selected.
    const auto row = [&](const char* name, uint32_t box, uint32_t value) {
        w.sequence(name, 1.0f,
                   {N{"Root", nullptr, 0, 0, {}},
                    N{"箱", "Root", 0, 0, {w.pattern({{-200, -28, -124, 28}}, box)}},
                    N{"板", "Root", 0, 0, {w.pattern({{-118, -28, 200, 28}}, value)}},
                    N{"テキスト_ランク", "Root", -162, 22, {}}, N{"テキスト_スコア", "Root", 41, 33, {}}});
    };
    row("_スコア_非選択", plate, w.kFrame2);
    row("_スコア_選択", rankBox, w.kGold);
    return w.file.file();
}

std::string makeSampleRankingOverlay() {
    CokLayoutWriter w(kSampleRankingOverlayKey);
    using N = CokLayoutWriter::Node;
    const int frames = int(kSampleRankingOverlayFrames);
    // Curtains from the top and the bottom, each covering `part` of its half.
    const auto curtain = [&](float part) {
        const float h = 540.0f * part;
        return w.pattern({{-960, 540 - h, 960, 540}, {-960, -540, 960, -540 + h}}, w.kBlack);
    };
    std::vector<uint32_t> closing, opening;
    for (int i = 1; i <= frames; ++i) {
        closing.push_back(curtain(float(i) / float(frames)));
        opening.push_back(curtain(float(frames - i) / float(frames)));
    }
    w.sequence("ベース_イン", kSampleRankingOverlayFrames,
               {N{"Root", nullptr, 0, 0, closing, nullptr, true}});
    w.sequence("ベース_アウト", kSampleRankingOverlayFrames,
               {N{"Root", nullptr, 0, 0, opening, nullptr, true}});
    return w.file.file();
}

std::string makeSampleStagePictures() {
    CokLayoutWriter w(kSampleStagePicturesKey);
    using N = CokLayoutWriter::Node;
    const auto picture = [&](const char* name, uint32_t rgb, int number) {
        std::vector<CokLayoutWriter::Rect> ticks;
        for (int t = 0; t < number; ++t) {
            const float x = -300.0f + float(t % 12) * 24.0f, y = 120.0f - float(t / 12) * 44.0f;
            ticks.push_back({x, y, x + 14.0f, y + 36.0f});
        }
        w.sequence(name, 1.0f,
                   {N{"Root", nullptr, 0, 0, {w.pattern({{-360, -210, 360, 210}}, w.addColour(rgb))}},
                    N{"数", "Root", 0, 0, {w.pattern(ticks, w.kWhite)}}});
    };
    for (int stage = 1; stage <= 23; ++stage) {
        char name[16];
        std::snprintf(name, sizeof name, "st%02d", stage);
        const uint32_t hue = uint32_t(stage * 9);
        picture(name,
                ((0x30u + hue) & 0xFFu) << 16 | ((0xA0u - hue) & 0xFFu) << 8 | ((0x50u + 2 * hue) & 0xFFu),
                stage);
    }
    picture("st19_アナザーzore", 0x801818u, 19);
    return w.file.file();
}

namespace {

// The board's three resources in place of the base menu's placeholders.
void addRankingBoardNodes(std::vector<SampleNode>& tree) {
    for (SampleNode& node : tree) {
        if (node.key == kSampleRankingLayoutKey) node.content = makeSampleRankingLayout;
        if (node.key == kSampleRankingOverlayKey) node.content = makeSampleRankingOverlay;
        if (node.key == kSampleStagePicturesKey) node.content = makeSampleStagePictures;
    }
}

void addRankingBoardTexts(std::vector<std::pair<std::string, std::string>>& files) {
    for (const bool english : {false, true}) {
        std::vector<std::pair<std::string, std::string>> entries = {
            {"RankingScore", english ? "SCORE" : "スコア"}, {"RankingTime", english ? "TIME" : "タイム"}};
        for (int stage = 1; stage <= 23; ++stage) {
            char label[24], text[32];
            std::snprintf(label, sizeof label, "StageNameSt%02d", stage);
            std::snprintf(text, sizeof text, english ? "Stage %d" : "ステージ %d", stage);
            entries.emplace_back(label, text);
        }
        files.emplace_back(getStoragePath(english ? "BaseMenu_en.bin" : "BaseMenu_jp.bin"),
                           encipherGameResource(writeTextTableJson(entries)));
    }
}

} // namespace

uint32_t sampleNodeKey(const SampleNode& node) {
    return node.key ? node.key : calcNameHash(node.name.c_str());
}

std::vector<SampleNode> makeSampleTree() {
    std::vector<SampleNode> tree = {
        {"Showcase", 0, false, {}},
        {"Showcase/Card.osb", 1, true, cardFile},
        {"Showcase/Note.bin", 1, true, [] { return std::string("NOTE\0\x01\x7f\x80\xff", 9); }},
        {"Showcase/Sheet.bfb", 1, true, sheetFile},
        {"Showcase/Map.scb", 1, true, mapFile},
        {"Showcase/Area.stb", 1, true, areaFile},
        {"Showcase/Tint.sdf", 1, true, tintFile},
        {"Showcase/Anim.ssbpi", 1, true, animFile},
        {"System", 0, false, {}},
        {"System/WorldPasses.osb", 1, true, [] { return makeSamplePassesFile(false); }, false,
         kSampleWorldPassesKey},
        {"System/InterfacePasses.osb", 1, true, [] { return makeSamplePassesFile(true); }, false,
         kSampleInterfacePassesKey},
        {"System/HudTest.osb", 1, true, makeSampleHudLayout, false, kSampleHudLayoutKey},
        {"Hud", 0, false, {}},
        {"Hud/CokMain.osb", 1, true, makeSampleCokLayout, false, kSampleCokLayoutKey},
        {"Hud/CokKudos.osb", 1, true, makeSampleCokKudosLayout, false, kSampleCokKudosLayoutKey},
        {"Hud/CokBlitz.osb", 1, true, makeSampleBlitzLayout, false, kSampleBlitzLayoutKey},
        {"Hud/CokPanel.osb", 1, true, makeSamplePanelLayout, false, kSamplePanelLayoutKey},
        {"Hud/CokRushCounter.osb", 1, true, makeSampleRushCounterLayout, false, kSampleRushCounterKey},
        {"Hud/BonusMessage.osb", 1, true,
         [] { return makeSampleBonusMessageLayout(kSampleBonusMessageKeys[0]); }, false,
         kSampleBonusMessageKeys[0]},
        {"Hud/BonusMessage_jp.osb", 1, true,
         [] { return makeSampleBonusMessageLayout(kSampleBonusMessageKeys[1]); }, false,
         kSampleBonusMessageKeys[1]},
        {"Hud/ZaRuNavi.osb", 1, true, makeSampleNaviLayout, false, kSampleNaviLayoutKey},
        {"Hud/SkillMenu.osb", 1, true, makeSampleSkillMenuLayout, false, kSampleSkillMenuLayoutKey},
        {"Ambience", 0, false, {}},
        {"Ambience/St_01_01.atb", 1, true, ambienceFile, false, kSampleAmbienceTableKey},
        {"Font", 0, false, {}},
        {kSampleFonts[0].name, 1, true, [] { return systemFile(kSampleFonts[0].systemPath); }, true,
         kSampleFonts[0].key},
        {kSampleFonts[1].name, 1, true, [] { return systemFile(kSampleFonts[1].systemPath); }, true,
         kSampleFonts[1].key},
        {kSampleFonts[2].name, 1, true, [] { return systemFile(kSampleFonts[2].systemPath); }, true,
         kSampleFonts[2].key},
        {kSampleFonts[3].name, 1, true, [] { return systemFile(kSampleFonts[3].systemPath); }, true,
         kSampleFonts[3].key},
    };
    addBootNodes(tree);
    addTitleMenuNodes(tree);
    addPauseMenuNodes(tree);
    addEXWeaponNodes(tree);
    addPauseStatusAbilityNodes(tree);
    addSaveLoadIndicatorNodes(tree);
    addBaseMenuNodes(tree);
    addStaffCreditNodes(tree);
    addIndicatorNodes(tree);
    addTimerWarningSongNodes(tree);
    addEmVitalGaugeNodes(tree);
    addPopupNodes(tree);
    addResultScreenNodes(tree);
    addRankingBoardNodes(tree);
    addStageBannerNodes(tree);
    addCutInNodes(tree);
    tree.push_back({"Stage", 0, false, {}});
    tree.push_back({"Stage/St_01_01.stb", 1, true, stageAreaFile, false, kSampleStageAreaKey});
    tree.push_back({"Stage/St_01_01.scb", 1, true, stageMapFile, false, calcNameHash(kSampleStageMapName)});
    addBossAreaNodes(tree);
    addAreaOneEventNodes(tree);
    addAreaTwoEventNodes(tree);
    tree.push_back({"Stage/MapDebri.osb", 1, true, [] { return makeSampleMapDebrisWriter().file(); }, false,
                    kSampleMapDebrisKey});
    addLoadingPictureNodes(tree);
    tree.push_back({"Preload", 0, false, {}});
    for (const std::string& name : samplePreloadNames()) {
        const uint32_t key = calcNameHash(name.c_str());
        if (isEffectResource(key) || isTimerWarningSongResource(key)) continue;
        tree.push_back({"Preload/" + name, 1, true, [] { return plainFile("main", 8, 8, 0x404040ffu); }, false,
                        key});
    }
    addEffectNodes(tree);
    tree.push_back({"Player", 0, false, {}});
    tree.push_back({"Player/2616e4f7.osb", 1, true, [] { return makeSamplePlayerWriter().file(); }, false,
                    kSamplePlayerKey});
    addHealingPictureNodes(tree);
    tree.push_back({"Enemy", 0, false, {}});
    tree.push_back({"Enemy/Zk17.osb", 1, true, [] { return makeSampleSpringerWriter().file(); }, false,
                    kSampleSpringerKey});
    tree.push_back({"Enemy/CommonDebri.osb", 1, true, [] { return makeSampleCommonDebrisWriter().file(); },
                    false, kSampleCommonDebrisKey});
    addWheelAndWinderNodes(tree);
    tree.push_back({"Gimmick", 0, false, {}});
    tree.push_back({"Gimmick/Gi_0012.osb", 1, true, [] { return makeSampleGateWriter(false).file(); }, false,
                    kSampleGateKey});
    tree.push_back({"Gimmick/Gi_1201.osb", 1, true, [] { return makeSampleTeleportSignWriter().file(); },
                    false, kSampleLampGateKey});
    tree.push_back({"Gimmick/AlertLamp.osb", 1, true, [] { return makeSampleAlertLampWriter().file(); }, false,
                    kSampleAlertLampKey});
    addRecoilAndCrumbleFiles(tree);
    addSceneryGimmickFiles(tree);
    addRollingBoulderFiles(tree);
    addMagmaFiles(tree);
    addMagmaTestMap(tree);
    addIceBlockFiles(tree);
    tree.push_back({"Demo", 0, false, {}});
    tree.push_back({"Demo/Demo_Bs13.osb", 1, true, [] { return makeSampleDemoBs13Writer().file(); }, false,
                    kSampleDemoBs13Key});
    tree.push_back({"Demo/Demo_Bs01.osb", 1, true, [] { return makeSampleDemoBs01Writer().file(); }, false,
                    kSampleDemoBs01Key});
    addDemo10Files(tree);
    addMonolithAndRetryMarkerFiles(tree);
    return tree;
}

std::vector<std::string> samplePreloadNames() {
    using namespace ResourcePreloadNames;
    std::vector<std::string> names;
    const auto add = [&names](const char* name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    const auto addRow = [&add](const auto& table, int32_t index) {
        for (const IndexedNames& row : table)
            if (row.index == index)
                for (const char* name : row.names) add(name);
    };
    for (const char* name : kResident) add(name);
    for (const char* name : kResidentLang) add(name);
    addRow(kAddon, kSampleStage);
    for (const char* name : kPl) add(name);
    for (const char* name : kPlLang) add(name);
    addRow(kStage, kSampleStage);
    addRow(kArea, kSampleArea);
    addRow(kAreaLang, kSampleArea);
    return names;
}

std::string makeTestCardPixels() {
    // Blue, green, red, alpha in memory.
    static const uint8_t kQuadrants[4][4] = {
        {0x00, 0x00, 0xff, 0xff}, // red
        {0x00, 0xff, 0x00, 0xff}, // green
        {0xff, 0x00, 0x00, 0xff}, // blue
        {0x00, 0xff, 0xff, 0xff}, // yellow
    };
    std::string pixels;
    pixels.reserve(kCardSize * kCardSize * 4);
    for (uint32_t y = 0; y < kCardSize; ++y)
        for (uint32_t x = 0; x < kCardSize; ++x) {
            const uint8_t* texel = kQuadrants[(y < kCardSize / 2 ? 0 : 2) + (x < kCardSize / 2 ? 0 : 1)];
            pixels.append(reinterpret_cast<const char*>(texel), 4);
        }
    return pixels;
}

std::string makeSampleVideo() {
    constexpr uint32_t kWidth = 64, kHeight = 32, kFrames = 16, kSquare = 8;
    VideoStream stream;
    stream.width = kWidth;
    stream.height = kHeight;
    stream.framesPerSecond = 30.0f;
    for (uint32_t frame = 0; frame < kFrames; ++frame) {
        std::vector<uint8_t> rgb;
        rgb.reserve(kWidth * kHeight * 3);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const bool square = y < kSquare && x >= frame * 4 && x < frame * 4 + kSquare;
                for (const uint8_t channel : kSampleVideoColor) rgb.push_back(square ? 255 : channel);
            }
        stream.frames.push_back(std::move(rgb));
    }
    // A little longer than the pictures, 330 Hz faded in and out.
    const uint32_t samples = 28800, edge = 480;
    std::vector<int16_t> tone;
    for (uint32_t f = 0; f < samples; ++f) {
        const double ramp = std::min({1.0, double(f) / edge, double(samples - 1 - f) / edge});
        tone.push_back(int16_t(std::lround(6000.0 * ramp * std::sin(2.0 * M_PI * 330.0 * f / 48000.0))));
    }
    stream.soundBank = videoSoundBank(tone);
    return writeVideoStream(stream);
}

static std::string makeSampleSoundBank() {
    std::vector<SoundBankEntry> entries;
    const double kHz[] = {440.0, 660.0};
    for (size_t i = 0; i < std::size(kSampleSoundIds); ++i) {
        SoundBankEntry e;
        e.wave.soundId = kSampleSoundIds[i];
        e.wave.limitKey = kSampleSoundLimitKey;
        e.wave.sampleRate = 48000;
        // Half a second, faded in and out so that it starts and ends without a click.
        const uint32_t frames = 24000, edge = 480;
        for (uint32_t f = 0; f < frames; ++f) {
            const double ramp = std::min({1.0, double(f) / edge, double(frames - 1 - f) / edge});
            e.wave.body.push_back(
                int16_t(std::lround(8000.0 * ramp * std::sin(2.0 * M_PI * kHz[i] * f / 48000.0))));
        }
        entries.push_back(std::move(e));
    }
    return writeSoundBank(entries);
}

// A bank of its own, since a sound's bank loads under the sound's id.
static std::string makeSampleLoopBank() {
    // A quarter second of 520 Hz, 130 whole cycles, so the loop closes without a step.
    SoundBankEntry loop;
    loop.kind = 3;
    loop.wave.soundId = kSampleLoopSoundId;
    loop.wave.loop = true;
    for (uint32_t f = 0; f < 12000; ++f)
        loop.wave.body.push_back(int16_t(std::lround(6000.0 * std::sin(2.0 * M_PI * 520.0 * f / 48000.0))));
    return writeSoundBank({loop});
}

// Four bars of arpeggios in C, F, G and C that loop for ever, played by one
// plucked tone of 440 Hz (key 69) that the notes tune.
static std::string makeSampleMelodyBank() {
    SoundBankEntry tone;
    tone.wave.soundId = kSampleInstrumentToneId;
    for (uint32_t f = 0; f < 24000; ++f)
        tone.wave.body.push_back(
            int16_t(std::lround(7000.0 * std::exp(-double(f) / 6000.0) * std::min(1.0, f / 48.0) *
                                std::sin(2.0 * M_PI * 440.0 * f / 48000.0))));
    InstrumentProgram program;
    program.zones = {{kSampleInstrumentToneId, 0, 127, 69, 0, 127}};
    SoundBankEntry instruments;
    instruments.kind = 4;
    instruments.soundId = kSampleInstrumentBankId;
    instruments.data = writeInstrumentBank({program});

    constexpr uint32_t kQuarter = 480, kEighth = kQuarter / 2;
    const uint8_t chords[][3] = {{60, 64, 67}, {60, 65, 69}, {59, 62, 67}, {60, 64, 67}};
    MidiTrack track;
    track.runningStatus = true;
    uint32_t tick = 0;
    for (const auto& chord : chords)
        for (uint32_t step = 0; step < 8; ++step, tick += kEighth) {
            const uint8_t key = uint8_t(chord[step % 3] + (step >= 3 && step < 6 ? 12 : 0));
            track.events.push_back({tick, midiNoteOn(0, key, uint8_t(step % 2 ? 80 : 110))});
            track.events.push_back({tick + kEighth - 20, midiNoteOn(0, key, 0)});
        }
    track.events.push_back({tick, midiMarker("]")});
    SoundBankEntry melody;
    melody.kind = 2;
    melody.soundId = kSampleMelodySoundId;
    melody.instrumentBankId = kSampleInstrumentBankId;
    melody.sequenceData = writeMidiFile(0, kQuarter, {track});
    return writeSoundBank({melody, instruments, tone});
}

// The talk pages with the talk room's two result lines after them.
static std::vector<SampleTalkPage> talkRoomResultPages() {
    std::vector<SampleTalkPage> pages(std::begin(kSampleTalkPages), std::end(kSampleTalkPages));
    pages.push_back({"TALK_ROOM_RESULT_1", "", "話が終わった。", "The talk is over."});
    pages.push_back({"TALK_ROOM_RESULT_2", "", "新しい曲が聞ける。", "A new song is open."});
    return pages;
}

// The talks of the first areas' events.
// The stages' demo talks: each file holds the first area's pages, then the
// boss arena's "Demo_0N_MM_00" (stage 01 talks 3 to 9, the others 1 and 2).
void addDemoTalkFiles(std::vector<std::pair<std::string, std::string>>& files) {
    struct Talks {
        const char* stem;
        std::span<const SampleTalkPage> areaOne;
        int first, last;
    };
    for (const Talks& talks : {Talks{"Demo_01", kSampleDemo01Pages, 3, 9}, Talks{"Demo_02", kSampleDemo02Pages, 1, 2},
                               Talks{"Demo_03", kSampleDemo03Pages, 1, 2}})
        for (const bool english : {false, true}) {
            std::vector<TalkPage> pages;
            for (const SampleTalkPage& page : talks.areaOne)
                pages.push_back({page.label, english ? page.en : page.jp, page.tag});
            for (int n = talks.first; n <= talks.last; ++n) {
                char label[32], text[48];
                std::snprintf(label, sizeof label, "%s_%02d_00", talks.stem, n);
                std::snprintf(text, sizeof text, english ? "%s talk %d" : "%s 会話 %d", talks.stem, n);
                pages.push_back({label, text, "<chara/1/A>"});
            }
            const std::string name = std::string(talks.stem) + (english ? "_en.bin" : "_jp.bin");
            files.emplace_back(getStoragePath(name.c_str()), encipherGameResource(writeTalkTableJson(pages)));
        }
}

std::vector<std::pair<std::string, std::string>> makeSampleTextFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* table : {"System", "Title"})
        for (const bool english : {false, true}) {
            std::vector<std::pair<std::string, std::string>> entries;
            for (const SampleText& text : kSampleTexts)
                if (std::string_view(text.table) == table)
                    entries.emplace_back(text.label, english ? text.en : text.ja);
            addPopupTexts(entries, table, english);
            addTitleMenuTexts(entries, table, english);
            const std::string name = std::string(table) + (english ? "_en.bin" : "_ja.bin");
            files.emplace_back(getStoragePath(name.c_str()),
                               encipherGameResource(writeTextTableJson(entries)));
        }
    const auto addTalkFile = [&files](const std::string& stem, std::span<const SampleTalkPage> source) {
        for (const bool english : {false, true}) {
            std::vector<TalkPage> pages;
            for (const SampleTalkPage& page : source)
                pages.push_back({page.label, english ? page.en : page.jp, page.tag});
            const std::string name = stem + (english ? "_en.bin" : "_jp.bin");
            files.emplace_back(getStoragePath(name.c_str()), encipherGameResource(writeTalkTableJson(pages)));
        }
    };
    for (const bool english : {false, true}) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const SampleHudText& text : kSampleHudTexts)
            entries.emplace_back(text.label, english ? text.en : text.jp);
        const std::string name = std::string(kSampleHudTextFile) + (english ? "_en.bin" : "_jp.bin");
        files.emplace_back(getStoragePath(name.c_str()), encipherGameResource(writeTextTableJson(entries)));
    }
    // The navigator's 69 messages, "Navi NN" in both languages.
    std::vector<std::pair<std::string, std::string>> navi;
    for (int n = 0; n < kSampleNaviMessageCount; ++n) {
        char label[24], text[24];
        std::snprintf(label, sizeof label, "ZaRuNavi_%02d", n);
        std::snprintf(text, sizeof text, "Navi %02d", n);
        navi.emplace_back(label, text);
    }
    for (const char* name : {"ZaRuNavi_jp.bin", "ZaRuNavi_en.bin"})
        files.emplace_back(getStoragePath(name), encipherGameResource(writeTextTableJson(navi)));
    addSongTitleTexts(files);
    addPauseMenuTexts(files);
    addEXWeaponNameTexts(files);
    addSkillNameTexts(files);
    addTalkFile("Talk", talkRoomResultPages());
    addTalkFile("OpningDemo", kSampleOpeningPages);
    addDemoTalkFiles(files);
    addStaffCreditTexts(files);
    addRankingBoardTexts(files);
    return files;
}

// The first boss's two demo scenes played by demo character 01 under work
// number 3: its entry scene, a wait for the white fade-in, its exit scene and
// the barrier release, each waited on by the status it reports; then it is
// removed. Codes: WAIT_FRAME 2, BOOT_WORK 20, ACTION_WORK 21,
// WAIT_WORK_STATUS 44.
std::string sampleDemo01EventData() {
    const auto toDemo = [](int32_t code, const char* name) {
        return EventDataRecord{code}.setInt(0, 3).setInt(1, int32_t(calcNameHash(name)));
    };
    return writeEventData({EventDataRecord{20}.setInt(0, 3).setInt(1, 6).setInt(2, 0x4D),
                           toDemo(21, "デモ01_1開始"), toDemo(44, "デモ01_1終了"),
                           EventDataRecord{2}.setFloat(3, 50.0f), toDemo(21, "デモ01_2開始"),
                           toDemo(44, "デモ01_2移動終了"), toDemo(21, "デモ01_2バリア解除"),
                           toDemo(44, "デモ01_2終了"), toDemo(21, "強制削除")});
}

namespace {

// Command codes: WAIT_WORK 6, BOOT_WORK 20, ACTION_WORK 21, REMOVE_WORK 22.
std::vector<EventDataRecord> sampleDemo10Event() {
    const int32_t work = int32_t(kSampleDemo10WorkNo);
    std::vector<EventDataRecord> records = {EventDataRecord{20}
                                                .setInt(0, work)
                                                .setInt(1, 6)
                                                .setInt(2, 0x4E)
                                                .setFloat(3, kSampleDemo10Point[0])
                                                .setFloat(4, kSampleDemo10Point[1])
                                                .setFloat(5, kSampleDemo10Point[2])};
    for (const uint32_t action : kSampleDemo10Actions) {
        records.push_back(EventDataRecord{21}.setInt(0, work).setInt(1, int32_t(action)));
        records.push_back(EventDataRecord{6}.setInt(0, work));
    }
    records.push_back(EventDataRecord{21}.setInt(0, work).setInt(1, int32_t(kSampleDemo10BattleEnd)));
    records.push_back(EventDataRecord{22}.setInt(0, work));
    return records;
}

} // namespace

std::vector<std::pair<std::string, std::string>> makeSampleEventFiles() {
    // Command codes: TEST_EVENT 1, WAIT_FRAME 2, WAIT_TEXT 7, TEXT_SET_TEXT 25.
    std::vector<EventListRecord> list;
    for (const SampleEvent& event : kSampleEvents) list.emplace_back(event.id, event.name);
    const std::vector<EventDataRecord> wait = {EventDataRecord{2}.setFloat(3, 30.0f), {1}};
    const std::vector<EventDataRecord> text = {EventDataRecord{25, "Sample"}.setInt(0, 1), {7}};
    return {
        {kEventListFileName, writeEventList(list)},
        {eventDataFileName(kSampleEvents[0].name), writeEventData(wait)},
        {eventDataFileName(kSampleEvents[1].name), writeEventData(text)},
        {eventDataFileName(kSampleEvents[2].name), writeEventData(sampleDemo10Event())},
        {eventDataFileName(kSampleEvents[3].name), sampleDemo01EventData()},
    };
}

std::string sampleStoragePath(uint32_t key) {
    char path[32];
    std::snprintf(path, sizeof path, "Common/%08x", key);
    return path;
}

bool writeSampleData(const std::string& root, std::string& error) {
    if (!platform::makeFolders(root + "/Common")) {
        error = "cannot make " + root + "/Common";
        return false;
    }
    for (const SampleFont& font : kSampleFonts)
        if (!platform::pathExists(font.systemPath)) {
            error = std::string("missing font ") + font.systemPath + " (scripts/install-deps.sh installs it)";
            return false;
        }
    for (const SampleNode& node : makeSampleTree()) {
        if (!node.isFile) continue;
        const std::string path = root + "/" + sampleStoragePath(sampleNodeKey(node));
        if (!platform::writeFileAtomic(path, storedBytes(node))) {
            error = "cannot write " + path + " (" + node.name + ")";
            return false;
        }
    }
    char bank[32], loopBank[32], melodyBank[32];
    std::snprintf(bank, sizeof bank, "Sounds/%08x.bigrp", kSampleSoundIds[0]);
    std::snprintf(loopBank, sizeof loopBank, "Sounds/%08x.bigrp", kSampleLoopSoundId);
    std::snprintf(melodyBank, sizeof melodyBank, "Sounds/%08x.bigrp", kSampleMelodySoundId);
    const struct {
        std::string name, bytes;
    } sounds[] = {
        {bank, makeSampleSoundBank()},
        {loopBank, makeSampleLoopBank()},
        {melodyBank, makeSampleMelodyBank()},
        {std::string(kSampleSoundArchive) + ".bisar",
         writeSoundArchive({{kSampleSoundLimitKey, kSampleSoundLimit}})},
    };
    if (!platform::makeFolders(root + "/Sounds") || !platform::makeFolders(root + "/Steam")) {
        error = "cannot make the sound folders under " + root;
        return false;
    }
    for (const auto& sound : sounds)
        if (!platform::writeFileAtomic(root + "/" + sound.name, sound.bytes)) {
            error = "cannot write " + root + "/" + sound.name;
            return false;
        }
    // Videos are plain files in the platform folder.
    const std::string video = root + "/" + getEngineSettings().platformName + "/" + kSampleVideoName;
    if (!platform::makeFolders(video.substr(0, video.find_last_of('/'))) ||
        !platform::writeFileAtomic(video, makeSampleVideo())) {
        error = "cannot write " + video;
        return false;
    }
    for (const auto& [path, bytes] : makeSampleTextFiles())
        if (!platform::writeFileAtomic(root + "/" + path, bytes)) {
            error = "cannot write " + root + "/" + path;
            return false;
        }
    if (!platform::makeFolders(root + "/Event")) {
        error = "cannot make " + root + "/Event";
        return false;
    }
    for (const auto& [path, bytes] : makeSampleEventFiles())
        if (!platform::writeFileAtomic(root + "/" + getStoragePath(path.c_str()), bytes)) {
            error = "cannot write " + root + "/" + path;
            return false;
        }
    // The game's own archives, at their storage paths: the main one counts the
    // sample tones in their group, the voice ones are empty.
    for (const char* name : kSampleGameSoundArchives) {
        const bool isMain = std::string_view(name) == kSampleGameSoundArchives[0];
        const std::string path = root + "/" + storagePathOf(name) + ".bisar";
        if (!platform::writeFileAtomic(
                path, writeSoundArchive(
                          isMain ? std::vector<SoundCategoryEntry>{{kSampleSoundLimitKey, kSampleSoundLimit}}
                                 : std::vector<SoundCategoryEntry>{}))) {
            error = "cannot write " + path + " (" + name + ")";
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> makeSampleTableImage() {
    FileTableWriter table;
    for (const SampleNode& node : makeSampleTree()) {
        const uint32_t key = sampleNodeKey(node);
        FileTableNode entry;
        entry.key = key;
        entry.path = sampleStoragePath(key);
        entry.kind = kindOf(node);
        entry.depth = node.depth;
        entry.isFile = node.isFile;
        if (node.isFile) {
            entry.size = uint32_t(storedBytes(node).size());
            entry.flags = node.uncompressed ? 0 : tFileTableWin::kFlagCompressed;
        }
        table.add(entry);
    }
    std::vector<uint8_t> image;
    std::string error;
    // The names are fixed above: a shared key is a fault of this file.
    if (!table.write(image, &error)) {
        std::fprintf(stderr, "sample tree: %s\n", error.c_str());
        return {};
    }
    return image;
}

std::string writeSampleTableSource(const std::vector<uint8_t>& image) {
    std::string text = "// Generated by make-sample-data from tools/SampleData.cpp; do not edit.\n";
    if (image.size() < 20) return text;
    const uint32_t count = loadLE32(image.data());
    const uint32_t recordSize = loadLE32(image.data() + 4);
    const uint32_t index = loadLE32(image.data() + 8), records = loadLE32(image.data() + 12),
                   strings = loadLE32(image.data() + 16);
    const std::vector<SampleNode> tree = makeSampleTree();

    appendByteRow(text, image.data(), index, "header");
    for (uint32_t at = index; at < records; at += 16)
        appendByteRow(text, image.data() + at, std::min<uint32_t>(16, records - at), "index");
    for (uint32_t i = 0; i < count; ++i)
        appendByteRow(text, image.data() + records + i * recordSize, recordSize,
                      i < tree.size() ? tree[i].name : std::string());
    // The pool, one string a row.
    uint32_t at = records + count * recordSize;
    if (at < strings) appendByteRow(text, image.data() + at, strings - at, "");
    for (at = strings; at < image.size();) {
        uint32_t end = at;
        while (end < image.size() && image[end] != 0) ++end;
        const std::string string(reinterpret_cast<const char*>(image.data() + at), end - at);
        end = end < image.size() ? end + 1 : end;
        appendByteRow(text, image.data() + at, end - at, string);
        at = end;
    }
    return text;
}

} // namespace tools
