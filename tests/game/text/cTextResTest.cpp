#include "game/text/cTextRes.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorMemberRecord.h"
#include "engine/core/QorNameHash.h"
#include "tools/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using tools::putU32;

QorSharedBuffer::SPtr bufferOf(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

std::string bytesOf(const QorSharedBuffer* buffer) {
    return std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getSize());
}

// One key "k"; section "A" with page 0 (tag "t0", k: "x") and page 1 (tag
// "t1", k: "y"); laid out by hand from the format's tables.
std::string goldenFile() {
    std::string f;
    putU32(f, 0, 0xFFFFFFFEu);
    putU32(f, 4, 8);
    const uint32_t dir[8] = {1, 40, 1, 44, 2, 68, 2, 76};
    for (int i = 0; i < 8; ++i) putU32(f, 8 + 4 * i, dir[i]);
    putU32(f, 40, 108); // key "k"
    // Section record.
    putU32(f, 44, calcNameHash("A"));
    putU32(f, 48, 0xFFFFFFFFu);
    putU32(f, 52, 0xFFFFFFFFu);
    putU32(f, 56, 2);
    putU32(f, 60, 0);
    putU32(f, 64, 110);
    // Page tags.
    putU32(f, 68, 112);
    putU32(f, 72, 117);
    // Paragraph tree of two: the greater hash is the root, the smaller its left child.
    const uint32_t h0 = calcNameHash("A:0:k"), h1 = calcNameHash("A:1:k");
    const bool firstGreater = h0 > h1;
    putU32(f, 76, firstGreater ? h0 : h1);
    putU32(f, 80, 1);
    putU32(f, 84, 0xFFFFFFFFu);
    putU32(f, 88, firstGreater ? 115 : 120);
    putU32(f, 92, firstGreater ? h1 : h0);
    putU32(f, 96, 0xFFFFFFFFu);
    putU32(f, 100, 0xFFFFFFFFu);
    putU32(f, 104, firstGreater ? 120 : 115);
    f += std::string("k\0A\0t0\0x\0t1\0y\0", 14);
    return f;
}

std::string emptyFile() {
    std::string f;
    putU32(f, 0, 0xFFFFFFFEu);
    putU32(f, 4, 8);
    for (int i = 0; i < 4; ++i) putU32(f, 12 + 8 * i, 40);
    return f;
}

cTextPage::SPtr pageOf(const char* tag) {
    cTextPage::SPtr page(new cTextPage());
    page->mTag = tag;
    return page;
}

void addParagraph(cTextPage& page, const char* key, const char* text) {
    cTextParagraph::SPtr paragraph(new cTextParagraph());
    paragraph->mText = text;
    page.mParagraphs[calcNameHash(key)] = paragraph;
}

} // namespace

TEST(TextRes, EmptyFileLoadsEmpty) {
    const std::string f = emptyFile();
    ASSERT_EQ(f.size(), 40u);
    cTextRes res(1);
    ASSERT_TRUE(res.load(bufferOf(f).get()));
    EXPECT_TRUE(res.getKeys().empty());
    EXPECT_EQ(res.findSection(calcNameHash("A")), cTextRes::kNone);
    EXPECT_EQ(res.findParagraph("A", 0, "k"), nullptr);
    EXPECT_TRUE(res.expand(res.getBuffer()));
    EXPECT_TRUE(res.getSections().empty());
}

TEST(TextRes, TreesArePackedInPreOrder) {
    struct Case {
        uint32_t count;
        std::vector<uint32_t> order, left, right;
    };
    const uint32_t n = cTextRes::kNone;
    // Sorted indices 0..3 stand for the hashes 10, 20, 30, 40.
    const Case cases[] = {
        {0, {}, {}, {}},
        {1, {0}, {n}, {n}},
        {3, {1, 0, 2}, {1, n, n}, {2, n, n}},
        {4, {2, 1, 0, 3}, {1, 2, n, n}, {3, n, n, n}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> order, left, right;
        cTextRes::buildTree(c.count, order, left, right);
        EXPECT_EQ(order, c.order) << c.count;
        EXPECT_EQ(left, c.left) << c.count;
        EXPECT_EQ(right, c.right) << c.count;
    }
}

TEST(TextRes, CompositeKeysCountPagesPerSection) {
    EXPECT_STREQ(cTextRes::paragraphKey("A", 1, "k").getText(), "A:1:k");
    EXPECT_EQ(cTextRes::paragraphHash("A", 1, "k"), calcNameHash("A:1:k"));
    cTextRes res(1);
    ASSERT_TRUE(res.load(bufferOf(goldenFile()).get()));
    EXPECT_STREQ(res.findParagraph("A", 0, "k"), "x");
    EXPECT_STREQ(res.findParagraph("A", 1, "k"), "y");
    EXPECT_EQ(res.findParagraph("A", 2, "k"), nullptr);
    EXPECT_EQ(res.findSection(calcNameHash("A")), 0u);
    EXPECT_STREQ(res.getKey(calcNameHash("k")).getText(), "k");
    EXPECT_TRUE(res.getKey(calcNameHash("q")).isEmpty());
}

TEST(TextRes, CollidingKeyKeepsTheFirst) {
    // (h + a) * 141 + b equals (h + a + 1) * 141 + b - 141.
    const char other[] = {'B', char(100 - 141), 0};
    ASSERT_EQ(calcNameHash("Ad"), calcNameHash(other));
    cTextRes res(1);
    EXPECT_EQ(res.registerKey("Ad"), nullptr);
    EXPECT_EQ(res.registerKey("Ad"), nullptr);
    const QorString* held = res.registerKey(other);
    ASSERT_NE(held, nullptr);
    EXPECT_STREQ(held->getText(), "Ad");
    EXPECT_STREQ(res.getKey(calcNameHash("Ad")).getText(), "Ad");
}

TEST(TextRes, LoadKeepsWhatItHeldOnRefusal) {
    cTextRes res(1);
    EXPECT_FALSE(res.load(nullptr));
    QorSharedBuffer::SPtr golden = bufferOf(goldenFile());
    ASSERT_TRUE(res.load(golden.get()));
    EXPECT_TRUE(res.load(golden.get()));
    EXPECT_EQ(res.getBuffer(), golden.get());
    EXPECT_EQ(res.getKeys().size(), 1u);

    for (uint32_t magic : {0x12345678u, 0xFEFFFFFFu}) {
        std::string f = emptyFile();
        putU32(f, 0, magic);
        EXPECT_FALSE(res.load(bufferOf(f).get())) << std::hex << magic;
        EXPECT_EQ(res.getBuffer(), golden.get());
        EXPECT_STREQ(res.findParagraph("A", 1, "k"), "y");
    }
    bool swapped = true;
    EXPECT_TRUE(cTextRes::checkMagic(0xFFFFFFFEu, swapped));
    EXPECT_FALSE(swapped);
    EXPECT_TRUE(cTextRes::checkMagic(0xFEFFFFFFu, swapped));
    EXPECT_TRUE(swapped);

    res.unload();
    EXPECT_EQ(res.getBuffer(), nullptr);
    EXPECT_EQ(res.findParagraph("A", 1, "k"), nullptr);
}

TEST(TextRes, DamagedFilesAreRefused) {
    struct Case {
        const char* what;
        size_t at; // 0: cut the file to `value` bytes
        uint32_t value;
    };
    const Case cases[] = {
        {"too short for the directory", 0, 30},  {"last string without its end", 0, 121},
        {"directory past the end", 4, 200},      {"key table past the end", 12, 120},
        {"paragraph tree past the end", 32, 3},  {"key string past the end", 40, 500},
        {"label past the end", 64, 122},         {"pages past the page table", 56, 3},
        {"section child out of range", 48, 1},   {"tag past the end", 72, 0x7FFFFFFFu},
        {"paragraph child out of range", 84, 2}, {"text past the end", 104, 1000},
    };
    for (const Case& c : cases) {
        std::string f = goldenFile();
        if (c.at == 0)
            f.resize(c.value);
        else
            putU32(f, c.at, c.value);
        cTextRes res(1);
        EXPECT_FALSE(res.load(bufferOf(f).get())) << c.what;
        EXPECT_EQ(res.getBuffer(), nullptr) << c.what;
    }
}

TEST(TextRes, CyclicTreeSearchEnds) {
    std::string f = goldenFile();
    // Both records point at each other and the root at itself.
    putU32(f, 80, 0);
    putU32(f, 84, 1);
    putU32(f, 96, 0);
    putU32(f, 100, 0);
    cTextRes res(1);
    ASSERT_TRUE(res.load(bufferOf(f).get()));
    for (uint32_t hash : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(res.findParagraphRecord(hash), cTextRes::kNone);
}

TEST(TextRes, ExpandAndCommitReproduceTheFile) {
    const std::string golden = goldenFile();
    cTextRes res(1);
    ASSERT_TRUE(res.expand(bufferOf(golden).get()));
    ASSERT_EQ(res.getSections().size(), 1u);
    cTextSection& section = *res.getSections().at(calcNameHash("A"));
    EXPECT_STREQ(section.mLabel.getText(), "A");
    ASSERT_EQ(section.mPages.size(), 2u);
    EXPECT_STREQ(section.mPages[1]->mTag.getText(), "t1");
    EXPECT_STREQ(section.mPages[1]->mParagraphs.at(calcNameHash("k"))->mText.getText(), "y");

    uint32_t poolStart = 0, poolSize = 0;
    EXPECT_EQ(res.computeSize(poolStart, poolSize), golden.size());
    EXPECT_EQ(poolStart, 108u);
    EXPECT_EQ(poolSize, 14u);

    res.setModified(1);
    EXPECT_EQ(res.commit(), 0);
    EXPECT_EQ(res.getModified(), 0u);
    EXPECT_TRUE(res.getSections().empty());
    ASSERT_NE(res.getBuffer(), nullptr);
    EXPECT_EQ(bytesOf(res.getBuffer()), golden);
}

TEST(TextRes, WrittenModelRoundTrips) {
    // Several sections and keys: sections and paragraphs sort by hash, pages stay in order.
    cTextRes res(1);
    const char* keys[] = {"jp", "en", "fr"};
    for (const char* key : keys) res.registerKey(key);
    const char* labels[] = {"intro", "boss", "end", "shop"};
    for (const char* label : labels) {
        cTextSection::SPtr section(new cTextSection());
        section->mLabel = label;
        for (int p = 0; p < 3; ++p) {
            cTextPage::SPtr page = pageOf(label);
            for (const char* key : keys)
                if ((p + key[0]) % 3 != 0)
                    addParagraph(*page, key, cTextRes::paragraphKey(label, p, key).getText());
            section->mPages.push_back(page);
        }
        res.getSections()[calcNameHash(label)] = section;
    }
    uint32_t poolStart = 0, poolSize = 0;
    const uint32_t size = res.computeSize(poolStart, poolSize);
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(size));
    ASSERT_TRUE(res.write(buffer.get(), poolStart));
    EXPECT_EQ(res.getBuffer(), buffer.get());
    res.getSections().clear();
    for (const char* label : labels)
        for (int p = 0; p < 3; ++p)
            for (const char* key : keys) {
                const char* text = res.findParagraph(label, p, key);
                if ((p + key[0]) % 3 != 0) {
                    ASSERT_NE(text, nullptr);
                    EXPECT_STREQ(text, cTextRes::paragraphKey(label, p, key).getText());
                } else {
                    EXPECT_EQ(text, nullptr);
                }
            }

    cTextRes again(2);
    ASSERT_TRUE(again.expand(buffer.get()));
    again.setModified(1);
    again.commit();
    EXPECT_EQ(bytesOf(again.getBuffer()), bytesOf(buffer.get()));
}

TEST(TextRes, CommitEdgeCases) {
    cTextRes res(1);
    QorSharedBuffer::SPtr golden = bufferOf(goldenFile());
    ASSERT_TRUE(res.load(golden.get()));
    res.setModified(1);
    EXPECT_EQ(res.commit(), 0);
    EXPECT_EQ(res.getModified(), 0u);
    EXPECT_EQ(res.getBuffer(), golden.get());

    // Pages without paragraphs.
    cTextSection::SPtr section(new cTextSection());
    section->mLabel = "S";
    section->mPages.push_back(pageOf("only"));
    res.getSections()[calcNameHash("S")] = section;
    res.setModified(1);
    res.commit();
    ASSERT_NE(res.getBuffer(), golden.get());
    const uint8_t* data = res.getBuffer()->getData();
    EXPECT_EQ(loadLE32(data + 32), 0u);
    EXPECT_EQ(res.getBuffer()->getSize(), 40u + 4 + 24 + 4 + 2 + 2 + 5);
    EXPECT_EQ(res.findSection(calcNameHash("S")), 0u);
}

TEST(TextRes, ModelReflectsItsMembers) {
    cTextSection section;
    cTextPage page;
    cTextParagraph paragraph;
    struct Case {
        QorObjectBase* object;
        std::vector<std::string> names;
    } cases[] = {{&section, {"mLabel", "mPages"}}, {&page, {"mTag", "mParagraphs"}}, {&paragraph, {"mText"}}};
    for (const Case& c : cases) {
        QorMemberList members;
        c.object->listMembers(members);
        ASSERT_EQ(members.size(), c.names.size());
        for (size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members[i].mName, c.names[i]);
            EXPECT_EQ(members[i].mOwner, c.object);
            EXPECT_EQ(members[i].mTypeCode, i == 0 ? 17u : 21u);
        }
    }
    QorMemberList members;
    page.listMembers(members);
    EXPECT_EQ(members[0].mAddress, &page.mTag);
    EXPECT_EQ(members[0].mCount, 32);
    EXPECT_EQ(members[1].mAddress, &page.mParagraphs);
    EXPECT_EQ(members[1].mElementTypeCode, 17u);
    EXPECT_EQ(members[1].mElementCount, -1);
    EXPECT_STREQ(cTextPage::sMyDTI.getName(), "cTextPage");
    cTextSection::SPtr created(static_cast<cTextSection*>(cTextSection::sMyDTI.create()));
    EXPECT_NE(created.get(), nullptr);
}

TEST(TextRes, KindHandlerLoadsOrLeavesEmpty) {
    QorResKindHandler handler = makeTextResKindHandler();
    QorRes::SPtr res = handler(77, bufferOf(goldenFile()).get());
    auto* text = dynamic_cast<cTextRes*>(res.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getKey(), 77u);
    EXPECT_STREQ(text->findParagraph("A", 0, "k"), "x");

    QorRes::SPtr damaged = handler(78, bufferOf("nonsense").get());
    auto* empty = dynamic_cast<cTextRes*>(damaged.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBuffer(), nullptr);
}
