#include "game/frame/CellOptionTable.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

int hexDigit(char c) {
    c = lower(c);
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Follows one keyword through a token: spoiled by any other character.
struct KeywordMatcher {
    const char* keyword;
    int matched = 0;
    bool spoiled = false;

    void feed(char c) {
        if (spoiled) return;
        if (keyword[matched] != '\0' && lower(c) == keyword[matched])
            ++matched;
        else
            spoiled = true;
    }
    bool isWhole() const { return !spoiled && keyword[matched] == '\0'; }
};

class RuleParser {
public:
    CellRule parse(const char* text) {
        startToken();
        for (const char* p = text;; ++p) {
            const char c = *p;
            if (c == '\0' || c == ',') {
                endToken();
                if (c == '\0') break;
                startToken();
            } else if (!isBlank(c)) {
                feed(c);
            }
        }
        return mRule;
    }

private:
    enum class State { kToken, kEffect, kSec, kSkip };

    void startToken() {
        mState = State::kToken;
        mSecMatcher = {"sec"};
        mInfMatcher = {"inf"};
        mHex = 0;
        mDecimal = 0;
    }

    void feed(char c) {
        switch (mState) {
        case State::kToken:
            if (c == '=') {
                mState = mSecMatcher.isWhole()   ? State::kSec
                         : mInfMatcher.isWhole() ? State::kSkip
                                                 : State::kEffect;
                return;
            }
            mSecMatcher.feed(c);
            mInfMatcher.feed(c);
            if (const int digit = hexDigit(c); digit >= 0) mHex = mHex * 16 + uint32_t(digit);
            return;
        case State::kEffect:
        case State::kSec:
            if (c >= '0' && c <= '9') mDecimal = mDecimal * 10 + uint32_t(c - '0');
            return;
        case State::kSkip:
            return;
        }
    }

    void endToken() {
        switch (mState) {
        case State::kToken:
            if (mInfMatcher.isWhole()) mRule.inf = 1;
            return;
        case State::kEffect:
            mRule.chip = mHex;
            mRule.effect = mDecimal;
            return;
        case State::kSec:
            mRule.sec = mDecimal;
            return;
        case State::kSkip:
            return;
        }
    }

    CellRule mRule;
    State mState = State::kToken;
    KeywordMatcher mSecMatcher{"sec"};
    KeywordMatcher mInfMatcher{"inf"};
    uint32_t mHex = 0;
    uint32_t mDecimal = 0;
};

std::vector<CellOptionEntry> buildTable() {
    // Two entries share these rules with their own debris.
    const std::initializer_list<const char*> shared = {"0100=1,INF", "0230=4,INF", "0310=5,INF",
                                                       "0390=9",     "03B0=6,INF", "0450=1,INF",
                                                       "0470=3,INF", "0480=7,INF", "0490=1,INF"};
    return {
        parseCellRules(0x658F2E61, {"0100=1,SEC=8,INF",
                                    "01A0=1,SEC=6,INF",
                                    "01B0=14,SEC=10,INF",
                                    "01C0=3",
                                    "01F0=8,INF",
                                    "0210=1,INF",
                                    "0352=2,INF",
                                    "0360=1,SEC=2,INF",
                                    "0390=1,INF",
                                    "03B0=1,SEC=2,INF",
                                    "03CD=11,SEC=10,INF",
                                    "03D9=12,INF",
                                    "03E0=3,SEC=10,INF",
                                    "0432=1,SEC=10,INF",
                                    "0445=3,INF",
                                    "045B=12,INF",
                                    "046B=13,INF",
                                    "0470=5,INF",
                                    "04C0=4",
                                    "04CC=4,INF",
                                    "04D0=6",
                                    "04EF=7,SEC=6",
                                    "04F0=1,SEC=10,INF",
                                    "04FB=9,SEC=5,INF"}),
        parseCellRules(0x658F2E61, {"0100=8,INF"}),
        parseCellRules(0, {}),
        parseCellRules(0x895A430B, {"0100=4,INF", "460=5,INF"}),
        parseCellRules(0x895A430B, {"0100=1,INF"}),
        parseCellRules(0x895A430B, {"0100=1,INF"}),
        parseCellRules(0xAD2557B5, {"0100=1,INF", "0171=2,INF"}),
        parseCellRules(0xAD2557B5, {"0100=2,INF", "0460=3,INF", "04A0=4,INF"}),
        parseCellRules(0xAD2557B5, {"0100=2,INF"}),
        parseCellRules(0xD0F06C5F, shared),
        parseCellRules(0xD0F06C5F, {"0100=8"}),
        parseCellRules(0, {}),
        parseCellRules(0xF4BB8109, {"0100=1,INF", "0260=2,INF", "0280=3,INF", "02e0=4,SEC=5,INF",
                                    "03b0=6,SEC=5,INF", "0470=7", "04A0=8", "04C0=9", "04F0=2"}),
        parseCellRules(0xF4BB8109, {"0100=1,INF", "0260=2,INF", "0280=3,INF", "02e0=4,SEC=5,INF",
                                    "03b0=6,SEC=5,INF", "0470=7"}),
        parseCellRules(0xF4BB8109, {"0100=1,INF", "0190=5,INF"}),
        parseCellRules(0x188695B3, {"0100=1,SEC=2,INF"}),
        parseCellRules(0x188695B3, {"0100=1,SEC=2,INF"}),
        parseCellRules(0x188695B3, {"0100=1,SEC=2,INF", "04A0=3,INF"}),
        parseCellRules(0x3C51AA5D, {"0100=1,INF", "0250=4,SEC=3,INF", "02ED=1,INF", "03E0=2,INF"}),
        parseCellRules(0x3C51AA5D, {"0100=1,INF"}),
        parseCellRules(0x3C51AA5D, {"0100=5,INF"}),
        parseCellRules(0x601CBF07,
                       {"0100=2,SEC=6,INF", "015E=5", "016C=4", "0180=1,INF", "0300=2,SEC=6,INF"}),
        parseCellRules(0x601CBF07,
                       {"0100=2,SEC=6,INF", "017E=4", "01A0=5", "01B0=1,INF", "03A0=2,SEC=6,INF"}),
        parseCellRules(0x601CBF07, {"0100=3,SEC=6,INF", "0480=7,SEC=6,INF"}),
        parseCellRules(0x83E7D3B1, shared),
        parseCellRules(0x83E7D3B1, {"0100=8,INF"}),
        parseCellRules(0, {}),
        parseCellRules(0xF89E7B59, {"0100=1"}),
        parseCellRules(0, {}),
        parseCellRules(0, {}),
        parseCellRules(0x1C699003, {"0100=5", "0150=1,INF", "03C0=3,INF", "0490=4,INF"}),
        parseCellRules(0x1C699003, {"0100=1,INF"}),
        parseCellRules(0x1C699003, {"0100=1,INF"}),
        parseCellRules(0x4034A4AD, {"0100=1,INF", "01D0=7,INF", "0340=3,INF", "0420=6,INF"}),
        parseCellRules(0x4034A4AD, {"0100=9,INF", "0140=8,INF"}),
        parseCellRules(0, {}),
        parseCellRules(0x1C699003, {"0100=1"}),
        parseCellRules(0x1C699003, {"0100=1"}),
    };
}

// Built among the static initialisations, as the game's start-up expects.
[[maybe_unused]] const bool kTableBuilt = (cellOptionTable(), true);

} // namespace

CellRule parseCellRule(const char* rule) {
    return rule ? RuleParser().parse(rule) : CellRule{};
}

CellOptionEntry parseCellRules(uint32_t debrisResource, std::initializer_list<const char*> rules) {
    CellOptionEntry entry{debrisResource, {}};
    for (const char* rule : rules) entry.rules.push_back(parseCellRule(rule));
    return entry;
}

const std::vector<CellOptionEntry>& cellOptionTable() {
    static const std::vector<CellOptionEntry> table = buildTable();
    return table;
}
