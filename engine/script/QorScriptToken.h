#pragma once
// The records the editor's script compiler works on: a token of the source
// and a preprocessor macro. The game compiles nothing; it carries them so
// that the constant folder (QorScriptFolding.h) and the compile state of a
// source resource have their types.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <set>
#include <vector>

class QorScriptToken {
public:
    // The kind of a number literal, whose text is the number.
    static constexpr uint32_t kNumberLiteral = 2;

    // A number literal; the location text and the two positions say where in
    // the source it stands.
    QorScriptToken(const QorString& text, const QorString& locationText, uint32_t firstPosition,
                   uint32_t secondPosition);

    uint32_t getKind() const { return mKind; }
    const QorString& getText() const { return mText; }
    const QorString& getLocationText() const { return mLocationText; }
    uint32_t getFirstPosition() const { return mFirstPosition; }
    uint32_t getSecondPosition() const { return mSecondPosition; }
    uint32_t getThirdNumber() const { return mThirdNumber; }
    std::set<uint32_t>& getValues() { return mValues; }
    const std::set<uint32_t>& getValues() const { return mValues; }

private:
    uint32_t mKind = kNumberLiteral;
    QorString mText;
    QorString mLocationText;
    uint32_t mFirstPosition;
    uint32_t mSecondPosition;
    uint32_t mThirdNumber = 0;
    std::set<uint32_t> mValues;
};

// A preprocessor macro: its value and the tokens it stands for.
class QorResTaskScriptScope::QorMacro : public QorTSharedInstance<QorMacro> {
public:
    using SPtr = QorTSharedPointer<QorMacro>;

    QorMacro() = default;
    ~QorMacro() override;

    uintptr_t mValue = 0;
    std::vector<QorScriptToken> mTokens;
};
