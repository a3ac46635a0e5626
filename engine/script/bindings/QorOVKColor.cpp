#include "engine/script/bindings/QorOVKColor.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace {

// Fixed notation with six decimals, as printf's "%f" in the C locale gives.
void appendFixed(QorString& out, float value) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof(text) - 1, static_cast<double>(value), std::chars_format::fixed, 6);
    *end.ptr = 0;
    out += text;
}

void writeColorJSON(const void* value, QorString& out, const QorString& indent) {
    const auto* color = static_cast<const QorOVKColor*>(value);
    out += indent;
    out += '[';
    const float channels[4] = {color->mR, color->mG, color->mB, color->mA};
    for (int i = 0; i < 4; ++i) {
        if (i != 0) out += ", ";
        appendFixed(out, channels[i]);
    }
    out += ']';
}

// An element's float when that form is current, else its text parsed, else
// its integer; a missing element reads as 0.
float channelOf(const QorJSONValue& array, const char* name) {
    const QorJSONValue* element = array.findChild(name);
    if (!element) return 0.0f;
    const QorString& number = element->getValue();
    if (number.getFlags() & QorString::kFloatValid) return number.getFloat();
    if (number.getFlags() & QorString::kTextValid) {
        number.parseFloat();
        return number.getFloat();
    }
    if (number.getFlags() & QorString::kIntValid) return static_cast<float>(number.getInt());
    return 0.0f;
}

void readColorJSON(void* value, const QorJSONValue& json) {
    auto* color = static_cast<QorOVKColor*>(value);
    color->mR = channelOf(json, "0");
    color->mG = channelOf(json, "1");
    color->mB = channelOf(json, "2");
    color->mA = channelOf(json, "3");
}

void writeColorBinary(const void* value, QorSharedBufferBase& buffer) {
    const auto* color = static_cast<const QorOVKColor*>(value);
    uint8_t bytes[16];
    const float channels[4] = {color->mR, color->mG, color->mB, color->mA};
    for (int i = 0; i < 4; ++i) {
        const uint32_t bits = std::bit_cast<uint32_t>(channels[i]);
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
    buffer.append(bytes, sizeof(bytes));
}

// Fewer than 16 bytes left: nothing is read.
void readColorBinary(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor) {
    if (!isInside(cursor, 16, buffer.getSize())) return;
    const uint8_t* bytes = buffer.getData() + cursor;
    auto* color = static_cast<QorOVKColor*>(value);
    color->mR = loadLEF32(bytes);
    color->mG = loadLEF32(bytes + 4);
    color->mB = loadLEF32(bytes + 8);
    color->mA = loadLEF32(bytes + 12);
    cursor += 16;
}

} // namespace

class QorOVKColor::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKColor> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKColor") {}
    void registerOperators() override {
        declareMember("mR", "float32", offsetof(QorOVKColor, mR));
        declareMember("mG", "float32", offsetof(QorOVKColor, mG));
        declareMember("mB", "float32", offsetof(QorOVKColor, mB));
        declareMember("mA", "float32", offsetof(QorOVKColor, mA));
        mToTextFn = &writeColorJSON;
        mReadJSONFn = &readColorJSON;
        mWriteBinaryFn = &writeColorBinary;
        mReadBinaryFn = &readColorBinary;
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKColor)
