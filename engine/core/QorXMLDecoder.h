#pragma once
// Reads an XML text into a QorXMLValue tree on a worker thread.
//
// The dialect is small: a mandatory declaration at the very start, one root
// element, nested elements, attributes in double quotes, text and comments.
// No entities, CDATA, doctype or processing instructions; names and values are
// copied byte for byte. A child element that fails does not fail its parent,
// but nesting deeper than kMaxDepth fails the whole document.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorXMLValue.h"

#include <atomic>
#include <cstddef>

class QorXMLDecoder : public QorTSharedInstanceAtomic<QorXMLDecoder> {
public:
    using SPtr = QorTSharedPointer<QorXMLDecoder>;
    static constexpr int kMaxDepth = 256;

    QorXMLDecoder() = default;
    ~QorXMLDecoder() override;

    // Decodes on a worker thread; ignored while a decode runs. The text is
    // copied; it ends at its first zero byte or after `length` bytes. The
    // decoder keeps itself alive until the decode has ended; callers wait
    // until ready.
    void decode(const char* text);
    void decode(const char* text, size_t length);

    bool isReady() const { return mReady.load(std::memory_order_acquire); }
    // Read both only once ready.
    bool isSucceeded() const { return mSucceeded; }
    const QorXMLValue::SPtr& getRoot() const { return mRoot; }

    // Parses `length` bytes (up to the first zero byte) into `root`, which
    // should be empty. False when the document is malformed; `root` then
    // holds what was read before the fault.
    static bool parseText(QorXMLValue& root, const char* text, size_t length);

private:
    static bool parse(void* decoder);
    static void onParseEnd(void* decoder);

    QorThread::SPtr mThread;
    QorString mSource;
    QorXMLValue::SPtr mRoot;
    bool mSucceeded = true;
    std::atomic<bool> mReady{true};
};
