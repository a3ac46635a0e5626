#include "engine/core/QorString.h"

#include "engine/core/QorShiftJisTable.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr size_t kFormatArea = 1023;

// Digits of value without leading zeros, written backwards from end; returns the start.
char* writeDigitsBackwards(char* end, uint64_t value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

size_t writeIntText(char* out, int64_t value) {
    char digits[24];
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const size_t start = static_cast<size_t>(writeDigitsBackwards(digits + sizeof(digits), magnitude) - digits);
    const size_t count = sizeof(digits) - start;
    size_t length = 0;
    if (value < 0) out[length++] = '-';
    std::memcpy(out + length, digits + start, count);
    return length + count;
}

// Fraction digits are made by truncation in single precision on purpose: the
// text must match what the engine has always written (123.456 gives
// "123.4560012817"). `out` holds at least 128 bytes.
size_t writeFloatText(char* out, float value, int32_t decimals) {
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (std::isinf(value)) {
        const char* text = value < 0 ? "-inf" : "inf";
        std::memcpy(out, text, std::strlen(text));
        return std::strlen(text);
    }
    size_t length = 0;
    if (value < 0) out[length++] = '-';
    float magnitude = std::fabs(value);
    float whole = std::trunc(magnitude);
    if (whole < 18446744073709551616.0f) {
        char digits[24];
        char* end = digits + sizeof(digits);
        char* start = writeDigitsBackwards(end, static_cast<uint64_t>(whole));
        std::memcpy(out + length, start, static_cast<size_t>(end - start));
        length += static_cast<size_t>(end - start);
    } else {
        // At most 39 digits; floats this large have no fraction.
        length += static_cast<size_t>(std::snprintf(out + length, 48, "%.0f", static_cast<double>(whole)));
    }
    out[length++] = '.';
    int32_t count = decimals < 0 ? 0 : decimals > 51 ? 51 : decimals;
    float fraction = magnitude - whole;
    for (int32_t i = 0; i < count; ++i) {
        fraction = fraction * 10.0f;
        int digit = static_cast<int>(fraction);
        if (digit > 9) digit = 9;
        fraction = fraction - static_cast<float>(digit);
        out[length++] = static_cast<char>('0' + digit);
    }
    return length;
}

int64_t truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Byte count of the UTF-8 sequence a lead byte begins; 0 for a byte that begins none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    if ((lead & 0xFC) == 0xF8) return 5;
    if ((lead & 0xFE) == 0xFC) return 6;
    return 0;
}

// Code point of a whole sequence of n bytes; continuation bytes are not checked.
uint32_t decodeSequence(const unsigned char* s, int n) {
    static constexpr unsigned char kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    uint32_t cp = s[0] & kLeadMask[n];
    for (int i = 1; i < n; ++i) cp = (cp << 6) | (s[i] & 0x3Fu);
    return cp;
}

bool isRegionalIndicator(uint32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

// One character starting at p (p < length): its end, clamped to the text, and
// whether it is drawn as an emoji.
uint32_t nextChar(const unsigned char* s, uint32_t length, uint32_t p, bool& emoji) {
    int n = sequenceLength(s[p]);
    if (n == 0) n = 1;
    if (length - p < static_cast<uint32_t>(n)) return length; // cut off by the end
    uint32_t cp = decodeSequence(s + p, n);
    uint32_t q = p + static_cast<uint32_t>(n);
    if (n == 3) emoji = cp >= 0x2600 && cp <= 0x27BF;
    if (n == 4) emoji = (cp >= 0x1F300 && cp <= 0x1F6FF) || (cp >= 0x1F900 && cp <= 0x1F9FF);
    if (n == 4 && isRegionalIndicator(cp) && length - q >= 4 && sequenceLength(s[q]) == 4 &&
        isRegionalIndicator(decodeSequence(s + q, 4))) {
        q += 4;
        emoji = true;
    }
    auto follows = [&](const char* bytes, uint32_t count) {
        return length - q >= count && std::memcmp(s + q, bytes, count) == 0;
    };
    if (follows("\xEF\xB8\x8F", 3)) { // U+FE0F, variation selector 16
        q += 3;
        emoji = true;
    }
    if (follows("\xE2\x83\xA3", 3)) { // U+20E3, combining enclosing keycap
        q += 3;
        emoji = true;
    }
    if (follows("\xF0\x9F\x8F", 3) && length - q >= 4 && s[q + 3] >= 0xBB && s[q + 3] <= 0xBF) {
        q += 4; // U+1F3FB..U+1F3FF, skin-tone modifiers
        emoji = true;
    }
    return q;
}

// Steps `count` characters from byte p, stopping at the end of the text.
uint32_t stepChars(const unsigned char* s, uint32_t length, uint32_t p, int64_t count) {
    bool emoji = false;
    for (int64_t i = 0; i < count && p < length; ++i) p = nextChar(s, length, p, emoji);
    return p;
}

std::string_view viewOf(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Code points of UTF-8 bytes; bytes that begin no sequence and sequences cut
// off by the end are skipped.
template <class Sink> void forEachCodePoint(const unsigned char* s, uint32_t length, Sink&& sink) {
    uint32_t p = 0;
    while (p < length) {
        int n = sequenceLength(s[p]);
        if (n == 0) {
            ++p;
            continue;
        }
        if (length - p < static_cast<uint32_t>(n)) break;
        sink(decodeSequence(s + p, n));
        p += static_cast<uint32_t>(n);
    }
}

void putUnit16(std::string& out, uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

std::string utf8ToUtf16(const unsigned char* s, uint32_t length) {
    size_t units = 0;
    forEachCodePoint(s, length, [&](uint32_t cp) { units += cp > 0xFFFF && cp <= 0x10FFFF ? 2 : 1; });
    std::string out;
    out.reserve((units + 1) * 2);
    forEachCodePoint(s, length, [&](uint32_t cp) {
        if (cp <= 0xFFFF) {
            putUnit16(out, cp);
        } else if (cp <= 0x10FFFF) {
            putUnit16(out, 0xD800 + ((cp - 0x10000) >> 10));
            putUnit16(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            putUnit16(out, 0xFFFD); // beyond Unicode: the obsolete long forms
        }
    });
    putUnit16(out, 0);
    return out;
}

std::string utf8ToUtf32(const unsigned char* s, uint32_t length) {
    size_t units = 0;
    forEachCodePoint(s, length, [&](uint32_t) { ++units; });
    std::string out;
    out.reserve((units + 1) * 4);
    auto put = [&](uint32_t cp) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((cp >> (8 * i)) & 0xFF));
    };
    forEachCodePoint(s, length, put);
    put(0);
    return out;
}

std::string utf16ToUtf8(const unsigned char* s, uint32_t length) {
    const uint32_t units = length / 2;
    auto unitAt = [&](uint32_t i) { return static_cast<uint32_t>(s[2 * i] | (s[2 * i + 1] << 8)); };
    // A high surrogate takes the next unit as it comes; a lone one at the end stands for itself.
    auto forEach = [&](auto&& sink) {
        for (uint32_t i = 0; i < units; ++i) {
            uint32_t cp = unitAt(i);
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units) {
                cp = (cp - 0xD800) * 0x400 + (unitAt(i + 1) - 0xDC00) + 0x10000;
                ++i;
            }
            sink(cp);
        }
    };
    size_t bytes = 0;
    forEach([&](uint32_t cp) { bytes += cp <= 0x7F ? 1 : cp <= 0x7FF ? 2 : cp <= 0xFFFF ? 3 : 4; });
    std::string out;
    out.reserve(bytes);
    forEach([&](uint32_t cp) {
        char encoded[4];
        out.append(encoded, encodeUtf8(cp, encoded));
    });
    return out;
}

// UTF-16 units, no terminating unit. A lead byte in the last position takes
// the terminating zero as its trail.
std::string shiftJisToUtf16(const unsigned char* s, uint32_t length) {
    std::string out;
    out.reserve(length * 2);
    for (uint32_t p = 0; p < length;) {
        unsigned lead = s[p];
        if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
            unsigned trail = p + 1 < length ? s[p + 1] : 0;
            unsigned unit = 0x0020;
            int row = lead <= 0x9F ? int(lead - 0x81) : int(lead - 0xE0 + 0x1F);
            if (trail >= 0x40 && trail <= 0xFC && row < kShiftJisRows)
                unit = kShiftJisTable[row * kShiftJisColumns + int(trail - 0x40)];
            putUnit16(out, unit);
            p += 2;
        } else if (lead >= 0xA0 && lead <= 0xDF) {
            putUnit16(out, 0xFF00 + (lead - 0x40)); // half-width katakana
            ++p;
        } else {
            putUnit16(out, lead);
            ++p;
        }
    }
    return out;
}

} // namespace

QorString::QorString()
    : mFlags(kTextValid | kIntValid | kFloatValid | kLengthValid | kHashValid), mHash(kNameHashSeed) {}

QorString::QorString(const char* text) : mFlags(kTextValid) {
    if (text) setBytes(text, std::strlen(text));
}

QorString::QorString(const char* bytes, size_t length) : mFlags(kTextValid) {
    setBytes(bytes, bytes ? length : 0);
}

QorString::QorString(int64_t value) : mFlags(kIntValid), mInt(value) {}

QorString::QorString(float value) : mFloat(value), mFlags(kFloatValid) {}

QorString::QorString(const QorString& other) {
    setBytes(other.mText, other.mByteLength);
    copyState(other);
}

QorString::QorString(QorString&& other) noexcept {
    *this = std::move(other);
}

QorString::~QorString() {
    release();
}

void QorString::copyState(const QorString& other) {
    mFloat = other.mFloat;
    mFlags = other.mFlags;
    mLength = other.mLength;
    mHash = other.mHash;
    mDecimals = other.mDecimals;
    mInt = other.mInt;
}

QorString& QorString::operator=(const QorString& other) {
    if (this == &other) return *this;
    setBytes(other.mText, other.mByteLength);
    copyState(other);
    return *this;
}

// The moved-from string is left as a default one.
QorString& QorString::operator=(QorString&& other) noexcept {
    if (this == &other) return *this;
    release();
    mText = other.mText;
    mByteLength = other.mByteLength;
    mCapacity = other.mCapacity;
    copyState(other);
    other.mText = nullptr;
    other.mByteLength = other.mCapacity = 0;
    other.copyState(QorString());
    return *this;
}

QorString& QorString::operator=(int64_t value) {
    mInt = value;
    mFlags = kIntValid;
    return *this;
}

QorString& QorString::operator=(float value) {
    mFloat = value;
    mFlags = kFloatValid;
    return *this;
}

void QorString::release() {
    std::free(mText);
    mText = nullptr;
    mByteLength = mCapacity = 0;
}

void QorString::reserve(size_t length) {
    if (length <= mCapacity && mText) return;
    if (length >= std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    size_t capacity = mCapacity < 15 ? 15 : mCapacity;
    while (capacity < length) capacity = capacity * 2 + 1;
    if (capacity >= std::numeric_limits<uint32_t>::max()) capacity = length;
    char* text = static_cast<char*>(std::realloc(mText, capacity + 1));
    if (!text) throw std::bad_alloc();
    if (!mText) text[0] = 0;
    mText = text;
    mCapacity = static_cast<uint32_t>(capacity);
}

// `bytes` may point into this string's own text.
void QorString::setBytes(const char* bytes, size_t length) {
    if (length == 0) {
        mByteLength = 0;
        if (mText) mText[0] = 0;
        return;
    }
    if (mText && bytes >= mText && bytes <= mText + mByteLength) {
        std::memmove(mText, bytes, length);
    } else {
        reserve(length);
        std::memcpy(mText, bytes, length);
    }
    mText[length] = 0;
    mByteLength = static_cast<uint32_t>(length);
}

void QorString::appendBytes(const char* bytes, size_t length) {
    if (length == 0) return;
    size_t offset =
        mText && bytes >= mText && bytes <= mText + mByteLength ? size_t(bytes - mText) : SIZE_MAX;
    reserve(mByteLength + length);
    if (offset != SIZE_MAX) bytes = mText + offset;
    std::memmove(mText + mByteLength, bytes, length);
    mByteLength += static_cast<uint32_t>(length);
    mText[mByteLength] = 0;
}

void QorString::assign(const char* text) {
    setBytes(text, text ? std::strlen(text) : 0);
    mFlags = kTextValid;
}

void QorString::assign(const char* bytes, size_t length) {
    setBytes(bytes, bytes ? length : 0);
    mFlags = kTextValid;
}

void QorString::format(const char* fmt, ...) {
    char area[kFormatArea];
    va_list args;
    va_start(args, fmt);
    int written = std::vsnprintf(area, sizeof(area), fmt, args);
    va_end(args);
    setBytes(area, written < 0 ? 0 : std::strlen(area));
    mFlags = kTextValid;
}

QorString QorString::operator+(const QorString& other) const {
    QorString result(*this);
    result += other;
    return result;
}

QorString& QorString::operator+=(const QorString& other) {
    updateText();
    other.updateText();
    appendBytes(other.mText, other.mByteLength);
    mFlags = kTextValid;
    return *this;
}

QorString& QorString::operator+=(const char* text) {
    updateText();
    if (text) appendBytes(text, std::strlen(text));
    mFlags = kTextValid;
    return *this;
}

QorString& QorString::operator+=(char byte) {
    updateText();
    appendBytes(&byte, 1);
    mFlags = kTextValid;
    return *this;
}

void QorString::updateText() const {
    if (mFlags & kTextValid) return;
    auto* self = const_cast<QorString*>(this);
    char area[128];
    if (mFlags & kFloatValid) {
        self->setBytes(area, writeFloatText(area, mFloat, mDecimals));
    } else if (mFlags & kIntValid) {
        self->setBytes(area, writeIntText(area, mInt));
    } else {
        self->setBytes(nullptr, 0);
        mFlags = 0;
    }
    mFlags |= kTextValid;
}

const char* QorString::getText() const {
    updateText();
    return mText ? mText : "";
}

uint32_t QorString::getByteLength() const {
    updateText();
    return mByteLength;
}

uint32_t QorString::getHash() const {
    if (mFlags & kHashValid) return mHash;
    mHash = calcNameHash(getText());
    mFlags |= kHashValid;
    return mHash;
}

int64_t QorString::getInt() const {
    if (mFlags & kIntValid) return mInt;
    if (mFlags & kTextValid) {
        std::string_view text(mText ? mText : "", mByteLength);
        bool negative = !text.empty() && text[0] == '-';
        size_t i = negative ? 1 : 0;
        uint64_t value = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (i < text.size()) {
            bool fractionOk = text[i] == '.';
            for (++i; fractionOk && i < text.size(); ++i) fractionOk = isDigit(text[i]);
            if (!fractionOk) {
                negative = false;
                value = 0;
            }
        }
        mInt = static_cast<int64_t>(negative ? 0 - value : value);
        mFlags |= kIntValid;
        return mInt;
    }
    if (mFlags & kFloatValid) return truncateToInt(mFloat);
    return 0;
}

float QorString::getFloat() const {
    if (mFlags & kFloatValid) return mFloat;
    if (mFlags & kTextValid) {
        parseFloat();
        return mFloat;
    }
    if (mFlags & kIntValid) return static_cast<float>(mInt);
    return 0.0f;
}

void QorString::parseFloat() const {
    updateText();
    std::string_view text(mText ? mText : "", mByteLength);
    bool negative = !text.empty() && text[0] == '-';
    size_t i = negative ? 1 : 0;
    float sum = 0.0f;
    for (; i < text.size() && isDigit(text[i]); ++i) sum = sum * 10.0f + static_cast<float>(text[i] - '0');
    bool valid = true;
    if (i < text.size()) {
        if (text[i] == '.') {
            float place = 0.1f;
            for (++i; valid && i < text.size(); ++i) {
                valid = isDigit(text[i]);
                sum += static_cast<float>(text[i] - '0') * place;
                place /= 10.0f;
            }
        } else {
            valid = false;
        }
    }
    mFloat = !valid ? 0.0f : negative ? -sum : sum;
    mFlags |= kFloatValid;
}

bool QorString::isFloat() const {
    std::string_view text(mText ? mText : "", mByteLength);
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i >= text.size() || text[i] != '.') return false;
    for (++i; i < text.size(); ++i)
        if (!isDigit(text[i])) return false;
    return true;
}

bool QorString::isNumber() const {
    std::string_view text(mText ? mText : "", mByteLength);
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i])) return false;
    return true;
}

bool QorString::operator==(const char* text) const {
    updateText();
    std::string_view other = viewOf(text);
    return other.size() == mByteLength &&
           (mByteLength == 0 || std::memcmp(mText, other.data(), mByteLength) == 0);
}

bool QorString::operator==(const QorString& other) const {
    updateText();
    other.updateText();
    return mByteLength == other.mByteLength &&
           (mByteLength == 0 || std::memcmp(mText, other.mText, mByteLength) == 0);
}

uint32_t QorString::nextCharPos(uint32_t pos, bool& emoji) const {
    emoji = false;
    updateText();
    if (pos >= mByteLength || mText[pos] == 0) return pos < mByteLength ? pos : mByteLength;
    return nextChar(reinterpret_cast<const unsigned char*>(mText), mByteLength, pos, emoji);
}

uint32_t QorString::getLength() const {
    if (mFlags & kLengthValid) return mLength;
    updateText();
    uint32_t count = 0;
    bool emoji = false;
    const auto* s = reinterpret_cast<const unsigned char*>(mText);
    for (uint32_t p = 0; p < mByteLength && s[p] != 0; ++count) p = nextChar(s, mByteLength, p, emoji);
    mLength = count;
    mFlags |= kLengthValid;
    return count;
}

void QorString::getSubString(QorString& dest, int32_t first, int32_t count) const {
    updateText();
    const auto* s = reinterpret_cast<const unsigned char*>(mText);
    uint32_t begin = stepChars(s, mByteLength, 0, first < 0 ? 0 : first);
    uint32_t end = count < 0 ? mByteLength : stepChars(s, mByteLength, begin, count);
    if (&dest == this) {
        if (mText) std::memmove(mText, mText + begin, end - begin);
        mByteLength = end - begin;
        if (mText) mText[mByteLength] = 0;
    } else {
        dest.setBytes(mText + begin, end - begin);
    }
    dest.mFlags = kTextValid;
}

int32_t QorString::find(const char* needle, int32_t first) const {
    if (!needle) return -1;
    updateText();
    if (first < 0) first = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(mText);
    uint32_t start = stepChars(s, mByteLength, 0, first);
    std::string_view text(mText ? mText : "", mByteLength);
    size_t match = text.find(needle, start);
    if (match == std::string_view::npos) return -1;
    int32_t index = first;
    bool emoji = false;
    for (uint32_t p = start; p < match; ++index) p = nextChar(s, mByteLength, p, emoji);
    return index;
}

void QorString::split(std::vector<QorString>& tokens, const char* separator) const {
    tokens.clear();
    updateText();
    std::string_view text(mText ? mText : "", mByteLength);
    std::string_view sep = viewOf(separator);
    if (sep.empty()) {
        tokens.emplace_back(text.data(), text.size());
        return;
    }
    size_t from = 0;
    for (size_t at; (at = text.find(sep, from)) != std::string_view::npos; from = at + sep.size())
        tokens.emplace_back(text.data() + from, at - from);
    tokens.emplace_back(text.data() + from, text.size() - from);
}

void QorString::replaceAll(const char* from, const char* to) {
    updateText();
    std::string_view text(mText ? mText : "", mByteLength);
    std::string_view find = viewOf(from);
    std::string_view replacement = viewOf(to);
    if (!find.empty() && text.find(find) != std::string_view::npos) {
        std::string result;
        size_t pos = 0;
        for (size_t at; (at = text.find(find, pos)) != std::string_view::npos; pos = at + find.size()) {
            result.append(text.substr(pos, at - pos));
            result.append(replacement);
        }
        result.append(text.substr(pos));
        setBytes(result.data(), result.size());
    }
    mFlags = kTextValid;
}

void QorString::assignExtension(const char* path) {
    std::string_view text = viewOf(path);
    size_t at = text.find_last_of("./");
    if (at != std::string_view::npos && text[at] == '.')
        assign(text.data() + at + 1, text.size() - at - 1);
    else
        assign("");
}

void QorString::assignFileName(const char* path) {
    std::string_view text = viewOf(path);
    size_t at = text.find_last_of("/:");
    if (at == std::string_view::npos)
        assign(text.data(), text.size());
    else
        assign(text.data() + at + 1, text.size() - at - 1);
}

void QorString::assignDirectory(const char* path) {
    std::string_view text = viewOf(path);
    size_t at = text.find_last_of("/:");
    assign(text.data(), at == std::string_view::npos ? 0 : at + 1);
}

void QorString::assignNativePath(const char* path) {
    std::string_view text = viewOf(path);
    bool drive = text.size() >= 2 && text[1] == ':' &&
                 ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (!drive) {
        assign(text.data(), text.size());
        return;
    }
    // Our paths are UTF-8 already, so no code-page conversion is needed.
    std::string result = "/";
    result += text[0];
    result.append(text.substr(2));
    for (char& c : result)
        if (c == '\\') c = '/';
    assign(result.data(), result.size());
}

void QorString::convertEncoding(QorString& dest, int from, int to) const {
    updateText();
    const auto* s = reinterpret_cast<const unsigned char*>(mText ? mText : "");
    std::string result;
    if (from == to && (from == kUtf8 || from == kUtf16 || from == kShiftJis)) {
        result.assign(reinterpret_cast<const char*>(s), mByteLength);
    } else if (from == kUtf8 && to == kUtf16) {
        result = utf8ToUtf16(s, mByteLength);
    } else if (from == kUtf8 && to == kUtf32) {
        result = utf8ToUtf32(s, mByteLength);
    } else if (from == kUtf16 && to == kUtf8) {
        result = utf16ToUtf8(s, mByteLength);
    } else if (from == kShiftJis && to == kUtf16) {
        dest.updateText();
        result.assign(dest.mText ? dest.mText : "", dest.mByteLength);
        result += shiftJisToUtf16(s, mByteLength);
    } else if (from == kShiftJis && to == kUtf8) {
        std::string units = shiftJisToUtf16(s, mByteLength);
        result = utf16ToUtf8(reinterpret_cast<const unsigned char*>(units.data()),
                             static_cast<uint32_t>(units.size()));
    } else {
        return;
    }
    dest.setBytes(result.data(), result.size());
    dest.mFlags = kTextValid;
}

const QorString& getMainNameString() {
    static const QorString kMain = [] {
        QorString text("main");
        text.getHash();
        text.getLength();
        return text;
    }();
    return kMain;
}

size_t encodeUtf8(uint32_t cp, char out[4]) {
    if (cp <= 0x7F) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp <= 0x7FF) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp <= 0xFFFF) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}
