#pragma once
// The game application: what lives for the whole run, across scenes and
// restarts: the configuration, the sound manager, the resource container,
// the random generator (xorshift128), the main view with its scene manager,
// and the logical-button maps of the pad and the keyboard. It is the engine's
// current game application once it has built its main view; the handler on
// its main view owns it.

#include "engine/core/QorRand.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorGameApplication.h"
#include "engine/runtime/QorObjParams.h"
#include "game/data/KeyboardAssignment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class QorJSONValue;
class QorWndView;
class cIniFile;
class cOZR2Suffix;
class cScene;
class cSceneManager;
class cSoundManager;
class cSoundAMBController;
class cSoundSEController;
class cOZR2SoundBGMController;

// The logical buttons game code tests, by index.
enum LogicalButton : int32_t {
    LStkLeft,
    LStkRight,
    LStkUp,
    LStkDown,
    RStkLeft,
    RStkRight,
    RStkUp,
    RStkDown,
    BtnA,
    BtnB,
    BtnX,
    BtnY,
    BtnLeft,
    BtnRight,
    BtnUp,
    BtnDown,
    BtnL,
    BtnR,
    BtnL2,
    BtnR2,
    BtnL3,
    BtnR3,
    Start,
    Select,
    ActionLeft,
    ActionRight,
    ActionUp,
    ActionDown,
    ActionJump,
    ActionDash,
    ActionShot,
    ActionAttack01,
    ActionAttack02,
    ActionAttack03,
    ActionWeaponNext,
    ActionChangePlayer,
    ActionPause,
    MenuLeft,
    MenuRight,
    MenuUp,
    MenuDown,
    Decide,
    Cancel,
    PagePrev,
    PageNext,
    TabPrev,
    TabNext,
    Expansion00,
    Expansion01,
    Menu,
    Debug0,
    Debug1,
};

// The member name of a logical button in a key-settings document; "" past 51.
const char* getLogicalButtonName(int32_t button);
// The button's four built-in pad codes (kNoCode where there is none); null past 51.
const uint8_t* getDefaultPadCodes(int32_t button);
// All counts 0, every place empty.
void clearButtonMap(ButtonCodeMap& map);
// The code goes to the button's next free place (the caller keeps to four).
void addButtonCode(ButtonCodeMap& map, int32_t button, uint8_t code);

class cApplication : public QorGameApplication, public std::enable_shared_from_this<cApplication> {
public:
    // The parts that need no window and no files: the sound manager with its
    // controllers, the generator at its fixed seeds and the default button
    // maps. Not current until made so.
    cApplication();
    ~cApplication() override;
    cApplication(const cApplication&) = delete;
    cApplication& operator=(const cApplication&) = delete;

    // The whole application: configuration, sound manager, fonts, resource
    // container, generator, main view (which starts the game flow), sound
    // banks and controllers. It ends current, owned by its main view.
    static std::shared_ptr<cApplication> create(const char* name);
    // How many applications have been created so far.
    static uint32_t getApplicationCount();

    bool isButtonOn(int32_t buttonId) override;
    bool isButtonTriggered(int32_t buttonId) override;
    // Went down this frame or repeats while held.
    virtual bool isButtonRepeated(int32_t buttonId);
    // The save data's swap option exchanges Decide and Cancel.
    static bool isButtonSwapped();
    void resetButtonMaps();
    // Reads the maps from a key-settings document; false (defaults kept) for
    // a null or invalid one.
    bool loadButtonMaps(const QorJSONValue* document);
    // The settings record: a tree with the main view's layout under
    // "WndMain". Kept in memory only; null until first built.
    void buildSettings();
    const QorTSharedPointer<QorJSONValue>& getSettings() const { return mSettings; }

    // A new scene manager starting at "cSceneBoot", a new suffix resolver
    // and save manager; every sound stopped.
    void restartGame() override;
    void endUpdate() override;
    void updateMainView();
    void applyScreenMode();
    static void setFrameRate(uint32_t fps);
    // The main window's title in the language.
    static void setWindowTitle(const void* user, int8_t language);
    static const char* getWindowTitle(int32_t language);

    static void suspendInput();
    static void resumeInput();
    void holdOrStep();
    static void holdOrStepWithInput();
    void releaseHold();
    static void run();

    // The next value of the generator; modulo n when n is not 0.
    uint32_t randInt(uint32_t n = 0);
    // a + u × (b − a), u in [0, 1) from the generator; b when b − a ≤ 0.
    float randFloat(float a, float b);
    // Seeds from a time in seconds.
    void reseed(int32_t time);

    static void setCurrent(const std::shared_ptr<cApplication>& application);
    // Null before the first scene runs and after it has gone.
    cScene* getCurrentScene() const;
    void setCurrentScene(cScene* scene);
    cSoundManager* getSoundManager() const { return mSoundManager.get(); }
    void setSoundManager(cSoundManager* manager);
    cSoundSEController* getSEController() const;
    cOZR2SoundBGMController* getBGMController() const;
    cSoundAMBController* getAMBController() const;
    // Null for an application built without its files.
    cIniFile* getConfig() const { return mConfig.get(); }
    PadMap& getPadMap() { return mPadMap; }
    KeyboardMap& getKeyboardMap() { return mKeyboardMap; }
    cSceneManager* getSceneManager() const;
    QorWndView* getMainView() const { return mMainView; }
    cOZR2Suffix* getSuffix() const;
    // What the whole game shares; null for an application built without its files.
    QorSFileEng::QorResContainer* getResources() const { return mResources.get(); }
    uint32_t getInstanceNumber() const { return mInstanceNumber; }
    const std::string& getName() const { return mName; }

    // Called after each view update.
    std::unordered_map<uint64_t, std::function<void()>> mViewListeners{16};
    QorObjParams mMainViewParams;
    float mAspectX = 1.0f;
    float mAspectY = 1.0f;
    float mViewScale = 1.0f;
    float mAppliedScale = 1.0f;
    QorRand mRand;

    // Registers the font file kinds; the game sets it before it boots.
    static void (*sRegisterFontKinds)();

private:
    struct Full {};
    cApplication(Full, const char* name);
    void setupMainView(const std::shared_ptr<cApplication>& self);
    // Keeps the main view at the game's 16:9 in a window of another shape.
    void letterboxMainView();
    void seedFixed();
    bool testButton(int32_t buttonId, int kind);

    uint32_t mInstanceNumber = 0;
    QorTSharedPointer<cOZR2Suffix> mSuffix;
    cSceneManager* mSceneManager = nullptr;
    QorTWeakPointer<cSceneManager> mSceneManagerLink;
    QorTWeakPointer<cScene> mCurrentScene;
    QorWndView* mMainView = nullptr;
    // The main view's margins: horizontal, then vertical.
    float mLetterbox[2] = {0.0f, 0.0f};
    PadMap mPadMap;
    KeyboardMap mKeyboardMap;
    std::unique_ptr<cIniFile> mConfig;
    QorTSharedPointer<cSoundManager> mSoundManager;
    QorTSharedPointer<QorSFileEng::QorResContainer> mResources;
    std::string mName;
    QorTSharedPointer<QorJSONValue> mSettings;
};

// Rebuilds the current application's pad map from a pad calibration record
// (the device id, then 24 codes: up, down, left, right, A, B, X, Y, L, R, L2,
// R2, L3, R3, select, start, the left stick up, down, left, right and the
// right stick's); the configurable actions follow the save data's assignment.
void applyPadCalibration(const int32_t* calibration);

// The running application, held while the caller uses it; null before boot.
std::shared_ptr<cApplication> getCurrentApplication();
// The running application's running scene, or null.
cScene* getCurrentScene();
// Hard mode: a scene runs, and there is no save data or its current slot is
// a hard game's.
bool isHardMode();
// The current scene's application's generator; 0 without a scene.
uint32_t getRandomU32();
float getRandomFloat();
