#pragma once
// The game's scene stack as the drivers that run the game watch it.

#include "engine/core/QorDTI.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/cSceneActionStage.h"
#include "game/app/cSceneBaseMenu.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/text/cHudWorkTalk.h"

#include <cstring>
#include <memory>

// The class name of the scene on top of the stack, "none" without one.
inline const char* topSceneName() {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    cSceneManager* manager = application ? application->getSceneManager() : nullptr;
    if (!manager || manager->getEntries().empty()) return "none";
    const QorDTI* type = manager->getEntries().back().mClass;
    return type ? type->getName() : "unknown";
}

// The scene on top of the stack when it is a T.
template <class T> T* topScene() {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    cSceneManager* manager = application ? application->getSceneManager() : nullptr;
    if (!manager || manager->getEntries().empty()) return nullptr;
    return dynamic_cast<T*>(manager->getEntries().back().mScene.get());
}

// The action stage while its area's main loop runs with the player placed.
inline cSceneActionStage* runningStage() {
    cSceneActionStage* stage = topScene<cSceneActionStage>();
    return stage && stage->mExit.mode == cSceneActionStage::kExitRunning && stage->mPlayer ? stage : nullptr;
}

// The talk window the base menu plays its story demo in, while it plays.
inline const cHudWorkTalk* demoTalk() {
    cSceneBaseMenu* menu = topScene<cSceneBaseMenu>();
    QorSSceneContext::QorTaskRoot* root =
        menu ? menu->mContext.getTaskRoot(cSceneBaseMenu::kHudTaskList) : nullptr;
    if (!root) return nullptr;
    for (const auto& child : root->getChildList())
        if (const auto* talk = dynamic_cast<const cHudWorkTalk*>(child.get())) return talk;
    return nullptr;
}

// The talk window an area's event opens on the stage's layer 19, while it is up.
inline const cHudWorkTalk* stageTalk() {
    cSceneActionStage* stage = topScene<cSceneActionStage>();
    QorSSceneContext::QorTaskRoot* root = stage ? stage->mContext.getTaskRoot(19) : nullptr;
    if (!root) return nullptr;
    for (const auto& child : root->getChildList())
        if (const auto* talk = dynamic_cast<const cHudWorkTalk*>(child.get()); talk && !talk->mEnd) return talk;
    return nullptr;
}

// The keyboard as the script holds it for the frame about to run: Enter down
// or every key up. The input engine no longer reads the (absent) physical
// keyboard over it.
inline void holdKeys(bool enter) {
    constexpr int kEnter = 27;
    QorSInputEng* input = QorSInputEng::getInstance();
    input->setDisabled(true);
    QorSInputEng::QorKeyState& keyboard = input->getKeyState(QorSInputEng::kKeyboardId);
    for (int code = 0; code < QorSInputEng::kKeyCount; ++code) keyboard.setKey(code, enter && code == kEnter);
}

// The keyboard of a new player, held for the frame about to run: Enter is
// tapped while the title runs (past its press-any-button screen, onto "new
// game" and the first file) and while the opening's or the area's talk window
// is up (Decide: a page on, never the skip), and at no other time, so the first
// area plays untouched.
// Without `titleReady` the title is left alone.
inline void holdScriptedKeys(long frame, bool titleReady = true) {
    // A tap every so many frames: a trigger needs the key up in the frame before.
    constexpr long kTapInterval = 8;
    const bool title = titleReady && std::strcmp(topSceneName(), "cSceneTitle") == 0;
    holdKeys((title || demoTalk() || stageTalk()) && frame % kTapInterval == 0);
}
