#include "game/app/GameParamTables.h"

#include "engine/core/QorNameHash.h"
#include "game/debug/cParamTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct TitleRow {
    const char* title;
    const char* header;
};
struct ClassTables {
    const char* function;
    std::vector<TitleRow> titles;
};

// The tables of the classes that register their own, by function.
const std::vector<ClassTables> kClassTables = {
    {"registerPlWork00Params",
     {{"[PlzQ01] zore - 攻撃", "PlzQ01AttackParam"}, {"[PlzQ01] zore - 移動", "PlzQ01MoveParam"}}},
    {"registerZkWork01Params", {{"[ZkzQ01]ショット", "ZkWork01Param"}}},
    {"registerZkWork02Params", {{"[ZkzQ02]ファイア", "ZkWork02Param"}}},
    {"registerZkWork03Params", {{"[ZkzQ03]シールド", "ZkWork03Param"}}},
    {"registerZkWork04Params", {{"[ZkzQ04]インファイター", "ZkWork04Param"}}},
    {"registerZkWork05Params", {{"[ZkzQ05]ドライバー", "ZkWork05Param"}}},
    {"registerZkWork07Params", {{"[ZkzQ07]フローティングキャノン", "ZkWork07Param"}}},
    {"registerZkWork08Params", {{"[ZkzQ08]フローティングキャノン改", "ZkWork08Param"}}},
    {"registerZkWork13Params", {{"[ZkzQ13]フレアマイン", "ZkWork13Param"}}},
    {"registerZkWork14Params", {{"[ZkzQ14]ハウンド", "ZkWork14Param"}}},
    {"registerZkWork16Params", {{"[ZkzQ16]ボマー", "ZkWork16Param"}}},
    {"registerZkWork21Params", {{"[ZkzQ21]シールドフローター", "ZkWork21Param"}}},
    {"registerZkWork25Params", {{"[ZkzQ25]ハニーミサイル", "ZkWork25Param"}}},
    {"registerZkWork26Params", {{"[ZkzQ26]カーリング", "ZkWork26Param"}}},
    {"registerZkWork27Params", {{"[ZkzQ27]エスケープヘッド", "ZkWork27Param"}}},
    {"registerZkWork28Params", {{"[ZkzQ28]ギアノコ", "ZkWork28Param"}}},
    {"registerZkWork29Params", {{"[ZkzQ29]バンパー", "ZkWork29Param"}}},
    {"registerZkWork30Params", {{"[ZkzQ30] UFOアーム", "ZkWork30Param"}}},
    {"registerZkWork32Params", {{"[ZkzQ32]ローバー", "ZkWork32Param"}}},
    {"registerZkWork33Params", {{"[ZkzQ33]ペンデュラム", "ZkWork33Param"}}},
    {"registerZkWork34Params", {{"[ZkzQ34]量産型ミミ", "ZkWork34Param"}}},
    {"registerMBsWork01Params", {{"[MBs01]ウッドゴーレム", "MBsWork01Param"}}},
    {"registerMBsWork02Params", {{"[MBs02]zivorov", "MBsWork02Param"}}},
    {"registerMBsWork03Params", {{"[MBs03]バスタールーム", "MBsWork03Param"}}},
    {"registerBsWorkYpsilonCommonParams", {{"[Bs]イプシロン共通", "BsWorkYpsilonCommonParam"}}},
    {"registerBsWork01Params",
     {{"[Bs01]イプシロン一戦目", "BsWork01Param_Normal"},
      {"[Bs01]イプシロン一戦目:ハード", "BsWork01Param_Hard"}}},
    {"registerBsWork02Params",
     {{"[Bs02] デイサイト", "BsWork02Param"}, {"[Bs02] デイサイト:ハード", "BsWork02Param"}}},
    {"registerBsWork03Params",
     {{"[Bs03]ヴェスパ", "BsWork03Param"}, {"[Bs03]ヴェスパ:ハード", "BsWork03HardParam"}}},
    {"registerBsWork04Params",
     {{"[Bs04]イプシロン二戦目", "BsWork04Param_Normal"},
      {"[Bs04]イプシロン二戦目:ハード", "BsWork04Param_Hard"}}},
    {"registerBsWork05Params",
     {{"[Bs05]オートクロム", "BsWork05Param"}, {"[Bs05]オートクロム:ハード", "BsWork05ParamHard"}}},
    {"registerBsWork06Params",
     {{"[Bs06] ブリガド", "BsWork06Param"}, {"[Bs06] ブリガド:ハード", "BsWork06Param"}}},
    {"registerBsWork07Params",
     {{"[Bs07] ヘイル", "BsWork07Param"}, {"[Bs07] ヘイル:ハード", "BsWork07Param"}}},
    {"registerBsWork08Params",
     {{"[Bs08]スラグ", "BsWork08Param"}, {"[Bs08]スラグ:ハード", "BsWork08Param-Hard"}}},
    {"registerBsWork09Params",
     {{"[Bs09]ヴェスクロム", "BsWork09Param"}, {"[Bs09]ヴェスクロム:ハード", "BsWork09Param-Hard"}}},
    {"registerBsWork10Params",
     {{"[Bs10]イプシロン三戦目", "BsWork10Param_Normal"},
      {"[Bs10]イプシロン三戦目:ハード", "BsWork10Param_Hard"}}},
    {"registerBsWork11Params",
     {{"[Bs11] ブリガド改", "BsWork11Param"}, {"[Bs11] ブリガド改:ハード", "BsWork11Param"}}},
    {"registerBsWork12Params",
     {{"[Bs12]マザー第一形態:Normal", "BsWork12Param_Normal"},
      {"[Bs12]マザー第一形態:Hard", "BsWork12Param_Hard"}}},
    {"registerBsWork13Params",
     {{"[Bs13]マザー第二形態:Normal", "BsWork13Param_Normal"},
      {"[Bs13]マザー第二形態:Hard", "BsWork13Param_Hard"},
      {"[Bs13]マザー第二形態:シェル:Normal", "BsWork13ShellParam_Normal"},
      {"[Bs13]マザー第二形態:シェル:Hard", "BsWork13ShellParam_Hard"}}},
    {"registerBsWork14Params",
     {{"[Bs14] 大鳥zaz", "BsWork14Param"}, {"[Bs14] 大鳥zaz:ハード", "BsWork14Param"}}},
    {"registerBsWork15Params",
     {{"[Bs15]vovor:Normal", "BsWork15Param_Normal"},
      {"[Bs15]vovor:Hard", "BsWork15Param_Hard"},
      {"[Bs15]vovor:シェル:Normal", "BsWork15ShellParam_Normal"},
      {"[Bs15]vovor:シェル:Hard", "BsWork15ShellParam_Hard"}}},
    {"registerBsWork16Params",
     {{"[Bs16] zod", "BsWork16Param_Normal"},
      {"[Bs16] zod:ハード", "BsWork16Param_Hard"},
      {"[Bs16] ミニzod発射位置", "BsWork16Param_MiniVudezi"}}},
    {"registerBsWork17Params",
     {{"[Bs17] vur", "BsWork17Param_Normal"}, {"[Bs17] vur:ハード", "BsWork17Param_Hard"}}},
    {"registerBsWork18Params",
     {{"[Bs18] do・da", "BsWork18Param"}, {"[Bs18] do・da:ハード", "BsWork18Param"}}},
    {"registerGmkWork17Params", {{"[GmkzQ17] 大岩", "GmkWork17Param"}}},
    {"registerItmWork02Params", {{"[Itm02] zoreパネル", "Itm02Param"}}},
    {"registerEffWorkBossDeadParams", {{"[Eff] ボス死亡演出", "BossDeadEffParam"}}},
    {"registerHudWorkAbilityParams", {{"アビリティ値段", "HudAbilityParam"}}},
};

const cParamTable* findTable(const char* title) {
    const auto& registry = getParamRegistry();
    auto it = registry.find(calcNameHash(title));
    return it == registry.end() ? nullptr : &it->second;
}

bool isLanded(const char* function) {
    for (const GameParamRegistration& entry : getGameParamManifest())
        if (std::strcmp(entry.mName, function) == 0) return entry.mRegister != nullptr;
    ADD_FAILURE() << function << " is not in the manifest";
    return false;
}

struct GameParams : ::testing::Test {
    void SetUp() override { registerGameParamTables(); }
};

} // namespace

TEST(GameParamManifest, ListsEightyFiveFunctionsOnceEachOwnTablesFirstClassOnesInOrder) {
    const auto manifest = getGameParamManifest();
    ASSERT_EQ(manifest.size(), 85u);
    EXPECT_STREQ(manifest.front().mName, "registerSoundAttenuationParams");
    EXPECT_STREQ(manifest.back().mName, "registerHudWorkAbilityParams");
    std::set<std::string> names;
    size_t own = 0;
    size_t next = 0; // the class functions appear in this order
    for (const GameParamRegistration& entry : manifest) {
        EXPECT_TRUE(names.insert(entry.mName).second) << entry.mName;
        if (next < kClassTables.size() && std::strcmp(entry.mName, kClassTables[next].function) == 0)
            ++next;
        else
            own += entry.mRegister != nullptr;
    }
    EXPECT_EQ(next, kClassTables.size());
    EXPECT_EQ(own, 38u);
}

TEST_F(GameParams, EveryLandedClassFindsItsTitlesAndAllTitlesAreDistinct) {
    size_t landedTitles = 0;
    size_t landedDefinitions = 0;
    std::set<uint32_t> hashes;
    for (const ClassTables& tables : kClassTables) {
        const bool landed = isLanded(tables.function);
        for (const TitleRow& t : tables.titles) {
            SCOPED_TRACE(t.title);
            hashes.insert(calcNameHash(t.title));
            const cParamTable* table = findTable(t.title);
            EXPECT_EQ(table != nullptr, landed);
            if (!table) continue;
            ++landedTitles;
            landedDefinitions += table->mParams.size();
            EXPECT_STREQ(table->mHeaderName.getText(), t.header);
        }
    }
    size_t definitions = 0;
    for (const auto& [hash, table] : getParamRegistry()) {
        hashes.insert(hash);
        definitions += table.mParams.size();
    }
    EXPECT_EQ(getParamRegistry().size(), 38u + landedTitles);
    EXPECT_EQ(hashes.size(), 109u);
    // The boot's own 230 definitions and those of every class table landed.
    EXPECT_EQ(definitions, 230u + landedDefinitions);
}

TEST_F(GameParams, TitlesAndHeaderNamesAreExactBlanksIncluded) {
    const TitleRow cases[] = {
        {"サウンド距離減衰", "SoundAttenuationParam"},
        {"[ZkzQ19]レーザーキャノン", "EmWork26Param"},
        {"[ZkzQ18] ガードナックラー", "ZkWork18Param"},
        {"[ZkzQ17]スプリンガー", "ZkWork17Param"},
        {"[ZkzQ22]シールドフローター 改", "ZkWork22Param"},
        {"[GmkzQ07]機雷", "Param/GmkWork07Param"},
        {"[GMzQ08] 氷ブロック", "GmkWork08Param"},
        {"[GmkzQ33]ボイラー&専用シャッター&モニター", "GmkWork33Param"},
        {"[Itm05] 経験値玉", "ItmEXPParam"},
        {"[EffBs11] ブリガド改SPスキル演出", "EffWorkBs11Param"},
    };
    for (const TitleRow& c : cases) {
        SCOPED_TRACE(c.title);
        const cParamTable* table = findTable(c.title);
        ASSERT_NE(table, nullptr);
        EXPECT_STREQ(table->mTitle.getText(), c.title);
        EXPECT_STREQ(table->mHeaderName.getText(), c.header);
    }
    EXPECT_EQ(findTable("[ZkzQ18]ガードナックラー"), nullptr);
    EXPECT_EQ(findTable("[ZkzQ17] スプリンガー"), nullptr);
}

TEST_F(GameParams, DefinitionsKeepTheirTypesValuesAndOrder) {
    struct Def {
        const char* name;
        int32_t type;
        uint32_t bits;
    };
    const auto f = [](const char* name, float v) { return Def{name, 8, std::bit_cast<uint32_t>(v)}; };
    const auto u = [](const char* name, uint32_t v) { return Def{name, 5, v}; };
    const auto i = [](const char* name, int32_t v) { return Def{name, 6, static_cast<uint32_t>(v)}; };
    struct Case {
        const char* title;
        std::vector<Def> defs;
    };
    const Case cases[] = {
        {"サウンド距離減衰",
         {f("サウンド距離減衰開始距離", 230), f("サウンド距離減衰開始～終了までの距離", 180),
          i("0以外にすると全部距離減衰がかかる", 0)}},
        {"[Gmk01] リトライマーカー",
         {f("取得後のフェード時間(フレーム)", 30), u("あたり判定幅", 24), u("あたり判定高さ", 24),
          f("取得時リング生成位置(X座標)", 0), f("取得時リング生成位置(Y座標)", 10),
          f("フェード後スケール(X軸)", 0), f("フェード後スケール(Y軸)", 2.5f)}},
        {"[Itm01] エネルギアコア", {i("EC(小)", 30), i("EC(大)", 100), i("EC(超)", 1000)}},
        {"[EffBs11] ブリガド改SPスキル演出",
         {i("カウントダウン秒数", 60), i("カウントダウン秒数(ボスラッシュ)", 40),
          f("カウントダウン表示サイズ倍率", 2), f("カウントダウン表示位置X座標", 720),
          f("カウントダウン表示位置Y座標", 400), f("白フェード所要時間", 40)}},
        {"[ZkzQ19]レーザーキャノン",
         {f("索敵範囲横幅", 336), f("索敵範囲縦幅", 224), f("照射後待機フレーム", 60),
          f("封印時照射後待機フレーム", 120), f("1カウント毎フレーム", 10.5f), f("攻撃予兆フレーム", 12),
          f("レーザー照射時間", 90)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const cParamTable* table = findTable(c.title);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->mParams.size(), c.defs.size());
        for (size_t k = 0; k < c.defs.size(); ++k) {
            SCOPED_TRACE(c.defs[k].name);
            EXPECT_STREQ(table->mParams[k].mName.getText(), c.defs[k].name);
            EXPECT_EQ(table->mParams[k].mType, c.defs[k].type);
            EXPECT_EQ(table->mParams[k].mValue, c.defs[k].bits);
        }
    }
}

TEST_F(GameParams, ValuesAreReadByTitleAndNameHash) {
    const uint32_t alraune = calcNameHash("[ZkzQ24]アルラウネ");
    EXPECT_EQ(getParamFloat(alraune, calcNameHash("索敵範囲:後方向範囲")), -160.0f);
    EXPECT_EQ(getParamFloat(alraune, calcNameHash("索敵範囲:下方向範囲")), -104.0f);
    EXPECT_EQ(getParamFloat(alraune, calcNameHash("シェル移動速度")), 6.2f);
    EXPECT_EQ(getParamFloat(calcNameHash("[ZkzQ06]ホイール"), calcNameHash("移動時加速")), 0.05f);
    // A name shared by several tables is read within its own table.
    EXPECT_EQ(getParamFloat(calcNameHash("[ZkzQ06]ホイール"), calcNameHash("索敵範囲")), 260.0f);
    EXPECT_EQ(getParamFloat(calcNameHash("[ZkzQ15]ワインダー"), calcNameHash("索敵範囲")), 200.0f);
    EXPECT_EQ(getParamFloat(calcNameHash("[GmkzQ26]レーザー砲"), calcNameHash("レーザー照射時間")), 90.0f);
    EXPECT_EQ(getParamFloat(calcNameHash("[GmkzQ27]パネルギア"), calcNameHash("レーザー照射時間")), 60.0f);
    EXPECT_EQ(getParamInt(calcNameHash("[Itm03] 1UP"), calcNameHash("金塊価値")), 1000);
}

TEST_F(GameParams, OneDefinitionTablesEqualTheirTypedConstruction) {
    struct Case {
        const char* title;
        cParamDef expected;
    };
    const Case cases[] = {
        {"[GmkzQ07]機雷", cParamDef("攻撃力", 40.0f)},
        {"[GmkzQ30] マインクラッシャー", cParamDef("生成アイテム発射速度", 6.0f)},
        {"[Itm03] 1UP", cParamDef("金塊価値", int32_t{1000})},
        {"[Itm05] 経験値玉", cParamDef("経験値量", int32_t{1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const cParamTable* table = findTable(c.title);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->mParams.size(), 1u);
        const cParamDef& def = table->mParams[0];
        EXPECT_STREQ(def.mName.getText(), c.expected.mName.getText());
        EXPECT_EQ(def.mType, c.expected.mType);
        EXPECT_EQ(def.mValue, c.expected.mValue);
    }
}

TEST_F(GameParams, ThePlayerDeclaresItsAttackAndMoveTables) {
    struct Case {
        const char* title;
        uint32_t hash;
        size_t count, floats;
    };
    const Case cases[] = {{"[PlzQ01] zore - 攻撃", 0xDB83655Au, 24, 7},
                          {"[PlzQ01] zore - 移動", 0xFE0393B0u, 53, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(calcNameHash(c.title), c.hash);
        const cParamTable* table = findTable(c.title);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->mParams.size(), c.count);
        size_t floats = 0;
        for (const cParamDef& def : table->mParams) {
            EXPECT_TRUE(def.mType == cParamDef::kTypeFloat || def.mType == cParamDef::kTypeInt);
            floats += def.mType == cParamDef::kTypeFloat;
        }
        EXPECT_EQ(floats, c.floats);
    }
    const cParamTable& attack = *findTable("[PlzQ01] zore - 攻撃");
    EXPECT_STREQ(attack.mParams.front().mName.getText(), "攻撃力 - ショット・通常");
    EXPECT_STREQ(attack.mParams.back().mName.getText(), "スキルクールタイム - クロスディザスター");
    const cParamTable& move = *findTable("[PlzQ01] zore - 移動");
    EXPECT_STREQ(move.mParams[41].mName.getText(), "移動速度 - X - 空中ダッシュ・戻り")
        << "an X speed among the Ys";
    EXPECT_EQ(move.mParams[41].mValue, std::bit_cast<uint32_t>(4.0f / 3.0f));

    const uint32_t moveTitle = calcNameHash("[PlzQ01] zore - 移動");
    EXPECT_EQ(getParamFloat(moveTitle, calcNameHash("移動速度 - Y - ジャンプ・上昇・開始")), 9.28125f);
    EXPECT_EQ(getParamInt(calcNameHash("[PlzQ01] zore - 攻撃"), calcNameHash("ロックオン有効時間")), 240);
    EXPECT_STREQ(move.mParams.back().mName.getText(),
                 "ウェイト時間 - 空中リロードショベルジャンプ前ウェイト(※リロードが終わる前までの時間)");
}
