#include "tools/ScriptBuildWriter.h"

#include "engine/core/QorNameHash.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace tools {

namespace {

constexpr uint32_t kNoTable = 0xFFFFFFFFu;

// Record strides; each is the record's size rounded up to four bytes.
constexpr uint32_t kClassStride = 36;
constexpr uint32_t kSectionStride = 8; // the table-data element is eight bytes
constexpr uint32_t kBaseStride = 8;
constexpr uint32_t kFunctionStride = 40;
constexpr uint32_t kPartStride = 8; // the code element is eight bytes
constexpr uint32_t kVariableStride = 44;
constexpr uint32_t kStaticStride = 40;
constexpr uint32_t kHashStride = 4;
constexpr uint32_t kTypeEntryStride = 8;
constexpr uint32_t kColumnStride = 24;

class Block {
public:
    uint32_t size() const { return static_cast<uint32_t>(mBytes.size()); }

    // Zeroed bytes at the end, four-byte aligned; their position.
    uint32_t reserve(size_t count) {
        while (mBytes.size() % 4) mBytes.push_back(0);
        if (mBytes.size() + count > 0xFFFFFFFFu) throw std::length_error("script build too large");
        const uint32_t at = size();
        mBytes.resize(mBytes.size() + count, 0);
        return at;
    }
    uint32_t append(const void* bytes, size_t count) {
        const uint32_t at = reserve(count);
        if (count) std::memcpy(mBytes.data() + at, bytes, count);
        return at;
    }
    void set32(uint32_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) mBytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    void set8(uint32_t at, uint8_t value) { mBytes[at] = value; }

    // An offset array with its elements right behind its header; its position.
    uint32_t array(size_t count, uint32_t stride) {
        const uint32_t at = reserve(12 + count * stride);
        set32(at, 12);
        set32(at + 4, stride);
        set32(at + 8, static_cast<uint32_t>(count));
        return at;
    }
    static uint32_t element(uint32_t array, uint32_t stride, size_t i) {
        return array + 12 + static_cast<uint32_t>(i) * stride;
    }
    // Points offset element i of the array at `target`.
    void link(uint32_t array, uint32_t stride, size_t i, uint32_t target) {
        set32(element(array, stride, i), target - array);
    }

    std::vector<uint8_t> take() { return std::move(mBytes); }

private:
    std::vector<uint8_t> mBytes;
};

// The texts of one module, each stored once.
class Pool {
public:
    uint32_t add(const std::string& text) {
        auto found = mOffsets.find(text);
        if (found != mOffsets.end()) return found->second;
        const auto at = static_cast<uint32_t>(mBytes.size());
        mBytes += text;
        mBytes.push_back('\0');
        mOffsets.emplace(text, at);
        return at;
    }
    const std::string& bytes() const { return mBytes; }

private:
    std::string mBytes;
    std::map<std::string, uint32_t> mOffsets;
};

uint32_t writeHashes(Block& block, const std::vector<uint32_t>& hashes) {
    const uint32_t at = block.array(hashes.size(), kHashStride);
    for (size_t i = 0; i < hashes.size(); ++i) block.set32(Block::element(at, kHashStride, i), hashes[i]);
    return at;
}

uint32_t writeVariables(Block& block, Pool& pool, const std::vector<ScriptBuildVariable>& variables) {
    const uint32_t at = block.array(variables.size(), kVariableStride);
    for (size_t i = 0; i < variables.size(); ++i) {
        const ScriptBuildVariable& v = variables[i];
        const uint32_t r = Block::element(at, kVariableStride, i);
        block.set32(r, v.typeHash);
        block.set32(r + 4, pool.add(v.owner));
        block.set32(r + 8, pool.add(v.qualifiedName));
        block.set32(r + 12, pool.add(v.name));
        block.set32(r + 16, pool.add(v.text));
        block.set32(r + 20, v.index);
        block.set32(r + 24, v.count);
        block.set32(r + 28, v.value0);
        block.set32(r + 32, v.value1);
        for (int f = 0; f < 6; ++f) block.set8(r + 36 + f, v.flags[f]);
    }
    return at;
}

void writeFunctions(Block& block, Pool& pool, uint32_t sections,
                    const std::vector<ScriptBuildFunction>& functions) {
    const uint32_t at = block.array(functions.size(), kFunctionStride);
    block.link(sections, kSectionStride, 1, at);
    for (size_t i = 0; i < functions.size(); ++i) {
        const ScriptBuildFunction& f = functions[i];
        const uint32_t r = Block::element(at, kFunctionStride, i);
        block.set32(r + 8, pool.add(f.name));
        block.set32(r + 12, pool.add(f.text));
        block.set32(r + 16, f.key ? *f.key : calcNameHash(f.name.c_str()));
        block.set32(r + 20, f.slotIndex);
        block.set32(r + 24, f.postProcessEntry);
        block.set32(r + 28, f.temporarySize);
        block.set32(r + 32, f.variableSize);
        block.set8(r + 36, f.flag);

        const uint32_t parts = block.array(4, kPartStride);
        block.set32(r, parts - at);
        block.link(parts, kPartStride, 0, writeHashes(block, f.referencedClasses));
        const uint32_t code = block.append(f.code.data(), f.code.size());
        block.set32(Block::element(parts, kPartStride, 1), code - parts);
        block.set32(Block::element(parts, kPartStride, 1) + 4, static_cast<uint32_t>(f.code.size()));
        block.link(parts, kPartStride, 2, writeVariables(block, pool, f.variables));
        const uint32_t signature = block.array(f.signature.size(), kTypeEntryStride);
        for (size_t s = 0; s < f.signature.size(); ++s) {
            const uint32_t e = Block::element(signature, kTypeEntryStride, s);
            block.set32(e, f.signature[s].typeHash);
            block.set8(e + 4, f.signature[s].isConst);
            block.set8(e + 5, f.signature[s].isReference);
            block.set8(e + 6, f.signature[s].isPointer);
        }
        block.link(parts, kPartStride, 3, signature);
    }
}

void writeStatics(Block& block, Pool& pool, uint32_t sections,
                  const std::vector<ScriptBuildStatic>& statics) {
    const uint32_t at = block.array(statics.size(), kStaticStride);
    block.link(sections, kSectionStride, 3, at);
    for (size_t i = 0; i < statics.size(); ++i) {
        const ScriptBuildStatic& s = statics[i];
        const uint32_t r = Block::element(at, kStaticStride, i);
        block.set32(r, s.typeHash);
        block.set32(r + 4, pool.add(s.className));
        block.set32(r + 12, pool.add(s.name));
        block.set32(r + 24, s.count);
        block.set32(r + 32, s.value);
        block.set8(r + 36, s.secondFlag);
        block.set8(r + 37, s.firstFlag);
    }
}

void writeTableParts(Block& block, Pool& pool, uint32_t sections, const ScriptBuildClass& c) {
    const uint32_t data = block.append(c.tableData.data(), c.tableData.size());
    block.set32(Block::element(sections, kSectionStride, 5), data - sections);
    block.set32(Block::element(sections, kSectionStride, 5) + 4, static_cast<uint32_t>(c.tableData.size()));
    const uint32_t at = block.array(c.columns.size(), kColumnStride);
    block.link(sections, kSectionStride, 6, at);
    for (size_t i = 0; i < c.columns.size(); ++i) {
        const ScriptBuildColumn& col = c.columns[i];
        const uint32_t r = Block::element(at, kColumnStride, i);
        block.set32(r, pool.add(col.name));
        block.set32(r + 4, col.table ? pool.add(*col.table) : kNoTable);
        for (int v = 0; v < 3; ++v) block.set32(r + 8 + 4 * v, col.values[v]);
        block.set8(r + 20, col.flag);
    }
}

void writeClass(Block& block, Pool& pool, uint32_t classArray, size_t i, const ScriptBuildClass& c,
                ScriptBuildPositions::Module* positions) {
    const uint32_t r = Block::element(classArray, kClassStride, i);
    block.set32(r + 8, c.kind);
    block.set32(r + 12, c.key ? *c.key : calcNameHash(c.name.c_str()));
    block.set32(r + 16, pool.add(c.name));
    block.set32(r + 32, pool.add(c.layout));

    const bool table = c.kind == ScriptBuildClass::kTable;
    const uint32_t sections = block.array(table ? 7 : 5, kSectionStride);
    block.set32(r, sections - classArray);
    if (positions) positions->sectionArrays.push_back(sections);

    const uint32_t bases = block.array(c.bases.size(), kBaseStride);
    for (size_t b = 0; b < c.bases.size(); ++b)
        block.set32(Block::element(bases, kBaseStride, b) + 4, pool.add(c.bases[b]));
    block.link(sections, kSectionStride, 0, bases);
    writeFunctions(block, pool, sections, c.functions);
    block.link(sections, kSectionStride, 2, writeVariables(block, pool, c.members));
    writeStatics(block, pool, sections, c.statics);
    block.link(sections, kSectionStride, 4, writeHashes(block, c.referencedClasses));
    if (table) writeTableParts(block, pool, sections, c);
}

} // namespace

std::vector<uint8_t> writeScriptBuild(const ScriptBuild& build, ScriptBuildPositions* positions) {
    Block block;
    // The header: the module array's own three words, the context hash, then
    // the module offsets.
    const uint32_t moduleElements = 16;
    block.reserve(moduleElements + 4 * build.modules.size());
    block.set32(0, moduleElements);
    block.set32(4, 4);
    block.set32(8, static_cast<uint32_t>(build.modules.size()));
    block.set32(12, build.contextHash);
    for (size_t m = 0; m < build.modules.size(); ++m) {
        ScriptBuildPositions::Module* where = nullptr;
        if (positions) where = &positions->modules.emplace_back();
        const ScriptBuildModule& module = build.modules[m];
        Pool pool;
        const uint32_t header = block.array(2, 4);
        block.set32(moduleElements + 4 * static_cast<uint32_t>(m), header);
        const uint32_t classes = block.array(module.classes.size(), kClassStride);
        block.link(header, 4, 0, classes);
        for (size_t c = 0; c < module.classes.size(); ++c)
            writeClass(block, pool, classes, c, module.classes[c], where);
        const uint32_t strings = block.append(pool.bytes().data(), pool.bytes().size());
        block.link(header, 4, 1, strings);
        if (where) {
            where->header = header;
            where->classArray = classes;
            where->stringPool = strings;
        }
    }
    return block.take();
}

} // namespace tools
