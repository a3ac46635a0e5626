#include "engine/objseq/QorDefaultSeqSetup.h"

#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/graphics/QorPaletteAnimePlayer.h"
#include "engine/resource/QorSResPool.h"

bool QorDefaultSeqSetup::bindResource(QorObjSeq& sequence, uint32_t key) {
    QorResObjSeq::SPtr res;
    {
        QorSharedInstanceLock lock;
        QorSResPool* pool = QorSResPool::getInstance();
        res = dynamic_cast<QorResObjSeq*>(pool ? pool->find(key) : nullptr);
    }
    if (!res) return false;
    // The loaded state is not consulted: the buffers held now are taken.
    sequence.setResource(res.get());
    sequence.setSequenceData(res->getSequenceData().get());
    sequence.setPaletteData(res->getSequenceData().get());
    sequence.setGeometryData(res->getGeometryData().get());
    sequence.setTextureSet(res->getTextureSet());
    return true;
}

QorObjSeq::QorPlayer* QorDefaultSeqSetup::buildPlayer(QorObjSeq& s, uint32_t id, const QorString&,
                                                      float newPlayer) {
    QorSharedBuffer* buffer = s.getSequenceData();
    if (!buffer) return nullptr;
    s.deactivateNodes();
    const QorObjSeqData data(buffer);
    const uint8_t* record = data.findSequence(id);
    if (!record) return nullptr;
    const QorObjSeqData::SequenceRecord sequence = QorObjSeqData::readSequence(record);

    QorObjSeq::QorPlayer* player = s.getPlayer();
    if (newPlayer == 0.0f && player) {
        player->clear();
    } else {
        player = new QorObjSeq::QorPlayer(&s);
        s.setPlayer(player);
    }
    s.resetNodeLists();
    player->setLength(sequence.length);

    const uint32_t recordSize = data.getNodeRecordSize(sequence);
    for (uint32_t i = 0; recordSize && i < sequence.nodeCount; ++i) {
        const uint8_t* bytes = data.getNode(sequence, i);
        if (!bytes) break;
        const QorObjSeqData::NodeRecord rec = QorObjSeqData::readNode(bytes, recordSize);
        QorObjSeq::QorNode* node = s.getNodeOrCreate(rec.parent, rec.name);
        node->refreshTexture();
        node->setHasPatternTrack(false);

        const uint8_t* track = data.getData() + rec.firstTrack;
        for (uint32_t t = 0; t < rec.trackCount; ++t) {
            player->addKeyPlayer(node, track);
            const QorObjSeqData::TrackHeader header = QorObjSeqData::readTrack(track);
            if (header.channel == QorObjSeqData::kPatternChannel) node->setHasPatternTrack(true);
            track += header.stride();
        }

        node->mSprite->mColorBlendMode = int32_t(rec.blend);
        if (rec.hasShaderFields) node->setBlend2(rec.blend2);
        if (rec.emitter != QorObjSeqData::kNoEmitter) node->setEmitter(data.getData() + rec.emitter);

        node->setLightFlag(true);
        if (!rec.hasLightFields) {
            node->setLightRadius(0.0f);
        } else {
            node->setLightRadius(rec.lightRadius);
            if (rec.flags & 1) node->setLightFlag(false);
        }

        if (!rec.hasTrailFields)
            node->mTrailWidth = 0.0f;
        else
            node->setTrail(rec.trailPoints, rec.trailWidth);

        if (rec.attachKey == 0 || rec.attachSequence == 0) {
            node->endAttachments();
        } else if (rec.attachKind == 0) {
            QorObjSeq* sub =
                node->setSubSequence(rec.attachKey, rec.attachSequence, getMainNameString(), 0.0f);
            if (sub && sub->getPlayer()) {
                sub->getPlayer()->seek(0.0f);
                sub->setRunning(s.isRunning());
            }
            node->endScroll();
        } else if (rec.attachKind == 1) {
            node->endSubSequence();
            node->setScroll(rec.attachKey);
        }

        if (rec.hasShaderFields) {
            node->setShaderSet(rec.shaderKey, rec.shaderSet);
        } else {
            QorObjSeq::QorNode* parent = rec.parent ? s.getMapNode(rec.parent) : nullptr;
            node->setShaderSetDirect(parent ? parent->mSprite->mShaderSet.get() : nullptr);
        }
    }
    s.rebuildSubSequenceList();
    return player;
}

QorPaletteAnimePlayer* QorDefaultSeqSetup::createPaletteAnime(QorObjSeq& s, uint32_t setId,
                                                              uint32_t animeId) {
    QorSharedBuffer* palette = s.getPaletteData();
    const QorObjSeqData data(palette);
    const uint8_t* table = data.getPaletteAnimeTable();
    if (!table) return nullptr;
    return new QorPaletteAnimePlayer(palette, table, setId, animeId, 0xFFFF);
}

bool QorDefaultSeqSetup::hasSequence(QorObjSeq& s, uint32_t id) {
    return QorObjSeqData(s.getSequenceData()).hasSequence(id);
}

float QorDefaultSeqSetup::getSequenceLength(QorObjSeq& s, uint32_t id) {
    return QorObjSeqData(s.getSequenceData()).getSequenceLength(id);
}

const uint8_t* QorDefaultSeqSetup::getPatternRects1(QorObjSeq& s, uint32_t pattern, uint32_t& count) {
    return QorObjSeqData(s.getSequenceData()).getPatternRects(pattern, 0, count);
}

const uint8_t* QorDefaultSeqSetup::getPatternRects2(QorObjSeq& s, uint32_t pattern, uint32_t& count) {
    return QorObjSeqData(s.getSequenceData()).getPatternRects(pattern, 1, count);
}
