#pragma once
// The eight data tables compiled into the program, each a checked view of its
// image, set up on first use: they answer from the first frame and no file is
// read. A damaged image gives an empty view, which finds no record.

#include "game/data/cDataTableImage.h"

namespace cDataTables {

const cDataTableImage& getCollMaterialDB();
const cDataTableImage& getEMHitParamDB();
const cDataTableImage& getImagePulseDB();
const cDataTableImage& getLvDB();
const cDataTableImage& getMissionRankDB();
const cDataTableImage& getZakoRushCmdListDB();
const cDataTableImage& getZakoRushDB();
const cDataTableImage& getZakoRushStageDB();

} // namespace cDataTables
