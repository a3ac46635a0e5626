// A mesh drawn end to end: written by the model writer, loaded by the
// geometry loader, drawn by the mesh renderer's built-in program through the
// first back end on OpenGL, and read back from the presented frame.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResModel.h"
#include "engine/graphics/QorResUpdaterLoadModel.h"
#include "engine/graphics/QorSOMesh.h"
#include "engine/graphics/QorSORendererMesh.h"
#include "engine/graphics/dx9/QorDX9Resources.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/support/GLWindowEngines.h"
#include "tools/LittleEndian.h"
#include "tools/ModelFileWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using G = QorSGraEng;

namespace {

constexpr int kSize = 32;

class MeshOnGL : public testing::Test, public GLWindowEngines {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openFirst("mesh", kSize, kSize));
        startScenes();
    }
    void TearDown() override { close(); }
};

// A square over the middle half of the view, facing the camera: a strip of
// four vertices of position, normal, tangent and uv.
std::string squareGeometry() {
    tools::ModelMesh mesh;
    mesh.id = 1;
    mesh.kinds = {0, 3, 6, 4};
    mesh.boxMin = {-0.5f, -0.5f, 0.5f};
    mesh.boxMax = {0.5f, 0.5f, 0.5f};
    const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (int v = 0; v < 4; ++v) {
        std::string vertex(44, '\0');
        const float fields[11] = {corners[v][0], corners[v][1], 0.5f, 0, 0, -1, 1, 0, 0, 0, 0};
        for (int f = 0; f < 11; ++f) tools::putF32(vertex, size_t(f) * 4, fields[f]);
        mesh.vertexData += vertex;
        tools::appendU16(mesh.indexData, uint16_t(v));
    }
    return tools::writeModelGeometry(0, {mesh});
}

} // namespace

// White modulation and no addition: (radiance, 0, radiance, 1), the radiance
// 0.3 plus the light falling on a normal towards the camera.
TEST_F(MeshOnGL, AStaticMeshIsLitInMagenta) {
    const std::string bytes = squareGeometry();
    QorSharedBuffer::SPtr file(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    QorTSharedPointer<QorResUpdaterLoadMDLG> loader(
        new QorResUpdaterLoadMDLG(calcNameHash("square"), file.get()));
    QorResModelGeometry::SPtr geometry(loader->getResource());
    ASSERT_EQ(geometry->getMeshes().size(), 1u);

    QorSOMesh::SPtr object(new QorSOMesh);
    object->mMesh = geometry->getMesh(1);
    object->mWorldMatrixFrame = QorSApplication::getFrameCounter() - 1;
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    graph->addSOByPriority(object.get(), 0);
    QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext);
    pass->mNameHash = calcNameHash("Diffuse");

    ASSERT_TRUE(drawFrame([&] { graph->render(pass.get()); }));

    Image image;
    ASSERT_TRUE(backend->device()->readPresentedFrame(image));
    ASSERT_EQ(image.width, uint32_t(kSize));
    const float radiance = 0.3f + 1.0f / std::sqrt(3.0f);
    const int r = int(std::lround(radiance * 255));
    const std::array<int, 4> lit = pixel(image, kSize / 2, kSize / 2);
    EXPECT_NEAR(lit[0], r, 1);
    EXPECT_EQ(lit[1], 0);
    EXPECT_EQ(lit[2], lit[0]);
    EXPECT_EQ(lit[3], 255);
    EXPECT_GE(lit[0], int(0.3f * 255));
    // The square covers the middle half only.
    EXPECT_EQ(pixel(image, 2, 2), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(image, kSize - 3, kSize / 2), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(image, kSize / 4 + 1, kSize / 4 + 1), lit);

    expectGoldenFrame(image, "mesh_lit_square.png", "tests/engine/graphics/dx9/mesh_lit_square.png");
}

// Back end 0 draws both kinds with the static text; the skinned text, for the
// other back ends, compiles as well. A text that does not compile leaves no stage.
TEST_F(MeshOnGL, TheMeshProgramsCompile) {
    using Renderer = QorSOMesh::QorSORendererMesh;
    auto* renderer = dynamic_cast<Renderer*>(QorSSceneGraphEng::getInstance()->getRenderer(QorSOMesh::kKind));
    ASSERT_NE(renderer, nullptr);
    const struct {
        const char* vertex;
        bool compiles;
    } cases[] = {{Renderer::getSkinnedVertexSource(), true}, {"void main() { broken }", false}};
    std::vector<G::QorResShader::SPtr> programs;
    for (const auto& c : cases) {
        programs.emplace_back(new G::QorResShader);
        engine->pushCmd(G::CmdCreateShader(programs.back()->getHandle(), nullptr, nullptr, 0, 0, c.vertex,
                                           "vs_2_0", Renderer::getPixelSource(), "ps_2_0",
                                           Renderer::getVertexElements(true)));
    }
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->execute();
    auto built = [](const G::QorResSeparateShader* stage) {
        auto* impl = stage
                         ? static_cast<G::QorHandleSeparateShader::QorImplDX9*>(stage->getHandle()->getImpl())
                         : nullptr;
        return impl && impl->hasProgram();
    };
    auto stages = [&](const G::QorResShader& program) {
        auto* impl = static_cast<G::QorHandleShader::QorImplDX9*>(program.getHandle()->getImpl());
        return impl && built(impl->getVertexStage()) && built(impl->getPixelStage());
    };
    EXPECT_TRUE(stages(*renderer->getStaticProgram()));
    EXPECT_TRUE(stages(*renderer->getSkinnedProgram()));
    for (size_t i = 0; i < programs.size(); ++i) EXPECT_EQ(stages(*programs[i]), cases[i].compiles) << i;
}
