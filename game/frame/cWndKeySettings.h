#pragma once
// The debug key-settings tool: a framed window that rebinds the application's
// 29 bindable logical buttons per input device. Pressing a binding's button
// arms it; the next key newly pressed on the current device is stored for it
// and capture moves on to the following binding, so pressing keys one after
// another fills the bindings in order. "OK" commits the edits and has the
// application rebuild its button maps from them; "Cancel" drops them.
//
// The tool edits a settings tree:
//
//     KeySettings
//       CurrentDeviceId: 0            (0 the keyboard, 16 and up the pads)
//       Devices
//         "0":  { "ActionLeft": "1/28", "ActionJump": 10, ... }
//         "16": { ... }
//
// A member holds either one integer key code (a captured key) or the default
// codes joined by "/". Nothing in the game opens the tool.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVariant.h"
#include "engine/window/QorWndHandlerBase.h"

#include <array>
#include <cstdint>
#include <memory>

class QorWnd;
class QorWndButton;
class QorWndFrame;
class QorWndPullDown;
class cApplication;

class cWndKeySettings : public QorTSharedInstance<cWndKeySettings> {
public:
    using SPtr = QorTSharedPointer<cWndKeySettings>;
    static constexpr int kBindingCount = 29;
    static constexpr int kButtonCount = 52;

    struct Binding {
        const char* label;
        // The binding button's tag.
        const char* name;
        // Index of the logical button whose member it writes.
        int32_t button;
    };
    // Four default codes per logical button, 0xFF where there is none.
    using KeyTable = std::array<std::array<uint8_t, 4>, kButtonCount>;

    static const Binding& getBinding(int index);
    // The application's pad defaults when the engine's pad back end is 1;
    // otherwise the same codes in the other back end's numbering.
    static const KeyTable& getDefaultKeyTable();

    // Builds the window (shown at the screen's centre, the tree owns it) and
    // its handler, loads the settings (null: the defaults) and shows the
    // current device.
    static SPtr create(std::shared_ptr<cApplication> application, const QorJSONValue* settings);

    // The committed tree := a copy of the settings (or an empty tree) with
    // whatever it lacks of the current device, the device list and the
    // keyboard's defaults; the working tree := a copy of that.
    void loadSettings(const QorJSONValue* settings);
    // Edits the device's bindings from now on and shows them.
    void selectDevice(int32_t deviceId);
    // "label [key]": the key's name for the keyboard ("Inv" when the code
    // has none), "Button" and the value's text for a pad.
    static void setBindingCaption(QorWndButton* button, const char* label, const QorJSONValue& value,
                                  int32_t deviceId);

    // Key capture for the armed binding; run once a frame.
    void captureKey();

    QorWndFrame* getWindow() const { return mWindow.get(); }
    QorWndButton* getBindingButton(int index) const { return mBindingButtons[index].get(); }
    QorWndPullDown* getDevicePullDown() const { return mDevicePullDown.get(); }

    QorTWeakPointer<QorWndFrame> mWindow;
    QorTWeakPointer<QorWndButton> mBindingButtons[kBindingCount];
    QorTWeakPointer<QorWndPullDown> mDevicePullDown;
    QorJSONValue::SPtr mSavedSettings;
    QorJSONValue::SPtr mWorkingSettings;
    // The tag of the last pressed button; capture runs while it names a binding.
    QorVariant mArmedBinding;

private:
    void buildWindow();
};

class cWndKeySettingsHandler : public QorWnd::QorHandler {
public:
    cWndKeySettingsHandler(std::shared_ptr<cApplication> application, cWndKeySettings* keySettings);

    // A button: arms its binding; "OK" commits, "Cancel" drops the edits.
    void onClick(QorWnd* wnd, uint32_t modifiers) override;
    // The device pull-down: edits the selected device.
    void onSelectionChanged(QorWnd* wnd, QorWndTreeView::QorItem* item) override;
    // Captures keys while the tool's window is drawn.
    void onDraw(QorWnd* wnd) override;
    // Closing only hides the window.
    void onCloseQuery(QorWnd* wnd, bool& answer) override;

    std::shared_ptr<cApplication> mApplication;
    cWndKeySettings::SPtr mKeySettings;
};
