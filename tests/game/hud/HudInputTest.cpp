#include "game/hud/HudInput.h"

#include "engine/core/QorNameHash.h"
#include "tests/game/hud/HudFixture.h"

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Pad codes and keyboard codes of the buttons under test.
constexpr uint8_t kPadDecide = 5, kPadCancel = 6, kPadDown = 7;
constexpr uint8_t kKeyDecide = 20, kKeyCancel = 21, kKeyDown = 22;

struct HudInput : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        PadMap& padMap = application->getPadMap();
        KeyboardMap& keyboardMap = application->getKeyboardMap();
        clearButtonMap(padMap.mButtons);
        clearButtonMap(keyboardMap.mButtons);
        padMap.mDeviceId = kPadId;
        addButtonCode(padMap.mButtons, Decide, kPadDecide);
        addButtonCode(padMap.mButtons, Cancel, kPadCancel);
        addButtonCode(padMap.mButtons, MenuDown, kPadDown);
        addButtonCode(keyboardMap.mButtons, Decide, kKeyDecide);
        addButtonCode(keyboardMap.mButtons, Cancel, kKeyCancel);
        addButtonCode(keyboardMap.mButtons, MenuDown, kKeyDown);
    }
    // Every key of both blocks released since the last frame; no override.
    void release() {
        for (QorSInputEng::QorKeyState* block : {&keyboard(), &pad()}) {
            std::memset(block->mPrevious, 0, sizeof block->mPrevious);
            std::memset(block->mCurrent, 0, sizeof block->mCurrent);
            std::fill(std::begin(block->mRepeatTimer), std::end(block->mRepeatTimer), 16.0f);
        }
        scene->mVirtualKeys->mKeyMarks.clear();
        application->getPadMap().mDeviceId = kPadId;
        save->getSystemData()[Save::kSwapConfirmOffset] = 0;
    }
    static void press(QorSInputEng::QorKeyState& block, uint8_t code) { block.mCurrent[code] = 1; }
    void mark(int32_t context, uint8_t code, uint8_t triggered, uint8_t repeated = 0) {
        scene->mVirtualKeys->mKeyMarks[context][code] = {1, triggered, repeated, 10.0f};
    }
};

TEST_F(HudInput, TheButtonTestReadsBothMapsWithSwapOverridesAndDevices) {
    struct Case {
        const char* what;
        std::function<void(HudInput&)> set;
        int32_t button;
        int32_t context;
        bool expected;
    };
    const Case cases[] = {
        {"a pad key", [](HudInput& t) { press(t.pad(), kPadDecide); }, Decide, 1, true},
        {"a keyboard key", [](HudInput& t) { press(t.keyboard(), kKeyDecide); }, Decide, 1, true},
        {"swapped: 41 reads 42's pad key",
         [](HudInput& t) {
             t.save->getSystemData()[Save::kSwapConfirmOffset] = 1;
             press(t.pad(), kPadCancel);
         },
         Decide, 1, true},
        {"swapped: 41 no longer reads its own",
         [](HudInput& t) {
             t.save->getSystemData()[Save::kSwapConfirmOffset] = 1;
             press(t.pad(), kPadDecide);
             press(t.keyboard(), kKeyDecide);
         },
         Decide, 1, false},
        {"swapped: 42 reads 41's keyboard key",
         [](HudInput& t) {
             t.save->getSystemData()[Save::kSwapConfirmOffset] = 1;
             press(t.keyboard(), kKeyDecide);
         },
         Cancel, 1, true},
        {"swapped: 40 keeps its keys",
         [](HudInput& t) {
             t.save->getSystemData()[Save::kSwapConfirmOffset] = 1;
             press(t.pad(), kPadDown);
         },
         MenuDown, 1, true},
        {"an overridden pad key answers its clear mark, pressed or not",
         [](HudInput& t) {
             press(t.pad(), kPadDecide);
             t.mark(1, kPadDecide, 0);
         },
         Decide, 1, false},
        {"an override of another context does not count",
         [](HudInput& t) {
             press(t.pad(), kPadDecide);
             t.mark(0, kPadDecide, 0);
         },
         Decide, 1, true},
        {"an overridden pad key answers its set mark, released",
         [](HudInput& t) { t.mark(1, kPadDecide, 1); }, Decide, 1, true},
        {"the same code in the keyboard map is judged by its state",
         [](HudInput& t) {
             addButtonCode(t.application->getKeyboardMap().mButtons, Decide, kPadDecide);
             press(t.keyboard(), kPadDecide);
             t.mark(1, kPadDecide, 0);
         },
         Decide, 1, true},
        {"an unknown device reads released",
         [](HudInput& t) {
             t.application->getPadMap().mDeviceId = 99;
             press(t.pad(), kPadDecide);
         },
         Decide, 1, false},
        {"an unknown device leaves the keyboard",
         [](HudInput& t) {
             t.application->getPadMap().mDeviceId = 99;
             press(t.keyboard(), kKeyDecide);
         },
         Decide, 1, true},
        {"a button without keys", [](HudInput& t) { press(t.keyboard(), kKeyDecide); }, Debug0, 1, false},
        {"a held key is no trigger",
         [](HudInput& t) {
             press(t.pad(), kPadDecide);
             t.pad().mPrevious[kPadDecide] = 1;
         },
         Decide, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        release();
        c.set(*this);
        EXPECT_EQ(isHudButtonTriggered(c.button, c.context), c.expected);
    }
}

TEST_F(HudInput, TheKeyboardActsAsTheActiveDeviceWithItsOverridesThenAsItself) {
    // Device 0 active: its keys are tested as the pad's, then as the keyboard's.
    release();
    application->getPadMap().mDeviceId = QorSInputEng::kKeyboardId;
    addButtonCode(application->getPadMap().mButtons, Decide, kKeyDecide);
    press(keyboard(), kKeyDecide);
    mark(1, kKeyDecide, 0);
    EXPECT_TRUE(isHudButtonTriggered(Decide, 1)) << "the second pass judges the key itself";
    clearButtonMap(application->getKeyboardMap().mButtons);
    EXPECT_FALSE(isHudButtonTriggered(Decide, 1));
}

TEST_F(HudInput, RepeatedFiresOnThePressAndWheneverTheRepeatTimerRunsOut) {
    release();
    QorSInputEng::QorKeyState& keys = keyboard();
    press(keys, kKeyDown);
    EXPECT_TRUE(isHudButtonRepeated(MenuDown)) << "the press";
    keys.mPrevious[kKeyDown] = 1;
    keys.mRepeatTimer[kKeyDown] = 2.0f;
    EXPECT_FALSE(isHudButtonRepeated(MenuDown)) << "held, timer running";
    keys.mRepeatTimer[kKeyDown] = 0.0f;
    EXPECT_TRUE(isHudButtonRepeated(MenuDown)) << "held, timer run out";
    keys.mCurrent[kKeyDown] = 0;
    EXPECT_FALSE(isHudButtonRepeated(MenuDown)) << "released with the timer out";

    // Menus read the repeated mark of context 1.
    mark(1, kPadDown, 0, 1);
    EXPECT_TRUE(isHudButtonRepeated(MenuDown));
    mark(1, kPadDown, 1, 0);
    EXPECT_FALSE(isHudButtonRepeated(MenuDown));
}

TEST_F(HudInput, KeyOverridesTimeOutWithTheVirtualKeys) {
    release();
    scene->mVirtualKeys->mKeyMarks[1][kPadDecide] = {1, 1, 1, 1.5f};
    step();
    EXPECT_TRUE(isHudButtonTriggered(Decide, 1)) << "the marks stay while the time lasts";
    step();
    EXPECT_FALSE(scene->mVirtualKeys->hasKeyMarks(1, kPadDecide));
    EXPECT_FALSE(isHudButtonTriggered(Decide, 1));
}

TEST(MenuKeyPairs, TheFourAxesAndNoOther) {
    struct Row {
        const char* axis;
        int32_t positive, negative;
    };
    for (const Row& row :
         {Row{"水平", 38, 37}, Row{"垂直", 40, 39}, Row{"タブ", 46, 45}, Row{"ページ", 44, 43}}) {
        SCOPED_TRACE(row.axis);
        const MenuKeyPair& pair = menuKeyPairs.at(calcNameHash(row.axis));
        EXPECT_EQ(pair.positive, row.positive);
        EXPECT_EQ(pair.negative, row.negative);
    }
    EXPECT_EQ(menuKeyPairs.size(), 4u);
    try {
        menuKeyPairs.at(calcNameHash("斜め"));
        FAIL() << "no such axis";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

TEST_F(HudInput, MenuDirectionsCountThePairsPressesAndRepeats) {
    struct Axis {
        const char* name;
        int32_t positive, negative;
    };
    for (const Axis& axis : {Axis{"水平", MenuRight, MenuLeft}, Axis{"垂直", MenuDown, MenuUp},
                             Axis{"タブ", TabNext, TabPrev}, Axis{"ページ", PageNext, PagePrev}}) {
        SCOPED_TRACE(axis.name);
        const uint32_t id = calcNameHash(axis.name);
        release();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(keys.mButtons);
        constexpr uint8_t kPlus = 40, kMinus = 41;
        addButtonCode(keys.mButtons, axis.positive, kPlus);
        addButtonCode(keys.mButtons, axis.negative, kMinus);
        QorSInputEng::QorKeyState& block = keyboard();
        EXPECT_EQ(getMenuKeyDirection(id), 0);
        press(block, kPlus);
        EXPECT_EQ(getMenuKeyDirection(id), 1) << "the press";
        block.mPrevious[kPlus] = 1;
        block.mRepeatTimer[kPlus] = 3.0f;
        EXPECT_EQ(getMenuKeyDirection(id), 0) << "held before the repeat";
        block.mRepeatTimer[kPlus] = 0.0f;
        EXPECT_EQ(getMenuKeyDirection(id), 1) << "at the repeat";
        press(block, kMinus);
        EXPECT_EQ(getMenuKeyDirection(id), 0) << "both pressed";
        block.mPrevious[kMinus] = 1;
        block.mRepeatTimer[kMinus] = 0.0f;
        EXPECT_EQ(getMenuKeyDirection(id), 0) << "both held and repeating";
        block.mCurrent[kPlus] = 0;
        save->getSystemData()[Save::kSwapConfirmOffset] = 1;
        EXPECT_EQ(getMenuKeyDirection(id), -1) << "the decide/cancel swap leaves directions alone";
    }
    const uint32_t ids[] = {kMenuAxisHorizontal, kMenuAxisVertical, kMenuAxisTab, kMenuAxisPage};
    const char* const names[] = {"水平", "垂直", "タブ", "ページ"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ids[i], calcNameHash(names[i]));
    try {
        getMenuKeyDirection(calcNameHash("斜め"));
        FAIL() << "no such axis";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

} // namespace
