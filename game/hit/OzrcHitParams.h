#pragma once
// The game-common hit record: what every party of the game's hit system
// registers with the hit engine.

#include "game/hit/QorSHitEng.h"

class OzrcHitParams : public QorSHitEng::QorHitParams {
public:
    using SPtr = QorTSharedPointer<OzrcHitParams>;

    explicit OzrcHitParams(QorObject* owner = nullptr) : QorHitParams(owner) {}
    ~OzrcHitParams() override;
};
