#pragma once
// Two image-pulse test entries; nothing in the game reads them.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

struct ImagePulseData {
    cDataStringHandle mName;
    uint32_t mNumbers[3] = {};
    cDataStringHandle mNameText;
    cDataStringHandle mExplanationText;
    cDataStringHandle mFirstObject;
    cDataStringHandle mSecondObject;
};

OZ_DECLARE_DATA_RECORD(cImagePulseData, cImagePulseDataObj, ImagePulseData)

class cImagePulseDB : public cDataBase<cImagePulseDB, cImagePulseData> {
    OZ_DATA_TABLE_BODY(cImagePulseDB, "ImagePulseDB")
    // Null past the table.
    static OVK::cImagePulseDB::QorRecord getRecord(uint32_t record);
};
