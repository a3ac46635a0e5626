// The contents of the parameter tables registered by this folder: one row per
// definition, in registration order, with its exact name, type and default.

#include "game/app/GameParamTables.h"

#include "game/debug/cParamTable.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct ParamRow {
    const char* mName;
    int32_t mType;
    uint32_t mBits;
};

constexpr ParamRow floatRow(const char* name, float value) {
    return {name, cParamDef::kTypeFloat, std::bit_cast<uint32_t>(value)};
}
constexpr ParamRow intRow(const char* name, int32_t value) {
    return {name, cParamDef::kTypeInt, static_cast<uint32_t>(value)};
}
constexpr ParamRow uintRow(const char* name, uint32_t value) {
    return {name, cParamDef::kTypeUInt, value};
}

struct ParamTableRows {
    const char* mTitle;
    std::span<const ParamRow> mRows;
    const char* mHeaderName;
};

cParamDef makeDef(const ParamRow& row) {
    switch (row.mType) {
    case cParamDef::kTypeFloat:
        return cParamDef(row.mName, std::bit_cast<float>(row.mBits));
    case cParamDef::kTypeInt:
        return cParamDef(row.mName, static_cast<int32_t>(row.mBits));
    default:
        return cParamDef(row.mName, row.mBits);
    }
}

void registerRows(const ParamTableRows& table) {
    std::vector<cParamDef> defs;
    defs.reserve(table.mRows.size());
    for (const ParamRow& row : table.mRows) defs.push_back(makeDef(row));
    registerParamTable(table.mTitle, std::move(defs), table.mHeaderName);
}

constexpr ParamRow kSoundAttenuationRows[] = {
    floatRow("サウンド距離減衰開始距離", 230.0f),
    floatRow("サウンド距離減衰開始～終了までの距離", 180.0f),
    intRow("0以外にすると全部距離減衰がかかる", 0),
};
constexpr ParamTableRows kSoundAttenuationTable = {"サウンド距離減衰", kSoundAttenuationRows,
                                                   "SoundAttenuationParam"};

constexpr ParamRow kPlWork00AttackRows[] = {
    floatRow("攻撃力 - ショット・通常", 25.0f),
    floatRow("攻撃力 - ショット・ロックオン", 30.0f),
    floatRow("攻撃力 - ロックオンダッシュ", 1.0f),
    floatRow("攻撃力 - ロックオンダッシュ(装備による攻撃力アップ版)", 10.0f),
    floatRow("攻撃力 - 空中リロード落下", 1.0f),
    floatRow("攻撃力 - 空中リロード着地", 100.0f),
    floatRow("攻撃力 - ビットバリア", 1.0f),
    intRow("弾数 - 同時動作可能数", 4),
    intRow("ロックオン有効時間", 240),
    intRow("ビットエネルギー - 最大値・デフォルト", 200),
    intRow("ビットエネルギー - 自動回復値・デフォルト", 4),
    intRow("ビットエネルギー - 消費後回復不可時間・デフォルト", 30),
    intRow("ビットエネルギー - 武器切り替え後回復不可時間・デフォルト", 30),
    intRow("スパークステラー - 消費量・開始(通常時)", 30),
    intRow("スパークステラー - 消費量・開始(ロックオン時)", 5),
    intRow("スパークステラー - 消費量・継続(ロックオン時)", 5),
    intRow("ブリッツ - グリッド最大数・デフォルト", 3),
    intRow("ブリッツ - 1グリッド最大値・デフォルト", 256),
    intRow("ブリッツ - 自動回復値・デフォルト", 1),
    intRow("ブリッツ - リロード回復値・デフォルト", 48),
    intRow("ブリッツ - 消費後回復不可時間・デフォルト", 60),
    intRow("カゲロウ - 発動可能ブリッツ量(グリッド数)", 1),
    intRow("カゲロウ - ブリッツ消費量(グリッド数)", 2),
    intRow("スキルクールタイム - クロスディザスター", 2880),
};
constexpr ParamTableRows kPlWork00AttackTable = {"[PlzQ01] zore - 攻撃", kPlWork00AttackRows,
                                                 "PlzQ01AttackParam"};

// The names note their own limits ("※"); they are keys and stay as stored.
constexpr ParamRow kPlWork00MoveRows[] = {
    intRow("移動時間 - ダッシュ・継続", 20),
    intRow("移動時間 - 空中ダッシュ・継続・前", 32),
    intRow("移動時間 - 空中ダッシュ・継続・前上", 28),
    intRow("移動時間 - 空中ダッシュ・継続・前下", 34),
    intRow("移動時間 - 空中ダッシュ・継続・前上(方向転換)", 18),
    intRow("移動時間 - 空中ダッシュ・継続・前下(方向転換)", 18),
    intRow("移動時間 - 空中ダッシュ・戻り", 12),
    intRow("移動時間 - ジャンプ・上昇", 22),
    intRow("移動時間 - 壁蹴り・上昇(最小)", 4),
    intRow("移動時間 - 壁蹴り・上昇(最大)", 18),
    intRow("移動時間 - 空中ダッシュ壁跳ね(最小)", 6),
    intRow("移動時間 - 空中ダッシュ壁跳ね(最大)", 18),
    intRow("移動時間 - 空中ダッシュロックオン跳ね(最大)", 20),
    intRow("移動時間 - ダメージ・通常・上昇", 10),
    intRow("移動時間 - ダメージ・通常", 22),
    intRow("移動時間 - 空中ダッシュ・継続・ブリッツ吹っ飛び時", 128),
    floatRow("移動角度 - 空中ダッシュ・前", 0.0f),
    floatRow("移動角度 - 空中ダッシュ・前上", 30.0f),
    floatRow("移動角度 - 空中ダッシュ・前下", 45.0f),
    floatRow("移動角度 - 空中ダッシュ・前・上入力", 10.0f),
    floatRow("移動角度 - 空中ダッシュ・前・下入力", 10.0f),
    floatRow("移動速度 - X - 走り", 3.0f),
    floatRow("移動速度 - X - ダッシュ", 6.0f),
    floatRow("移動速度 - X - 空中ダッシュ", 11.0f),
    floatRow("移動速度 - X - 壁蹴り・上昇", 3.0f),
    floatRow("移動速度 - X - 空中ダッシュ壁跳ね", 3.0f),
    floatRow("移動速度 - X - 空中ダッシュロックオン跳ね", 2.5f),
    floatRow("移動速度 - X - 空中ダッシュロックオン跳ね(前方)", 6.0f),
    floatRow("移動速度 - X - ダメージ・通常", 2.0f),
    floatRow("移動速度 - Y - ジャンプ・共通目標速度", 7.0f),
    floatRow("移動速度 - Y - ジャンプ・共通加速度", 0.421875f),
    floatRow("移動速度 - Y - ホバー・目標速度", 1.0f),
    floatRow("移動速度 - Y - ホバー・加速度", 0.125f),
    floatRow("移動速度 - Y - ホバー後落下・加速度", 0.09375f),
    floatRow("移動速度 - Y - 空中リロード・目標速度", 11.0f),
    floatRow("移動速度 - Y - 空中ダッシュロックオン跳ね・加速度", 0.40234375f),
    floatRow("移動速度 - Y - ジャンプ・上昇・開始", 9.28125f),
    floatRow("移動速度 - Y - 壁蹴り・上昇・開始", 0.1875f),
    floatRow("移動速度 - Y - 空中ダッシュ壁跳ね", 0.1875f),
    floatRow("移動速度 - Y - 空中ダッシュロックオン跳ね", 8.046875f),
    floatRow("移動速度 - Y - ダメージ・通常・上昇・開始", 0.3375f),
    floatRow("移動速度 - X - 空中ダッシュ・戻り", 1.3333334f),
    intRow("ホバー延長浮遊 - 加速時間", 12),
    floatRow("ホバー延長浮遊 - 加速度", 0.0625f),
    floatRow("ホバー延長浮遊 - 目標速度", 0.75f),
    intRow("ウェイト時間 - 空中ダッシュ・地形接触時ウェイト(※現状1以上)", 1),
    intRow("ウェイト時間 - 空中ダッシュ(斜め)・方向転換", 3),
    intRow("ウェイト時間 - 空中ダッシュ(真横)・壁接触", 3),
    intRow("ウェイト時間 - 空中ダッシュ・ロックオン", 8),
    intRow("ウェイト時間 - リロード", 30),
    intRow("ウェイト時間 - リロード薬莢起動初期ウェイト", 0),
    intRow("ウェイト時間 - リロード薬莢起動間隔", 6),
    intRow("ウェイト時間 - 空中リロードショベルジャンプ前ウェイト(※リロードが終わる前までの時間)", 1),
};
constexpr ParamTableRows kPlWork00MoveTable = {"[PlzQ01] zore - 移動", kPlWork00MoveRows, "PlzQ01MoveParam"};

constexpr ParamRow kZkWork06Rows[] = {
    floatRow("索敵範囲", 260.0f),
    floatRow("初回時速度", 0.0f),
    floatRow("最高速度", 4.0f),
    floatRow("最低速度", 1.0f),
    floatRow("移動時加速", 0.05f),
    floatRow("ターン移行時減速", 0.3f),
    floatRow("ターン移行判定ＰＬとの距離", 64.0f),
    floatRow("壁衝突時最低移動距離", 96.0f),
};
constexpr ParamTableRows kZkWork06Table = {"[ZkzQ06]ホイール", kZkWork06Rows, "EmWork06Param"};

constexpr ParamRow kZkWork09Rows[] = {
    floatRow("転送遅延時間(F)", 30.0f),
    floatRow("索敵範囲：縦", 144.0f),
    floatRow("索敵範囲：横", 208.0f),
    floatRow("移動速度(/F)", 1.0f),
    floatRow("攻撃照準時間(F)", 60.0f),
    floatRow("ミサイル初回移動距離", 48.0f),
    floatRow("ミサイル初回移動フレーム", 40.0f),
    floatRow("ミサイル分裂待ちフレーム", 30.0f),
};
constexpr ParamTableRows kZkWork09Table = {"[ZkzQ09]ミシル", kZkWork09Rows, "ZkWork09Param"};

constexpr ParamRow kZkWork10Rows[] = {
    floatRow("転送遅延時間(F)", 30.0f),
    floatRow("移動索敵前後幅", 640.0f),
    floatRow("攻撃索敵前方幅", 230.0f),
    floatRow("歩行速度", 0.8f),
    floatRow("ダッシュ移動距離", 200.0f),
    floatRow("ダッシュ速度", 8.0f),
    floatRow("ダッシュ攻撃停止オフセット", 48.0f),
    floatRow("攻撃予兆時間(F)", 66.0f),
    floatRow("攻撃継続時間(F)", 45.0f),
    floatRow("攻撃後待機時間(F)", 40.0f),
    floatRow("着地硬直時間(F)", 40.0f),
    floatRow("反転後待機時間(F)", 30.0f),
};
constexpr ParamTableRows kZkWork10Table = {"[ZkzQ10]ダッシャー", kZkWork10Rows, "ZkWork10Param"};

constexpr ParamRow kZkWork12Rows[] = {
    floatRow("本体攻撃力", 20.0f),
    floatRow("爆弾攻撃力", 30.0f),
    floatRow("索敵範囲(水平方向)", 288.0f),
    floatRow("索敵範囲(垂直方向)", 224.0f),
    floatRow("攻撃予兆フレーム", 60.0f),
    floatRow("攻撃間隔フレーム", 50.0f),
    floatRow("待機開始から索敵開始までのフレーム", 30.0f),
    floatRow("切断フィニッシュ終了から爆散までの時間", 23.0f),
    floatRow("爆弾水平飛距離_1発目", 120.0f),
    floatRow("爆弾水平飛距離_2発目_近距離", 154.0f),
    floatRow("爆弾水平飛距離_2発目_遠距離", 208.0f),
    floatRow("爆弾垂直飛距離", 160.0f),
    floatRow("打ち返した爆弾の速度", 12.0f),
};
constexpr ParamTableRows kZkWork12Table = {"[ZkzQ12]バリスター", kZkWork12Rows, "ZkWork12Param"};

constexpr ParamRow kZkWork15Rows[] = {
    floatRow("索敵範囲", 200.0f),
    floatRow("切替までの時間(交互タイプ)", 60.0f),
};
constexpr ParamTableRows kZkWork15Table = {"[ZkzQ15]ワインダー", kZkWork15Rows, "EmWork15Param"};

constexpr ParamRow kZkWork17Rows[] = {
    floatRow("本体攻撃力", 15.0f),
    floatRow("変形後攻撃力", 20.0f),
    floatRow("移動速度", 3.0f),
    floatRow("攻撃前待機フレーム", 0.0f),
    floatRow("攻撃持続フレーム", 60.0f),
    floatRow("攻撃後待機フレーム", 30.0f),
    floatRow("リコイル初速度", 5.0f),
    floatRow("リコイル距離", 48.0f),
    floatRow("リコイル後待機フレーム", 180.0f),
};
constexpr ParamTableRows kZkWork17Table = {"[ZkzQ17]スプリンガー", kZkWork17Rows, "ZkWork17Param"};

constexpr ParamRow kZkWork18Rows[] = {
    floatRow("デバック耐久値", 420.0f), floatRow("本体接触ダメージ", 20.0f),
    floatRow("攻撃ダメージ", 40.0f),    floatRow("索敵範囲横幅", 160.0f),
    floatRow("索敵範囲縦幅", 128.0f),   floatRow("攻撃予兆時間", 120.0f),
    floatRow("突進速度", 10.0f),        floatRow("突進移動距離", 128.0f),
    floatRow("後退速度", 2.8f),         floatRow("後退移動距離", 128.0f),
    floatRow("後退後待機時間", 30.0f),  floatRow("切断フィニッシュ終了から爆散までの時間", 18.0f),
};
constexpr ParamTableRows kZkWork18Table = {"[ZkzQ18] ガードナックラー", kZkWork18Rows, "ZkWork18Param"};

constexpr ParamRow kZkWork19Rows[] = {
    floatRow("索敵範囲横幅", 336.0f),       floatRow("索敵範囲縦幅", 224.0f),
    floatRow("照射後待機フレーム", 60.0f),  floatRow("封印時照射後待機フレーム", 120.0f),
    floatRow("1カウント毎フレーム", 10.5f), floatRow("攻撃予兆フレーム", 12.0f),
    floatRow("レーザー照射時間", 90.0f),
};
constexpr ParamTableRows kZkWork19Table = {"[ZkzQ19]レーザーキャノン", kZkWork19Rows, "EmWork26Param"};

constexpr ParamRow kZkWork20Rows[] = {
    floatRow("本体接触ダメージ", 20.0f),     floatRow("炎接触ダメージ", 20.0f),
    floatRow("索敵範囲横幅", 416.0f),        floatRow("索敵範囲縦幅", 240.0f),
    floatRow("出現後待機フレーム数", 15.0f), floatRow("攻撃予兆フレーム数", 10.0f),
    floatRow("停止フレーム数", 360.0f),
};
constexpr ParamTableRows kZkWork20Table = {"[ZkzQ20] ハノバーナー", kZkWork20Rows, "ZkWork20Param"};

constexpr ParamRow kZkWork22Rows[] = {
    floatRow("本体攻撃力", 30.0f),
    floatRow("往復距離", 256.0f),
    floatRow("移動最高速度", 8.0f),
    floatRow("移動加速度", 0.1f),
    floatRow("移動後待機時間", 24.0f),
    floatRow("シェル発射間隔", 10.0f),
    floatRow("シェル発射後待機時間", 60.0f),
    floatRow("シェル攻撃力", 30.0f),
    floatRow("シェル速度", 2.0f),
    floatRow("切断フィニッシュ終了から爆散までの時間", 23.0f),
};
constexpr ParamTableRows kZkWork22Table = {"[ZkzQ22]シールドフローター 改", kZkWork22Rows, "ZkWork22Param"};

constexpr ParamRow kZkWork24Rows[] = {
    floatRow("本体攻撃力", 40.0f),
    floatRow("シェル攻撃力", 40.0f),
    floatRow("索敵範囲:後方向範囲", -160.0f),
    floatRow("索敵範囲:前方向範囲", 160.0f),
    floatRow("索敵範囲:上方向範囲", 104.0f),
    floatRow("索敵範囲:下方向範囲", -104.0f),
    floatRow("PL発見から予兆を開花するまでの時間", 80.0f),
    floatRow("シェル射出後停止時間", 48.0f),
    floatRow("シェル発射間隔時間", 6.0f),
    floatRow("シェル移動速度", 6.2f),
    floatRow("攻撃後の硬直時間", 130.0f),
    floatRow("再生時間", 108.0f),
    floatRow("炎やられ持続時間", 60.0f),
};
constexpr ParamTableRows kZkWork24Table = {"[ZkzQ24]アルラウネ", kZkWork24Rows, "ZkWork24Param"};

constexpr ParamRow kZkWork31Rows[] = {
    floatRow("攻撃力：本体", 20.0f),
    floatRow("攻撃力：スタンプ", 30.0f),
    floatRow("攻撃力：衝撃波", 20.0f),
    floatRow("移動速度", 2.5f),
    floatRow("往復距離", 128.0f),
    floatRow("攻撃間隔", 90.0f),
    floatRow("スタンプ戻り速度", 4.0f),
    floatRow("のけぞり時間", 30.0f),
    floatRow("切断やられ終了から爆散までの時間", 23.0f),
};
constexpr ParamTableRows kZkWork31Table = {"[ZkzQ31] シールドスタンプ", kZkWork31Rows, "ZkWork31Param"};

constexpr ParamRow kMBsWork04Rows[] = {
    floatRow("攻撃力：本体", 20.0f),      floatRow("攻撃力：Eカノン接触", 20.0f),
    floatRow("登場演出：速度", 6.0f),     floatRow("登場演出：減速度", 0.2f),
    floatRow("登場演出：最低速度", 1.5f), floatRow("登場演出：減速開始距離", 100.0f),
};
constexpr ParamTableRows kMBsWork04Table = {"[MBs04] フギン", kMBsWork04Rows, "MBsWork04Param"};

constexpr ParamRow kGmkWork01Rows[] = {
    floatRow("取得後のフェード時間(フレーム)", 30.0f),
    uintRow("あたり判定幅", 24u),
    uintRow("あたり判定高さ", 24u),
    floatRow("取得時リング生成位置(X座標)", 0.0f),
    floatRow("取得時リング生成位置(Y座標)", 10.0f),
    floatRow("フェード後スケール(X軸)", 0.0f),
    floatRow("フェード後スケール(Y軸)", 2.5f),
};
constexpr ParamTableRows kGmkWork01Table = {"[Gmk01] リトライマーカー", kGmkWork01Rows, "GmkWork01Param"};

constexpr ParamRow kGmkWork02Rows[] = {
    floatRow("回復開始遅延", 60.0f),
    floatRow("1F毎回復量", 1.0f),
};
constexpr ParamTableRows kGmkWork02Table = {"[GmkzQ02]ゲートモノリス", kGmkWork02Rows, "GmkWork02Param"};

constexpr ParamRow kGmkWork03Rows[] = {
    floatRow("破壊時画面振動量", 4.0f),
    floatRow("破片消滅フェード(フレーム)", 15.0f),
    floatRow("破片消滅煙生存時間(フレーム)", 24.0f),
};
constexpr ParamTableRows kGmkWork03Table = {"[GmkzQ03] ガトリングで壊せるブロック", kGmkWork03Rows,
                                            "GmkWork03Param"};

constexpr ParamRow kGmkWork04Rows[] = {
    floatRow("移動要フレーム", 60.0f),
    floatRow("落下速度", 0.2f),
};
constexpr ParamTableRows kGmkWork04Table = {"[GmkzQ04]リコイルブロック", kGmkWork04Rows, "GmkWork04Param"};

constexpr ParamRow kGmkWork05Rows[] = {
    floatRow("ひび割れの持続時間", 20.0f),
    floatRow("崩壊予兆の持続時間", 25.0f),
    floatRow("破片フェード時間", 25.0f),
    floatRow("破片落下最大速度", 10.0f),
    floatRow("崩壊してからから再生するまでの時間", 90.0f),
};
constexpr ParamTableRows kGmkWork05Table = {"[GmkzQ05]崩れる2回アタリ", kGmkWork05Rows, "GmkWork05Param"};

constexpr ParamRow kGmkWork07Rows[] = {
    floatRow("攻撃力", 40.0f),
};
constexpr ParamTableRows kGmkWork07Table = {"[GmkzQ07]機雷", kGmkWork07Rows, "Param/GmkWork07Param"};

constexpr ParamRow kGmkWork08Rows[] = {
    floatRow("攻撃力：本体（落下時）", 30.0f),
    floatRow("攻撃力：本体（倒壊時）", 30.0f),
    floatRow("落下予兆時間", 90.0f),
    floatRow("落下予兆揺れ幅", 2.0f),
    floatRow("落下加速度", 0.5f),
    floatRow("落下最大速度", 5.0f),
    floatRow("倒壊加速度", 0.05f),
    floatRow("倒壊最大速度", 3.0f),
    floatRow("倒壊時画面振動量", 6.5f),
    floatRow("破片分裂時画面振動量", 2.0f),
};
constexpr ParamTableRows kGmkWork08Table = {"[GMzQ08] 氷ブロック", kGmkWork08Rows, "GmkWork08Param"};

constexpr ParamRow kGmkWork16Rows[] = {
    floatRow("本体接触ダメージ", 80.0f),
    floatRow("上方向移動速度", 0.7f),
    floatRow("上方向移動速度(ハイスピード)", 1.7f),
    floatRow("右方向移動速度", 2.4f),
    floatRow("最大画面振動量", 1.5f),
    floatRow("最小画面振動量", 0.5f),
    floatRow("画面振動量最小化距離", 960.0f),
    floatRow("溶岩デブリ生成割込み(最大値)", 5.0f),
    floatRow("溶岩デブリ生成割込み(最小値)", 10.0f),
    floatRow("フェードアウト時間", 30.0f),
};
constexpr ParamTableRows kGmkWork16Table = {"[GmkzQ16] マグマ", kGmkWork16Rows, "GmkWork16Param"};

constexpr ParamRow kGmkWork17Rows[] = {
    floatRow("本体接触ダメージ", 50.0f),
    floatRow("転がり初速度", 2.0f),
    floatRow("転がり最高速度", 8.5f),
    floatRow("転がり加速度", 0.03f),
    floatRow("転がり開始遅延(パネル入り)", 30.0f),
    floatRow("転がり中画面振動量", 1.0f),
    floatRow("衝突時画面振動量", 4.0f),
    floatRow("破片分裂時画面振動量", 2.0f),
    floatRow("破片消滅フェード(フレーム)", 15.0f),
    floatRow("破片消滅煙生存時間(フレーム)", 24.0f),
    floatRow("転がり中破片生成頻度", 30.0f),
    floatRow("破壊時破片(大)飛び散り初速度倍率", 1.0f),
    floatRow("破壊時破片(小)飛び散り初速度倍率", 1.0f),
    floatRow("転がりSEQ再生速度調整", 0.4f),
};
constexpr ParamTableRows kGmkWork17Table = {"[GmkzQ17] 大岩", kGmkWork17Rows, "GmkWork17Param"};

constexpr ParamRow kGmkWork19Rows[] = {
    floatRow("攻撃力", 40.0f),
    floatRow("燃えるから消失までの時間", 60.0f),
};
constexpr ParamTableRows kGmkWork19Table = {"[GmkzQ19]茨ブロック", kGmkWork19Rows, "Param/GmkWork19Param"};

constexpr ParamRow kGmkWork20Rows[] = {
    floatRow("攻撃力", 40.0f),
    floatRow("再生待機時間", 60.0f),
    floatRow("連続ヒット間隔", 1.0f),
    floatRow("白フラッシュ時間", 3.0f),
    floatRow("破片:消滅フェード(フレーム)", 15.0f),
    floatRow("破片:消滅煙生存時間(フレーム)", 24.0f),
    floatRow("破片:Y速度上限", 10.0f),
    floatRow("破片:Y速度下限", 0.0f),
    floatRow("破片:X速度", 1.0f),
    floatRow("破片:攻撃方向速度変化量", 0.5f),
    floatRow("破片:重力倍率", 1.0f),
};
constexpr ParamTableRows kGmkWork20Table = {"[GmkzQ20] ツタの壁", kGmkWork20Rows, "GmkWork20Param"};

constexpr ParamRow kGmkWork22Rows[] = {
    floatRow("飛距離", 240.0f),
    floatRow("減速開始距離", 160.0f),
    floatRow("初速", 11.0f),
};
constexpr ParamTableRows kGmkWork22Table = {"[GmkzQ22]ニューカタパルト", kGmkWork22Rows, "GmkWork22Param"};

constexpr ParamRow kGmkWork25Rows[] = {
    floatRow("攻撃力（レーザー線）", 80.0f), floatRow("攻撃力（電流線）", 80.0f),
    floatRow("ギア回転速度（通常）", 8.0f),  floatRow("ギア回転速度（ギアノコ）", 5.0f),
    floatRow("ギア回転時間最大値", 240.0f),  floatRow("予兆線開始時間", 90.0f),
};
constexpr ParamTableRows kGmkWork25Table = {"[GmkzQ25]ギアスイッチ", kGmkWork25Rows, "GmkWork25Param"};

constexpr ParamRow kGmkWork26Rows[] = {
    floatRow("攻撃力", 100.0f),
    floatRow("索敵範囲(常時起動タイプ):水平方向範囲", 240.0f),
    floatRow("索敵範囲(通常タイプ):水平方向範囲", 240.0f),
    floatRow("予兆レーザー線照射時間", 75.0f),
    floatRow("レーザー照射時間", 90.0f),
    floatRow("レーザー照射後待機時間", 120.0f),
};
constexpr ParamTableRows kGmkWork26Table = {"[GmkzQ26]レーザー砲", kGmkWork26Rows, "Param/GmkWork26Param"};

constexpr ParamRow kGmkWork27Rows[] = {
    floatRow("攻撃力（レーザー線）", 80.0f),
    floatRow("ギア回転速度", 8.0f),
    floatRow("ギア停止までの時間", 240.0f),
    floatRow("レーザー照射時間", 60.0f),
};
constexpr ParamTableRows kGmkWork27Table = {"[GmkzQ27]パネルギア", kGmkWork27Rows, "GmkWork27Param"};

constexpr ParamRow kGmkWork28Rows[] = {
    floatRow("ダメージ", 80.0f),
    floatRow("爆発までの時間(フレーム)", 10.0f),
    floatRow("爆発時画面振動量", 3.0f),
};
constexpr ParamTableRows kGmkWork28Table = {"[GmkzQ28] 地雷", kGmkWork28Rows, "GmkWork28Param"};

constexpr ParamRow kGmkWork29Rows[] = {
    floatRow("移動速度", 1.2f),
    floatRow("生成間隔", 330.0f),
};
constexpr ParamTableRows kGmkWork29Table = {"[GmkzQ29]クレーンリフト", kGmkWork29Rows, "GmkWork29Param"};

constexpr ParamRow kGmkWork30Rows[] = {
    floatRow("生成アイテム発射速度", 6.0f),
};
constexpr ParamTableRows kGmkWork30Table = {"[GmkzQ30] マインクラッシャー", kGmkWork30Rows, "GmkWork30Param"};

constexpr ParamRow kGmkWork33Rows[] = {
    floatRow("全般_火がついてからギミックが稼働するまでの待機時間", 20.0f),
    floatRow("ボイラー_メギドフレイム1段階目によるオン状態継続時間", 600.0f),
    floatRow("ボイラー_メギドフレイム2段階目によるオン状態継続時間", 1200.0f),
    floatRow("ボイラー_メギドフレイム3段階目によるオン状態継続時間", 2400.0f),
    floatRow("モニター_どれだけ離れたら画面右上にタイマー表示するか_X", 240.0f),
    floatRow("モニター_どれだけ離れたら画面右上にタイマー表示するか_Y", 160.0f),
    floatRow("シャッター_どれだけ近付いたら作動するかX", 108.0f),
    floatRow("シャッター_どれだけ近付いたら作動するかY", 128.0f),
    floatRow("画面右上タイマー_表示座標X", 720.0f),
    floatRow("画面右上タイマー_表示座標Y", 400.0f),
    floatRow("この時間以下になったら数字を赤くする", 300.0f),
};
constexpr ParamTableRows kGmkWork33Table = {"[GmkzQ33]ボイラー&専用シャッター&モニター", kGmkWork33Rows,
                                            "GmkWork33Param"};

constexpr ParamRow kGmkWork35Rows[] = {
    floatRow("メテオ落下高度:加算高度", 32.0f),   floatRow("メテオ落下角度:最小角度", 135.0f),
    floatRow("メテオ落下角度:最大角度", 225.0f),  floatRow("メテオ落下角度:等角度分割数", 4.0f),
    floatRow("メテオ落下間隔時間:固定値", 60.0f), floatRow("メテオ落下間隔時間:変動値", 0.0f),
    floatRow("メテオ落下初速度:固定値", 4.0f),    floatRow("メテオ落下初速度:変動値", 0.0f),
};
constexpr ParamTableRows kGmkWork35Table = {"[GmkzQ35]メテオレイン", kGmkWork35Rows, "GmkWork35Param"};

constexpr ParamRow kItmWork01Rows[] = {
    intRow("EC(小)", 30),
    intRow("EC(大)", 100),
    intRow("EC(超)", 1000),
};
constexpr ParamTableRows kItmWork01Table = {"[Itm01] エネルギアコア", kItmWork01Rows, "Itm01Param"};

constexpr ParamRow kItmWork03Rows[] = {
    intRow("金塊価値", 1000),
};
constexpr ParamTableRows kItmWork03Table = {"[Itm03] 1UP", kItmWork03Rows, "Itm03Param"};

constexpr ParamRow kItmWork05Rows[] = {
    intRow("経験値量", 1),
};
constexpr ParamTableRows kItmWork05Table = {"[Itm05] 経験値玉", kItmWork05Rows, "ItmEXPParam"};

constexpr ParamRow kEffWorkBs11Rows[] = {
    intRow("カウントダウン秒数", 60),
    intRow("カウントダウン秒数(ボスラッシュ)", 40),
    floatRow("カウントダウン表示サイズ倍率", 2.0f),
    floatRow("カウントダウン表示位置X座標", 720.0f),
    floatRow("カウントダウン表示位置Y座標", 400.0f),
    floatRow("白フェード所要時間", 40.0f),
};
constexpr ParamTableRows kEffWorkBs11Table = {"[EffBs11] ブリガド改SPスキル演出", kEffWorkBs11Rows,
                                              "EffWorkBs11Param"};

} // namespace

void registerSoundAttenuationParams() {
    registerRows(kSoundAttenuationTable);
}

// The player declares its tables; its actions keep their own constants.
void registerPlWork00Params() {
    registerRows(kPlWork00AttackTable);
    registerRows(kPlWork00MoveTable);
}

void registerZkWork06Params() {
    registerRows(kZkWork06Table);
}

void registerZkWork09Params() {
    registerRows(kZkWork09Table);
}

void registerZkWork10Params() {
    registerRows(kZkWork10Table);
}

void registerZkWork12Params() {
    registerRows(kZkWork12Table);
}

void registerZkWork15Params() {
    registerRows(kZkWork15Table);
}

void registerZkWork17Params() {
    registerRows(kZkWork17Table);
}

void registerZkWork18Params() {
    registerRows(kZkWork18Table);
}

void registerZkWork19Params() {
    registerRows(kZkWork19Table);
}

void registerZkWork20Params() {
    registerRows(kZkWork20Table);
}

void registerZkWork22Params() {
    registerRows(kZkWork22Table);
}

void registerZkWork24Params() {
    registerRows(kZkWork24Table);
}

void registerZkWork31Params() {
    registerRows(kZkWork31Table);
}

void registerMBsWork04Params() {
    registerRows(kMBsWork04Table);
}

void registerGmkWork01Params() {
    registerRows(kGmkWork01Table);
}

void registerGmkWork02Params() {
    registerRows(kGmkWork02Table);
}

void registerGmkWork03Params() {
    registerRows(kGmkWork03Table);
}

void registerGmkWork04Params() {
    registerRows(kGmkWork04Table);
}

void registerGmkWork05Params() {
    registerRows(kGmkWork05Table);
}

void registerGmkWork07Params() {
    registerRows(kGmkWork07Table);
}

void registerGmkWork08Params() {
    registerRows(kGmkWork08Table);
}

void registerGmkWork16Params() {
    registerRows(kGmkWork16Table);
}

void registerGmkWork17Params() {
    registerRows(kGmkWork17Table);
}

void registerGmkWork19Params() {
    registerRows(kGmkWork19Table);
}

void registerGmkWork20Params() {
    registerRows(kGmkWork20Table);
}

void registerGmkWork22Params() {
    registerRows(kGmkWork22Table);
}

void registerGmkWork25Params() {
    registerRows(kGmkWork25Table);
}

void registerGmkWork26Params() {
    registerRows(kGmkWork26Table);
}

void registerGmkWork27Params() {
    registerRows(kGmkWork27Table);
}

void registerGmkWork28Params() {
    registerRows(kGmkWork28Table);
}

void registerGmkWork29Params() {
    registerRows(kGmkWork29Table);
}

void registerGmkWork30Params() {
    registerRows(kGmkWork30Table);
}

void registerGmkWork33Params() {
    registerRows(kGmkWork33Table);
}

void registerGmkWork35Params() {
    registerRows(kGmkWork35Table);
}

void registerItmWork01Params() {
    registerRows(kItmWork01Table);
}

void registerItmWork03Params() {
    registerRows(kItmWork03Table);
}

void registerItmWork05Params() {
    registerRows(kItmWork05Table);
}

void registerEffWorkBs11Params() {
    registerRows(kEffWorkBs11Table);
}
