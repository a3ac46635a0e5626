#pragma once
// The compiled table of the data tree: for every file and directory its name
// hash, storage path, kind, size and tree. The file engine resolves requested
// resource keys through it.
//
// Image (little-endian, offsets from the image start): record count, record
// size, index offset, record offset, string-pool offset (five uint32). Index
// nodes of 16 bytes {key, left, right, record number}, node 0 the root, links
// of all bits set end a branch. Records of at least 32 bytes, in pre-order.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKDeclare.h"
#include "engine/table/QorTableAccessor.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class tFileTableWin {
public:
    static constexpr uint32_t kHeaderSize = 20;
    static constexpr uint32_t kNodeSize = 16;
    static constexpr uint32_t kRecordSize = 32;
    static constexpr uint32_t kNoNode = 0xFFFFFFFFu;
    // Kind word of a suffix record.
    static constexpr uint32_t kSuffixHash = constNameHash("suffix");
    static constexpr uint32_t kFlagCompressed = 1;
    static constexpr uint32_t kFlagAlias = 2;

    // A record of the table: a handle on its bytes inside the image.
    class QorRecord {
    public:
        QorRecord() = default;
        explicit QorRecord(const uint8_t* data) : mData(data) {}
        explicit operator bool() const { return mData != nullptr; }
        const uint8_t* data() const { return mData; }

        uint32_t getKey() const { return word(0); }
        // Alias: the key it stands for; suffix: the hash of the file-name variable.
        uint32_t getLinkKey() const { return word(4); }
        uint32_t getPathOffset() const { return word(8); }
        // Name hash of the file extension.
        uint32_t getKind() const { return word(12); }
        // Offset of the node's data inside its stored file.
        uint32_t getOffset() const { return word(16); }
        uint32_t getSize() const { return word(20); }
        uint32_t getFlags() const { return word(24); }
        bool isCompressed() const { return getFlags() & kFlagCompressed; }
        bool isAlias() const { return getFlags() & kFlagAlias; }
        bool isSuffix() const { return getKind() == kSuffixHash; }
        uint8_t getDepth() const { return mData[28]; }
        bool isFile() const { return mData[29] != 0; }
        // 0 for the main tree, n + 1 for add-on n.
        uint16_t getAddon() const { return loadLE16(mData + 30); }

        // A script value like the data tables' record handles.
        QOR_DECLARE_OVK_TYPE_INFO

    private:
        uint32_t word(size_t at) const { return loadLE32(mData + at); }

        const uint8_t* mData = nullptr;
    };

    // The two current values of a file-name variable; either may be null.
    // The name a template's format gives with the variable's value: its one
    // "%s" replaced by the value, at most 1023 characters. False when the
    // format holds any other "%": it comes from data and never reaches printf.
    static bool formatSuffixName(const char* format, const char* value, std::string& name);

    // The program's table, bound to the image compiled in; boot hands it to
    // the file engine.
    static tFileTableWin& program();

    // Takes over an image that outlives the table, checking every count and
    // offset against it. Bad data leaves the table empty and returns false.
    bool bindImage(std::span<const uint8_t> image);

    bool isBound() const { return mTable.isSet(); }
    uint32_t size() const { return mTable.size(); }
    // The record at a position of the pre-order; index < size().
    QorRecord get(uint32_t index) const;
    uint32_t indexOf(QorRecord record) const;
    // Null when no node of the index holds the key.
    QorRecord getByLabelHash(uint32_t key) const;

    // The record's storage path in the string pool.
    const char* getPath(QorRecord record) const;
    // The path a storage read opens: the add-on prefix "Addon:%d:" for add-on
    // nodes, then the storage path.
    std::string getStoragePath(QorRecord record) const;

    // Aliases and name templates are resolved by the file engine, which keeps
    // the file-name variables (QorSFileEng::resolveEntry).

private:
    void clear();

    QorResTaskScriptScope::QorTableAccessor mTable;
};
