#include "game/data/cDataTables.h"

#include "game/data/cDataTableImages.h"

#include <cstring>

namespace {

cDataTableImage load(const char* name) {
    cDataTableImage table;
    for (const cDataTableImages::Image& image : cDataTableImages::getImages())
        if (std::strcmp(image.name, name) == 0) table.setup(image.bytes, image.size);
    return table;
}

} // namespace

#define OZ_DATA_TABLE(Name)                                                                                  \
    const cDataTableImage& cDataTables::get##Name() {                                                        \
        static const cDataTableImage table = load(#Name);                                                    \
        return table;                                                                                        \
    }

OZ_DATA_TABLE(CollMaterialDB)
OZ_DATA_TABLE(EMHitParamDB)
OZ_DATA_TABLE(ImagePulseDB)
OZ_DATA_TABLE(LvDB)
OZ_DATA_TABLE(MissionRankDB)
OZ_DATA_TABLE(ZakoRushCmdListDB)
OZ_DATA_TABLE(ZakoRushDB)
OZ_DATA_TABLE(ZakoRushStageDB)
