#pragma once
// The engine hit singleton.

#include "engine/runtime/QorSingleton.h"

// The hit engine's record of one scene; the scene context holds it and making
// the scene current points the hit engine at it.
struct QorHitContext {};

class QorSHitEng : public QorTSingleton<QorSHitEng> {
public:
    QorSHitEng();
    ~QorSHitEng() override;

    void setContext(QorHitContext* context) { mContext = context; }
    QorHitContext* getContext() const { return mContext; }

private:
    QorHitContext* mContext = nullptr;
};
