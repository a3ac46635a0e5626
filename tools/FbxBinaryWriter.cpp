#include "tools/FbxBinaryWriter.h"

#include "tools/LittleEndian.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace tools {

namespace {

template <class T> std::string bytesOf(T value) {
    std::string out(sizeof value, '\0');
    std::memcpy(out.data(), &value, sizeof value);
    return out;
}

template <class T> FbxProperty array(char code, const std::vector<T>& values, bool compressed) {
    const std::string raw(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    std::string stored = raw;
    if (compressed) {
        uLongf length = compressBound(raw.size());
        stored.resize(length);
        if (compress2(reinterpret_cast<Bytef*>(stored.data()), &length,
                      reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_COMPRESSION) != Z_OK)
            throw std::runtime_error("compress2 failed");
        stored.resize(length);
    }
    FbxProperty property{code, {}};
    appendU32(property.value, static_cast<uint32_t>(values.size()));
    appendU32(property.value, compressed ? 1 : 0);
    appendU32(property.value, static_cast<uint32_t>(stored.size()));
    property.value += stored;
    return property;
}

void appendWord(std::string& out, uint64_t value, bool wide) {
    appendU32(out, static_cast<uint32_t>(value));
    if (wide) appendU32(out, static_cast<uint32_t>(value >> 32));
}

void writeNode(std::string& out, const FbxNode& node, bool wide) {
    const size_t start = out.size();
    std::string properties;
    for (const FbxProperty& property : node.properties) {
        properties += property.code;
        properties += property.value;
    }
    appendWord(out, 0, wide); // end offset, filled below
    appendWord(out, node.properties.size(), wide);
    appendWord(out, properties.size(), wide);
    out += static_cast<char>(node.name.size());
    out += node.name;
    out += properties;
    for (const FbxNode& child : node.children) writeNode(out, child, wide);
    if (!node.children.empty()) out.append(wide ? 25 : 13, '\0');
    putU32(out, start, static_cast<uint32_t>(out.size()));
}

} // namespace

FbxProperty fbxChar(char value) {
    return {'C', std::string(1, value)};
}
FbxProperty fbxInt16(int16_t value) {
    return {'Y', bytesOf(value)};
}
FbxProperty fbxInt32(int32_t value) {
    return {'I', bytesOf(value)};
}
FbxProperty fbxFloat(float value) {
    return {'F', bytesOf(value)};
}
FbxProperty fbxDouble(double value) {
    return {'D', bytesOf(value)};
}
FbxProperty fbxInt64(int64_t value) {
    return {'L', bytesOf(value)};
}
FbxProperty fbxString(const std::string& text) {
    FbxProperty property{'S', {}};
    appendU32(property.value, static_cast<uint32_t>(text.size()));
    property.value += text;
    return property;
}
FbxProperty fbxRaw(const std::string& bytes) {
    FbxProperty property = fbxString(bytes);
    property.code = 'R';
    return property;
}
FbxProperty fbxBoolArray(const std::vector<uint8_t>& values, bool compressed) {
    return array('b', values, compressed);
}
FbxProperty fbxInt32Array(const std::vector<int32_t>& values, bool compressed) {
    return array('i', values, compressed);
}
FbxProperty fbxFloatArray(const std::vector<float>& values, bool compressed) {
    return array('f', values, compressed);
}
FbxProperty fbxInt64Array(const std::vector<int64_t>& values, bool compressed) {
    return array('l', values, compressed);
}
FbxProperty fbxDoubleArray(const std::vector<double>& values, bool compressed) {
    return array('d', values, compressed);
}
FbxProperty fbxObjectName(const std::string& name, const std::string& className) {
    return fbxString(name + std::string("\0\1", 2) + className);
}

FbxNode fbxP(const std::string& name, std::vector<FbxProperty> values) {
    FbxNode record{"P", {fbxString(name), fbxString(""), fbxString(""), fbxString("")}, {}};
    for (FbxProperty& value : values) record.properties.push_back(std::move(value));
    return record;
}

FbxNode fbxProperties70(std::vector<FbxNode> records) {
    return {"Properties70", {}, std::move(records)};
}

std::string writeFbxBinary(uint32_t version, const std::vector<FbxNode>& nodes) {
    std::string out("Kaydara FBX Binary  ", 20);
    out += std::string("\0\x1a\0", 3);
    appendU32(out, version);
    const bool wide = version >= 7500;
    for (const FbxNode& node : nodes) writeNode(out, node, wide);
    out.append(wide ? 25 : 13, '\0');
    return out;
}

} // namespace tools
