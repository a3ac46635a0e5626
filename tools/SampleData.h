#pragma once
// The sample data tree that `make run` and the end-to-end tests use, described
// once: make-sample-data writes its stored files under a data root, and the
// data-tree file table that the program carries is generated from the same
// description (tools/generators/make_sample_data.cpp).

#include "tools/ObjSeqFileWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// The archive name the game hands the file engine; it enters every read's key.
inline constexpr char kSamplePackageName[] = "ozr2.oss";

struct SampleNode {
    // The tree path; its name hash is the node's key.
    std::string name;
    uint8_t depth = 0;
    bool isFile = false;
    // Makes a file's bytes as the engine receives them after deciphering and
    // inflating; called only where the bytes are needed, so listing the tree
    // costs nothing.
    std::function<std::string()> content;
    // Stored enciphered only: large files that deflate poorly (the fonts).
    bool uncompressed = false;
    // The key when it is not the name's hash (a file the game names by a
    // fixed key); 0 for the name's hash.
    uint32_t key = 0;
};

// The node's key: its own, else its name's hash.
uint32_t sampleNodeKey(const SampleNode& node);

// The Debian font files the sample tree carries, by their tree paths; the
// font manager finds them under their keys.
struct SampleFont {
    const char* name;
    const char* systemPath;
    // The resource id the game loads the font by.
    uint32_t key;
};
inline constexpr SampleFont kSampleFonts[] = {
    {"Font/Main.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0x1989991Du},
    {"Font/Hangul.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0x28CB0F61u},
    {"Font/Thai.ttf", "/usr/share/fonts/truetype/tlwg/Loma.ttf", 0x574BA8CBu},
    {"Font/Chinese.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0x2DE41DA8u},
};

// The nodes in pre-order: a folder, then everything below it.
std::vector<SampleNode> makeSampleTree();

// The 64x64 test card of "Showcase/Card.osb": four quadrants of different
// colours (red, green, blue and yellow from the top left, row by row), opaque,
// four bytes a texel in engine texture format 0.
std::string makeTestCardPixels();

// Generated tones outside the file table, read as the sound engine reads an
// unlisted bank: "Sounds/%08x.bigrp" of the first sound's id, as it stands.
// Both sounds count in one instance-limit group of the sample archive.
inline constexpr uint32_t kSampleSoundIds[] = {0x0001ABCDu, 0x0001ABCEu};
// A DCT-coded loop, in a bank of its own (a bank loads under its first id).
inline constexpr uint32_t kSampleLoopSoundId = 0x0001ABCFu;
// A short looping melody, a sequence in a bank of its own with its instrument
// bank and the tone its notes play.
inline constexpr uint32_t kSampleMelodySoundId = 0x0001ABD0u;
inline constexpr uint32_t kSampleInstrumentBankId = 0x0001ABD1u;
inline constexpr uint32_t kSampleInstrumentToneId = 0x0001ABD2u;
inline constexpr uint32_t kSampleSoundLimitKey = 0x50A1D000u;
inline constexpr uint32_t kSampleSoundLimit = 2;
// The archive's storage path, without its ".bisar".
inline constexpr char kSampleSoundArchive[] = "Sounds/Sample";
// The ambience table of the first stage area's map, under the key the game
// links to that map: a kind-1 zone (silent and panned left at its left edge,
// full and centred at its right edge) from x 0 to 400, then a kind-0 zone
// from 400 to 800, both playing the looping tone, for y 0 to 400.
inline constexpr uint32_t kSampleAmbienceTableKey = 0x0648B122u;
// The scenes' rendering-pass resources under the keys the game asks for:
// the world passes "Diffuse" (clearing), "ScrollFar" and "Darkness" with the
// shader set "UnlitObj", and the interface pass "Interface" with "ObjInterface"
// and "ObjPoint"; every set draws textured sprites in GLSL.
inline constexpr uint32_t kSampleWorldPassesKey = 0x8654F6DDu;
// The first area of the first stage: its placement data under the area
// table's key, its map under the hash of the map's name, and the four
// pictures the loading screen picks from (each the title picture with its
// logo node, makeSampleTitlePicture).
inline constexpr uint32_t kSampleStageAreaKey = 0xFDADE9C8u;
inline constexpr char kSampleStageMapName[] = "CgAssets_MAP_St_01_01_St_01_01_scb";
// Its layer "Layer1" places two invisible gimmicks right of the start point,
// which only a work of the player group sets off: an event trigger (b the
// listed event "SampleWait", its default area of 128 x 512) and an event block
// (b x c). Beyond the right pillar, out of the first view, stand two gates on
// the ground: one closed that opens for the player (a 1, identifier b 1) and,
// behind it, one open that closes behind the player (a 3, identifier 2).
struct SamplePlacement {
    uint32_t kind;
    uint32_t b, c;
    float x, y;
    uint8_t a = 0;
};
inline constexpr SamplePlacement kSampleEventTrigger{0x600F0, 1, 0, 400.0f, 264.0f};
inline constexpr SamplePlacement kSampleEventBlock{0x600F1, 32, 64, 480.0f, 272.0f};
inline constexpr SamplePlacement kSampleOpeningGate{0x6002D, 1, 0, 640.0f, 256.0f, 1};
inline constexpr SamplePlacement kSampleClosingGate{0x6002D, 2, 0, 720.0f, 256.0f, 3};
// Retry marker 0 between the closing gate and the hurting strip; the gate
// monolith at the area's end, past the pit.
inline constexpr SamplePlacement kSampleRetryMarker{0x60001, 0, 0, 776.0f, 256.0f};
inline constexpr SamplePlacement kSampleMonolith{0x60002, 0, 0, 992.0f, 256.0f};
// The first area's items (kinds 0x70001 to 0x70003, a the item kind): a small
// and a large core just before the opening gate, panel A past the
// pit, and a 1UP, which only a hard game keeps; all stay where placed.
inline constexpr SamplePlacement kSampleItems[] = {{0x70001, 0, 0, 600.0f, 272.0f, 3},
                                                   {0x70001, 0, 0, 616.0f, 272.0f, 4},
                                                   {0x70002, 0, 0, 960.0f, 280.0f, 0},
                                                   {0x70003, 0, 0, 1040.0f, 280.0f, 0}};
// The stage and area row the sample's first area plays; the resources its
// loaders preload for a fresh start are held under their names as plain
// pictures.
inline constexpr int32_t kSampleStage = 1;
inline constexpr int32_t kSampleArea = 0;
// The names of those preloaded resources, each once, in load order.
std::vector<std::string> samplePreloadNames();
inline constexpr uint32_t kSampleLoadingPictures[] = {0xDA2B1CA4u, 0xEDCC2E36u, 0x016D3FC8u, 0x150E515Au};
inline constexpr uint32_t kSampleInterfacePassesKey = 0x042C9AA9u;
// The interface resource also holds the HUD's two interface shader sets under
// their hashes (sprites with the pass's view-projection and their texture),
// and its pass clears the stencil to 0 each frame for the HUD's masks.
inline constexpr uint32_t kSampleHudShaderSets[] = {0xEE5D2410u, 0x0E52FF82u};
std::string makeSamplePassesFile(bool interface);
ObjSeqFileWriter makeSamplePassesWriter(bool interface);
// The screen filters of the world passes, the resource the scene's shader
// effect plays them from: a sequence of each name whose node "Root" covers the
// 480 x 270 view and tints it by one word of the uniform (the first unless
// said), from clear at 0 to half opacity at `full` (32 unless said) and above.
struct SampleFilter {
    const char* sequence;
    const char* uniform;
    uint32_t rgba;
    uint32_t word = 0;
    float full = 32.0f;
};
inline constexpr SampleFilter kSampleFilters[] = {
    {"RGBShiftFilter", "RGBSHIFT_PARAM", 0xff4040ffu},
    {"BlockGlitchFilter", "BLOCKGLITCH_PARAM", 0x40ff40ffu},
    {"NoiseAndScanlineFilter", "NOISEANDSCANLINE_PARAM", 0x4040ffffu},
    {"JitterGlitchFilter", "JITTERGLITCH_PARAM", 0xffff40ffu},
    {"BlockFadeFilter", "BLOCK_PARAM", 0x000000ffu},
    {"TimeLeapFilter", "CIRCLE_PARAM", 0xffffffffu},
    {"LensDistortionNoiseFilter", "NOISE_PARAM", 0xff40ffffu},
    // The water filter's two sequences; the map texture "WATER" goes to the first.
    {"WaterFilter", "PARAM", 0x4080ffffu},
    {"PasteFilter", "PARAM", 0x000000ffu},
    // The screen-filter test effects' sequences, each tinted by a word its
    // effect sends from its first frame.
    {"InvertFilter", "CIRCLE_CENTER", 0xffffffffu, 2},
    {"Wave", "WAVE_INFO", 0x2080ffffu, 2, 1.0f},
    {"GaussianBlur", "WEIGHT", 0xc0c0c0ffu, 0, 1.0f},
    {"GaussianBlurLite", "CIRCLE_CENTER", 0xa0a0a0ffu, 2, 300.0f},
    {"SepiaFilter", "SEPIA_INTENSITY", 0x704214ffu, 0, 1.0f},
    {"MosaicFilter", "MOSAIC_PARAM", 0x80ff80ffu, 2, 8.0f},
    {"CRTFilter", "CRT_PARAM", 0x40c040ffu, 3, 720.0f},
    {"Test", "CHECKER_DIVISION", 0xff00ffffu, 0, 4.0f},
    {"ScreenWaterFilter01", "WATER_PARAM1", 0x2060c0ffu, 2, 1.0f},
    {"ScreenWaterFilter02", "WATER_PARAM1", 0x2080a0ffu, 2, 1.0f},
    {"ScreenToonWaterFilter01", "WATER_PARAM1", 0x40a0e0ffu, 2, 1.0f},
    {"ScreenToonWaterFilter02", "WATER_PARAM1", 0x60c0ffffu, 2, 1.0f},
    {"ScreenNWaterFilter01", "WATER_PARAM", 0x104080ffu, 2, 1.0f},
};
inline constexpr float kSampleViewWidth = 480.0f;
inline constexpr float kSampleViewHeight = 270.0f;
// The effect shader set of the world passes: the sprite shaders, drawn in "Diffuse".
inline constexpr uint32_t kSampleEffectShaderSet = 0xA58A3592u;

// The effect resources under the keys the effect works ask for, each with
// every sequence they play: a quad of the resource's colour on the node
// "Root", shown for kSampleEffectFrames frames.
struct SampleEffectResource {
    // The tree path; the node goes under the key.
    const char* name;
    uint32_t key;
    uint32_t rgba;
    float size;
    std::vector<const char*> sequences;
    // Blended: drawn with alpha blending and without the added red, green or
    // blue that tells the sequences apart, so that a multiplied black with
    // an alpha darkens what lies behind.
    bool blended = false;
};
inline constexpr float kSampleEffectFrames = 12.0f;
// A test boss's death pictures, kept with the effect resources.
inline constexpr uint32_t kSampleTestBossDeadKey = 0xB055DEADu;
const std::vector<SampleEffectResource>& sampleEffectResources();
// The resource's file, with the listed sequences.
ObjSeqFileWriter makeSampleEffectWriter(const SampleEffectResource& resource);
// The common enemies' pictures under the keys the game asks for. The
// springer (common enemy 17, "Enemy/Zk17.osb"): an orange 24x32 body standing
// on the point in its motions "移動", "攻撃_変形" (squashing over
// kSampleSpringerDeformFrames), "攻撃" (with a cross of 72x12 and 12x72 bars
// 28 above the point), "攻撃_戻る" and "リコイル" (tinted), and 8x8 pieces
// "破片01" to "破片06". The common debris every common enemy throws
// ("Enemy/CommonDebri.osb", its key given, no name needed): grey 6x6 pieces
// "破片01" to "破片06" and the landing "破片06着地".
inline constexpr uint32_t kSampleSpringerKey = 0xE59FA263u;
inline constexpr float kSampleSpringerDeformFrames = 8.0f;
inline constexpr uint32_t kSampleCommonDebrisKey = 0x476B5435u;
ObjSeqFileWriter makeSampleSpringerWriter();
// The wheel (common enemy 06, "Enemy/Zk06.osb"): a green 40x40 body standing
// on the point in "緑_移動", squeezed across in "緑_振り向きA" and "緑_振り向きB"
// (kSampleWheelTurnFrames each), two 20x40 halves parting in
// "緑_切断やられ_手前" and "緑_切断やられ_奥" (kSampleWheelCutFrames), and 8x8
// pieces. The winder (common enemy 15, "Enemy/Zk15.osb"): a purple 28x28
// body centred on the point, with a 16x190 bar of blades in the "上下_" motions
// and a 190x16 one in the "前後_" motions: "展開前" closed, "展開" growing
// them, "展開後" open, "収納" folding them in, "回転" closed and lighter (the
// moving ones kSampleWinderMotionFrames long), and 8x8 pieces "破片01" to "破片06".
inline constexpr uint32_t kSampleWheelKey = 0x3D48CC4Fu;
inline constexpr float kSampleWheelTurnFrames = 6.0f;
inline constexpr float kSampleWheelCutFrames = 16.0f;
inline constexpr uint32_t kSampleWinderKey = 0xF8E2EB17u;
inline constexpr float kSampleWinderMotionFrames = 12.0f;
ObjSeqFileWriter makeSampleWheelWriter();
ObjSeqFileWriter makeSampleWinderWriter();
// The player character's motions ("Player/2616e4f7.osb", its key given): a
// 16x48 box standing on the point for every name of the player's motion table
// (game/preload/PlMotionNames.h), one colour per row, lighter in the blitz
// columns. The motions end after kSamplePlayerMotionFrames; the standing,
// running, rising, falling, hovering, flying and two attack rows loop; the run
// loop "移動" steps its "Root" pattern key from 0 to 11 over 12 frames.
inline constexpr uint32_t kSamplePlayerKey = 0x2616E4F7u;
inline constexpr float kSamplePlayerMotionFrames = 8.0f;
inline constexpr uint32_t kSamplePlayerLoopRows[] = {0, 1, 3, 6, 8, 10, 15, 16, 17, 18, 37, 63};
ObjSeqFileWriter makeSamplePlayerWriter();
// The partner's pictures ("Player/06cf2fcf.osb", its key given), as far as
// the healing picture plays them: the layers "エフェクト_手前" and
// "エフェクト_奥", each a green box on "Root" growing over
// kSampleHealingFrames, with a node "Line01" (front) or "Line02" (back) set
// kSampleHealingLineOffset to the side of "Root" whose sub-sequence, the
// line ("ライン_手前", "ライン_奥"), is a thin bar rising on its own "Root".
inline constexpr uint32_t kSampleHealingKey = 0x06CF2FCFu;
inline constexpr float kSampleHealingFrames = 60.0f;
inline constexpr float kSampleHealingLineOffset = 20.0f;
ObjSeqFileWriter makeSampleHealingWriter();
ObjSeqFileWriter makeSampleCommonDebrisWriter();
// The gate's picture ("Gimmick/Gi_0012.osb") and the lamp gate's
// ("Gimmick/Gi_1201.osb"), under the keys of their names: a 32x64 door
// standing on the point, with the 6x6 nodes "Light", "CloseLamp" and "Mark" on
// it, in every motion of the gate (the waiting ones loop); "Open" and "Close" shrink the door into its
// top (and grow it back) over kSampleGateMoveFrames, the "_Damage" forms are
// tinted red, and "Debri_01" to "Debri_03" are 8x8 pieces. The lamp gate's
// picture has "Wait_Comp", "Wait_NoComp" (tinted), "Open" and "Wait_Open".
inline constexpr uint32_t kSampleGateKey = 0x084D0FF0u;     // "CgAssets_OBJ_Gi_Gi_0012_Gi_0012_osb"
inline constexpr uint32_t kSampleLampGateKey = 0x43318D3Au; // "CgAssets_OBJ_Gi_Gi_1201_Gi_1201_osb"
inline constexpr float kSampleGateMoveFrames = 16.0f;
ObjSeqFileWriter makeSampleGateWriter(bool lamp);
// The alert lamp of the enemy rush and its generators ("Gimmick/AlertLamp.osb",
// its key given): a dim 24x24 lamp hanging 16 below the point in "Wait",
// "End", "Open" and "Close" (these two kSampleAlertLampTurnFrames long), in
// "Loop" with a red 12x12 "Light" and a red 40x4 beam "Rotate" on it, dark
// in "Wait_Break"; a dim 32x48 "Generator" standing on the point; 6x6
// pieces "Debri_01" to "Debri_04".
inline constexpr uint32_t kSampleAlertLampKey = 0x04D84AD4u;
inline constexpr float kSampleAlertLampTurnFrames = 8.0f;
ObjSeqFileWriter makeSampleAlertLampWriter();
// The gate monolith's picture ("Gimmick/Gi_0002.osb", key of its name): a
// 24x100 column centred 72 above the point in "Gate_Wait" (looping),
// "Gate_Out" (dimmed) and "Clear_In" (tinted green); "Hex_Layout" hangs
// "Hex_Wait" (a looping 16x16 hexagon) on the nodes "01" (top) and "02" to
// "09" (pairs left and right, from the top down); "Hex_Out_01" and
// "Hex_Out_02" are pieces that grow and fade over kSampleHexBreakFrames;
// "Lightning" is a fading bolt; "Current" and "Decoration" a still hexagon.
inline constexpr uint32_t kSampleMonolithKey = 0xFEEED95Eu; // "CgAssets_OBJ_Gi_Gi_0002_Gi_0002_osb"
inline constexpr float kSampleHexBreakFrames = 8.0f;
ObjSeqFileWriter makeSampleMonolithWriter();
// The retry marker's picture ("Gimmick/Gi_0001.osb", key of its name): a
// 16x24 post standing on the point in "Wait" (looping) and a 32x32 ring that
// grows and fades in "Out" over kSampleMarkerRingFrames.
inline constexpr uint32_t kSampleRetryMarkerKey = 0x6BCD8004u; // "CgAssets_OBJ_Gi_Gi_0001_Gi_0001_osb"
inline constexpr float kSampleMarkerRingFrames = 16.0f;
ObjSeqFileWriter makeSampleRetryMarkerWriter();
// The recoil block ("Gimmick/Gi_0004.osb", its key given): a grey 96x96
// "Under" standing on the point, whose node "Mask_02" holds the sequence
// "Mask" (a node "Root"), and a lighter 96x8 "Top" on its upper edge.
inline constexpr uint32_t kSampleRecoilBlockKey = 0x25318C12u; // "CgAssets_OBJ_Gi_Gi_0004_Gi_0004_osb"
ObjSeqFileWriter makeSampleRecoilBlockWriter();
// The crumbling platform ("Gimmick/Gi_0005.osb", its key given): a 64x8
// ledge centred on the point in "Wait" (looping), "Crack_In", "Crack_Loop"
// (looping), "Break" (kSampleCrumbleBreakFrames) and "Rebirth"
// (kSampleCrumbleRebirthFrames), darker as it cracks; a thin "Effect" line
// on it; 8x8 pieces "Debri_01" to "Debri_08".
inline constexpr uint32_t kSampleCrumblePlatformKey = 0xB852E56Cu; // "CgAssets_OBJ_Gi_Gi_0005_Gi_0005_osb"
inline constexpr float kSampleCrumbleBreakFrames = 6.0f;
inline constexpr float kSampleCrumbleRebirthFrames = 8.0f;
ObjSeqFileWriter makeSampleCrumblePlatformWriter();
// Scenery gimmicks: the teleport sign (the lamp gate's picture with
// "Teleport" idle, "Teleport_Start" and "Flash" of the lengths below added), the butterflies ("Butterfly_01" to "_03")
// and the blizzard's layers ("blizzard_layer1", "blizzard_layer2" and their
// "_flip" forms), plain shapes.
inline constexpr uint32_t kSampleTeleportSignKey = kSampleLampGateKey;
inline constexpr uint32_t kSampleButterflyKey = 0x9FDDB750u;    // "CgAssets_OBJ_Gi_Gi_0304_Gi_0304_osb"
inline constexpr uint32_t kSampleBlizzardKey = 0x1D2B3E44u;     // "CgAssets_OBJ_Gi_Gi_0702_Gi_0702_osb"
inline constexpr float kSampleTeleportStartFrames = 36.0f;
inline constexpr float kSampleTeleportFlashFrames = 30.0f;
ObjSeqFileWriter makeSampleTeleportSignWriter();
ObjSeqFileWriter makeSampleButterflyWriter();
ObjSeqFileWriter makeSampleBlizzardWriter();
// The rolling boulder ("Gimmick/Gi_0202.osb", its key given): a brown 128x128
// body standing on the point in "Wait", "Move_Right" and "Move_Left" (60
// frames, looping), with eight nodes "Debri_Break_01" to "_08" around its
// centre; one sequence for each piece: the eight large ones (48 square, 30
// for "_06" and "_07"), their "_A" and "_B" halves (30) and the six small
// "Debri_S_Front_0n" / "Debri_S_Back_0n" (12).
inline constexpr uint32_t kSampleBoulderKey = 0x50B6F632u; // "CgAssets_OBJ_Gi_Gi_0202_Gi_0202_osb"
ObjSeqFileWriter makeSampleBoulderWriter();
// The magma ("Gimmick/Gi_0201_A.osb" and "_B.osb", keys of their names): an
// orange (B a brighter one) 480x64 surface centred on the point in
// "Vertical", a 32x272 front standing on it 16 to the right in "Horizontal",
// and 8x8 pieces in "Debri_01" to "Debri_03" (60 frames, looping).
ObjSeqFileWriter makeSampleMagmaWriter(bool bVariant);
// The magma's test area ("Gimmick/Gi_0201_Test.scb", the key of this name):
// the first area's map of 64 x 32 chips with an open shaft from column 34
// (x 544) to its right end, and eight layers, layer 7 (drawn between the
// sky and the front layer) holding lava chips (0x07) in the whole shaft.
inline constexpr char kSampleMagmaMapName[] = "CgAssets_MAP_Gi_0201_Test_scb";
// The ice block ("Gimmick/Gi_0008_A.osb" and "_B.osb", keys of their
// names): a pale blue 64x110 block standing on the point in "Vertical_Wait",
// "Up_Wait", "Low_Wait", "Up_Fall" and "Low_Down", a 112x64 one hanging 32
// below it in "Left_Wait" and "Right_Wait" (B a greyer blue), each with a
// darker "Crack" and six empty nodes "Debri_01" to "Debri_06" where the
// shards sit; a thin top line in "Up_Wait_Hi" and "Up_Fall_Hi"; one still
// sequence per shard ("Debri_Vertical_01" to "_06", the halves "_01_A" to
// "_04_A" and "_01_B" to "_04_B", each its row's box) and the small debris
// "Debri_Small_01" to "_04". The frozen enemy ("Enemy/Zk02.osb"): a 24x32
// body in "氷ブロック中".
inline constexpr uint32_t kSampleIceBlockAKey = 0xD62E51A2u; // "CgAssets_OBJ_Gi_Gi_0008_A_Gi_0008_A_osb"
inline constexpr uint32_t kSampleIceBlockBKey = 0x2A963604u; // "CgAssets_OBJ_Gi_Gi_0008_B_Gi_0008_B_osb"
inline constexpr uint32_t kSampleFrozenEnemyKey = 0x63CF5DB7u; // "CgAssets_OBJ_Zk_Zk02_Zk02_osb"
ObjSeqFileWriter makeSampleIceBlockWriter(bool bBlock);
ObjSeqFileWriter makeSampleFrozenEnemyWriter();
// The cut-scene characters' demo resource ("Demo/Demo_Bs13.osb", its key
// given): a 16x32 box standing on the point in every motion of the three
// visible characters; the waiting and running motions loop, the stop,
// landing and rolling motions end after kSampleDemoBs13StopFrames, the fall
// and pray motions after 1.
inline constexpr uint32_t kSampleDemoBs13Key = 0x2E4D828Fu; // "CgAssets_OBJ_Demo_Demo_Bs13_Demo_Bs13_osb"
inline constexpr float kSampleDemoBs13StopFrames = 8.0f;
ObjSeqFileWriter makeSampleDemoBs13Writer();
// The first boss's demo resource ("Demo/Demo_Bs01.osb", its key given): a
// 48x80 body in "イプシロン_素体" and "イプシロン_素体_再生", 64x64 gathering
// cells in "セル集合", a 16x32 and a 14x28 companion standing on the point in
// "vez_*" and "ヌル_*"; the run motions loop every kSampleDemoBs01RunFrames,
// the stop motions end after 8 frames, the rest loop.
inline constexpr uint32_t kSampleDemoBs01Key = 0x0844EFD1u; // "CgAssets_OBJ_Demo_Demo_Bs01_Demo_Bs01_osb"
inline constexpr float kSampleDemoBs01RunFrames = 48.0f;
ObjSeqFileWriter makeSampleDemoBs01Writer();
// The tenth demo's pictures. The device ("Gimmick/Gi_1001.osb"): a grey
// 48x112 column standing on the point in "Telepo_Wait", "Telepo_Null_Hard",
// "Telepo_Crack" (cracked: darker), "Telepo_Break" (broken: low and dark),
// "Telepo_Null" and "Null_Light" (a bright 24x48 light), each with the 8x8
// nodes "Debri_A" to "Debri_D" at kSampleDemo10DebrisNodes; and the 6x6
// pieces "Debri_A_01" to "Debri_D_04". The actors ("Demo/Demo_Bs10.osb"): a
// 16x32 orange Null in "ヌル_走り", "ヌル_待機" (both loop), "ヌル_停止"
// (kSampleDemo10StopFrames long) and "ヌル_祈り"; 6x6 yellow particles in
// "パーティクル01_ループ" and "パーティクル02_エミッター"; and 24x24 cyan storage
// pictures "Pix" and "Pix集合".
inline constexpr uint32_t kSampleDemo10DeviceKey = 0xF1697066u; // "CgAssets_OBJ_Gi_Gi_1001_Gi_1001_osb"
inline constexpr uint32_t kSampleDemo10ActorsKey = 0x3115D569u; // "CgAssets_OBJ_Demo_Demo_Bs10_Demo_Bs10_osb"
inline constexpr float kSampleDemo10StopFrames = 8.0f;
inline constexpr float kSampleDemo10DebrisNodes[4][2] = {{-12.0f, 24.0f}, {12.0f, 48.0f}, {-10.0f, 76.0f},
                                                         {10.0f, 100.0f}};
ObjSeqFileWriter makeSampleDemo10DeviceWriter();
ObjSeqFileWriter makeSampleDemo10ActorsWriter();
// The logo layouts (Japanese, Traditional Chinese, the others): a 480x120
// quad of the layout's colour (red, green, gold; bytes blue, green, red,
// alpha) drawn with the HUD's interface set, in "main" and in the logo
// animation "ロゴ" of 30 frames.
inline constexpr uint32_t kSampleLogoLayouts[] = {0x061BC508u, 0xCEEAB49Cu, 0xD252A2A7u};
inline constexpr uint32_t kSampleLogoColours[] = {0x3C3CC8FFu, 0x5AB43CFFu, 0x32B4E6FFu};
inline constexpr float kSampleLogoFrames = 30.0f;
inline constexpr float kSampleLogoSize[2] = {480.0f, 120.0f};
ObjSeqFileWriter makeSampleLogoWriter(uint32_t rgba = kSampleLogoColours[2]);
// The black square of "Boot/BlackBg.osb" (0x40C8D10E): an 8x8 quad in the
// world form "BlackBg" and the interface form "BlackBgUi".
ObjSeqFileWriter makeSampleBlackPictureWriter();
// The debris of the sample map's breakable cells ("Stage/MapDebri.osb"),
// under the debris key its cell options name: brown 8x8, 6x6 and 4x4 pieces
// "MapDebri_01_01" to "_03" (what breaking the platform throws, effect 1)
// and "MapDebri_07_01" to "_03".
inline constexpr uint32_t kSampleMapDebrisKey = 0x658F2E61u;
ObjSeqFileWriter makeSampleMapDebrisWriter();
// The first area's placement: one springer on the ground left of the start
// point, walking toward -x; the area's map has a two-chip pillar on the
// ground at each side of the view (chip columns 6 and 34).
inline constexpr float kSampleSpringerX = 160.0f;
inline constexpr float kSampleGroundY = 256.0f;
// The HUD tests' layout "System/HudTest.osb" under an id of our own: one
// sequence "main" whose node "Root" is a 32x32 red quad.
// The pop-up window's layout "Hud/Popup.osb" under the id the pop-up loads:
// "レイアウト" with the window node "ウインドウ" (its sequences "ウインドウ_出現"
// and "ウインドウ_キャンセル" last kSamplePopupWindowFrames[0] frames,
// "ウインドウ_決定" kSamplePopupWindowFrames[1]), the cursor node "カーソル_上" on
// the first button, a white bar, and the message node at kSamplePopupMessageY
// above the three button nodes at kSamplePopupButtonY.
inline constexpr uint32_t kSamplePopupLayoutKey = 0x453A62A0u;
inline constexpr float kSamplePopupMessageY = 90.0f;
inline constexpr float kSamplePopupButtonY[3] = {-40.0f, -110.0f, -180.0f};
inline constexpr float kSamplePopupWindowFrames[2] = {8.0f, 12.0f};
std::string makeSamplePopupLayout();
inline constexpr uint32_t kSampleHudLayoutKey = 0x48554454u;
inline constexpr char kSampleHudLayoutSequence[] = "main";
inline constexpr uint32_t kSampleHudLayoutSize = 32;
std::string makeSampleHudLayout();
// The main cockpit HUD's layout "Hud/CokMain.osb" under the id the piece
// loads, in layout units (y up), placed for the top of the interface when
// the layout stands at its own place. "レイアウト" hangs, on its nodes,
// sequences of the same file with a node "Root": on "ベース" "ベース", whose
// own node "ベース" is a grey frame kSampleCokGaugeLength wide; on
// "HPゲージ_ダメージ" and "HPゲージ" a red and a green bar as long, on
// "Wゲージ" a blue bar kSampleCokEnergyLength wide below them, on "スキル"
// the skill gauge, on "EXウェポン" and its two neighbours weapon names, and
// on "スコア1" and "スコア2" (children of "スコア") a digit. The gauges start
// at x kSampleCokGaugeLeft, and so do the masks "HPゲージ_マスク" and
// "Wゲージ_マスク", black rectangles reaching rightwards over the bands of
// the vital and the energy gauges: a mask moved to x covers its gauge from x
// on. "スキル_チャージ" grows a bar over 8 frames, "スキル_チャージ完了"
// flashes it for 6, "スキル_MAX" shows it full; "ベース2" has a darker frame;
// "スコア0" to "スコア9" show d + 1 white ticks; each weapon name and its
// "_小" form show a colour of their own.
inline constexpr uint32_t kSampleCokLayoutKey = 0xF363203Eu;
inline constexpr float kSampleCokGaugeLength = 672.0f;
inline constexpr float kSampleCokEnergyLength = 346.0f;
inline constexpr float kSampleCokGaugeLeft = -900.0f;
// Where "スコア1" and "スコア2" stand under "スコア".
inline constexpr float kSampleCokScoreX[2] = {280.0f, 240.0f};
inline constexpr float kSampleCokScoreY = 0.0f;
// The weapon names in weapon order, and their colours (0xRRGGBB).
inline constexpr const char* kSampleCokWeaponNames[7] = {
    "アンカーネクサス",   "スピンチョッパー", "メギドバースト",      "タイムフリーザー",
    "ガトリングスコール", "ラピッドリッパー", "オプティックラウンド"};
inline constexpr uint32_t kSampleCokWeaponColors[7] = {0xF04040u, 0xF0A020u, 0xE0E040u, 0x40E040u,
                                                       0x40C0F0u, 0x6060F0u, 0xC060F0u};
std::string makeSampleCokLayout();
// The cockpit's kudos layout "Hud/CokKudos.osb" under the id the piece
// loads, in layout units (y up), built like the main cockpit's: on
// "レイアウト_1000" the nodes "スピーカー", "ベース_1000" (hanging "ベース", a
// dark blue plate left of the interface's top; "ベース_1000" is it in gold),
// "ノイズ" (grey scan lines for 6 frames), a cyan point "小数点", the rate
// digits "係数点1" to "係数点3" from the right, and under "基礎点" the kudos
// digits "基礎点1" and "基礎点2" and their noise overlays "基礎点_ノイズ1000_1"
// and "基礎点_ノイズ_1000_2" at the same places. Digit d shows d + 1 ticks:
// "基礎点d" white, "係数点d" cyan, "基礎点d_ノイズ" grey and
// "基礎点d_ノイズ1000" gold, both two units right and kSampleKudosNoiseFrames
// long. "精算" flashes the plate for kSampleKudosSettlementFrames; the
// speaker, a cyan icon above the plate, is drawn where it stands on screen.
inline constexpr uint32_t kSampleCokKudosLayoutKey = 0xD7416320u;
inline constexpr float kSampleKudosDigitsX = -700.0f;
// Where "基礎点1" and "基礎点2" stand under "基礎点", and the rate digits.
inline constexpr float kSampleKudosDigitX[2] = {180.0f, 144.0f};
inline constexpr float kSampleKudosRateX[3] = {-820.0f, -864.0f, -900.0f};
inline constexpr float kSampleKudosNoiseFrames = 8.0f;
inline constexpr float kSampleKudosSettlementFrames = 30.0f;
std::string makeSampleCokKudosLayout();
// The cockpit's Blitz gauge, in the same colours: every sequence is one bar
// on a node "Root" at (kSampleBlitzLeft, kSampleBlitzY): "ゲージ_マスク" a
// black rectangle from x 0 rightwards, "ベース" grey and "ゲージ" cyan bars
// kSampleBlitzLength long, "無限ゲージ" magenta, "ゲージ_MAX回復" (20 frames)
// and "ゲージ切り替え" (10 frames) white lines above and below.
inline constexpr uint32_t kSampleBlitzLayoutKey = 0xBC6BAB3Eu;
inline constexpr float kSampleBlitzLeft = -125.0f;
inline constexpr float kSampleBlitzY = 160.0f;
inline constexpr float kSampleBlitzLength = 250.0f;
std::string makeSampleBlitzLayout();
// The panel display: "zoreパネル_ベース", a dark plate reaching down and
// right from its node; the four slots "パネル_左上" to "パネル_右下" as grey
// squares kSamplePanelSize wide in its quadrants, their "パネル取得_" looks in
// kSamplePanelColors; the three flashes (15 frames) white squares over the
// upper left slot, gone in their last frame.
inline constexpr uint32_t kSamplePanelLayoutKey = 0x18DC1BAAu;
inline constexpr float kSamplePanelSize = 60.0f;
inline constexpr uint32_t kSamplePanelColors[4] = {0xF04040u, 0x40E040u, 0x4080F0u, 0xF0D040u};
std::string makeSamplePanelLayout();
// The rush counter: "レイアウト_イン" and "レイアウト_アウト" (10 frames each)
// hang the digit "0" on their nodes "数字1桁" and "数字2桁" at
// kSampleRushDigitX; "フラッシュ" (6 frames) a white bar over both; the
// digits "0" to "9" show d + 1 white ticks.
inline constexpr uint32_t kSampleRushCounterKey = 0xE49E6504u;
inline constexpr float kSampleRushDigitX[2] = {40.0f, 0.0f};
std::string makeSampleRushCounterLayout();
// The bonus message, the default resource and the Japanese one alike:
// "レイアウト" (180 frames) hangs a caption on "ボーナス表記", "＋" on "＋"
// and the digit "0" on "ボーナス値1" to "ボーナス値3"; "ボーナス値" is an
// empty node after them. Each caption shows a bar of its own colour, the
// digits d + 1 ticks.
inline constexpr uint32_t kSampleBonusMessageKeys[2] = {0x6E0999ABu, 0x1AB4AD84u};
inline constexpr const char* kSampleBonusCaptions[] = {
    "QuickBreak", "Aerial1", "Aerial2", "Aerial3", "Aerial4", "Aerial5", "AerialEX", "Bounus", "XBreak"};
inline constexpr uint32_t kSampleBonusColors[] = {0xF04040u, 0x40A0F0u, 0x40B0F0u, 0x40C0F0u, 0x40D0F0u,
                                                  0x40E0F0u, 0xF040F0u, 0xF0D040u, 0x40F040u};
std::string makeSampleBonusMessageLayout(uint32_t key);
// The navigator window's layout under the id the piece loads: "ミミナビ_イン"
// (20 frames), "ミミナビ_レイアウト（参考）" and "ミミナビ_アウト" (10) over the
// window's nodes, each hanging a sequence with a node "Root" ("テキスト背景" a
// grey band behind the spectrogram), "スペクトログラム（仮）" at (kSampleNaviSpectrumX,
// kSampleNaviSpectrumY) hanging green bars "スペクトログラム1" taller and wider
// than the mask; "スペクトログラム_マスク" whose node "マスク" is a
// kSampleNaviMaskWidth x kSampleNaviMaskHeight rectangle at the same place.
inline constexpr uint32_t kSampleNaviLayoutKey = 0xAADD74DCu;
inline constexpr float kSampleNaviSpectrumX = 60.0f;
inline constexpr float kSampleNaviSpectrumY = -414.0f;
inline constexpr float kSampleNaviMaskWidth = 200.0f;
inline constexpr float kSampleNaviMaskHeight = 60.0f;
// The text file "ZaRuNavi" (jp, en) of makeSampleTextFiles: "Navi NN" under
// each label "ZaRuNavi_NN".
inline constexpr int kSampleNaviMessageCount = 69;
std::string makeSampleNaviLayout();
// The skill menu's icons under the id the pieces load, centred on their
// node "Root": "必殺技_BG" a dark plate kSampleSkillIconHalfWidth either side
// and kSampleSkillIconHalfHeight up and down; "必殺技_ゲージマスク" a black
// rectangle over the same place (118 high); "必殺技_ゲージ" the yellow fill and
// "必殺技_ゲージ_シャドウ" a dark shade over it but for the bolt; "必殺技_アイコン_オン" a white
// bolt and "必殺技_アイコン_オフ" the same in grey; "必殺技_枠内側光彩" light
// bands inside the frame on its node "内側光彩"; "必殺技_枠" the grey frame;
// "必殺技_ゲージMAX_オフ" a gold plate with the white bolt and
// "必殺技_ゲージMAX_オン" the same framed in white. "ヒーリング_オフ" a dark
// green plate with a grey cross and "ヒーリング_オン" a green one with a white
// cross.
inline constexpr uint32_t kSampleSkillMenuLayoutKey = 0x59B93FECu;
inline constexpr float kSampleSkillIconHalfWidth = 60.0f;
inline constexpr float kSampleSkillIconHalfHeight = 59.0f;
// The menu itself in the same file: the selection frame "スキル選択枠_イン"
// (kSampleSkillMenuFrameInFrames), "_ループ" and "_アウト" (as long as the in),
// a white frame a little larger than an icon; the name plates "スキル名上_イン"/"_アウト"
// (node "スキル名上"), "スキル名下_イン"/"_アウト" (node "スキル名下") and
// "スキル名ハード_イン"/"_アウト" (node "スキル名ハード"), dark plates behind
// the names; the background "スキルメニューBG00_イン"/"_ループ"/"_アウト",
// "スキルメニューBG01_イン"/"_レイアウト"/"_アウト" and
// "スキルメニューBG_ハード_イン"/"_ループ"/"_アウト", dark panels.
// The text file "SkillName" (jp, en): "VIrIRIVIVA" and "Healing".
inline constexpr float kSampleSkillMenuFrameInFrames = 8.0f;
std::string makeSampleSkillMenuLayout();
// The cockpit's indicator, its banner around kSampleIndicatorY: the effects
// "OVERDRIVE_Xイン", "LEVELUP_フラッシュイン" and "EMPTY_フラッシュイン" (6, 12
// and 8 frames) white flashes narrowing to the banner, gone in their last
// frame; the 30-frame loops
// "OVERDRIVE_Xループ" (gold blocks either side), "OVERDRIVE_BGループ" and
// "LEVELUP_BGループ" (lines running along the band's edges, the latter on a
// teal band), "OVERDRIVE_BG" and "EMPTY_BG" (dark bands); "EMPTY_ループマスク"
// with the masks "ループマスク00" and "ループマスク01" either side of the
// word and "EMPTY_フレームループ" with red stripes across the banner on
// "ループ00" and "ループ01". The labels, the Japanese resource and the
// default one alike, show each word as a bar a letter: "OVER DRIVE_イン"
// (9 frames) and "LEVEL UP_イン" (12) grow it, "_レイアウト" holds it and
// "_アウト" (15) shrinks it, for "EMPTY" too.
inline constexpr uint32_t kSampleIndicatorEffectKey = 0x8737E376u;
inline constexpr uint32_t kSampleIndicatorLabelKeys[2] = {0x5F9E0990u, 0x0BE98257u};
inline constexpr float kSampleIndicatorY = 200.0f;
std::string makeSampleIndicatorEffects();
std::string makeSampleIndicatorLabels(uint32_t key);
// The acceleration lines: "加速ループ上下レイアウト" with the corner nodes
// "加速ループ_右上", "_左下", "_左上" and "_右下" at the interface's corners,
// and the 30-frame loops "加速ループ上_右左", "加速ループ下_右左" (white
// lines running leftwards along the top and bottom edges from the right
// corners) and "加速ループ上_左右", "加速ループ下_左右" (rightwards from the
// left corners).
inline constexpr uint32_t kSampleAccelerationKey = 0x384A4BA4u;
std::string makeSampleAccelerationLayout();
// The enemy vital gauges: "ザコ_下地" (dark grey, 136 x 10) and "ザコ_ゲージ"
// (white, 136 x 6), "ボス_下地" (dark grey, 188 x 16) and "ボス_ゲージ" (white,
// 188 x 4), each a quad from x 0 to its width, centred on y 0.
inline constexpr uint32_t kSampleEmVitalGaugeKey = 0x231C982Cu;
std::string makeSampleEmVitalGaugeLayout();
// The result screen. The common layouts: "レイアウト_リザルト" (a "下地"
// backdrop), "レイアウト_遷移演出" (a wipe of kSampleResultMoveFrames, the
// backdrop kept), "レイアウト_カード" with the BEST frames (each with its node
// "BEST") and the hard-mode frame, "影" and "ランク演出". The text layouts, one
// per sample language's key: "レイアウト_リザルト" and "レイアウト_カード" with
// the digit nodes "1桁目" to "8桁目", "1" to "6", "コロン1", "コロン2", the bonus
// nodes, "SCORE_カード", "HARDMODE" and "ステージ名"; the digits, the bonus
// stamps (kSampleResultStampFrames) and card marks, the 23 stage names and
// "BEST". The rank cards (ranks 0 to 5): "レイアウト_カード" with "枠",
// "XSA用_枠ライン", "ランク", "ランク_ライン", "X用_ランク発光" and "ロゴ". The
// character picture of kinds 0 and 1: "キャラ".
inline constexpr uint32_t kSampleResultCommonKey = 0x90771BE8u;
// Japanese, and every language without its own.
inline constexpr uint32_t kSampleResultTextKeys[2] = {0x54631E44u, 0x25C67B33u};
inline constexpr uint32_t kSampleResultCardKeys[6] = {0x03F44EAEu, 0x2228B27Cu, 0x405D164Au,
                                                      0x5E917A18u, 0x7CC5DDE6u, 0xE5BFEAE0u};
inline constexpr uint32_t kSampleResultCharaKey = 0x2CDDE00Cu;
inline constexpr float kSampleResultMoveFrames = 54.0f;
inline constexpr float kSampleResultStampFrames = 40.0f;
std::string makeSampleResultCommonLayout();
std::string makeSampleResultTextLayout(uint32_t key);
std::string makeSampleResultRankCard(int32_t rank);
std::string makeSampleResultChara();
// The base menu's ranking board. Its layout "スコアランキング_レイアウト"
// hangs "背景" (or "背景_ハード"), "ステージ画像マスク" (node "マスク", the
// stepped picture window), "ステージ画像効果" (or "_ハード"), "ステージ枠" and
// "スコアランキング" on their nodes; the table has the heads "スコア" and
// "タイム" (node "テキスト") and the rows "スコア01" to "スコア10" (x
// kSampleRankingColumnX[0]) and "タイム01" to "タイム10" (x [1]), each
// playing "_スコア_非選択" or "_スコア_選択" with the nodes "テキスト_ランク"
// and "テキスト_スコア". The overlay's "ベース_イン" closes a black curtain from
// top and bottom in kSampleRankingOverlayFrames, "ベース_アウト" opens it. The
// stage pictures "st01" to "st23" and "st19_アナザーzore" are plates of their
// own colours marked with the stage's number in ticks.
inline constexpr uint32_t kSampleRankingLayoutKey = 0x024FC7F4u;
inline constexpr uint32_t kSampleRankingOverlayKey = 0xB88A9D1Cu;
inline constexpr uint32_t kSampleStagePicturesKey = 0xA1F05F50u;
inline constexpr float kSampleRankingColumnX[2] = {180.0f, 620.0f};
inline constexpr float kSampleRankingOverlayFrames = 8.0f;
std::string makeSampleRankingLayout();
std::string makeSampleRankingOverlay();
std::string makeSampleStagePictures();
// The mission timer's layout: "レイアウト" hangs on the nodes "数字1" to
// "数字6" (at kSampleTimerDigitX, kSampleTimerY) the digit "0" and on ":1" and
// ":2" a colon, over a dark plate; the digits "0" to "9" are seven-segment
// figures. The low-vital warning's "瀕死演出" (60 frames) is a red border
// round the screen. The song title's "曲名表示_イン" (24 frames),
// "曲名表示_レイアウト" and "曲名表示_アウト" (10) show a dark blue plate at the
// bottom left with the node "テキスト" at (kSampleSongTextX, kSampleSongTextY).
inline constexpr uint32_t kSampleMissionTimeKey = 0x5E43C856u;
inline constexpr uint32_t kSampleDamageKey = 0x3539433Au;
inline constexpr uint32_t kSampleSongTitleKey = 0x35FDA2BEu;
inline constexpr float kSampleTimerDigitX[6] = {620.0f, 650.0f, 700.0f, 730.0f, 780.0f, 810.0f};
inline constexpr float kSampleTimerY = 460.0f;
inline constexpr float kSampleSongTextX = -880.0f;
inline constexpr float kSampleSongTextY = -440.0f;
std::string makeSampleMissionTimeLayout();
std::string makeSampleDamageLayout();
std::string makeSampleSongTitleLayout();
// The stage banners: the begin layout with the edge gradations, the line,
// the speed lines, the 67 tile nodes (triangles) in "三角タイル_イン" and
// "三角タイルアニメーション", the wipe's "マスク" (a 1920x1080 quad that covers
// the screen once carried 2245 units right) in "背景マスク", and the lives
// panel "ハードモード残機" (nodes "外光彩", "下地", "X", "テキスト") hung on
// the node of that name in "ハードモード残機_イン"; the two end layouts (the
// second with the kSampleBannerFadeFrames-frame "フェードアウト"); the words
// (a bar per letter) in Japanese and the default, with the nodes
// "START_色変", "READY_色変" and "CLEAR".
inline constexpr uint32_t kSampleBannerBeginKey = 0x38336D81u;
inline constexpr uint32_t kSampleBannerEndAKey = 0xB8E58D23u;
inline constexpr uint32_t kSampleBannerEndBKey = 0x8D023C42u;
inline constexpr uint32_t kSampleBannerWordsJaKey = 0x591B4082u;
inline constexpr uint32_t kSampleBannerWordsKey = 0xE40F4809u;
inline constexpr int kSampleBannerFadeFrames = 30;
std::string makeSampleBannerBeginLayout();
std::string makeSampleBannerEndLayout(bool second);
std::string makeSampleBannerWords(uint32_t key);
// The special-skill cut-in, drawn in the world's "Diffuse" pass: the common
// resource's "レイアウト_技名表示" (20 frames), a dark band 960 units wide
// round kSampleCutInNameY whose nodes "ラインアニメ" (a
// white line sweeping in from the left), "技名読み_ライン" (a cyan line
// above the name) and "技名_ライン" (a gold one below it) hang their lines;
// kind 0's skill-name labels in Japanese (red) and the default (blue): "技名"
// bars for the name and "技名読み" small white bars for its reading.
inline constexpr uint32_t kSampleCutInKey = 0xD6AA4728u;
inline constexpr uint32_t kSampleCutInLabelKeys[2] = {0x46A28E7Du, 0x01FF2F1Cu};
inline constexpr float kSampleCutInNameY = -110.0f;
std::string makeSampleCutInLayout();
std::string makeSampleCutInLabels(uint32_t key);
// The text file "SongName" (jp, en) of makeSampleTextFiles: "Song NN" (jp
// "曲 NN") under each label "SongNN", 00 to 15.
inline constexpr int kSampleSongCount = 16;
// The game's base sound archives by their logical names, written at their
// storage paths.
inline constexpr const char* kSampleGameSoundArchives[] = {"Sounds/OZR2", "Sounds/OZR2_VOICE",
                                                           "Sounds/OZR2_VOICE_EN"};

// A 16-frame 64x32 video at 30 frames a second with a tone track, opened by
// this name in the data root's platform folder: solid RGB (200, 40, 40) with a
// white 8x8 square that moves four pixels a frame along the top edge.
inline constexpr char kSampleVideoName[] = "E70C6371ED6A2837CF5EE89256773243";
inline constexpr uint8_t kSampleVideoColor[3] = {200, 40, 40};
std::string makeSampleVideo();

// The title screen's two layouts, in place of their boot placeholders. The
// title layout: "BG2" a dark backdrop, "BG1" a lighter one with stripes over
// it, and "タイトル" with the prompt's and the logo's nodes (the prompt's icon
// at kSampleTitlePromptPos). The menu: "レイアウト_インアニメ" a panel behind the
// items with the nodes "カーソル2" (the cursor, "カーソル" with its bar
// "アニメ") and "言語" (the language, "言語1" to "言語9" showing 1 to 9
// ticks); the confirm, language-cursor and arrow sequences are plain shapes.
inline constexpr uint32_t kSampleTitleLayoutKey = 0x9ADEF038u;
inline constexpr uint32_t kSampleTitleMenuKey = 0x4671201Cu;
inline constexpr float kSampleTitlePromptPos[2] = {0.0f, -330.0f};
inline constexpr float kSampleTitleLanguagePos[2] = {760.0f, -6.0f};
std::string makeSampleTitleLayout();
std::string makeSampleTitleMenu();

// The pause menu's layout, in place of its boot placeholder: "レイアウト_通常"
// a grey window with a white header bar (its text node "テキスト_ヘッダー"),
// the tab bar "タブベース" (four grey tabs, 174 apart from
// kSamplePauseMenuTabPos; "下地_ライン2" a plain white line), the tab
// highlight "タブ選択" (a gold bar over the first tab), the shoulder-icon
// nodes either side of the bar, and the money and mission-time label plates
// "所持金" and "ミッションタイム" with their right-aligned text nodes;
// "レイアウト_ハード" the same with the lives plate "ハードモード_残機" and its
// text node. The "PauseMenu" texts label the four pages.
inline constexpr uint32_t kSamplePauseMenuLayoutKey = 0xC88D0ED5u;
inline constexpr float kSamplePauseMenuTabPos[2] = {-480.0f, 300.0f};
std::string makeSamplePauseMenuLayout();

// The extra-weapon page's layout, in place of its boot placeholder:
// "レイアウト" places the first cell at kSampleEXWeaponCellPos (node
// "ウェポン1", with the frame objects "ウェポン_枠", "ウェポン2" a line below
// and "ウェポン3" a column right of that), the name, cursor, equipped-mark,
// description and shortcut nodes, and the escape button "ESCAPE_ボタン". Cell
// frames are outlines (dark grey not owned, blinking red in hard mode, grey
// owned, gold equipped), the cursor a white bar under the name, the marks
// small squares of six colours. "ESCAPE_アウト" shows the back button alone,
// "ESCAPE_イン" a panel with the three items and "ESCAPE_カーソル" a white bar.
inline constexpr uint32_t kSampleEXWeaponLayoutKey = 0x5313B8B5u;
inline constexpr float kSampleEXWeaponCellPos[2] = {-840.0f, 170.0f};
inline constexpr float kSampleEXWeaponLineStep = 130.0f;
inline constexpr float kSampleEXWeaponColumnStep = 430.0f;
// A weapon's first shortcut place, from its cell.
inline constexpr float kSampleEXWeaponShortcutPos[2] = {300.0f, -50.0f};
inline constexpr float kSampleEXWeaponEscapePos[2] = {420.0f, -300.0f};
std::string makeSampleEXWeaponLayout();

// The status page's layout "レイアウト": a panel with dark gauge tracks, the
// gauges "HP_ゲージ" (green), "SP_ゲージ" (cyan), "SP_ゲージMAX" (gold) and
// "EPX_ゲージ" (blue) as 700-unit bars from their nodes' left ends, the level
// digit nodes playing "LV_0" to "LV_9" (seven-bar digits), the level label
// node and the eight text nodes. The level label ("LV_言語別", gold bars) is
// one file per language; the sample has the default one.
inline constexpr uint32_t kSampleStatusLayoutKey = 0xDC733EE3u;
inline constexpr uint32_t kSampleLevelLabelKey = 0xBE712778u;
std::string makeSampleStatusLayout();
std::string makeSampleLevelLabel(uint32_t key);

// The ability page's layout "配置見本（参考用）": the page dots ("ページ" with
// "赤", "白01", "白02"), the arrows ("矢印" with "左" and "右"), the sample
// nodes (red plates, hidden by the page) with "ベース" at
// kSampleAbilityBasePos and "ベース1" one row step below, the frame node "枠"
// and the description's text node; the row "選択肢見本（参考用）" with its
// plate ("_ベース_白", or "_ベース_赤" with the red mark "02"), cursor plate
// ("_選択中_開放済み" blue, "_選択中_未開放" grey), line, check box
// ("非チェック" empty, "チェック_開放済み" green, "チェック_イン_未取得"
// gold), cursor mark and the coin, name and price nodes. The frame file holds
// "説明枠", a grey panel.
inline constexpr uint32_t kSampleAbilityLayoutKey = 0x9F3FDD0Fu;
inline constexpr uint32_t kSampleAbilityFrameKey = 0x5313B8B5u;
inline constexpr float kSampleAbilityBasePos[2] = {-860.0f, 200.0f};
inline constexpr float kSampleAbilityRowStep = 64.0f;
std::string makeSampleAbilityLayout();
std::string makeSampleAbilityFrame();

// The localised text tables, "<table>_<lang>.bin" in the game's codes "ja"
// and "en", enciphered JSON at their storage paths (getStoragePath).
struct SampleText {
    const char* table;
    const char* label;
    const char* ja;
    const char* en;
};
inline constexpr SampleText kSampleTexts[] = {
    {"System", "SYSTEM_YES", "はい", "Yes"},
    {"System", "SYSTEM_NO", "いいえ", "No"},
    {"Title", "TITLE_PRESS_START", "ボタンを押してください", "Press any button"},
    {"Title", "TITLE_NEW_GAME", "はじめから", "New game"},
};
// The HUD tests' text file "HudTest" in the text system's codes:
// "HudTest_jp.bin" and "HudTest_en.bin".
inline constexpr char kSampleHudTextFile[] = "HudTest";
struct SampleHudText {
    const char* label;
    const char* jp;
    const char* en;
};
inline constexpr SampleHudText kSampleHudTexts[] = {{"A", "エー", "A"}};
// The talk file "Talk", in the text system's codes: "Talk_jp.bin" and
// "Talk_en.bin", one two-page sequence "Talk_00".
struct SampleTalkPage {
    const char* label;
    const char* tag;
    const char* jp;
    const char* en;
};
inline constexpr SampleTalkPage kSampleTalkPages[] = {
    {"Talk_00_00", "<chara/1/A>", "こんにちは、パイロット。", "Hello, pilot."},
    {"Talk_00_01", "", "出撃の準備はいい？", "Ready for launch?"},
};
// The opening demo's pages: label 0 for a normal game, 1 for a hard one.
inline constexpr SampleTalkPage kSampleOpeningPages[] = {
    {"OpningDemo_00_00", "<chara/1/A>", "ようこそ、新しいパイロット。", "Welcome, new pilot."},
    {"OpningDemo_00_01", "", "最初の任務が待っている。", "Your first mission is waiting."},
    {"OpningDemo_01_00", "<chara/1/A>", "また会えたね。", "We meet again."},
};
// The first areas' talks: "Demo_01" (the start demo's talks 0 to 2),
// "Demo_02" and "Demo_03" (talk 0), short lines in both languages.
inline constexpr SampleTalkPage kSampleDemo01Pages[] = {
    {"Demo_01_00_00", "<chara/1/A>", "体力が減っている。", "Your vital is low."},
    {"Demo_01_01_00", "<chara/1/A>", "その調子だ。", "That's it."},
    {"Demo_01_02_00", "<chara/1/A>", "よし、出発だ。", "Good, let's go."},
};
inline constexpr SampleTalkPage kSampleDemo02Pages[] = {
    {"Demo_02_00_00", "<chara/1/A>", "次のエリアだ。", "On to the next area."},
};
inline constexpr SampleTalkPage kSampleDemo03Pages[] = {
    {"Demo_03_00_00", "<chara/1/A>", "気をつけて。", "Be careful."},
};
// Stage 02's first area (the area table's key): "Start" and the fall
// event's points, with the fall's end below and right of its line.
inline constexpr uint32_t kSampleStage02AreaKey = 0x3D30E186u;
// The save and load indicator (0x65E80EA4, boot folder): "セーブ" spins four
// squares (one lit every 8 frames) at kSampleSaveLoadIconPos with the node
// "テキスト（右揃え）_SAVING…" 40 units left of them, "ロード_アイコン" the same
// squares alone, "ロード_ライン" a white line along the bottom. The title
// picture of our own ids: "eye", a dark blue 1920 x 1080 backdrop, with the
// node "タイトルロゴ" at kSampleTitleLogoPos, and the same without that node.
inline constexpr uint32_t kSampleSaveLoadIndicatorKey = 0x65E80EA4u;
inline constexpr float kSampleSaveLoadIconPos[2] = {860.0f, -480.0f};
inline constexpr uint32_t kSampleTitlePictureKey = 0x54495431u;
inline constexpr uint32_t kSampleTitlePictureNoLogoKey = 0x54495430u;
inline constexpr float kSampleTitleLogoPos[2] = {0.0f, 200.0f};
std::string makeSampleSaveLoadIndicator();
std::string makeSampleTitlePicture(bool logoNode);
// The staff credits: the two end-roll layouts (base menu folder) with
// "エンドロールNB_レイアウト" (nodes "テキスト中心" and "一枚絵", the anchor's own
// red frame hidden by the credits) and the cards "一枚絵01" to "一枚絵18" (a
// colour each, its number as white ticks); the credit file "Credit" (jp, en)
// with a title, two sections and the closing pages.
inline constexpr uint32_t kSampleCreditLayouts[] = {0x07830F3Du, 0xFA22DF25u};
inline constexpr float kSampleCreditTextCentre[2] = {-200.0f, 0.0f};
inline constexpr float kSampleCreditPicturePos[2] = {560.0f, 0.0f};
inline constexpr int kSampleCreditPictureCount = 18;
std::string makeSampleCreditLayout(uint32_t key);
inline constexpr SampleTalkPage kSampleCreditEntries[] = {
    {"TITLE", "", "スタッフ", "STAFF"},
    {"LABEL_00_00", "", "ディレクション", "Direction"},
    {"LABEL_00_00_00", "", "山田 (リード)", "Ada Example (lead)"},
    {"LABEL_00_00_01_PRE", "", "協力", "with"},
    {"LABEL_00_00_01", "", "佐藤", "Ben Sample"},
    {"LABEL_01_00", "<return>", "音楽", "Music"},
    {"LABEL_01_00_00", "", "鈴木 (サウンド)", "Cleo Placeholder (sound)"},
    {"COPY_RIGHT", "", "サンプルデータ", "Sample data, free to share"},
    {"THANKS", "", "ありがとう", "Thank you for playing"},
};
// The storage path and the enciphered bytes of every text table file, the
// talk files among them.
std::vector<std::pair<std::string, std::string>> makeSampleTextFiles();

// The event list and the event data files, plain files under their logical
// names ("Event/..."), which the storage-path table keeps: "SampleWait" (id 1)
// waits 30 frames (WAIT_FRAME), then runs the test event (TEST_EVENT);
// "SampleText" (id 2) shows the text "Sample" (TEXT_SET_TEXT, word 0 = 1) and
// waits for it (WAIT_TEXT); "SampleDemo10" (id 3) boots the tenth demo's
// character (kind 0x6004E, mode 0) as work 3 at kSampleDemo10Point and plays
// its normal flow: for each of kSampleDemo10Actions an ACTION_WORK and a
// WAIT_WORK, then the battle end's action and REMOVE_WORK.
struct SampleEvent {
    uint32_t id;
    const char* name;
};
inline constexpr SampleEvent kSampleEvents[] = {{1, "SampleWait"}, {2, "SampleText"}, {3, "SampleDemo10"},
                                                {101, "SampleDemo01"}};
inline constexpr uint32_t kSampleDemo10WorkNo = 3;
inline constexpr float kSampleDemo10Point[3] = {850.0f, 256.0f, 0.0f};
inline constexpr uint32_t kSampleDemo10Actions[] = {0xA7999384u, 0xF0DE9032u, 0xA257C527u, 0x5C04153Cu,
                                                    0xDE5C062Eu};
inline constexpr uint32_t kSampleDemo10BattleEnd = 0x1DE181CAu;
std::vector<std::pair<std::string, std::string>> makeSampleEventFiles();

// Where a node is stored under the data root: "Common/" and its key as eight
// lower-case hexadecimal digits.
std::string sampleStoragePath(uint32_t key);

// Writes every file of the tree under the data root, enciphered with the
// file's read key and deflated. False with a message when a file cannot be
// written.
bool writeSampleData(const std::string& root, std::string& error);

// The data-tree file table image of the tree.
std::vector<uint8_t> makeSampleTableImage();

// The C++ initialiser of the table image that the engine compiles in.
std::string writeSampleTableSource(const std::vector<uint8_t>& image);

} // namespace tools
