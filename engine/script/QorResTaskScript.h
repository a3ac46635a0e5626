#pragma once
// The task-script resource: the source text of a task script. The script
// types it scopes are declared in QorResTaskScriptScope.h and defined in
// headers of their own.

#include "engine/core/QorString.h"
#include "engine/resource/QorRes.h"
#include "engine/script/table/QorResTaskScriptScope.h"
#include "engine/script/QorTaskScript.h"

#include <cstdint>

class QorResTaskScript : public QorRes, public QorResTaskScriptScope {
public:
    using SPtr = QorTSharedPointer<QorResTaskScript>;
    using QorRes::QorRes;
    ~QorResTaskScript() override;

    // Takes the text up to its first zero byte, without a leading UTF-8
    // signature (EF BB BF), and marks the resource as holding source.
    void setSource(const char* text);

    const QorString& getSource() const { return mSource; }
    bool hasSource() const { return mHasSource != 0; }

private:
    QorString mSource;
    uint8_t mHasSource = 0;
};
