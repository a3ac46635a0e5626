// Arrays and maps of script instances: their changes as handlers hear them,
// copies, and their JSON and binary forms.

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptVariables.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Class = QorResTaskScript::QorClass;
using ClassTable = QorResTaskScript::QorClassTable;
using TaskScript = QorResTaskScript::QorTaskScript;
using Instance = QorTSharedPointer<TaskScript>;
using Log = std::vector<std::string>;

struct ArrayRecorder : QorOVKInstanceArray::QorHandler {
    ArrayRecorder(const char* name, Log& log) : mName(name), mLog(log) {}
    void inserted(QorOVKInstanceArray&, uint32_t index) override { note("inserted", index); }
    void willErase(QorOVKInstanceArray&, uint32_t index) override { note("willErase", index); }
    void erased(QorOVKInstanceArray&, uint32_t index) override { note("erased", index); }
    void note(const char* what, uint32_t index) {
        mLog.push_back(mName + " " + what + " " + std::to_string(index));
    }
    std::string mName;
    Log& mLog;
};

struct MapRecorder : QorOVKInstanceMap::QorHandler {
    explicit MapRecorder(Log& log) : mLog(log) {}
    void inserted(QorOVKInstanceMap&, const QorString& before, const QorString& key) override {
        mLog.push_back(std::string("inserted ") + before.getText() + " " + key.getText());
    }
    void willErase(QorOVKInstanceMap&, const QorString& key) override {
        mLog.push_back(std::string("willErase ") + key.getText());
    }
    void erased(QorOVKInstanceMap&, const QorString& key) override {
        mLog.push_back(std::string("erased ") + key.getText());
    }
    Log& mLog;
};

int32_t& valueIn(const TaskScript& script) {
    return *static_cast<int32_t*>(script.findMemberVar(calcNameHash("value"))->getElementAddress(0));
}

// Gives script instances, whose own binary form is empty, a four-byte form of
// their "value" for as long as it lives, so that what a container reads and
// skips shows.
class ValueBinaryForm {
public:
    ValueBinaryForm() {
        mType.mWriteBinaryFn = [](const void* object, QorSharedBufferBase& buffer) {
            const int32_t value = valueIn(*static_cast<const TaskScript*>(object));
            buffer.append(&value, sizeof value);
        };
        mType.mReadBinaryFn = [](void* object, const QorSharedBufferBase& buffer, uint32_t& cursor) {
            if (!isInside(cursor, 4, buffer.getSize())) return;
            valueIn(*static_cast<TaskScript*>(object)) = loadLEI32(buffer.getData() + cursor);
            cursor += 4;
        };
    }
    ~ValueBinaryForm() {
        mType.mWriteBinaryFn = mWrite;
        mType.mReadBinaryFn = mRead;
    }

private:
    QorOVKTypeInfo& mType = TaskScript::getOVKStaticTypeInfo();
    OVKWriteBinaryFunc mWrite = mType.mWriteBinaryFn;
    OVKReadBinaryFunc mRead = mType.mReadBinaryFn;
};

class InstanceContainers : public ::testing::Test {
protected:
    void SetUp() override {
        initOVKTypeSystem();
        mTable = tableNamed("items");
        addClass(mTable, "Item");
        addClass(mTable, "Gone");
    }

    // Tables are never destroyed: each test takes its own.
    static ClassTable* tableNamed(const char* suffix) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name += "::";
        name += suffix;
        return getTaskScriptClassTable(calcNameHash(name.c_str()));
    }

    static void addClass(ClassTable* table, const std::string& name) {
        Class::SPtr cls(new Class(name.c_str()));
        QorResTaskScript::QorVariableDecl decl;
        decl.mName = "value";
        decl.mQualifiedName = "value";
        decl.mTypeHash = calcNameHash("sint32");
        decl.mCount = 1;
        cls->mMemberVariables[calcNameHash("value")] = decl;
        table->mTypes[cls->getNameHash()] = cls;
        table->mClasses.push_back(cls.get());
    }

    static int32_t& valueOf(const Instance& script) { return valueIn(*script); }

    Instance make(int32_t value, const char* cls = "Item", ClassTable* table = nullptr) {
        Instance script(createTaskScript(table ? table : mTable, cls));
        EXPECT_TRUE(script) << cls;
        valueOf(script) = value;
        return script;
    }

    static std::string instanceJSON(const Instance& script, const char* indent) {
        QorString text;
        writeTaskScriptJSON(script.get(), text, indent);
        return text.getText();
    }

    static QorJSONValue::SPtr parse(const std::string& text) {
        QorJSONValue::SPtr root(new QorJSONValue());
        EXPECT_TRUE(QorJSONDecoder::parseText(*root, text.c_str(), text.size())) << text;
        return root;
    }

    static std::vector<std::string> keysOf(const QorOVKInstanceMap& map) {
        std::vector<std::string> keys;
        for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.getKey().getText());
        return keys;
    }

    ClassTable* mTable = nullptr;
    QorOVKTypeInfo& arrayType = QorOVKInstanceArray::getOVKStaticTypeInfo();
    QorOVKTypeInfo& mapType = QorOVKInstanceMap::getOVKStaticTypeInfo();
};

TEST_F(InstanceContainers, ArrayHandlersHearEveryChangeLastAddedFirst) {
    Log log;
    QorOVKInstanceArray array;
    ArrayRecorder::SPtr first(new ArrayRecorder("A", log));
    ArrayRecorder::SPtr second(new ArrayRecorder("B", log));
    array.addHandler(first.get());
    array.addHandler(second.get());

    array.erase(0);
    EXPECT_TRUE(log.empty());

    Instance a = make(1), b = make(2), c = make(3);
    TaskScript* third = c.get();
    array.insert(0, std::move(a));
    array.insert(0, std::move(b));
    array.insert(10, std::move(c)); // past the end: handlers hear where it went
    EXPECT_FALSE(c);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(valueOf(array.get(0)), 2);
    EXPECT_EQ(valueOf(array.get(1)), 1);
    EXPECT_EQ(array.get(2).get(), third);
    EXPECT_FALSE(array.get(3));
    EXPECT_EQ(log, (Log{"B inserted 0", "A inserted 0", "B inserted 0", "A inserted 0", "B inserted 2",
                        "A inserted 2"}));

    log.clear();
    array.erase(3);
    array.erase(1);
    EXPECT_EQ(valueOf(array.get(1)), 3);
    EXPECT_EQ(log, (Log{"B willErase 1", "A willErase 1", "B erased 1", "A erased 1"}));

    // A handler that goes away leaves the list.
    log.clear();
    second.reset();
    array.clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(log, (Log{"A willErase 0", "A erased 0", "A willErase 0", "A erased 0"}));

    // The array going first lets its handlers go.
    {
        QorOVKInstanceArray shortLived;
        shortLived.addHandler(first.get());
    }
    EXPECT_TRUE(first->isAlone());
}

TEST_F(InstanceContainers, MapInsertionReplacesEqualHashesAndTellsInOrder) {
    Log log;
    QorOVKInstanceMap map;
    map.setClassTable(mTable);
    MapRecorder::SPtr recorder(new MapRecorder(log));
    map.addHandler(recorder.get());

    for (const char* key : {"a", "b", "c"}) map.insert("", key, make(key[0]));
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(log, (Log{"inserted  a", "inserted  b", "inserted  c"}));

    // A present key moves to the requested place.
    log.clear();
    Instance replaced = map.find("c");
    map.insert("b", "c", make(30));
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(log, (Log{"willErase c", "erased c", "inserted b c"}));
    EXPECT_EQ(replaced->getRefCount(), 1);
    EXPECT_EQ(valueOf(map.find("c")), 30);

    // Placed before itself, it stays where it stood.
    map.insert("a", "a", make(10));
    map.insert("b", "b", make(20));
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(valueOf(map.find("a")), 10);
    EXPECT_EQ(valueOf(map.find("b")), 20);

    // Texts with one name hash are one key.
    ASSERT_EQ(calcNameHash("erzhmdai"), calcNameHash("bbozuvug"));
    map.insert("", "erzhmdai", make(5));
    log.clear();
    map.insert("", "bbozuvug", make(6));
    EXPECT_EQ(log, (Log{"willErase bbozuvug", "erased bbozuvug", "inserted  bbozuvug"}));
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(valueOf(map.find("erzhmdai")), 6);

    log.clear();
    map.erase("missing");
    EXPECT_TRUE(log.empty());
    map.erase("erzhmdai");
    EXPECT_EQ(log, (Log{"willErase erzhmdai", "erased erzhmdai"}));
    EXPECT_FALSE(map.find("bbozuvug"));

    // Erasing at an iterator tells the element's own key.
    log.clear();
    auto next = map.erase(map.begin());
    EXPECT_EQ(std::string(next.getKey().getText()), "c");
    EXPECT_EQ(log, (Log{"willErase a", "erased a"}));
    log.clear();
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_FALSE(map.find("c"));
    EXPECT_EQ(log, (Log{"willErase c", "erased c", "willErase b", "erased b"}));
}

TEST_F(InstanceContainers, IteratorKeepsItsLastCopiesAtTheEnd) {
    QorOVKInstanceMap map;
    map.insert("", "only", make(4));
    auto it = map.begin();
    ++it;
    EXPECT_TRUE(it == map.end());
    EXPECT_EQ(std::string(it.getKey().getText()), "only");
    EXPECT_EQ(valueOf(it.getValue()), 4);
}

TEST_F(InstanceContainers, CopiesShareValuesButNotStructureOrHandlers) {
    QorOVKInstanceMap source;
    source.setClassTable(mTable);
    for (const char* key : {"a", "b"}) source.insert("", key, make(key[0]));
    QorOVKInstanceMap copy;
    mapType.copyValue(&copy, &source);
    EXPECT_EQ(copy.getClassTable(), mTable);
    copy.erase("a");
    copy.insert("", "b", make(99));
    EXPECT_EQ(keysOf(source), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(valueOf(source.find("a")), 'a');
    EXPECT_EQ(valueOf(source.find("b")), 'b');
    EXPECT_EQ(keysOf(copy), (std::vector<std::string>{"b"}));
    EXPECT_EQ(valueOf(copy.find("b")), 99);
    EXPECT_FALSE(copy.find("a"));

    Log log;
    QorOVKInstanceArray from, onto;
    ArrayRecorder::SPtr fromHandler(new ArrayRecorder("from", log));
    ArrayRecorder::SPtr ontoHandler(new ArrayRecorder("onto", log));
    from.addHandler(fromHandler.get());
    onto.addHandler(ontoHandler.get());
    from.setClassTable(mTable);
    from.insert(0, make(1));
    log.clear();
    arrayType.copyValue(&onto, &from);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(onto.get(0).get(), from.get(0).get());
    EXPECT_EQ(onto.getClassTable(), mTable);
    onto.erase(0);
    EXPECT_EQ(log, (Log{"onto willErase 0", "onto erased 0"}));
    EXPECT_EQ(from.size(), 1u);
    log.clear();
    from.erase(0);
    EXPECT_EQ(log, (Log{"from willErase 0", "from erased 0"}));
}

TEST_F(InstanceContainers, JSONTextLayout) {
    QorOVKInstanceArray array;
    QorString text;
    arrayType.writeJSON(&array, text, "\t");
    EXPECT_EQ(std::string(text.getText()), "\t[\n\t]\n");

    Instance one = make(1), two = make(2);
    array.insert(0, Instance(one));
    array.insert(1, Instance(two));
    text = "";
    arrayType.writeJSON(&array, text, "\t");
    EXPECT_EQ(std::string(text.getText()),
              "\t[\n" + instanceJSON(one, "\t\t") + "\t\t,\n" + instanceJSON(two, "\t\t") + "\t]\n");

    QorOVKInstanceMap map;
    map.insert("", "k\"1", Instance(one));
    map.insert("", "k2", Instance(two));
    text = "";
    mapType.writeJSON(&map, text, "");
    EXPECT_EQ(std::string(text.getText()), "[\n"
                                           "\t{\n"
                                           "\t\t\"Key\":\"k\"1\",\n"
                                           "\t\t\"Value\":\n" +
                                               instanceJSON(one, "\t\t") +
                                               "\t}\n"
                                               "\t,\n"
                                               "\t{\n"
                                               "\t\t\"Key\":\"k2\",\n"
                                               "\t\t\"Value\":\n" +
                                               instanceJSON(two, "\t\t") + "\t}\n]\n");
}

TEST_F(InstanceContainers, JSONReadingCreatesKnownClassesQuietly) {
    // "Ghost" is known to the writer's table only.
    ClassTable* other = tableNamed("other");
    addClass(other, "Ghost");
    const std::string text = "[\n" + instanceJSON(make(1), "\t") + "\t,\n" +
                             instanceJSON(make(2, "Ghost", other), "\t") + "\t,\n" +
                             instanceJSON(make(3), "\t") + "]\n";

    Log log;
    QorOVKInstanceArray array;
    array.setClassTable(mTable);
    array.insert(0, make(9));
    ArrayRecorder::SPtr recorder(new ArrayRecorder("A", log));
    array.addHandler(recorder.get());
    arrayType.readJSON(&array, *parse(text));
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(valueOf(array.get(0)), 1);
    EXPECT_EQ(valueOf(array.get(1)), 3);
    EXPECT_EQ(log, (Log{"A willErase 0", "A erased 0"}));

    // Without a table the default table's classes are made.
    const std::string own =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "::Item";
    addClass(getTaskScriptClassTable(calcNameHash("")), own);
    QorOVKInstanceArray plain;
    arrayType.readJSON(
        &plain,
        *parse("[" + instanceJSON(make(7, own.c_str(), getTaskScriptClassTable(calcNameHash(""))), "") +
               "]"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(valueOf(plain.get(0)), 7);

    // A map reads back what it wrote, the unknown class left out.
    QorOVKInstanceMap written;
    written.insert("", "x", make(1));
    written.insert("", "y", make(2, "Ghost", other));
    written.insert("", "z", make(3));
    QorString json;
    mapType.writeJSON(&written, json, "");
    QorOVKInstanceMap map;
    map.setClassTable(mTable);
    map.insert("", "old", make(0));
    log.clear();
    MapRecorder::SPtr mapRecorder(new MapRecorder(log));
    map.addHandler(mapRecorder.get());
    mapType.readJSON(&map, *parse(json.getText()));
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(valueOf(map.find("z")), 3);
    EXPECT_EQ(log, (Log{"willErase old", "erased old", "inserted  x", "inserted  z"}));
}

TEST_F(InstanceContainers, BinaryMapSkipsUnknownClassesThroughTheirLength) {
    ValueBinaryForm form;
    QorOVKInstanceMap written;
    written.insert("", "first", make(1));
    written.insert("", "lost", make(2, "Gone"));
    written.insert("", "last", make(3));
    QorSharedBuffer buffer;
    mapType.writeBinary(&written, buffer);
    // Count, then per element: class, length of the rest, key, value.
    const uint8_t* bytes = buffer.getData();
    ASSERT_EQ(buffer.getSize(), 4u + 3 * 9 + 6 + 5 + 5 + 3 * 4);
    EXPECT_EQ(loadLE32(bytes), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 4)), "Item");
    EXPECT_EQ(loadLE32(bytes + 9), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 13)), "first");
    EXPECT_EQ(loadLE32(bytes + 19), 1u);

    ClassTable* reader = tableNamed("reader");
    addClass(reader, "Item");
    QorOVKInstanceMap map;
    map.setClassTable(reader);
    map.insert("", "old", make(0));
    uint32_t cursor = 0;
    mapType.readBinary(&map, buffer, cursor);
    EXPECT_EQ(cursor, buffer.getSize());
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(valueOf(map.find("first")), 1);
    EXPECT_EQ(valueOf(map.find("last")), 3);
    EXPECT_EQ(map.find("last")->getScriptClass()->getName(), QorString("Item"));

    // Cut anywhere, the read stays inside and keeps the elements read whole.
    for (uint32_t cut = 0; cut < buffer.getSize(); ++cut) {
        QorSharedBuffer part;
        part.append(buffer.getData(), cut);
        uint32_t at = 0;
        mapType.readBinary(&map, part, at);
        EXPECT_LE(at, cut);
        EXPECT_EQ(map.size(), cut >= 23 ? 1u : 0u) << cut;
    }
}

TEST_F(InstanceContainers, BinaryArrayFillsOnlyTheLeadingElementsCounted) {
    ValueBinaryForm form;
    QorOVKInstanceArray array;
    for (int32_t i = 0; i < 3; ++i) array.insert(uint32_t(i), make(i));
    QorSharedBuffer buffer;
    arrayType.writeBinary(&array, buffer);
    ASSERT_EQ(buffer.getSize(), 16u);
    EXPECT_EQ(loadLE32(buffer.getData()), 3u);
    EXPECT_EQ(loadLE32(buffer.getData() + 12), 2u);

    const struct {
        uint32_t count;
        uint32_t bufferSize;
        uint32_t cursorAfter;
        std::vector<int32_t> values;
    } cases[] = {
        {0, 16, 4, {0, 1, 2}},     // nothing read after the count
        {2, 16, 12, {10, 20, 2}},  // the first two only
        {7, 16, 16, {10, 20, 30}}, // no more than there are
        {3, 10, 8, {10, 1, 2}},    // the second value runs past the end
        {3, 3, 0, {0, 1, 2}},      // no whole count
    };
    for (const auto& c : cases) {
        for (int32_t i = 0; i < 3; ++i) valueOf(array.get(uint32_t(i))) = i;
        QorSharedBuffer source;
        uint8_t bytes[16] = {uint8_t(c.count)};
        for (int i = 1; i < 4; ++i) bytes[4 * i] = uint8_t(10 * i);
        source.append(bytes, c.bufferSize);
        uint32_t cursor = 0;
        arrayType.readBinary(&array, source, cursor);
        EXPECT_EQ(cursor, c.cursorAfter) << c.count << " " << c.bufferSize;
        ASSERT_EQ(array.size(), 3u);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(valueOf(array.get(i)), c.values[i]) << c.count << " " << i;
    }
}

} // namespace
