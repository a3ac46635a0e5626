// Editor events read from their JSON, written back, and Base64.

#include "engine/network/QorKRVEditorEvent.h"
#include "engine/core/QorJSONDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Event = QorKRVEditorEvent;

QorJSONValue::SPtr parseEvent(const std::string& text) {
    QorJSONValue::SPtr root(new QorJSONValue());
    EXPECT_TRUE(QorJSONDecoder::parseText(*root, text.c_str(), text.size())) << text;
    return root;
}

Event::QueuedEvent polled(const std::string& text) {
    return Event::createFromJSON(*parseEvent(text));
}

template <class T> T* recordOf(const Event::QueuedEvent& event) {
    return dynamic_cast<T*>(event.mRecord.get());
}

std::string eventText(const QorString& s) {
    return std::string(s.getText(), s.getByteLength());
}

TEST(KRVEditorEventTest, NumbersReadFromTextOrNumberAndAreCutToTheirWidth) {
    struct Case {
        const char* index;
        uint32_t expected;
    } cases[] = {{"3", 3}, {"\"3\"", 3}, {"-1", 4294967295u}, {"\"x\"", 0}, {"4294967298", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto event =
            polled(std::string(R"({"EventName":"OvkInspectorEraseArrayElement","Params":{"Path":"p",)") +
                   R"("MemberList":"a.b","Index":)" + c.index + "}}");
        auto* record = recordOf<Event::Ovk::Inspector::EraseArrayElement>(event);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->mIndex, c.expected);
        EXPECT_EQ(eventText(record->mPath), "p");
        EXPECT_EQ(eventText(record->mMemberList), "a.b");
    }
    auto port = polled(R"({"EventName":"TcpConnectionRequest","Params":{"Port":65537}})");
    EXPECT_EQ(recordOf<Event::TcpConnectionRequest>(port)->mPort, 1);
}

TEST(KRVEditorEventTest, MissingParamsGiveEmptyTextsAndZeros) {
    auto event = polled(R"({"EventName":"OvkInspectorButtonClick"})");
    auto* record = recordOf<Event::Ovk::Inspector::ButtonClick>(event);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(eventText(event.mEventName), "OvkInspectorButtonClick");
    EXPECT_TRUE(record->mPath.isEmpty() && record->mMemberList.isEmpty() && record->mCommand.isEmpty());
    EXPECT_EQ(record->mModifierFlag, 0u);
}

TEST(KRVEditorEventTest, EachFactoryKnowsOnlyItsChannelsNames) {
    const std::string mouse =
        R"({"EventName":"TcpMouseControl","Params":{"EventId":10,"DeltaX":2.5,"DeltaY":"-120","ModifierFlag":4}})";
    EXPECT_EQ(polled(mouse).mRecord, nullptr);
    auto tcp = Event::createTcpFromJSON(*parseEvent(mouse));
    auto* record = recordOf<Event::Tcp::MouseControl>(tcp);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mEventId, 10);
    EXPECT_FLOAT_EQ(record->mDeltaX, 2.5f);
    EXPECT_FLOAT_EQ(record->mDeltaY, -120.0f);
    EXPECT_EQ(record->mModifierFlag, 4u);

    EXPECT_EQ(Event::createTcpFromJSON(*parseEvent(R"({"EventName":"OvkExport","Params":{}})")).mRecord,
              nullptr);
    auto unknown = polled(R"({"EventName":"NoSuchEvent","Params":{}})");
    EXPECT_EQ(unknown.mRecord, nullptr);
    EXPECT_EQ(eventText(unknown.mEventName), "NoSuchEvent");
}

TEST(KRVEditorEventTest, EveryPolledRecordSurvivesWritingAndReading) {
    const char* events[] = {
        R"({"EventName":"OvkCreateTaskScript","Params":{"ClassName":"C"}})",
        R"({"EventName":"OvkSendCedData","Params":{"Path":"p","Value":"{\"a\":1}"}})",
        R"({"EventName":"OvkExport","Params":{"Path":"p","Platform":"Win"}})",
        R"({"EventName":"OvkInspectorValueChange","Params":{"Path":"p","MemberList":"m","Value":"5"}})",
        R"({"EventName":"OvkInspectorInsertArrayElement","Params":{"Path":"p","MemberList":"m","Value":"v",)"
        R"("ClassName":"T","Index":7}})",
        R"({"EventName":"OvkInspectorEraseArrayElement","Params":{"Path":"p","MemberList":"m","Index":2}})",
        R"({"EventName":"OvkInspectorInsertMapElement","Params":{"Path":"p","MemberList":"m","Value":"v",)"
        R"("ClassName":"T","Index":"k0","Key":"k1"}})",
        R"({"EventName":"OvkInspectorEraseMapElement","Params":{"Path":"p","MemberList":"m","Index":"k"}})",
        R"({"EventName":"OvkInspectorItemSelect","Params":{"Path":"p","MemberList":"m","ClassName":"T"}})",
        R"({"EventName":"OvkInspectorButtonClick","Params":{"Path":"p","MemberList":"m","Command":"Go",)"
        R"("ModifierFlag":3}})",
        R"({"EventName":"TcpConnectionRequest","Params":{"Port":4242}})",
    };
    for (const char* json : events) {
        SCOPED_TRACE(json);
        auto root = parseEvent(json);
        auto event = Event::createFromJSON(*root);
        ASSERT_NE(event.mRecord, nullptr);
        QorJSONValue written;
        event.mRecord->toJSON(written);
        // Same members, same order, same values as received.
        const auto& sent = root->getChild("Params")->getChildList();
        ASSERT_EQ(written.getChildList().size(), sent.size());
        auto it = sent.begin();
        for (const auto& member : written.getChildList()) {
            EXPECT_EQ(eventText(member->getName()), eventText((*it)->getName()));
            EXPECT_EQ(eventText(member->getValue()), eventText((*it)->getValue()));
            ++it;
        }
    }
}

TEST(KRVEditorEventTest, MouseDeltasAreWrittenAsWholeNumbersTowardZero) {
    Event::Tcp::MouseControl record;
    record.mEventId = -1;
    record.mDeltaX = -2.7f;
    record.mDeltaY = 2.7f;
    record.mDeltaZ = 1e30f;
    record.mModifierFlag = 4294967295u;
    QorJSONValue written;
    record.toJSON(written);
    EXPECT_EQ(eventText(written.getChild("EventId")->getValue()), "-1");
    EXPECT_EQ(eventText(written.getChild("DeltaX")->getValue()), "-2");
    EXPECT_EQ(eventText(written.getChild("DeltaY")->getValue()), "2");
    // Out of range saturates instead of an undefined cast.
    EXPECT_EQ(eventText(written.getChild("DeltaZ")->getValue()), "-9223372036854775808");
    EXPECT_EQ(eventText(written.getChild("ModifierFlag")->getValue()), "4294967295");
}

TEST(KRVEditorEventTest, TicketListsReadTheirCustomFieldsAndWriteThemBackAsJSONText) {
    auto event =
        polled(R"({"EventName":"BtsGetTicketList","Params":{"GetParamString":"q",)"
               R"("TicketList":[{"Id":7,"Subject":"crash","CustomFields":"{\"7\":\"say \\\"hi\\\"\",)"
               R"(\"9\":\"a\",\"9\":\"b\"}"},{"Id":"8","Subject":"none"},)"
               R"({"Id":9,"CustomFields":"{\"3\":\"x\",\"4\":"}]}})");
    auto* record = recordOf<Event::Bts::GetTicketList>(event);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(eventText(record->mGetParamString), "q");
    ASSERT_EQ(record->mTicketList.size(), 3u);
    const Event::Bts::Ticket& first = record->mTicketList.front();
    EXPECT_EQ(first.mId, 7u);
    EXPECT_EQ(eventText(first.mSubject), "crash");
    ASSERT_EQ(first.mCustomFields.size(), 2u);
    EXPECT_EQ(eventText(first.mCustomFields.at(7)), "say \"hi\"");
    EXPECT_EQ(eventText(first.mCustomFields.at(9)), "b"); // the later one wins
    EXPECT_EQ(std::next(record->mTicketList.begin())->mId, 8u);
    EXPECT_TRUE(std::next(record->mTicketList.begin())->mCustomFields.empty());
    // A broken text keeps the fields read before the fault.
    EXPECT_EQ(eventText(record->mTicketList.back().mCustomFields.at(3)), "x");

    Event::Bts::GetTicketList one;
    one.mGetParamString = "q";
    one.mTicketList.resize(2);
    one.mTicketList.front().mId = 7;
    one.mTicketList.front().mCustomFields[7] = "a\"b";
    QorJSONValue written;
    one.toJSON(written);
    EXPECT_EQ(eventText(written.getChild("GetParamString")->getValue()), "q");
    const QorJSONValue* list = written.getChild("TicketList");
    EXPECT_EQ(eventText(list->getChild("0")->getChild("Id")->getValue()), "7");
    EXPECT_EQ(eventText(list->getChild("0")->getChild("CustomFields")->getValue()), R"({"7":"a\"b"})");
    EXPECT_EQ(eventText(list->getChild("1")->getChild("CustomFields")->getValue()), "{}");
    // And reads back as it was.
    Event::Bts::GetTicketList back;
    back.fromJSON(written);
    ASSERT_EQ(back.mTicketList.size(), 2u);
    EXPECT_EQ(eventText(back.mTicketList.front().mCustomFields.at(7)), "a\"b");
}

TEST(KRVEditorEventTest, Base64FollowsTheStandardAlphabetAndPadding) {
    struct Case {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\x00", 3), "+/8A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        QorString target("old");
        encodeBase64(target, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(eventText(target), c.expected);
    }
}

} // namespace
