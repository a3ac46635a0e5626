#pragma once
// The window toolkit engine.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

class QorCriticalSection;
class QorWndView;

class QorSWndEng : public QorTSingleton<QorSWndEng> {
public:
    QorSWndEng();
    ~QorSWndEng() override;

    // Held around changes of the window tree; it lives for the whole process.
    static QorCriticalSection& getLock();

    // Makes the root view, whose pass list the application frame draws from
    // now on; needs the scene-graph engine's default rendering pass.
    void start();
    QorWndView* getRootView() const { return mRootView.get(); }

private:
    QorTSharedPointer<QorWndView> mRootView;
};
