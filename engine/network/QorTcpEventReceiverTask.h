#pragma once
// The editor's remote mouse: a task that reads "TcpMouseControl" events from
// a TCP channel to the editor PC, moves a remote cursor kept inside the
// screen, and queues each event in the input engine as real mouse input, so
// the window toolkit reacts as to the mouse. The cursor shows as a small
// sprite from the first event on. The task ends once the editor closes or
// resets the channel.
//
// One receive is one message ({"Events": {"<id>": {"EventName":
// "TcpMouseControl", "Params": {...}}, ...}}, under 5120 bytes); there is no
// framing beyond that. While a button is held, movement deltas count from
// where it was pressed; otherwise from the previous event.

#include "engine/graphics/QorSOSprite.h"
#include "engine/network/QorKRVEditorEvent.h"
#include "engine/network/QorNetworkSockBase.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <list>

class QorTcpEventReceiverTask : public QorTask {
public:
    // Mouse event kinds, as the input engine has them.
    enum : int32_t {
        kMove = 0,
        kLeftDown = 1,
        kLeftDouble = 2,
        kLeftUp = 3,
        kMiddleDown = 4,
        kMiddleDouble = 5,
        kMiddleUp = 6,
        kRightDown = 7,
        kRightDouble = 8,
        kRightUp = 9,
        kWheel = 10
    };

    explicit QorTcpEventReceiverTask(const QorNetworkSockBase::SPtr& socket);
    ~QorTcpEventReceiverTask() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    void receiveEvents();
    void processEvents();
    void applyMouseControl(const QorKRVEditorEvent::Tcp::MouseControl* record);
    void updateCursorSprite();

    const float* getCursorPos() const { return mCursorPos; }
    QorSOSprite* getCursorSprite() const { return mCursorSprite.get(); }
    QorNetworkSockBase* getSocket() const { return mSocket.get(); }

private:
    QorNetworkSockBase::SPtr mSocket;
    std::list<QorKRVEditorEvent::QueuedEvent> mEventQueue;
    QorSOSprite::SPtr mCursorSprite;
    float mCursorPos[3] = {};
    float mLastPos[3] = {};
    uint8_t mButtonHeld = 0;
};
