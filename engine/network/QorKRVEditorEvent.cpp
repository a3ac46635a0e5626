#include "engine/network/QorKRVEditorEvent.h"

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKConvert.h"

#include <string>

namespace QorKRVEditorEvent {

EventParam::~EventParam() = default;

namespace {

void addMember(QorJSONValue& object, const char* key, const QorString& value) {
    object.addChild(new QorJSONValue(QorString(key), value));
}

} // namespace

void FieldParam::toJSON(QorJSONValue& object) const {
    for (const Field& field : const_cast<FieldParam*>(this)->fields()) {
        switch (field.mKind) {
        case Kind::Text:
            addMember(object, field.mKey, *static_cast<const QorString*>(field.mValue));
            break;
        case Kind::UInt16:
            addMember(object, field.mKey, QorString(int64_t{*static_cast<const uint16_t*>(field.mValue)}));
            break;
        case Kind::UInt32:
            addMember(object, field.mKey, QorString(int64_t{*static_cast<const uint32_t*>(field.mValue)}));
            break;
        case Kind::SInt32:
            addMember(object, field.mKey, QorString(int64_t{*static_cast<const int32_t*>(field.mValue)}));
            break;
        case Kind::Float:
            addMember(object, field.mKey,
                      QorString(truncateOVKFloatToS64(*static_cast<const float*>(field.mValue))));
            break;
        }
    }
}

void FieldParam::fromJSON(const QorJSONValue& params) {
    for (const Field& field : fields()) {
        const QorString& value = params.getChild(field.mKey)->getValue();
        switch (field.mKind) {
        case Kind::Text:
            *static_cast<QorString*>(field.mValue) = value;
            break;
        case Kind::UInt16:
            *static_cast<uint16_t*>(field.mValue) = static_cast<uint16_t>(value.getInt());
            break;
        case Kind::UInt32:
            *static_cast<uint32_t*>(field.mValue) = static_cast<uint32_t>(value.getInt());
            break;
        case Kind::SInt32:
            *static_cast<int32_t*>(field.mValue) = static_cast<int32_t>(value.getInt());
            break;
        case Kind::Float:
            *static_cast<float*>(field.mValue) = value.getFloat();
            break;
        }
    }
}

namespace Ovk {

std::list<FieldParam::Field> CreateTaskScript::fields() {
    return {{"ClassName", Kind::Text, &mClassName}};
}

std::list<FieldParam::Field> SendCedData::fields() {
    return {{"Path", Kind::Text, &mPath}, {"Value", Kind::Text, &mValue}};
}

std::list<FieldParam::Field> Export::fields() {
    return {{"Path", Kind::Text, &mPath}, {"Platform", Kind::Text, &mPlatform}};
}

namespace Inspector {

std::list<FieldParam::Field> ValueChange::fields() {
    return {{"Path", Kind::Text, &mPath},
            {"MemberList", Kind::Text, &mMemberList},
            {"Value", Kind::Text, &mValue}};
}

std::list<FieldParam::Field> InsertArrayElement::fields() {
    return {{"Path", Kind::Text, &mPath},
            {"MemberList", Kind::Text, &mMemberList},
            {"Value", Kind::Text, &mValue},
            {"ClassName", Kind::Text, &mClassName},
            {"Index", Kind::UInt32, &mIndex}};
}

std::list<FieldParam::Field> EraseArrayElement::fields() {
    return {{"Path", Kind::Text, &mPath},
            {"MemberList", Kind::Text, &mMemberList},
            {"Index", Kind::UInt32, &mIndex}};
}

std::list<FieldParam::Field> InsertMapElement::fields() {
    return {{"Path", Kind::Text, &mPath},   {"MemberList", Kind::Text, &mMemberList},
            {"Value", Kind::Text, &mValue}, {"ClassName", Kind::Text, &mClassName},
            {"Index", Kind::Text, &mIndex}, {"Key", Kind::Text, &mKey}};
}

std::list<FieldParam::Field> EraseMapElement::fields() {
    return {{"Path", Kind::Text, &mPath},
            {"MemberList", Kind::Text, &mMemberList},
            {"Index", Kind::Text, &mIndex}};
}

std::list<FieldParam::Field> ItemSelect::fields() {
    return {{"Path", Kind::Text, &mPath},
            {"MemberList", Kind::Text, &mMemberList},
            {"ClassName", Kind::Text, &mClassName}};
}

std::list<FieldParam::Field> ButtonClick::fields() {
    return {{"Path", Kind::Text, &mPath},
            {"MemberList", Kind::Text, &mMemberList},
            {"Command", Kind::Text, &mCommand},
            {"ModifierFlag", Kind::UInt32, &mModifierFlag}};
}

} // namespace Inspector
} // namespace Ovk

namespace Bts {

void GetTicketList::fromJSON(const QorJSONValue& params) {
    mGetParamString = params.getChild("GetParamString")->getValue();
    for (const QorJSONValue::SPtr& entry : params.getChild("TicketList")->getChildList()) {
        Ticket ticket;
        ticket.mId = static_cast<uint32_t>(entry->getChild("Id")->getValue().getInt());
        ticket.mSubject = entry->getChild("Subject")->getValue();
        // The custom fields come as JSON text of their own; a text that stops
        // parsing keeps the fields read before.
        const QorString& text = entry->getChild("CustomFields")->getValue();
        QorJSONValue::SPtr fields(new QorJSONValue());
        QorJSONDecoder::parseText(*fields, text.getText(), text.getByteLength());
        for (const QorJSONValue::SPtr& field : fields->getChildList())
            ticket.mCustomFields[static_cast<uint32_t>(field->getName().getInt())] = field->getValue();
        mTicketList.push_back(std::move(ticket));
    }
}

void GetTicketList::toJSON(QorJSONValue& object) const {
    addMember(object, "GetParamString", mGetParamString);
    QorJSONValue::SPtr list(new QorJSONValue(QorString("TicketList"), QorString()));
    object.addChild(list.get());
    int64_t ordinal = 0;
    for (const Ticket& ticket : mTicketList) {
        QorJSONValue::SPtr entry(new QorJSONValue(QorString(ordinal++), QorString()));
        list->addChild(entry.get());
        addMember(*entry, "Id", QorString(int64_t{ticket.mId}));
        addMember(*entry, "Subject", ticket.mSubject);
        QorString fields("{");
        for (const auto& [id, value] : ticket.mCustomFields) {
            QorString quoted(value);
            quoted.replaceAll("\"", "\\\"");
            if (fields.getByteLength() > 1) fields += ",";
            fields += "\"";
            fields += QorString(int64_t{id});
            fields += "\":\"";
            fields += quoted;
            fields += "\"";
        }
        fields += "}";
        addMember(*entry, "CustomFields", fields);
    }
}

} // namespace Bts

std::list<FieldParam::Field> TcpConnectionRequest::fields() {
    return {{"Port", Kind::UInt16, &mPort}};
}

namespace Tcp {

std::list<FieldParam::Field> MouseControl::fields() {
    return {{"EventId", Kind::SInt32, &mEventId},
            {"DeltaX", Kind::Float, &mDeltaX},
            {"DeltaY", Kind::Float, &mDeltaY},
            {"DeltaZ", Kind::Float, &mDeltaZ},
            {"ModifierFlag", Kind::UInt32, &mModifierFlag}};
}

} // namespace Tcp

namespace {

using MakeRecord = EventParam* (*)();

template <class T> EventParam* make() {
    return new T();
}

struct NamedRecord {
    const char* mName;
    MakeRecord mMake;
};

constexpr NamedRecord kPolledRecords[] = {
    {"OvkCreateTaskScript", make<Ovk::CreateTaskScript>},
    {"OvkSendCedData", make<Ovk::SendCedData>},
    {"OvkExport", make<Ovk::Export>},
    {"OvkInspectorValueChange", make<Ovk::Inspector::ValueChange>},
    {"OvkInspectorInsertArrayElement", make<Ovk::Inspector::InsertArrayElement>},
    {"OvkInspectorEraseArrayElement", make<Ovk::Inspector::EraseArrayElement>},
    {"OvkInspectorInsertMapElement", make<Ovk::Inspector::InsertMapElement>},
    {"OvkInspectorEraseMapElement", make<Ovk::Inspector::EraseMapElement>},
    {"OvkInspectorItemSelect", make<Ovk::Inspector::ItemSelect>},
    {"OvkInspectorButtonClick", make<Ovk::Inspector::ButtonClick>},
    {"BtsGetTicketList", make<Bts::GetTicketList>},
    {"TcpConnectionRequest", make<TcpConnectionRequest>},
};

constexpr NamedRecord kTcpRecords[] = {
    {"TcpMouseControl", make<Tcp::MouseControl>},
};

template <size_t N> QueuedEvent createEvent(const QorJSONValue& event, const NamedRecord (&table)[N]) {
    QueuedEvent queued;
    queued.mEventName = event.getChild("EventName")->getValue();
    const uint32_t hash = queued.mEventName.getHash();
    for (const NamedRecord& entry : table) {
        if (calcNameHash(entry.mName) != hash) continue;
        queued.mRecord.reset(entry.mMake());
        queued.mRecord->fromJSON(*event.getChild("Params"));
        break;
    }
    return queued;
}

} // namespace

QueuedEvent createFromJSON(const QorJSONValue& event) {
    return createEvent(event, kPolledRecords);
}

QueuedEvent createTcpFromJSON(const QorJSONValue& event) {
    return createEvent(event, kTcpRecords);
}

} // namespace QorKRVEditorEvent

void encodeBase64(QorString& target, const void* bytes, uint32_t count) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = static_cast<const uint8_t*>(bytes);
    std::string text;
    text.reserve((size_t(count) + 2) / 3 * 4);
    uint32_t i = 0;
    for (; i + 3 <= count; i += 3) {
        const uint32_t word = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(word >> shift) & 63];
    }
    if (count - i == 1) {
        const uint32_t word = uint32_t(in[i]) << 16;
        text += kAlphabet[word >> 18 & 63];
        text += kAlphabet[word >> 12 & 63];
        text += "==";
    } else if (count - i == 2) {
        const uint32_t word = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
        text += kAlphabet[word >> 18 & 63];
        text += kAlphabet[word >> 12 & 63];
        text += kAlphabet[word >> 6 & 63];
        text += '=';
    }
    target.assign(text.data(), text.size());
}
