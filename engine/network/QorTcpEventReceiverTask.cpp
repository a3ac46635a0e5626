#include "engine/network/QorTcpEventReceiverTask.h"

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKConvert.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndView.h"

#include <algorithm>
#include <cmath>

QorTcpEventReceiverTask::QorTcpEventReceiverTask(const QorNetworkSockBase::SPtr& socket) : mSocket(socket) {}

QorTcpEventReceiverTask::~QorTcpEventReceiverTask() {
    if (mCursorSprite) mCursorSprite->unlink();
    mCursorSprite.reset();
    mEventQueue.clear();
    mSocket.reset();
}

CO_FUNC(QorTcpEventReceiverTask, main) {
    CO_BEGIN(main);
    while (mSocket && mSocket->isConnected()) {
        receiveEvents();
        processEvents();
        CO_SLEEP(0);
    }
    CO_END;
}

void QorTcpEventReceiverTask::receiveEvents() {
    char buffer[QorNetworkSockBase::kReceiveSize];
    const int32_t count = mSocket->receive(buffer);
    if (count <= 0) return;
    // Exactly the bytes that arrived, never past them.
    QorJSONValue::SPtr root(new QorJSONValue());
    QorJSONDecoder::parseText(*root, buffer, static_cast<size_t>(count));
    for (const QorJSONValue::SPtr& event : root->getChild("Events")->getChildList()) {
        QorKRVEditorEvent::QueuedEvent queued = QorKRVEditorEvent::createTcpFromJSON(*event);
        queued.mEventId = static_cast<uint32_t>(event->getName().getInt());
        mEventQueue.push_back(std::move(queued));
    }
}

void QorTcpEventReceiverTask::processEvents() {
    static const uint32_t kMouseControl = calcNameHash("TcpMouseControl");
    while (!mEventQueue.empty()) {
        const QorKRVEditorEvent::QueuedEvent& event = mEventQueue.front();
        if (event.mEventName.getHash() == kMouseControl)
            applyMouseControl(dynamic_cast<const QorKRVEditorEvent::Tcp::MouseControl*>(event.mRecord.get()));
        mEventQueue.pop_front();
    }
}

void QorTcpEventReceiverTask::applyMouseControl(const QorKRVEditorEvent::Tcp::MouseControl* record) {
    if (!record) return;
    const int32_t kind = record->mEventId;
    if (kind == kMove) {
        mCursorPos[0] += record->mDeltaX;
        mCursorPos[1] += record->mDeltaY;
        mCursorPos[2] += record->mDeltaZ;
        QorSGraEng* graphics = QorSGraEng::getInstance();
        const float halfWidth = graphics ? float(graphics->getScreenWidth() / 2 - 1) : 0.0f;
        const float halfHeight = graphics ? float(graphics->getScreenHeight() / 2 - 1) : 0.0f;
        // fmax/fmin also turn a NaN delta into an edge, never a NaN position.
        mCursorPos[0] = std::fmin(std::fmax(mCursorPos[0], -halfWidth), halfWidth);
        mCursorPos[1] = std::fmin(std::fmax(mCursorPos[1], -halfHeight), halfHeight);
    }

    float delta[3] = {};
    auto measure = [&] {
        for (int i = 0; i < 3; ++i) delta[i] = mCursorPos[i] - mLastPos[i];
    };
    auto settle = [&] { std::copy(mCursorPos, mCursorPos + 3, mLastPos); };
    switch (kind) {
    case kMove:
        measure();
        if (!mButtonHeld) settle();
        break;
    case kLeftUp:
    case kMiddleUp:
    case kRightUp:
        measure();
        if (mButtonHeld)
            mButtonHeld = 0;
        else
            settle();
        break;
    case kLeftDown:
    case kLeftDouble:
    case kMiddleDown:
    case kMiddleDouble:
    case kRightDown:
    case kRightDouble:
        settle();
        mButtonHeld = 1;
        break;
    case kWheel:
        delta[0] = record->mDeltaX;
        delta[1] = record->mDeltaY;
        delta[2] = record->mDeltaZ;
        break;
    default:
        break;
    }

    if (QorSInputEng* input = QorSInputEng::getInstance()) {
        QorSInputEng::PointerEvent event;
        event.kind = kind;
        for (int i = 0; i < 3; ++i) {
            event.position[i] = truncateOVKFloatToS32(mCursorPos[i]);
            event.movement[i] = delta[i];
        }
        event.modifiers = record->mModifierFlag;
        input->pushPointerEvent(event);
    }
    updateCursorSprite();
}

void QorTcpEventReceiverTask::updateCursorSprite() {
    QorSWndEng* windows = QorSWndEng::getInstance();
    if (!mCursorSprite && windows && windows->getPartsTextureSet()) {
        mCursorSprite = new QorSOSprite();
        QorWndQuads quads;
        quads.add("QorWndPartsCursor", 8.0f, -8.0f, 16.0f, 16.0f, QorWndQuads::kWhite);
        quads.applyTo(*mCursorSprite);
        QorWndView* root = windows->getRootView();
        if (QorSceneGraph* graph = root ? root->findSceneGraph() : nullptr)
            graph->addSOByPriority(mCursorSprite.get(), static_cast<uint32_t>(-2));
    }
    if (mCursorSprite)
        mCursorSprite->mLocalMatrix.setTranslation(mCursorPos[0], mCursorPos[1], mCursorPos[2]);
}
