#include "engine/graphics/QorSORendererMesh.h"

#include "engine/core/QorMatrix.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResModel.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorEngineSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using G = QorSGraEng;
using MeshRenderer = QorSOMesh::QorSORendererMesh;

const uint32_t sMeshModelHash = calcNameHash("MODEL_MATRIX");
const uint32_t sInvModelHash = calcNameHash("INV_MODEL_MATRIX");
const uint32_t sMeshModColorHash = calcNameHash("MOD_COLOR");
const uint32_t sMeshAddColorHash = calcNameHash("ADD_COLOR");
const uint32_t sBoneHash = calcNameHash("BONE_MATRIX");

// GLSL on the device's prelude: viewProjMat in c0 to c3, viewMat (the model
// matrix) in c4 to c7, modColor in c8, addColor in c9.
const char* const kStaticVertexSource = R"(in vec4 POSITION0;
in vec3 NORMAL0;
in vec3 TANGENT0;
in vec2 TEX_COORD0;
out vec3 normal;
out vec3 tangent;
out vec2 uv;
out vec4 modColor;
out vec4 addColor;
void main() {
    mat4 viewProjMat = constantMatrix(0);
    mat4 viewMat = constantMatrix(4);
    gl_Position = POSITION0 * (viewMat * viewProjMat);
    normal = NORMAL0;
    tangent = TANGENT0;
    uv = TEX_COORD0;
    modColor = vc[8];
    addColor = vc[9];
}
)";

// The bones from c10 on, four registers each; all four weights as stored.
const char* const kSkinnedVertexSource = R"(in vec4 POSITION0;
in vec3 NORMAL0;
in vec3 TANGENT0;
in vec2 TEX_COORD0;
in vec4 BLEND_WEIGHT0;
in vec4 BLEND_INDEX0;
out vec3 normal;
out vec3 tangent;
out vec2 uv;
out vec4 modColor;
out vec4 addColor;
mat4 bone(float index) { return constantMatrix(10 + 4 * int(index)); }
void main() {
    mat4 viewProjMat = constantMatrix(0);
    mat4 viewMat = constantMatrix(4);
    mat4 skin = BLEND_WEIGHT0.x * bone(BLEND_INDEX0.x) + BLEND_WEIGHT0.y * bone(BLEND_INDEX0.y) +
                BLEND_WEIGHT0.z * bone(BLEND_INDEX0.z) + BLEND_WEIGHT0.w * bone(BLEND_INDEX0.w);
    vec3 position = (vec4(POSITION0.xyz, 1.0) * skin).xyz;
    gl_Position = vec4(position, 1.0) * viewProjMat;
    vec4 skinned = vec4(NORMAL0, 0.0) * skin;
    normal = normalize((vec4(skinned.xyz, 0.0) * viewMat).xyz);
    tangent = TANGENT0;
    uv = TEX_COORD0;
    modColor = vc[8];
    addColor = vc[9];
}
)";

const char* const kMeshPixelSource = R"(in vec3 normal;
in vec4 modColor;
in vec4 addColor;
void main() {
    vec3 lightDirection = normalize(vec3(1.0, -1.0, 1.0));
    float radiance = 0.3 + clamp(dot(normal, -lightDirection), 0.0, 1.0);
    PIXEL_COLOR = vec4(radiance, 0.0, radiance, 1.0) * modColor + addColor;
}
)";

// Scratch of the recording thread: the skin matrices of one mesh.
std::array<QorMatrix, QorSOMesh::kBoneLimit>& palette() {
    static std::array<QorMatrix, QorSOMesh::kBoneLimit> matrices;
    return matrices;
}

template <class T> void storeMeshWords(QorSceneGraph::QorSO& object, uint32_t nameHash, const T& value) {
    static_assert(sizeof(T) % 4 == 0);
    uint32_t words[sizeof(T) / 4];
    std::memcpy(words, &value, sizeof words);
    object.setUniform(nameHash, words, uint32_t(sizeof(T) / 4), 0);
}

// The skin matrix of bone i into palette slot i; a null bone gives the world.
const QorMatrix& skinMatrix(QorSOMesh::QorBone* bone, uint32_t slot, const QorMatrix& world) {
    QorMatrix& out = palette()[slot];
    if (bone)
        bone->mOffset.multiply(bone->getWorldMatrix(), out);
    else
        out = world;
    return out;
}

// Whether the box's centre stays inside the pass's view volume once the
// camera has backed away by the distance at which the box, turned by
// `placement`, fits the field of view.
bool fitsView(QorSceneGraph::QorPassContext& pass, const QorResMesh& mesh, const QorMatrix& placement) {
    const QorMatrix& p = pass.getProjectionMatrix();
    const QorMatrix& v = pass.getViewMatrix();
    const float halfAngle = std::atan(1.0f / p.get(1, 1));
    const float near = -p.get(3, 2) / p.get(2, 2);
    const float far = p.get(2, 2) * near / (p.get(2, 2) - 1.0f);

    const float* min = mesh.getBoxMin();
    const float* max = mesh.getBoxMax();
    const math::Vector3 extent =
        math::transformNormal(math::Vector3{max[0] - min[0], max[1] - min[1], max[2] - min[2]}, placement);
    const float radius = math::length(extent) / 2.0f;
    const float sine = std::sin(std::asin(std::sin(halfAngle) / (p.get(1, 1) / p.get(0, 0))));
    const float distance = radius / sine;
    const float nearFit = near + distance - radius;
    const float farFit = far + distance + radius;

    QorMatrix view;
    view.setTranslation(distance * v.get(0, 2), distance * v.get(1, 2), distance * v.get(2, 2));
    view.multiply(v);
    math::Matrix projection = p.getMatrix();
    projection.m[2][0] = projection.m[2][1] = 0.0f;
    projection.m[2][2] = farFit / (farFit - nearFit);
    projection.m[3][0] = projection.m[3][1] = 0.0f;
    projection.m[3][2] = -nearFit * farFit / (farFit - nearFit);

    math::Vector3 c{(min[0] + max[0]) / 2.0f, (min[1] + max[1]) / 2.0f, (min[2] + max[2]) / 2.0f};
    c = math::transformCoord(c, placement.getMatrix());
    c = math::transformCoord(c, view.getMatrix());
    c = math::transformCoord(c, projection);
    return c.x >= -1.0f && c.x <= 1.0f && c.y >= -1.0f && c.y <= 1.0f && c.z >= 0.0f && c.z <= 1.0f;
}

} // namespace

const char* MeshRenderer::getStaticVertexSource() {
    return kStaticVertexSource;
}
const char* MeshRenderer::getSkinnedVertexSource() {
    return kSkinnedVertexSource;
}
const char* MeshRenderer::getPixelSource() {
    return kMeshPixelSource;
}

G::VertexElements MeshRenderer::getVertexElements(bool skinned) {
    const struct {
        const char* name;
        int32_t format;
        int32_t usage;
    } table[] = {{"position", 2, 0}, {"normal", 2, 3},       {"tangent", 2, 6},
                 {"uv", 1, 4},       {"blend_weight", 3, 1}, {"blend_index", 4, 2}};
    G::VertexElements elements(skinned ? 6 : 4);
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i].mName = table[i].name;
        elements[i].mFormat = table[i].format;
        elements[i].mUsage = table[i].usage;
        elements[i].mUsageIndex = 0;
    }
    return elements;
}

MeshRenderer::QorSORendererMesh()
    : QorSORenderer(QorSOMesh::kKind), mStaticProgram(new G::QorResShader),
      mSkinnedProgram(new G::QorResShader) {
    const bool textBackEnd = getEngineSettings().graphicsBackEnd == 0;
    for (bool skinned : {false, true}) {
        const G::QorResShader& program = skinned ? *mSkinnedProgram : *mStaticProgram;
        if (textBackEnd) {
            // This back end's programs share the static vertex text.
            G::pushToInstance(G::CmdCreateShader(program.getHandle(), nullptr, nullptr, 0, 0,
                                                 kStaticVertexSource, "vs_2_0", kMeshPixelSource, "ps_2_0",
                                                 getVertexElements(skinned)));
        } else {
            const char* vertex = skinned ? kSkinnedVertexSource : kStaticVertexSource;
            G::pushToInstance(G::CmdCreateShader(
                program.getHandle(), vertex, kMeshPixelSource, uint32_t(std::strlen(vertex)),
                uint32_t(std::strlen(kMeshPixelSource)), "", "", "", "", getVertexElements(skinned)));
        }
    }
}

MeshRenderer::~QorSORendererMesh() {
    QorSharedInstanceLock lock;
    mSkinnedProgram.reset();
    mStaticProgram.reset();
}

void MeshRenderer::begin(QorSceneGraph::QorPassContext*) {
    G::pushToInstance(G::CmdSetFaceCullingMode(2));
}

void MeshRenderer::end(QorSceneGraph::QorPassContext*) {}

void MeshRenderer::draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) {
    if (!pass || !object) return;
    auto& meshObject = static_cast<QorSOMesh&>(*object);
    if (!meshObject.mMesh) return;
    const QorResMesh& mesh = *meshObject.mMesh;
    const bool skinned = mesh.isSkinned();
    std::vector<QorSOMesh::QorBone*>* bones = meshObject.mBones;
    const QorMatrix world = meshObject.getWorldMatrix();

    QorMatrix viewProj;
    if (pass->mShadowMapCount != 0) {
        viewProj = pass->getViewProjMatrix();
    } else if (meshObject.mCullBone != -1) {
        viewProj = pass->getViewProjMatrix();
        const int32_t cull = meshObject.mCullBone;
        const bool byBone = bones && skinned && cull >= 0 && size_t(cull) < bones->size() && (*bones)[cull];
        QorMatrix placement = world;
        if (byBone) placement = skinMatrix((*bones)[cull], 0, world);
        if (!fitsView(*pass, mesh, placement)) return;
    }

    G::pushToInstance(G::CmdSetRenderState(1, 1));
    const uint32_t boneCount =
        bones ? uint32_t(std::min<size_t>(bones->size(), QorSOMesh::kBoneLimit)) : QorSOMesh::kBoneLimit;
    auto boneMatrix = [&](uint32_t i) -> const QorMatrix& {
        return skinMatrix(bones ? (*bones)[i] : nullptr, i, world);
    };
    const QorColor& mod = meshObject.getWorldModColor();
    const QorColor& add = meshObject.getWorldAddColor();

    const QorSceneGraph::QorShaderSetEntry& entry = pass->mShaderSetEntry;
    if (entry.mShaders[0]) {
        if (skinned) {
            meshObject.resizeUniformMatrixArray(sBoneHash, boneCount);
            for (uint32_t i = 0; i < boneCount; ++i) {
                uint32_t words[16];
                std::memcpy(words, boneMatrix(i).getMatrix().data(), sizeof words);
                meshObject.setUniform(sBoneHash, words, 16, i);
            }
        }
        G::pushToInstance(G::CmdSetFaceCullingMode(entry.mFaceCullingMode));
        G::pushToInstance(G::CmdSetBlendMode(entry.mColorBlendMode, entry.mAlphaBlendMode));
        if (entry.mFlags & QorSceneGraph::QorShaderSetEntry::kStencilTest) {
            G::pushToInstance(G::CmdSetRenderState(0, 1));
            G::pushToInstance(
                G::CmdSetStencilFunc(entry.mStencilFunc, entry.mStencilRef, entry.mStencilMask));
            const int32_t* ops = entry.mStencilOps;
            G::pushToInstance(G::CmdSetStencilOp(ops[0], ops[1], ops[2], ops[3], ops[4], ops[5]));
        } else {
            G::pushToInstance(G::CmdSetRenderState(0, 0));
        }
        QorMatrix inverse = world;
        inverse.invert();
        storeMeshWords(meshObject, sMeshModelHash, world.getMatrix());
        storeMeshWords(meshObject, sInvModelHash, inverse.getMatrix());
        storeMeshWords(meshObject, sMeshModColorHash, mod);
        storeMeshWords(meshObject, sMeshAddColorHash, add);
        if (QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance())
            engine->applyShaderSetVertexPixel(pass, entry, meshObject.mTextureSet.get(),
                                              meshObject.getUniformMap());
    } else {
        if (skinned) {
            G::pushToInstance(G::CmdSetCurrentShader(*mSkinnedProgram));
            G::pushToInstance(G::CmdSetViewProjMat(mSkinnedProgram->getHandle(), QorMatrix(), viewProj));
            for (uint32_t i = 0; i < boneCount; ++i)
                G::pushToInstance(G::CmdSetUniformData(0, sBoneHash, boneMatrix(i).getMatrix().data(),
                                                       uint32_t(sizeof(math::Matrix)), i));
        } else {
            G::pushToInstance(G::CmdSetCurrentShader(*mStaticProgram));
            G::pushToInstance(G::CmdSetViewProjMat(mStaticProgram->getHandle(), world, viewProj));
        }
        G::pushToInstance(G::CmdSetBlendMode(1, 10));
        G::pushToInstance(G::CmdSetModColor(mod.r, mod.g, mod.b, mod.a));
        G::pushToInstance(G::CmdSetAddColor(add.r, add.g, add.b, add.a));
    }

    G::pushToInstance(G::CmdSetCurrentVB(*mesh.getVertexBuffer(), 0, 0));
    G::pushToInstance(G::CmdSetCurrentIB(*mesh.getIndexBuffer()));
    G::pushToInstance(G::CmdDrawIndexed(3, int32_t(mesh.getIndexCount())));
}
