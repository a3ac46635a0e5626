#pragma once
// The game-common hit record: what every party of the game's hit system
// registers with the hit engine. It remembers whom a hit-once attack has
// already hit, until the attacker clears that history.

#include "game/hit/QorSHitEng.h"

#include <cstdint>
#include <map>

class OzrcHitParams : public QorSHitEng::QorHitParams {
public:
    using SPtr = QorTSharedPointer<OzrcHitParams>;

    explicit OzrcHitParams(QorObject* owner = nullptr) : QorHitParams(owner) {}
    ~OzrcHitParams() override;

    // A null defender is not recorded.
    void setHitHistory(QorSHitEng::QorHitParams* defender, bool hit);
    // True when the history holds the defender with true; a defender that
    // has gone is not held.
    bool isInHitHistory(const QorSHitEng::QorHitParams* defender) const;
    void clearHitHistory() { mHitHistory.clear(); }
    size_t getHitHistorySize() const { return mHitHistory.size(); }

private:
    struct HistoryEntry {
        QorTWeakPointer<QorSHitEng::QorHitParams> defender;
        bool hit = false;
    };
    // By the defender's registration number: a defender's place never moves,
    // even once it has gone.
    std::map<uint64_t, HistoryEntry> mHitHistory;
};
