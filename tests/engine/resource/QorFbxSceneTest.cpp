#include "engine/resource/QorFbxDocument.h"

#include "tools/FbxBinaryWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tools;

namespace {

constexpr int64_t kTicksPerFrame = 769769300;
constexpr float kRadians = 0.017453292f;

FbxNode object(const char* kind, int64_t id, const std::string& name, const std::string& className,
               std::vector<FbxNode> children = {}) {
    return {kind, {fbxInt64(id), fbxObjectName(name, kind), fbxString(className)}, std::move(children)};
}

FbxNode link(int64_t child, int64_t parent, const std::string& channel = "") {
    FbxNode c{"C", {fbxString(channel.empty() ? "OO" : "OP"), fbxInt64(child), fbxInt64(parent)}, {}};
    if (!channel.empty()) c.properties.push_back(fbxString(channel));
    return c;
}

FbxNode curve(int64_t id, const std::vector<int64_t>& frames, const std::vector<float>& values,
              std::vector<FbxNode> extra = {}) {
    std::vector<int64_t> ticks;
    for (const int64_t frame : frames) ticks.push_back(frame * kTicksPerFrame);
    std::vector<FbxNode> children = {{"KeyTime", {fbxInt64Array(ticks, true)}, {}},
                                     {"KeyValueFloat", {fbxFloatArray(values)}, {}}};
    for (FbxNode& node : extra) children.push_back(std::move(node));
    return object("AnimationCurve", id, "", "", std::move(children));
}

FbxNode globalSettings() {
    return {"GlobalSettings",
            {},
            {fbxProperties70({fbxP("UpAxis", {fbxInt32(1)}), fbxP("UpAxisSign", {fbxInt32(1)}),
                              fbxP("FrontAxis", {fbxInt32(2)}), fbxP("FrontAxisSign", {fbxInt32(1)}),
                              fbxP("CoordAxis", {fbxInt32(0)}), fbxP("CoordAxisSign", {fbxInt32(1)}),
                              fbxP("UnitScaleFactor", {fbxDouble(1.0)})})}};
}

// A small rigged and animated scene in the mirrored-Z axis system.
std::string sampleScene() {
    std::vector<double> transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    return writeFbxBinary(
        7500,
        {globalSettings(),
         {"Objects",
          {},
          {object("Model", 1, "Root", "Null",
                  {fbxProperties70({fbxP("Lcl Translation", {fbxDouble(1), fbxDouble(2), fbxDouble(3)})})}),
           object("Model", 2, "Arm", "LimbNode",
                  {fbxProperties70({fbxP("Lcl Rotation", {fbxDouble(90), fbxDouble(0), fbxDouble(0)})})}),
           object("Model", 3, "Mesh", "Mesh"),
           object("Geometry", 10, "Body", "Mesh",
                  {{"Vertices", {fbxDoubleArray({0, 0, 0, 1, 0, 0, 0, 1, 0})}, {}},
                   {"PolygonVertexIndex", {fbxInt32Array({0, 1, -3})}, {}},
                   {"LayerElementNormal",
                    {fbxInt32(0)},
                    {{"MappingInformationType", {fbxString("ByVertice")}, {}},
                     {"ReferenceInformationType", {fbxString("Direct")}, {}},
                     {"Normals", {fbxDoubleArray({0, 0, 1, 0, 0, 1, 0, 0, 1})}, {}}}}}),
           object("Material", 20, "Skin", ""), object("Deformer", 30, "Skin", "Skin"),
           object("Deformer", 31, "Bone", "Cluster",
                  {{"Indexes", {fbxInt32Array({0, 1})}, {}},
                   {"Weights", {fbxDoubleArray({0.5})}, {}},
                   {"Transform", {fbxDoubleArray(transform, true)}, {}}}),
           object("AnimationStack", 40, "Take", "",
                  {fbxProperties70(
                      {fbxP("LocalStart", {fbxInt64(0)}), fbxP("LocalStop", {fbxInt64(46186158000)})})}),
           object("AnimationCurveNode", 50, "T", ""), curve(51, {0, 10, 20, 30}, {0, 1, 2, 3}),
           object("AnimationCurveNode", 52, "R", ""),
           curve(
               53, {0, 1, 2}, {5, 5, 5},
               {{"Pre-Extrapolation", {}, {{"Type", {fbxChar('M')}, {}}, {"Repetition", {fbxInt32(3)}, {}}}},
                {"Post-Extrapolation", {}, {{"Type", {fbxChar('x')}, {}}}}}),
           curve(54, {0, 1, 2}, {7})}},
         {"Connections",
          {},
          {link(1, 0), link(2, 1), link(3, 1), link(10, 3), link(20, 3), link(30, 10), link(31, 30),
           link(2, 31), link(50, 2, "Lcl Translation"), link(51, 50, "d|Z"), link(52, 2, "Lcl Rotation"),
           link(53, 52, "d|X"), link(99, 1)}}});
}

void expectMatrixNear(const math::Matrix& a, const math::Matrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << r << "," << c;
}

} // namespace

TEST(QorFbxScene, WithoutGlobalSettingsTheAxesStayIdentity) {
    const std::string bytes = writeFbxBinary(
        7400,
        {{"Objects",
          {},
          {object("Model", 1, "Root", "Null",
                  {fbxProperties70({fbxP("Lcl Translation", {fbxDouble(1), fbxDouble(2), fbxDouble(3)})})})}},
         {"Connections", {}, {link(1, 0)}}});
    const QorFbxDocument document(bytes.data(), bytes.size());
    EXPECT_FALSE(document.isFailed());
    EXPECT_EQ(document.mSourceAxes, (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(document.mEngineAxes, (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(document.mAxisSigns, (std::array<float, 6>{1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(document.mNodeList.size(), 1u);
    expectMatrixNear(document.mNodeList[0].mLocalMatrix, math::translation(1, 2, 3));
    EXPECT_EQ(document.mAnimationStart, 0.0f);
    EXPECT_EQ(document.mAnimationStop, 60.0f);
}

TEST(QorFbxScene, MirroredZFlipsZPositionsAndRotationsAboutXAndY) {
    const std::string bytes = sampleScene();
    const QorFbxDocument document(bytes.data(), bytes.size());
    EXPECT_EQ(document.getLog().getByteLength(), 0u) << document.getLog().getText();
    EXPECT_EQ(document.mAxisSigns, (std::array<float, 6>{1, 1, -1, -1, -1, 1}));
    ASSERT_EQ(document.mNodeList.size(), 3u);
    expectMatrixNear(document.mNodeList[0].mLocalMatrix, math::translation(1, 2, -3));
    expectMatrixNear(document.mNodeList[1].mLocalMatrix, math::rotationX(-90 * kRadians));
    EXPECT_EQ(document.mAnimationStart, 0.0f);
    EXPECT_EQ(document.mAnimationStop, 60.0f);
}

TEST(QorFbxScene, ObjectsAndConnectionsBuildTheHierarchy) {
    const std::string bytes = sampleScene();
    QorFbxDocument document(bytes.data(), bytes.size());
    ASSERT_FALSE(document.isFailed()) << document.getLog().getText();
    EXPECT_EQ(document.mModelList.size(), 3u);
    ASSERT_EQ(document.mGeometryList.size(), 1u);
    EXPECT_EQ(document.mConnections.size(), 13u);
    EXPECT_EQ(document.mConnections.back(), (std::pair<int64_t, int64_t>{99, 1}));

    const std::vector<QorFbxNodeEntry>& nodes = document.mNodeList;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(nodes[0].mName == "Root");
    EXPECT_TRUE(nodes[0].mParentName.isEmpty());
    EXPECT_TRUE(nodes[1].mName == "Arm");
    EXPECT_TRUE(nodes[1].mParentName == "Root");
    EXPECT_TRUE(nodes[2].mName == "Mesh");
    EXPECT_TRUE(nodes[2].mHasGeometry);
    EXPECT_FALSE(nodes[0].mHasGeometry);
    EXPECT_EQ(document.mNodeIndexMap.at(calcNameHash("Arm")), 1);

    const QorFbxModel* mesh = document.findObject(3);
    EXPECT_EQ(mesh->mGeometry, document.findObject(10));
    ASSERT_EQ(mesh->mMaterials.size(), 1u);
    EXPECT_EQ(mesh->mMaterials[0], document.findObject(20));
    EXPECT_TRUE(mesh->mClass == "Mesh");
    EXPECT_EQ(mesh->mKind, calcNameHash("Model"));

    // The bone's bind matrix is the cluster's, brought into the engine's axes.
    const QorFbxModel* cluster = document.findObject(31);
    EXPECT_EQ(cluster->mClusterWeights, (std::vector<std::pair<uint32_t, float>>{{0, 0.5f}, {1, 0.0f}}));
    expectMatrixNear(nodes[1].mBindMatrix, math::translation(4, 5, -6));
    expectMatrixNear(nodes[0].mBindMatrix, math::Matrix());
    EXPECT_TRUE(document.findObject(10)->mSkinned);
    EXPECT_EQ(document.findObject(2)->mParent, cluster);
}

TEST(QorFbxScene, CurvesDriveChannelsInEngineAxes) {
    const std::string bytes = sampleScene();
    QorFbxDocument document(bytes.data(), bytes.size());
    const QorFbxModel* arm = document.findObject(2);
    ASSERT_EQ(arm->mChannels.size(), 2u);

    // A straight line keeps its ends; Z translation is mirrored.
    const QorFbxModel* translation = arm->mChannels.at(8);
    EXPECT_EQ(translation, document.findObject(51));
    ASSERT_EQ(translation->mKeys.size(), 2u);
    EXPECT_EQ(translation->mKeys[0].mTime, 0.0f);
    EXPECT_EQ(translation->mKeys[0].mValue, 0.0f);
    EXPECT_EQ(translation->mKeys[0].mInterpolation, 2);
    EXPECT_FLOAT_EQ(translation->mKeys[1].mTime, 30.0f);
    EXPECT_FLOAT_EQ(translation->mKeys[1].mValue, -3.0f);
    EXPECT_FLOAT_EQ(translation->mKeys[1].mInSlope, -0.1f);

    // A constant rotation about X becomes one key, in radians with the X sign.
    const QorFbxModel* rotation = arm->mChannels.at(3);
    ASSERT_EQ(rotation->mKeys.size(), 1u);
    EXPECT_EQ(rotation->mKeys[0].mInterpolation, 0);
    EXPECT_FLOAT_EQ(rotation->mKeys[0].mValue, -5 * kRadians);
    EXPECT_EQ(rotation->mPreExtrapolationType, 2);
    EXPECT_EQ(rotation->mPreExtrapolationRepetition, 3);
    EXPECT_EQ(rotation->mPostExtrapolationType, 0);
    EXPECT_EQ(rotation->mPostExtrapolationRepetition, 0);

    // Keys past the stored values take the last one.
    const QorFbxModel* short_ = document.findObject(54);
    ASSERT_EQ(short_->mKeys.size(), 3u);
    for (const QorFbxCurveKey& key : short_->mKeys) EXPECT_EQ(key.mValue, 7.0f);
    EXPECT_FLOAT_EQ(short_->mKeys[2].mTime, 2.0f);
    EXPECT_EQ(short_->mKeys[2].mInterpolation, 1);
}

TEST(QorFbxScene, BadObjectsAreLoggedAndSkipped) {
    const std::string bytes = writeFbxBinary(
        7400, {{"Objects",
                {},
                {{"Model", {fbxInt32(1)}, {}},
                 {"Model", {fbxInt64(2)}, {}},
                 {"Model", {fbxInt64(3), fbxString("Named")}, {}},
                 object("Geometry", 4, "Line", "Shape"),
                 object("AnimationCurve", 5, "", ""),
                 {"AnimationCurve",
                  {fbxInt64(6), fbxString(""), fbxString("")},
                  {{"KeyTime", {fbxInt64Array({0})}, {}}}},
                 object("Model", 7, "Good", "Null")}},
               {"Connections", {}, {{"C", {fbxString("OO"), fbxString("7")}, {}}, link(7, 0)}}});
    const QorFbxDocument document(bytes.data(), bytes.size());
    EXPECT_TRUE(document.isFailed());
    const std::string log = document.getLog().getText();
    std::vector<std::string> messages;
    for (size_t start = 0; start < log.size();) {
        const size_t end = log.find('\n', start);
        messages.push_back(log.substr(start + 17, end - start - 17));
        start = end + 1;
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to get object id.", "Failed to get object name.",
                                                  "Failed to get object type.", "Invalid object type. Shape",
                                                  "Failed to get animation curve.",
                                                  "Failed to get animation curve.", "Failed to object id."}));
    ASSERT_EQ(document.mNodeList.size(), 1u);
    EXPECT_TRUE(document.mNodeList[0].mName == "Good");
    EXPECT_EQ(document.mGeometryList.size(), 1u);
}

TEST(QorFbxScene, AxisNumbersOutsideTheThreeAxesAreRefused) {
    const std::string bytes = writeFbxBinary(
        7400, {{"GlobalSettings",
                {},
                {fbxProperties70({fbxP("UpAxis", {fbxInt32(7)}), fbxP("FrontAxis", {fbxInt32(-1)})})}}});
    const QorFbxDocument document(bytes.data(), bytes.size());
    EXPECT_TRUE(document.isFailed());
    EXPECT_NE(std::string(document.getLog().getText()).find("Invalid axis [7]."), std::string::npos);
    EXPECT_EQ(document.mSourceAxes, (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(document.mEngineAxes, (std::array<int32_t, 3>{0, 1, 2}));
}

TEST(QorFbxScene, InfluencesKeepTheFourLargestWeights) {
    QorFbxInfluence slots;
    EXPECT_EQ(insertSkinWeight(slots, 0.1f, 1), 0);
    EXPECT_EQ(insertSkinWeight(slots, 0.4f, 2), 1);
    EXPECT_EQ(insertSkinWeight(slots, 0.2f, 3), 2);
    EXPECT_EQ(insertSkinWeight(slots, 0.3f, 4), 3);
    EXPECT_EQ(insertSkinWeight(slots, 0.25f, 5), 0); // replaces 0.1
    EXPECT_EQ(insertSkinWeight(slots, 0.2f, 6), 4);  // equal to the smallest: dropped
    EXPECT_EQ(insertSkinWeight(slots, 0.0f, 7), 4);
    const float weights[4] = {0.25f, 0.4f, 0.2f, 0.3f};
    const uint8_t bones[4] = {5, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[i].mWeight, weights[i]);
        EXPECT_EQ(slots[i].mBone, bones[i]);
    }
    // Of equal smallest weights the first is replaced.
    QorFbxInfluence equal;
    EXPECT_EQ(insertSkinWeight(equal, 0.5f, 1), 0);
    EXPECT_EQ(insertSkinWeight(equal, 0.5f, 2), 1);
}

TEST(QorFbxScene, KeyReduction) {
    const auto keys = [](std::vector<std::pair<float, float>> points) {
        std::vector<QorFbxCurveKey> out;
        for (const auto& [t, y] : points) out.push_back({t, 1, y, 0.0f, 0.0f});
        return out;
    };
    const struct {
        const char* name;
        std::vector<QorFbxCurveKey> in;
        std::vector<float> keptTimes;
        int32_t firstInterpolation;
    } cases[] = {
        {"empty", {}, {}, 0},
        {"one key", keys({{3, 1}}), {3}, 0},
        {"two equal keys", keys({{0, 1}, {5, 1}}), {0}, 0},
        {"two keys", keys({{0, 1}, {5, 2}}), {0, 5}, 1},
        {"straight line", keys({{0, 0}, {1, 2}, {2, 4}, {4, 8}}), {0, 4}, 2},
        {"constant", keys({{0, 3}, {1, 3}, {2, 3}, {3, 3}}), {0}, 0},
        {"a peak", keys({{0, 0}, {1, 0}, {2, 5}, {3, 0}, {4, 0}}), {0, 1, 2, 3, 4}, 2},
        {"ends equal, slopes not flat", keys({{0, 0}, {1, 0.0001f}, {2, 0}}), {0, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QorFbxCurveKey> reduced = c.in;
        reduceCurveKeys(reduced);
        std::vector<float> times;
        for (const QorFbxCurveKey& key : reduced) times.push_back(key.mTime);
        EXPECT_EQ(times, c.keptTimes);
        if (!reduced.empty()) {
            EXPECT_EQ(reduced[0].mInterpolation, c.firstInterpolation);
        }
    }
    // A long straight line still gets an anchor every 256 keys.
    std::vector<QorFbxCurveKey> line;
    for (int i = 0; i <= 1000; ++i) line.push_back({static_cast<float>(i), 1, i * 0.5f, 0.0f, 0.0f});
    reduceCurveKeys(line);
    std::vector<float> times;
    for (const QorFbxCurveKey& key : line) times.push_back(key.mTime);
    EXPECT_EQ(times, (std::vector<float>{0, 256, 512, 768, 1000}));
}

TEST(QorFbxScene, CurvesOverTheKeyLimitFail) {
    const std::vector<int64_t> ticks((1u << 16) + 1, 0);
    const std::string bytes =
        writeFbxBinary(7400, {{"Objects",
                               {},
                               {object("AnimationCurve", 1, "", "",
                                       {{"KeyTime", {fbxInt64Array(ticks, true)}, {}},
                                        {"KeyValueFloat", {fbxFloatArray({1})}, {}}})}}});
    QorFbxDocument document(bytes.data(), bytes.size());
    EXPECT_NE(std::string(document.getLog().getText()).find("Failed to get animation curve."),
              std::string::npos);
    EXPECT_TRUE(document.findObject(1)->mKeys.empty());
}
