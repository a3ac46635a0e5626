#pragma once
// The text value of task scripts: one engine string, and the four location
// codes that the file methods of the script value classes take, readable as
// members of any string value. Scripts build texts from texts and numbers,
// append, replace, read them back as numbers or name hashes and write them to
// files; a number result keeps only its number until its text is asked for.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorString.h"

#include <cstdint>

class QorOVKString {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    QorOVKString() = default;
    // The text becomes a copy of the string, number forms, flags and hash included.
    explicit QorOVKString(const QorString& text) : mText(text) {}
    QorOVKString(const QorOVKString& other) = default;
    QorOVKString& operator=(const QorOVKString& other) = default;

    // Both texts are brought up to date and compared by length and bytes.
    bool operator==(const QorOVKString& other) const { return mText == other.mText; }
    bool operator==(const char* text) const { return mText == text; }
    // Afterwards only the text form is valid.
    QorOVKString& operator+=(const QorOVKString& other);

    // The script methods, each leaving only the text form valid where it changes the text.
    void set(const char* text);
    void add(const char* text);
    void addHex(uint32_t value);
    // Zero-terminated; valid until the string next changes.
    const char* getStringRef() const { return mText.getText(); }
    uint32_t size() const { return mText.getByteLength(); }
    // A longer size pads with zero bytes. A text past 256 MiB, by resizing,
    // appending or replacing, throws std::length_error (QorOVKValueLimit.h).
    void resize(uint32_t size);
    void replace(const char* search, const char* replacement);
    // True when the file could be created; the text is stored without a terminating zero.
    bool writeFile(const char* fileName, int32_t location) const;
    int32_t getSInt32() const;
    uint32_t getUInt32() const;
    uint32_t getHash() const { return mText.getHash(); }

    int32_t LOCATION_ABSOLUTE = 0;
    int32_t LOCATION_DOCUMENT = 1;
    int32_t LOCATION_RESOURCE = 2;
    int32_t LOCATION_RESOURCE_COMMON = 3;
    QorString mText;
};
