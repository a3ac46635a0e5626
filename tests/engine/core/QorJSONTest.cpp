#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytesOf(const QorString& s) {
    return std::string(s.getText(), s.getByteLength());
}
std::string valueOf(const QorJSONValue* v) {
    return bytesOf(v->getValue());
}
std::string nameOf(const QorJSONValue* v) {
    return bytesOf(v->getName());
}

QorJSONDecoder::SPtr decodeNow(const std::string& text) {
    QorJSONDecoder::SPtr decoder(new QorJSONDecoder());
    decoder->decode(text.data(), text.size(), false);
    return decoder;
}

// A compact picture of a tree: name=value, children in parentheses.
std::string shape(const QorJSONValue* v) {
    std::string out = nameOf(v) + "=" + valueOf(v);
    if (v->getChildCount() == 0) return out;
    out += "(";
    bool first = true;
    for (const QorJSONValue::SPtr& child : v->getChildList()) {
        if (!first) out += ",";
        first = false;
        out += shape(child.get());
    }
    return out + ")";
}

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

TEST(QorJSONDecoder, ParsesTheDialect) {
    struct Case {
        std::string text;
        bool ok;
        std::string tree;
    };
    const Case cases[] = {
        {R"({"a":"x","b":[10,"s",{}],"c":{"d":-2.5}})", true, "=(a=x,b=(0=10,1=s,2=),c=(d=-2.5))"},
        {"[true,false,null]", true, "=(0=1,1=0,2=null)"},
        {"[1,]", true, "=(0=1,1=)"},
        {"[ ]", true, "="},
        {"  7  trailing text is ignored", true, "=7"},
        {"", true, "="},
        {" \t\r\n", true, "="},
        {"\xEF\xBB\xBF[1]", true, "=(0=1)"},
        {"[\"\xEF\xBB\xBFx\"]", true, "=(0=x)"},
        // Numbers take digits, signs and dots only: no exponent.
        {"[1e5]", false, "=(0=1)"},
        {R"({"a":-1.5e3})", false, "=(a=-1.5)"},
        {R"({"a":1,})", false, "=(a=1)"},
        {R"({"a" 1})", false, "="},
        {"{a:1}", false, "="},
        {"[1 2]", false, "=(0=1)"},
        {"[1,", false, "=(0=1)"},
        {"[", false, "="},
        {"{", false, "="},
        {"\"open", false, "=open"},
        {"[\"a\\", false, "="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QorJSONDecoder::SPtr d = decodeNow(c.text);
        EXPECT_EQ(d->isSucceeded(), c.ok);
        ASSERT_TRUE(d->getRoot());
        EXPECT_EQ(shape(d->getRoot().get()), c.tree);
    }
}

TEST(QorJSONDecoder, DuplicateKeysAreKeptAndLookupFindsTheLast) {
    QorJSONDecoder::SPtr d = decodeNow(R"({"a":"x","a":"y"})");
    ASSERT_TRUE(d->isSucceeded());
    const QorJSONValue* root = d->getRoot().get();
    EXPECT_EQ(root->getChildCount(), 2u);
    EXPECT_EQ(valueOf(root->getChild("a")), "y");
    // A missing key gives the one shared invalid value.
    EXPECT_EQ(root->getChild("zz"), QorJSONValue::getInvalid());
    EXPECT_EQ(root->getChild(QorString("zz")), QorJSONValue::getInvalid());
    EXPECT_EQ(valueOf(QorJSONValue::getInvalid()), "");
    // Numbers stay text until asked for.
    EXPECT_EQ(decodeNow("[42]")->getRoot()->getChild("0")->getValue().getInt(), 42);
}

TEST(QorJSONDecoder, DecodesEscapes) {
    struct Case {
        const char* text;
        std::string bytes; // empty: the parse fails
    };
    const Case cases[] = {
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\b\f\n\r\t\/\"\\\q")", "\b\f\n\r\t/\"\\q"},
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {R"("\uABCDx")", "\xEA\xAF\x8Dx"},
        {R"("\ud83d")", ""},
        {R"("\ud83dx")", ""},
        {R"("\ud83d\u12")", ""},
        {R"("\u12G4")", ""},
        {R"("\u12)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QorJSONDecoder::SPtr d = decodeNow(c.text);
        EXPECT_EQ(d->isSucceeded(), !c.bytes.empty());
        if (!c.bytes.empty()) {
            EXPECT_EQ(valueOf(d->getRoot().get()), c.bytes);
        }
    }
}

TEST(QorJSONDecoder, NestingDeeperThanTheLimitFails) {
    EXPECT_TRUE(decodeNow(nested(QorJSONDecoder::kMaxDepth))->isSucceeded());
    EXPECT_FALSE(decodeNow(nested(QorJSONDecoder::kMaxDepth + 1))->isSucceeded());
    EXPECT_FALSE(decodeNow(nested(300))->isSucceeded());
    std::string objects;
    for (int i = 0; i < 300; ++i) objects += "{\"k\":";
    EXPECT_FALSE(decodeNow(objects + "1" + std::string(300, '}'))->isSucceeded());
}

TEST(QorJSONDecoder, TextEndsAtItsLengthOrItsFirstZeroByte) {
    QorJSONDecoder::SPtr d(new QorJSONDecoder());
    d->decode("[1,2]", 3, false); // "[1,"
    EXPECT_FALSE(d->isSucceeded());
    d->decode(std::string("[1]\0[", 5).data(), 5, false);
    EXPECT_TRUE(d->isSucceeded());
    d->decode(std::string("[\"a\0b\"]", 7).data(), 7, false);
    EXPECT_FALSE(d->isSucceeded());
    d->decode(nullptr, false);
    EXPECT_TRUE(d->isSucceeded());
    EXPECT_EQ(d->getRoot()->getChildCount(), 0u);
}

TEST(QorJSONValue, CloneCopiesTheSubtreeDetached) {
    QorJSONDecoder::SPtr d = decodeNow(R"({"a":{"b":[1,2]},"c":"x"})");
    QorJSONValue* a = d->getRoot()->getChild("a");
    QorJSONValue::SPtr copy = a->clone();
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(shape(copy.get()), "a=(b=(0=1,1=2))");
    EXPECT_NE(copy->getChild("b"), a->getChild("b"));
    EXPECT_EQ(copy->getLastDescendant(), copy->getChild("b")->getChild("1"));
}

TEST(QorJSONDecoder, TheThreadedDecodeGivesTheSameTreeAsTheDirectOne) {
    const std::string text = R"({"list":[1,"two",{"x":null}],"k":"\u00e9","k":true,"o":{}})";
    QorJSONDecoder::SPtr direct = decodeNow(text);
    QorJSONDecoder::SPtr threaded(new QorJSONDecoder());
    threaded->decode(text.c_str(), true);
    // A request while busy is ignored.
    threaded->decode("[1]", true);
    while (!threaded->isIdle()) QorThread::sleep(0);
    ASSERT_TRUE(threaded->isSucceeded());
    EXPECT_EQ(shape(threaded->getRoot().get()), shape(direct->getRoot().get()));

    threaded->decode("{", true);
    while (!threaded->isIdle()) QorThread::sleep(0);
    EXPECT_FALSE(threaded->isSucceeded());
}

TEST(QorJSONDecoder, ADecoderDroppedWhileBusyFinishesAlone) {
    QorJSONDecoder::SPtr decoder(new QorJSONDecoder());
    decoder->decode(nested(200).c_str(), true);
    decoder.reset();
    EXPECT_TRUE(QorThread::waitForAllThreads(10000));
}
