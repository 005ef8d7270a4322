// The engine's own colour buffers: laid out blue first where GL can, always read back as RGBA.
#include "engine/render/colour_framebuffer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/headless/headless_gl.h"
#include "engine/render/gl_extensions.h"
#include "engine/render/renderer.h"
#include "tests/support/render_test_support.h"

namespace {

TEST(ExtensionList, NamesAreMatchedWholeWhereverTheyStand) {
    struct Case {
        const char* list;
        const char* name;
        bool listed;
    };
    constexpr Case kCases[] = {
        {"GL_A GL_B GL_C", "GL_A", true},
        {"GL_A GL_B GL_C", "GL_B", true},
        {"GL_A GL_B GL_C", "GL_C", true},
        {"GL_A GL_B GL_C ", "GL_C", true},  // drivers end the list with a space
        {"GL_A_more GL_B", "GL_A", false},  // the start of a longer name
        {"GL_B more_GL_A", "GL_A", false},  // the end of one
        {"", "GL_A", false},
        {"GL_A", "", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(engine::extensionListed(c.list, c.name), c.listed)
            << '"' << c.name << "\" in \"" << c.list << '"';
}

TEST(ColourFramebuffer, IsBlueFirstWhereOfferedAndReadsBackTheColourDrawn) {
    auto gl = engine::HeadlessGl::create(8, 8);
    ASSERT_TRUE(gl);
    GLint before = -1, after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    engine::ColourFramebuffer buffer = engine::makeColourFramebuffer(16, 5, GL_LINEAR);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.bgra, engine::glOffersExtension("GL_EXT_texture_format_BGRA8888"));
    EXPECT_EQ(after, before) << "the framebuffer bound before stays bound";

    glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
    glViewport(0, 0, 16, 5);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // An odd number of rows: the middle one, which turning the picture over leaves in place,
    // is read like every other.
    const engine::Image image = engine::readBoundFramebuffer(16, 5);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 5);
    for (int row : {0, 2, 4}) {
        const std::uint8_t* pixel = &image.pixels[(row * 16 + 3) * 4];
        EXPECT_TRUE(render_test::near({pixel[0], pixel[1], pixel[2], pixel[3]}, {255, 128, 0, 255}))
            << "row " << row << ": red stays red and blue stays blue, however GL keeps them";
    }
    engine::deleteColourFramebuffer(buffer);
    EXPECT_FALSE(buffer);
}

TEST(ColourFramebuffer, ATallPictureComesBackWithEveryRowInItsPlace) {
    // Rows come back a band at a time: 700 rows of 200 pixels take three bands, the last one
    // short, and each row is cleared to a colour of its own.
    constexpr int kWidth = 200, kHeight = 700;
    auto gl = engine::HeadlessGl::create(8, 8);
    ASSERT_TRUE(gl);
    engine::ColourFramebuffer buffer = engine::makeColourFramebuffer(kWidth, kHeight, GL_NEAREST);
    ASSERT_TRUE(buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_SCISSOR_TEST);
    auto colourOf = [](int glRow) {  // GL counts rows from the bottom
        return engine::Color4B{static_cast<std::uint8_t>(glRow & 0xff),
                               static_cast<std::uint8_t>((glRow >> 8) * 80), 200, 255};
    };
    for (int r = 0; r < kHeight; ++r) {
        const engine::Color4B c = colourOf(r);
        glScissor(0, r, kWidth, 1);
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    const engine::Image image = engine::readBoundFramebuffer(kWidth, kHeight);
    ASSERT_EQ(image.height, kHeight);
    int misplaced = 0;
    for (int top = 0; top < kHeight; ++top)
        for (int x : {0, kWidth - 1})
            if (!render_test::near(image.pixel(x, top), colourOf(kHeight - 1 - top), 1))
                ++misplaced;
    EXPECT_EQ(misplaced, 0) << "pixels of rows read back out of place";
    engine::deleteColourFramebuffer(buffer);
}

}  // namespace
