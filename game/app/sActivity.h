#pragma once
// The game's activity singleton: it owns its implementation object for the
// whole run and offers nothing further.

#include "engine/runtime/QorSingleton.h"

#include <memory>

class sActivity : public QorTSingleton<sActivity> {
public:
    class QorImpl {};

    sActivity() : mImpl(std::make_unique<QorImpl>()) {}

private:
    std::unique_ptr<QorImpl> mImpl;
};
