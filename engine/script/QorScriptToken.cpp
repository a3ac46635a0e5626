#include "engine/script/QorScriptToken.h"

QorScriptToken::QorScriptToken(const QorString& text, const QorString& locationText, uint32_t firstPosition,
                               uint32_t secondPosition)
    : mText(text), mLocationText(locationText), mFirstPosition(firstPosition),
      mSecondPosition(secondPosition) {}

QorResTaskScriptScope::QorMacro::~QorMacro() = default;
