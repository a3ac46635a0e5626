#pragma once
// The talk command language: the tags of a talk page ("<word/arg/...>") scan
// into the page state that the talk window stages, and a pre-scan collects
// every character, picture and background a sequence names.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"

#include <cstdint>
#include <utility>
#include <vector>

class QorJSONValue;

// Matches one command word exactly, one character at a time.
class cTalkCmdAnalyzor : public QorTSharedInstance<cTalkCmdAnalyzor> {
public:
    using SPtr = QorTSharedPointer<cTalkCmdAnalyzor>;

    cTalkCmdAnalyzor() = default;
    explicit cTalkCmdAnalyzor(const char* word) { setWord(word); }
    ~cTalkCmdAnalyzor() override;

    void setWord(const char* word) { mWord = word; }
    void reset() {
        mCount = 0;
        mMatching = 1;
    }
    void feed(char character);
    bool isMatched() const;

private:
    QorString mWord;
    uint8_t mCount = 0;
    uint8_t mMatching = 1;
};

struct cTalkBgm {
    uint32_t mName = 0;
    float mParams[3] = {0.0f, 60.0f, 0.0f};
};

struct cTalkSlot {
    uint32_t mName = 0;
    uint32_t mChara = 0;
};

// What a page's tag stages. mFocus, mSlots, mImage and mBackground carry over
// to the following pages; everything else is reset before each page.
struct cTalkPageState {
    static constexpr float kNoAuto = 65535.0f;

    cTalkPageState();
    void resetPage();

    uint8_t mNoText = 0;
    uint8_t mClose = 0;
    float mWaitTime = 0.0f;
    float mAutoTime = kNoAuto;
    uint32_t mFocus = 0;
    cTalkSlot mSlots[3];
    std::vector<std::pair<uint32_t, uint32_t>> mSeList;     // sound, timing
    std::vector<std::pair<uint32_t, uint32_t>> mSeStopList; // sound, frames
    uint32_t mGetSe = 0;
    cTalkBgm mBgm;
    cTalkBgm mPostBgm;
    uint8_t mBgmWait = 0;
    uint32_t mImage = 0;
    uint32_t mBackground = 0;
    uint8_t mFadeKind = 0; // 0 none, 1 in, 2 out
    float mFadeTime = 30.0f;
    uint32_t mFadeColor = 0;
    uint8_t mLogo = 0;
    uint8_t mEnding = 0;
};

inline constexpr int kTalkCommandCount = 19;
// The command words in matching order ("notext", "wait", ... "ending"); "" past them.
const char* getTalkCommandWord(int index);

// Resets the page's fields, then applies every command of the tag.
void scanTalkPage(const char* tag, cTalkPageState& state);
// The same with the caller's matchers, one per command word in matching order.
void scanTalkPage(const char* tag, cTalkPageState& state, cTalkCmdAnalyzor* const* matchers);

struct cTalkPrescan {
    int32_t mPageCount = 0;
    // Distinct name hashes, ascending.
    std::vector<uint32_t> mCharas;
    std::vector<uint32_t> mImages;
    std::vector<uint32_t> mBackgrounds;
};

// The label of page `page` of sequence `number` with base name `base`.
QorString talkPageLabel(const char* base, int32_t number, int32_t page);
// Counts the pages up to the first missing label (at most 100) and collects
// the charas, imgs and bgs their tags name.
cTalkPrescan prescanTalkSequence(const QorJSONValue& file, const char* base, int32_t number);
