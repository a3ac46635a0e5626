#pragma once
// Text on the system clipboard: UTF-8 to the engine, UTF-16 to the platform.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <memory>
#include <vector>

class QorSClipboard : public QorTSingleton<QorSClipboard> {
public:
    using Buffer = std::shared_ptr<std::vector<uint8_t>>;

    QorSClipboard();
    ~QorSClipboard() override;

    // Does nothing when the clipboard cannot take the text.
    void setText(const char* utf8);
    // The clipboard's whole text block in UTF-8, its terminating zero
    // included; null when the clipboard holds no text.
    Buffer getText() const;

private:
    class QorImpl;
    std::unique_ptr<QorImpl> mImpl;
};
