#pragma once
// Pad input: one back end, chosen once from the engine settings, registers the
// pads it sees as input-engine devices (16 + pad number) and writes their
// buttons, sticks and triggers into the devices' key-state blocks.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <memory>
#include <vector>

class QorSInputEng;

class QorSWindowsInput : public QorTSingleton<QorSWindowsInput> {
public:
    class QorImpl {
    public:
        explicit QorImpl(QorSInputEng& input) : mInput(input) {}
        virtual ~QorImpl();
        // Polls every pad once.
        virtual void update() = 0;

    protected:
        QorSInputEng& mInput;
    };
    class QorDirectInput;
    class QorXInput;

    // Stick dead zones of the pad back end.
    static constexpr int kLeftStickDeadZone = 7849;
    static constexpr int kRightStickDeadZone = 8689;
    static constexpr int kTriggerThreshold = 30;

    QorSWindowsInput();
    ~QorSWindowsInput() override;

    // Creates the singleton when absent and makes the back end the engine
    // settings select (none for an unknown selector or a missing interface).
    static QorSWindowsInput* setup(QorSInputEng& input);

    QorImpl* getImplementation() const { return mImpl.get(); }
    // One poll through the back end, when there is one.
    void update();

    // A stick value past its dead zone, scaled to -1..1.
    static float applyDeadZone(int16_t value, int deadZone);

private:
    std::unique_ptr<QorImpl> mImpl;
};

class QorSWindowsInput::QorXInput : public QorSWindowsInput::QorImpl {
public:
    using QorImpl::QorImpl;
    void update() override;
};

class QorSWindowsInput::QorDirectInput : public QorSWindowsInput::QorImpl {
public:
    explicit QorDirectInput(QorSInputEng& input);
    void update() override;
    // Opens attached devices not opened yet; each becomes the next pad.
    void rescan();

private:
    std::vector<int32_t> mDevices; // index n is pad number n
};
