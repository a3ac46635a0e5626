#pragma once
// A render-target resource that a data file declares.

#include "engine/graphics/QorSGraEng.h"
#include "engine/resource/QorRes.h"

class QorSGraEng::QorResRTarget : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResRTarget>;

    explicit QorResRTarget(uint32_t key);
    explicit QorResRTarget(const char* name);
    ~QorResRTarget() override;
};
