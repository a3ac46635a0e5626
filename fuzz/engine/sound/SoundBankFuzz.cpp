// Sound banks from outside: any bytes must be refused, or registered and
// played, rendered and released without reading past them or hanging.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSSoundEng.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QorSSoundEng* sound = [] {
        QorSSoundEng* engine = QorSSoundEng::create();
        if (engine->getAudioOutput()) engine->getAudioOutput()->closeDevice();
        return engine;
    }();
    QorSharedBuffer::SPtr bank(new QorSharedBuffer(uint32_t(size)));
    if (size) std::memcpy(bank->getData(), data, size);
    if (sound->registerBank(bank.get())) {
        const uint32_t count = loadLE32(bank->getData() + 8);
        std::vector<QorTSharedPointer<QorSSoundEng::QorPlayer>> handles(count < 8 ? count : 8);
        for (size_t i = 0; i < handles.size(); ++i)
            sound->play(handles[i], 0, 0, loadLE32(bank->getData() + 16 + i * 64));
        std::vector<float> out(800 * 2 * 6);
        if (platform::AudioOutput* output = sound->getAudioOutput()) output->render(out.data(), 800 * 6);
        sound->queueBankRelease(bank.get());
        sound->stopAll();
        sound->update();
    }
    return 0;
}
