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

    // Takes the new info and releases the old one. A new info resets every
    // area line and, when it has line kinds, makes one block per kind; null
    // leaves the blocks alone.
    void setCollInfo(OzrcCollInfo* info);
    OzrcCollInfo* getCollInfo() const { return mCollInfo.get(); }
    OzrcCollAreaLine& getAreaLine() { return mAreaLine; }

private:
    QorTSharedPointer<OzrcCollInfo> mCollInfo;
    OzrcCollAreaLine mAreaLine;
};
