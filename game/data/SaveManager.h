#pragma once
// The save manager: all persistent progress in memory, and its files. One
// system block ("zq2sys") and twenty game slots ("zq2game00" to "zq2game19";
// 0-9 normal play, 10-19 hard mode), each stored in a file of its own in the
// user's data folder: a 1024-byte header, then the block through the keyed
// save-payload transform, guarded by two 16-bit sums over its first 512 bytes.
//
// Game code never touches files: it edits the blocks through getSystemData and
// getGameData, marks what it changed dirty, and begins an operation. The
// operation then runs frame by frame in update (a save waits for its writer
// thread) and lasts at least 60 frames so that the indicator can be seen;
// callers wait until getState() is kStateIdle again. A save writes each file
// once, whole, through the atomic writer, so a crash leaves the old file or
// the new one. A file that fails its checks changes nothing in memory and is
// set aside before anything can overwrite it.
//
// Result of the last file step (getResult):
//   0 none yet, 1 written or read, 2 the writer failed, 3 no file to read,
//   4 reserved word not 0, 5 wrong version, 6 wrong length or size field,
//   7 not a save file, 8 a checksum differs, 9 the operation did no file step.

#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PadMap;

namespace Save {

inline constexpr uint32_t kSystemDataSize = 3072;
inline constexpr uint32_t kGameDataSize = 16384;
inline constexpr uint32_t kGameSlotCount = 20;
inline constexpr uint32_t kHeaderSize = 1024;
inline constexpr uint32_t kSaveVersion = 21091600;
// Only this much of a payload is summed.
inline constexpr uint32_t kSummedBytes = 512;

enum Result : int32_t {
    kResultNone = 0,
    kResultOk = 1,
    kResultWriteFailed = 2,
    kResultOpenFailed = 3,
    kResultReserved = 4,
    kResultVersion = 5,
    kResultSize = 6,
    kResultTag = 7,
    kResultChecksum = 8,
    kResultNoStep = 9,
};

// Fields of the system block.
inline constexpr uint32_t kSystemFlagsOffset = 128;
inline constexpr uint32_t kFrameRateModeOffset = 132;
// The file selection's starting cursor, one byte per mode.
inline constexpr uint32_t kLastNormalSlotOffset = 144;
inline constexpr uint32_t kLastHardSlotOffset = 145;
inline constexpr uint32_t kLanguageOffset = 256;
inline constexpr uint32_t kPadButtonConfigOffset = 512;
inline constexpr int kPadButtonConfigCount = 7;
inline constexpr uint32_t kOptionBitsOffset = 576;
inline constexpr uint32_t kToggleOptionOffset = 580;
inline constexpr uint32_t kThreeWayOptionOffset = 581;
inline constexpr uint32_t kSwapConfirmOffset = 582;
inline constexpr uint32_t kVoiceColumnOffset = 644;
// Fields of a game slot.
// Unsigned 32-bit.
inline constexpr uint32_t kMoneyOffset = 128;
inline constexpr uint32_t kLivesOffset = 0x84;
inline constexpr uint32_t kSlotSwitchOffset = 136;
// Bit m - 1 set once mission m is open on the base menu.
inline constexpr uint32_t kOpenMissionsOffset = 0x98;
// The base menu's mission cursor, one byte.
inline constexpr uint32_t kLastMissionOffset = 0xC4;
// The base menu's "new" marks, one bit each.
inline constexpr uint32_t kNoticesOffset = 0xC8;
inline constexpr uint32_t kNewMissionsNoticeBit = 0;
inline constexpr uint32_t kNewTalkNoticeBit = 1;
inline constexpr uint32_t kNewSongsNoticeBit = 2;
// Bit m - 1 set once mission m has been cleared.
inline constexpr uint32_t kClearedMissionsOffset = 156;
inline constexpr uint32_t kFlagBlockOffset = 160;
inline constexpr uint32_t kGameFlagsOffset = 192;
inline constexpr uint32_t kLevelOffset = 2176;
// The equipped EX weapon, then its six stick shortcuts (255 for none).
inline constexpr uint32_t kEquippedExWeaponOffset = 2184;
inline constexpr uint32_t kExShortcutOffset = 2185;
// Bit n set once EX weapon n (0 to 6) has been obtained.
inline constexpr uint32_t kObtainedExWeaponsOffset = 2192;
inline constexpr uint32_t kAbilityOffset = 2196;
inline constexpr uint32_t kAbility2Offset = 2200;
// The ranking block of stage s at kRankingOffset + kRankingStride * s: ten
// scores, then ten times, 16 bytes each.
inline constexpr uint32_t kRankingOffset = 2304;
inline constexpr uint32_t kRankingStride = 320;

// The tag at the start of every save file.
uint32_t getSaveTag();
// The 16-bit sum of the first 512 bytes: a carry out of 16 bits sets bit 0.
uint16_t calcPayloadSum(const uint8_t* payload, size_t size);
// Seconds since 1970; at least 1, so that 0 means never saved.
uint64_t getSaveTime();
// The whole file for a block: header with both sums, then the transformed
// payload, whose first-save and last-save times (offsets 0 and 8) are set in
// the copy only: the first when it is 0.
std::vector<uint8_t> buildSaveFile(const uint8_t* block, uint32_t size, uint64_t now);
// Checks a file's bytes in the order of the result codes and, when it is
// accepted, restores its payload over `block` (`size` bytes). On any failure
// the block is unchanged.
Result readSaveFile(std::span<const uint8_t> file, uint8_t* block, uint32_t size);

// The defaults of a slot; the first two abilities only in slots below 10.
void initGameData(uint8_t* block, uint32_t slot);
// The defaults of the system block, the language from the platform.
void initSystemData(uint8_t* block);
// Puts loaded values that index tables back to their defaults (levels above 99 become 99).
void repairSystemData(uint8_t* block);
void repairGameData(uint8_t* block);

class cManager : public QorTSingleton<cManager> {
public:
    // Kept for the sound and music code, which lays its fields over the blocks.
    static constexpr uint32_t kSystemDataSize = Save::kSystemDataSize;
    static constexpr uint32_t kSoundSettingsOffset = 640;
    static constexpr uint32_t kGameSlotCount = Save::kGameSlotCount;
    static constexpr uint32_t kGameDataSize = Save::kGameDataSize;
    static constexpr uint32_t kFlagWordOffset = 3456;
    static constexpr uint32_t kSongObtainedOffset = 15800;
    static constexpr uint32_t kSongSelectedOffset = 15804;

    // The slot argument that stands for the current slot.
    static constexpr uint32_t kCurrentSlot = 20;
    enum State : int32_t { kStateBegin = 0, kStateIdle = 1, kStateSaving = 2, kStateLoading = 3 };

    // Idle, with every block at its defaults.
    cManager();
    ~cManager() override;

    // Ends the manager without saving; a writer already started finishes on its own.
    static void terminate();

    uint8_t* getSystemData() { return mSystemData; }
    // The slot's block; 20 gives the current slot's, as does any index of 20 or more.
    uint8_t* getGameData(uint32_t slot);
    uint8_t* getCurrentGameData() { return getGameData(kCurrentSlot); }
    // Any value; an index of 20 or more reads as slot 0.
    void setCurrentSlot(uint32_t slot) { mCurrentSlot = slot; }
    uint32_t getCurrentSlot() const { return mCurrentSlot; }
    // 20 becomes the current slot; 0 for anything out of range.
    uint32_t resolveSlotIndex(uint32_t slot) const;
    // The slot's play time in 1/120 s, kept beside the blocks; an index of 20 or more gives slot 0's.
    uint64_t& getPlayTime(uint32_t slot) { return mPlayTime[slot < kGameSlotCount ? slot : 0]; }

    void markSystemDirty() { mSystemDirty = true; }
    void markCurrentSlotDirty();
    bool isSystemDirty() const { return mSystemDirty; }
    bool isSlotDirty(uint32_t slot) const;
    bool isAnyDirty() const;

    // Every block to its defaults, the current slot 0; no flag is set.
    void resetAll();
    // The slot to its defaults; the current slot becomes dirty.
    void resetGameData(uint32_t slot);
    // Copies one slot over another; the current slot becomes dirty.
    void copyGameData(uint32_t from, uint32_t to);

    // Each returns false and does nothing unless the manager is idle (and, for
    // the first two, something is dirty).
    // Saves the system block when dirty, then each dirty slot in order,
    // stopping at the first that fails.
    bool beginWithAnySave();
    bool beginWithSystemFlag();
    bool beginSlotSave(uint32_t slot);
    // Loads the system block and then every slot.
    bool beginLoadAll();

    // One frame of the running operation: the elapsed counter advances by the
    // frame scale (1 per frame at the normal rate), then the steps run.
    void update(float frameScale);

    int32_t getState() const { return mState; }
    int32_t getResult() const { return mResult; }
    float getElapsed() const { return mElapsed; }
    int32_t getFrameRateMode() const;
    // True without a manager, or with a current slot of 10 or more.
    static bool isHardSlot();
    // 0 to 4: 4 in hard mode, else from game flags 1, 9 and 8.
    int32_t getProgressLevel();
    // Each of the first nine bytes of the flag block has its low four bits set.
    bool isFlagBlockComplete();
    bool getCurrentSlotBit();

    // The files of the blocks.
    static std::string getSystemPath();
    static std::string getSlotPath(uint32_t slot);
    // Differs between managers, even at the same address.
    uint32_t getSerial() const { return mSerial; }

private:
    enum class Step { System, Slots, Single, Finish };
    static constexpr int32_t kSystemTarget = -1;

    bool startOperation(int32_t state, int32_t mode, uint32_t slot);
    void runSteps();
    // Starts writing the block on the writer's thread.
    void startSave(int32_t target);
    void finishSave(bool failed);
    void load(int32_t target);
    uint8_t* blockOf(int32_t target);
    bool& dirtyFlagOf(int32_t target);

    uint8_t mSystemData[Save::kSystemDataSize] = {};
    std::vector<uint8_t> mGameData;
    uint32_t mCurrentSlot = 0;
    bool mSystemDirty = false;
    bool mDirty[Save::kGameSlotCount] = {};
    int32_t mState = kStateIdle;
    int32_t mResult = kResultNone;
    int32_t mMode = 1;
    uint32_t mOperationSlot = 0;
    float mElapsed = 0.0f;
    Step mStep = Step::Finish;
    int32_t mPendingTarget = kSystemTarget;
    QorTSharedPointer<QorSStorageEng::QorWriter> mWriter;
    uint64_t mPlayTime[Save::kGameSlotCount] = {};
    // Tells the manager apart from an earlier one at the same address.
    uint32_t mSerial = 0;
};

// Bits 2 and 3 of the option word, and the option byte.
bool getOptionBit2();
bool getOptionBit3();
uint8_t getToggleOption();

} // namespace Save

class QorTaskNode;

// Creates the manager with the default data when none exists, and then puts
// the task that runs its operations each frame under `taskRoot` (when given).
// The task leaves the tree once its manager has been terminated.
Save::cManager* createSaveManager(QorTaskNode* taskRoot = nullptr);

// The current game slot's record; null without a save manager.
uint8_t* getCurrentSlotData();

// Hard mode applies: only with a running scene; then without a save manager,
// or with a current slot of 10 or more.
bool isHardMode(bool sceneRunning);
// Bit n of the current slot's game flags.
bool getGameFlag(uint32_t n);
// Sets it; the slot is marked changed only when the bit was clear.
void setGameFlag(uint32_t n);
// Sets bit n mod 32 of word n / 32.
void setFlagBit(uint32_t* words, uint32_t n);

// Abilities of the current slot: active when set in both ability words;
// never without a current slot, nor for a number outside 0-31.
bool isAbilityActive(int n);
bool isAbility21Active();
bool isAbility22Active();
bool isAbility23Active();
bool isAbility24Active();
bool isAbility25Active();

// Gives the seven configurable pad buttons (30, 28, 29, 31, 35, 34, 32) the
// calibrated code of their assigned calibration entry, and the map the
// calibration's device. `calibration` is the device id and 24 codes; nothing
// without a map or a calibration.
void applyPadButtonConfig(const int32_t* assignment, const int32_t* calibration, PadMap* map);
