#include "engine/runtime/QorSClipboard.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/TextEncoding.h"

#include <cstring>
#include <string>

class QorSClipboard::QorImpl {
public:
    void setText(const char* utf8) const {
        std::u16string block = platform::utf8ToUtf16(utf8 ? std::string_view(utf8) : std::string_view());
        block += u'\0';
        platform::putClipboardUnicode(block);
    }

    Buffer getText() const {
        std::u16string block;
        if (!platform::takeClipboardUnicode(block)) return nullptr;
        // The whole block is converted, so its terminating zero comes along.
        std::string text = platform::utf16ToUtf8(block);
        return std::make_shared<std::vector<uint8_t>>(text.begin(), text.end());
    }
};

QorSClipboard::QorSClipboard() : mImpl(std::make_unique<QorImpl>()) {}
QorSClipboard::~QorSClipboard() = default;

void QorSClipboard::setText(const char* utf8) {
    mImpl->setText(utf8);
}

QorSClipboard::Buffer QorSClipboard::getText() const {
    return mImpl->getText();
}
