#include "engine/core/QorString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string stringBytes(const QorString& s) {
    return std::string(s.getText(), s.getByteLength());
}

std::vector<std::string> splitInto(const char* text, const char* separator) {
    std::vector<QorString> tokens{QorString("stale")};
    QorString(text).split(tokens, separator);
    std::vector<std::string> out;
    for (const QorString& token : tokens) out.push_back(token.getText());
    return out;
}

constexpr uint32_t kAllValid = 0x1F;

} // namespace

TEST(QorString, DefaultIsFullyValidEmpty) {
    QorString s;
    EXPECT_EQ(s.getFlags(), kAllValid);
    EXPECT_EQ(s.getHash(), 0xCDE723A5u);
    EXPECT_EQ(s.getLength(), 0u);
    EXPECT_EQ(s.getInt(), 0);
    EXPECT_EQ(s.getDecimals(), 10);
    EXPECT_STREQ(s.getText(), "");
    EXPECT_EQ(QorString(static_cast<const char*>(nullptr)), "");
}

TEST(QorString, NumbersWriteTheirTextOnDemand) {
    QorString i(int64_t{-42});
    EXPECT_EQ(i.getFlags(), QorString::kIntValid);
    EXPECT_STREQ(i.getText(), "-42");
    EXPECT_EQ(i.getFlags(), QorString::kIntValid | QorString::kTextValid);

    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {123.456f, 10, "123.4560012817"},
        {0.1f, 10, "0.1000000000"},
        {1.5f, 10, "1.5000000000"},
        {-0.5f, 10, "-0.5000000000"},
        {-0.0f, 10, "0.0000000000"},
        {3.0f, 0, "3."},
        {-7.25f, 2, "-7.25"},
    };
    for (const Case& c : cases) {
        QorString f(c.value);
        f.setDecimals(c.decimals);
        EXPECT_EQ(f.getFlags(), QorString::kFloatValid);
        EXPECT_STREQ(f.getText(), c.text) << c.value;
        EXPECT_EQ(f.getFlags(), QorString::kFloatValid | QorString::kTextValid);
    }
    EXPECT_STREQ(QorString(INT64_MAX).getText(), "9223372036854775807");
    EXPECT_STREQ(QorString(0).getText(), "0");
}

TEST(QorString, FlagRules) {
    QorString s("12");
    EXPECT_EQ(s.getInt(), 12);
    s.getHash();
    s.getLength();
    s.getFloat();
    EXPECT_EQ(s.getFlags(), kAllValid);

    // Any text change leaves the text flag alone.
    s += "3";
    EXPECT_EQ(s.getFlags(), QorString::kTextValid);
    EXPECT_EQ(s.getInt(), 123);
    s.replaceAll("x", "y");
    EXPECT_EQ(s.getFlags(), QorString::kTextValid);

    // Setting a number keeps only its bit and leaves the decimals alone.
    s.setDecimals(2);
    s = 2.5f;
    EXPECT_EQ(s.getFlags(), QorString::kFloatValid);
    EXPECT_EQ(s.getInt(), 2); // from the float, not cached
    EXPECT_EQ(s.getFlags(), QorString::kFloatValid);
    EXPECT_EQ(s, "2.50");
    s = int64_t{7};
    EXPECT_EQ(s.getFlags(), QorString::kIntValid);
    EXPECT_FLOAT_EQ(s.getFloat(), 7.0f); // from the integer, not cached
    EXPECT_EQ(s.getFlags(), QorString::kIntValid);

    // Copies keep every field as it stands.
    QorString copy(s);
    EXPECT_EQ(copy.getFlags(), QorString::kIntValid);
    EXPECT_EQ(copy.getDecimals(), 2);

    // The hash follows the text, not a stale cache.
    QorString h("a");
    EXPECT_EQ(h.getHash(), 0x684ED74Eu);
    h.assign("abc");
    EXPECT_EQ(h.getHash(), 0x92EC89B7u);
}

TEST(QorString, AppendBringsNumbersUpToDate) {
    QorString a(int64_t{4});
    QorString b(0.5f);
    b.setDecimals(1);
    QorString sum = a + b;
    EXPECT_EQ(sum, "40.5");
    EXPECT_EQ(sum.getFlags(), QorString::kTextValid);
    a += 'x';
    a += a;
    EXPECT_EQ(a, "4x4x");
}

TEST(QorString, FormatKeepsAtMost1022Bytes) {
    QorString s;
    s.format("%s-%d", "n", 5);
    EXPECT_EQ(s, "n-5");
    s.format("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(s.getByteLength(), 1022u);
}

TEST(QorString, GetIntParsesAndCaches) {
    const std::pair<const char*, int64_t> cases[] = {
        {"12.5", 12}, {"-7", -7},  {"12a", 0}, {"1.x", 0},  {"", 0},
        {"-", 0},     {"-3.", -3}, {".5", 0},  {"-12a", 0}, {"18446744073709551617", 1},
    };
    for (const auto& [text, value] : cases) {
        QorString s(text);
        EXPECT_EQ(s.getInt(), value) << text;
        EXPECT_EQ(s.getFlags(), QorString::kTextValid | QorString::kIntValid) << text;
    }
    EXPECT_EQ(QorString(1e30f).getInt(), INT64_MAX);
}

TEST(QorString, ParseFloat) {
    const std::pair<const char*, float> cases[] = {
        {"-2.25", -2.25f}, {".5", 0.5f}, {"3x", 0.0f}, {"1.5x", 0.0f}, {"42", 42.0f}, {"", 0.0f},
    };
    for (const auto& [text, value] : cases) {
        QorString s(text);
        EXPECT_FLOAT_EQ(s.getFloat(), value) << text;
        EXPECT_TRUE(s.getFlags() & QorString::kFloatValid) << text;
    }
}

TEST(QorString, IsFloatAndIsNumber) {
    struct Case {
        const char* text;
        bool isFloat;
        bool isNumber;
    };
    const Case cases[] = {
        {"1.", true, true},    {".", true, true},    {"-.5", true, true}, {"12", false, true},
        {"-3.5", true, true},  {"-", false, true},   {"", false, true},   {"1.2.3", false, false},
        {"1e5", false, false}, {"+1", false, false},
    };
    for (const Case& c : cases) {
        QorString s(c.text);
        EXPECT_EQ(s.isFloat(), c.isFloat) << c.text;
        EXPECT_EQ(s.isNumber(), c.isNumber) << c.text;
    }
    // They look at the stored text, not at a pending number.
    QorString s("abc");
    s = 1.5f;
    EXPECT_FALSE(s.isFloat());
}

TEST(QorString, CharacterCounts) {
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t length;
        bool firstIsEmoji;
    };
    const Case cases[] = {
        {"a, e acute", "a\xC3\xA9", 2, false},
        {"flag", "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 1, true},
        {"keycap one", "1\xEF\xB8\x8F\xE2\x83\xA3", 1, true},
        {"thumbs-up, skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB", 1, true},
        {"lone regional indicator", "\xF0\x9F\x87\xAF", 1, false},
        {"sun", "\xE2\x98\x80x", 2, true},
        {"cut-off lead", "ab\xF0\x9F", 3, false},
        {"stray continuation", "\x80\x80", 2, false},
    };
    for (const Case& c : cases) {
        QorString s(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(s.getLength(), c.length) << c.name;
        bool emoji = !c.firstIsEmoji;
        s.nextCharPos(0, emoji);
        EXPECT_EQ(emoji, c.firstIsEmoji) << c.name;
    }
    bool emoji = true;
    EXPECT_EQ(QorString("ab").nextCharPos(2, emoji), 2u);
    EXPECT_FALSE(emoji);
}

TEST(QorString, SubStringAndFind) {
    QorString s("a\xC3\xA9"
                "bcb");
    QorString sub;
    s.getSubString(sub, 1, 2);
    EXPECT_EQ(sub, "\xC3\xA9"
                   "b");
    s.getSubString(sub, 3, -1);
    EXPECT_EQ(sub, "cb");
    s.getSubString(sub, 4, 10);
    EXPECT_EQ(sub, "b");
    s.getSubString(sub, 9, 1);
    EXPECT_EQ(sub, "");

    EXPECT_EQ(s.find("b"), 2);
    EXPECT_EQ(s.find("b", 3), 4);
    EXPECT_EQ(s.find("b", 5), -1);
    EXPECT_EQ(s.find("x"), -1);
    EXPECT_EQ(s.find("", 1), 1);

    s.getSubString(s, 2, 2);
    EXPECT_EQ(s, "bc");
}

TEST(QorString, Split) {
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(splitInto("a,b,", ","), (Tokens{"a", "b", ""}));
    EXPECT_EQ(splitInto("", ","), (Tokens{""}));
    EXPECT_EQ(splitInto("abc", ","), (Tokens{"abc"}));
    EXPECT_EQ(splitInto(",,x", ","), (Tokens{"", "", "x"}));
    EXPECT_EQ(splitInto("a::b", "::"), (Tokens{"a", "b"}));
}

TEST(QorString, ReplaceAllNeverRescans) {
    QorString s("x\r\ny\r\n");
    s.replaceAll("\r\n", "\n");
    EXPECT_EQ(s, "x\ny\n");
    s.assign("aaa");
    s.replaceAll("a", "aa");
    EXPECT_EQ(s, "aaaaaa");
    s.assign("abab");
    s.replaceAll("ab", "");
    EXPECT_EQ(s, "");
}

TEST(QorString, PathParts) {
    struct Case {
        const char* path;
        const char* extension;
        const char* fileName;
        const char* directory;
    };
    const Case cases[] = {
        {"dir.v2/file", "", "file", "dir.v2/"},
        {"a/b.json", "json", "b.json", "a/"},
        {"C:file", "", "file", "C:"},
        {"name.", "", "name.", ""},
        {"/abs/x.tar.gz", "gz", "x.tar.gz", "/abs/"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        QorString s(int64_t{1});
        s.assignExtension(c.path);
        EXPECT_EQ(s, c.extension) << c.path;
        EXPECT_EQ(s.getFlags(), QorString::kTextValid);
        s.assignFileName(c.path);
        EXPECT_EQ(s, c.fileName) << c.path;
        s.assignDirectory(c.path);
        EXPECT_EQ(s, c.directory) << c.path;
    }
    // The path may be the string's own text.
    QorString self("a/b/c.txt");
    self.assignFileName(self.getText());
    EXPECT_EQ(self, "c.txt");
}

TEST(QorString, NativePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Games\\x", "/C/Games/x"},
        {"d:/data\\file.txt", "/d/data/file.txt"},
        {"/home/user/game", "/home/user/game"},
        {"relative\\dir", "relative\\dir"},
    };
    for (const auto& [path, expected] : cases) {
        QorString s;
        s.assignNativePath(path);
        EXPECT_EQ(s, expected) << path;
    }
}

TEST(QorString, ConvertUtf8ToUtf16AndUtf32) {
    QorString a("A"), out;
    a.convertEncoding(out, QorString::kUtf8, QorString::kUtf16);
    EXPECT_EQ(stringBytes(out), std::string("A\0\0\0", 4));
    a.convertEncoding(out, QorString::kUtf8, QorString::kUtf32);
    EXPECT_EQ(stringBytes(out), std::string("A\0\0\0\0\0\0\0", 8));

    // Surrogate pair for U+1F600; a stray continuation byte is skipped.
    QorString smile("\x80\xF0\x9F\x98\x80");
    smile.convertEncoding(out, QorString::kUtf8, QorString::kUtf16);
    EXPECT_EQ(stringBytes(out), std::string("\x3D\xD8\x00\xDE\0\0", 6));

    // And back, in place.
    out.convertEncoding(out, QorString::kUtf16, QorString::kUtf8);
    EXPECT_EQ(stringBytes(out), std::string("\xF0\x9F\x98\x80\0", 5));
    EXPECT_EQ(out.getFlags(), QorString::kTextValid);
}

TEST(QorString, Utf16RoundTripsEveryLength) {
    const char* text = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x91\x8D";
    QorString utf16, back;
    QorString(text).convertEncoding(utf16, QorString::kUtf8, QorString::kUtf16);
    EXPECT_EQ(utf16.getByteLength(), 12u); // five units and the zero unit
    utf16.convertEncoding(back, QorString::kUtf16, QorString::kUtf8);
    EXPECT_EQ(stringBytes(back), std::string(text) + '\0');
}

TEST(QorString, ShiftJisToUtf16) {
    struct Case {
        std::string sjis;
        std::u16string units;
    };
    const Case cases[] = {
        {"\x82\xA0", u"\u3042"},
        {"\x81\x40", u"\u3000"},
        {"\xB1", u"\uFF71"},
        {"\x87\x40", u" "}, // NEC row: undefined
        {"\x81\x20"
         "A",
         u" A"}, // bad trail: both bytes consumed
        {"\x81\x5F\x81\x60\x81\xCA", u"\\\u301C\u00AC"},
        {"\xF0\x40\x80\xFF", u" \u0080\u00FF"},
        {"a\x88", u"a "}, // lead in the last position
    };
    for (const Case& c : cases) {
        QorString src(c.sjis.data(), c.sjis.size()), dest;
        src.convertEncoding(dest, QorString::kShiftJis, QorString::kUtf16);
        std::u16string units(dest.getByteLength() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(dest.getText()[2 * i]) |
                                             static_cast<unsigned char>(dest.getText()[2 * i + 1]) << 8);
        EXPECT_EQ(units, c.units) << c.sjis;
    }
}

TEST(QorString, ShiftJisToUtf8AndUnsupportedPairs) {
    QorString src("\x82\xA0\xB1"), dest;
    src.convertEncoding(dest, QorString::kShiftJis, QorString::kUtf8);
    EXPECT_EQ(dest, "\xE3\x81\x82\xEF\xBD\xB1");

    QorString untouched(int64_t{5});
    src.convertEncoding(untouched, QorString::kUtf8, QorString::kShiftJis);
    src.convertEncoding(untouched, QorString::kUtf32, QorString::kUtf8);
    EXPECT_EQ(untouched.getFlags(), QorString::kIntValid);
}

TEST(QorString, MainConstant) {
    EXPECT_EQ(getMainNameString(), "main");
    EXPECT_EQ(getMainNameString().getHash(), 0x06D4550Eu);
}
