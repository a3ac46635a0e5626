#include "engine/resource/QorFbxDocument.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorInflate.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr char kMagic[] = "Kaydara FBX Binary  ";
constexpr uint32_t kMagicLength = 20;
constexpr uint32_t kVersionOffset = 23;
constexpr uint32_t kFirstNodeOffset = 27;
constexpr uint32_t kMinVersion = 7100;
constexpr uint32_t kWideHeaderVersion = 7500;
// Outside data: an inflated array may not claim more than this, nor more
// than deflate can give from its compressed bytes; nesting stops here.
constexpr uint64_t kMaxInflatedSize = 256u << 20;
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr int kMaxDepth = 256;
constexpr uint32_t kArrayHeaderSize = 12;

// Value size of the fixed-size codes; 0 for the others.
uint32_t scalarSize(char code) {
    switch (code) {
    case 'C':
        return 1;
    case 'Y':
        return 2;
    case 'I':
    case 'F':
        return 4;
    case 'D':
    case 'L':
        return 8;
    default:
        return 0;
    }
}

uint32_t arrayElementSize(char code) {
    switch (code) {
    case 'b':
        return 1;
    case 'i':
    case 'f':
        return 4;
    case 'l':
    case 'd':
        return 8;
    default:
        return 0;
    }
}

} // namespace

QorFbxNode* QorFbxNode::findChild(const char* name) const {
    return findChild(calcNameHash(name));
}

QorFbxNode* QorFbxNode::findChild(uint32_t nameHash) const {
    const auto found = mChildMap.find(nameHash);
    return found == mChildMap.end() ? nullptr : found->second;
}

QorFbxDocument::QorFbxDocument(int32_t locationType, const char* fileName) {
    if (readFile(locationType, fileName)) parse();
}

QorFbxDocument::QorFbxDocument(const void* bytes, size_t size) {
    if (size > QorSharedBufferBase::kMaxSize) {
        mFailed = true;
        return;
    }
    mData = QorSharedBuffer::createCopy(bytes, static_cast<uint32_t>(size));
    parse();
}

bool QorFbxDocument::readFile(int32_t locationType, const char* fileName) {
    QorFile file(fileName, locationType, kFileModeRead);
    uint64_t length = 0;
    if (file.isClosed() || !file.getLength(length) || length > QorSharedBufferBase::kMaxSize) {
        mFailed = true;
        return false;
    }
    QorSharedBuffer::SPtr data(new QorSharedBuffer(static_cast<uint32_t>(length)));
    if (length != 0 && !file.read(data->getData(), length)) {
        mFailed = true;
        return false;
    }
    file.close();
    mData = data;
    return true;
}

void QorFbxDocument::log(const char* format, ...) {
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    mLog += message;
    mLog += "\n";
    mFailed = true;
}

void QorFbxDocument::invalidRecord(uint64_t offset) {
    log("%016llx:Invalid record.", static_cast<unsigned long long>(offset));
}

bool QorFbxDocument::isInside(uint32_t cursor, uint64_t n) const {
    return ::isInside(cursor, n, mData->getSize());
}

void QorFbxDocument::parse() {
    const uint8_t* data = mData->getData();
    const uint32_t size = mData->getSize();
    if (size <= 22) {
        log("Invalid file.");
        return;
    }
    if (std::memcmp(data, kMagic, kMagicLength) != 0) {
        log("Invalid file format.");
        return;
    }
    if (!isInside(kVersionOffset, 4)) {
        invalidRecord(kVersionOffset);
        return;
    }
    const uint32_t version = loadLE32(data + kVersionOffset);
    if (version < kMinVersion) {
        log("Unsuported version [%d].", static_cast<int>(version));
        return;
    }
    uint32_t offset = kFirstNodeOffset;
    while (offset != 0) offset = parseNode(&mNodeTree, version, offset, 0);
    if (mFailed) return;
    readGlobalSettings();
    readObjects();
    readConnections();
    finishGeometries();
}

uint32_t QorFbxDocument::parseNode(QorFbxNode* parent, uint32_t version, uint32_t offset, int depth) {
    const uint8_t* data = mData->getData();
    const bool wide = version >= kWideHeaderVersion;
    const uint32_t headerSize = wide ? 25 : 13;
    if (depth >= kMaxDepth || !isInside(offset, headerSize)) {
        invalidRecord(offset);
        return 0;
    }
    const uint8_t* header = data + offset;
    const uint64_t endOffset = wide ? loadLE64(header) : loadLE32(header);
    const uint64_t propertyCount = wide ? loadLE64(header + 8) : loadLE32(header + 4);
    const uint64_t propertyListLength = wide ? loadLE64(header + 16) : loadLE32(header + 8);
    const uint8_t nameLength = header[headerSize - 1];
    if (endOffset == 0) return 0;

    const uint32_t nameOffset = offset + headerSize;
    const uint64_t propertyStart = uint64_t{nameOffset} + nameLength;
    if (endOffset <= offset || endOffset > mData->getSize() || !isInside(nameOffset, nameLength) ||
        !::isInside(propertyStart, propertyListLength, mData->getSize())) {
        invalidRecord(offset);
        return 0;
    }
    const char* name = reinterpret_cast<const char*>(data + nameOffset);
    QorFbxNode* node = addNode(parent, name, nameLength, propertyCount, static_cast<uint32_t>(propertyStart));

    const std::string_view nameView(name, nameLength);
    if (nameView == "LayerElementUV" || nameView == "LayerElementColor") {
        int32_t set = 0;
        if (readInt32(node, set)) {
            char extended[300];
            const int length = std::snprintf(extended, sizeof extended, "%.*s%d",
                                             static_cast<int>(nameLength), name, static_cast<int>(set));
            node = addNode(parent, extended, static_cast<size_t>(length), propertyCount,
                           static_cast<uint32_t>(propertyStart));
        }
        if (mFailed) return 0;
    }

    const uint32_t end = static_cast<uint32_t>(endOffset);
    uint32_t child = static_cast<uint32_t>(propertyStart + propertyListLength);
    while (child != 0 && child < end) {
        child = parseNode(node, version, child, depth + 1);
        if (mFailed) return 0;
    }
    return end;
}

QorFbxNode* QorFbxDocument::addNode(QorFbxNode* parent, const char* name, size_t nameLength,
                                    uint64_t propertyCount, uint32_t propertyStart) {
    auto node = std::make_unique<QorFbxNode>();
    node->mNameHash = calcNameHash(name, nameLength);
    node->mPropertyCount = propertyCount;
    node->mPropertyStart = propertyStart;
    node->mPropertyCursor = propertyStart;
    QorFbxNode* added = node.get();
    if (!parent->mChildren.empty()) parent->mChildren.back()->mNext = added;
    parent->mChildren.push_back(std::move(node));
    parent->mChildMap[added->mNameHash] = added;
    return added;
}

bool QorFbxDocument::readBytes(uint32_t& cursor, void* destination, size_t n) {
    if (!isInside(cursor, n)) {
        invalidRecord(cursor);
        cursor = mData->getSize();
        return false;
    }
    if (n != 0) std::memcpy(destination, mData->getData() + cursor, n);
    cursor += static_cast<uint32_t>(n);
    return true;
}

char QorFbxDocument::readCode(QorFbxNode* node) {
    char code = 0;
    if (!readBytes(node->mPropertyCursor, &code, 1)) return 0;
    return code;
}

char QorFbxDocument::skipProperty(QorFbxNode* node) {
    const char code = readCode(node);
    if (code == 0) return code;
    uint32_t& cursor = node->mPropertyCursor;
    uint64_t length = scalarSize(code);
    if (code == 'S' || code == 'R') {
        if (!isInside(cursor, 4)) {
            invalidRecord(cursor);
            return code;
        }
        length = 4 + uint64_t{loadLE32(mData->getData() + cursor)};
    } else if (arrayElementSize(code) != 0) {
        if (!isInside(cursor, kArrayHeaderSize)) {
            invalidRecord(cursor);
            return code;
        }
        const uint8_t* header = mData->getData() + cursor;
        const uint64_t count = loadLE32(header);
        const uint64_t stored =
            loadLE32(header + 4) == 0 ? count * arrayElementSize(code) : loadLE32(header + 8);
        length = kArrayHeaderSize + stored;
    } else if (length == 0) {
        log("%016llx:Unknown type.", static_cast<unsigned long long>(cursor));
        return code;
    }
    if (!isInside(cursor, length)) {
        invalidRecord(cursor);
        cursor = mData->getSize();
        return code;
    }
    cursor += static_cast<uint32_t>(length);
    return code;
}

template <class T> bool QorFbxDocument::readScalar(QorFbxNode* node, char code, T& out) {
    if (readCode(node) != code) return false;
    uint8_t bytes[sizeof(T)];
    if (!readBytes(node->mPropertyCursor, bytes, sizeof bytes)) return false;
    std::memcpy(&out, bytes, sizeof out);
    return true;
}

bool QorFbxDocument::readString(QorFbxNode* node, QorString& out) {
    if (readCode(node) != 'S') return false;
    uint8_t lengthBytes[4];
    if (!readBytes(node->mPropertyCursor, lengthBytes, 4)) return false;
    const uint32_t length = loadLE32(lengthBytes);
    const uint32_t start = node->mPropertyCursor;
    if (!isInside(start, length)) {
        invalidRecord(start);
        node->mPropertyCursor = mData->getSize();
        return false;
    }
    const char* text = reinterpret_cast<const char*>(mData->getData() + start);
    const void* zero = std::memchr(text, 0, length);
    out.assign(text, zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : length);
    node->mPropertyCursor += length;
    return true;
}

bool QorFbxDocument::readInt32(QorFbxNode* node, int32_t& out) {
    return readScalar(node, 'I', out);
}
bool QorFbxDocument::readInt64(QorFbxNode* node, int64_t& out) {
    return readScalar(node, 'L', out);
}
bool QorFbxDocument::readDouble(QorFbxNode* node, double& out) {
    return readScalar(node, 'D', out);
}
bool QorFbxDocument::readChar(QorFbxNode* node, char& out) {
    return readScalar(node, 'C', out);
}

template <class T> bool QorFbxDocument::readArray(QorFbxNode* node, char code, std::vector<T>& out) {
    if (readCode(node) != code) return false;
    uint32_t& cursor = node->mPropertyCursor;
    uint8_t header[kArrayHeaderSize];
    if (!readBytes(cursor, header, sizeof header)) return false;
    const uint64_t count = loadLE32(header);
    const uint32_t encoding = loadLE32(header + 4);
    const uint32_t compressedLength = loadLE32(header + 8);
    const uint64_t byteSize = count * sizeof(T);
    out.clear();
    if (count == 0) return true;
    const uint32_t left = mData->getSize() - cursor;
    const bool tooLarge = encoding == 0 ? byteSize > left
                                        : compressedLength > left || byteSize > kMaxInflatedSize ||
                                              byteSize > uint64_t(compressedLength) * kMaxDeflateRatio;
    if (tooLarge) {
        invalidRecord(cursor);
        cursor = mData->getSize();
        return false;
    }
    out.assign(count, T{});
    if (encoding == 0) return readBytes(cursor, out.data(), byteSize);
    inflateData(out.data(), byteSize, mData->getData() + cursor, compressedLength);
    cursor += compressedLength;
    return true;
}

bool QorFbxDocument::readInt32Array(QorFbxNode* node, std::vector<int32_t>& out) {
    return readArray(node, 'i', out);
}
bool QorFbxDocument::readInt64Array(QorFbxNode* node, std::vector<int64_t>& out) {
    return readArray(node, 'l', out);
}
bool QorFbxDocument::readFloatArray(QorFbxNode* node, std::vector<float>& out) {
    return readArray(node, 'f', out);
}
bool QorFbxDocument::readDoubleArray(QorFbxNode* node, std::vector<double>& out) {
    return readArray(node, 'd', out);
}

void QorFbxDocument::forEachProperty70(QorFbxNode* node,
                                       const std::function<void(const QorString&, QorFbxNode*)>& visit) {
    const QorFbxNode* properties = node ? node->findChild("Properties70") : nullptr;
    if (!properties) return;
    for (QorFbxNode* record = properties->getFirstChild(); record; record = record->mNext) {
        QorString name;
        if (!readString(record, name)) continue;
        skipProperty(record);
        skipProperty(record);
        skipProperty(record);
        visit(name, record);
    }
}

QorFbxModel* QorFbxDocument::findObject(int64_t id) {
    const auto found = mObjectMap.find(id);
    return found == mObjectMap.end() ? nullptr : &found->second;
}
