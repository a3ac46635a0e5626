#pragma once
// Reads JSON text into a QorJSONValue tree, at once or on a worker thread.
//
// The dialect is the engine's own: numbers are the run of digits, signs and
// dots (no exponent); a trailing comma is accepted in arrays but not in
// objects; duplicate keys are all kept, a lookup finding the last; whatever
// follows the first value is ignored; nesting deeper than kMaxDepth fails.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorThread.h"

#include <atomic>
#include <cstddef>

class QorJSONDecoder : public QorTSharedInstanceAtomic<QorJSONDecoder> {
public:
    using SPtr = QorTSharedPointer<QorJSONDecoder>;
    static constexpr int kMaxDepth = 256;

    QorJSONDecoder() = default;
    ~QorJSONDecoder() override;

    // Ignored while a threaded decode runs. The text is copied; it ends at its
    // first zero byte or after `length` bytes. On a thread, the decoder keeps
    // itself alive until the decode has ended; callers wait until idle.
    void decode(const char* text, bool onThread);
    void decode(const char* text, size_t length, bool onThread);
    // A length passed without the flag would read as the flag.
    void decode(const char* text, size_t length) = delete;

    bool isIdle() const { return mIdle.load(std::memory_order_acquire); }
    // Read both only once idle.
    bool isSucceeded() const { return mSucceeded; }
    const QorJSONValue::SPtr& getRoot() const { return mRoot; }

    // The decode body: parses the source into a new root and reports true (done).
    static bool parse(void* decoder);
    // Parses `length` bytes (up to the first zero byte) into `root`, which
    // should be empty. False when the text is malformed; `root` then holds what
    // was read before the fault.
    static bool parseText(QorJSONValue& root, const char* text, size_t length);

private:
    static void onParseEnd(void* decoder);

    QorThread::SPtr mThread;
    QorString mSource;
    QorJSONValue::SPtr mRoot;
    bool mSucceeded = true;
    std::atomic<bool> mIdle{true};
};
