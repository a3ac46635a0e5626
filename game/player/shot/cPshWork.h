#pragma once
// The base of every work fighting on the player's side: shots, bits, the
// partner, the player's pictures. It adds three things to the action work:
//
// - an owner link, a weak link to the one work the shot is bound to (an
//   extra weapon's shot keeps its lock-on target there), which the hit score
//   compares with the work a hit struck (isOwnedBy);
// - the hit angle of the player's side: a hit blows the way the shot faces,
//   pi when it is mirrored, 0 otherwise, wherever the two works stand;
// - the repel request of an enemy that guards a shot; the base refuses, a
//   shot that can turn into a repelled projectile overrides it.
//
// Every class below follows one pattern: its descriptor with both
// factories and its shared-pointer type, and, where the class is reflected,
// its type infos "<Class>" and "<Class>::SPtr" besides:
//
//     class cPshWorkX : public cPshWork {
//         PSH_DECLARE_WORK(cPshWorkX)           // or PSH_DECLARE_REFLECTED_WORK
//         cPshWorkX() : cPshWorkX(0, 0, 0, 0) {}
//         cPshWorkX(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
//     };
//     // in its source file:
//     PSH_DEFINE_WORK(cPshWorkX, cPshWork)      // or PSH_DEFINE_REFLECTED_WORK
//
// A class without type infos of its own reflects as its nearest reflected base.

#include "game/work/cActWork.h"

// The descriptor and the shared-pointer type. Leaves the body in public access.
#define PSH_DECLARE_WORK(Class)                                                                              \
    WORK_DECLARE_DTI(Class)                                                                                  \
    using SPtr = QorTSharedPointer<Class>;

// The same with the type infos; the class needs a copy assignment, which is
// the type info's copy. The source file includes QorTOVKTypeInfoImpl.h.
#define PSH_DECLARE_REFLECTED_WORK(Class)                                                                    \
    WORK_DECLARE_DTI(Class)                                                                                  \
    WORK_DECLARE_OVK_TYPES(Class)

#define PSH_DEFINE_WORK(Class, Parent) WORK_DEFINE_DTI(Class, Parent)
#define PSH_DEFINE_REFLECTED_WORK(Class, Parent)                                                             \
    WORK_DEFINE_DTI(Class, Parent)                                                                           \
    WORK_DEFINE_OVK_TYPES(Class, Parent)

class cPshWork : public cActWork {
    PSH_DECLARE_REFLECTED_WORK(cPshWork)

    // What a guarding enemy asks of a shot it repels.
    struct RepelInfo {
        virtual ~RepelInfo() = default;
        // Written 0; nothing reads it.
        uint8_t mFlag = 0;
        // Units per frame.
        float mSpeed = 0.0f;
        // Radians, 0 = +x.
        float mDirection = 0.0f;
        // Frames.
        float mDuration = 0.0f;
    };

    cPshWork() : cPshWork(0, 0, 0, 0) {}
    // The values pass to cActWork unchanged; the node tag becomes 0.
    cPshWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cPshWork() override;
    cPshWork(const cPshWork&) = delete;
    // cActWork's copy, then the owner link points where the other's does.
    cPshWork& operator=(const cPshWork& other);

    // Pi when mirrored, else 0; true also without an attacking work (0 then).
    bool calcHitAngle(cHitJudgeBlock& block, float& angle) override;
    // Whether the owner link points at the work; an empty link matches null only.
    bool isOwnedBy(cHitWork* work) override;
    // True once the shot has turned itself into a repelled projectile; the
    // base refuses and changes nothing.
    virtual bool requestRepel(const RepelInfo& info);

    // Null empties the link.
    void setOwner(cWork* owner);
    // Null once the linked work has gone.
    cWork* getOwner() const { return mOwnerLink.get(); }

protected:
    // The position, committed so that the movement step keeps it.
    void placeAt(const math::Vector3& position);

private:
    QorTWeakPointer<cWork> mOwnerLink;
};
