#include "game/text/cTalkCmd.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

enum Command {
    kNoText,
    kWait,
    kClose,
    kAuto,
    kFocus,
    kName,
    kChara,
    kSe,
    kSeStop,
    kGetSe,
    kBgm,
    kPostBgm,
    kBgmWait,
    kImg,
    kBg,
    kFadeIn,
    kFadeOut,
    kLogo,
    kEnding,
    kCommandCount
};

static_assert(kCommandCount == kTalkCommandCount);

// In matching order.
const char* const kWords[kCommandCount] = {
    "notext", "wait",    "close",   "auto", "focus", "name",   "chara",   "se",   "sestop", "getse",
    "bgm",    "postbgm", "bgmwait", "img",  "bg",    "fadein", "fadeout", "logo", "ending"};
// Arguments each command reads; more are skipped.
const uint32_t kArgCounts[kCommandCount] = {0, 1, 0, 1, 1, 2, 2, 2, 2, 1, 4, 4, 0, 1, 1, 2, 2, 0, 0};

uint32_t hashOf(const std::string& text) {
    return calcNameHash(text.c_str(), text.size());
}

// Decimal digits; anything else is ignored, except one '.' where a fraction is allowed.
float parseNumber(const std::string& text, bool fraction) {
    double value = 0.0, scale = 1.0;
    bool afterPoint = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10.0 + (c - '0');
            if (afterPoint) scale *= 10.0;
        } else if (c == '.' && fraction && !afterPoint) {
            afterPoint = true;
        }
    }
    return static_cast<float>(value / scale);
}

uint32_t parseInteger(const std::string& text) {
    uint32_t value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = value * 10u + static_cast<uint32_t>(c - '0');
    return value;
}

// A hash of the name, 0 for the word that names nothing.
uint32_t hashOrNone(const std::string& text, const char* none) {
    return text == none ? 0 : hashOf(text);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void resetWords(cTalkCmdAnalyzor* const* matchers, int count) {
    for (int i = 0; i < count; ++i) matchers[i]->reset();
}

// Feeds one character of a command word (blanks are skipped); false at the
// word's end, "/" or ">".
bool feedWord(char c, cTalkCmdAnalyzor* const* matchers, int count) {
    if (c == '/' || c == '>') return false;
    if (!isBlank(c))
        for (int i = 0; i < count; ++i) matchers[i]->feed(c);
    return true;
}

// The first matcher that matched, or -1.
int matchedWord(const cTalkCmdAnalyzor* const* matchers, int count) {
    for (int i = 0; i < count; ++i)
        if (matchers[i]->isMatched()) return i;
    return -1;
}

void applyBgm(cTalkBgm& bgm, const std::vector<std::string>& args) {
    bgm.mName = hashOf(args[0]);
    for (size_t i = 1; i < args.size() && i < 4; ++i)
        bgm.mParams[i - 1] = static_cast<float>(parseInteger(args[i]));
}

// A command that takes arguments but got none has no effect.
void apply(int command, const std::vector<std::string>& args, cTalkPageState& state) {
    if (args.empty()) {
        if (command == kAuto) state.mAutoTime = 60.0f;
        return;
    }
    const std::string& first = args[0];
    switch (command) {
    case kWait:
        state.mWaitTime = parseNumber(first, true);
        break;
    case kAuto:
        state.mAutoTime = parseNumber(first, true);
        break;
    case kFocus:
        state.mFocus = parseInteger(first);
        break;
    case kName:
    case kChara: {
        const uint32_t slot = parseInteger(first);
        if (args.size() < 2 || slot > 2) break;
        if (command == kName) {
            state.mSlots[slot].mName = hashOrNone(args[1], "デフォルト");
        } else {
            state.mSlots[slot].mChara = hashOrNone(args[1], "なし");
            state.mSlots[slot].mName = 0;
        }
        break;
    }
    case kSe:
        state.mSeList.emplace_back(hashOf(first),
                                   args.size() > 1 ? hashOf(args[1]) : calcNameHash("通常テキスト"));
        break;
    case kSeStop:
        state.mSeStopList.emplace_back(hashOf(first), args.size() > 1 ? parseInteger(args[1]) : 30u);
        break;
    case kGetSe:
        state.mGetSe = hashOf(first);
        break;
    case kBgm:
        applyBgm(state.mBgm, args);
        break;
    case kPostBgm:
        applyBgm(state.mPostBgm, args);
        break;
    case kImg:
        state.mImage = hashOrNone(first, "なし");
        break;
    case kBg:
        state.mBackground = hashOrNone(first, "なし");
        break;
    case kFadeIn:
    case kFadeOut:
        state.mFadeKind = command == kFadeIn ? 1 : 2;
        state.mFadeTime = static_cast<float>(parseInteger(first));
        state.mFadeColor = args.size() > 1 ? hashOf(args[1]) : calcNameHash("黒");
        break;
    default:
        break;
    }
}

void applyFlag(int command, cTalkPageState& state) {
    switch (command) {
    case kNoText:
        state.mNoText = 1;
        break;
    case kClose:
        state.mClose = 1;
        break;
    case kBgmWait:
        state.mBgmWait = 1;
        break;
    case kLogo:
        state.mLogo = 1;
        break;
    case kEnding:
        state.mEnding = 1;
        break;
    default:
        break;
    }
}

} // namespace

cTalkCmdAnalyzor::~cTalkCmdAnalyzor() = default;

void cTalkCmdAnalyzor::feed(char character) {
    if (mMatching && (mCount >= mWord.getByteLength() || mWord.getText()[mCount] != character)) mMatching = 0;
    // Past the longest word the count only has to stay past it.
    if (mCount < UINT8_MAX) ++mCount;
}

bool cTalkCmdAnalyzor::isMatched() const {
    return mMatching && mCount == mWord.getByteLength();
}

cTalkPageState::cTalkPageState() {
    resetPage();
}

void cTalkPageState::resetPage() {
    mNoText = 0;
    mClose = 0;
    mWaitTime = 0.0f;
    mAutoTime = kNoAuto;
    mSeList.clear();
    mSeStopList.clear();
    mGetSe = 0;
    mBgm = cTalkBgm();
    mPostBgm = cTalkBgm();
    mBgmWait = 0;
    mFadeKind = 0;
    mFadeTime = 30.0f;
    mFadeColor = calcNameHash("黒");
    mLogo = 0;
    mEnding = 0;
}

const char* getTalkCommandWord(int index) {
    return index >= 0 && index < kCommandCount ? kWords[index] : "";
}

void scanTalkPage(const char* tag, cTalkPageState& state) {
    cTalkCmdAnalyzor words[kCommandCount];
    cTalkCmdAnalyzor* matchers[kCommandCount];
    for (int i = 0; i < kCommandCount; ++i) {
        words[i].setWord(kWords[i]);
        matchers[i] = &words[i];
    }
    scanTalkPage(tag, state, matchers);
}

void scanTalkPage(const char* tag, cTalkPageState& state, cTalkCmdAnalyzor* const* matchers) {
    state.resetPage();
    if (!tag) return;

    enum { kOutside, kWord, kArgs } mode = kOutside;
    int command = -1;
    std::vector<std::string> args;
    std::string arg;
    for (const char* p = tag; *p; ++p) {
        const char c = *p;
        if (c == '<') {
            // A new tag drops whatever was open.
            mode = kWord;
            resetWords(matchers, kCommandCount);
            args.clear();
            arg.clear();
            continue;
        }
        if (mode == kOutside) continue;
        if (mode == kWord) {
            if (feedWord(c, matchers, kCommandCount)) continue;
            command = matchedWord(matchers, kCommandCount);
            if (command < 0) {
                mode = kOutside;
            } else if (kArgCounts[command] == 0) {
                applyFlag(command, state);
                mode = kOutside;
            } else if (c == '>') {
                apply(command, args, state);
                mode = kOutside;
            } else {
                mode = kArgs;
            }
            continue;
        }
        // Arguments.
        if (c != '/' && c != '>') {
            arg += c;
            continue;
        }
        args.push_back(arg);
        arg.clear();
        if (c == '>' || args.size() == kArgCounts[command]) {
            apply(command, args, state);
            mode = kOutside;
        }
    }
}

QorString talkPageLabel(const char* base, int32_t number, int32_t page) {
    QorString label;
    label.format("%s%02d_%02d", base, number, page);
    return label;
}

cTalkPrescan prescanTalkSequence(const QorJSONValue& file, const char* base, int32_t number) {
    cTalkPrescan result;
    std::set<uint32_t> found[3];
    cTalkCmdAnalyzor words[3] = {cTalkCmdAnalyzor("chara"), cTalkCmdAnalyzor("img"), cTalkCmdAnalyzor("bg")};
    cTalkCmdAnalyzor* const matchers[3] = {&words[0], &words[1], &words[2]};
    for (int32_t page = 0; page < 100; ++page) {
        const QorJSONValue* entry = file.findChild(talkPageLabel(base, number, page));
        if (!entry) break;
        ++result.mPageCount;
        const QorJSONValue* tagValue = entry->findChild("tag");
        if (!tagValue) continue;
        const std::string tag = tagValue->getValue().getText();

        enum { kOutside, kWord, kArgs } mode = kOutside;
        int kind = -1;
        uint32_t slash = 0;
        std::string name;
        auto take = [&] {
            if (name != "なし") found[kind].insert(hashOf(name));
            mode = kOutside;
        };
        for (char c : tag) {
            if (c == '<') {
                mode = kWord;
                resetWords(matchers, 3);
                continue;
            }
            if (mode == kOutside) continue;
            if (mode == kWord) {
                if (feedWord(c, matchers, 3)) continue;
                kind = matchedWord(matchers, 3);
                mode = (kind < 0 || c == '>') ? kOutside : kArgs;
                slash = 1;
                name.clear();
                continue;
            }
            // The name is the chara's second argument, the img's or bg's first;
            // it ends where the page scan ends it, so both see the same name.
            const uint32_t wanted = kind == 0 ? 2 : 1;
            if (c == '/' || c == '>') {
                if (slash == wanted)
                    take();
                else if (c == '>')
                    mode = kOutside;
                ++slash;
            } else if (slash == wanted) {
                name += c;
            }
        }
    }
    std::vector<uint32_t>* lists[3] = {&result.mCharas, &result.mImages, &result.mBackgrounds};
    for (int i = 0; i < 3; ++i) lists[i]->assign(found[i].begin(), found[i].end());
    return result;
}
