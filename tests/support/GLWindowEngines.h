#pragma once
// What the picture tests on OpenGL stand on: a small headless window, the
// graphics engine on one back end showing its frames in it, a pass over the
// whole window, frames drawn into the cleared back buffer, and the check of
// a frame against its golden image.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class GLWindowEngines {
public:
    using G = QorSGraEng;

    ~GLWindowEngines() { close(); }

    // Opens the window and makes the engine on the back end; fails the test
    // where either cannot be had. close() undoes it, whatever was made.
    void open(int32_t backEnd, const char* title, int width, int height) {
        mOpen = true;
        mWidth = width;
        mHeight = height;
        ASSERT_TRUE(platform::initVideo(true));
        ASSERT_TRUE(window.create(title, {0, 0, width, height}));
        getEngineSettings().reset();
        getEngineSettings().graphicsBackEnd = backEnd;
        QorSResPool::create();
        engine = G::create();
    }
    // Back end 0, showing its frames in the window and keeping the last one;
    // a device failure fails the test.
    void openFirst(const char* title, int width, int height) {
        ASSERT_NO_FATAL_FAILURE(open(0, title, width, height));
        auto* impl = dynamic_cast<G::QorImplDX9*>(engine->getImpl());
        ASSERT_TRUE(impl);
        backend = &impl->backend();
        show(*backend);
        backend->onDeviceFailure = [](const std::string& reason) { FAIL() << reason; };
        backend->setKeepPresentedFrame(true);
    }
    // Points either back end's display settings and main window at ours.
    template <class BackEnd> void show(BackEnd& target) {
        target.readDisplaySettings = [width = uint16_t(mWidth), height = uint16_t(mHeight)] {
            return QorDisplaySettings{width, height, 60, 0, 0};
        };
        target.mainWindow = [this] { return &window; };
    }
    // Opens the first frame's buffer with the device's start and makes the
    // scene-graph engine into it.
    void startScenes() {
        engine->newCmdBuffer();
        engine->pushCmd(G::CmdInit());
        QorSSceneGraphEng::create()->init();
        mScenes = true;
    }
    void close() {
        if (!mOpen) return;
        mOpen = false;
        if (mScenes) QorSSceneGraphEng::destroy();
        mScenes = false;
        G::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
        window.destroy();
        engine = nullptr;
        backend = nullptr;
    }

    // A pass over the whole window, the origin in its middle, y upwards.
    QorSceneGraph::QorPassContext::SPtr windowPass() const {
        QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext);
        pass->getProjectionMatrix().setScaling(2.0f / mWidth, 2.0f / mHeight, 1);
        pass->mViewProjStale = 1;
        const float scissor[4] = {-mWidth / 2.0f, -mHeight / 2.0f, float(mWidth), float(mHeight)};
        std::memcpy(pass->mScissorRect, scissor, sizeof scissor);
        return pass;
    }
    // One frame into the back buffer with its depth, cleared to black, and
    // shown: `draw` records the scene. False when the buffer is not taken.
    template <class Draw> bool drawFrame(Draw draw) {
        engine->pushCmd(G::CmdBeginScene());
        engine->pushCmd(G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1));
        engine->pushCmd(G::CmdClear(0, 0, 0, 1, 1, 0, 7));
        draw();
        engine->pushCmd(G::CmdEndScene());
        engine->pushCmd(G::CmdFlip());
        if (!engine->submitCmdBuffer()) return false;
        engine->execute();
        return true;
    }

    platform::Window window;
    G* engine = nullptr;
    QorDX9Backend* backend = nullptr; // back end 0's, once openFirst made it

private:
    int mWidth = 0, mHeight = 0;
    bool mOpen = false, mScenes = false;
};

// A texture set whose "diffuse" texture holds the BGRA pixels, made and
// written by the commands of the frame being recorded.
inline QorSGraEng::QorTextureSet::SPtr
diffuseTextureSet(QorSGraEng& engine, const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height) {
    using G = QorSGraEng;
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    QorTSharedPointer<QorSharedBuffer> bytes(
        QorSharedBuffer::createCopy(pixels.data(), uint32_t(pixels.size())));
    engine.pushCmd(G::CmdCreateTex(*texture, 0, 0, width, height, 0, 0));
    engine.pushCmd(G::CmdWriteTex(*texture, {bytes, 0, bytes->getSize()}, 0, 0, 0, width, height));
    G::QorTextureSet::SPtr set(new G::QorTextureSet);
    set->setTexture(calcNameHash("diffuse"), texture.get());
    return set;
}

// A pixel's RGBA, rows from the top.
inline std::array<int, 4> pixel(const platform::Image& image, int x, int y) {
    const uint8_t* p =
        image.rgba.data() + (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the frame as a PNG of the name into the build folder and expects
// the bytes of the golden image, a path in the source tree.
inline void expectGoldenFrame(const platform::Image& frame, const std::string& name,
                              const std::string& golden) {
    const std::string written = std::string(OZ_BINARY_DIR) + "/" + name;
    std::string error;
    ASSERT_TRUE(platform::writePng(written, frame, error)) << error;
    const std::string expected = fileBytes(std::string(OZ_SOURCE_DIR) + "/" + golden);
    EXPECT_FALSE(expected.empty());
    EXPECT_TRUE(fileBytes(written) == expected) << written << " differs from the golden image";
}
