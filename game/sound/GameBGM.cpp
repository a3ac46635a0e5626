#include "game/sound/GameBGM.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/runtime/QorSAchievement.h"
#include "game/data/SaveManager.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"

#include <map>

QOR_DEFINE_DTI_EX(GameBGM::cData, "cData", &QorObject::sMyDTI, 0, new GameBGM::cData())

namespace {

constexpr uint64_t kSongCodes[kSongCount] = {
    0x80008D545638, 0x800089E19D01, 0x8000866EE3CA, 0x800082FC2A93, 0x80007F89715C,
    0x80007C16B825, 0x800078A3FEEE, 0x80008B3954EE, 0x800087C69BB7, 0x800079FBB6DB,
    0x80008453E280, 0x800080E12949, 0x80007D6E7012, 0x80007688FDA4,
};

constexpr uint64_t kEventBgmCodes[kEventBgmCount] = {
    0x80000B228634, 0x80003596A002, 0x8000798E0DC9, 0x8000E577B021, 0x800031C8B1A8, 0x80002E55F871,
    0x80002AE33F3A, 0x8000D97CA807, 0x800023FDCCCC, 0x8000208B1395, 0x80001D185A5E, 0x800019A5A127,
    0x8000D97CA807, 0x800031C8B1A8, 0x80004B98AE5D, 0x80004825F526, 0x80004CCFCCB3, 0x800032A71E64,
    0x80002F34652D, 0x8000EE23D867, 0x800013811A3F, 0x8000F4A08921, 0x800029DDE71F, 0x800017B59E53,
    0x8000DA7A534D, 0x80001C518F3C, 0x8000085E08A6, 0x800013811A3F, 0x8000052272F4, 0x8000EAFC3D20,
    0x8000F7E43137, 0x800036FDBC54, 0x80008D545638, 0x80007EB4967A,
};

constexpr uint32_t kAllSongsAchievement = 13;
constexpr uint32_t kAllSongBits = (1u << kSongCount) - 1;
constexpr uint32_t kNewSongNotice = 0x4;

// Built before the game starts, as the song map is.
const std::map<uint64_t, uint32_t> kSongIndex = [] {
    std::map<uint64_t, uint32_t> map;
    for (uint32_t i = 0; i < kSongCount; ++i) map.emplace(kSongCodes[i], i);
    return map;
}();

uint32_t readWord(const uint8_t* data, uint32_t offset) {
    return loadLE32(data + offset);
}

void orWord(uint8_t* data, uint32_t offset, uint32_t bits) {
    storeUnaligned<uint32_t>(data + offset, readWord(data, offset) | bits);
}

} // namespace

uint32_t getSongIndex(uint64_t code) {
    const auto it = kSongIndex.find(code);
    return it == kSongIndex.end() ? kSongCount : it->second;
}

uint64_t getEventBgmCode(uint32_t index) {
    return index < kEventBgmCount ? kEventBgmCodes[index] : ~0ull;
}

void cOZR2SoundBGMController::pickRandomSong() {
    const uint8_t* data = getCurrentSlotData();
    if (!data) return;
    const uint32_t songs = readWord(data, Save::cManager::kSongObtainedOffset) &
                           readWord(data, Save::cManager::kSongSelectedOffset);
    uint64_t candidates[kSongCount];
    uint32_t count = 0;
    for (uint32_t i = 0; i < kSongCount; ++i)
        if (kSongCodes[i] != mSlots[2] && (songs >> i & 1)) candidates[count++] = kSongCodes[i];
    if (count == 0) return;
    const uint32_t value = getApplicationRandU32(mManager ? mManager->getApplication() : nullptr);
    mSlots[2] = candidates[value % count];
}

void cOZR2SoundBGMController::recordSongObtained(uint64_t code) {
    const uint32_t song = getSongIndex(code);
    Save::cManager* save = Save::cManager::getInstance();
    if (song >= kSongCount || !save) return;
    uint8_t* data = save->getCurrentGameData();
    const uint32_t bit = 1u << song;
    if (!(readWord(data, Save::cManager::kSongObtainedOffset) & bit)) {
        orWord(data, Save::cManager::kFlagWordOffset, kNewSongNotice);
        orWord(data, Save::cManager::kSongObtainedOffset, bit);
        orWord(data, Save::cManager::kSongSelectedOffset, bit);
        save->markCurrentSlotDirty();
    }
    checkAllSongs();
}

void cOZR2SoundBGMController::checkAllSongs() {
    const uint8_t* data = getCurrentSlotData();
    if (data && (readWord(data, Save::cManager::kSongObtainedOffset) & kAllSongBits) == kAllSongBits)
        QorSAchievement::getInstance()->unlockAchievement(kAllSongsAchievement);
}

namespace GameBGM {

cData::cData() = default;
cData::~cData() = default;

int32_t cData::reservedA() {
    return 0;
}

int32_t cData::reservedB() {
    return 0;
}

bool cData::isReady() {
    return true;
}

uint32_t cData::getEventBgmIndex(void*, int32_t kind) {
    if (kind >= 1 && kind <= 3) return 32;
    if (kind == 4) return 33;
    uint8_t stage = 0;
    if (!getSoundMissionStage(stage)) return kEventBgmCount;
    if (stage == 2) return 5;
    if (stage == 1 || (stage >= 3 && stage <= 23)) return 4;
    return kEventBgmCount;
}

} // namespace GameBGM
