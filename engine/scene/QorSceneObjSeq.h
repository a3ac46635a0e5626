#pragma once
// Object sequences placed in the current scene.

#include "engine/objseq/QorObjSeq.h"

// A top-level sequence bound to the resource, hanging under the parent block,
// with the current scene context's camera as emission space and its draw and
// light lists. Nothing is played or attached.
QorObjSeq::SPtr createObjSeq(uint32_t resourceKey, QorObjParams* parentParams, uint32_t nodeType);
// The same set-up for a sequence made by the caller (a class derived from
// QorObjSeq), with both view fields set to the value.
void setUpSceneObjSeq(QorObjSeq& seq, uint32_t resourceKey, QorObjParams* parentParams, uint32_t nodeType,
                      int32_t view);
