#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/font/QorSFontEng.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndView.h"
#include "game/frame/cApplication.h"
#include "game/frame/cWndKeySettings.h"
#include "tests/game/app/AppFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kJ = 10;

QorJSONValue::SPtr parse(const char* text) {
    QorJSONValue::SPtr root(new QorJSONValue);
    EXPECT_TRUE(QorJSONDecoder::parseText(*root, text, std::char_traits<char>::length(text)));
    return root;
}

std::string text(const QorJSONValue* value) {
    return value ? value->getValue().getText() : "(missing)";
}

std::vector<std::string> childNames(const QorJSONValue& value) {
    std::vector<std::string> names;
    for (const auto& child : value.getChildList()) names.push_back(child->getName().getText());
    return names;
}

class KeySettings : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        QorSFontEng::create();
        mInput->addDevice(16, "pad");
        app = std::make_shared<cApplication>();
        QorGameApplication::setCurrent(app);
    }
    void TearDown() override {
        tool.reset();
        app.reset();
        AppFixture::TearDown();
        QorSFontEng::destroy();
        getEngineSettings().reset();
    }
    void open(const QorJSONValue* settings = nullptr) { tool = cWndKeySettings::create(app, settings); }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) QorSWndEng::getInstance()->update();
    }
    QorWndButton* binding(const char* name) {
        for (int i = 0; i < cWndKeySettings::kBindingCount; ++i)
            if (tool->getBindingButton(i)->getTag() == name) return tool->getBindingButton(i);
        return nullptr;
    }
    void press(const char* tag) {
        if (QorWndButton* button = binding(tag)) return button->click(0);
        QorWnd* other = new QorWnd(tool->getWindow()->getClientView()); // the tree owns it
        other->mTag = tag;
        QorWnd::QorHandler::SPtr handler = tool->getWindow()->getHandlers().back();
        handler->onClick(other, 0);
    }
    const QorJSONValue* working(const char* device, const char* button) const {
        return tool->mWorkingSettings->getChild("Devices")->getChild(device)->findChild(button);
    }
    std::string caption(const char* name) { return binding(name)->mCaption.getText(); }
    std::string armed() const { return tool->mArmedBinding.getValue().getText(); }

    std::shared_ptr<cApplication> app;
    cWndKeySettings::SPtr tool;
};

TEST_F(KeySettings, LoadingFillsTheKeyboardWithTheBackEndsDefaults) {
    struct Case {
        int32_t backEnd;
        std::vector<std::string>
            values; // ActionLeft, ActionJump, ActionShot, ActionAttack03, Decide, Cancel, RStkLeft
    };
    const char* const names[] = {"ActionLeft", "ActionJump", "ActionShot", "ActionAttack03",
                                 "Decide",     "Cancel",     "RStkLeft"};
    for (const Case& c : {Case{1, {"2/32", "12", "14", "", "12", "13", "36"}},
                          Case{0, {"47/32", "0", "2", "", "0", "1", "38"}}}) {
        SCOPED_TRACE(c.backEnd);
        getEngineSettings().padBackEnd = c.backEnd;
        open();
        const QorJSONValue& saved = *tool->mSavedSettings;
        EXPECT_STREQ(saved.getName().getText(), "KeySettings");
        EXPECT_EQ(saved.getChild("CurrentDeviceId")->getValue().getInt(), 0);
        EXPECT_EQ(childNames(*saved.getChild("Devices")), std::vector<std::string>{"0"});
        const QorJSONValue& keyboard = *saved.getChild("Devices")->getChild("0");
        ASSERT_EQ(keyboard.getChildCount(), 52u);
        EXPECT_STREQ(keyboard.getChildList().front()->getName().getText(), "LStkLeft");
        EXPECT_STREQ(keyboard.getChildList().back()->getName().getText(), "Debug1");
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(text(keyboard.findChild(names[i])), c.values[i]);
        EXPECT_NE(tool->mWorkingSettings.get(), tool->mSavedSettings.get());
        EXPECT_EQ(text(working("0", "ActionJump")), c.values[1]);
    }

    // A tree with a keyboard keeps it as it is, under the tool's own name.
    QorJSONValue::SPtr given = parse(R"({"CurrentDeviceId":16,"Devices":{"0":{"BtnA":"5"}}})");
    given->setName("Other");
    open(given.get());
    EXPECT_STREQ(tool->mSavedSettings->getName().getText(), "KeySettings");
    EXPECT_EQ(childNames(*tool->mSavedSettings->getChild("Devices")->getChild("0")),
              std::vector<std::string>{"BtnA"});
    EXPECT_EQ(text(working("0", "BtnA")), "5");
    EXPECT_EQ(tool->mWorkingSettings->getChild("CurrentDeviceId")->getValue().getInt(), 16);
    EXPECT_EQ(given->getChild("Devices")->getChild("0")->getChildCount(), 1u) << "the given tree is copied";
}

TEST_F(KeySettings, CaptureTakesTheNextNewlyPressedKeyAndMovesOn) {
    open();
    EXPECT_EQ(caption("Action_Jump"), "アクション操作：ジャンプ [L]") << "the first code of the default";
    keys({kJ});
    keys({kJ}); // held before the binding is armed
    press("Action_Jump");
    frames();
    EXPECT_EQ(text(working("0", "ActionJump")), "12") << "a held key is not taken";
    keys({});
    frames();
    keys({kJ});
    frames();
    const QorJSONValue* jump = working("0", "ActionJump");
    EXPECT_EQ(jump->getValue().getInt(), kJ);
    EXPECT_EQ(caption("Action_Jump"), "アクション操作：ジャンプ [J]");
    EXPECT_EQ(armed(), "Action_Dash");
    EXPECT_EQ(QorSWndEng::getInstance()->getFocus(), binding("Action_Dash"));

    // The last binding hands over to the first.
    press("C_Debug1");
    keys({});
    keys({1});
    frames();
    EXPECT_EQ(working("0", "Debug1")->getValue().getInt(), 1);
    EXPECT_EQ(armed(), "Action_Left");
    EXPECT_EQ(QorSWndEng::getInstance()->getFocus(), binding("Action_Left"));

    // A pad shows its codes as buttons; a pad without members gets them.
    tool->getDevicePullDown()->selectByName("16", true);
    EXPECT_EQ(tool->mWorkingSettings->getChild("CurrentDeviceId")->getValue().getInt(), 16);
    press("Action_Jump");
    mInput->getKeyState(16).setKey(12, true);
    frames();
    EXPECT_EQ(working("16", "ActionJump")->getValue().getInt(), 12);
    EXPECT_EQ(caption("Action_Jump"), "アクション操作：ジャンプ [Button12]");
    EXPECT_EQ(text(working("0", "ActionJump")), "10") << "the keyboard is untouched";

    // Back on the keyboard, a code without a name.
    tool->mWorkingSettings->getChild("Devices")->getChild("0")->getChild("ActionDash")->getValue() =
        int64_t(100);
    tool->getDevicePullDown()->selectByName("0", true);
    EXPECT_EQ(caption("Action_Jump"), "アクション操作：ジャンプ [J]");
    EXPECT_EQ(caption("Action_Dash"), "アクション操作：ダッシュ [Inv]");
}

TEST_F(KeySettings, OkCommitsCancelDropsAndClosingHides) {
    open();
    QorWndFrame* window = tool->getWindow();
    press("Action_Jump");
    keys({kJ});
    frames();

    press("ok");
    EXPECT_EQ(armed(), "ok");
    EXPECT_TRUE(window->mVisible) << "another tag only arms";

    press("OK");
    EXPECT_FALSE(window->mVisible);
    EXPECT_EQ(text(tool->mSavedSettings->getChild("Devices")->getChild("0")->findChild("ActionJump")), "10");
    const ButtonCodeMap& keyboard = app->getKeyboardMap().mButtons;
    EXPECT_EQ(keyboard.counts[ActionJump], 1);
    EXPECT_EQ(keyboard.codes[ActionJump][0], kJ);
    ASSERT_NE(app->getSettings().get(), nullptr);
    EXPECT_NE(app->getSettings()->findChild("WndMain"), nullptr);

    // Edits after "OK" stay apart from the committed tree until the next "OK".
    window->mVisible = 1;
    press("Action_Shot");
    keys({});
    keys({kJ});
    frames();
    EXPECT_EQ(working("0", "ActionShot")->getValue().getInt(), kJ);
    press("Cancel");
    EXPECT_FALSE(window->mVisible);
    EXPECT_EQ(text(working("0", "ActionShot")), "14");
    EXPECT_EQ(text(tool->mSavedSettings->getChild("Devices")->getChild("0")->findChild("ActionShot")), "14");
    EXPECT_EQ(caption("Action_Shot"), "アクション操作：ショット [N]");

    // The close button hides the window; holder and trees stay.
    window->mVisible = 1;
    EXPECT_FALSE(window->queryClose());
    EXPECT_FALSE(window->mVisible);
    frames();
    EXPECT_EQ(tool->getWindow(), window);
    EXPECT_NE(tool->mSavedSettings.get(), nullptr);
}

} // namespace
