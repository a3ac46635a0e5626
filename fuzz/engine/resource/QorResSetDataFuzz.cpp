// Placement data from outside: the layer table, the named-point tree and a
// layer's records, as a set layer takes them, stay inside the data.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/scene/QorSetLayer.h"
#include "fuzz/FuzzDamage.h"
#include "tools/SetDataWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<uint8_t>& sampleData() {
    static const std::vector<uint8_t> sample = [] {
        const std::string bytes = tools::writeSetData(
            {{"Enemy", {0x10032}, {{.kind = 0x10032, .x = 5.0f}, {.kind = 7, .x = -2.0f}}},
             {"Item", {}, {{.kind = 3, .x = 1.0f, .extra = 9}}}},
            {{"Start", 1.0f, 2.0f, -1.0f}, {"Goal", 3.0f, 4.0f, 1.0f}});
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }();
    return sample;
}

void exercise(const std::vector<uint8_t>& bytes) {
    QorResSetData::SPtr data(
        new QorResSetData("fuzz.set", QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()))));
    for (uint32_t i = 0; i < data->getLayerCount() && i < 64; ++i) data->getLayerEntry(i);
    data->findByName("Start");
    data->findByName("Goal");
    for (const char* name : {"Enemy", "Item"}) {
        QorTSharedPointer<QorSetLayer> layer(
            QorSetLayer::create(data.get(), name, 1280.0f, 720.0f, 640.0f, 768.0f, nullptr));
        if (layer.isNull()) continue;
        for (uint32_t i = 0; i < layer->getRecordCount() && i < 256; ++i)
            layer->makePlaceData(layer->getRecord(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    exercise(std::vector<uint8_t>(data, data + size));
    exercise(damageSample(sampleData(), data, size));
    return 0;
}
