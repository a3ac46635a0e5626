#pragma once
// The descriptor class of every event class: besides the plain create it
// makes an event of the class for a delivery info, which is how the event
// manager starts an area's event.
//
//   class cEvent0101 : public cEvent {
//       EVENT_DECLARE_DTI(cEvent0101)
//       explicit cEvent0101(cEventDelivaryInfo* info = nullptr);
//   };
//   EVENT_DEFINE_DTI(cEvent0101, cEvent)       // in the source file

#include "engine/core/QorDTI.h"

#include <cstdint>

class cEvent;
class cEventDelivaryInfo;

class cEventDTI : public QorDTI {
public:
    cEventDTI(const char* name, QorDTI* parent, uint32_t objectSize);
    ~cEventDTI() override;
    // An event of the class with no delivery info, owned by the caller; null here.
    QorObjectBase* create() const override;
    // An event of the class linked to the info, owned by the caller; null here.
    virtual cEvent* create(cEventDelivaryInfo* info) const;
};

// Declares an event class's descriptor and its getDTI override. Leaves the
// class body in public access.
#define EVENT_DECLARE_DTI(Class)                                                                             \
public:                                                                                                      \
    class MyDTI final : public cEventDTI {                                                                   \
    public:                                                                                                  \
        MyDTI();                                                                                             \
        QorObjectBase* create() const override;                                                              \
        cEvent* create(cEventDelivaryInfo* info) const override;                                             \
    };                                                                                                       \
    static MyDTI sMyDTI;                                                                                     \
    const QorDTI* getDTI() const override;

// Defines the descriptor with its name text and parent descriptor; both
// creates use the constructor that takes the (possibly null) info.
#define EVENT_DEFINE_DTI_EX(Class, nameText, parentDTI)                                                      \
    Class::MyDTI::MyDTI() : cEventDTI(nameText, parentDTI, sizeof(Class)) {}                                 \
    QorObjectBase* Class::MyDTI::create() const {                                                            \
        return new Class(nullptr);                                                                           \
    }                                                                                                        \
    cEvent* Class::MyDTI::create(cEventDelivaryInfo* info) const {                                           \
        return new Class(info);                                                                              \
    }                                                                                                        \
    const QorDTI* Class::getDTI() const {                                                                    \
        return &sMyDTI;                                                                                      \
    }                                                                                                        \
    Class::MyDTI Class::sMyDTI;

// The usual form: named after the class as written.
#define EVENT_DEFINE_DTI(Class, Parent) EVENT_DEFINE_DTI_EX(Class, #Class, &Parent::sMyDTI)
