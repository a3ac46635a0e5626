#include "engine/sound/QorSSoundEng.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSync.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/sound/QorResUpdaterLoadSound.h"
#include "engine/sound/QorSoundArchiveKey.h"
#include "engine/sound/QorSoundMIDIPlayer.h"
#include "engine/sound/QorSoundPlayerImpl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kArchiveHeaderSize = 12;

bool refuse(const char* why) {
    platform::debugPrint("Sound data refused: %s.\n", why);
    return false;
}

// ".bisar" files carry category parameters for the sound engine; they make no
// resource.
QorResKindHandler makeArchiveHandler() {
    return [](uint32_t, QorSharedBuffer* buffer) {
        QorSSoundEng* sound = QorSSoundEng::getInstance();
        if (sound && buffer) sound->registerArchive(buffer);
        return QorRes::SPtr();
    };
}
const QorResKindRegistration gArchiveKind("bisar", &makeArchiveHandler);
// ".bigrp" files are sound banks: a bank resource, registered with the engine.
const QorResKindRegistration gBankKind("bigrp", &makeResKindHandler<QorResUpdaterLoadSound>);

} // namespace

struct QorSSoundEng::QorPlayRequest {
    QorPlayRequest(QorPlayer* player, uint8_t category, uint8_t priority, uint32_t soundId, float volume,
                   float frequencyRatio, float pan, int32_t group);
    ~QorPlayRequest();
    // True when the request has ended and may be dropped; under the player list lock.
    bool update(QorSSoundEng& engine);

    QorTSharedPointer<QorSFileEng::QorResContainer> mContainer;
    QorTSharedPointer<QorResUpdaterLoadSound> mLoader;
    QorTSharedPointer<QorPlayer> mPlayer;
    uint8_t mCategory, mPriority;
    uint32_t mSoundId;
    float mVolume, mFrequencyRatio, mPan;
    int32_t mGroup;
    uint8_t mStarted = 0;
};

class QorSSoundEng::QorPlayer::QorGroupLoader : public QorTSharedInstance<QorGroupLoader> {
public:
    explicit QorGroupLoader(QorPlayRequest* request) : mRequest(request) {}
    ~QorGroupLoader() override { delete mRequest; }
    QorGroupLoader(const QorGroupLoader&) = delete;
    QorGroupLoader& operator=(const QorGroupLoader&) = delete;
    QorPlayRequest* mRequest;
};

// Kept by the engine's platform part: the output, null when it failed to start.
class QorSSoundEng::QorImpl {
public:
    virtual ~QorImpl() = default;
    QorSSoundEng* mEngine = nullptr;
    std::unique_ptr<platform::AudioOutput> mOutput;
    QorTSharedPointer<QorSoundMIDIPlayer> mSequencer;
    // In the order the plays were asked; under the player list lock.
    std::vector<QorTSharedPointer<QorPlayer::QorGroupLoader>> mPending;
};

namespace {

// Entry fields the engine reads.
constexpr uint32_t kEntrySize = 64, kBankHeaderSize = 16;
constexpr uint32_t kEntryLimitKey = 4, kEntryKind = 8, kEntryInsertFirst = 9, kEntryChannels = 16,
                   kEntryBits = 17, kEntryPriority = 18, kEntryBlockSize = 24, kEntryIntro = 28,
                   kEntryBody = 40;
// Sequence entries.
constexpr uint32_t kEntrySequenceBank = 12, kEntrySequenceData = 16, kEntrySequenceLoop = 24,
                   kEntrySequenceVolume = 28, kEntrySequencePriority = 29;

struct Locked {
    explicit Locked(QorCriticalSection& section) : mSection(section) { mSection.enter(); }
    ~Locked() { mSection.leave(); }
    QorCriticalSection& mSection;
};

// The locks are never destroyed: the sequencer thread plays notes through
// them, and a process that exits without shutting the engine down must not
// pull them from under it.
// Guards the sound table, bank registration and release, and starts of sounds.
QorCriticalSection& soundTableLock() {
    static QorCriticalSection* section = new QorCriticalSection;
    return *section;
}
// Guards the category lists and the instance-limit table.
QorCriticalSection& playerListLock() {
    static QorCriticalSection* section = new QorCriticalSection;
    return *section;
}

void updateSound() {
    if (QorSSoundEng* sound = QorSSoundEng::getInstance()) sound->update();
}

bool partInside(const uint8_t* entry, uint32_t entryOffset, uint32_t part, uint64_t size) {
    const uint64_t offset = loadLE32(entry + part + 8), bytes = loadLE32(entry + part + 4);
    return entryOffset + offset + bytes <= size;
}

} // namespace

QorSSoundEng::QorSSoundEng() : mImpl(new QorImpl) {
    mImpl->mEngine = this;
    mImpl->mSequencer = new QorSoundMIDIPlayer;
    for (auto& head : mListHeads) head = new QorPlayer(0, 0);
    auto output = std::make_unique<platform::AudioOutput>();
    std::string error;
    bool driverFailed = false;
    if (output->openDevice(error, &driverFailed)) {
        mImpl->mOutput = std::move(output);
    } else {
        // The engine goes on silent: every voice creation fails.
        platform::debugPrint("Sound output: %s\n", error.c_str());
        platform::showErrorBox("Error", driverFailed ? "Failed to init XAudio2 engine"
                                                     : "Failed creating mastering voice");
    }
    getEngineHooks().updateSoundFn = &updateSound;
}

QorSSoundEng::~QorSSoundEng() {
    getEngineHooks().updateSoundFn = nullptr;
    // No note may start while the engine comes down: the thread ends first,
    // then the sequences still active are finished.
    mImpl->mSequencer->stopThread();
    mImpl->mSequencer.reset();
    {
        Locked lock(playerListLock());
        for (auto& head : mListHeads)
            while (head->mNext != head.get()) {
                QorPlayer* player = head->mNext;
                removeFromList(player);
                player->mSelf.reset();
            }
        mLimitGroups.clear();
    }
    // Players still held by handles keep their voices until the output goes.
    delete mImpl;
    mImpl = nullptr;
    mBankReleaseQueue.clear();
    mSounds.clear();
    for (auto& head : mListHeads) {
        head->mSelf.reset();
        head.reset();
    }
}

platform::AudioOutput* QorSSoundEng::getAudioOutput() const {
    return mImpl ? mImpl->mOutput.get() : nullptr;
}

QorSoundMIDIPlayer* QorSSoundEng::getSequencer() const {
    return mImpl ? mImpl->mSequencer.get() : nullptr;
}

const QorSSoundEng::QorLimitGroup* QorSSoundEng::findLimitGroup(uint32_t key) const {
    auto it = mLimitGroups.find(key);
    return it == mLimitGroups.end() ? nullptr : &it->second;
}

const uint8_t* QorSSoundEng::findEntry(uint32_t soundId) const {
    Locked lock(soundTableLock());
    auto it = mSounds.find(soundId);
    return it == mSounds.end() ? nullptr : it->second.mEntry;
}

std::vector<QorSSoundEng::QorPlayer*> QorSSoundEng::getPlayers(uint8_t category) const {
    Locked lock(playerListLock());
    std::vector<QorPlayer*> players;
    QorPlayer* head = mListHeads[category % kCategoryCount].get();
    for (QorPlayer* p = head->mNext; p != head; p = p->mNext) players.push_back(p);
    return players;
}

void QorSSoundEng::removeFromList(QorPlayer* player) {
    player->mPrev->mNext = player->mNext;
    player->mNext->mPrev = player->mPrev;
    player->mPrev = player->mNext = player;
}

void QorSSoundEng::play(QorTSharedPointer<QorPlayer>& handle, uint8_t category, uint8_t priority,
                        uint32_t soundId, float volume, float frequencyRatio, float pan, int32_t group,
                        QorSoundContext* context) {
    if (category >= kCategoryCount) {
        handle.reset();
        return;
    }
    const uint8_t* entry = nullptr;
    QorPlayer* player;
    bool waits;
    {
        Locked lock(soundTableLock());
        player = new QorPlayer(priority, category);
        handle = player;
        // A sound no loaded bank lists, or only as a placeholder, waits for its bank.
        auto found = mSounds.find(soundId);
        waits = found == mSounds.end() || found->second.mEntry[kEntryKind] == 1;
        if (!waits) entry = startSound(player, soundId, volume, frequencyRatio, pan, group);
    }
    player->mContext = context;
    QorPlayer::QorGroupLoader* waiting = nullptr;
    // The load starts before the lock: a bank read whole here must not stall the lists.
    if (waits)
        waiting = new QorPlayer::QorGroupLoader(
            new QorPlayRequest(player, category, priority, soundId, volume, frequencyRatio, pan, group));
    Locked lock(playerListLock());
    QorPlayer* head = mListHeads[category].get();
    QorPlayer* at = head->mNext;
    while (at != head && at->mPriority <= priority) at = at->mNext;
    player->mNext = at;
    player->mPrev = at->mPrev;
    at->mPrev->mNext = player;
    at->mPrev = player;
    if (waiting) {
        player->setFlags(QorPlayer::kPlaying);
        if (mImpl)
            mImpl->mPending.emplace_back(waiting);
        else
            delete waiting;
        return;
    }
    // A play that cannot start ends here; the next update lets its player go.
    if (!entry) player->clearFlags(QorPlayer::kPlaying);
    if (entry) limitInstances(player, entry);
}

QorSSoundEng::QorPlayRequest::QorPlayRequest(QorPlayer* player, uint8_t category, uint8_t priority,
                                             uint32_t soundId, float volume, float frequencyRatio, float pan,
                                             int32_t group)
    : mPlayer(player), mCategory(category), mPriority(priority), mSoundId(soundId), mVolume(volume),
      mFrequencyRatio(frequencyRatio), mPan(pan), mGroup(group) {
    QorSFileEng* files = QorSFileEng::getInstance();
    const tFileTableWin* table = files ? files->getFileTable() : nullptr;
    if (table && table->getByLabelHash(soundId)) {
        mContainer = new QorSFileEng::QorResContainer;
        mContainer->addKey(soundId);
        files->loadContainer(mContainer.get(), true);
        return;
    }
    char path[32];
    std::snprintf(path, sizeof(path), "Sounds/%08x", soundId);
    mLoader = new QorResUpdaterLoadSound(path);
}

QorSSoundEng::QorPlayRequest::~QorPlayRequest() {
    mPlayer.reset();
    mLoader.reset();
    mContainer.reset();
}

bool QorSSoundEng::QorPlayRequest::update(QorSSoundEng& engine) {
    if (!mContainer && !mLoader) {
        mPlayer->clearFlags(QorPlayer::kPlaying);
        return true;
    }
    if (mStarted) return !mPlayer->isPlaying();
    bool failed = false;
    if (mContainer) {
        if (!mContainer->isLoaded()) return false;
    } else {
        if (!mLoader->isResourceReady()) return false;
        failed = mLoader->isFailed();
    }
    if (!failed) {
        const uint8_t* entry;
        {
            // The one place the sound table lock is taken inside the player list lock.
            Locked lock(soundTableLock());
            entry = engine.startSound(mPlayer.get(), mSoundId, mVolume, mFrequencyRatio, mPan, mGroup);
        }
        if (entry && mPlayer->isPlaying()) {
            engine.limitInstances(mPlayer.get(), entry);
            mStarted = 1;
            return false;
        }
    }
    mPlayer->clearFlags(QorPlayer::kPlaying);
    engine.removeFromList(mPlayer.get());
    mPlayer->mSelf.reset();
    return true;
}

size_t QorSSoundEng::getPendingCount() const {
    Locked lock(playerListLock());
    return mImpl ? mImpl->mPending.size() : 0;
}

const uint8_t* QorSSoundEng::startSound(QorPlayer* player, uint32_t soundId, float volume,
                                        float frequencyRatio, float pan, int32_t group) {
    auto it = mSounds.find(soundId);
    if (it == mSounds.end()) return nullptr;
    player->mBank = it->second.mBank;
    const uint8_t* entry = it->second.mEntry;
    switch (entry[kEntryKind]) {
    case 0:
    case 3:
        if (loadLE32(entry + kEntryIntro) == 0 && loadLE32(entry + kEntryBody) == 0) {
            player->clearFlags(QorPlayer::kPlaying);
            return nullptr;
        }
        player->mEntry = entry;
        player->mSoundId = soundId;
        if (!player->mImpl->startWave(entry, volume, frequencyRatio, pan)) {
            player->mEntry = nullptr;
            player->mSoundId = 0;
            player->clearFlags(QorPlayer::kPlaying);
            return nullptr;
        }
        return entry;
    case 1:
        return nullptr;
    case 2: {
        // The instrument bank lies in whichever entry names it, in its own bank.
        const uint8_t* instruments = nullptr;
        auto bank = mSounds.find(loadLE32(entry + kEntrySequenceBank));
        if (bank != mSounds.end()) {
            const uint8_t* bankEntry = bank->second.mEntry;
            const QorSharedBuffer& bytes = *bank->second.mBank;
            const uint64_t at =
                uint64_t(bankEntry - bytes.getData()) + loadLE32(bankEntry + kEntrySequenceBank);
            if (isInside(at, QorSoundMIDIPlayer::kBankHeaderSize, bytes.getSize()))
                instruments = bytes.getData() + at;
        }
        if (!instruments) {
            player->clearFlags(QorPlayer::kPlaying);
            return nullptr;
        }
        player->mEntry = entry;
        player->mSoundId = soundId;
        player->mSequenceVolume = float(entry[kEntrySequenceVolume]) / 180.0f;
        if (!player->mImpl->startSequence(loadLE32(entry + kEntrySequenceLoop), player->mBank,
                                          entry + loadLE32(entry + kEntrySequenceData), bank->second.mBank,
                                          instruments, group)) {
            player->mEntry = nullptr;
            player->mSoundId = 0;
            player->clearFlags(QorPlayer::kPlaying);
            return nullptr;
        }
        player->mImpl->setVolume(volume);
        return entry;
    }
    default:
        return entry;
    }
}

void QorSSoundEng::limitInstances(QorPlayer* player, const uint8_t* entry) {
    uint32_t key = loadLE32(entry + kEntryLimitKey);
    if (player->mContext) player->mContext->remapLimitKey(entry, key);
    if (key == kNoLimitKey) return;
    auto found = mLimitGroups.find(key);
    if (found == mLimitGroups.end()) return;
    QorLimitGroup& group = found->second;
    const uint8_t kind = entry[kEntryKind];
    const uint32_t priority = kind == 0 || kind == 3 ? entry[kEntryPriority]
                              : kind == 2            ? entry[kEntrySequencePriority]
                                                     : 0;
    if (entry[kEntryInsertFirst] == 1)
        group.mInstances.emplace_hint(group.mInstances.lower_bound(priority), priority, player);
    else
        group.mInstances.emplace_hint(group.mInstances.upper_bound(priority), priority, player);
    while (group.mInstances.size() > group.getMaximum()) {
        auto first = group.mInstances.begin();
        if (!(first->second->getFlags() & QorPlayer::kStopping)) first->second->stopNow();
        group.mInstances.erase(first);
    }
}

void QorSSoundEng::stopInstancesByKey(uint32_t key) {
    Locked lock(playerListLock());
    auto found = mLimitGroups.find(key);
    if (found == mLimitGroups.end()) return;
    for (auto& instance : found->second.mInstances)
        if (!(instance.second->getFlags() & QorPlayer::kStopping)) instance.second->stopNow();
}

void QorSSoundEng::setLimitGroup(uint32_t key, uint32_t maximum) {
    Locked lock(playerListLock());
    QorLimitGroup& group = mLimitGroups[key];
    group.mParams[0] = key;
    group.mParams[1] = maximum;
}

void QorSSoundEng::stopAll() {
    for (uint32_t c = 0; c < kCategoryCount; ++c) stopCategory(uint8_t(c), 0.0f);
}

void QorSSoundEng::stopCategory(uint8_t category, float fadeTime) {
    if (category >= kCategoryCount) return;
    Locked lock(playerListLock());
    QorPlayer* head = mListHeads[category].get();
    for (QorPlayer* p = head->mPrev; p != head; p = p->mPrev) p->stop(fadeTime, 0.0f);
}

void QorSSoundEng::setMasterVolume(float volume) {
    if (platform::AudioOutput* output = getAudioOutput()) output->setMasterVolume(volume);
}

void QorSSoundEng::sweepInstances() {
    for (auto& [key, group] : mLimitGroups)
        for (auto it = group.mInstances.begin(); it != group.mInstances.end();)
            it = it->second->isPlaying() ? std::next(it) : group.mInstances.erase(it);
}

void QorSSoundEng::update() {
    // Ended requests are dropped after the lock: dropping one may release its bank.
    std::vector<QorTSharedPointer<QorPlayer::QorGroupLoader>> ended;
    {
        Locked lock(playerListLock());
        if (mImpl) {
            auto& pending = mImpl->mPending;
            for (size_t i = 0; i < pending.size();)
                if (pending[i]->mRequest->update(*this)) {
                    ended.push_back(pending[i]);
                    pending.erase(pending.begin() + ptrdiff_t(i));
                } else {
                    ++i;
                }
        }
        for (uint32_t c = 0; c < kCategoryCount; ++c) {
            QorCategory& category = mCategories[c];
            if (category.mFadeElapsed < category.mFadeDuration) {
                category.mFadeElapsed = std::min(category.mFadeElapsed + mFrameStep, category.mFadeDuration);
                category.mVolume = category.mFadeStart + (category.mFadeTarget - category.mFadeStart) *
                                                             category.mFadeElapsed / category.mFadeDuration;
            }
            QorPlayer* head = mListHeads[c].get();
            uint32_t audible = 0;
            for (QorPlayer* p = head->mPrev; p != head;) {
                QorPlayer* previous = p->mPrev;
                p->update();
                if (p->isPlaying()) {
                    p->mImpl->mMuted = audible >= uint32_t(category.mAudibleLimit);
                    p->mImpl->setVolume(p->mImpl->mVolume);
                    ++audible;
                } else {
                    removeFromList(p);
                    p->mSelf.reset();
                }
                p = previous;
            }
        }
        sweepInstances();
    }
    ended.clear();
    Locked lock(soundTableLock());
    for (QorSharedBuffer::SPtr& bank : mBankReleaseQueue) {
        const uint8_t* data = bank->getData();
        const uint32_t count = loadLE32(data + 8);
        for (uint32_t i = 0; i < count; ++i) mSounds.erase(loadLE32(data + kBankHeaderSize + i * kEntrySize));
    }
    mBankReleaseQueue.clear();
}

bool QorSSoundEng::registerBank(QorSharedBuffer* bank) {
    if (!bank) return false;
    Locked lock(soundTableLock());
    const uint8_t* data = bank->getData();
    const uint64_t size = bank->getSize();
    if (size < kBankHeaderSize) return refuse("bank shorter than its header");
    const uint32_t first = loadLE32(data), recordSize = loadLE32(data + 4), count = loadLE32(data + 8);
    if (first != kBankHeaderSize || recordSize != kEntrySize) return refuse("bank header out of range");
    if (first + uint64_t(count) * kEntrySize > size) return refuse("bank entries outside the data");
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = first + i * kEntrySize;
        const uint8_t* entry = data + at;
        const uint8_t kind = entry[kEntryKind];
        if (kind == 0 || kind == 3) {
            if (!partInside(entry, at, kEntryIntro, size) || !partInside(entry, at, kEntryBody, size))
                return refuse("bank part outside the data");
            if (entry[kEntryChannels] < 1 || entry[kEntryChannels] > 2 || entry[kEntryBits] != 16)
                return refuse("bank wave format out of range");
        } else if (kind == 2 && at + uint64_t(loadLE32(entry + 16)) > size) {
            return refuse("bank sequence outside the data");
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + first + i * kEntrySize;
        // A Range wave without blocks would never produce its frames.
        if (entry[kEntryKind] == 0 && loadLE32(entry + kEntryBlockSize) == 0) continue;
        QorSoundRef& ref = mSounds[loadLE32(entry)];
        ref.mEntry = entry;
        ref.mBank = bank;
    }
    return true;
}

void QorSSoundEng::queueBankRelease(QorSharedBuffer* bank) {
    if (!bank) return;
    Locked lock(soundTableLock());
    mBankReleaseQueue.emplace_back(bank);
}

void QorSSoundEng::loadSoundArchive(const char* name) {
    if (!name) return;
    QorFile file(std::string(name) + ".bisar", LOCATION_RESOURCE_COMMON, kFileModeRead);
    if (file.isClosed()) return;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(file.size()));
    if (!file.read(buffer->getData(), buffer->getSize())) {
        refuse("archive not read whole");
        return;
    }
    registerArchive(buffer.get());
}

bool QorSSoundEng::registerArchive(QorSharedBuffer* buffer) {
    if (!buffer) return refuse("no data");
    uint8_t* data = buffer->getData();
    const uint64_t size = buffer->getSize();
    decipherData(kSoundArchiveKey, data, size);

    if (size < kArchiveHeaderSize) return refuse("shorter than its header");
    const uint32_t entriesOffset = loadLE32(data), entrySize = loadLE32(data + 4), count = loadLE32(data + 8);
    // An entry holds at least its key; bytes past the group's key, maximum and
    // reserved fields are not ours.
    if (entrySize < 4) return refuse("entry size out of range");
    if (entriesOffset + uint64_t(count) * entrySize > size) return refuse("entries outside the data");
    const uint32_t copied = std::min<uint32_t>(entrySize, sizeof(QorLimitGroup::mParams));

    // The sequencer thread plays too: the table is the player list's.
    Locked lock(playerListLock());
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + entriesOffset + uint64_t(i) * entrySize;
        // A new group keeps its default maximum where a short entry stops.
        QorLimitGroup& group = getLimitGroup(loadLE32(entry));
        uint8_t params[sizeof(group.mParams)];
        for (uint32_t b = 0; b < sizeof(params); ++b)
            params[b] = uint8_t(group.mParams[b / 4] >> (b % 4 * 8));
        std::memcpy(params, entry, copied);
        group.mParams[0] = loadLE32(params);
        group.mParams[1] = loadLE32(params + 4);
    }
    return true;
}
