#include "engine/core/QorXMLDecoder.h"

#include <cstring>
#include <string>

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A cursor over [mPos, mEnd); the end stands for the terminating zero.
class XmlParser {
public:
    XmlParser(const char* begin, const char* end) : mPos(begin), mEnd(end) {}

    bool parseDocument(QorXMLValue& root) {
        if (!consume("<?xml")) return false;
        QorXMLValue declaration;
        if (!parseAttributes(declaration)) return false;
        // Steps over the "?>"; a declaration closed by ">" alone loses the byte after it.
        mPos += mEnd - mPos < 2 ? mEnd - mPos : 2;
        skipWhitespace();
        return parseElement(root, 1);
    }

private:
    bool atEnd() const { return mPos >= mEnd; }
    char peek() const { return mPos < mEnd ? *mPos : 0; }
    bool startsWith(const char* literal) const {
        size_t n = std::strlen(literal);
        return size_t(mEnd - mPos) >= n && std::memcmp(mPos, literal, n) == 0;
    }
    bool consume(const char* literal) {
        if (!startsWith(literal)) return false;
        mPos += std::strlen(literal);
        return true;
    }
    void skipWhitespace() {
        while (mPos < mEnd && isXmlSpace(*mPos)) ++mPos;
    }

    bool parseAttributes(QorXMLValue& value) {
        for (;;) {
            skipWhitespace();
            if (atEnd()) return false;
            if (startsWith("?>") || startsWith(">") || startsWith("/>")) return true;
            const char* name = mPos;
            while (mPos < mEnd && *mPos != '=') ++mPos;
            if (atEnd()) return false;
            QorString attributeName(name, size_t(mPos - name));
            ++mPos;
            if (!consume("\"")) return false;
            const char* text = mPos;
            while (mPos < mEnd && *mPos != '"') ++mPos;
            if (atEnd()) return false;
            QorString attributeValue(text, size_t(mPos - text));
            ++mPos;
            value.setAttribute(attributeName, attributeValue);
            if (atEnd()) return false;
        }
    }

    // `depth` counts this element: the root is 1.
    bool parseElement(QorXMLValue& value, int depth) {
        if (!consume("<")) return false;
        if (consume("!--")) {
            const char* close = findComment();
            if (!close) {
                mPos = mEnd;
                return false;
            }
            mPos = close + 3;
            return true;
        }
        const char* name = mPos;
        while (mPos < mEnd && !isXmlSpace(*mPos) && *mPos != '>' && !startsWith("/>")) ++mPos;
        if (atEnd() || mPos == name) return false;
        size_t nameLength = size_t(mPos - name);
        value.setName(QorString(name, nameLength));
        if (!parseAttributes(value)) return false;
        skipWhitespace();
        if (consume("/>")) return true;
        if (!consume(">")) return false;

        std::string text;
        for (;;) {
            if (atEnd()) return true; // an element left open is accepted; its text is dropped
            if (consume("</")) {
                const char* close = mPos;
                while (mPos < mEnd && *mPos != '>') ++mPos;
                size_t closeLength = size_t(mPos - close);
                if (!atEnd()) ++mPos;
                if (closeLength != nameLength || std::memcmp(close, name, nameLength) != 0) return false;
                bool blank = true;
                for (char c : text) blank = blank && isXmlSpace(c);
                if (!blank) value.setValue(QorString(text.data(), text.size()));
                return true;
            }
            if (peek() == '<') {
                if (depth >= QorXMLDecoder::kMaxDepth) {
                    mTooDeep = true;
                    return false;
                }
                QorXMLValue::SPtr child(new QorXMLValue());
                value.addChild(child.get());
                // A child's own failure is not the parent's: reading goes on where it stopped.
                parseElement(*child, depth + 1);
                if (mTooDeep) return false;
                skipWhitespace();
                continue;
            }
            text += *mPos++;
        }
    }

    const char* findComment() const {
        for (const char* p = mPos; mEnd - p >= 3; ++p)
            if (p[0] == '-' && p[1] == '-' && p[2] == '>') return p;
        return nullptr;
    }

    const char* mPos;
    const char* mEnd;
    bool mTooDeep = false;
};

} // namespace

QorXMLDecoder::~QorXMLDecoder() = default;

void QorXMLDecoder::decode(const char* text) {
    decode(text, text ? std::strlen(text) : 0);
}

void QorXMLDecoder::decode(const char* text, size_t length) {
    if (!isReady()) return;
    mReady.store(false, std::memory_order_relaxed);
    mSource.assign(text, length);
    // The old tree is let go here, on the caller's thread: its counts are not locked.
    mRoot.reset();
    addRef(); // released by the end hook
    QorThread::SPtr thread(new QorThread(&QorXMLDecoder::parse, &QorXMLDecoder::onParseEnd, this, 7));
    mThread = thread;
    if (!thread->start()) {
        mSucceeded = false;
        onParseEnd(this);
    }
}

bool QorXMLDecoder::parse(void* decoder) {
    auto* self = static_cast<QorXMLDecoder*>(decoder);
    self->mRoot = new QorXMLValue();
    self->mSucceeded = parseText(*self->mRoot, self->mSource.getText(), self->mSource.getByteLength());
    return true;
}

void QorXMLDecoder::onParseEnd(void* decoder) {
    auto* self = static_cast<QorXMLDecoder*>(decoder);
    // Under the lock, so a caller that sees the flag and drops the decoder at
    // once never leaves the last release, and the tree with it, to this thread.
    QorSharedInstanceLock lock;
    self->mReady.store(true, std::memory_order_release);
    self->release();
}

bool QorXMLDecoder::parseText(QorXMLValue& root, const char* text, size_t length) {
    if (!text) length = 0;
    const char* end = length ? static_cast<const char*>(std::memchr(text, 0, length)) : nullptr;
    if (!end) end = text + length;
    const char* begin = text;
    if (end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
    return XmlParser(begin, end).parseDocument(root);
}
