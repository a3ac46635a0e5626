#include "game/frame/cApplication.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorDateTime.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorStorageFileTable.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndView.h"
#include "game/data/SaveManager.h"
#include "game/data/cIniFile.h"
#include "game/data/cOZR2Suffix.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

constexpr uint8_t N = kNoCode;

struct DefaultCodes {
    uint8_t pad[4];
    uint8_t keyboard[4];
};

// The built-in maps: four places per button, empty places skipped.
constexpr DefaultCodes kDefaults[kLogicalButtonCount] = {
    {{32, N, N, N}, {1, N, N, N}},   {{33, N, N, N}, {4, N, N, N}},   {{34, N, N, N}, {23, N, N, N}},
    {{35, N, N, N}, {19, N, N, N}},  {{36, N, N, N}, {39, N, N, N}},  {{37, N, N, N}, {40, N, N, N}},
    {{38, N, N, N}, {37, N, N, N}},  {{39, N, N, N}, {38, N, N, N}},  {{12, N, N, N}, {69, N, N, N}},
    {{13, N, N, N}, {N, N, N, N}},   {{14, N, N, N}, {10, N, N, N}},  {{15, N, N, N}, {25, N, N, N}},
    {{2, N, N, N}, {28, N, N, N}},   {{3, N, N, N}, {29, N, N, N}},   {{0, N, N, N}, {30, N, N, N}},
    {{1, N, N, N}, {31, N, N, N}},   {{8, N, N, N}, {9, N, N, N}},    {{9, N, N, N}, {12, N, N, N}},
    {{16, N, N, N}, {17, N, N, N}},  {{17, N, N, N}, {5, N, N, N}},   {{6, N, N, N}, {42, N, N, N}},
    {{7, N, N, N}, {41, N, N, N}},   {{4, N, N, N}, {16, N, N, N}},   {{5, N, N, N}, {15, N, N, N}},
    {{2, 32, N, N}, {1, 28, N, N}},  {{3, 33, N, N}, {4, 29, N, N}},  {{0, 34, N, N}, {23, 30, N, N}},
    {{1, 35, N, N}, {19, 31, N, N}}, {{12, N, N, N}, {69, N, N, N}},  {{8, N, N, N}, {9, N, N, N}},
    {{14, N, N, N}, {10, N, N, N}},  {{9, N, N, N}, {12, N, N, N}},   {{15, N, N, N}, {25, N, N, N}},
    {{N, N, N, N}, {N, N, N, N}},    {{17, N, N, N}, {5, N, N, N}},   {{16, N, N, N}, {17, N, N, N}},
    {{4, N, N, N}, {16, N, N, N}},   {{2, 32, N, N}, {1, 28, N, N}},  {{3, 33, N, N}, {4, 29, N, N}},
    {{0, 34, N, N}, {23, 30, N, N}}, {{1, 35, N, N}, {19, 31, N, N}}, {{12, N, N, N}, {27, 69, N, N}},
    {{13, N, N, N}, {36, 35, N, N}}, {{8, N, N, N}, {9, N, N, N}},    {{9, N, N, N}, {12, N, N, N}},
    {{16, N, N, N}, {17, N, N, N}},  {{17, N, N, N}, {5, N, N, N}},   {{14, N, N, N}, {10, N, N, N}},
    {{15, N, N, N}, {25, N, N, N}},  {{4, N, N, N}, {16, N, N, N}},   {{6, N, N, N}, {82, N, N, N}},
    {{7, N, N, N}, {81, N, N, N}},
};

constexpr const char* kButtonNames[kLogicalButtonCount] = {
    "LStkLeft",
    "LStkRight",
    "LStkUp",
    "LStkDown",
    "RStkLeft",
    "RStkRight",
    "RStkUp",
    "RStkDown",
    "BtnA",
    "BtnB",
    "BtnX",
    "BtnY",
    "BtnLeft",
    "BtnRight",
    "BtnUp",
    "BtnDown",
    "BtnL",
    "BtnR",
    "BtnL2",
    "BtnR2",
    "BtnL3",
    "BtnR3",
    "Start",
    "Select",
    "ActionLeft",
    "ActionRight",
    "ActionUp",
    "ActionDown",
    "ActionJump",
    "ActionDash",
    "ActionShot",
    "ActionAttack01",
    "ActionAttack02",
    "ActionAttack03",
    "ActionWeaponNext",
    "ActionChangePlayer",
    "ActionPause",
    "MenuLeft",
    "MenuRight",
    "MenuUp",
    "MenuDown",
    "Decide",
    "Cancel",
    "PagePrev",
    "PageNext",
    "TabPrev",
    "TabNext",
    "Expansion00",
    "Expansion01",
    "Menu",
    "Debug0",
    "Debug1",
};

uint32_t sApplicationCount = 0;

enum TestKind { kHeld, kPressed, kRepeated };

bool testCode(const QorSInputEng::QorKeyState& state, uint8_t code, int kind) {
    if (code >= QorSInputEng::kKeyCount) return false;
    switch (kind) {
    case kHeld:
        return state.isOn(code);
    case kPressed:
        return state.isTrigger(code);
    default:
        return state.isRepeat(code);
    }
}

bool testMap(const ButtonCodeMap& map, int32_t button, const QorSInputEng::QorKeyState& state, int kind,
             bool swap) {
    if (swap && button == Decide)
        button = Cancel;
    else if (swap && button == Cancel)
        button = Decide;
    const uint8_t count = map.counts[button] < 4 ? map.counts[button] : 4;
    for (uint8_t i = 0; i < count; ++i)
        if (testCode(state, map.codes[button][i], kind)) return true;
    return false;
}

void setDefaults(ButtonCodeMap& map, bool pad) {
    clearButtonMap(map);
    for (int32_t button = 0; button < kLogicalButtonCount; ++button)
        for (uint8_t code : pad ? kDefaults[button].pad : kDefaults[button].keyboard)
            if (code != kNoCode) addButtonCode(map, button, code);
}

// A device object's members over the map's defaults: codes joined by "/".
void readButtonMap(ButtonCodeMap& map, const QorJSONValue* device) {
    if (!device || device == QorJSONValue::getInvalid()) return;
    for (int32_t button = 0; button < kLogicalButtonCount; ++button) {
        const QorJSONValue* member = device->findChild(kButtonNames[button]);
        if (!member) continue;
        std::vector<QorString> pieces;
        member->getValue().split(pieces, "/");
        const size_t count = pieces.size() < 4 ? pieces.size() : 4;
        map.counts[button] = static_cast<uint8_t>(count);
        for (size_t i = 0; i < 4; ++i)
            map.codes[button][i] = i < count ? static_cast<uint8_t>(pieces[i].getInt()) : kNoCode;
    }
}

void giveFocusToMainView() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    QorSWndEng* windows = QorSWndEng::getInstance();
    if (application && windows) windows->setFocus(application->getMainView());
}

void pollInputOnce() {
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!input) return;
    input->setDisabled(false);
    input->update();
    input->setDisabled(true);
}

// The application's handler on its main view: it owns the application and
// lays the view out again when the window's layout changes.
class cWndMainViewHandler : public QorWnd::QorHandler {
public:
    explicit cWndMainViewHandler(std::shared_ptr<cApplication> application)
        : mApplication(std::move(application)) {}
    void onLayout(QorWnd*) override {
        if (mApplication) mApplication->updateMainView();
    }
    // The game's buttons answer only while the main view has the focus.
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }

private:
    std::shared_ptr<cApplication> mApplication;
};

} // namespace

void (*cApplication::sRegisterFontKinds)() = nullptr;

const char* getLogicalButtonName(int32_t button) {
    return button >= 0 && button < kLogicalButtonCount ? kButtonNames[button] : "";
}

const uint8_t* getDefaultPadCodes(int32_t button) {
    return button >= 0 && button < kLogicalButtonCount ? kDefaults[button].pad : nullptr;
}

void clearButtonMap(ButtonCodeMap& map) {
    for (int32_t button = 0; button < kLogicalButtonCount; ++button) {
        map.counts[button] = 0;
        for (uint8_t& code : map.codes[button]) code = kNoCode;
    }
}

void addButtonCode(ButtonCodeMap& map, int32_t button, uint8_t code) {
    uint8_t& count = map.counts[button];
    if (count >= 4) return;
    map.codes[button][count++] = code;
}

cApplication::cApplication() : cApplication(Full{}, nullptr) {
    mSoundManager->initialize();
    mSoundManager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
    resetButtonMaps();
}

cApplication::cApplication(Full, const char* name) : mInstanceNumber(sApplicationCount++) {
    SoundApplicationLink& link = getSoundApplicationLink();
    link.getCurrent = [] { return getCurrentApplication().get(); };
    link.getSoundManager = [](cApplication* application) { return application->getSoundManager(); };
    link.randU32 = [](cApplication* application) { return application->randInt(0); };
    link.getTimeRate = [] {
        const sGameManager* manager = sGameManager::getInstance();
        return manager ? manager->mTimeDelayingCtrl.getRate() : 1.0f;
    };

    // Only the whole application has its files.
    if (name) mConfig = std::make_unique<cIniFile>();
    mSoundManager = new cSoundManager(this);
    if (name) {
        if (sRegisterFontKinds) sRegisterFontKinds();
        QorTSharedPointer<QorSFileEng::QorResContainer> resources(new QorSFileEng::QorResContainer);
        QorSharedInstanceLock lock;
        mResources = resources;
    }
    seedFixed();
    if (name) mName = name;
    if (name)
        if (QorSFontEng* fonts = QorSFontEng::getInstance()) {
            fonts->mLanguage = "ja";
            fonts->mLanguageChanged = true;
        }
}

std::shared_ptr<cApplication> cApplication::create(const char* name) {
    std::shared_ptr<cApplication> application(new cApplication(Full{}, name ? name : ""));
    application->setupMainView(application);
    QorSSoundEng* sound = QorSSoundEng::getInstance();
    // Without a data tree there is nothing to load (start-up has said so).
    if (sound && isDataRootFound())
        for (const char* archive : {"Sounds/OZR2", "Sounds/OZR2_VOICE", "Sounds/OZR2_VOICE_EN"})
            sound->loadSoundArchive(getStoragePath(archive));
    if (sound) sound->setMasterVolume(0.95f);
    cSoundManager* manager = application->mSoundManager.get();
    manager->setSEController(&cSoundSEController::sMyDTI);
    manager->setBGMController(&cSoundBGMController::sMyDTI);
    manager->setAMBController(&cSoundAMBController::sMyDTI);
    manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
    return application;
}

cApplication::~cApplication() {
    mCurrentScene = nullptr;
    if (cSceneManager* manager = mSceneManagerLink.get()) manager->detach(true);
    mViewListeners.clear();
    {
        QorSharedInstanceLock lock;
        mResources.reset();
    }
    mSoundManager.reset();
    mConfig.reset();
    if (mSuffix && getCurrentSuffix().get() == mSuffix.get()) setCurrentSuffix(nullptr);
}

uint32_t cApplication::getApplicationCount() {
    return sApplicationCount;
}

void cApplication::seedFixed() {
    mRand.seed(123456789u, 362436069u, 521288629u, 88675123u);
}

void cApplication::reseed(int32_t time) {
    const uint32_t t = static_cast<uint32_t>(time);
    mRand.seed(t * 123456789u, t * 23456789u, t * 3456789u, t * 456789u);
}

void cApplication::setupMainView(const std::shared_ptr<cApplication>& self) {
    applyScreenMode();
    mMainView = new QorWndView(nullptr);
    mMainView->setHorizontalMargins(0.0f, 0.0f);
    mMainView->notifyUpdate();
    mMainView->setVerticalMargins(0.0f, 0.0f);
    mMainView->notifyUpdate();
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (QorSceneGraph::QorPassContext* diffuse = mMainView->getPassContext())
        std::copy_n(black, 4, diffuse->mClearColor);
    // The bands beside a letterboxed picture are the window's own background.
    if (auto* window = dynamic_cast<QorWndView*>(mMainView->getParentWnd()))
        if (QorSceneGraph::QorPassContext* background = window->getPassContext())
            std::copy_n(black, 4, background->mClearColor);
    mMainView->addHandler(new cWndMainViewHandler(self));
    mMainViewParams.mParentParams = mMainView;
    if (QorTask* root = mMainView->getTaskRoot()) root->addChild(mSoundManager.get());
    // The set layers find the kinds of the table the boot handed over.
    if (QorSSetEng* set = QorSSetEng::getInstance()) set->registerKinds();
    restartGame();
    resetButtonMaps();
    QorDateTime now;
    makeLocalDateTime(0, now);
    reseed(static_cast<int32_t>(now.mTime.getInt()));
    QorEngineSettings& settings = getEngineSettings();
    if (mConfig && mConfig->getScreenMode()[1])
        settings.displayFlags |= 1u;
    else
        settings.displayFlags &= ~1u;
    if (mSuffix) mSuffix->addLanguageCallback(this, &cApplication::setWindowTitle);
    setCurrent(self);
}

// The game draws a 16:9 picture (the interface is 1920 x 1080, the world
// 480 x 270); a window of another shape shows it centred at the largest size
// that fits, with black bands beside it, instead of stretched.
void cApplication::letterboxMainView() {
    const QorWnd* parent = mMainView ? mMainView->getParentWnd() : nullptr;
    if (!parent) return;
    const float width = parent->getSize().width, height = parent->getSize().height;
    float margins[2] = {0.0f, 0.0f};
    if (width * 9.0f > height * 16.0f)
        margins[0] = std::floor((width - height * 16.0f / 9.0f) / 2.0f);
    else
        margins[1] = std::floor((height - width * 9.0f / 16.0f) / 2.0f);
    if (margins[0] == mLetterbox[0] && margins[1] == mLetterbox[1]) return;
    mLetterbox[0] = margins[0];
    mLetterbox[1] = margins[1];
    // Each setting lays the view out again, which comes back here unchanged.
    mMainView->setHorizontalMargins(margins[0], margins[0]);
    mMainView->setVerticalMargins(margins[1], margins[1]);
}

void cApplication::updateMainView() {
    letterboxMainView();
    const float s = mViewScale;
    mMainViewParams.mLocalMatrix.setScaling(s, s, 1.0f);
    mAppliedScale = s;
    mAspectX = s / s;
    mAspectY = 1.0f;
    if (cScene* scene = getCurrentScene()) scene->updateScreenScale();
    for (auto& [key, listener] : mViewListeners)
        if (listener) listener();
}

void cApplication::applyScreenMode() {
    QorEngineSettings& settings = getEngineSettings();
    const uint8_t mode = mConfig ? mConfig->getScreenMode()[0] : 0;
    if (mode == 0) {
        if (settings.displayMode != 2) settings.displayMode = 2;
        return;
    }
    static constexpr int16_t kSizes[5][2] = {
        {1920, 1080}, {1600, 900}, {1366, 768}, {1280, 720}, {1024, 576}};
    const int16_t* size = mode <= 5 ? kSizes[mode - 1] : kSizes[3];
    settings.requestedClientWidth = size[0];
    settings.requestedClientHeight = size[1];
    settings.windowResizeRequested = true;
    settings.displayMode = 0;
}

void cApplication::setFrameRate(uint32_t fps) {
    QorSApplication* application = QorSApplication::getInstance();
    if (application && fps) {
        application->framesPerSecond = static_cast<int32_t>(fps);
        application->frameInterval = 1.0f / float(fps);
        application->speed = fps == 60 ? 1.0f : fps == 30 ? 2.0f : 0.5f;
        application->fixedStep = true;
    }
    getEngineSettings().frameRate = static_cast<uint8_t>(fps);
}

const char* cApplication::getWindowTitle(int32_t language) {
    switch (language) {
    case 0:
        return "オルヴァンタ・ゼフリン2";
    case 9:
        return "奥尔万塔·泽弗林2";
    case 10:
        return "奧爾萬塔·澤弗林2";
    default:
        return "Orvanta Zephrin 2";
    }
}

void cApplication::setWindowTitle(const void*, int8_t language) {
    if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->setTitle(getWindowTitle(language));
}

void cApplication::restartGame() {
    platform::debugPrint("restarting the game flow\n");
    QorSWndEng* windows = QorSWndEng::getInstance();
    if (windows && mMainView) windows->setFocus(mMainView);
    mCurrentScene = nullptr;
    if (cSceneManager* old = mSceneManagerLink.get()) old->detach(true);
    if (Save::cManager::getInstance()) Save::cManager::terminate();

    mSuffix = new cOZR2Suffix();
    mSuffix->setLanguage(getDefaultLanguage());
    mSuffix->setPlatform("win");
    setCurrentSuffix(mSuffix.get());
    // The title follows the language of every resolver, not only the first.
    if (mMainView) mSuffix->addLanguageCallback(this, &cApplication::setWindowTitle);
    if (QorSInputEng* input = QorSInputEng::getInstance()) input->setDisabled(false);

    QorTask* root = mMainView ? mMainView->getTaskRoot() : nullptr;
    mSceneManager = new cSceneManager(this, mMainView, mMainView);
    mSceneManagerLink = mSceneManager;
    if (root) root->addChild(mSceneManager);

    const QorDTI& rootClass = QorDTI::getRoot();
    const char* rootName = rootClass.getName();
    const QorDTI* boot = rootName && std::string_view(rootName) == "cSceneBoot"
                             ? &rootClass
                             : rootClass.findChildByName("cSceneBoot");
    if (!boot || !mSceneManager->pushScene(boot, nullptr, true))
        platform::debugPrint("no boot scene to start\n");

    if (mSoundManager) mSoundManager->stopAll();
    createSaveManager(root);
}

void cApplication::endUpdate() {}

bool cApplication::isButtonSwapped() {
    Save::cManager* save = Save::cManager::getInstance();
    return save && save->getSystemData()[Save::kSwapConfirmOffset] == 1;
}

void cApplication::resetButtonMaps() {
    mPadMap.mDeviceId = QorSInputEng::kFirstPadId;
    setDefaults(mPadMap.mButtons, true);
    setDefaults(mKeyboardMap.mButtons, false);
}

bool cApplication::testButton(int32_t buttonId, int kind) {
    if (buttonId < 0 || buttonId >= kLogicalButtonCount) return false;
    if (QorSWndEng* windows = QorSWndEng::getInstance()) {
        const QorWnd* focus = windows->getFocus();
        if (focus && focus != static_cast<const QorWnd*>(mMainView)) return false;
    }
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!input) return false;
    const bool swap = isButtonSwapped();
    if (mPadMap.mDeviceId != 0 &&
        testMap(mPadMap.mButtons, buttonId, input->getKeyState(mPadMap.mDeviceId), kind, swap))
        return true;
    return testMap(mKeyboardMap.mButtons, buttonId, input->getKeyState(QorSInputEng::kKeyboardId), kind,
                   swap);
}

bool cApplication::isButtonOn(int32_t buttonId) {
    return buttonId < Debug0 && testButton(buttonId, kHeld);
}

bool cApplication::isButtonTriggered(int32_t buttonId) {
    return testButton(buttonId, kPressed);
}

bool cApplication::isButtonRepeated(int32_t buttonId) {
    return testButton(buttonId, kRepeated);
}

bool cApplication::loadButtonMaps(const QorJSONValue* document) {
    resetButtonMaps();
    if (!document || document == QorJSONValue::getInvalid()) return false;
    const QorJSONValue* idText = document->findChild("CurrentDeviceId");
    const QorString id = idText ? idText->getValue() : QorString();
    const int32_t deviceId = static_cast<int32_t>(id.getInt());
    const QorJSONValue* devices = document->findChild("Devices");
    if (deviceId != 0) {
        mPadMap.mDeviceId = deviceId;
        readButtonMap(mPadMap.mButtons, devices ? devices->findChild(id) : nullptr);
    }
    readButtonMap(mKeyboardMap.mButtons, devices ? devices->findChild("0") : nullptr);
    return true;
}

void cApplication::buildSettings() {
    mSettings = new QorJSONValue("Settings", QorString());
    QorJSONValue::SPtr main(new QorJSONValue("WndMain", QorString()));
    if (mMainView) mMainView->writeLayout(*main);
    mSettings->addChild(main.get());
}

void cApplication::suspendInput() {
    giveFocusToMainView();
    pollInputOnce();
}

void cApplication::resumeInput() {
    giveFocusToMainView();
    if (QorSInputEng* input = QorSInputEng::getInstance()) input->setDisabled(false);
}

void cApplication::holdOrStep() {
    cSceneManager* manager = mSceneManagerLink.get();
    if (!manager) return;
    if (manager->mSkip) {
        manager->mSkip = 0;
        manager->updateTree();
    }
    manager->mSkip = 1;
}

void cApplication::holdOrStepWithInput() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    giveFocusToMainView();
    pollInputOnce();
    if (application) application->holdOrStep();
}

void cApplication::releaseHold() {
    if (cSceneManager* manager = mSceneManagerLink.get()) manager->mSkip = 0;
}

void cApplication::run() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    giveFocusToMainView();
    if (application) application->releaseHold();
    if (QorSInputEng* input = QorSInputEng::getInstance()) input->setDisabled(false);
}

uint32_t cApplication::randInt(uint32_t n) {
    const uint32_t value = mRand.next();
    return n ? value % n : value;
}

float cApplication::randFloat(float a, float b) {
    const float range = b - a;
    if (range <= 0.0f) return b;
    return a + range * (float(mRand.next()) * 2.3283064e-10f);
}

void cApplication::setCurrent(const std::shared_ptr<cApplication>& application) {
    QorGameApplication::setCurrent(application);
}

cScene* cApplication::getCurrentScene() const {
    return mCurrentScene.get();
}

void cApplication::setCurrentScene(cScene* scene) {
    mCurrentScene = scene;
    // Works and menus reach the interface pass of the scene that runs.
    if (scene) scene->makeRenderingInfoCurrent();
}

void cApplication::setSoundManager(cSoundManager* manager) {
    mSoundManager = manager;
}

cSoundSEController* cApplication::getSEController() const {
    return mSoundManager ? QorDTI::castTo<cSoundSEController>(mSoundManager->getSEController()) : nullptr;
}

cOZR2SoundBGMController* cApplication::getBGMController() const {
    return cSoundManager::getBGMController(mSoundManager.get());
}

cSoundAMBController* cApplication::getAMBController() const {
    return cSoundManager::getAMBController(mSoundManager.get());
}

cSceneManager* cApplication::getSceneManager() const {
    return mSceneManagerLink.get();
}

cOZR2Suffix* cApplication::getSuffix() const {
    return mSuffix.get();
}

void applyPadCalibration(const int32_t* calibration) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (!application || !calibration) return;
    PadMap& pad = application->getPadMap();
    ButtonCodeMap& map = pad.mButtons;
    clearButtonMap(map);
    pad.mDeviceId = calibration[0];
    // The base buttons in the record's order of controls.
    static constexpr int32_t kBaseButtons[24] = {
        BtnUp,  BtnDown,  BtnLeft,  BtnRight,  BtnA,   BtnB,     BtnX,     BtnY,
        BtnL,   BtnR,     BtnL2,    BtnR2,     BtnL3,  BtnR3,    Select,   Start,
        LStkUp, LStkDown, LStkLeft, LStkRight, RStkUp, RStkDown, RStkLeft, RStkRight,
    };
    for (int i = 0; i < 24; ++i)
        addButtonCode(map, kBaseButtons[i], static_cast<uint8_t>(calibration[1 + i]));
    auto derive = [&map](int32_t composite, std::initializer_list<int32_t> from) {
        for (int32_t base : from) addButtonCode(map, composite, map.codes[base][0]);
    };
    derive(ActionLeft, {LStkLeft, BtnLeft});
    derive(MenuLeft, {LStkLeft, BtnLeft});
    derive(ActionRight, {LStkRight, BtnRight});
    derive(MenuRight, {LStkRight, BtnRight});
    derive(ActionUp, {LStkUp, BtnUp});
    derive(MenuUp, {LStkUp, BtnUp});
    derive(ActionDown, {LStkDown, BtnDown});
    derive(MenuDown, {LStkDown, BtnDown});
    derive(ActionPause, {Start});
    derive(Menu, {Start});
    derive(Decide, {BtnA});
    derive(Cancel, {BtnB});
    derive(PagePrev, {BtnL});
    derive(PageNext, {BtnR});
    derive(TabPrev, {BtnL2});
    derive(TabNext, {BtnR2});
    derive(Expansion00, {BtnX});
    derive(Expansion01, {BtnY});
    derive(Debug0, {Select});
    derive(Debug1, {BtnL3});
    // Without save data the assignment is the new save's: X, A, L, R, L2, R2, Y.
    int32_t assignment[Save::kPadButtonConfigCount] = {6, 4, 8, 9, 10, 11, 7};
    if (Save::cManager* save = Save::cManager::getInstance())
        for (int i = 0; i < Save::kPadButtonConfigCount; ++i)
            assignment[i] =
                static_cast<int32_t>(loadLE32(save->getSystemData() + Save::kPadButtonConfigOffset + 4 * i));
    applyPadButtonConfig(assignment, calibration, &pad);
}

std::shared_ptr<cApplication> getCurrentApplication() {
    return std::dynamic_pointer_cast<cApplication>(QorGameApplication::getCurrent());
}

cScene* getCurrentScene() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getCurrentScene() : nullptr;
}

bool isHardMode() {
    return isHardMode(getCurrentScene() != nullptr);
}

uint32_t getRandomU32() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->getCurrentScene() ? application->randInt(0) : 0;
}

float getRandomFloat() {
    return float(getRandomU32()) * 2.3283064e-10f;
}
