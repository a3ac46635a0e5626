#pragma once
// The task-script resource: the source text of a task script and the state a
// compile of it keeps. The game compiles nothing (the editor does), so the
// compile state is only owned and released here. The script types it scopes
// are declared in QorResTaskScriptScope.h and defined in headers of their own.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/resource/QorRes.h"
#include "engine/script/QorScriptToken.h"
#include "engine/script/QorTaskScript.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <vector>

class QorResTaskScript : public QorRes, public QorResTaskScriptScope {
public:
    using SPtr = QorTSharedPointer<QorResTaskScript>;
    using QorRes::QorRes;
    // Releases the compile state, then the texts from the last to the first,
    // then the compile extras from the last field to the first.
    ~QorResTaskScript() override;

    // Takes the text up to its first zero byte, without a leading UTF-8
    // signature (EF BB BF), and marks the resource as holding source.
    void setSource(const char* text);

    const QorString& getSource() const { return mTexts[kSourceText]; }
    bool hasSource() const { return mHasSource != 0; }

    struct CompileState {
        std::map<uint32_t, uint32_t> mMap;
        std::vector<uint32_t> mVector;
        // Shared with loader threads, so released under the shared-instance lock.
        QorSharedBuffer::SPtr mBuffer;
    };
    struct CompileExtras {
        std::vector<QorScriptToken> mTokens;
        std::map<uint32_t, QorMacro::SPtr> mMacros;
        std::map<uint32_t, uint32_t> mSymbols;
        std::map<uint32_t, QorString> mIncludes;
        std::list<QorString> mMessages;
        std::set<uint32_t> mIncluded;
        std::vector<uint32_t> mOffsets;
    };

    CompileState mCompileState;
    CompileExtras mCompileExtras;

private:
    static constexpr int kSourceText = 1;

    QorString mTexts[4];
    uint8_t mHasSource = 0;
};
