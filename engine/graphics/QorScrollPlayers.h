#pragma once
// The scroll map's key-framed players (the key rules: QorKeyPlayer.h). Each
// reads one animation record of the map data in place.
//
// Sequences and chip animations copy chip texture coordinates inside the
// map's shared table, so every layer showing a target chip changes at once.

#include "engine/graphics/QorKeyPlayer.h"
#include "engine/graphics/QorScroll.h"

#include <cstdint>

// A player of one record of the map's animation tables (id, links, two
// values, key count, continue index, keys offset).
class QorScrollKeyPlayer : public QorKeyPlayer {
protected:
    QorScrollKeyPlayer(const uint8_t* record, const uint8_t* keys, uint32_t keyStride, uint32_t durationAt)
        : QorKeyPlayer(keys, keyStride, durationAt), mRecord(record) {}
    template <class Apply> bool catchUp(Apply apply) {
        return QorKeyPlayer::catchUp(loadLE16(mRecord + 12), int16_t(loadLE16(mRecord + 14)), apply);
    }

    const uint8_t* mRecord;
};

class QorScroll::QorSequencePlayer : public QorTSharedInstance<QorSequencePlayer>, public QorScrollKeyPlayer {
public:
    using SPtr = QorTSharedPointer<QorSequencePlayer>;
    // The record lies in `table`; null when its keys leave the map data.
    static QorSequencePlayer* create(QorScroll& owner, const uint8_t* table, const uint8_t* record);
    // True when the player has ended.
    bool update(float dt);

private:
    QorSequencePlayer(QorScroll& owner, const uint8_t* record, const uint8_t* keys);
    QorScroll& mOwner;
};

class QorScroll::QorCAnimePlayer : public QorTSharedInstance<QorCAnimePlayer>, public QorScrollKeyPlayer {
public:
    using SPtr = QorTSharedPointer<QorCAnimePlayer>;
    // Null when the record's keys or its chip list leave the map data.
    static QorCAnimePlayer* create(QorScroll& owner, const uint8_t* table, const uint8_t* record);
    bool update(float dt);

private:
    QorCAnimePlayer(QorScroll& owner, const uint8_t* record, const uint8_t* keys, const uint8_t* chipList);
    QorScroll& mOwner;
    const uint8_t* mChipList;
};

class QorScroll::QorLayer::QorColorAnimePlayer : public QorTSharedInstance<QorColorAnimePlayer>,
                                                 public QorScrollKeyPlayer {
public:
    using SPtr = QorTSharedPointer<QorColorAnimePlayer>;
    static QorColorAnimePlayer* create(QorLayer& owner, const uint8_t* table, const uint8_t* record);
    // After the catch-up, moves one colour component of the layer's map-chip
    // object from the key's start towards the key's value.
    bool update(float dt);

    float mStart[4] = {};

private:
    QorColorAnimePlayer(QorLayer& owner, const uint8_t* record, const uint8_t* keys, uint32_t keyStride);
    QorLayer& mOwner;
};

class QorScroll::QorLayer::QorAutoScrollSeqPlayer : public QorTSharedInstance<QorAutoScrollSeqPlayer>,
                                                    public QorScrollKeyPlayer {
public:
    using SPtr = QorTSharedPointer<QorAutoScrollSeqPlayer>;
    static QorAutoScrollSeqPlayer* create(QorLayer& owner, const uint8_t* table, const uint8_t* record);
    // Each key sets the layer's auto-scroll speed and this player's period;
    // the layer's accumulated offset stays.
    bool update(float dt);

    float mPeriod[3] = {};

private:
    QorAutoScrollSeqPlayer(QorLayer& owner, const uint8_t* record, const uint8_t* keys, uint32_t keyStride);
    QorLayer& mOwner;
};
