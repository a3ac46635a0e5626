// Draws text through the font engine and the root view's scene graph:
//   text-driver [--ruby] --screenshot FILE.png
// "Aあ" in the family "main" (DejaVu Sans, then Droid Sans Fallback) at 32
// pixels, white, its block's top-left corner at the middle of the picture.
// After shutdown it reads the screenshot back and exits 0 only when every
// pixel is the background or, inside a character's quad, that glyph's
// coverage: the glyph images travelled through the font texture unchanged.
// With --ruby, a text object shows a line of kanji at 32 pixels with a kana
// reading over one word, its line's top at the middle of the picture; it
// exits 0 when both the line and the reading above it drew.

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
#include "engine/main/QorEngineStart.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndView.h"
#include "game/text/cTextObject.h"
#include "tests/program/DriverEngine.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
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

// A few frames with the task in the tree.
bool runFrames(QorTask& task) {
    QorSApplication::getInstance()->addTask(&task);
    const long frames = runDriverFrames(kFrames, [](long) { return true; });
    std::printf("text shown for %ld frames\n", frames);
    task.end();
    return frames == kFrames;
}

QorWndView* prepareView() {
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    if (!view || !view->getPassContext() || !registerFonts()) return nullptr;
    return view;
}

bool showText(std::vector<Expected>& expected) {
    QorWndView* view = prepareView();
    if (!view) return false;
    QorTSharedPointer<TextTask> task(new TextTask(*view));
    const bool ran = runFrames(*task);
    expected = task->mExpected;
    return ran && !expected.empty();
}

bool showRuby() {
    QorWndView* view = prepareView();
    if (!view) return false;
    QorTSharedPointer<cTextObject> object(new cTextObject);
    QorSFontEng::TextStyle style;
    style.fontName = "main";
    style.size = kSize;
    style.useTags = 1;
    object->createSprites(style);
    object->mSceneGraph = view->getSceneGraph();
    // "日本語の文章を読む" with "ぶんしょう" over "文章", the line centred.
    object->setText("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE<ruby/1/\xE3\x81\xB6\xE3\x82\x93"
                    "\xE3\x81\x97\xE3\x82\x87\xE3\x81\x86><pos/rubys1>\xE6\x96\x87\xE7\xAB\xA0"
                    "<pos/rubye1><ruby>\xE3\x82\x92\xE8\xAA\xAD\xE3\x82\x80");
    object->mLocalMatrix.setTranslation(-4.5f * kSize, 0.0f, 0.0f);
    return runFrames(*object);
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
        bool ok = std::memcmp(p, background, 3) == 0;
        if (want[size_t(i)] >= 0) {
            // White text blended by its coverage over the clear colour.
            const int a = want[size_t(i)], bg = background[0];
            const int blend = (255 * a + bg * (255 - a) + 127) / 255;
            ok = std::abs(p[0] - blend) <= 1 && p[1] == p[0] && p[2] == p[0];
        }
        if (!ok && wrong++ < 5)
            std::printf("pixel %ld,%ld is %d,%d,%d, not %d\n", i % width, i / width, p[0], p[1], p[2],
                        want[size_t(i)]);
    }
    std::printf("%ld pixels differ from the glyph images\n", wrong);
    return wrong == 0;
}

// Lit pixels at or above the middle row (the reading) and below it (the line).
bool rubyDrew(const std::string& path) {
    png_image image;
    std::vector<uint8_t> rgba;
    if (!readPicture(path, image, rgba)) {
        std::printf("cannot read %s\n", path.c_str());
        return false;
    }
    long above = 0, below = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (std::memcmp(&rgba[(size_t(y) * image.width + x) * 4], rgba.data(), 3) != 0)
                ++(y < image.height / 2 ? above : below);
    std::printf("%ld lit pixels above the line, %ld in it\n", above, below);
    return above > 0 && below > 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool ruby = argc > 1 && std::strcmp(argv[1], "--ruby") == 0;
    if (ruby) {
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error) || commandLine.screenshot.empty()) {
        std::fprintf(stderr, "text-driver: %s\n",
                     error.empty() ? "--screenshot FILE.png is needed" : error.c_str());
        return 2;
    }
    // The back buffer at the window's size: the picture is not scaled.
    DriverEngineOptions options;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    bool shown = false;
    std::vector<Expected> expected;
    if (startDriverEngine(commandLine, options)) {
        shown = ruby ? showRuby() : showText(expected);
    }
    // The screenshot is written as the graphics engine goes.
    stopDriverEngine();
    const bool right =
        ruby ? rubyDrew(commandLine.screenshot) : pictureMatches(commandLine.screenshot, expected);
    return shown && right ? 0 : 1;
}
