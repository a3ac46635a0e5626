#pragma once
// The engine hit singleton: the broad phase between attack and defence
// rectangles. Each frame the hit records of live parties are registered in
// numbered groups of the current scene's hit world, once as attackers and once
// as defenders; the game then judges pairs of groups, and every overlap of an
// attack rectangle with a defence rectangle becomes a contact on both records.
// Finishing a group hands each record that made contact its contacts, through
// its callback, and forgets them.
//
// Example: record A (attack group 0) and record D (defence group 1) are added;
// judgeGroups(0, 1) finds A's rectangle R over D's rectangle S and records
// {flags 4, A, R, D, S} on A under S's masked tag and {flags 8, D, S, A, R} on
// D under R's masked tag; finishGroup(0) then calls A's callback once with
// its map and empties it, finishGroup(1) does the same for D.
//
// Rectangles are never rotated: a body's centre follows its node's full
// transform, its size only the lengths of the transform's first two rows.

#include "engine/core/QorMatrix.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"
#include "game/hit/HitRect.h"

#include <cstdint>
#include <map>
#include <vector>

class QorObjParams;
struct QorHitContext;

class QorSHitEng : public QorTSingleton<QorSHitEng> {
public:
    // The hit display's switches (attack rectangles, defence rectangles):
    // both at once or one each; on stores the switches' marker, off 0.
    static void setHitDisp(bool on);
    static void setHitDispAttack(bool on);
    static void setHitDispDefense(bool on);

    using QorHitWorld = QorHitContext;
    class QorHitParams;

    // One rectangle list of a record, placed by a transform node.
    struct QorHitBody {
        QorObjParams* node = nullptr;
        uint32_t count = 0;
        // Not owned: the party's list outlives the frame's bodies.
        const HitRect* rects = nullptr;
        QorMatrix worldTransform;
        float scaleX = 0.0f;
        float scaleY = 0.0f;
        bool transformValid = false;
    };

    // One overlapping pair, as seen by one of its two records.
    struct QorHitContact {
        static constexpr uint32_t kAttacker = 4;
        static constexpr uint32_t kDefender = 8;

        uint32_t flags = 0;
        QorTWeakPointer<QorHitParams> self;
        const QorHitBody* ownBody = nullptr;
        const HitRect* ownRect = nullptr;
        HitBox ownBox;
        QorTWeakPointer<QorHitParams> partner;
        const QorHitBody* partnerBody = nullptr;
        const HitRect* partnerRect = nullptr;
        HitBox partnerBox;
    };

    // Contacts by the partner's masked rectangle tag, in recording order.
    using ContactMap = std::map<uint32_t, std::vector<QorHitContact>>;
    using ContactCallback = void (*)(QorHitParams* self, ContactMap& contacts);

    // A party's hit record. Records are ordered by their registration number,
    // taken at construction, wherever an order between parties is needed.
    class QorHitParams : public QorTSharedInstance<QorHitParams> {
    public:
        using SPtr = QorTSharedPointer<QorHitParams>;

        explicit QorHitParams(QorObject* owner = nullptr);
        ~QorHitParams() override;
        QorHitParams(const QorHitParams&) = delete;
        QorHitParams& operator=(const QorHitParams&) = delete;

        uint64_t getRegistration() const { return mRegistration; }

        QorTWeakPointer<QorObject> mOwner;
        int32_t mAttackGroup = 0;
        int32_t mDefenseGroup = 0;
        std::vector<QorHitBody> mAttackBodies;
        std::vector<QorHitBody> mDefenseBodies;
        ContactMap mContacts;
        ContactCallback mContactCallback = nullptr;
        uint8_t mDefenseEnabled = 1;
        uint8_t mAttackEnabled = 1;

    private:
        uint64_t mRegistration;
    };

    using RecordList = std::vector<QorTWeakPointer<QorHitParams>>;
    using GroupMap = std::map<int32_t, RecordList>;

    QorSHitEng();
    ~QorSHitEng() override;

    void setContext(QorHitContext* context) { mContext = context; }
    QorHitContext* getContext() const { return mContext; }

    // A scene's hit world and its end; the engine stops pointing at a world
    // that goes.
    static QorHitContext* createWorld(QorObjParams* stopNode);
    static void destroyWorld(QorHitContext* world);

    // Each does nothing without a current hit world.
    // Appends the record to its attack group's and its defence group's lists.
    void add(QorHitParams* record);
    void clearAll();
    void judgeGroups(int32_t attackGroup, int32_t defenseGroup);
    void finishGroup(int32_t group);

private:
    QorHitContext* mContext = nullptr;
};

// The hit world of one scene; the scene holds it and making the scene current
// points the hit engine at it.
struct QorHitContext {
    static constexpr uint32_t kDefaultTagMask = 0xF0000000u;

    QorSHitEng::GroupMap mAttackLists;
    QorSHitEng::GroupMap mDefenseLists;
    // The transform walk of a body stops below this node: the scene's camera block.
    QorObjParams* mStopNode = nullptr;
    uint32_t mAttackTagMask = kDefaultTagMask;
    uint32_t mDefenseTagMask = kDefaultTagMask;
};
