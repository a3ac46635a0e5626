#include "engine/runtime/QorSInputEng.h"

#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::set<int> gHeld; // virtual keys held down

bool heldKey(int virtualKey) {
    return gHeld.count(virtualKey) != 0;
}

struct InputFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        gHeld.clear();
        platform::setKeyStateOverride(heldKey);
        input = QorSInputEng::create();
        app = QorSApplication::create();
    }
    void TearDown() override {
        QorSApplication::destroy();
        QorSInputEng::destroy();
        platform::setKeyStateOverride(nullptr);
    }
    QorSInputEng::QorKeyState& keyboard() { return input->getKeyState(QorSInputEng::kKeyboardId); }
    QorSInputEng* input = nullptr;
    QorSApplication* app = nullptr;
};

constexpr int kVkA = 65, kCodeA = 1;

} // namespace

TEST_F(InputFixture, HeldKeyTriggersOnceAndRepeatsAfterTheDelay) {
    struct Case {
        float speed;
        std::vector<int> repeatFrames;
    };
    const Case cases[] = {{1.0f, {0, 16, 20, 24, 28}}, {0.5f, {0, 32, 39, 46}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        app->speed = c.speed;
        gHeld = {kVkA};
        std::vector<int> triggers, repeats;
        for (int frame = 0; frame <= c.repeatFrames.back(); ++frame) {
            input->update();
            if (keyboard().isTrigger(kCodeA)) triggers.push_back(frame);
            if (keyboard().isRepeat(kCodeA)) repeats.push_back(frame);
        }
        EXPECT_EQ(triggers, std::vector<int>{0});
        EXPECT_EQ(repeats, c.repeatFrames);
        gHeld.clear();
        input->update();
        EXPECT_FALSE(keyboard().isOn(kCodeA));
    }
}

TEST_F(InputFixture, KeyboardCodesFollowTheirVirtualKeys) {
    struct Case {
        int virtualKey;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {46, {33, 34}}, // Delete drives both of its codes
        {5, {73}},      // extra mouse buttons
        {6, {74}},      {4, {71}}, {165, {80}}, {36, {82}}, {105, {68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        gHeld = {c.virtualKey};
        input->update();
        std::vector<int> on;
        for (int code = 0; code < QorSInputEng::kKeyCount; ++code)
            if (keyboard().isOn(code)) on.push_back(code);
        EXPECT_EQ(on, c.codes);
        EXPECT_EQ(QorSInputEng::keyCodeFromVirtualKey(c.virtualKey), c.codes.front());
        EXPECT_TRUE(QorSInputEng::isKeyDownNow(c.codes.back()));
    }
    EXPECT_EQ(QorSInputEng::keyCodeFromVirtualKey(0), 0);
    EXPECT_EQ(QorSInputEng::keyCodeFromVirtualKey(200), 0);
    EXPECT_FALSE(QorSInputEng::isKeyDownNow(83));
}

TEST(KeyNames, NameTheKeyboardCodesOnly) {
    struct Case {
        int code;
        const char* name;
    };
    for (const Case& c : {Case{0, "None"}, Case{1, "A"}, Case{10, "J"}, Case{26, "Z"}, Case{27, "Enter"},
                          Case{28, "Left arrow"}, Case{35, "Backspace"}, Case{36, "Escape"}, Case{48, "F12"},
                          Case{49, "0"}, Case{69, "Space"}, Case{81, "End"}, Case{82, "Home"}}) {
        SCOPED_TRACE(c.code);
        ASSERT_NE(QorSInputEng::getKeyName(c.code), nullptr);
        EXPECT_STREQ(QorSInputEng::getKeyName(c.code), c.name);
    }
    for (int code : {-1, 83, 127, 128}) EXPECT_EQ(QorSInputEng::getKeyName(code), nullptr) << code;
}

TEST_F(InputFixture, LosingActivationReleasesHeldKeysUntilActiveAgain) {
    gHeld = {kVkA};
    input->update();
    input->update();
    input->mWindowActive = false;
    for (int frame = 0; frame < 3; ++frame) {
        input->update();
        EXPECT_FALSE(keyboard().isOn(kCodeA));
        EXPECT_FALSE(keyboard().isTrigger(kCodeA));
        if (frame == 0) {
            EXPECT_EQ(keyboard().mPrevious[kCodeA], 1); // its last state
        }
    }

    // Read as down again once active: a fresh press.
    input->mWindowActive = true;
    input->update();
    EXPECT_TRUE(keyboard().isTrigger(kCodeA));
}

TEST_F(InputFixture, UnknownDeviceReadsTheFallbackBlock) {
    gHeld = {kVkA};
    input->update();
    QorSInputEng::QorKeyState& missing = input->getKeyState(99);
    EXPECT_NE(&missing, &keyboard());
    for (int code = 0; code < QorSInputEng::kKeyCount; ++code) EXPECT_FALSE(missing.isOn(code));
    for (float a : missing.mAnalog) EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(keyboard().isOn(-1));
    EXPECT_FALSE(keyboard().isOn(128));
}

TEST_F(InputFixture, DisabledInputFreezesEveryBlock) {
    QorSInputEng::QorVibrationRequest& request = keyboard().mVibration[0];
    request.mStrength = 1.0f;
    request.mDuration = 10.0f;
    gHeld = {kVkA};
    input->update();
    EXPECT_EQ(request.mElapsed, 1.0f);
    input->setDisabled(true);
    gHeld.clear();
    input->update();
    EXPECT_TRUE(keyboard().isTrigger(kCodeA));
    EXPECT_EQ(request.mElapsed, 1.0f);
    input->setDisabled(false);
    input->update();
    EXPECT_FALSE(keyboard().isOn(kCodeA));
}

TEST(VibrationRequest, FadesOverItsDuration) {
    struct Case {
        float strength, duration, elapsed, value;
    };
    const Case cases[] = {{0.8f, 4.0f, 0.0f, 0.8f},
                          {0.8f, 4.0f, 1.0f, 0.6f},
                          {0.8f, 4.0f, 4.0f, 0.0f},
                          {1.0f, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        QorSInputEng::QorVibrationRequest r;
        r.mStrength = c.strength;
        r.mDuration = c.duration;
        r.mElapsed = c.elapsed;
        EXPECT_FLOAT_EQ(r.getValue(), c.value);
    }
}
