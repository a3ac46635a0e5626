#pragma once
// Text on the system clipboard: UTF-8 to the engine, UTF-16 to the platform.

#include "engine/core/QorSharedBuffer.h"
#include "engine/runtime/QorSingleton.h"

#include <memory>

class QorSClipboard : public QorTSingleton<QorSClipboard> {
public:
    QorSClipboard();
    ~QorSClipboard() override;

    // Does nothing when the clipboard cannot take the text.
    void setText(const char* utf8);
    // A new buffer with the clipboard's whole text block in UTF-8, its
    // terminating zero included; null when the clipboard holds no text.
    QorSharedBuffer::SPtr getText() const;

private:
    class QorImpl;
    std::unique_ptr<QorImpl> mImpl;
};
