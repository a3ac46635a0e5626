#pragma once
// Writes model files in the FBX binary layout: a node tree whose nodes carry
// typed properties. Versions below 7500 get 13-byte record headers, later ones
// 25-byte headers; arrays are stored raw or as a zlib stream.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One property: its type code and the value bytes that follow the code.
struct FbxProperty {
    char code = 0;
    std::string value;
};

FbxProperty fbxChar(char value);
FbxProperty fbxInt16(int16_t value);
FbxProperty fbxInt32(int32_t value);
FbxProperty fbxFloat(float value);
FbxProperty fbxDouble(double value);
FbxProperty fbxInt64(int64_t value);
FbxProperty fbxString(const std::string& text);
FbxProperty fbxRaw(const std::string& bytes);
// Arrays: `compressed` stores them with encoding 1 (zlib), else encoding 0.
FbxProperty fbxBoolArray(const std::vector<uint8_t>& values, bool compressed = false);
FbxProperty fbxInt32Array(const std::vector<int32_t>& values, bool compressed = false);
FbxProperty fbxFloatArray(const std::vector<float>& values, bool compressed = false);
FbxProperty fbxInt64Array(const std::vector<int64_t>& values, bool compressed = false);
FbxProperty fbxDoubleArray(const std::vector<double>& values, bool compressed = false);
// An object name as stored: name, a zero byte, the byte 1, the class.
FbxProperty fbxObjectName(const std::string& name, const std::string& className);

struct FbxNode {
    std::string name;
    std::vector<FbxProperty> properties;
    std::vector<FbxNode> children;
};

// A P record of "Properties70": name, type, label, flags, then the values.
FbxNode fbxP(const std::string& name, std::vector<FbxProperty> values);
// A node named "Properties70" holding the records.
FbxNode fbxProperties70(std::vector<FbxNode> records);

// The whole file: header, the top-level nodes and the null record ending them.
std::string writeFbxBinary(uint32_t version, const std::vector<FbxNode>& nodes);

} // namespace tools
