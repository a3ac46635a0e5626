#include "engine/script/QorResTaskScript.h"

#include <cstring>
#include <utility>

namespace {

// Frees what the container holds and its storage now, not at the end of the destructor.
template <class Container> void releaseNow(Container& container) {
    Container().swap(container);
}

} // namespace

QorResTaskScript::~QorResTaskScript() {
    mCompileState.mBuffer.reset();
    releaseNow(mCompileState.mVector);
    releaseNow(mCompileState.mMap);
    for (int i = 3; i >= 0; --i) mTexts[i] = QorString();
    releaseNow(mCompileExtras.mOffsets);
    releaseNow(mCompileExtras.mIncluded);
    releaseNow(mCompileExtras.mMessages);
    releaseNow(mCompileExtras.mIncludes);
    releaseNow(mCompileExtras.mSymbols);
    releaseNow(mCompileExtras.mMacros);
    releaseNow(mCompileExtras.mTokens);
}

void QorResTaskScript::setSource(const char* text) {
    if (!text) text = "";
    // strncmp stops at a shorter text's zero byte.
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) text += 3;
    mTexts[kSourceText] = text;
    mHasSource = 1;
}
