#pragma once
// The base of every stage gimmick: blocks, gates, lights, area sounds, the
// invisible event triggers and blocks, the retry marker. A gimmick made with
// its five values (a to d and the node tag) is a member of the gimmick group
// until it ends; the electric blink reaches every member through
// broadcastBlinkColor. One made by the default constructor stays outside the
// group. A concrete gimmick declares its descriptor with GMK_DECLARE_DTI, so
// that a row of the kind table builds it with the set layer's node tag:
//
//     class cGmkWork99 : public cGmkWork {
//         GMK_DECLARE_DTI(cGmkWork99)
//         cGmkWork99() = default;
//         cGmkWork99(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
//             : cGmkWork(a, b, c, d, nodeTag) {}
//     };
//     GMK_DEFINE_DTI(cGmkWork99, cGmkWork)   // in the source file
//
// The sequences a gimmick makes in its constructor then already carry the tag.

#include "game/work/cActWork.h"

struct QorColor;

// A gimmick's descriptor: create (default constructor), createWithArgs (the
// five-value constructor with node tag 0) and createForPlacement (the
// five-value constructor with the row's node tag).
#define GMK_DECLARE_DTI(Class)                                                                               \
public:                                                                                                      \
    class MyDTI final : public cWorkDTI {                                                                    \
    public:                                                                                                  \
        MyDTI();                                                                                             \
        QorObjectBase* create() const override;                                                              \
        QorObjectBase* createWithArgs(int32_t a, int32_t b, int32_t c, int32_t d) const override;            \
        QorObjectBase* createForPlacement(int32_t a, int32_t b, int32_t c, int32_t d,                        \
                                          uint32_t nodeTag) const override;                                  \
    };                                                                                                       \
    static MyDTI sMyDTI;                                                                                     \
    const QorDTI* getDTI() const override;

// The placement expression may use a, b, c, d and nodeTag.
#define GMK_DEFINE_DTI_EX(Class, Parent, placeExpr)                                                          \
    Class::MyDTI::MyDTI() : cWorkDTI(#Class, &Parent::sMyDTI, sizeof(Class)) {}                              \
    QorObjectBase* Class::MyDTI::create() const {                                                            \
        return new Class();                                                                                  \
    }                                                                                                        \
    QorObjectBase* Class::MyDTI::createWithArgs(int32_t a, int32_t b, int32_t c, int32_t d) const {          \
        return new Class(a, b, c, d, 0);                                                                     \
    }                                                                                                        \
    QorObjectBase* Class::MyDTI::createForPlacement(int32_t a, int32_t b, int32_t c, int32_t d,              \
                                                    uint32_t nodeTag) const {                                \
        return placeExpr;                                                                                    \
    }                                                                                                        \
    const QorDTI* Class::getDTI() const {                                                                    \
        return &sMyDTI;                                                                                      \
    }                                                                                                        \
    Class::MyDTI Class::sMyDTI;

#define GMK_DEFINE_DTI(Class, Parent) GMK_DEFINE_DTI_EX(Class, Parent, new Class(a, b, c, d, nodeTag))

class cGmkWork : public cActWork {
    GMK_DECLARE_DTI(cGmkWork)
    WORK_DECLARE_OVK_TYPES(cGmkWork)

    // Outside the gimmick group.
    cGmkWork() = default;
    // Keeps the node tag and joins the gimmick group.
    cGmkWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork() override;

    // "DEFAULT_00"; a concrete gimmick names its own hit record.
    const char* getParamName() override;
    // The colour of the electric blink; ignored here.
    virtual void setBlinkColor(const QorColor& color);

    // Hands the colour to every gimmick of the gimmick group. A member may
    // end while it is called; members that are no gimmicks are passed over.
    static void broadcastBlinkColor(const QorColor& color);
    // The placement of the invisible event trigger and block: whatever their
    // row says, they go on layer 2 under task root 2, which the set layer
    // then leaves as it is.
    static cGmkWork* placeOnLayer2(cGmkWork* work);
};
