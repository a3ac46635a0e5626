#include "engine/core/QorJSONDecoder.h"

#include <cstring>

namespace {

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(QorString& out, uint32_t cp) {
    char bytes[4];
    const size_t n = encodeUtf8(cp, bytes);
    for (size_t i = 0; i < n; ++i) out += bytes[i];
}

// A cursor over [mPos, mEnd); the end stands for the terminating zero, which
// every step below treats as the end of the text.
class Parser {
public:
    Parser(const char* begin, const char* end) : mPos(begin), mEnd(end) {}

    bool parseValue(QorJSONValue& node) {
        skipWhitespace();
        QorThread::sleep(0);
        char c = peek();
        if (c == '"') return parseString(node.getValue());
        if (c == '[') return parseArray(node);
        if (c == '{') return parseObject(node);
        QorString& value = node.getValue();
        value.assign("", 0);
        if (consume("null")) {
            value = "null";
        } else if (consume("true")) {
            value = "1";
        } else if (consume("false")) {
            value = "0";
        } else {
            const char* start = mPos;
            while (mPos < mEnd && isNumberByte(*mPos)) ++mPos;
            value.assign(start, size_t(mPos - start));
        }
        return true;
    }

private:
    char peek() const { return mPos < mEnd ? *mPos : 0; }
    bool atEnd() const { return mPos >= mEnd; }
    void skipWhitespace() {
        while (mPos < mEnd && isWhitespace(*mPos)) ++mPos;
    }
    bool consume(const char* literal) {
        size_t n = std::strlen(literal);
        if (size_t(mEnd - mPos) < n || std::memcmp(mPos, literal, n) != 0) return false;
        mPos += n;
        return true;
    }

    // Four hexadecimal digits after "\u".
    bool readCodeUnit(uint32_t& unit) {
        if (mEnd - mPos < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = hexDigit(mPos[i]);
            if (digit < 0) return false;
            unit = unit << 4 | uint32_t(digit);
        }
        mPos += 4;
        return true;
    }

    // The cursor is on the opening quote.
    bool parseString(QorString& out) {
        ++mPos;
        consume("\xEF\xBB\xBF");
        out.assign("", 0);
        for (;;) {
            // Plain bytes are appended in runs.
            const char* run = mPos;
            while (mPos < mEnd && *mPos != '"' && *mPos != '\\') ++mPos;
            if (mPos != run) out += QorString(run, size_t(mPos - run));
            if (atEnd()) return false;
            if (*mPos++ == '"') return true;
            if (atEnd()) return false;
            char escape = *mPos++;
            switch (escape) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t cp;
                if (!readCodeUnit(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low;
                    if (!consume("\\u") || !readCodeUnit(low)) return false;
                    // The second unit is taken as it comes; the sum wraps like the unsigned original.
                    cp = 0x10000u + (cp - 0xD800u) * 0x400u + (low - 0xDC00u);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                out += escape;
                break;
            }
        }
    }

    bool enter() { return ++mDepth <= QorJSONDecoder::kMaxDepth; }

    // The cursor is on "[".
    bool parseArray(QorJSONValue& node) {
        if (!enter()) return false;
        ++mPos;
        skipWhitespace();
        if (consume("]")) return leave();
        if (atEnd()) return false;
        for (int64_t index = 0;; ++index) {
            QorJSONValue::SPtr element(new QorJSONValue(QorString(index), QorString()));
            if (!parseValue(*element)) return false;
            node.addChild(element.get());
            skipWhitespace();
            if (consume("]")) return leave();
            if (!consume(",")) return false;
            if (atEnd()) return false;
        }
    }

    // The cursor is on "{".
    bool parseObject(QorJSONValue& node) {
        if (!enter()) return false;
        ++mPos;
        skipWhitespace();
        if (consume("}")) return leave();
        if (atEnd()) return false;
        QorString key;
        for (;;) {
            skipWhitespace();
            if (peek() != '"' || !parseString(key)) return false;
            skipWhitespace();
            if (!consume(":")) return false;
            QorJSONValue::SPtr member(new QorJSONValue(key, QorString()));
            if (!parseValue(*member)) return false;
            node.addChild(member.get());
            skipWhitespace();
            if (consume("}")) return leave();
            if (!consume(",")) return false;
            if (atEnd()) return false;
        }
    }

    bool leave() {
        --mDepth;
        return true;
    }

    const char* mPos;
    const char* mEnd;
    int mDepth = 0;
};

} // namespace

QorJSONDecoder::~QorJSONDecoder() = default;

void QorJSONDecoder::decode(const char* text, bool onThread) {
    decode(text, text ? std::strlen(text) : 0, onThread);
}

void QorJSONDecoder::decode(const char* text, size_t length, bool onThread) {
    if (!isIdle()) return;
    mSource.assign(text, length);
    // The old tree is let go here, on the caller's thread: its counts are not locked.
    mRoot.reset();
    if (!onThread) {
        parse(this);
        return;
    }
    mIdle.store(false, std::memory_order_relaxed);
    addRef(); // released by the end hook
    QorThread::SPtr thread(new QorThread(&QorJSONDecoder::parse, &QorJSONDecoder::onParseEnd, this, 7));
    mThread = thread;
    if (!thread->start()) {
        mSucceeded = false;
        onParseEnd(this);
    }
}

void QorJSONDecoder::onParseEnd(void* decoder) {
    auto* self = static_cast<QorJSONDecoder*>(decoder);
    // Under the lock, so a caller that sees the flag and drops the decoder at
    // once never leaves the last release, and the tree with it, to this thread.
    QorSharedInstanceLock lock;
    self->mIdle.store(true, std::memory_order_release);
    self->release();
}

bool QorJSONDecoder::parse(void* decoder) {
    auto* self = static_cast<QorJSONDecoder*>(decoder);
    self->mRoot = new QorJSONValue();
    self->mSucceeded = parseText(*self->mRoot, self->mSource.getText(), self->mSource.getByteLength());
    return true;
}

bool QorJSONDecoder::parseText(QorJSONValue& root, const char* text, size_t length) {
    if (!text) length = 0;
    const char* end = length ? static_cast<const char*>(std::memchr(text, 0, length)) : nullptr;
    if (!end) end = text + length;
    const char* begin = text;
    if (end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
    return Parser(begin, end).parseValue(root);
}
