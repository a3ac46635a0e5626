#pragma once
// The window toolkit engine: the task root every window lives under, the root
// view that covers the back buffer, the parts texture the windows draw from,
// the theme, and who holds the mouse capture, the hover and the keyboard
// focus. start builds the texture and the root view once; update runs once a
// frame after the game's tasks: screen size, raise queue, input, the window
// tasks, then every window's onUpdate and onDraw in pre-order.

#include "engine/core/QorRectAllocator.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <list>
#include <map>

class QorCriticalSection;
class QorTask;
class QorWnd;
class QorWndView;

class QorSWndEng : public QorTSingleton<QorSWndEng> {
public:
    static constexpr int32_t kPartsTextureSize = 512;
    static constexpr int32_t kThemeColorCount = 12;
    // Sizes and colours every control reads.
    struct QorTheme {
        float titleBarHeight;
        float scrollBarSize;
        float colors[kThemeColorCount][4];
        float textSize;
    };
    enum : int32_t { kCaptureLeft, kCaptureMiddle, kCaptureRight };

    QorSWndEng();
    ~QorSWndEng() override;

    // Held around changes of the window tree; it lives for the whole process.
    static QorCriticalSection& getLock();

    // Builds the parts texture and its images, the root view (whose pass list
    // the application frame draws from now on) and the hidden docking guide,
    // then runs one update. Needs the scene-graph engine's default
    // rendering pass.
    void start();
    void update();

    QorTask* getWindowRoot() const { return mWindowRoot.get(); }
    QorWndView* getRootView() const { return mRootView; }
    QorWnd* getDockingGuide() const { return mDockingGuide; }
    const QorTheme& getTheme() const { return mTheme; }
    const float* getThemeColor(int32_t index) const { return mTheme.colors[index]; }

    // Makes the window's top-level window the last child of the root view
    // (when it may be raised); inside the window step it only queues the
    // window. Returns the top-level window.
    QorWnd* raise(QorWnd* wnd);
    void queueRaise(QorWnd* wnd);
    // True while update steps the window tasks.
    static bool isWindowStepRunning();

    // The topmost window under a screen position whose hit is neither the
    // excluded window nor inside it; local receives the position in the
    // window's own coordinates. Null when nothing is hit.
    QorWnd* hitTest(const float position[3], float local[3], QorWnd* excluded);
    // Gives the keyboard focus to the window or the first window of its
    // subtree (pre-order) that accepts it, activating it as a click would;
    // null clears the focus. Nothing changes when none accepts. A frame
    // docked in a tab is selected there and the tab's subtree searched.
    void setFocus(QorWnd* wnd);
    // After a button-down: raises the window's top-level window, moves the
    // focus (to the window, or back to where it last was in that top-level
    // window) and tells the top-level window's subtree onActivate.
    void activate(QorWnd* wnd);
    // Places the docking guide over the target with the target's size (null
    // hides it) and returns the drop zone under the mouse.
    int32_t showDockingGuide(QorWnd* target);
    // The position of the last mouse event.
    const float* getMousePos() const { return mMousePos; }

    QorWnd* getFocus() const { return mFocus; }
    QorWnd* getHovered() const { return mHovered; }
    QorWnd* getCapture() const { return mCapture.get(); }
    int32_t getCaptureButton() const { return mCaptureButton; }
    // A window leaving the tree gives up focus (telling it onFocusLost) and hover.
    void onWindowLeaving(QorWnd* wnd);
    // A window going away is dropped from every raw link the engine keeps.
    void forgetWindow(QorWnd* wnd);

    // Parts images. addPartsImage takes pixels with the first and third byte
    // of each pixel swapped against the texture's B, G, R, A order;
    // registerPartsImage takes them in texture order. Both return the
    // image's rectangle, or null when the texture is full (nothing changes
    // then). A name registered again frees its old texels.
    QorRectAllocator::QorRect* addPartsImage(const char* name, const uint8_t* pixels, int32_t width,
                                             int32_t height);
    QorRectAllocator::QorRect* registerPartsImage(const char* name, const uint8_t* pixels, int32_t width,
                                                  int32_t height);
    QorRectAllocator::QorRect* findPartsImage(const char* name) const;
    QorRectAllocator::QorRect* findPartsImage(uint32_t nameHash) const;
    QorSGraEng::QorResTexture* getPartsTexture() const { return mPartsTexture.get(); }
    QorSGraEng::QorTextureSet* getPartsTextureSet() const { return mPartsTextureSet.get(); }
    const std::map<int32_t, QorTSharedPointer<QorRectAllocator::QorRect>>& getPartsImages() const {
        return mPartsImages;
    }

    // The graphics engine's back-buffer size (0 without one).
    static void getBackBufferSize(float& width, float& height);

private:
    void buildPartsTexture();
    void deliverMouseEvents();
    void deliverKeysAndText();
    bool focusTakesInput() const;
    void stepWindowTasks();
    void updateAndDrawWindows();

    QorTSharedPointer<QorTask> mWindowRoot;
    std::map<int32_t, QorTSharedPointer<QorRectAllocator::QorRect>> mPartsImages;
    QorTSharedPointer<QorSGraEng::QorResTexture> mPartsTexture;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mPartsTextureSet;
    QorTSharedPointer<QorRectAllocator> mPartsAllocator;
    QorTheme mTheme;
    int32_t mCaptureButton = kCaptureLeft;
    QorTWeakPointer<QorWnd> mCapture;
    QorWnd* mHovered = nullptr;
    QorWnd* mFocus = nullptr;
    QorWndView* mRootView = nullptr;
    QorWnd* mDockingGuide = nullptr;
    float mBackBufferWidth = 0.0f;
    float mBackBufferHeight = 0.0f;
    int32_t mCaptureKind = 0;
    float mMousePos[3] = {};
    std::list<QorTWeakPointer<QorWnd>> mRaiseQueue;
};
