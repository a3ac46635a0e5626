#pragma once
// The engine string: bytes (UTF-8 unless converted) that may also stand for a
// number. Flags say which forms are current; numbers are formatted and text is
// parsed only when a view asks, and the name hash and character count are
// computed once per text. Reading operations fill these caches, so one string
// must not be used from two threads at once.

#include "engine/core/QorNameHash.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class QorString {
public:
    enum : uint32_t {
        kTextValid = 1u << 0,
        kIntValid = 1u << 1,
        kFloatValid = 1u << 2,
        kLengthValid = 1u << 3,
        kHashValid = 1u << 4,
    };
    // Encoding codes of convertEncoding.
    enum : int { kUtf8 = 0, kUtf16 = 1, kUtf32 = 2, kShiftJis = 3 };
    static constexpr int kDefaultDecimals = 10;

    QorString();
    QorString(const char* text);
    QorString(const char* bytes, size_t length);
    explicit QorString(int value) : QorString(static_cast<int64_t>(value)) {}
    explicit QorString(int64_t value);
    explicit QorString(float value);
    QorString(const QorString& other);
    QorString(QorString&& other) noexcept;
    ~QorString();

    QorString& operator=(const QorString& other);
    QorString& operator=(QorString&& other) noexcept;
    QorString& operator=(const char* text) {
        assign(text);
        return *this;
    }
    QorString& operator=(int value) { return operator=(static_cast<int64_t>(value)); }
    QorString& operator=(int64_t value);
    QorString& operator=(float value);

    void assign(const char* text);
    void assign(const char* bytes, size_t length);
    // snprintf into a 1023-byte area: at most 1022 bytes are kept.
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    QorString operator+(const QorString& other) const;
    QorString& operator+=(const QorString& other);
    QorString& operator+=(const char* text);
    QorString& operator+=(char byte);

    // Views. They bring the text up to date or parse it as needed.
    void updateText() const;
    const char* getText() const;
    uint32_t getByteLength() const;
    bool isEmpty() const { return getByteLength() == 0; }
    uint32_t getHash() const;
    int64_t getInt() const;
    float getFloat() const;
    void parseFloat() const;
    // Both examine the stored text as it stands, even when a number is pending.
    bool isFloat() const;
    bool isNumber() const;

    bool operator==(const char* text) const;
    bool operator==(const QorString& other) const;

    uint32_t getFlags() const { return mFlags; }
    int32_t getDecimals() const { return mDecimals; }
    void setDecimals(int32_t decimals) { mDecimals = decimals; }

    // Characters: positions are byte offsets, indices count characters.
    uint32_t nextCharPos(uint32_t pos, bool& emoji) const;
    uint32_t getLength() const;
    void getSubString(QorString& dest, int32_t first, int32_t count) const;
    // Character index of the first match at or after character `first`, or -1.
    int32_t find(const char* needle, int32_t first = 0) const;
    void split(std::vector<QorString>& tokens, const char* separator) const;
    void replaceAll(const char* from, const char* to);

    // Paths.
    void assignExtension(const char* path);
    void assignFileName(const char* path);
    void assignDirectory(const char* path);
    // "X:\dir\file" becomes "/X/dir/file"; other paths pass unchanged.
    void assignNativePath(const char* path);

    // Writes this string's bytes, converted, into dest (which may be *this).
    // Unsupported pairs leave dest as it was.
    void convertEncoding(QorString& dest, int from, int to) const;

private:
    void setBytes(const char* bytes, size_t length);
    void appendBytes(const char* bytes, size_t length);
    void reserve(size_t length);
    void release();
    void copyState(const QorString& other);

    mutable char* mText = nullptr; // null while empty; else mByteLength bytes and a zero
    mutable uint32_t mByteLength = 0;
    mutable uint32_t mCapacity = 0;
    mutable float mFloat = 0.0f;
    mutable uint32_t mFlags = 0;
    mutable uint32_t mLength = 0;
    mutable uint32_t mHash = 0;
    int32_t mDecimals = kDefaultDecimals;
    mutable int64_t mInt = 0;
};

// The process-wide constant "main", the default name of sequence setups.
const QorString& getMainNameString();

// Writes the UTF-8 bytes of a code point (1 to 4) to `out`; returns how many.
size_t encodeUtf8(uint32_t codePoint, char out[4]);
