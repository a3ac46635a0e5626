#pragma once
// The events the editor sends a running game, each a JSON object
//
//   {"EventName": "OvkInspectorEraseArrayElement",
//    "Params": {"Path": "stage/boss", "MemberList": "list", "Index": 3}}
//
// read into one typed record per event name. Received values are read
// leniently and never fail: a missing member reads as empty text or 0, a
// number may come as text ("3" is 3), integers are cut to their field's
// width (-1 reads as 4294967295 into an unsigned 32-bit field). The writing
// direction produces the same members, so a record survives the round trip.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorString.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace QorKRVEditorEvent {

class EventParam {
public:
    EventParam() = default;
    EventParam(const EventParam&) = default;
    EventParam& operator=(const EventParam&) = default;
    virtual ~EventParam();

    // Appends one member per field, in field order, to the object.
    virtual void toJSON(QorJSONValue& object) const = 0;
    // Reads every field from the event's "Params" value.
    virtual void fromJSON(const QorJSONValue& params) = 0;
};

// A record made of plain fields, read and written from one field list.
class FieldParam : public EventParam {
public:
    void toJSON(QorJSONValue& object) const override;
    void fromJSON(const QorJSONValue& params) override;

protected:
    enum class Kind : uint8_t { Text, UInt16, UInt32, SInt32, Float };
    struct Field {
        const char* mKey;
        Kind mKind;
        void* mValue;
    };
    // The fields in order; a float field is written as its integer part.
    virtual std::list<Field> fields() = 0;
};

namespace Ovk {

class CreateTaskScript : public FieldParam {
public:
    QorString mClassName;

protected:
    std::list<Field> fields() override;
};

class SendCedData : public FieldParam {
public:
    QorString mPath;
    QorString mValue;

protected:
    std::list<Field> fields() override;
};

class Export : public FieldParam {
public:
    QorString mPath;
    QorString mPlatform;

protected:
    std::list<Field> fields() override;
};

namespace Inspector {

class ValueChange : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    QorString mValue;

protected:
    std::list<Field> fields() override;
};

class InsertArrayElement : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    QorString mValue;
    QorString mClassName;
    uint32_t mIndex = 0;

protected:
    std::list<Field> fields() override;
};

class EraseArrayElement : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    uint32_t mIndex = 0;

protected:
    std::list<Field> fields() override;
};

class InsertMapElement : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    QorString mValue;
    QorString mClassName;
    QorString mIndex; // the key to insert before
    QorString mKey;

protected:
    std::list<Field> fields() override;
};

class EraseMapElement : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    QorString mIndex; // the key to erase

protected:
    std::list<Field> fields() override;
};

class ItemSelect : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    QorString mClassName;

protected:
    std::list<Field> fields() override;
};

class ButtonClick : public FieldParam {
public:
    QorString mPath;
    QorString mMemberList;
    QorString mCommand;
    uint32_t mModifierFlag = 0;

protected:
    std::list<Field> fields() override;
};

} // namespace Inspector
} // namespace Ovk

namespace Bts {

struct Ticket {
    Ticket() { mCustomFields.max_load_factor(1.0f); }
    uint32_t mId = 0;
    QorString mSubject;
    std::unordered_map<uint32_t, QorString> mCustomFields{8};
};

class GetTicketList : public EventParam {
public:
    void toJSON(QorJSONValue& object) const override;
    void fromJSON(const QorJSONValue& params) override;

    std::list<Ticket> mTicketList;
    QorString mGetParamString;
};

} // namespace Bts

class TcpConnectionRequest : public FieldParam {
public:
    uint16_t mPort = 0;

protected:
    std::list<Field> fields() override;
};

namespace Tcp {

class MouseControl : public FieldParam {
public:
    int32_t mEventId = 0; // the mouse event kind
    float mDeltaX = 0.0f;
    float mDeltaY = 0.0f;
    float mDeltaZ = 0.0f;
    uint32_t mModifierFlag = 0;

protected:
    std::list<Field> fields() override;
};

} // namespace Tcp

// One received event as its queue holds it; the queue's owner sets the id.
// The record is null for a name the factory does not know.
struct QueuedEvent {
    uint32_t mEventId = 0;
    QorString mEventName;
    std::unique_ptr<EventParam> mRecord;
};

// Events of the polled channel: every name but "TcpMouseControl" has a record.
QueuedEvent createFromJSON(const QorJSONValue& event);
// Events of the TCP channel: only "TcpMouseControl" has a record.
QueuedEvent createTcpFromJSON(const QorJSONValue& event);

} // namespace QorKRVEditorEvent

// Standard Base64 (RFC 4648 alphabet, "=" padding) of the bytes into target.
void encodeBase64(QorString& target, const void* bytes, uint32_t count);
