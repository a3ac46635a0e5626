#pragma once
// The descriptor class of every work: besides create it makes a work from the
// four creation integers that every work carries.

#include "engine/core/QorDTI.h"

#include <cstdint>

class cWorkDTI : public QorDTI {
public:
    cWorkDTI(const char* name, QorDTI* parent, uint32_t objectSize);
    ~cWorkDTI() override;
    // A new work built with the four creation values, owned by the caller; null here.
    virtual QorObjectBase* createWithArgs(int32_t a, int32_t b, int32_t c, int32_t d) const;
    // The work a row of the kind table places: createWithArgs's, given the
    // node tag once built. A class whose constructor takes the tag, or that
    // attaches itself where its row would not, answers for itself.
    virtual QorObjectBase* createForPlacement(int32_t a, int32_t b, int32_t c, int32_t d,
                                              uint32_t nodeTag) const;

    // The descriptor as a work descriptor, or null when it describes no work class.
    static const cWorkDTI* fromDTI(const QorDTI* dti);
    // Whether the class is the player's base class "cPlWork" or descends from
    // it. The player's classes live above the work library, so they are known
    // by the name hash along the parents.
    static bool isPlWorkClass(const QorDTI* dti);
};

// Declares a work class's descriptor and its getDTI override. Leaves the class
// body in public access.
#define WORK_DECLARE_DTI(Class)                                                                              \
public:                                                                                                      \
    class MyDTI final : public cWorkDTI {                                                                    \
    public:                                                                                                  \
        MyDTI();                                                                                             \
        QorObjectBase* create() const override;                                                              \
        QorObjectBase* createWithArgs(int32_t a, int32_t b, int32_t c, int32_t d) const override;            \
    };                                                                                                       \
    static MyDTI sMyDTI;                                                                                     \
    const QorDTI* getDTI() const override;

// Defines the descriptor with its name text, parent descriptor and the two
// expressions its factories return (the second may use a, b, c and d; a class
// made from three values leaves d unread).
#define WORK_DEFINE_DTI_EX(Class, nameText, parentDTI, createExpr, createWithArgsExpr)                       \
    Class::MyDTI::MyDTI() : cWorkDTI(nameText, parentDTI, sizeof(Class)) {}                                  \
    QorObjectBase* Class::MyDTI::create() const {                                                            \
        return createExpr;                                                                                   \
    }                                                                                                        \
    QorObjectBase* Class::MyDTI::createWithArgs(int32_t a, int32_t b, int32_t c, [[maybe_unused]] int32_t d) \
        const {                                                                                              \
        return createWithArgsExpr;                                                                           \
    }                                                                                                        \
    const QorDTI* Class::getDTI() const {                                                                    \
        return &sMyDTI;                                                                                      \
    }                                                                                                        \
    Class::MyDTI Class::sMyDTI;

// The usual form: the default constructor and the constructor with the four values.
#define WORK_DEFINE_DTI(Class, Parent)                                                                       \
    WORK_DEFINE_DTI_EX(Class, #Class, &Parent::sMyDTI, new Class(), new Class(a, b, c, d))
