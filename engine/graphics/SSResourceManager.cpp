#include "engine/graphics/SSResourceManager.h"

#include "engine/core/QorLittleEndian.h"

namespace ss {

namespace {

ResourceManager* gManager = nullptr;

} // namespace

int32_t CellCache::findSlot(uint32_t imageHash) const {
    auto it = slotByImage.find(imageHash);
    return it == slotByImage.end() ? -1 : it->second;
}

const char* ResourceSet::checkData(const uint8_t* data, uint32_t size) {
    if (!data || size < kHeaderSize) return "shorter than its header";
    if (loadLE32(data) != kDataId) return "not animation data";
    if (loadLE32(data + 4) != kDataVersion) return "unknown version";
    const uint32_t baseDir = loadLE32(data + 8);
    if (baseDir != 0 && !textInside(data, size, baseDir)) return "base directory past the end";
    const uint64_t table = loadLE32(data + 12);
    const uint64_t count = loadLE16(data + 16);
    if (!isInside(table, count * kCellMapEntrySize, size)) return "cell-map table past the end";
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + table + i * kCellMapEntrySize;
        if (!textInside(data, size, loadLE32(entry)) || !textInside(data, size, loadLE32(entry + 4)))
            return "cell-map text past the end";
    }
    return nullptr;
}

ResourceSet::ResourceSet(const uint8_t* data, uint32_t size, const char* imageBaseDir)
    : mData(data), mSize(size) {
    if (imageBaseDir && *imageBaseDir)
        mImageBaseDir = imageBaseDir;
    else if (const uint32_t recorded = loadLE32(data + 8))
        mImageBaseDir = textInside(data, size, recorded);
    const uint32_t table = loadLE32(data + 12);
    const uint32_t count = loadLE16(data + 16);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + table + i * kCellMapEntrySize;
        ssCellCacheAddTexture(mCellCache, textInside(data, size, loadLE32(entry + 4)), mImageBaseDir.c_str(),
                              "");
    }
}

std::vector<std::string> ResourceSet::getCellMapNames() const {
    const uint32_t table = loadLE32(mData + 12);
    std::vector<std::string> names(loadLE16(mData + 16));
    for (uint32_t i = 0; i < names.size(); ++i)
        names[i] = textInside(mData, mSize, loadLE32(mData + table + i * kCellMapEntrySize));
    return names;
}

ResourceSet::~ResourceSet() {
    for (const CellCache::Texture& texture : mCellCache.textures)
        if (texture.slot >= 0) ssReleaseTexture(texture.slot);
}

ResourceManager* ResourceManager::getInstance() {
    return gManager;
}

ResourceManager* ResourceManager::get() {
    if (!gManager) gManager = new ResourceManager();
    return gManager;
}

bool ResourceManager::addResourceSet(uint32_t id, const uint8_t* data, uint32_t size,
                                     const char* imageBaseDir) {
    if (mSets.count(id) != 0 || ResourceSet::checkData(data, size)) return false;
    mSets.emplace(id, std::make_unique<ResourceSet>(data, size, imageBaseDir));
    return true;
}

ResourceSet* ResourceManager::findResourceSet(uint32_t id) const {
    auto it = mSets.find(id);
    return it == mSets.end() ? nullptr : it->second.get();
}

void ResourceManager::removeResourceSet(uint32_t id, const uint8_t* data) {
    auto it = mSets.find(id);
    if (it == mSets.end() || (data && it->second->getData() != data)) return;
    // Out of the map first: releasing textures must not find a half-destroyed set.
    std::unique_ptr<ResourceSet> set = std::move(it->second);
    mSets.erase(it);
}

} // namespace ss
