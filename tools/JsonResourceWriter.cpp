#include "tools/JsonResourceWriter.h"

#include "game/cipher/cDataCipher.h"

#include <cstdint>
#include <cstdio>

namespace tools {

namespace {

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::string encipherGameResource(std::string_view json, const char* keyText) {
    if (!keyText) keyText = getDataKeySetting();
    std::string out(json);
    const int32_t count = countDataKeyChars(keyText);
    if (count <= 0 || out.empty()) return out;
    cDataCipher cipher(keyText, uint8_t(count));
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    cipher.transform(bytes, uint32_t(out.size()), bytes);
    return out;
}

std::string writeTextTableJson(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "{";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ',';
        appendJsonString(out, entries[i].first);
        out += ":{\"text\":";
        appendJsonString(out, entries[i].second);
        out += '}';
    }
    out += '}';
    return out;
}

std::string writeTalkTableJson(const std::vector<TalkPage>& pages) {
    std::string out = "{";
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i) out += ',';
        appendJsonString(out, pages[i].label);
        out += ":{\"text\":";
        appendJsonString(out, pages[i].text);
        if (!pages[i].tag.empty()) {
            out += ",\"tag\":";
            appendJsonString(out, pages[i].tag);
        }
        out += '}';
    }
    out += '}';
    return out;
}

} // namespace tools
