#pragma once
// Sets of small enumerated kinds packed into 32-bit words (kind n is bit
// n mod 32 of word n / 32), and a pair of such sets picked by an index.

#include <cstdint>

template <class E, uint32_t N> class OzrcFlag {
public:
    static constexpr uint32_t kWordCount = (N + 31) / 32;

    OzrcFlag() = default;
    // True sets every bit of every word, those past N included.
    explicit OzrcFlag(bool all) {
        if (all) setAll();
    }
    explicit OzrcFlag(E kind) { set(kind); }
    OzrcFlag(E first, E second) {
        set(first);
        set(second);
    }

    // Kinds outside 0 .. N-1 change nothing and test false.
    void set(E kind) {
        if (valid(kind)) mWords[word(kind)] |= bit(kind);
    }
    void reset(E kind) {
        if (valid(kind)) mWords[word(kind)] &= ~bit(kind);
    }
    void reset(E first, E second) {
        reset(first);
        reset(second);
    }
    bool test(E kind) const { return valid(kind) && (mWords[word(kind)] & bit(kind)) != 0; }
    bool contains(E kind) const { return test(kind); }
    // Sets the kind; answers its bit within its word (0 for a kind outside the set).
    uint32_t add(E kind) {
        set(kind);
        return valid(kind) ? bit(kind) : 0;
    }
    // Whether the sets share a kind; words are tested in order.
    bool intersects(const OzrcFlag& other) const {
        for (uint32_t i = 0; i < kWordCount; ++i)
            if (mWords[i] & other.mWords[i]) return true;
        return false;
    }
    // Takes away every kind of the other set.
    OzrcFlag& remove(const OzrcFlag& other) {
        for (uint32_t i = 0; i < kWordCount; ++i) mWords[i] &= ~other.mWords[i];
        return *this;
    }
    void assign(E kind, bool on) { on ? set(kind) : reset(kind); }
    void setAll() {
        for (uint32_t& w : mWords) w = 0xFFFFFFFFu;
    }
    void clear() {
        for (uint32_t& w : mWords) w = 0;
    }

    uint32_t getWord(uint32_t index) const { return index < kWordCount ? mWords[index] : 0; }
    OzrcFlag& operator|=(const OzrcFlag& other) {
        for (uint32_t i = 0; i < kWordCount; ++i) mWords[i] |= other.mWords[i];
        return *this;
    }
    friend OzrcFlag operator|(OzrcFlag a, const OzrcFlag& b) { return a |= b; }
    friend bool operator==(const OzrcFlag& a, const OzrcFlag& b) {
        for (uint32_t i = 0; i < kWordCount; ++i)
            if (a.mWords[i] != b.mWords[i]) return false;
        return true;
    }

    uint32_t mWords[kWordCount] = {};

private:
    static bool valid(E kind) { return static_cast<int64_t>(kind) >= 0 && static_cast<int64_t>(kind) < N; }
    static uint32_t word(E kind) { return static_cast<uint32_t>(kind) / 32; }
    static uint32_t bit(E kind) { return 1u << (static_cast<uint32_t>(kind) % 32); }
};

template <class Index, uint32_t Count, class Flag> class OzrcFlagTbl {
public:
    OzrcFlagTbl() = default;
    // True fills every set with ones, false leaves them empty.
    explicit OzrcFlagTbl(bool all) {
        if (all)
            for (Flag& f : mFlags) f.setAll();
    }
    virtual ~OzrcFlagTbl() = default;
    OzrcFlagTbl(const OzrcFlagTbl&) = default;
    OzrcFlagTbl& operator=(const OzrcFlagTbl&) = default;

    Flag& operator[](Index index) { return mFlags[static_cast<uint32_t>(index)]; }
    const Flag& operator[](Index index) const { return mFlags[static_cast<uint32_t>(index)]; }
    void clear() {
        for (Flag& f : mFlags) f.clear();
    }

    Flag mFlags[Count];
};
