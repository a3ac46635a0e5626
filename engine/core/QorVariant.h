#pragma once
// The value part of named nodes: one engine string, read through its text,
// integer and float views.

#include "engine/core/QorString.h"

class QorVariant {
public:
    QorVariant() = default;
    explicit QorVariant(const QorString& value) : mValue(value) {}

    QorString& getValue() { return mValue; }
    const QorString& getValue() const { return mValue; }

private:
    QorString mValue;
};
