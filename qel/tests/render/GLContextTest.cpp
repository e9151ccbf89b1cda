/*
 * Checks the test context by clearing to known colours and reading pixels back. A GLContext is
 * current once constructed, so GL calls go to the newest one until makeCurrent() selects another.
 */
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/GLContext.h"

namespace qel::test {

TEST(GLContextTest, ClearsAndReadsBackItsFramebuffer) {
  GLContext gl(8, 4);
  ASSERT_TRUE(gl.ok()) << gl.error();
  EXPECT_EQ(gl.pixel(7, 3), (GLContext::Rgba{0, 0, 0, 0}));
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // The scissor box also limits glClear: only x 0 to 3 and y 0 to 1, counted from the bottom left,
  // turn blue, so pixel (7, 3) stays red.
  glScissor(0, 0, 4, 2);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_EQ(gl.pixel(0, 0), (GLContext::Rgba{0, 0, 255, 255}));
  EXPECT_EQ(gl.pixel(7, 3), (GLContext::Rgba{255, 0, 0, 255}));
  std::vector<std::uint8_t> all = gl.readPixels();
  ASSERT_EQ(all.size(), 8u * 4 * 4);
  EXPECT_EQ(all[2], 255);                    // bottom-left is blue: rows come bottom first
  EXPECT_EQ(all[(3 * 8 + 7) * 4 + 0], 255);  // top-right is red
  EXPECT_NE(gl.description().find("Compatibility"), std::string::npos) << gl.description();
}

TEST(GLContextTest, TwoContextsKeepTheirOwnPicturesAndOneResizes) {
  GLContext first(4, 4);
  ASSERT_TRUE(first.ok()) << first.error();
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLContext second(4, 4);  // current from here on
  ASSERT_TRUE(second.ok()) << second.error();
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Releasing second doesn't cost it its picture, which is still green when it is made current
  // again at the end.
  second.release();

  ASSERT_TRUE(first.makeCurrent());
  EXPECT_EQ(first.pixel(0, 0), (GLContext::Rgba{255, 0, 0, 255}));
  ASSERT_TRUE(first.resize(16, 2));
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(first.readPixels().size(), 16u * 2 * 4);
  EXPECT_EQ(first.pixel(15, 1), (GLContext::Rgba{0, 0, 255, 255}));
  // A zero width is refused, and the context keeps the width of 16 it had before.
  EXPECT_FALSE(first.resize(0, 2));
  EXPECT_EQ(first.width(), 16);

  ASSERT_TRUE(second.makeCurrent());
  EXPECT_EQ(second.pixel(3, 3), (GLContext::Rgba{0, 255, 0, 255}));
}

}  // namespace qel::test
