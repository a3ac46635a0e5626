#pragma once
// The sound bank loader: reads a ".bigrp" file whole into a sound bank
// resource, which registers it with the sound engine.

#include "engine/resource/QorTResUpdaterLoad.h"
#include "engine/sound/QorResSound.h"

class QorResUpdaterLoadSound : public QorTResUpdaterLoad<QorSSoundEng::QorResSound> {
public:
    // The file engine's bank: finishes before it returns.
    QorResUpdaterLoadSound(uint32_t nameHash, QorSharedBuffer* buffer);
    // Shares a pooled bank of the path's file name, else reads the path with
    // ".bigrp" from the common resource folder, stepped by the task walk.
    explicit QorResUpdaterLoadSound(const char* path);
    ~QorResUpdaterLoadSound() override;

    bool main(QorContext& coContext, Stack& coStack) override;

protected:
    void decode() override;
};
