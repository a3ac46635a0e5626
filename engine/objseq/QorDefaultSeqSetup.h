#pragma once
// The setup every object sequence starts with: binds object-sequence
// resources from the pool and builds players straight from their data.

#include "engine/objseq/QorObjSeq.h"

class QorDefaultSeqSetup : public QorObjSeq::QorSeqSetup {
public:
    bool bindResource(QorObjSeq& sequence, uint32_t key) override;
    QorObjSeq::QorPlayer* buildPlayer(QorObjSeq& sequence, uint32_t id, const QorString& name,
                                      float newPlayer) override;
    QorPaletteAnimePlayer* createPaletteAnime(QorObjSeq& sequence, uint32_t setId, uint32_t animeId) override;
    bool hasSequence(QorObjSeq& sequence, uint32_t id) override;
    float getSequenceLength(QorObjSeq& sequence, uint32_t id) override;
    const uint8_t* getPatternRects1(QorObjSeq& sequence, uint32_t pattern, uint32_t& count) override;
    const uint8_t* getPatternRects2(QorObjSeq& sequence, uint32_t pattern, uint32_t& count) override;
};
