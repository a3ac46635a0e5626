#pragma once
// The collision system: the current collision info every probe reads, and the
// area lines.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"
#include "game/hit/OzrcCollAreaLine.h"

class OzrcCollInfo;

class OzrcCollSys : public QorTSingleton<OzrcCollSys> {
public:
    OzrcCollSys();
    ~OzrcCollSys() override;

    // Takes the new info, releases the old one, resets every area line limit
    // and, when the info has area lines, makes one control block per line.
    void setCollInfo(OzrcCollInfo* info);
    OzrcCollInfo* getCollInfo() const { return mCollInfo.get(); }
    OzrcCollAreaLine& getAreaLine() { return mAreaLine; }

private:
    QorTSharedPointer<OzrcCollInfo> mCollInfo;
    OzrcCollAreaLine mAreaLine;
};
