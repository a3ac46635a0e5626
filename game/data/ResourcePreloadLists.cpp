#include "game/data/ResourcePreloadLists.h"

#include "engine/core/QorNameHash.h"

#include <initializer_list>
#include <map>

namespace {

struct IndexedNames {
    int32_t index;
    std::initializer_list<const char*> names;
};

// The language-dependent lists name templates that the file engine resolves
// with the variable "lang", so every language's list holds the same names.
const char* const kResident[] = {
    "CgAssets_OBJ_Pl_Pl00_Pl00_osb",
    "CgAssets_UI_common_cok_timer_cok_timer_osb",
    "CgAssets_UI_common_cok_gauge_cok_gauge_osb",
    "CgAssets_UI_common_cok_score_cok_score_osb",
    "CgAssets_UI_common_cok_combo_cok_combo_osb",
    "CgAssets_UI_common_cok_minimap_cok_minimap_osb",
    "CgAssets_UI_common_cok_pause_cok_pause_osb",
    "CgAssets_UI_common_cok_result_cok_result_osb",
    "CgAssets_UI_common_cok_message_cok_message_osb",
    "CgAssets_UI_common_cok_button_cok_button_osb",
    "CgAssets_UI_common_cok_cursor_cok_cursor_osb",
    "CgAssets_UI_common_cok_window_cok_window_osb",
    "CgAssets_UI_common_cok_fade_cok_fade_osb",
    "CgAssets_UI_common_cok_loading_cok_loading_osb",
    "CgAssets_UI_common_cok_icon_cok_icon_osb",
    "CgAssets_UI_common_cok_item_cok_item_osb",
    "CgAssets_UI_common_cok_lock_cok_lock_osb",
    "CgAssets_UI_common_cok_exp_cok_exp_osb",
    "CgAssets_UI_common_cok_level_cok_level_osb",
    "CgAssets_UI_common_cok_damage_cok_damage_osb",
    "CgAssets_UI_common_cok_boss_gauge_cok_boss_gauge_osb",
    "CgAssets_UI_common_cok_warning_cok_warning_osb",
    "CgAssets_UI_common_cok_clear_cok_clear_osb",
    "CgAssets_UI_common_cok_gameover_cok_gameover_osb",
    "CgAssets_UI_common_cok_continue_cok_continue_osb",
    "CgAssets_UI_common_cok_map_cok_map_osb",
    "CgAssets_UI_common_cok_save_cok_save_osb",
};
const char* const kResidentLang[] = {
    "CgAssets_UI_lang_resident_00_resident_00_osb", "CgAssets_UI_lang_resident_01_resident_01_osb",
    "CgAssets_UI_lang_resident_02_resident_02_osb", "CgAssets_UI_lang_resident_03_resident_03_osb",
    "CgAssets_UI_lang_resident_04_resident_04_osb", "CgAssets_UI_lang_resident_05_resident_05_osb",
};
const char* const kPl[] = {
    "CgAssets_OBJ_Pl_Pl00_body_Pl00_body_osb",     "CgAssets_OBJ_Pl_Pl00_arm_Pl00_arm_osb",
    "CgAssets_OBJ_Pl_Pl00_shot_Pl00_shot_osb",     "CgAssets_OBJ_Pl_Pl00_charge_Pl00_charge_osb",
    "CgAssets_OBJ_Pl_Pl00_dash_Pl00_dash_osb",     "CgAssets_OBJ_Pl_Pl00_slide_Pl00_slide_osb",
    "CgAssets_OBJ_Pl_Pl00_jump_Pl00_jump_osb",     "CgAssets_OBJ_Pl_Pl00_guard_Pl00_guard_osb",
    "CgAssets_OBJ_Pl_Pl00_damage_Pl00_damage_osb", "CgAssets_OBJ_Pl_Pl00_down_Pl00_down_osb",
    "CgAssets_OBJ_Pl_Pl00_skill1_Pl00_skill1_osb", "CgAssets_OBJ_Pl_Pl00_skill2_Pl00_skill2_osb",
    "CgAssets_OBJ_Pl_Pl00_skill3_Pl00_skill3_osb", "CgAssets_OBJ_Pl_Pl00_skill4_Pl00_skill4_osb",
    "CgAssets_OBJ_Pl_Pl00_weapon_Pl00_weapon_osb", "CgAssets_OBJ_Pl_Pl00_ui_Pl00_ui_osb",
    "CgAssets_OBJ_Eff_Ef_all1_Ef_all1_osb",
};
const char* const kPlLang[] = {
    "CgAssets_UI_lang_player_00_player_00_osb",
    "CgAssets_UI_lang_player_01_player_01_osb",
};
const IndexedNames kStage[] = {
    {1, {"CgAssets_MAP_Stage01_Stage01_osb"}},
    {2, {"CgAssets_MAP_Stage02_Stage02_osb"}},
    {3, {"CgAssets_MAP_Stage03_Stage03_osb"}},
    {4, {"CgAssets_MAP_Stage04_Stage04_osb"}},
    {5, {"CgAssets_MAP_Stage05_Stage05_osb"}},
    {6, {"CgAssets_MAP_Stage06_Stage06_osb"}},
    {7, {"CgAssets_MAP_Stage07_Stage07_osb"}},
    {8, {"CgAssets_MAP_Stage08_Stage08_osb"}},
    {9, {"CgAssets_MAP_Stage09_Stage09_osb"}},
    {10, {"CgAssets_MAP_Stage10_Stage10_osb"}},
    {11, {"CgAssets_MAP_Stage11_Stage11_osb"}},
    {12, {"CgAssets_MAP_Stage12_Stage12_osb"}},
    {13, {"CgAssets_MAP_Stage13_Stage13_osb"}},
    {14, {"CgAssets_MAP_Stage14_Stage14_osb"}},
    {15, {"CgAssets_MAP_Stage15_Stage15_osb"}},
    {16, {"CgAssets_MAP_Stage16_Stage16_osb"}},
    {17, {"CgAssets_MAP_Stage17_Stage17_osb"}},
    {18, {"CgAssets_MAP_Stage18_Stage18_osb"}},
    {19, {"CgAssets_MAP_Stage19_Stage19_osb"}},
    {20, {"CgAssets_MAP_Stage20_Stage20_osb"}},
    {21, {"CgAssets_MAP_Stage21_Stage21_osb"}},
    {22, {"CgAssets_MAP_Stage22_Stage22_osb"}},
    {23, {"CgAssets_MAP_Stage23_Stage23_osb"}},
    {24, {"CgAssets_MAP_Stage24_Stage24_osb"}},
    {25, {"CgAssets_MAP_Stage25_Stage25_osb"}},
    {26, {"CgAssets_MAP_Stage26_Stage26_osb"}},
    {27, {"CgAssets_MAP_Stage27_Stage27_osb"}},
    {28, {"CgAssets_MAP_Stage28_Stage28_osb", "CgAssets_MAP_Stage28_B_Stage28_B_osb"}},
    {29, {}},
};
const IndexedNames kArea[] = {
    {0, {}},
    {1,
     {"CgAssets_OBJ_Bs_Bs01_Bs01_1_Bs01_1_osb", "CgAssets_OBJ_Bs_Bs01_Bs01_2_Bs01_2_osb",
      "CgAssets_OBJ_Demo_Demo_Bs01_Demo_Bs01_osb", "CgAssets_OBJ_Map_A01_00_A01_00_osb",
      "CgAssets_OBJ_Map_A01_01_A01_01_osb", "CgAssets_OBJ_Map_A01_02_A01_02_osb",
      "CgAssets_OBJ_Map_A01_03_A01_03_osb"}},
    {2, {"CgAssets_OBJ_Map_A02_00_A02_00_osb", "CgAssets_OBJ_Map_A02_01_A02_01_osb"}},
    {3,
     {"CgAssets_OBJ_Bs_Bs03_Bs03_osb", "CgAssets_OBJ_Bsef_Bsef_03_Bsef_03_osb",
      "CgAssets_OBJ_Eff_MapEffect_01_MapEffect_01_osb", "CgAssets_OBJ_Map_A03_00_A03_00_osb",
      "CgAssets_OBJ_Map_A03_01_A03_01_osb", "CgAssets_OBJ_Map_A03_02_A03_02_osb"}},
    {4, {"CgAssets_OBJ_Map_A04_00_A04_00_osb", "CgAssets_OBJ_Map_A04_01_A04_01_osb"}},
    {5, {"CgAssets_OBJ_Gi_Gi_0201_A_Gi_0201_A_osb"}},
    {6, {"CgAssets_OBJ_Map_A06_00_A06_00_osb", "CgAssets_OBJ_Map_A06_01_A06_01_osb"}},
    {7, {"CgAssets_OBJ_Map_A07_00_A07_00_osb", "CgAssets_OBJ_Map_A07_01_A07_01_osb"}},
    {9, {"CgAssets_OBJ_Cb_Cb01_Cb01_osb", "CgAssets_OBJ_Cb_Cbef_01_Cbef_01_osb"}},
    {10,
     {"CgAssets_OBJ_Map_A10_00_A10_00_osb", "CgAssets_OBJ_Map_A10_01_A10_01_osb",
      "CgAssets_OBJ_Map_A10_02_A10_02_osb"}},
    {11,
     {"CgAssets_OBJ_Map_A11_00_A11_00_osb", "CgAssets_OBJ_Map_A11_01_A11_01_osb",
      "CgAssets_OBJ_Map_A11_02_A11_02_osb"}},
    {12,
     {"CgAssets_OBJ_Map_A12_00_A12_00_osb", "CgAssets_OBJ_Map_A12_01_A12_01_osb",
      "CgAssets_OBJ_Map_A12_02_A12_02_osb"}},
    {13, {}},
    {14,
     {"CgAssets_OBJ_Map_A14_00_A14_00_osb", "CgAssets_OBJ_Map_A14_01_A14_01_osb",
      "CgAssets_OBJ_Map_A14_02_A14_02_osb"}},
    {15,
     {"CgAssets_OBJ_Map_A15_00_A15_00_osb", "CgAssets_OBJ_Map_A15_01_A15_01_osb",
      "CgAssets_OBJ_Map_A15_02_A15_02_osb"}},
    {16,
     {"CgAssets_OBJ_Map_A16_00_A16_00_osb", "CgAssets_OBJ_Map_A16_01_A16_01_osb",
      "CgAssets_OBJ_Map_A16_02_A16_02_osb"}},
    {17,
     {"CgAssets_OBJ_Map_A17_00_A17_00_osb", "CgAssets_OBJ_Map_A17_01_A17_01_osb",
      "CgAssets_OBJ_Map_A17_02_A17_02_osb"}},
    {18,
     {"CgAssets_OBJ_Map_A18_00_A18_00_osb", "CgAssets_OBJ_Map_A18_01_A18_01_osb",
      "CgAssets_OBJ_Map_A18_02_A18_02_osb"}},
    {19,
     {"CgAssets_OBJ_Map_A19_00_A19_00_osb", "CgAssets_OBJ_Map_A19_01_A19_01_osb",
      "CgAssets_OBJ_Map_A19_02_A19_02_osb"}},
    {20,
     {"CgAssets_OBJ_Map_A20_00_A20_00_osb", "CgAssets_OBJ_Map_A20_01_A20_01_osb",
      "CgAssets_OBJ_Map_A20_02_A20_02_osb"}},
    {21,
     {"CgAssets_OBJ_Map_A21_00_A21_00_osb", "CgAssets_OBJ_Map_A21_01_A21_01_osb",
      "CgAssets_OBJ_Map_A21_02_A21_02_osb"}},
    {22,
     {"CgAssets_OBJ_Bs_Bs07_Bs07_osb", "CgAssets_OBJ_Bsef_Bsef_07_Bsef_07_osb",
      "CgAssets_OBJ_Map_A22_00_A22_00_osb", "CgAssets_OBJ_Map_A22_01_A22_01_osb",
      "CgAssets_OBJ_Map_A22_02_A22_02_osb", "CgAssets_UI_common_cok_tutorial_cok_tutorial_osb"}},
    {23,
     {"CgAssets_OBJ_Map_A23_00_A23_00_osb", "CgAssets_OBJ_Map_A23_01_A23_01_osb",
      "CgAssets_OBJ_Map_A23_02_A23_02_osb"}},
    {24,
     {"CgAssets_OBJ_Map_A24_00_A24_00_osb", "CgAssets_OBJ_Map_A24_01_A24_01_osb",
      "CgAssets_OBJ_Map_A24_02_A24_02_osb"}},
    {25, {}},
    {26,
     {"CgAssets_OBJ_Map_A26_00_A26_00_osb", "CgAssets_OBJ_Map_A26_01_A26_01_osb",
      "CgAssets_OBJ_Map_A26_02_A26_02_osb"}},
    {27,
     {"CgAssets_OBJ_Map_A27_00_A27_00_osb", "CgAssets_OBJ_Map_A27_01_A27_01_osb",
      "CgAssets_OBJ_Map_A27_02_A27_02_osb"}},
    {28,
     {"CgAssets_OBJ_Map_A28_00_A28_00_osb", "CgAssets_OBJ_Map_A28_01_A28_01_osb",
      "CgAssets_OBJ_Map_A28_02_A28_02_osb"}},
    {29, {"CgAssets_OBJ_Map_A29_00_A29_00_osb", "CgAssets_OBJ_Map_A29_01_A29_01_osb",
          "CgAssets_OBJ_Map_A29_02_A29_02_osb", "CgAssets_OBJ_Map_A29_03_A29_03_osb",
          "CgAssets_OBJ_Map_A29_04_A29_04_osb", "CgAssets_OBJ_Map_A29_05_A29_05_osb",
          "CgAssets_OBJ_Map_A29_06_A29_06_osb", "CgAssets_OBJ_Map_A29_07_A29_07_osb",
          "CgAssets_OBJ_Map_A29_08_A29_08_osb", "CgAssets_OBJ_Map_A29_09_A29_09_osb",
          "CgAssets_OBJ_Map_A29_10_A29_10_osb", "CgAssets_OBJ_Map_A29_11_A29_11_osb",
          "CgAssets_OBJ_Map_A29_12_A29_12_osb", "CgAssets_OBJ_Map_A29_13_A29_13_osb",
          "CgAssets_OBJ_Map_A29_14_A29_14_osb", "CgAssets_OBJ_Map_A29_15_A29_15_osb",
          "CgAssets_OBJ_Map_A29_16_A29_16_osb", "CgAssets_OBJ_Map_A29_17_A29_17_osb",
          "CgAssets_OBJ_Map_A29_18_A29_18_osb", "CgAssets_OBJ_Map_A29_19_A29_19_osb",
          "CgAssets_OBJ_Map_A29_20_A29_20_osb", "CgAssets_OBJ_Map_A29_21_A29_21_osb",
          "CgAssets_OBJ_Map_A29_22_A29_22_osb", "CgAssets_OBJ_Map_A29_23_A29_23_osb",
          "CgAssets_OBJ_Map_A29_24_A29_24_osb", "CgAssets_OBJ_Map_A29_25_A29_25_osb",
          "CgAssets_OBJ_Map_A29_26_A29_26_osb", "CgAssets_OBJ_Map_A29_27_A29_27_osb",
          "CgAssets_OBJ_Map_A29_28_A29_28_osb", "CgAssets_OBJ_Map_A29_29_A29_29_osb",
          "CgAssets_OBJ_Map_A29_30_A29_30_osb", "CgAssets_OBJ_Map_A29_31_A29_31_osb",
          "CgAssets_OBJ_Map_A29_32_A29_32_osb", "CgAssets_OBJ_Map_A29_33_A29_33_osb",
          "CgAssets_OBJ_Map_A29_34_A29_34_osb", "CgAssets_OBJ_Map_A29_35_A29_35_osb",
          "CgAssets_OBJ_Map_A29_36_A29_36_osb"}},
    {30,
     {"CgAssets_OBJ_Map_A30_00_A30_00_osb", "CgAssets_OBJ_Map_A30_01_A30_01_osb",
      "CgAssets_OBJ_Map_A30_02_A30_02_osb"}},
    {31,
     {"CgAssets_OBJ_Map_A31_00_A31_00_osb", "CgAssets_OBJ_Map_A31_01_A31_01_osb",
      "CgAssets_OBJ_Map_A31_02_A31_02_osb"}},
    {32, {"CgAssets_OBJ_Map_A32_00_A32_00_osb", "CgAssets_OBJ_Map_A32_01_A32_01_osb",
          "CgAssets_OBJ_Map_A32_02_A32_02_osb", "CgAssets_OBJ_Map_A32_03_A32_03_osb",
          "CgAssets_OBJ_Map_A32_04_A32_04_osb", "CgAssets_OBJ_Map_A32_05_A32_05_osb",
          "CgAssets_OBJ_Map_A32_06_A32_06_osb", "CgAssets_OBJ_Map_A32_07_A32_07_osb",
          "CgAssets_OBJ_Map_A32_08_A32_08_osb", "CgAssets_OBJ_Map_A32_09_A32_09_osb",
          "CgAssets_OBJ_Map_A32_10_A32_10_osb", "CgAssets_OBJ_Map_A32_11_A32_11_osb",
          "CgAssets_OBJ_Map_A32_12_A32_12_osb", "CgAssets_OBJ_Map_A32_13_A32_13_osb",
          "CgAssets_OBJ_Map_A32_14_A32_14_osb", "CgAssets_OBJ_Map_A32_15_A32_15_osb",
          "CgAssets_OBJ_Map_A32_16_A32_16_osb", "CgAssets_OBJ_Map_A32_17_A32_17_osb",
          "CgAssets_OBJ_Map_A32_18_A32_18_osb", "CgAssets_OBJ_Map_A32_19_A32_19_osb",
          "CgAssets_OBJ_Map_A32_20_A32_20_osb", "CgAssets_OBJ_Map_A32_21_A32_21_osb",
          "CgAssets_OBJ_Map_A32_22_A32_22_osb", "CgAssets_OBJ_Map_A32_23_A32_23_osb",
          "CgAssets_OBJ_Map_A32_24_A32_24_osb", "CgAssets_OBJ_Map_A32_25_A32_25_osb",
          "CgAssets_OBJ_Map_A32_26_A32_26_osb", "CgAssets_OBJ_Map_A32_27_A32_27_osb",
          "CgAssets_OBJ_Map_A32_28_A32_28_osb", "CgAssets_OBJ_Map_A32_29_A32_29_osb"}},
    {33,
     {"CgAssets_OBJ_Map_A33_00_A33_00_osb", "CgAssets_OBJ_Map_A33_01_A33_01_osb",
      "CgAssets_OBJ_Map_A33_02_A33_02_osb"}},
    {34,
     {"CgAssets_OBJ_Map_A34_00_A34_00_osb", "CgAssets_OBJ_Map_A34_01_A34_01_osb",
      "CgAssets_OBJ_Map_A34_02_A34_02_osb"}},
    {35,
     {"CgAssets_OBJ_Map_A35_00_A35_00_osb", "CgAssets_OBJ_Map_A35_01_A35_01_osb",
      "CgAssets_OBJ_Map_A35_02_A35_02_osb"}},
    {36, {"CgAssets_OBJ_Map_A36_00_A36_00_osb", "CgAssets_OBJ_Map_A36_01_A36_01_osb",
          "CgAssets_OBJ_Map_A36_02_A36_02_osb", "CgAssets_OBJ_Map_A36_03_A36_03_osb",
          "CgAssets_OBJ_Map_A36_04_A36_04_osb", "CgAssets_OBJ_Map_A36_05_A36_05_osb",
          "CgAssets_OBJ_Map_A36_06_A36_06_osb", "CgAssets_OBJ_Map_A36_07_A36_07_osb",
          "CgAssets_OBJ_Map_A36_08_A36_08_osb", "CgAssets_OBJ_Map_A36_09_A36_09_osb",
          "CgAssets_OBJ_Map_A36_10_A36_10_osb", "CgAssets_OBJ_Map_A36_11_A36_11_osb",
          "CgAssets_OBJ_Map_A36_12_A36_12_osb", "CgAssets_OBJ_Map_A36_13_A36_13_osb",
          "CgAssets_OBJ_Map_A36_14_A36_14_osb", "CgAssets_OBJ_Map_A36_15_A36_15_osb",
          "CgAssets_OBJ_Map_A36_16_A36_16_osb", "CgAssets_OBJ_Map_A36_17_A36_17_osb",
          "CgAssets_OBJ_Map_A36_18_A36_18_osb", "CgAssets_OBJ_Map_A36_19_A36_19_osb",
          "CgAssets_OBJ_Map_A36_20_A36_20_osb", "CgAssets_OBJ_Map_A36_21_A36_21_osb",
          "CgAssets_OBJ_Map_A36_22_A36_22_osb", "CgAssets_OBJ_Map_A36_23_A36_23_osb",
          "CgAssets_OBJ_Map_A36_24_A36_24_osb"}},
    {41, {}},
    {50, {}},
    {57, {}},
    {65, {"CgAssets_OBJ_Map_A65_00_A65_00_osb", "CgAssets_OBJ_Map_A65_01_A65_01_osb",
          "CgAssets_OBJ_Map_A65_02_A65_02_osb", "CgAssets_OBJ_Map_A65_03_A65_03_osb",
          "CgAssets_OBJ_Map_A65_04_A65_04_osb", "CgAssets_OBJ_Map_A65_05_A65_05_osb",
          "CgAssets_OBJ_Map_A65_06_A65_06_osb", "CgAssets_OBJ_Map_A65_07_A65_07_osb",
          "CgAssets_OBJ_Map_A65_08_A65_08_osb", "CgAssets_OBJ_Map_A65_09_A65_09_osb",
          "CgAssets_OBJ_Map_A65_10_A65_10_osb", "CgAssets_OBJ_Map_A65_11_A65_11_osb",
          "CgAssets_OBJ_Map_A65_12_A65_12_osb", "CgAssets_OBJ_Map_A65_13_A65_13_osb",
          "CgAssets_OBJ_Map_A65_14_A65_14_osb", "CgAssets_OBJ_Map_A65_15_A65_15_osb",
          "CgAssets_OBJ_Map_A65_16_A65_16_osb", "CgAssets_OBJ_Map_A65_17_A65_17_osb",
          "CgAssets_OBJ_Map_A65_18_A65_18_osb", "CgAssets_OBJ_Map_A65_19_A65_19_osb"}},
    {68,
     {"CgAssets_OBJ_Map_A68_00_A68_00_osb", "CgAssets_OBJ_Map_A68_01_A68_01_osb",
      "CgAssets_OBJ_Map_A68_02_A68_02_osb", "CgAssets_OBJ_Map_A68_03_A68_03_osb",
      "CgAssets_OBJ_Map_A68_04_A68_04_osb", "CgAssets_OBJ_Map_A68_05_A68_05_osb",
      "CgAssets_OBJ_Map_A68_06_A68_06_osb", "CgAssets_OBJ_Map_A68_07_A68_07_osb",
      "CgAssets_OBJ_Map_A68_08_A68_08_osb", "CgAssets_OBJ_Map_A68_09_A68_09_osb",
      "CgAssets_OBJ_Map_A68_10_A68_10_osb", "CgAssets_OBJ_Map_A68_11_A68_11_osb",
      "CgAssets_OBJ_Map_A68_12_A68_12_osb", "CgAssets_OBJ_Map_A68_13_A68_13_osb",
      "CgAssets_OBJ_Map_A68_14_A68_14_osb", "CgAssets_OBJ_Map_A68_15_A68_15_osb",
      "CgAssets_OBJ_Map_A68_16_A68_16_osb"}},
    {69, {"CgAssets_OBJ_Map_A69_00_A69_00_osb", "CgAssets_OBJ_Map_A69_01_A69_01_osb",
          "CgAssets_OBJ_Map_A69_02_A69_02_osb", "CgAssets_OBJ_Map_A69_03_A69_03_osb",
          "CgAssets_OBJ_Map_A69_04_A69_04_osb", "CgAssets_OBJ_Map_A69_05_A69_05_osb",
          "CgAssets_OBJ_Map_A69_06_A69_06_osb", "CgAssets_OBJ_Map_A69_07_A69_07_osb",
          "CgAssets_OBJ_Map_A69_08_A69_08_osb", "CgAssets_OBJ_Map_A69_09_A69_09_osb",
          "CgAssets_OBJ_Map_A69_10_A69_10_osb", "CgAssets_OBJ_Map_A69_11_A69_11_osb",
          "CgAssets_OBJ_Map_A69_12_A69_12_osb", "CgAssets_OBJ_Map_A69_13_A69_13_osb",
          "CgAssets_OBJ_Map_A69_14_A69_14_osb", "CgAssets_OBJ_Map_A69_15_A69_15_osb",
          "CgAssets_OBJ_Map_A69_16_A69_16_osb", "CgAssets_OBJ_Map_A69_17_A69_17_osb",
          "CgAssets_OBJ_Map_A69_18_A69_18_osb", "CgAssets_OBJ_Map_A69_19_A69_19_osb",
          "CgAssets_OBJ_Map_A69_20_A69_20_osb", "CgAssets_OBJ_Map_A69_21_A69_21_osb"}},
    {70,
     {"CgAssets_OBJ_Map_A70_00_A70_00_osb", "CgAssets_OBJ_Map_A70_01_A70_01_osb",
      "CgAssets_OBJ_Map_A70_02_A70_02_osb", "CgAssets_OBJ_Map_A70_03_A70_03_osb",
      "CgAssets_OBJ_Map_A70_04_A70_04_osb", "CgAssets_OBJ_Map_A70_05_A70_05_osb",
      "CgAssets_OBJ_Map_A70_06_A70_06_osb", "CgAssets_OBJ_Map_A70_07_A70_07_osb",
      "CgAssets_OBJ_Map_A70_08_A70_08_osb", "CgAssets_OBJ_Map_A70_09_A70_09_osb",
      "CgAssets_OBJ_Map_A70_10_A70_10_osb", "CgAssets_OBJ_Map_A70_11_A70_11_osb",
      "CgAssets_OBJ_Map_A70_12_A70_12_osb", "CgAssets_OBJ_Map_A70_13_A70_13_osb",
      "CgAssets_OBJ_Map_A70_14_A70_14_osb", "CgAssets_OBJ_Map_A70_15_A70_15_osb",
      "CgAssets_OBJ_Map_A70_16_A70_16_osb", "CgAssets_OBJ_Map_A70_17_A70_17_osb"}},
    {74, {}},
    {80, {}},
};
const IndexedNames kAreaLang[] = {
    {0, {"CgAssets_UI_lang_area00_0_area00_0_osb", "CgAssets_UI_lang_area00_1_area00_1_osb"}},
    {1, {"CgAssets_UI_lang_area01_0_area01_0_osb", "CgAssets_UI_lang_area01_1_area01_1_osb"}},
    {2, {"CgAssets_UI_lang_area02_0_area02_0_osb", "CgAssets_UI_lang_area02_1_area02_1_osb"}},
    {3, {"CgAssets_UI_lang_area03_0_area03_0_osb", "CgAssets_UI_lang_area03_1_area03_1_osb"}},
    {4, {"CgAssets_UI_lang_area04_0_area04_0_osb", "CgAssets_UI_lang_area04_1_area04_1_osb"}},
    {5, {"CgAssets_UI_lang_area05_0_area05_0_osb", "CgAssets_UI_lang_area05_1_area05_1_osb"}},
    {6, {"CgAssets_UI_lang_area06_0_area06_0_osb", "CgAssets_UI_lang_area06_1_area06_1_osb"}},
    {7, {"CgAssets_UI_lang_area07_0_area07_0_osb", "CgAssets_UI_lang_area07_1_area07_1_osb"}},
    {9, {"CgAssets_UI_lang_area09_0_area09_0_osb", "CgAssets_UI_lang_area09_1_area09_1_osb"}},
    {10, {"CgAssets_UI_lang_area10_0_area10_0_osb", "CgAssets_UI_lang_area10_1_area10_1_osb"}},
    {11, {"CgAssets_UI_lang_area11_0_area11_0_osb", "CgAssets_UI_lang_area11_1_area11_1_osb"}},
    {12, {"CgAssets_UI_lang_area12_0_area12_0_osb", "CgAssets_UI_lang_area12_1_area12_1_osb"}},
    {13, {"CgAssets_UI_lang_area13_0_area13_0_osb", "CgAssets_UI_lang_area13_1_area13_1_osb"}},
    {14, {"CgAssets_UI_lang_area14_0_area14_0_osb", "CgAssets_UI_lang_area14_1_area14_1_osb"}},
    {15, {"CgAssets_UI_lang_area15_0_area15_0_osb", "CgAssets_UI_lang_area15_1_area15_1_osb"}},
    {16, {"CgAssets_UI_lang_area16_0_area16_0_osb"}},
    {17, {"CgAssets_UI_lang_area17_0_area17_0_osb"}},
    {18, {"CgAssets_UI_lang_area18_0_area18_0_osb"}},
    {19, {"CgAssets_UI_lang_area19_0_area19_0_osb"}},
    {20, {"CgAssets_UI_lang_area20_0_area20_0_osb"}},
    {21, {"CgAssets_UI_lang_area21_0_area21_0_osb"}},
    {22, {"CgAssets_UI_lang_area22_0_area22_0_osb"}},
    {23, {"CgAssets_UI_lang_area23_0_area23_0_osb"}},
    {24, {"CgAssets_UI_lang_area24_0_area24_0_osb"}},
    {25, {"CgAssets_UI_lang_area25_0_area25_0_osb"}},
    {26, {"CgAssets_UI_lang_area26_0_area26_0_osb"}},
    {27, {"CgAssets_UI_lang_area27_0_area27_0_osb"}},
    {28, {"CgAssets_UI_lang_area28_0_area28_0_osb"}},
    {29, {"CgAssets_UI_lang_area29_0_area29_0_osb"}},
    {30, {"CgAssets_UI_lang_area30_0_area30_0_osb"}},
    {31, {"CgAssets_UI_lang_area31_0_area31_0_osb"}},
    {32, {"CgAssets_UI_lang_area32_0_area32_0_osb"}},
};
const IndexedNames kAddon[] = {
    {25,
     {"Addon_3_OBJ_Bs_DLC3_Bs_DLC3_osb", "Addon_3_OBJ_Bs_DLC3_Effect_Bs_DLC3_Effect_osb",
      "Addon_3_OBJ_VRV_01_VRV_01_osb", "Addon_3_OBJ_Gi_DLC3_00_Gi_DLC3_00_osb",
      "Addon_3_OBJ_Gi_DLC3_01_Gi_DLC3_01_osb", "Addon_3_OBJ_Gi_DLC3_02_Gi_DLC3_02_osb",
      "Addon_3_OBJ_Gi_DLC3_03_Gi_DLC3_03_osb", "Addon_3_OBJ_Gi_DLC3_04_Gi_DLC3_04_osb",
      "Addon_3_OBJ_Gi_DLC3_05_Gi_DLC3_05_osb", "Addon_3_OBJ_Gi_DLC3_06_Gi_DLC3_06_osb",
      "Addon_3_OBJ_Gi_DLC3_07_Gi_DLC3_07_osb", "Addon_3_OBJ_Gi_DLC3_08_Gi_DLC3_08_osb"}},
    {26,
     {"Addon_4_OBJ_Gi_DLC4_00_Gi_DLC4_00_osb", "Addon_4_OBJ_Gi_DLC4_01_Gi_DLC4_01_osb",
      "Addon_4_OBJ_Gi_DLC4_02_Gi_DLC4_02_osb", "Addon_4_OBJ_Gi_DLC4_03_Gi_DLC4_03_osb",
      "Addon_4_OBJ_Gi_DLC4_04_Gi_DLC4_04_osb", "Addon_4_OBJ_Gi_DLC4_05_Gi_DLC4_05_osb",
      "Addon_4_OBJ_Gi_DLC4_06_Gi_DLC4_06_osb", "Addon_4_OBJ_Gi_DLC4_07_Gi_DLC4_07_osb",
      "Addon_4_OBJ_Gi_DLC4_08_Gi_DLC4_08_osb", "Addon_4_OBJ_Gi_DLC4_09_Gi_DLC4_09_osb",
      "Addon_4_OBJ_Gi_DLC4_10_Gi_DLC4_10_osb"}},
    {27,
     {"Addon_1_OBJ_Gi_DLC1_00_Gi_DLC1_00_osb", "Addon_1_OBJ_Gi_DLC1_01_Gi_DLC1_01_osb",
      "Addon_1_OBJ_Gi_DLC1_02_Gi_DLC1_02_osb", "Addon_1_OBJ_Gi_DLC1_03_Gi_DLC1_03_osb",
      "Addon_1_OBJ_Gi_DLC1_04_Gi_DLC1_04_osb", "Addon_1_OBJ_Gi_DLC1_05_Gi_DLC1_05_osb",
      "Addon_1_OBJ_Gi_DLC1_06_Gi_DLC1_06_osb", "Addon_1_OBJ_Gi_DLC1_07_Gi_DLC1_07_osb",
      "Addon_1_OBJ_Gi_DLC1_08_Gi_DLC1_08_osb", "Addon_1_OBJ_Gi_DLC1_09_Gi_DLC1_09_osb",
      "Addon_1_OBJ_Gi_DLC1_10_Gi_DLC1_10_osb", "Addon_1_OBJ_Gi_DLC1_11_Gi_DLC1_11_osb"}},
    {28,
     {"Addon_2_OBJ_Bs_DLC2_Bs_DLC2_osb", "Addon_2_OBJ_Bs_DLC2_Effect_Bs_DLC2_Effect_osb",
      "Addon_2_OBJ_Gi_DLC2_00_Gi_DLC2_00_osb", "Addon_2_OBJ_Gi_DLC2_01_Gi_DLC2_01_osb",
      "Addon_2_OBJ_Gi_DLC2_02_Gi_DLC2_02_osb", "Addon_2_OBJ_Gi_DLC2_03_Gi_DLC2_03_osb",
      "Addon_2_OBJ_Gi_DLC2_04_Gi_DLC2_04_osb", "Addon_2_OBJ_Gi_DLC2_05_Gi_DLC2_05_osb",
      "Addon_2_OBJ_Gi_DLC2_06_Gi_DLC2_06_osb", "Addon_2_OBJ_Gi_DLC2_07_Gi_DLC2_07_osb",
      "Addon_2_OBJ_Gi_DLC2_08_Gi_DLC2_08_osb"}},
};

constexpr size_t kStageCount = 32;
constexpr size_t kAreaCount = 84;
constexpr size_t kPlCount = 3;
// The languages that have lists of their own; the others read these.
constexpr int32_t kListLanguages[] = {0, 1, 2, 3, 4, 5, 6, 10, 11};
constexpr int32_t kEnglishListUsers[] = {7, 8, 9};

ResourceIdList idsOf(std::initializer_list<const char*> names) {
    ResourceIdList ids;
    for (const char* name : names) ids.push_back(calcNameHash(name));
    return ids;
}

template <size_t N> ResourceIdList idsOf(const char* const (&names)[N]) {
    ResourceIdList ids;
    for (const char* name : names) ids.push_back(calcNameHash(name));
    return ids;
}

// The lists of a table, and the vector of its size pointing at them.
struct ListVector {
    template <size_t N> ListVector(const IndexedNames (&table)[N], size_t size) : vector(size, nullptr) {
        for (const IndexedNames& row : table)
            vector.at(size_t(row.index)) = &(lists[row.index] = idsOf(row.names));
    }
    ListVector(const ResourceIdList* shared, size_t size) : vector(size, shared) {}
    ListVector(const ListVector&) = delete;

    std::map<int32_t, ResourceIdList> lists;
    ResourceListVector vector;
};

template <class T, class Make> ResourceLangArray<T> byLanguage(std::map<int32_t, T>& targets, Make make) {
    ResourceLangArray<T> array{};
    for (int32_t language : kListLanguages)
        array[size_t(language)] = &targets.try_emplace(language, make()).first->second;
    for (int32_t language : kEnglishListUsers) array[size_t(language)] = array[1];
    return array;
}

struct PreloadLists {
    ResourceIdList resident = idsOf(kResident);
    std::map<int32_t, ResourceIdList> residentLangTargets;
    ResourceLangArray<ResourceIdList> residentLang =
        byLanguage(residentLangTargets, [] { return idsOf(kResidentLang); });
    ListVector stage{kStage, kStageCount};
    ListVector area{kArea, kAreaCount};
    std::map<int32_t, ListVector> areaLangTargets;
    ResourceLangArray<ResourceListVector> areaLang;
    ResourceIdList pl = idsOf(kPl);
    ListVector plVector{&pl, kPlCount};
    std::map<int32_t, ResourceIdList> plLangLists;
    std::map<int32_t, ListVector> plLangTargets;
    ResourceLangArray<ResourceListVector> plLang;
    ListVector addon{kAddon, kStageCount};

    PreloadLists() {
        areaLang =
            vectorsByLanguage(areaLangTargets, [](std::map<int32_t, ListVector>& targets, int32_t language) {
                targets.try_emplace(language, kAreaLang, kAreaCount);
            });
        plLang = vectorsByLanguage(
            plLangTargets, [this](std::map<int32_t, ListVector>& targets, int32_t language) {
                targets.try_emplace(language, &(plLangLists[language] = idsOf(kPlLang)), kPlCount);
            });
    }

    template <class Make>
    static ResourceLangArray<ResourceListVector> vectorsByLanguage(std::map<int32_t, ListVector>& targets,
                                                                   Make make) {
        ResourceLangArray<ResourceListVector> array{};
        for (int32_t language : kListLanguages) {
            make(targets, language);
            array[size_t(language)] = &targets.at(language).vector;
        }
        for (int32_t language : kEnglishListUsers) array[size_t(language)] = array[1];
        return array;
    }
};

const PreloadLists& lists() {
    static const PreloadLists built;
    return built;
}

// Built before the game boots, not on the first stage's load.
[[maybe_unused]] const PreloadLists& sBuiltAtStart = lists();

} // namespace

const ResourceIdList& getResidentList() {
    return lists().resident;
}

const ResourceLangArray<ResourceIdList>& getResidentLangLists() {
    return lists().residentLang;
}

const ResourceListVector& getStageLists() {
    return lists().stage.vector;
}

const ResourceListVector& getAreaLists() {
    return lists().area.vector;
}

const ResourceLangArray<ResourceListVector>& getAreaLangLists() {
    return lists().areaLang;
}

const ResourceListVector& getPlLists() {
    return lists().plVector.vector;
}

const ResourceLangArray<ResourceListVector>& getPlLangLists() {
    return lists().plLang;
}

const ResourceListVector& getAddonLists() {
    return lists().addon.vector;
}
