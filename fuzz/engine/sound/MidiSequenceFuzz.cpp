// Sequences from outside: any bytes, read as a Standard MIDI File and as its
// instrument bank, must play a few steps and finish without reading past
// them or hanging.

#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSoundMIDIPlayer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QorSSoundEng* sound = [] {
        QorSSoundEng* engine = QorSSoundEng::create();
        if (engine->getAudioOutput()) engine->getAudioOutput()->closeDevice();
        return engine;
    }();
    if (size > 1u << 20) return 0;
    // Exact-size buffers, so reading one byte too far is caught. The bank
    // starts at an offset the input's last byte chooses.
    QorSharedBuffer::SPtr file(new QorSharedBuffer(uint32_t(size)));
    if (size) std::memcpy(file->getData(), data, size);
    const size_t bankAt = size ? data[size - 1] % (size + 1) : 0;
    QorSharedBuffer::SPtr bank(new QorSharedBuffer(uint32_t(size - bankAt)));
    if (size > bankAt) std::memcpy(bank->getData(), data + bankAt, size - bankAt);
    QorTSharedPointer<QorSoundMIDIPlayer::QorPlayer> sequence(new QorSoundMIDIPlayer::QorPlayer(
        size ? data[0] : 0, file, file->getData(), bank, bank->getData(), -1));
    for (int i = 0; i < 8 && sequence->isPlaying(); ++i) sequence->advance(0.25f);
    sequence->finish();
    sequence.reset();
    sound->stopAll();
    sound->update();
    return 0;
}
