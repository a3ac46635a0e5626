#pragma once
// Writes a script build: the block the editor answers a build request with.
// Modules of classes and tables, each class with its bases, functions,
// member and static variables, referenced classes, inspector layout and, for
// tables, the compiled table data and its columns. Function code and table
// data are taken as given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct ScriptBuildVariable {
    uint32_t typeHash = 0;
    std::string owner;
    std::string qualifiedName;
    std::string name;
    std::string text;
    uint32_t index = 0;
    uint32_t count = 1;
    uint32_t value0 = 0;
    uint32_t value1 = 2;
    uint8_t flags[6] = {};
};

// One entry of a function's signature: the result first, then the parameters.
struct ScriptBuildTypeEntry {
    uint32_t typeHash = 0;
    uint8_t isConst = 0;
    uint8_t isReference = 0;
    uint8_t isPointer = 0;
};

struct ScriptBuildFunction {
    std::string name;
    std::string text;
    // The key of the class's function-info map; the name hash when absent.
    std::optional<uint32_t> key;
    uint32_t slotIndex = 0;
    uint32_t postProcessEntry = 0;
    uint32_t temporarySize = 0;
    uint32_t variableSize = 0;
    uint8_t flag = 0;
    std::vector<uint32_t> referencedClasses; // name hashes
    std::vector<uint8_t> code;
    std::vector<ScriptBuildVariable> variables; // parameters first
    std::vector<ScriptBuildTypeEntry> signature;
};

struct ScriptBuildStatic {
    uint32_t typeHash = 0;
    std::string className;
    std::string name;
    uint32_t count = 1;
    uint32_t value = 0;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
};

struct ScriptBuildColumn {
    std::string name;
    std::optional<std::string> table; // the table a row column refers to
    uint32_t values[3] = {};
    uint8_t flag = 0;
};

struct ScriptBuildClass {
    static constexpr uint32_t kScriptClass = 0;
    static constexpr uint32_t kTable = 1;

    uint32_t kind = kScriptClass;
    std::string name;
    // The class table's key; the name hash when absent.
    std::optional<uint32_t> key;
    std::string layout; // inspector layout XML
    std::vector<std::string> bases;
    std::vector<ScriptBuildFunction> functions;
    std::vector<ScriptBuildVariable> members;
    std::vector<ScriptBuildStatic> statics;
    std::vector<uint32_t> referencedClasses; // name hashes
    // Tables only.
    std::vector<uint8_t> tableData;
    std::vector<ScriptBuildColumn> columns;
};

struct ScriptBuildModule {
    std::vector<ScriptBuildClass> classes;
};

struct ScriptBuild {
    uint32_t contextHash = 0;
    std::vector<ScriptBuildModule> modules;
};

// Where the writer put the parts of each module, as byte offsets in the block;
// tests damage the block through them.
struct ScriptBuildPositions {
    struct Module {
        uint32_t header = 0;
        uint32_t classArray = 0;
        uint32_t stringPool = 0;
        std::vector<uint32_t> sectionArrays; // one per class
    };
    std::vector<Module> modules;
};

// The block. Every module's string pool comes last in the module, so the
// block ends with the terminator of its last text.
std::vector<uint8_t> writeScriptBuild(const ScriptBuild& build, ScriptBuildPositions* positions = nullptr);

} // namespace tools
