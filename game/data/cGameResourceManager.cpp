#include "game/data/cGameResourceManager.h"

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorStorageFileTable.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/cOZR2Suffix.h"
#include "game/data/sDataDecryptionKey.h"

#include <map>
#include <thread>
#include <vector>

QOR_DEFINE_DTI(cGameResourceManager, QorObject)
QOR_DEFINE_DTI(cOZR2GameResManager, cGameResourceManager)

namespace {

template <class T> const T* forLanguage(const ResourceLangArray<T>* array) {
    if (!array) return nullptr;
    const int8_t language = getCurrentLanguage();
    return language >= 0 && size_t(language) < array->size() ? (*array)[size_t(language)] : nullptr;
}

const ResourceIdList* entryOf(const ResourceListVector* vector, int32_t index) {
    if (!vector || index < 0 || size_t(index) >= vector->size()) return nullptr;
    return (*vector)[size_t(index)];
}

} // namespace

cGameResourceManager::cGameResourceManager() : mTextResources(new cTextResourceList) {}

cGameResourceManager::~cGameResourceManager() {
    mTextResources.reset();
    clearKeptContainers();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        QorSharedInstanceLock lock;
        mSlots[size_t(slot)].reset();
    }
}

int32_t cGameResourceManager::newContainer(int32_t slot, const ResourceIdList* list) {
    ContainerPtr container(new QorSFileEng::QorResContainer);
    {
        QorSharedInstanceLock lock;
        mSlots.at(size_t(slot)) = container;
    }
    if (!list) return 0;
    int32_t added = 0;
    for (uint32_t id : *list) {
        if (id == 0) continue;
        container->addKey(id);
        ++added;
    }
    return added;
}

void cGameResourceManager::loadIfAdded(int32_t slot, int32_t added) {
    if (added > 0) loadSlot(slot);
}

void cGameResourceManager::loadResidentData() {
    if (mResident) loadIfAdded(0, newContainer(0, mResident));
}

void cGameResourceManager::loadResidentLangData() {
    if (mResidentLang) loadIfAdded(1, newContainer(1, forLanguage(mResidentLang)));
}

void cGameResourceManager::loadStageData(int32_t stage) {
    if (!mStage || stage < 0 || size_t(stage) >= mStage->size()) return;
    loadIfAdded(2, newContainer(2, entryOf(mStage, stage)));
}

void cGameResourceManager::loadStageLangData(int32_t stage) {
    const ResourceListVector* vector = forLanguage(mStageLang);
    if (!vector || stage < 0 || size_t(stage) >= vector->size()) return;
    loadIfAdded(3, newContainer(3, entryOf(vector, stage)));
}

void cGameResourceManager::loadPlData() {
    if (!mPl || mPl->empty()) return;
    loadIfAdded(4, newContainer(4, entryOf(mPl, 0)));
}

void cGameResourceManager::loadPlLangData() {
    const ResourceListVector* vector = forLanguage(mPlLang);
    if (!vector || vector->empty()) return;
    loadIfAdded(5, newContainer(5, entryOf(vector, 0)));
}

void cGameResourceManager::loadAreaData(int32_t area, uint32_t extraId) {
    // The map's cell-option resource is wanted even by an area without ids of its own.
    int32_t added = newContainer(6, entryOf(mArea, area));
    if (addId(6, extraId)) ++added;
    loadIfAdded(6, added);
}

void cGameResourceManager::loadAreaLangData(int32_t area) {
    const ResourceListVector* vector = forLanguage(mAreaLang);
    if (!vector || area < 0 || size_t(area) >= vector->size()) return;
    loadIfAdded(7, newContainer(7, entryOf(vector, area)));
}

void cGameResourceManager::loadSingle(uint32_t id) {
    if (setSingle(id)) loadSlot(8);
}

bool cGameResourceManager::setSingle(uint32_t id) {
    newContainer(8, nullptr);
    return addId(8, id);
}

void cGameResourceManager::loadList(int32_t slot, const ResourceIdList* list) {
    loadIfAdded(slot, newContainer(slot, list));
}

bool cGameResourceManager::addId(int32_t slot, uint32_t id) {
    const ContainerPtr& container = mSlots.at(size_t(slot));
    if (id == 0 || !container) return false;
    container->addKey(id);
    return true;
}

void cGameResourceManager::loadSlot(int32_t slot) {
    const ContainerPtr& container = mSlots.at(size_t(slot));
    QorSFileEng* fileEng = QorSFileEng::getInstance();
    if (!container || !fileEng) return;
    fileEng->queueContainer(container.get());
    fileEng->loadQueued(true);
}

void cGameResourceManager::releaseSlot(int32_t slot) {
    if (slot == 0) mTextResources->mResources[calcNameHash("DebugMenu.bin")].reset();
    QorSharedInstanceLock lock;
    mSlots.at(size_t(slot)).reset();
}

void cGameResourceManager::keepContainer(ContainerPtr& container) {
    QorSharedInstanceLock lock;
    mKeptContainers.push_back(container);
    container.reset();
}

void cGameResourceManager::clearKeptContainers() {
    QorSharedInstanceLock lock;
    mKeptContainers.clear();
}

bool cGameResourceManager::isLoading() const {
    const QorSFileEng* fileEng = QorSFileEng::getInstance();
    return fileEng && fileEng->isLoading();
}

cOZR2GameResManager::cOZR2GameResManager() {
    mResident = &getResidentList();
    mResidentLang = &getResidentLangLists();
    mStage = &getStageLists();
    mArea = &getAreaLists();
    mAreaLang = &getAreaLangLists();
    mPl = &getPlLists();
    mPlLang = &getPlLangLists();
}

cOZR2GameResManager::~cOZR2GameResManager() = default;

namespace {

// By the name hash of the logical name; entries stay, emptied when their
// document dies, and are filled again by the next load.
std::map<uint32_t, QorTWeakPointer<QorJSONValue>>& documentCache() {
    static std::map<uint32_t, QorTWeakPointer<QorJSONValue>> cache;
    return cache;
}

} // namespace

bool readDecipheredResource(const char* name, std::vector<uint8_t>& text) {
    QorFile file(getStoragePath(name), LOCATION_RESOURCE_COMMON, kFileModeRead);
    uint64_t length = 0;
    if (file.isClosed() || !file.getLength(length) || length >= UINT32_MAX) return false;
    const uint32_t size = uint32_t(length);
    std::vector<uint8_t> enciphered(size_t(size) + 1, 0);
    text.assign(size_t(size) + 1, 0);
    if (!file.read(enciphered.data(), size)) return false;
    const sDataDecryptionKey* key = sDataDecryptionKey::getInstance();
    const char* keyText = key ? key->mKeyText : nullptr;
    const int32_t count = countDataKeyChars(keyText);
    if (count <= 0) return false;
    cDataCipher cipher(keyText, uint8_t(count));
    cipher.transform(enciphered.data(), size, text.data());
    return true;
}

QorJSONValue::SPtr cOZR2GameResManager::loadJSON(const char* name) {
    const uint32_t hash = calcNameHash(name);
    auto& cache = documentCache();
    if (auto it = cache.find(hash); it != cache.end() && it->second) return it->second.lock();

    std::vector<uint8_t> text;
    if (!readDecipheredResource(name, text)) return nullptr;
    QorJSONDecoder::SPtr decoder(new QorJSONDecoder);
    decoder->decode(reinterpret_cast<const char*>(text.data()), text.size() - 1, true);
    while (!decoder->isIdle()) std::this_thread::yield();
    QorJSONValue::SPtr root = decoder->getRoot();
    if (!root) return nullptr;
    root->setName(QorString(name));
    cache[hash] = root.get();
    return root;
}
