#include "engine/graphics/SSTextureGL.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/graphics/SSResourceManager.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct TextureTable {
    std::array<SSTextureGL*, kSSTextureSlots> slots{};
    std::array<std::string, kSSTextureSlots> names;
    int32_t next = 0;
};

// Never destroyed: resources may still release their slots during exit.
TextureTable& table() {
    static TextureTable* instance = new TextureTable();
    return *instance;
}

bool validSlot(int32_t slot) {
    return slot >= 0 && slot < kSSTextureSlots;
}

bool isAbsolute(std::string_view path) {
    // Our paths are UTF-8, the system's own encoding, so no conversion comes first.
    const bool letter =
        !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return (path.size() > 2 && letter && path[1] == ':') || (!path.empty() && path[0] == '/');
}

std::string resolvePath(const char* imagePath, const char* imageBaseDir) {
    const std::string_view path = imagePath ? imagePath : "";
    const std::string_view base = imageBaseDir ? imageBaseDir : "";
    if (isAbsolute(path)) return std::string(path);
    std::string resolved(base);
    if (!base.empty() && base.back() != '/' && base.back() != '\\') resolved += '/';
    resolved += path;
    return resolved;
}

// Reserves the first free slot from the next index on, wrapping once round the
// table; -1 when every slot is taken.
int32_t reserveSlot(const std::string& path) {
    TextureTable& t = table();
    for (int32_t visited = 0; visited < kSSTextureSlots; ++visited) {
        const int32_t slot = (t.next + visited) % kSSTextureSlots;
        if (t.slots[slot]) continue;
        t.slots[slot] = new SSTextureGL();
        t.names[slot] = path;
        t.next = (slot + 1) % kSSTextureSlots;
        return slot;
    }
    return -1;
}

} // namespace

SSTextureGL::SSTextureGL() : mTextureSet(new QorSGraEng::QorTextureSet()) {}

SSTextureGL::~SSTextureGL() = default;

int32_t ssCellCacheAddTexture(ss::CellCache& cache, const char* imagePath, const char* imageBaseDir,
                              const char* options) {
    const std::string resolved = resolvePath(imagePath, imageBaseDir);
    // A slot is reserved only without options; the kit never passes any.
    const int32_t slot = (!options || !*options) ? reserveSlot(resolved) : -1;
    int32_t width = 0, height = 0;
    ssGetTextureSize(slot, width, height);
    cache.textures.push_back({slot, width, height});
    cache.paths.push_back(resolved);
    if (slot < 0) return slot;
    const size_t at = resolved.find_last_of("/:");
    const std::string_view fileName =
        at == std::string::npos ? std::string_view(resolved) : std::string_view(resolved).substr(at + 1);
    cache.slotByImage[calcNameHash(fileName.data(), fileName.size())] = slot;
    return slot;
}

bool ssReleaseTexture(int32_t slot) {
    if (!validSlot(slot)) return false;
    TextureTable& t = table();
    SSTextureGL* texture = t.slots[slot];
    t.slots[slot] = nullptr;
    t.names[slot].clear();
    delete texture;
    return texture != nullptr;
}

bool ssGetTextureSize(int32_t slot, int32_t& width, int32_t& height) {
    const SSTextureGL* texture = ssGetTexture(slot);
    if (!texture) return false;
    width = texture->mWidth;
    height = texture->mHeight;
    return true;
}

bool ssAttachEngineTexture(int32_t slot, uint32_t slotKey, QorSGraEng::QorResTexture* texture) {
    SSTextureGL* object = ssGetTexture(slot);
    if (!object) return false;
    object->mTextureSet->setTexture(slotKey, texture);
    return true;
}

void ssAttachResourceTexture(uint32_t id, uint32_t imageHash, uint32_t slotKey,
                             QorSGraEng::QorResTexture* texture) {
    const ss::ResourceSet* set = ss::ResourceManager::get()->findResourceSet(id);
    if (!set) return;
    const int32_t slot = set->getCellCache().findSlot(imageHash);
    if (slot >= 0) ssAttachEngineTexture(slot, slotKey, texture);
}

SSTextureGL* ssGetTexture(int32_t slot) {
    return validSlot(slot) ? table().slots[slot] : nullptr;
}

const char* ssGetTextureName(int32_t slot) {
    return validSlot(slot) ? table().names[slot].c_str() : "";
}

int32_t ssGetNextTextureSlot() {
    return table().next;
}

void ssSetNextTextureSlot(int32_t slot) {
    if (validSlot(slot)) table().next = slot;
}
