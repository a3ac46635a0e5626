#include "engine/script/QorScriptBuildLoader.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorXMLDecoder.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorOVKCode.h"
#include "engine/script/QorTable.h"

#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Scope = QorResTaskScriptScope;
using TypeMap = std::map<uint32_t, Scope::QorClassBase::SPtr>;

constexpr uint32_t kScriptClass = 0;
constexpr uint32_t kTable = 1;
constexpr uint32_t kNoTable = 0xFFFFFFFFu;
// Variables are allocated whole when a class is attached or a static made.
constexpr uint32_t kMaxElementCount = 1u << 20;

// The block, checked and taken apart. Texts, code and table data still point
// into the block; loading copies them.

struct VariableRecord {
    uint32_t typeHash = 0;
    std::string_view owner, qualifiedName, name, text;
    uint32_t index = 0, count = 0, value0 = 0, value1 = 0;
    uint8_t flags[6] = {};
};

struct FunctionRecord {
    std::string_view name, text;
    uint32_t key = 0, slotIndex = 0, postProcessEntry = 0, temporarySize = 0, variableSize = 0;
    uint8_t flag = 0;
    std::vector<uint32_t> referencedClasses;
    std::span<const uint8_t> code;
    std::vector<VariableRecord> variables;
    QorOVKParamList signature;
    // Made while the block is checked, so its code can be checked; loading
    // gives it its referenced classes.
    Scope::QorFunction::SPtr function;
};

struct StaticRecord {
    uint32_t typeHash = 0;
    std::string_view className, name;
    uint32_t count = 0, value = 0;
    uint8_t firstFlag = 0, secondFlag = 0;
};

struct ColumnRecord {
    std::string_view name;
    std::optional<std::string_view> table;
    uint32_t values[3] = {};
    uint8_t flag = 0;
};

struct ClassRecord {
    uint32_t kind = 0, key = 0;
    std::string_view name, layout;
    std::vector<std::string_view> bases;
    std::vector<FunctionRecord> functions;
    std::vector<VariableRecord> members;
    std::vector<StaticRecord> statics;
    std::vector<uint32_t> referencedClasses;
    std::span<const uint8_t> tableData;
    std::vector<ColumnRecord> columns;
    // The table data, copied and checked with the columns while the block is
    // checked.
    QorSharedBuffer::SPtr data;
};

using ModuleRecord = std::vector<ClassRecord>;

QorString makeText(std::string_view text) {
    return QorString(text.data(), text.size());
}

uint32_t hashOf(std::string_view text) {
    return calcNameHash(text.data(), text.size());
}

Scope::QorVariableDecl makeDecl(const VariableRecord& record) {
    Scope::QorVariableDecl decl;
    decl.mTypeHash = record.typeHash;
    decl.mOwner = makeText(record.owner);
    decl.mQualifiedName = makeText(record.qualifiedName);
    decl.mName = makeText(record.name);
    decl.mText = makeText(record.text);
    decl.mIndex = record.index;
    decl.mCount = record.count;
    decl.mValue0 = record.value0;
    decl.mValue1 = record.value1;
    std::memcpy(decl.mFlags, record.flags, sizeof decl.mFlags);
    return decl;
}

Scope::QorFunction::SPtr makeFunction(const FunctionRecord& record) {
    Scope::QorFunction::SPtr function(new Scope::QorFunction());
    function->mTexts[0] = makeText(record.name);
    function->mTexts[1] = makeText(record.text);
    function->mNameHash = hashOf(record.name);
    function->mPostProcessEntry = record.postProcessEntry;
    function->mTemporarySize = record.temporarySize;
    function->mVariableSize = record.variableSize;
    function->mFlag = record.flag;
    function->mCode.assign(record.code.begin(), record.code.end());
    for (const VariableRecord& variable : record.variables) {
        auto [at, added] =
            function->mLocalVariables.insert_or_assign(hashOf(variable.name), makeDecl(variable));
        (void)added;
        function->mVariableOrder.push_back(&at->second);
    }
    function->mSignature.insert(function->mSignature.end(), record.signature.begin(), record.signature.end());
    return function;
}

Scope::QorTable::QorColumn makeColumn(const ColumnRecord& record, Scope::QorTable* referenced) {
    Scope::QorTable::QorColumn column;
    column.mName = makeText(record.name);
    column.mTable = referenced;
    column.mKind = record.values[0];
    column.mOffset = record.values[1];
    column.mValue = record.values[2];
    column.mByte = record.flag;
    return column;
}

// Reads the block with every offset, count and size checked against it. Any
// fault makes the whole read fail.
class BuildReader {
public:
    explicit BuildReader(std::span<const uint8_t> block)
        : mBlock(block),
          // Every element takes at least four bytes of its own, so a block
          // whose arrays share nothing stays within these; they bound what
          // shared arrays and texts could multiply.
          mElementBudget(block.size() / 4), mCopyBudget(uint64_t{64} * block.size() + 4096) {}

    bool read(std::vector<ModuleRecord>& modules) {
        Array array;
        if (!readArray(0, 4, array)) return false;
        modules.resize(array.count);
        for (uint32_t i = 0; i < array.count; ++i)
            if (!readModule(target(array, i), modules[i])) return false;
        return true;
    }

private:
    struct Array {
        uint64_t base = 0;  // the header; offset elements count from here
        uint64_t first = 0; // element 0
        uint32_t stride = 0;
        uint32_t count = 0;
        uint64_t element(uint32_t i) const { return first + uint64_t{i} * stride; }
    };

    bool u32(uint64_t at, uint32_t& value) const {
        if (!isInside(at, 4, mBlock.size())) return false;
        value = loadLE32(mBlock.data() + at);
        return true;
    }

    // `elementSize` is the bytes read of each element.
    bool readArray(uint64_t at, uint32_t elementSize, Array& array) {
        uint32_t first = 0;
        if (!u32(at, first) || !u32(at + 4, array.stride) || !u32(at + 8, array.count)) return false;
        array.base = at;
        array.first = at + first;
        if (array.count == 0) return true;
        if (array.count > 1 && array.stride < 4) return false;
        if (array.count > mElementBudget) return false;
        mElementBudget -= array.count;
        const uint64_t end = array.element(array.count - 1) + elementSize;
        return end <= mBlock.size();
    }

    // Where offset element i points; checked by whoever reads there.
    uint64_t target(const Array& array, uint32_t i) const {
        uint32_t offset = 0;
        u32(array.element(i), offset); // inside: checked with the array
        return array.base + offset;
    }

    uint32_t field(uint64_t record, uint32_t offset) const {
        uint32_t value = 0;
        u32(record + offset, value); // inside: records are checked with their array
        return value;
    }
    uint8_t byte(uint64_t record, uint32_t offset) const { return mBlock[record + offset]; }

    bool copied(uint64_t bytes) {
        if (bytes > mCopyBudget) return false;
        mCopyBudget -= bytes;
        return true;
    }

    // A zero-terminated text of the module's pool.
    bool text(uint32_t offset, std::string_view& out) {
        const uint64_t at = mPool + offset;
        if (at >= mBlock.size()) return false;
        const auto* begin = reinterpret_cast<const char*>(mBlock.data() + at);
        const void* end = std::memchr(begin, 0, mBlock.size() - at);
        if (!end) return false;
        out = std::string_view(begin, static_cast<const char*>(end) - begin);
        return copied(out.size());
    }

    bool bytes(uint64_t at, uint32_t size, std::span<const uint8_t>& out) {
        if (at > mBlock.size() || mBlock.size() - at < size || !copied(size)) return false;
        out = mBlock.subspan(at, size);
        return true;
    }

    bool readModule(uint64_t at, ModuleRecord& classes) {
        Array module;
        if (!readArray(at, 4, module) || module.count < 2) return false;
        mPool = target(module, 1);
        const uint64_t classArray = target(module, 0);
        Array array;
        if (!readArray(classArray, 36, array)) return false;
        classes.resize(array.count);
        // The tables a column can name: earlier tables of the module, as
        // loading will find them.
        std::map<uint32_t, Scope::QorTable::SPtr> tables;
        for (uint32_t i = 0; i < array.count; ++i) {
            const uint64_t r = array.element(i);
            ClassRecord& c = classes[i];
            c.kind = field(r, 8);
            c.key = field(r, 12);
            if (c.kind != kScriptClass && c.kind != kTable) return false;
            if (!text(field(r, 16), c.name) || !text(field(r, 32), c.layout)) return false;
            if (!readSections(classArray + field(r, 0), c)) return false;
            if (c.kind != kTable) {
                tables.erase(hashOf(c.name));
                continue;
            }
            Scope::QorTable::SPtr table = checkTable(c, tables);
            if (!table) return false;
            tables[hashOf(c.name)] = table;
        }
        return true;
    }

    // A table as loading will make it, when its data and columns hold.
    static Scope::QorTable::SPtr checkTable(ClassRecord& c,
                                            const std::map<uint32_t, Scope::QorTable::SPtr>& tables) {
        c.data = new QorSharedBuffer(static_cast<uint32_t>(c.tableData.size()));
        if (!c.tableData.empty()) std::memcpy(c.data->getData(), c.tableData.data(), c.tableData.size());
        Scope::QorTable::SPtr table(new Scope::QorTable(makeText(c.name).getText()));
        QorSharedBuffer::SPtr data = c.data;
        if (!table->setData(data)) return nullptr;
        for (const ColumnRecord& column : c.columns) {
            Scope::QorTable::SPtr referenced;
            if (column.table)
                if (auto found = tables.find(hashOf(*column.table)); found != tables.end())
                    referenced = found->second;
            table->getRecordClass()->addColumn(hashOf(column.name), makeColumn(column, referenced.get()));
        }
        return table->checkColumns() ? table : nullptr;
    }

    bool readSections(uint64_t at, ClassRecord& c) {
        Array sections;
        if (!readArray(at, 4, sections)) return false;
        if (sections.count < (c.kind == kTable ? 7u : 5u)) return false;

        Array bases;
        if (!readArray(target(sections, 0), 8, bases)) return false;
        c.bases.resize(bases.count);
        for (uint32_t i = 0; i < bases.count; ++i)
            if (!text(field(bases.element(i), 4), c.bases[i])) return false;

        if (!readFunctions(target(sections, 1), c.functions)) return false;
        if (!readVariables(target(sections, 2), c.members)) return false;
        if (!readStatics(target(sections, 3), c.statics)) return false;
        if (!readHashes(target(sections, 4), c.referencedClasses)) return false;
        if (c.kind != kTable) return true;

        uint32_t dataOffset = 0, dataSize = 0;
        if (!u32(sections.element(5), dataOffset) || !u32(sections.element(5) + 4, dataSize)) return false;
        if (!bytes(at + dataOffset, dataSize, c.tableData)) return false;
        return readColumns(target(sections, 6), c.columns);
    }

    bool readHashes(uint64_t at, std::vector<uint32_t>& hashes) {
        Array array;
        if (!readArray(at, 4, array)) return false;
        hashes.resize(array.count);
        for (uint32_t i = 0; i < array.count; ++i) hashes[i] = field(array.element(i), 0);
        return true;
    }

    bool readVariables(uint64_t at, std::vector<VariableRecord>& variables) {
        Array array;
        if (!readArray(at, 42, array)) return false;
        variables.resize(array.count);
        for (uint32_t i = 0; i < array.count; ++i) {
            const uint64_t r = array.element(i);
            VariableRecord& v = variables[i];
            v.typeHash = field(r, 0);
            if (!text(field(r, 4), v.owner) || !text(field(r, 8), v.qualifiedName) ||
                !text(field(r, 12), v.name) || !text(field(r, 16), v.text))
                return false;
            v.index = field(r, 20);
            v.count = field(r, 24);
            v.value0 = field(r, 28);
            v.value1 = field(r, 32);
            for (uint32_t f = 0; f < 6; ++f) v.flags[f] = byte(r, 36 + f);
            if (v.count > kMaxElementCount) return false;
        }
        return true;
    }

    bool readStatics(uint64_t at, std::vector<StaticRecord>& statics) {
        Array array;
        if (!readArray(at, 38, array)) return false;
        statics.resize(array.count);
        for (uint32_t i = 0; i < array.count; ++i) {
            const uint64_t r = array.element(i);
            StaticRecord& s = statics[i];
            s.typeHash = field(r, 0);
            if (!text(field(r, 4), s.className) || !text(field(r, 12), s.name)) return false;
            s.count = field(r, 24);
            s.value = field(r, 32);
            s.secondFlag = byte(r, 36);
            s.firstFlag = byte(r, 37);
            if (s.count > kMaxElementCount) return false;
        }
        return true;
    }

    bool readColumns(uint64_t at, std::vector<ColumnRecord>& columns) {
        Array array;
        if (!readArray(at, 21, array)) return false;
        columns.resize(array.count);
        for (uint32_t i = 0; i < array.count; ++i) {
            const uint64_t r = array.element(i);
            ColumnRecord& c = columns[i];
            if (!text(field(r, 0), c.name)) return false;
            if (const uint32_t table = field(r, 4); table != kNoTable) {
                std::string_view name;
                if (!text(table, name)) return false;
                c.table = name;
            }
            for (uint32_t v = 0; v < 3; ++v) c.values[v] = field(r, 8 + 4 * v);
            c.flag = byte(r, 20);
        }
        return true;
    }

    bool readFunctions(uint64_t at, std::vector<FunctionRecord>& functions) {
        Array array;
        if (!readArray(at, 37, array)) return false;
        functions.resize(array.count);
        for (uint32_t i = 0; i < array.count; ++i) {
            const uint64_t r = array.element(i);
            FunctionRecord& f = functions[i];
            if (!text(field(r, 8), f.name) || !text(field(r, 12), f.text)) return false;
            f.key = field(r, 16);
            f.slotIndex = field(r, 20);
            f.postProcessEntry = field(r, 24);
            f.temporarySize = field(r, 28);
            f.variableSize = field(r, 32);
            f.flag = byte(r, 36);

            const uint64_t partsAt = at + field(r, 0);
            Array parts;
            if (!readArray(partsAt, 4, parts) || parts.count < 4) return false;
            if (!readHashes(target(parts, 0), f.referencedClasses)) return false;
            uint32_t codeOffset = 0, codeSize = 0;
            if (!u32(parts.element(1), codeOffset) || !u32(parts.element(1) + 4, codeSize)) return false;
            if (!bytes(partsAt + codeOffset, codeSize, f.code)) return false;
            if (!readVariables(target(parts, 2), f.variables)) return false;
            Array signature;
            if (!readArray(target(parts, 3), 7, signature)) return false;
            f.signature.resize(signature.count);
            for (uint32_t s = 0; s < signature.count; ++s) {
                const uint64_t e = signature.element(s);
                f.signature[s] = {field(e, 0), byte(e, 4), byte(e, 5), byte(e, 6)};
            }
            f.function = makeFunction(f);
            QorString error;
            if (!checkOVKFunctionCode(*f.function, error)) return false;
        }
        return true;
    }

    std::span<const uint8_t> mBlock;
    uint64_t mPool = 0; // the current module's string pool
    uint64_t mElementBudget;
    uint64_t mCopyBudget;
};

// Stores a type under a key of the class table. A class it replaces leaves the
// class list too: the list does not hold its classes.
void registerType(Scope::QorClassTable& table, uint32_t key, Scope::QorClassBase* type, bool listed) {
    auto found = table.mTypes.find(key);
    if (found != table.mTypes.end() && found->second.get() != type) {
        table.mClasses.remove(found->second.get());
        found->second = type;
    } else {
        table.mTypes[key] = type;
    }
    if (listed) table.mClasses.push_back(type);
}

void loadFunction(Scope::QorClass& cls, const FunctionRecord& record, const TypeMap& module) {
    Scope::QorFunction& function = *record.function;
    for (uint32_t hash : record.referencedClasses)
        if (auto found = module.find(hash); found != module.end())
            function.mReferencedClasses[hash] = found->second;
    cls.mFunctionInfos[record.key] =
        new Scope::QorOVKFuncInfo(&function, static_cast<int32_t>(record.slotIndex));
}

// The data and columns were checked with the block. A column's table is an
// earlier table of the module; other names give none.
void loadTable(Scope::QorTable& cls, const ClassRecord& record, Scope::QorClassTable& table,
               TypeMap& module) {
    QorSharedBuffer::SPtr data = record.data;
    cls.setData(data);
    Scope::QorTable::QorRecord& records = *cls.getRecordClass();
    for (const ColumnRecord& column : record.columns) {
        Scope::QorTable* referenced = nullptr;
        if (column.table)
            if (auto found = module.find(hashOf(*column.table)); found != module.end())
                referenced = dynamic_cast<Scope::QorTable*>(found->second.get());
        records.addColumn(hashOf(column.name), makeColumn(column, referenced));
    }
    registerType(table, records.getNameHash(), &records, true);
    module[records.getNameHash()] = &records;
}

void loadLayout(Scope::QorClass& cls, std::string_view layout) {
    QorXMLValue::SPtr root(new QorXMLValue());
    if (QorXMLDecoder::parseText(*root, layout.data(), layout.size())) cls.mInspectorLayout = root;
}

void loadClass(const ClassRecord& record, Scope::QorClassTable& table, TypeMap& module) {
    const QorString name = makeText(record.name);
    Scope::QorClass::SPtr cls(record.kind == kTable ? new Scope::QorTable(name.getText())
                                                    : new Scope::QorClass(name.getText()));

    Scope::QorClassBase::SPtr sptr;
    for (std::string_view base : record.bases) {
        QorString error; // duplicates found while merging are ignored
        cls->inheritBase(error, makeText(base), module, sptr);
    }
    for (const FunctionRecord& function : record.functions) loadFunction(*cls, function, module);
    for (const VariableRecord& member : record.members)
        cls->mMemberVariables.insert_or_assign(hashOf(member.name), makeDecl(member));
    for (const StaticRecord& s : record.statics) {
        QorOVKTypeInfo* type = findOVKTypeInfo(s.typeHash);
        if (!type) continue;
        cls->addStaticVariable(table, new Scope::QorStaticVariable(type, s.count, makeText(s.className),
                                                                   makeText(s.name), s.value, s.firstFlag,
                                                                   s.secondFlag));
    }
    for (uint32_t hash : record.referencedClasses)
        if (auto found = module.find(hash); found != module.end())
            cls->mReferencedClasses[hash] = found->second;
    if (record.kind == kTable) loadTable(static_cast<Scope::QorTable&>(*cls), record, table, module);
    loadLayout(*cls, record.layout);
    cls->resolveEntryFunctions();

    registerType(table, record.key, cls.get(), true);
    module[cls->getNameHash()] = cls;
    if (sptr) {
        registerType(table, sptr->getNameHash(), sptr.get(), false);
        module[sptr->getNameHash()] = sptr;
    }
}

} // namespace

bool checkScriptBuild(std::span<const uint8_t> block) {
    std::vector<ModuleRecord> modules;
    return BuildReader(block).read(modules);
}

bool loadScriptBuild(std::span<const uint8_t> block, Scope::QorClassTable& table) {
    std::vector<ModuleRecord> modules;
    if (!BuildReader(block).read(modules)) return false;
    for (const ModuleRecord& classes : modules) {
        TypeMap module;
        for (const ClassRecord& record : classes) loadClass(record, table, module);
    }
    return true;
}
