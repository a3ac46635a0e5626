#include "tools/SoundBankWriter.h"

#include "engine/sound/QorSoundCodecEncoder.h"
#include "tools/LittleEndian.h"

#include <stdexcept>

namespace tools {

namespace {

std::string codeRange(const std::vector<int16_t>& samples, uint32_t channels, uint32_t blockSize) {
    if (samples.empty()) return {};
    QorSoundCodecEncoder encoder;
    if (!encoder.encodeRange(reinterpret_cast<const uint8_t*>(samples.data()), 16, channels,
                             uint32_t(samples.size() / channels), 180, 8, blockSize))
        throw std::runtime_error("sound bank: the Range encoder refused a part");
    const QorSharedBuffer::SPtr& result = encoder.getResult();
    return std::string(reinterpret_cast<const char*>(result->getData()), result->getSize());
}

std::string codeDCT(const std::vector<int16_t>& samples, uint32_t channels, uint32_t scale,
                    uint32_t lowPass) {
    if (samples.empty()) return {};
    QorSoundCodecEncoder encoder;
    if (!encoder.encodeDCT(reinterpret_cast<const uint8_t*>(samples.data()), 16, channels,
                           uint32_t(samples.size() / channels), 180, scale, lowPass))
        throw std::runtime_error("sound bank: the DCT encoder refused a part");
    const QorSharedBuffer::SPtr& result = encoder.getResult();
    return std::string(reinterpret_cast<const char*>(result->getData()), result->getSize());
}

} // namespace

std::string writeSoundBank(const std::vector<SoundBankEntry>& entries) {
    std::string bank(kSoundBankHeaderSize + entries.size() * kSoundBankEntrySize, '\0');
    putU32(bank, 0, kSoundBankHeaderSize);
    putU32(bank, 4, kSoundBankEntrySize);
    putU32(bank, 8, uint32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const SoundBankEntry& e = entries[i];
        const uint32_t at = uint32_t(kSoundBankHeaderSize + i * kSoundBankEntrySize);
        // Offsets count from the entry's start.
        auto append = [&](const std::string& data) {
            const uint32_t offset = uint32_t(bank.size()) - at;
            bank += data;
            return offset;
        };
        bank[at + 8] = char(e.kind);
        if (e.kind == 0 || e.kind == 3) {
            const SoundBankWave& w = e.wave;
            putU32(bank, at, w.soundId);
            putU32(bank, at + 4, w.limitKey);
            bank[at + 9] = char(w.insertFirst);
            putU32(bank, at + 12, w.sampleRate);
            bank[at + 16] = char(w.channels);
            bank[at + 17] = 16;
            bank[at + 18] = char(w.priority);
            putU32(bank, at + 20, w.loop ? 1u : 0u);
            std::string intro, body;
            if (e.kind == 3) {
                intro = codeDCT(w.intro, w.channels, w.dctScale, w.dctLowPass);
                body = codeDCT(w.body, w.channels, w.dctScale, w.dctLowPass);
            } else {
                putU32(bank, at + 24, w.blockSize);
                // A block size of 0 is written as asked, for tests of banks that carry one.
                const uint32_t codedBlock = w.blockSize ? w.blockSize : 64;
                intro = codeRange(w.intro, w.channels, codedBlock);
                body = codeRange(w.body, w.channels, codedBlock);
            }
            putU32(bank, at + 28, uint32_t(w.intro.size() / w.channels));
            putU32(bank, at + 32, uint32_t(intro.size()));
            putU32(bank, at + 36, append(intro));
            putU32(bank, at + 40, uint32_t(w.body.size() / w.channels));
            putU32(bank, at + 44, uint32_t(body.size()));
            putU32(bank, at + 48, append(body));
        } else {
            putU32(bank, at, e.soundId);
            putU32(bank, at + 4, e.limitKey);
            if (e.kind == 2) {
                putU32(bank, at + 12, e.instrumentBankId);
                putU32(bank, at + 16, append(e.sequenceData));
                putU32(bank, at + 24, e.loopStartTick);
                bank[at + 28] = char(e.sequenceVolume);
                bank[at + 29] = char(e.sequencePriority);
            } else if (!e.data.empty()) {
                putU32(bank, at + 12, append(e.data));
            }
        }
    }
    return bank;
}

} // namespace tools
