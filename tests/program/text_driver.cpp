// Draws one text through the font engine and the root view's scene graph:
//   text-driver --screenshot FILE.png [--frames N]
// "Aあ" in the family "main" (DejaVu Sans, then Droid Sans Fallback) at 32
// pixels, white, its block's top-left corner at the middle of the picture.
// After shutdown it reads the screenshot back and exits 0 only when every
// pixel is the background or, inside a character's quad, that glyph's
// coverage: the glyph images travelled through the font texture unchanged.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/font/QorGlyph.h"
#include "engine/font/QorSFontEng.h"
#include "engine/font/QorTextSprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorResSCLFont.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/main/QorEngineStart.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndView.h"
#include "tests/program/BackBufferCamera.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kFrames = 3;
constexpr float kSize = 32.0f;
const char* const kText = "A\xE3\x81\x82"; // "Aあ"
const char* const kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};

// One character as the picture must show it: its glyph's coverage from the
// quad's top-left pixel on, over the quad's size.
struct Expected {
    long left, top;
    int32_t width, height; // the quad's, one less than the glyph image's
    std::vector<uint8_t> coverage;
};

bool registerFonts() {
    for (const char* path : kFonts) {
        std::string bytes;
        if (!platform::readFile(path, bytes)) {
            std::printf("cannot read %s\n", path);
            return false;
        }
        QorResSCLFont::SPtr font(new QorResSCLFont(calcNameHash(path)));
        QorSharedBuffer::SPtr data(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        font->setData(data.get());
        QorSFontEng::getInstance()->addFont("main", font.get());
    }
    return true;
}

// The characters' quads from the sprite's geometry, each with its glyph.
std::vector<Expected> expectedCharacters(const QorSFontEng::QorTextSprite& text, long width, long height) {
    std::vector<Expected> out;
    QorSFontEng* fonts = QorSFontEng::getInstance();
    fonts->mFontStack = {QorString("main")};
    fonts->mSizeStack = {kSize};
    QorString key;
    QorSFontEng::QorGlyphList* list = fonts->getGlyphList(key);
    const uint8_t* vertices = text.mSprite->getGeometry()->getData() + 28;
    const char* characters[] = {"A", "\xE3\x81\x82"};
    for (uint32_t q = 0; q < 2; ++q) {
        QorGlyph::QorGlyphData* glyph = nullptr;
        for (const QorGlyph::SPtr& face : list->mGlyphs)
            if (!glyph) glyph = face->getGlyphData(characters[q], false, true);
        float corner[2];
        std::memcpy(corner, vertices + 4 * q * 36, sizeof corner);
        Expected e{width / 2 + long(corner[0]),
                   height / 2 - long(corner[1]),
                   glyph->mWidth - 1,
                   glyph->mHeight - 1,
                   {}};
        for (int32_t y = 0; y < e.height; ++y)
            for (int32_t x = 0; x < e.width; ++x)
                e.coverage.push_back(glyph->mPixels->getData()[(y * glyph->mWidth + x) * 4 + 3]);
        out.push_back(std::move(e));
    }
    return out;
}

// Texture commands reach the graphics engine only while a frame records, so
// the text is laid out from the task tree.
class TextTask : public QorTask {
public:
    explicit TextTask(QorWndView& view) : mView(view) {}
    bool update() override {
        if (!mText) {
            mText = new QorSFontEng::QorTextSprite;
            mText->mStyle.fontName = "main";
            mText->mStyle.size = kSize;
            mText->layout(0, 0, kText, true, {});
            QorSGraEng* graphics = QorSGraEng::getInstance();
            if (mText->mCharCount == 2)
                mExpected =
                    expectedCharacters(*mText, graphics->getScreenWidth(), graphics->getScreenHeight());
            else
                std::printf("laid out %u characters\n", mText->mCharCount);
        }
        mView.getSceneGraph()->addSOByPriority(mText->mSprite.get(), 0);
        return QorTask::update();
    }

    QorWndView& mView;
    QorSFontEng::QorTextSprite::SPtr mText;
    std::vector<Expected> mExpected;
};

bool showText(std::vector<Expected>& expected) {
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    if (!view || !view->getPassContext() || !registerFonts()) return false;
    setBackBufferCamera(*view->getPassContext());
    QorTSharedPointer<TextTask> task(new TextTask(*view));
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    QorSApplication* app = QorSApplication::getInstance();
    app->addTask(task.get());
    QorTimer timer;
    long frames = 0;
    int exitCode = 0;
    while (frames < kFrames && !frameWindow->pumpMessages(exitCode)) {
        if (!takeFrameDecision(*app, timer)) {
            platform::yieldThread();
            continue;
        }
        frameWindow->getImplementation()->frame(app);
        ++frames;
    }
    std::printf("text shown for %ld frames\n", frames);
    task->end();
    expected = task->mExpected;
    return frames == kFrames && !expected.empty();
}

bool readPicture(const std::string& path, png_image& image, std::vector<uint8_t>& rgba) {
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

bool pictureMatches(const std::string& path, const std::vector<Expected>& expected) {
    png_image image;
    std::vector<uint8_t> rgba;
    if (!readPicture(path, image, rgba)) {
        std::printf("cannot read %s\n", path.c_str());
        return false;
    }
    const long width = long(image.width), height = long(image.height);
    std::vector<int> want(size_t(width * height), -1); // -1: the background
    for (const Expected& e : expected)
        for (int32_t y = 0; y < e.height; ++y)
            for (int32_t x = 0; x < e.width; ++x) {
                const long px = e.left + x, py = e.top + y;
                if (px >= 0 && py >= 0 && px < width && py < height)
                    want[size_t(py * width + px)] = e.coverage[size_t(y * e.width + x)];
            }
    const uint8_t* background = rgba.data();
    long wrong = 0;
    for (long i = 0; i < width * height; ++i) {
        const uint8_t* p = &rgba[size_t(i) * 4];
        const bool ok = want[size_t(i)] < 0 ? std::memcmp(p, background, 3) == 0
                                            : p[0] == want[size_t(i)] && p[1] == p[0] && p[2] == p[0];
        if (!ok && wrong++ < 5)
            std::printf("pixel %ld,%ld is %d,%d,%d, not %d\n", i % width, i / width, p[0], p[1], p[2],
                        want[size_t(i)]);
    }
    std::printf("%ld pixels differ from the glyph images\n", wrong);
    return wrong == 0;
}

} // namespace

int main(int argc, char** argv) {
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error) || commandLine.screenshot.empty()) {
        std::fprintf(stderr, "text-driver: %s\n",
                     error.empty() ? "--screenshot FILE.png is needed" : error.c_str());
        return 2;
    }
    commandLine.headless = true;
    platform::setVerbose(commandLine.verbose);
    if (!commandLine.userFolder.empty()) platform::setUserFolderOverride(commandLine.userFolder);
    getEngineSettings().reset();
    // The back buffer at the window's size: the picture is not scaled.
    getEngineSettings().screenWidth = 1024;
    getEngineSettings().screenHeight = 768;
    installEngineHooks();
    platform::installFatalSignalHandlers();
    setupFolders();
    createEngineSingletons();

    bool shown = false;
    std::vector<Expected> expected;
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    if (frameWindow->registerWindowClass() && frameWindow->createWindow()) {
        startEngine();
        shown = showText(expected);
    }
    // The screenshot is written as the graphics engine goes.
    destroyEngineSingletons();
    QorThread::waitForAllThreads();
    platform::shutdownVideo();
    return shown && pictureMatches(commandLine.screenshot, expected) ? 0 : 1;
}
