#pragma once
// Text resources ("tb2"): texts ordered as sections, pages and paragraphs. The
// compact file image is held as loaded and searched in place through two
// search trees packed into arrays; the page model (sections, pages,
// paragraphs as engine objects) is built from it and written back into it.

#include "engine/core/QorObject.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/resource/QorRes.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorResUpdater.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class QorSFileEng;

class cTextParagraph : public QorObject {
    QOR_DECLARE_DTI(cTextParagraph)
    using SPtr = QorTSharedPointer<cTextParagraph>;

    cTextParagraph() = default;
    ~cTextParagraph() override;
    void listMembers(QorMemberList& members) override;

    QorString mText;
};

class cTextPage : public QorObject {
    QOR_DECLARE_DTI(cTextPage)
    using SPtr = QorTSharedPointer<cTextPage>;

    cTextPage() = default;
    ~cTextPage() override;
    void listMembers(QorMemberList& members) override;

    QorString mTag;
    // Keyed by the name hash of the key text.
    std::unordered_map<uint32_t, cTextParagraph::SPtr> mParagraphs;
};

class cTextSection : public QorObject {
    QOR_DECLARE_DTI(cTextSection)
    using SPtr = QorTSharedPointer<cTextSection>;

    cTextSection() = default;
    ~cTextSection() override;
    void listMembers(QorMemberList& members) override;

    QorString mLabel;
    std::vector<cTextPage::SPtr> mPages;
};

class cTextRes : public QorRes {
public:
    using SPtr = QorTSharedPointer<cTextRes>;

    static constexpr uint32_t kMagic = 0xFFFFFFFEu;
    static constexpr uint32_t kMagicSwapped = 0xFEFFFFFFu;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr uint32_t kHeaderSize = 40;
    static constexpr uint32_t kSectionSize = 24;
    static constexpr uint32_t kParagraphSize = 16;

    explicit cTextRes(uint32_t nameHash);
    ~cTextRes() override;

    // Takes a compact image. False (keeping what was held) for a null buffer,
    // a wrong magic or tables and strings that do not lie inside the buffer;
    // true at once for the buffer already held.
    bool load(QorSharedBuffer* buffer);
    // Loads the image and adds its sections to the page model.
    bool expand(QorSharedBuffer* buffer);
    // Writes a modified model into a new image and empties the model; 0.
    int commit();
    uint32_t computeSize(uint32_t& poolStart, uint32_t& poolSize) const;
    // Writes the model into a buffer of the computed size, then loads it.
    bool write(QorSharedBuffer* buffer, uint32_t poolStart);
    // Null, or the other text already held under the same name hash.
    const QorString* registerKey(const QorString& text);
    using QorRes::getKey;
    QorString getKey(uint32_t hash) const;
    void unload();

    static uint32_t paragraphHash(const char* label, int32_t page, const char* key);
    static QorString paragraphKey(const char* label, int32_t page, const char* key);
    static void appendString(uint8_t* buffer, uint32_t& offset, const QorString& text);
    static bool checkMagic(uint32_t word, bool& swapped);

    // Lookups in the held image; null when not found or nothing is held.
    const char* findParagraph(const char* label, int32_t page, const char* key) const;
    // Index of the section record of the label hash, or kNone.
    uint32_t findSection(uint32_t labelHash) const;
    uint32_t findParagraphRecord(uint32_t hash) const;

    uint32_t getModified() const { return mModified; }
    void setModified(uint32_t modified) { mModified = modified; }
    std::map<uint32_t, cTextSection::SPtr>& getSections() { return mSections; }
    const std::map<uint32_t, QorString>& getKeys() const { return mKeys; }
    QorSharedBuffer* getBuffer() const { return mBuffer.get(); }

    // The packed tree over records sorted by ascending hash: `order` receives,
    // per stored position, the index of the sorted record stored there, and
    // `left`/`right` the children's stored positions (kNone for none).
    static void buildTree(uint32_t count, std::vector<uint32_t>& order, std::vector<uint32_t>& left,
                          std::vector<uint32_t>& right);

private:
    uint32_t word(const uint8_t* at, uint32_t index) const;
    const char* stringAt(uint32_t offset) const;
    uint32_t searchTree(const uint8_t* table, uint32_t count, uint32_t recordSize, uint32_t hash) const;

    uint32_t mModified = 0;
    std::map<uint32_t, cTextSection::SPtr> mSections;
    std::map<uint32_t, QorString> mKeys;
    QorSharedBuffer::SPtr mBuffer;
    const uint8_t* mHeader = nullptr;
    const uint8_t* mDirectory = nullptr;
    const uint8_t* mKeyTable = nullptr;
    const uint8_t* mSectionTable = nullptr;
    const uint8_t* mPageTable = nullptr;
    const uint8_t* mParagraphTree = nullptr;
    // Record counts of the held image's tables.
    uint32_t mKeyCount = 0;
    uint32_t mSectionCount = 0;
    uint32_t mPageCount = 0;
    uint32_t mParagraphCount = 0;
};

class cTextResUpdater : public QorResUpdater {
public:
    cTextResUpdater(uint32_t nameHash, QorSharedBuffer* buffer);
    ~cTextResUpdater() override;

    cTextRes* getResource() const { return mRes.get(); }

private:
    cTextRes::SPtr mRes;
};

// The file engine's handler of the kind "tb2"; the game registers it at boot.
QorResKindHandler makeTextResKindHandler();
void registerTextResKind(QorSFileEng& fileEng);
