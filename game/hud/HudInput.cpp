#include "game/hud/HudInput.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"

namespace {

// The button's keys in a map; a count past the map's four places reads four.
struct ButtonKeys {
    const uint8_t* codes;
    uint8_t count;
};

ButtonKeys keysOf(const ButtonCodeMap& map, int32_t button) {
    const uint8_t count = map.counts[button];
    return {map.codes[button], count < 4 ? count : uint8_t(4)};
}

} // namespace

bool isHudKeyTriggered(const QorSInputEng::QorKeyState& block, uint8_t code) {
    return block.isTrigger(code);
}

bool isHudKeyTriggeredOrRepeated(const QorSInputEng::QorKeyState& block, uint8_t code) {
    return block.isRepeat(code);
}

bool testHudButton(int32_t button, HudKeyTest keyTest, HudVirtualKeyTest virtualTest, int32_t context) {
    if (button < 0 || button >= kLogicalButtonCount) return false;
    if (cApplication::isButtonSwapped()) {
        if (button == Decide)
            button = Cancel;
        else if (button == Cancel)
            button = Decide;
    }
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!application || !input) return false;

    const PadMap& pad = application->getPadMap();
    const QorSInputEng::QorKeyState& padBlock = input->getKeyState(pad.mDeviceId);
    const cScene* scene = getCurrentScene();
    const cVirtualKeyCtrl* virtualKeys = scene ? scene->mVirtualKeys.get() : nullptr;
    const ButtonKeys padKeys = keysOf(pad.mButtons, button);
    for (uint8_t i = 0; i < padKeys.count; ++i) {
        const uint8_t code = padKeys.codes[i];
        const bool on = virtualKeys && virtualKeys->hasKeyMarks(context, code)
                            ? (virtualKeys->*virtualTest)(context, code)
                            : keyTest(padBlock, code);
        if (on) return true;
    }

    const QorSInputEng::QorKeyState& keyboard = input->getKeyState(QorSInputEng::kKeyboardId);
    const ButtonKeys keyboardKeys = keysOf(application->getKeyboardMap().mButtons, button);
    for (uint8_t i = 0; i < keyboardKeys.count; ++i)
        if (keyTest(keyboard, keyboardKeys.codes[i])) return true;
    return false;
}

bool isHudButtonTriggered(int32_t button, int32_t context) {
    return testHudButton(button, &isHudKeyTriggered, &cVirtualKeyCtrl::isKeyMarkTriggered, context);
}

bool isHudButtonRepeated(int32_t button) {
    return testHudButton(button, &isHudKeyTriggeredOrRepeated, &cVirtualKeyCtrl::isKeyMarkRepeated, 1);
}

const uint32_t kMenuAxisHorizontal = calcNameHash("水平");
const uint32_t kMenuAxisVertical = calcNameHash("垂直");
const uint32_t kMenuAxisTab = calcNameHash("タブ");
const uint32_t kMenuAxisPage = calcNameHash("ページ");

const HudMap<uint32_t, MenuKeyPair> menuKeyPairs = {
    {kMenuAxisHorizontal, {MenuRight, MenuLeft}},
    {kMenuAxisVertical, {MenuDown, MenuUp}},
    {kMenuAxisTab, {TabNext, TabPrev}},
    {kMenuAxisPage, {PageNext, PagePrev}},
};

int32_t getMenuKeyDirection(uint32_t directionId) {
    const MenuKeyPair& pair = menuKeyPairs.at(directionId);
    const bool positive = isHudButtonRepeated(pair.positive);
    const bool negative = isHudButtonRepeated(pair.negative);
    return (positive ? 1 : 0) - (negative ? 1 : 0);
}
