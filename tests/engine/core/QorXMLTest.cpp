#include "engine/core/QorXMLDecoder.h"
#include "engine/core/QorXMLValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string xmlBytes(const QorString& s) {
    return std::string(s.getText(), s.getByteLength());
}

// A compact picture of a tree: name[attr=value ...]=value, children in parentheses.
std::string shape(const QorXMLValue* v) {
    std::string out = xmlBytes(v->getName());
    for (const auto& [hash, attribute] : v->getAttributes())
        out += "[" + xmlBytes(attribute.mName) + "=" + xmlBytes(attribute.mValue) + "]";
    out += "=" + xmlBytes(v->getValue());
    if (v->getChildCount() == 0) return out;
    out += "(";
    bool first = true;
    for (const QorXMLValue::SPtr& child : v->getChildList()) {
        if (!first) out += ",";
        first = false;
        out += shape(child.get());
    }
    return out + ")";
}

struct Parsed {
    bool ok;
    std::string tree;
};

Parsed parse(const std::string& text) {
    QorXMLValue::SPtr root(new QorXMLValue());
    bool ok = QorXMLDecoder::parseText(*root, text.data(), text.size());
    return {ok, shape(root.get())};
}

const std::string kDecl = "<?xml version=\"1.0\"?>";

std::string nestedXml(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        close += "</e>";
    }
    return kDecl + open + close;
}

} // namespace

TEST(QorXMLDecoder, ParsesTheDialect) {
    struct Case {
        std::string text;
        bool ok;
        std::string tree;
    };
    const Case cases[] = {
        {kDecl + "<a x=\"1\">hi</a>", true, "a[x=1]=hi"},
        {"\xEF\xBB\xBF" + kDecl + "<a x=\"1\">hi</a>", true, "a[x=1]=hi"},
        {" " + kDecl + "<a/>", false, "="},
        {"\n" + kDecl + "<a/>", false, "="},
        {"<?xml?><a/>", true, "a="},
        {kDecl + "\n<a>\n <b y=\"2\" y=\"3\"/>\n</a> trailing <ignored", true, "a=(b[y=3]=)"},
        {kDecl + "<a>1<b/>2</a>", true, "a=12(b=)"},
        {kDecl + "<a> \r\n\t</a>", true, "a="},
        {kDecl + "<a> x </a>", true, "a= x "},
        {kDecl + "<a k=\"&amp;>\">&lt;</a>", true, "a[k=&amp;>]=&lt;"},
        {kDecl + "<a></b>", false, "a="},
        {kDecl + "<a x='1'/>", false, "a="},
        {kDecl + "<a x = \"1\"/>", false, "a="},
        {kDecl + "<a x=\"1/>", false, "a="},
        {kDecl + "<a x=\"1\"", false, "a[x=1]="},
        {kDecl + "<>", false, "="},
        {kDecl + "<a", false, "="},
        {kDecl + "text", false, "="},
        {"<?xml v=\"1\"", false, "="},
        // A child's failure is not its parent's: reading goes on where it stopped.
        {kDecl + "<a><b x='1'>t</a>", true, "a='1'>t(b=)"},
        {kDecl + "<a><!-- c <d/> -->x</a>", true, "a=x(=)"},
        {kDecl + "<a><!-- open", true, "a=(=)"},
        // A comment where the root should be ends the document there.
        {kDecl + "<!-- c --><a/>", true, "="},
        // An element left open is accepted; its text is dropped.
        {kDecl + "<a>text<b>more", true, "a=(b=)"},
        {kDecl + "<a>x</a", true, "a=x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p = parse(c.text);
        EXPECT_EQ(p.ok, c.ok);
        EXPECT_EQ(p.tree, c.tree);
    }
}

TEST(QorXMLDecoder, NestingDeeperThanTheLimitFailsTheWholeDocument) {
    EXPECT_TRUE(parse(nestedXml(QorXMLDecoder::kMaxDepth)).ok);
    EXPECT_FALSE(parse(nestedXml(QorXMLDecoder::kMaxDepth + 1)).ok);
    EXPECT_FALSE(parse(nestedXml(300)).ok);
}

TEST(QorXMLValue, LookupsOfMissingNamesGiveEmptyResults) {
    QorXMLValue::SPtr root(new QorXMLValue());
    std::string text = kDecl + "<a x=\"1\"><b/></a>";
    ASSERT_TRUE(QorXMLDecoder::parseText(*root, text.data(), text.size()));
    EXPECT_EQ(xmlBytes(root->getAttribute("x")), "1");
    EXPECT_EQ(root->getChild("b")->getParent(), root.get());
    EXPECT_EQ(root->getChild("c"), QorXMLValue::getNullValue());
    EXPECT_EQ(xmlBytes(root->getAttribute("missing")), "");
    EXPECT_EQ(root->getAttributes().size(), 2u);
}

TEST(QorXMLDecoder, DecodesOnAThreadAndCanBeReused) {
    QorXMLDecoder::SPtr decoder(new QorXMLDecoder());
    decoder->decode((kDecl + "<a x=\"1\">hi</a>").c_str());
    while (!decoder->isReady()) QorThread::sleep(0);
    ASSERT_TRUE(decoder->isSucceeded());
    EXPECT_EQ(shape(decoder->getRoot().get()), "a[x=1]=hi");

    decoder->decode("<a/>");
    while (!decoder->isReady()) QorThread::sleep(0);
    EXPECT_FALSE(decoder->isSucceeded());

    decoder->decode(nestedXml(50).c_str());
    decoder.reset();
    EXPECT_TRUE(QorThread::waitForAllThreads(10000));
}
