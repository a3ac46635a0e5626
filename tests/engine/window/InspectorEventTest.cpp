// The records an inspector window announces: their registration as value
// types, the key they travel under, and the handler base that routes the
// window's typed call to the override named after each event.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/window/QorInspectorHandler.h"
#include "engine/window/QorWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Handler = QorResTaskScript::QorInspectorHandler;
using Log = std::vector<std::string>;

#define RECORD(Operation, Event)                                                                             \
    void Operation(const Event&) override {                                                                  \
        mLog.push_back(#Operation);                                                                          \
    }

// Writes the name of every override it hears.
class EventLog : public Handler {
public:
    explicit EventLog(Log& log) : mLog(log) {}
    RECORD(onWillChangeValue, WillChangeValue)
    RECORD(onChangeValue, ChangeValue)
    RECORD(onSelectItem, SelectItem)
    RECORD(onWillInsertArrayElement, WillInsertArrayElement)
    RECORD(onInsertArrayElement, InsertArrayElement)
    RECORD(onWillEraseArrayElement, WillEraseArrayElement)
    RECORD(onEraseArrayElement, EraseArrayElement)
    RECORD(onErasedArrayElement, ErasedArrayElement)
    RECORD(onWillInsertMapElement, WillInsertMapElement)
    RECORD(onInsertMapElement, InsertMapElement)
    RECORD(onWillEraseMapElement, WillEraseMapElement)
    RECORD(onEraseMapElement, EraseMapElement)
    RECORD(onErasedMapElement, ErasedMapElement)
    RECORD(onButtonClicked, ButtonClicked)
    RECORD(onKeyDownEvent, KeyDown)
    RECORD(onAddWnd, AddWnd)
    void onGetWnd(GetWnd&) override { mLog.push_back("onGetWnd"); }
    RECORD(onBeginTransaction, BeginTransaction)
    RECORD(onEndTransaction, EndTransaction)
    Log& mLog;
};

// A plain toolkit handler: hears the typed call and nothing more.
class CommandLog : public QorWnd::QorHandler {
public:
    explicit CommandLog(Log& log) : mLog(log) {}
    void onCommand(QorWnd*, QorString name, intptr_t) override {
        mLog.push_back(std::to_string(name.getInt()));
    }
    Log& mLog;
};

struct EventCase {
    const char* name;
    const char* operation;
    std::function<void(QorWnd*)> raise;
    QorOVKTypeInfo* type;
};

template <class Event> EventCase eventCase(const char* name, const char* operation) {
    return {name, operation,
            [](QorWnd* w) {
                Event event{};
                Handler::raise(w, event);
            },
            &Event::getOVKStaticTypeInfo()};
}

std::vector<EventCase> allEvents() {
    return {
        eventCase<Handler::WillChangeValue>("WillChangeValue", "onWillChangeValue"),
        eventCase<Handler::ChangeValue>("ChangeValue", "onChangeValue"),
        eventCase<Handler::SelectItem>("SelectItem", "onSelectItem"),
        eventCase<Handler::WillInsertArrayElement>("WillInsertArrayElement", "onWillInsertArrayElement"),
        eventCase<Handler::InsertArrayElement>("InsertArrayElement", "onInsertArrayElement"),
        eventCase<Handler::WillEraseArrayElement>("WillEraseArrayElement", "onWillEraseArrayElement"),
        eventCase<Handler::EraseArrayElement>("EraseArrayElement", "onEraseArrayElement"),
        eventCase<Handler::ErasedArrayElement>("ErasedArrayElement", "onErasedArrayElement"),
        eventCase<Handler::WillInsertMapElement>("WillInsertMapElement", "onWillInsertMapElement"),
        eventCase<Handler::InsertMapElement>("InsertMapElement", "onInsertMapElement"),
        eventCase<Handler::WillEraseMapElement>("WillEraseMapElement", "onWillEraseMapElement"),
        eventCase<Handler::EraseMapElement>("EraseMapElement", "onEraseMapElement"),
        eventCase<Handler::ErasedMapElement>("ErasedMapElement", "onErasedMapElement"),
        eventCase<Handler::ButtonClicked>("ButtonClicked", "onButtonClicked"),
        eventCase<Handler::KeyDown>("KeyDown", "onKeyDownEvent"),
        eventCase<Handler::AddWnd>("AddWnd", "onAddWnd"),
        eventCase<Handler::GetWnd>("GetWnd", "onGetWnd"),
        eventCase<Handler::BeginTransaction>("BeginTransaction", "onBeginTransaction"),
        eventCase<Handler::EndTransaction>("EndTransaction", "onEndTransaction"),
    };
}

} // namespace

TEST(InspectorEvent, EachTypeIsRegisteredUnderItsFullNameWithAssignmentAndSelectOnly) {
    for (const EventCase& c : allEvents()) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("QorResTaskScript::QorInspectorHandler::") + c.name;
        EXPECT_EQ(c.type->getNameHash(), calcNameHash(name.c_str()));
        EXPECT_EQ(findOVKTypeInfo(name.c_str()), c.type);
        EXPECT_EQ(c.type->getParent(), nullptr);
        const uint32_t own = c.type->getNameHash();
        ASSERT_NE(c.type->findOperator(OVKOpAssign, own), nullptr);
        EXPECT_EQ(c.type->findOperator(OVKOpAssign, own)->mResultTypeHash, own);
        EXPECT_NE(c.type->findOperator(OVKOpSelect, 0), nullptr);
        const auto* base = dynamic_cast<const QorOVKTypeInfoImplBase*>(c.type);
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(base->getMembers().empty());
        EXPECT_TRUE(base->getFunctions().empty());
    }
}

TEST(InspectorEvent, TheTravelKeyHoldsOnlyTheNameHashAsAnInteger) {
    const QorString key = Handler::makeEventKey<Handler::SelectItem>();
    EXPECT_EQ(key.getFlags(), QorString::kIntValid);
    EXPECT_EQ(key.getDecimals(), 10);
    EXPECT_EQ(key.getInt(), int64_t(calcNameHash("QorResTaskScript::QorInspectorHandler::SelectItem")));
}

TEST(InspectorEvent, EachEventReachesExactlyItsOwnOperationAndPlainHandlersIgnoreIt) {
    for (const EventCase& c : allEvents()) {
        SCOPED_TRACE(c.name);
        Log events, commands;
        QorWnd::SPtr w(new QorWnd());
        w->addHandler(new CommandLog(commands));
        w->addHandler(new EventLog(events));
        c.raise(w.get());
        EXPECT_EQ(events, Log{c.operation});
        EXPECT_EQ(commands, Log{std::to_string(c.type->getNameHash())});
    }
}

TEST(InspectorEvent, KeysOfNoEventTypeAndToolkitKeysReachNoOperation) {
    Log events;
    QorWnd::SPtr w(new QorWnd());
    Handler::SPtr log(new EventLog(events));
    w->addHandler(log.get());
    Handler::KeyDown record;
    w->notify(QorString(int64_t(calcNameHash("QorResTaskScript::QorInspectorHandler::Other"))),
              reinterpret_cast<intptr_t>(&record));
    // The 64-bit key must match the hash as an unsigned extension, not its low word only.
    const int64_t widened =
        int64_t(Handler::KeyDown::getOVKStaticTypeInfo().getNameHash()) | (int64_t(1) << 40);
    w->notify(QorString(widened), reinterpret_cast<intptr_t>(&record));
    log->onKeyDown(w.get(), QorSInputEng::KeyEvent{0.0f, 27, 0});
    EXPECT_TRUE(events.empty());
}

TEST(InspectorEvent, AHandlerOverridingOneOperationSeesOnlyThatEvent) {
    struct Selections : Handler {
        void onSelectItem(const SelectItem& event) override { mValues.push_back(event.value); }
        std::vector<void*> mValues;
    };
    QorTSharedPointer<Selections> handler(new Selections());
    QorWnd::SPtr w(new QorWnd());
    w->addHandler(handler.get());
    int value = 0;
    Handler::SelectItem select;
    select.value = &value;
    for (const EventCase& c : allEvents()) c.raise(w.get());
    Handler::raise(w.get(), select);
    EXPECT_EQ(handler->mValues, (std::vector<void*>{nullptr, &value}));
}

TEST(InspectorEvent, NewRecordsHaveEmptyStringsAndPathsAndZeroedGetWnd) {
    QorOVKTypeInfo& type = Handler::InsertMapElement::getOVKStaticTypeInfo();
    alignas(Handler::InsertMapElement) unsigned char storage[2 * sizeof(Handler::InsertMapElement)];
    type.constructValues(storage, 2);
    auto* records = reinterpret_cast<Handler::InsertMapElement*>(storage);
    for (int i = 0; i < 2; ++i) {
        for (const QorString* s : {&records[i].positionKey, &records[i].key, &records[i].icon}) {
            EXPECT_TRUE(s->isEmpty());
            EXPECT_EQ(s->getHash(), 0xCDE723A5u);
            EXPECT_EQ(s->getFlags() & 0x1Fu, 0x1Fu);
        }
        EXPECT_TRUE(records[i].path.empty());
        EXPECT_EQ(records[i].root, nullptr);
        EXPECT_EQ(records[i].element, nullptr);
        EXPECT_EQ(records[i].displayName, nullptr);
    }
    type.destructValues(storage, 2);

    alignas(Handler::GetWnd) unsigned char getWnd[sizeof(Handler::GetWnd)];
    std::memset(getWnd, 0xFF, sizeof(getWnd));
    Handler::GetWnd::getOVKStaticTypeInfo().constructValues(getWnd, 1);
    EXPECT_EQ(reinterpret_cast<Handler::GetWnd*>(getWnd)->wnd, nullptr);
    EXPECT_EQ(reinterpret_cast<Handler::GetWnd*>(getWnd)->id, 0u);
}

TEST(InspectorEvent, CopiesAreDeepAndArraysOfEventsFreeWhatTheyHold) {
    QorOVKTypeInfo& type = Handler::InsertArrayElement::getOVKStaticTypeInfo();
    auto* source = static_cast<Handler::InsertArrayElement*>(type.newValue());
    source->path = {{QorString("list"), 0}, {QorString("2"), 0}};
    source->icon = "Icon";
    source->index = 2;
    auto* copies = static_cast<Handler::InsertArrayElement*>(::operator new(3 * sizeof(*source)));
    type.constructValues(copies, 3);
    for (int i = 0; i < 3; ++i) type.copyValue(&copies[i], source);
    source->path[0].mName = "changed";
    source->icon = "Other";
    type.deleteValue(source);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(copies[i].path.size(), 2u);
        EXPECT_TRUE(copies[i].path[0].mName == "list");
        EXPECT_TRUE(copies[i].icon == "Icon");
        EXPECT_EQ(copies[i].index, 2);
    }
    type.destructValues(copies, 3);
    ::operator delete(copies);
}

TEST(InspectorEvent, AssignmentOperatorCopiesAButtonClickAndLeavesTheSource) {
    QorOVKTypeInfo& type = Handler::ButtonClicked::getOVKStaticTypeInfo();
    Handler::ButtonClicked left, right;
    right.command = "run";
    right.flags = 6;
    right.path = {{QorString("button"), 1}};
    QorOVKVariableStack stack;
    stack.push(QorOVKVariable{&type, 1, 0, &left, 1});
    stack.push(QorOVKVariable{&type, 1, 0, &right, 1});
    ASSERT_TRUE(type.findOperator(OVKOpAssign, type.getNameHash())->mCallback(stack, nullptr));
    EXPECT_TRUE(left.command == "run");
    EXPECT_EQ(left.flags, 6u);
    ASSERT_EQ(left.path.size(), 1u);
    EXPECT_EQ(left.path[0].mIndex, 1u);
    EXPECT_TRUE(right.command == "run");
    EXPECT_EQ(right.flags, 6u);
}
