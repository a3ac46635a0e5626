#pragma once
// The game resource manager's text resources: shared records of the text
// system, held by the name hash of their text file.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"

#include <cstdint>
#include <map>
#include <utility>

class cTextResource : public QorTSharedInstanceAtomic<cTextResource> {
public:
    using SPtr = QorTSharedPointer<cTextResource>;

    std::map<uint32_t, std::pair<QorString, QorString>> mTexts;
    QorString mName;
};

class cTextResourceList : public QorTSharedInstanceAtomic<cTextResourceList> {
public:
    using SPtr = QorTSharedPointer<cTextResourceList>;

    std::map<uint32_t, cTextResource::SPtr> mResources;
};
