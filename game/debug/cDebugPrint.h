#pragma once
// The base that every work, event, scene and game task carries beside its task
// base: the scene the object belongs to, and a reflected type of its own
// ("cDebugPrint") so that reflection reaches the object through this base too.
// A class with a second reflected base overrides the nine operations of both
// bases together to answer with its whole object; the others describe the
// mix-in alone.

#include "engine/core/QorOVKDeclare.h"

class cScene;

class cDebugPrint {
    QOR_DECLARE_OVK_TYPE_INFO

    cDebugPrint() = default;
    explicit cDebugPrint(cScene* scene) : mScene(scene) {}
    // Copies the scene pointer only.
    cDebugPrint(const cDebugPrint&) = default;
    cDebugPrint& operator=(const cDebugPrint&) = default;

    QOR_DECLARE_OVK_OBJECT_OPS(virtual, )
    virtual ~cDebugPrint();
    virtual void setScene(cScene* scene) { mScene = scene; }

    // Not owned; null when the object belongs to no scene.
    cScene* mScene = nullptr;
};
