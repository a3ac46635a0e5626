#pragma once
// The pool of live resources by key.

#include "engine/runtime/QorSingleton.h"

class QorSResPool : public QorTSingleton<QorSResPool> {
public:
    QorSResPool();
    ~QorSResPool() override;
};
