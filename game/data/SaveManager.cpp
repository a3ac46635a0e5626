#include "game/data/SaveManager.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorSavePayload.h"
#include "engine/resource/QorWriter.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTaskNode.h"
#include "game/data/KeyboardAssignment.h"
#include "game/data/cOZR2Suffix.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace Save {

namespace {

constexpr uint32_t kLastLanguage = 12;
constexpr uint8_t kMaxLevel = 99;
constexpr int32_t kPadButtonDefaults[kPadButtonConfigCount] = {6, 4, 8, 9, 10, 11, 7};
constexpr uint8_t kPadButtons[kPadButtonConfigCount] = {30, 28, 29, 31, 35, 34, 32};
constexpr float kMinimumFrames = 60.0f;

// Host order is little-endian on every target, as the stored fields are.
void storeLE32(uint8_t* p, uint32_t value) {
    storeUnaligned(p, value);
}
void storeLE16(uint8_t* p, uint16_t value) {
    storeUnaligned(p, value);
}
void storeLE64(uint8_t* p, uint64_t value) {
    storeUnaligned(p, value);
}

uint8_t voiceColumnOf(uint8_t language) {
    return language == 0 || language == 9 || language == 10 || language == 11 ? 0 : 1;
}

const char* describe(Result result) {
    switch (result) {
    case kResultReserved:
        return "the header's reserved word is not 0";
    case kResultVersion:
        return "it has another version";
    case kResultSize:
        return "its length is wrong";
    case kResultTag:
        return "it is not a save file";
    default:
        return "a checksum differs";
    }
}

} // namespace

uint32_t getSaveTag() {
    static const uint32_t tag = calcNameHash("ozr2");
    return tag;
}

uint16_t calcPayloadSum(const uint8_t* payload, size_t size) {
    uint32_t sum = 0;
    const size_t count = size < kSummedBytes ? size : kSummedBytes;
    for (size_t i = 0; i < count; ++i) {
        sum += payload[i];
        sum = (sum | (sum >> 16)) & 0xFFFF;
    }
    return static_cast<uint16_t>(sum);
}

uint64_t getSaveTime() {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    return now < 2 ? 1 : static_cast<uint64_t>(now);
}

std::vector<uint8_t> buildSaveFile(const uint8_t* block, uint32_t size, uint64_t now) {
    std::vector<uint8_t> file(kHeaderSize + size_t(size), 0);
    uint8_t* header = file.data();
    uint8_t* payload = header + kHeaderSize;
    storeLE32(header, getSaveTag());
    storeLE32(header + 4, kHeaderSize + size);
    storeLE32(header + 12, kSaveVersion);
    std::memcpy(payload, block, size);
    storeLE64(payload + 8, now);
    if (loadLE64(payload) == 0) storeLE64(payload, now);
    storeLE16(header + 10, calcPayloadSum(payload, size));
    transformSavePayload(kSavePayloadKey1, payload, size);
    transformSavePayload(kSavePayloadKey2, payload, size);
    storeLE16(header + 8, calcPayloadSum(payload, size));
    return file;
}

Result readSaveFile(std::span<const uint8_t> file, uint8_t* block, uint32_t size) {
    const size_t total = size_t(kHeaderSize) + size;
    if (file.size() != total) return kResultSize;
    const uint8_t* header = file.data();
    if (loadLE32(header) != getSaveTag()) return kResultTag;
    if (loadLE32(header + 4) != total) return kResultSize;
    if (loadLE32(header + 16) != 0) return kResultReserved;
    if (loadLE32(header + 12) != kSaveVersion) return kResultVersion;
    std::vector<uint8_t> payload(file.begin() + kHeaderSize, file.end());
    if (calcPayloadSum(payload.data(), size) != loadLE16(header + 8)) return kResultChecksum;
    restoreSavePayload(kSavePayloadKey2, payload.data(), size);
    restoreSavePayload(kSavePayloadKey1, payload.data(), size);
    if (calcPayloadSum(payload.data(), size) != loadLE16(header + 10)) return kResultChecksum;
    std::memcpy(block, payload.data(), size);
    return kResultOk;
}

void initGameData(uint8_t* block, uint32_t slot) {
    std::memset(block, 0, kGameDataSize);
    block[132] = 2;
    storeLE32(block + 152, 1);
    storeLE32(block + 204, 1);
    storeLE32(block + 208, 1);
    block[kLevelOffset] = 1;
    static constexpr uint8_t kWeaponBytes[7] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(block + 2185, kWeaponBytes, sizeof kWeaponBytes);
    storeLE32(block + 2192, 1);
    const uint32_t abilities = slot < 10 ? 3 : 0;
    storeLE32(block + kAbilityOffset, abilities);
    storeLE32(block + kAbility2Offset, abilities);
    // 32 ranking records of two lists of ten 16-byte entries: 64-bit values all set.
    for (uint32_t entry = 0; entry < 32 * 20; ++entry) storeLE64(block + 2304 + entry * 16 + 8, ~uint64_t(0));
    storeLE32(block + 12548, 0xFFFFFFFFu);
}

void initSystemData(uint8_t* block) {
    std::memset(block, 0, kSystemDataSize);
    const uint8_t language = static_cast<uint8_t>(getDefaultLanguage());
    block[kLanguageOffset] = language;
    for (int i = 0; i < kPadButtonConfigCount; ++i)
        storeLE32(block + kPadButtonConfigOffset + 4 * i, uint32_t(kPadButtonDefaults[i]));
    storeLE32(block + kOptionBitsOffset, 5);
    block[kThreeWayOptionOffset] = 2;
    for (uint32_t i = 0; i < 4; ++i) block[cManager::kSoundSettingsOffset + i] = 8;
    block[kVoiceColumnOffset] = voiceColumnOf(language);
}

void repairSystemData(uint8_t* block) {
    for (int i = 0; i < kPadButtonConfigCount; ++i) {
        uint8_t* entry = block + kPadButtonConfigOffset + 4 * i;
        if (loadLE32(entry) >= 24) storeLE32(entry, uint32_t(kPadButtonDefaults[i]));
    }
    if (block[kLanguageOffset] > kLastLanguage)
        block[kLanguageOffset] = static_cast<uint8_t>(getDefaultLanguage());
    if (loadLE32(block + kFrameRateModeOffset) > 1) storeLE32(block + kFrameRateModeOffset, 0);
    if (block[kThreeWayOptionOffset] > 2) block[kThreeWayOptionOffset] = 2;
    if (block[kVoiceColumnOffset] > 1) block[kVoiceColumnOffset] = voiceColumnOf(block[kLanguageOffset]);
}

void repairGameData(uint8_t* block) {
    if (block[kLevelOffset] > kMaxLevel) block[kLevelOffset] = kMaxLevel;
}

cManager::cManager() : mGameData(size_t(kGameSlotCount) * kGameDataSize) {
    static uint32_t serial = 0;
    mSerial = ++serial;
    resetAll();
}

cManager::~cManager() = default;

void cManager::terminate() {
    destroy();
}

uint8_t* cManager::getGameData(uint32_t slot) {
    return mGameData.data() + size_t(resolveSlotIndex(slot)) * kGameDataSize;
}

uint32_t cManager::resolveSlotIndex(uint32_t slot) const {
    if (slot == kCurrentSlot) slot = mCurrentSlot;
    return slot < kGameSlotCount ? slot : 0;
}

void cManager::markCurrentSlotDirty() {
    mDirty[resolveSlotIndex(kCurrentSlot)] = true;
}

bool cManager::isSlotDirty(uint32_t slot) const {
    return mDirty[resolveSlotIndex(slot)];
}

bool cManager::isAnyDirty() const {
    if (mSystemDirty) return true;
    for (bool dirty : mDirty)
        if (dirty) return true;
    return false;
}

void cManager::resetAll() {
    initSystemData(mSystemData);
    for (uint32_t slot = 0; slot < kGameSlotCount; ++slot) initGameData(getGameData(slot), slot);
    mCurrentSlot = 0;
}

void cManager::resetGameData(uint32_t slot) {
    const uint32_t index = resolveSlotIndex(slot);
    initGameData(getGameData(index), index);
    markCurrentSlotDirty();
}

void cManager::copyGameData(uint32_t from, uint32_t to) {
    const uint8_t* source = getGameData(from);
    uint8_t* target = getGameData(to);
    if (source != target) std::memcpy(target, source, kGameDataSize);
    markCurrentSlotDirty();
}

bool cManager::startOperation(int32_t state, int32_t mode, uint32_t slot) {
    if (mState != kStateIdle) return false;
    mResult = kResultNone;
    mElapsed = 0.0f;
    mMode = mode;
    mOperationSlot = slot;
    mStep = mode == 0 ? Step::System : Step::Single;
    mState = state;
    return true;
}

bool cManager::beginWithAnySave() {
    return isAnyDirty() && startOperation(kStateSaving, 0, 0);
}

bool cManager::beginWithSystemFlag() {
    return mSystemDirty && startOperation(kStateSaving, 1, 0);
}

bool cManager::beginSlotSave(uint32_t slot) {
    return startOperation(kStateSaving, 2, resolveSlotIndex(slot));
}

bool cManager::beginLoadAll() {
    return startOperation(kStateLoading, 0, 0);
}

void cManager::update(float frameScale) {
    if (mState != kStateSaving && mState != kStateLoading) return;
    mElapsed += frameScale;
    runSteps();
}

void cManager::runSteps() {
    const bool saving = mState == kStateSaving;
    for (;;) {
        if (mWriter) {
            if (!mWriter->isFinished()) return;
            finishSave(mWriter->isFailed());
            continue;
        }
        switch (mStep) {
        case Step::System:
            mMode = 1;
            mStep = Step::Slots;
            mOperationSlot = 0;
            if (!saving)
                load(kSystemTarget);
            else if (mSystemDirty)
                startSave(kSystemTarget);
            break;
        case Step::Slots:
            mMode = 2;
            if (mOperationSlot >= kGameSlotCount) {
                mStep = Step::Finish;
            } else if (!saving) {
                load(int32_t(mOperationSlot++));
            } else if (!mDirty[mOperationSlot]) {
                ++mOperationSlot;
            } else {
                startSave(int32_t(mOperationSlot));
            }
            break;
        case Step::Single:
            mStep = Step::Finish;
            startSave(mMode == 1 ? kSystemTarget : int32_t(mOperationSlot));
            break;
        case Step::Finish:
            if (mElapsed < kMinimumFrames) return;
            if (mResult == kResultNone) mResult = kResultNoStep;
            mState = kStateIdle;
            return;
        }
    }
}

uint8_t* cManager::blockOf(int32_t target) {
    return target == kSystemTarget ? mSystemData : getGameData(uint32_t(target));
}

bool& cManager::dirtyFlagOf(int32_t target) {
    return target == kSystemTarget ? mSystemDirty : mDirty[target];
}

std::string cManager::getSystemPath() {
    return platform::userDataFolder() + "/zq2sys";
}

std::string cManager::getSlotPath(uint32_t slot) {
    char name[16];
    std::snprintf(name, sizeof name, "/zq2game%02u", slot % kGameSlotCount);
    return platform::userDataFolder() + name;
}

void cManager::startSave(int32_t target) {
    mPendingTarget = target;
    const uint32_t size = target == kSystemTarget ? kSystemDataSize : kGameDataSize;
    const std::vector<uint8_t> file = buildSaveFile(blockOf(target), size, getSaveTime());
    const std::string path = target == kSystemTarget ? getSystemPath() : getSlotPath(uint32_t(target));
    platform::makeFolders(platform::userDataFolder());
    mWriter =
        QorSStorageEng::requestWrite(LOCATION_ABSOLUTE, path.c_str(), file.data(), uint32_t(file.size()));
    if (!mWriter) finishSave(true);
}

void cManager::finishSave(bool failed) {
    mWriter.reset();
    // A failed block stays dirty, so that the next save tries it again.
    mResult = failed ? kResultWriteFailed : kResultOk;
    if (!failed) dirtyFlagOf(mPendingTarget) = false;
    // Saving everything stops at the first slot that could not be written.
    if (failed && mStep == Step::Slots && mPendingTarget != kSystemTarget)
        mStep = Step::Finish;
    else if (mStep == Step::Slots && mPendingTarget != kSystemTarget)
        ++mOperationSlot;
}

void cManager::load(int32_t target) {
    const uint32_t size = target == kSystemTarget ? kSystemDataSize : kGameDataSize;
    const std::string path = target == kSystemTarget ? getSystemPath() : getSlotPath(uint32_t(target));
    // A folder opens for reading on this system but is no file of ours.
    FILE* file = platform::isFolder(path) ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
        mResult = kResultOpenFailed;
        return;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::vector<uint8_t> bytes;
    bool readable = length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    // A file of another length is refused without reading it.
    if (readable && length == long(kHeaderSize + size)) {
        bytes.resize(size_t(length));
        readable = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!readable) {
        mResult = kResultOpenFailed;
        return;
    }
    const Result result = readSaveFile(bytes, blockOf(target), size);
    mResult = result;
    if (result != kResultOk) {
        // Keep the user's file out of the way of the next save.
        platform::setAsideBadFile(path, describe(result));
        return;
    }
    if (target == kSystemTarget)
        repairSystemData(mSystemData);
    else
        repairGameData(blockOf(target));
    dirtyFlagOf(target) = false;
}

bool cManager::isHardSlot() {
    const cManager* save = getInstance();
    return !save || save->mCurrentSlot >= 10;
}

int32_t cManager::getFrameRateMode() const {
    return loadLEI32(mSystemData + kFrameRateModeOffset);
}

int32_t cManager::getProgressLevel() {
    if (mCurrentSlot >= 10) return 4;
    const uint32_t flags = loadLE32(getCurrentGameData() + kGameFlagsOffset);
    if (flags & (1u << 1)) return 3;
    if (flags & (1u << 9)) return 2;
    if (flags & (1u << 8)) return 1;
    return 0;
}

bool cManager::isFlagBlockComplete() {
    const uint8_t* block = getCurrentGameData() + kFlagBlockOffset;
    for (int i = 0; i < 9; ++i)
        if ((block[i] & 0x0F) != 0x0F) return false;
    return true;
}

bool cManager::getCurrentSlotBit() {
    return (getCurrentGameData()[kSlotSwitchOffset] & 1) != 0;
}

namespace {

uint32_t optionBits() {
    cManager* save = cManager::getInstance();
    return save ? loadLE32(save->getSystemData() + kOptionBitsOffset) : 0;
}

} // namespace

bool getOptionBit2() {
    return (optionBits() & 4) != 0;
}

bool getOptionBit3() {
    return (optionBits() & 8) != 0;
}

uint8_t getToggleOption() {
    cManager* save = cManager::getInstance();
    return save ? save->getSystemData()[kToggleOptionOffset] : 0;
}

} // namespace Save

namespace {

// Runs the manager's operation one frame per walk, advanced by the
// application's frame scale; finishes once its manager has gone.
class SaveManagerTask : public QorTaskNode {
public:
    explicit SaveManagerTask(uint32_t serial) : mSerial(serial) {}
    bool update() override {
        Save::cManager* save = Save::cManager::getInstance();
        if (!save || save->getSerial() != mSerial) return true;
        const QorSApplication* application = QorSApplication::getInstance();
        save->update(application ? application->speed : 1.0f);
        return false;
    }

private:
    uint32_t mSerial;
};

} // namespace

Save::cManager* createSaveManager(QorTaskNode* taskRoot) {
    if (Save::cManager* save = Save::cManager::getInstance()) return save;
    Save::cManager* save = Save::cManager::create();
    if (taskRoot) taskRoot->addChild(new SaveManagerTask(save->getSerial()));
    return save;
}

uint8_t* getCurrentSlotData() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? save->getCurrentGameData() : nullptr;
}

bool isHardMode(bool sceneRunning) {
    return sceneRunning && Save::cManager::isHardSlot();
}

bool getGameFlag(uint32_t n) {
    Save::cManager* save = Save::cManager::getInstance();
    const uint64_t offset = Save::kGameFlagsOffset + 4 * uint64_t(n / 32);
    if (!save || !isInside(offset, 4, Save::kGameDataSize)) return false;
    return (loadLE32(save->getCurrentGameData() + offset) >> (n % 32) & 1) != 0;
}

void setGameFlag(uint32_t n) {
    Save::cManager* save = Save::cManager::getInstance();
    const uint64_t offset = Save::kGameFlagsOffset + 4 * uint64_t(n / 32);
    if (!save || !isInside(offset, 4, Save::kGameDataSize)) return;
    uint8_t* word = save->getCurrentGameData() + offset;
    const uint32_t bit = 1u << (n % 32);
    if (loadLE32(word) & bit) return;
    storeUnaligned<uint32_t>(word, loadLE32(word) | bit);
    save->markCurrentSlotDirty();
}

void setFlagBit(uint32_t* words, uint32_t n) {
    words[n / 32] |= 1u << (n % 32);
}

bool isAbilityActive(int n) {
    const uint8_t* data = getCurrentSlotData();
    // The ability words have 32 bits: no other number is ever active.
    if (!data || n < 0 || n >= 32) return false;
    const uint32_t bit = 1u << n;
    return (loadLE32(data + Save::kAbilityOffset) & bit) && (loadLE32(data + Save::kAbility2Offset) & bit);
}

bool isAbility21Active() {
    return isAbilityActive(21);
}
bool isAbility22Active() {
    return isAbilityActive(22);
}
bool isAbility23Active() {
    return isAbilityActive(23);
}
bool isAbility24Active() {
    return isAbilityActive(24);
}
bool isAbility25Active() {
    return isAbilityActive(25);
}

void applyPadButtonConfig(const int32_t* assignment, const int32_t* calibration, PadMap* map) {
    if (!assignment || !calibration || !map) return;
    map->mDeviceId = calibration[0];
    for (int i = 0; i < Save::kPadButtonConfigCount; ++i) {
        const int32_t entry = assignment[i];
        // The loaded assignment is repaired; an entry changed since in memory must still not index past the
        // codes.
        if (entry < 0 || entry >= 24) continue;
        const uint8_t button = Save::kPadButtons[i];
        map->mButtons.counts[button] = 1;
        map->mButtons.codes[button][0] = static_cast<uint8_t>(calibration[1 + entry]);
        for (int place = 1; place < 4; ++place) map->mButtons.codes[button][place] = kNoCode;
    }
}
