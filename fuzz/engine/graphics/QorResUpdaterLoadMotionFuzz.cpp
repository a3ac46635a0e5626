// Skeleton and motion files from outside: the same bytes as both. Every
// table, track, curve and key range must be checked against the bytes, and
// playing them (any times, modes and channels) must stay inside them.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorMotionPlayer.h"
#include "engine/graphics/QorResUpdaterLoadMotion.h"
#include "engine/graphics/QorSkeleton.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->getData(), data, size);
    QorTSharedPointer<QorResUpdaterLoadSkel> skeleton(new QorResUpdaterLoadSkel(0x5E1u, buffer.get()));
    QorTSharedPointer<QorResUpdaterLoadMot> motion(new QorResUpdaterLoadMot(0x407u, buffer.get()));
    QorResMotion* res = motion->getResource();
    for (uint32_t t = 0; t < res->getTrackCount() && t < 64; ++t) {
        const QorSectionTable curves = res->getCurveTable(t);
        for (uint32_t c = 0; c < curves.getCount() && c < 64; ++c) {
            // The first and last byte of the keys, when the curve has any.
            const uint8_t* keys = res->getKeys(curves, c);
            const uint8_t* curve = curves.getElement(c, QorResMotion::kCurveSize);
            const uint64_t bytes = keys ? uint64_t(loadLE32(curve + 8)) * QorResMotion::kKeySize : 0;
            volatile uint8_t sink = bytes ? keys[0] ^ keys[bytes - 1] : 0;
            (void)sink;
        }
    }
    QorResSkeleton* skel = skeleton->getResource();
    for (uint32_t b = 0; b < skel->getBoneCount() && b < 64; ++b) {
        const uint8_t* bone = skel->getBone(b);
        volatile uint8_t sink = bone ? bone[15] : 0;
        (void)sink;
    }
    // Played onto the skeleton of the same bytes, looping and not.
    QorMotionPlayer::SPtr player(new QorMotionPlayer);
    player->play(0, res);
    player->play(1, res, 25.0f, 5.0f)->fadeIn(3.0f);
    QorSkeleton::SPtr body(new QorSkeleton(skel, nullptr, 0));
    body->setMotionPlayer(player.get());
    for (int frame = 0; frame < 4; ++frame) {
        player->getLayers().at(1).front()->setTime(float(frame * 17 - 20));
        body->update();
    }
    return 0;
}
