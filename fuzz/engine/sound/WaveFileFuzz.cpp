// Wave files from outside: any bytes must fail the loader, or be coded into a
// bank that registers, plays and renders without reading past them.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorResUpdaterLoadWave.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

QorJSONValue::SPtr makeOptions(const char* codec) {
    QorJSONValue::SPtr options(new QorJSONValue);
    options->addChild(new QorJSONValue("CodecType", codec));
    options->addChild(new QorJSONValue("RangeBlockSize", "64"));
    options->addChild(new QorJSONValue("RangeBit", "8"));
    options->addChild(new QorJSONValue("DCTScale", "1"));
    options->addChild(new QorJSONValue("DCTLowPass", "16"));
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QorSSoundEng* sound = [] {
        QorSSoundEng* engine = QorSSoundEng::create();
        if (engine->getAudioOutput()) engine->getAudioOutput()->closeDevice();
        return engine;
    }();
    static const QorJSONValue::SPtr range = makeOptions("Range"), dct = makeOptions("DCT");
    if (size > 1u << 20) return 0;
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(size)));
    if (size) std::memcpy(buffer->getData(), data, size);
    // Either codec, by the input's length.
    QorJSONValue* options = size % 2 ? dct.get() : range.get();
    QorTSharedPointer<QorResUpdaterLoadWave> loader(
        new QorResUpdaterLoadWave(0x3Au, buffer.get(), {"fuzz", options, 0}));
    if (!loader->isFailed()) {
        QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
        sound->play(handle, 0, 0, calcNameHash("fuzz"));
        std::vector<float> out(800 * 2 * 4);
        if (platform::AudioOutput* output = sound->getAudioOutput()) output->render(out.data(), 800 * 4);
        handle.reset();
        loader.reset();
        sound->stopAll();
        sound->update();
    }
    return 0;
}
