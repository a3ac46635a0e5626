#pragma once
// How the stage's set layer reports placed works to the game: one record per
// placement in the set-layer control, so that a work that left the area comes
// back with the vital it had and a killed one stays dead unless its record
// lets it return. Installed on the map layer with the control as user data.

#include <cstdint>

class QorSetLayer;
class QorWorkBase;

bool setLayerControlCallback(int32_t kind, void* control, QorWorkBase* work, QorSetLayer* layer,
                             uint32_t index, const uint8_t* record);
