#include "game/text/cTextRes.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorMemberRecord.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorSFileEng.h"

#include <algorithm>
#include <cstring>

QOR_DEFINE_DTI(cTextParagraph, QorObject)
QOR_DEFINE_DTI(cTextPage, QorObject)
QOR_DEFINE_DTI(cTextSection, QorObject)

namespace {

void storeLE32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Member codes as the consumer of member lists reads them.
constexpr uint32_t kStringTypeCode = 17;
constexpr uint32_t kContainerTypeCode = 21;

void appendString(QorMemberList& members, QorObjectBase* owner, QorString* text, const char* name) {
    members.append(owner, text, kStringTypeCode, 32, 0, 1, name);
}

void appendContainer(QorMemberList& members, QorObjectBase* owner, void* container, const char* name) {
    members.append(owner, container, kContainerTypeCode, -1, kStringTypeCode, -1, name);
}

struct Record {
    uint32_t hash;
    uint32_t offset;
};

// Stores records sorted by hash as a packed tree at `out`.
void storeTree(uint8_t* out, std::vector<Record>& records, bool withPages,
               const std::vector<uint32_t>& pageCounts, const std::vector<uint32_t>& firstPages) {
    std::vector<uint32_t> sorted(records.size());
    for (uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](uint32_t a, uint32_t b) { return records[a].hash < records[b].hash; });
    std::vector<uint32_t> order, left, right;
    cTextRes::buildTree(static_cast<uint32_t>(records.size()), order, left, right);
    const uint32_t size = withPages ? cTextRes::kSectionSize : cTextRes::kParagraphSize;
    for (uint32_t at = 0; at < order.size(); ++at) {
        const uint32_t index = sorted[order[at]];
        uint8_t* rec = out + at * size;
        storeLE32(rec, records[index].hash);
        storeLE32(rec + 4, left[at]);
        storeLE32(rec + 8, right[at]);
        if (withPages) {
            storeLE32(rec + 12, pageCounts[index]);
            storeLE32(rec + 16, firstPages[index]);
            storeLE32(rec + 20, records[index].offset);
        } else {
            storeLE32(rec + 12, records[index].offset);
        }
    }
}

// Paragraphs of a page in ascending key-hash order.
std::vector<std::pair<uint32_t, cTextParagraph*>> sortedParagraphs(const cTextPage& page) {
    std::vector<std::pair<uint32_t, cTextParagraph*>> list;
    for (const auto& [hash, paragraph] : page.mParagraphs) list.emplace_back(hash, paragraph.get());
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

} // namespace

cTextParagraph::~cTextParagraph() = default;
void cTextParagraph::listMembers(QorMemberList& members) {
    appendString(members, this, &mText, "mText");
}

cTextPage::~cTextPage() = default;
void cTextPage::listMembers(QorMemberList& members) {
    appendString(members, this, &mTag, "mTag");
    appendContainer(members, this, &mParagraphs, "mParagraphs");
}

cTextSection::~cTextSection() = default;
void cTextSection::listMembers(QorMemberList& members) {
    appendString(members, this, &mLabel, "mLabel");
    appendContainer(members, this, &mPages, "mPages");
}

cTextRes::cTextRes(uint32_t nameHash) : QorRes(nameHash) {}
cTextRes::~cTextRes() = default;

bool cTextRes::checkMagic(uint32_t word, bool& swapped) {
    swapped = word == kMagicSwapped;
    return word == kMagic || swapped;
}

uint32_t cTextRes::word(const uint8_t* at, uint32_t index) const {
    return loadLE32(at + 4 * index);
}

const char* cTextRes::stringAt(uint32_t offset) const {
    return reinterpret_cast<const char*>(mHeader + offset);
}

bool cTextRes::load(QorSharedBuffer* buffer) {
    if (!buffer) return false;
    if (buffer == mBuffer.get()) return true;
    const uint8_t* data = buffer->getData();
    const uint64_t size = buffer->getSize();
    if (size < 8 || !data) return false;
    bool swapped = false;
    // The words of the other byte order are never converted: such a file is refused.
    if (!checkMagic(loadLE32(data), swapped) || swapped) return false;

    // Everything the lookups touch must lie inside the buffer.
    const uint64_t directory = loadLE32(data + 4);
    if (directory + 32 > size) return false;
    uint32_t counts[4], offsets[4];
    static const uint32_t recordSizes[4] = {4, kSectionSize, 4, kParagraphSize};
    for (int i = 0; i < 4; ++i) {
        counts[i] = loadLE32(data + directory + 8 * i);
        offsets[i] = loadLE32(data + directory + 8 * i + 4);
        if (static_cast<uint64_t>(offsets[i]) + static_cast<uint64_t>(counts[i]) * recordSizes[i] > size)
            return false;
    }
    auto stringOk = [&](uint32_t offset) {
        return offset < size && std::memchr(data + offset, 0, size - offset);
    };
    auto childOk = [](uint32_t child, uint32_t count) { return child == kNone || child < count; };
    for (uint32_t i = 0; i < counts[0]; ++i)
        if (!stringOk(loadLE32(data + offsets[0] + 4 * i))) return false;
    for (uint32_t i = 0; i < counts[1]; ++i) {
        const uint8_t* rec = data + offsets[1] + kSectionSize * i;
        const uint64_t pages = loadLE32(rec + 12), first = loadLE32(rec + 16);
        if (!childOk(loadLE32(rec + 4), counts[1]) || !childOk(loadLE32(rec + 8), counts[1]) ||
            first + pages > counts[2] || !stringOk(loadLE32(rec + 20)))
            return false;
    }
    for (uint32_t i = 0; i < counts[2]; ++i)
        if (!stringOk(loadLE32(data + offsets[2] + 4 * i))) return false;
    for (uint32_t i = 0; i < counts[3]; ++i) {
        const uint8_t* rec = data + offsets[3] + kParagraphSize * i;
        if (!childOk(loadLE32(rec + 4), counts[3]) || !childOk(loadLE32(rec + 8), counts[3]) ||
            !stringOk(loadLE32(rec + 12)))
            return false;
    }

    mBuffer = buffer;
    mHeader = data;
    mDirectory = data + directory;
    mKeyTable = data + offsets[0];
    mSectionTable = data + offsets[1];
    mPageTable = data + offsets[2];
    mParagraphTree = data + offsets[3];
    mKeyCount = counts[0];
    mSectionCount = counts[1];
    mPageCount = counts[2];
    mParagraphCount = counts[3];

    mKeys.clear();
    for (uint32_t i = 0; i < mKeyCount; ++i) registerKey(QorString(stringAt(word(mKeyTable, i))));
    return true;
}

void cTextRes::unload() {
    mBuffer.reset();
    mHeader = mDirectory = mKeyTable = mSectionTable = mPageTable = mParagraphTree = nullptr;
    mKeyCount = mSectionCount = mPageCount = mParagraphCount = 0;
}

const QorString* cTextRes::registerKey(const QorString& text) {
    const uint32_t hash = calcNameHash(text.getText());
    auto it = mKeys.find(hash);
    if (it == mKeys.end()) {
        mKeys.emplace(hash, text);
        return nullptr;
    }
    return it->second == text ? nullptr : &it->second;
}

QorString cTextRes::getKey(uint32_t hash) const {
    auto it = mKeys.find(hash);
    return it == mKeys.end() ? QorString() : it->second;
}

QorString cTextRes::paragraphKey(const char* label, int32_t page, const char* key) {
    QorString text;
    text.format("%s:%d:%s", label, page, key);
    return text;
}

uint32_t cTextRes::paragraphHash(const char* label, int32_t page, const char* key) {
    return calcNameHash(paragraphKey(label, page, key).getText());
}

void cTextRes::appendString(uint8_t* buffer, uint32_t& offset, const QorString& text) {
    const uint32_t length = text.getByteLength();
    if (length) std::memcpy(buffer + offset, text.getText(), length);
    offset += length + 1;
}

uint32_t cTextRes::searchTree(const uint8_t* table, uint32_t count, uint32_t recordSize,
                              uint32_t hash) const {
    if (!table) return kNone;
    // A cyclic child index must not loop for ever: no search needs more steps than records.
    uint32_t index = 0;
    for (uint32_t steps = 0; steps < count && index < count; ++steps) {
        const uint8_t* rec = table + recordSize * index;
        const uint32_t recordHash = loadLE32(rec);
        if (recordHash == hash) return index;
        index = loadLE32(rec + (hash > recordHash ? 8 : 4));
    }
    return kNone;
}

uint32_t cTextRes::findSection(uint32_t labelHash) const {
    return searchTree(mSectionTable, mSectionCount, kSectionSize, labelHash);
}

uint32_t cTextRes::findParagraphRecord(uint32_t hash) const {
    return searchTree(mParagraphTree, mParagraphCount, kParagraphSize, hash);
}

const char* cTextRes::findParagraph(const char* label, int32_t page, const char* key) const {
    const uint32_t index = findParagraphRecord(paragraphHash(label, page, key));
    return index == kNone ? nullptr : stringAt(loadLE32(mParagraphTree + kParagraphSize * index + 12));
}

bool cTextRes::expand(QorSharedBuffer* buffer) {
    if (!load(buffer)) return false;
    for (uint32_t s = 0; s < mSectionCount; ++s) {
        const uint8_t* rec = mSectionTable + kSectionSize * s;
        cTextSection::SPtr section(new cTextSection());
        section->mLabel = stringAt(loadLE32(rec + 20));
        const uint32_t pages = loadLE32(rec + 12), first = loadLE32(rec + 16);
        for (uint32_t j = 0; j < pages; ++j) {
            cTextPage::SPtr page(new cTextPage());
            page->mTag = stringAt(word(mPageTable, first + j));
            for (const auto& [hash, key] : mKeys) {
                const uint32_t hit = findParagraphRecord(
                    paragraphHash(section->mLabel.getText(), static_cast<int32_t>(j), key.getText()));
                if (hit == kNone) continue;
                cTextParagraph::SPtr paragraph(new cTextParagraph());
                paragraph->mText = stringAt(loadLE32(mParagraphTree + kParagraphSize * hit + 12));
                page->mParagraphs[hash] = paragraph;
            }
            section->mPages.push_back(page);
        }
        mSections[calcNameHash(section->mLabel.getText())] = section;
    }
    return true;
}

int cTextRes::commit() {
    if (mModified == 1 && !mSections.empty()) {
        uint32_t poolStart = 0, poolSize = 0;
        const uint32_t size = computeSize(poolStart, poolSize);
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(size));
        write(buffer.get(), poolStart);
    }
    if (mModified == 1) mSections.clear();
    mModified = 0;
    return 0;
}

uint32_t cTextRes::computeSize(uint32_t& poolStart, uint32_t& poolSize) const {
    uint32_t pages = 0, paragraphs = 0;
    poolSize = 0;
    for (const auto& [hash, key] : mKeys) poolSize += key.getByteLength() + 1;
    for (const auto& [hash, section] : mSections) {
        poolSize += section->mLabel.getByteLength() + 1;
        pages += static_cast<uint32_t>(section->mPages.size());
        for (const cTextPage::SPtr& page : section->mPages) {
            poolSize += page->mTag.getByteLength() + 1;
            paragraphs += static_cast<uint32_t>(page->mParagraphs.size());
            for (const auto& [keyHash, paragraph] : page->mParagraphs)
                poolSize += paragraph->mText.getByteLength() + 1;
        }
    }
    poolStart = kHeaderSize + 4 * static_cast<uint32_t>(mKeys.size()) +
                kSectionSize * static_cast<uint32_t>(mSections.size()) + 4 * pages +
                kParagraphSize * paragraphs;
    return poolStart + poolSize;
}

bool cTextRes::write(QorSharedBuffer* buffer, uint32_t poolStart) {
    uint32_t expectedStart = 0, poolSize = 0;
    const uint32_t size = computeSize(expectedStart, poolSize);
    if (!buffer || buffer->getSize() < size || poolStart != expectedStart) return false;
    uint8_t* data = buffer->getData();
    std::memset(data, 0, buffer->getSize());
    storeLE32(data, kMagic);
    storeLE32(data + 4, 8);
    storeLE32(data + 8, static_cast<uint32_t>(mKeys.size()));
    storeLE32(data + 12, kHeaderSize);

    uint32_t offset = poolStart;
    uint32_t at = kHeaderSize;
    for (const auto& [hash, key] : mKeys) {
        storeLE32(data + at, offset);
        at += 4;
        appendString(data, offset, key);
    }

    std::vector<Record> sections, paragraphs;
    std::vector<uint32_t> pageCounts, firstPages, pageTags;
    for (const auto& [hash, section] : mSections) {
        const char* label = section->mLabel.getText();
        sections.push_back({hash, offset});
        appendString(data, offset, section->mLabel);
        pageCounts.push_back(static_cast<uint32_t>(section->mPages.size()));
        firstPages.push_back(static_cast<uint32_t>(pageTags.size()));
        for (uint32_t j = 0; j < section->mPages.size(); ++j) {
            const cTextPage& page = *section->mPages[j];
            pageTags.push_back(offset);
            appendString(data, offset, page.mTag);
            for (const auto& [keyHash, paragraph] : sortedParagraphs(page)) {
                paragraphs.push_back(
                    {paragraphHash(label, static_cast<int32_t>(j), getKey(keyHash).getText()), offset});
                appendString(data, offset, paragraph->mText);
            }
        }
    }

    const uint32_t sectionAt = at;
    storeTree(data + sectionAt, sections, true, pageCounts, firstPages);
    storeLE32(data + 16, static_cast<uint32_t>(sections.size()));
    storeLE32(data + 20, sectionAt);
    const uint32_t pageAt = sectionAt + kSectionSize * static_cast<uint32_t>(sections.size());
    for (uint32_t i = 0; i < pageTags.size(); ++i) storeLE32(data + pageAt + 4 * i, pageTags[i]);
    storeLE32(data + 24, static_cast<uint32_t>(pageTags.size()));
    storeLE32(data + 28, pageAt);
    const uint32_t paragraphAt = pageAt + 4 * static_cast<uint32_t>(pageTags.size());
    storeTree(data + paragraphAt, paragraphs, false, pageCounts, firstPages);
    storeLE32(data + 32, static_cast<uint32_t>(paragraphs.size()));
    storeLE32(data + 36, paragraphAt);

    load(buffer);
    return true;
}

void cTextRes::buildTree(uint32_t count, std::vector<uint32_t>& order, std::vector<uint32_t>& left,
                         std::vector<uint32_t>& right) {
    order.assign(count, 0);
    left.assign(count, kNone);
    right.assign(count, kNone);
    uint32_t next = 0;
    // Stores [lo, hi) in pre-order; gives the stored position of its node.
    auto build = [&](auto& self, uint32_t lo, uint32_t hi) -> uint32_t {
        if (lo >= hi) return kNone;
        const uint32_t node = lo + (hi - lo) / 2;
        const uint32_t at = next++;
        order[at] = node;
        left[at] = self(self, lo, node);
        right[at] = self(self, node + 1, hi);
        return at;
    };
    build(build, 0, count);
}

cTextResUpdater::cTextResUpdater(uint32_t nameHash, QorSharedBuffer* buffer) : mRes(new cTextRes(nameHash)) {
    // A damaged file leaves an empty resource rather than an error.
    mRes->load(buffer);
    mRes->commit();
}

cTextResUpdater::~cTextResUpdater() = default;

QorResKindHandler makeTextResKindHandler() {
    return makeResKindHandler<cTextResUpdater>();
}

void registerTextResKind(QorSFileEng& fileEng) {
    fileEng.registerHandler("tb2", makeTextResKindHandler());
}
