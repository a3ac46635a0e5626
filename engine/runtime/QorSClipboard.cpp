#include "engine/runtime/QorSClipboard.h"

#include "engine/core/QorString.h"
#include "engine/platform/Clipboard.h"

#include <cstring>
#include <string>

class QorSClipboard::QorImpl {
public:
    void setText(const char* utf8) const {
        QorString block;
        // The converted block ends with its zero unit.
        QorString(utf8 ? utf8 : "").convertEncoding(block, QorString::kUtf8, QorString::kUtf16);
        platform::putClipboardUnicode(std::string(block.getText(), block.getByteLength()));
    }

    QorSharedBuffer::SPtr getText() const {
        std::string block;
        if (!platform::takeClipboardUnicode(block)) return nullptr;
        // The whole block is converted, so its terminating zero comes along.
        QorString text;
        QorString(block.data(), block.size()).convertEncoding(text, QorString::kUtf16, QorString::kUtf8);
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(text.getByteLength()));
        if (buffer->getSize()) std::memcpy(buffer->getData(), text.getText(), buffer->getSize());
        return buffer;
    }
};

QorSClipboard::QorSClipboard() : mImpl(std::make_unique<QorImpl>()) {}
QorSClipboard::~QorSClipboard() = default;

void QorSClipboard::setText(const char* utf8) {
    mImpl->setText(utf8);
}

QorSharedBuffer::SPtr QorSClipboard::getText() const {
    return mImpl->getText();
}
