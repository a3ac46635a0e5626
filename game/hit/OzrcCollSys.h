#pragma once
// The collision system: the current collision info every probe reads, and the
// area lines.

#include "engine/runtime/QorSingleton.h"
#include "game/hit/OzrcCollAreaLine.h"

#include <memory>

class OzrcCollInfo;

class OzrcCollSys : public QorTSingleton<OzrcCollSys> {
public:
    OzrcCollSys();
    ~OzrcCollSys() override;

    // Takes the new info, releases the old one, resets every area line limit
    // and, when the info has area lines, makes one control block per line.
    void setCollInfo(std::shared_ptr<OzrcCollInfo> info);
    OzrcCollInfo* getCollInfo() const { return mCollInfo.get(); }
    OzrcCollAreaLine& getAreaLine() { return mAreaLine; }

private:
    std::shared_ptr<OzrcCollInfo> mCollInfo;
    OzrcCollAreaLine mAreaLine;
};
