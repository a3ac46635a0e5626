#pragma once
// The sprite-animation kit's registry: animation data (".ssbp") entered under
// a resource id, each as a resource set that reads the bytes in place. The
// engine only registers and removes data here and supplies the textures of
// the data's cell maps; nothing is played through the kit.
//
// The ".ssbp" data as this kit reads them, little-endian, offsets from the
// start of the data:
//
//   0   4  data id "SSBP" (0x50425353)
//   4   4  version, 1
//   8   4  offset of the image base directory, a zero-terminated UTF-8 text;
//          0 for none
//   12  4  offset of the cell-map table
//   16  2  number of cell maps
//   18  2  not read
//
//   cell map, 8 bytes: offset of its name text, offset of its image path
//   text (both zero-terminated, relative to the base directory unless
//   absolute)
//
// The host supplies the texture layer (the three ss* functions below).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ss {

inline constexpr uint32_t kDataId = 0x50425353u;
inline constexpr uint32_t kDataVersion = 1;
inline constexpr uint32_t kHeaderSize = 20;
inline constexpr uint32_t kCellMapEntrySize = 8;

// The textures a set's cell maps reserved, in cell-map order.
struct CellCache {
    struct Texture {
        int32_t slot; // -1 when no slot could be reserved
        int32_t width;
        int32_t height;
    };
    std::vector<Texture> textures;
    std::vector<std::string> paths;
    // Name hash of an image's file name -> its texture slot.
    std::map<uint32_t, int32_t> slotByImage;

    // The slot of the image hash, or -1.
    int32_t findSlot(uint32_t imageHash) const;
};

class ResourceSet {
public:
    // Builds the caches; the bytes must outlive the set.
    ResourceSet(const uint8_t* data, uint32_t size, const char* imageBaseDir);
    // Releases the texture slot of every cell map.
    ~ResourceSet();
    ResourceSet(const ResourceSet&) = delete;
    ResourceSet& operator=(const ResourceSet&) = delete;

    // Why the bytes are not readable animation data, or null.
    static const char* checkData(const uint8_t* data, uint32_t size);

    const uint8_t* getData() const { return mData; }
    uint32_t getSize() const { return mSize; }
    const std::string& getImageBaseDir() const { return mImageBaseDir; }
    // Read from the data each time.
    std::vector<std::string> getCellMapNames() const;
    CellCache& getCellCache() { return mCellCache; }
    const CellCache& getCellCache() const { return mCellCache; }

private:
    const uint8_t* mData;
    uint32_t mSize;
    std::string mImageBaseDir;
    CellCache mCellCache;
};

class ResourceManager {
public:
    // Null until the first get().
    static ResourceManager* getInstance();
    // Creates the registry on first use; it lives for the rest of the process.
    static ResourceManager* get();

    // Builds a set from the data and enters it under the id. A taken id keeps
    // its set, and data that cannot be read make none: both give false and
    // reserve no texture. An empty base directory stands for the one
    // recorded in the data.
    bool addResourceSet(uint32_t id, const uint8_t* data, uint32_t size, const char* imageBaseDir);
    ResourceSet* findResourceSet(uint32_t id) const;
    // Destroys the set of the id, if any, and erases the id. With data given,
    // only a set built from those very bytes goes: another resource's set
    // under the same id stays.
    void removeResourceSet(uint32_t id, const uint8_t* data = nullptr);
    size_t getSetCount() const { return mSets.size(); }

private:
    ResourceManager() = default;

    std::map<uint32_t, std::unique_ptr<ResourceSet>> mSets;
};

} // namespace ss

// The host's texture layer. Registers the texture of one cell map in the
// cache and returns its slot, or -1 when none was reserved.
int32_t ssCellCacheAddTexture(ss::CellCache& cache, const char* imagePath, const char* imageBaseDir,
                              const char* options);
// Deletes the slot's texture object and empties the slot; false when it held none.
bool ssReleaseTexture(int32_t slot);
// False for an empty slot.
bool ssGetTextureSize(int32_t slot, int32_t& width, int32_t& height);
