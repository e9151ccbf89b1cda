/*
 * Uploads textures and cube maps to OpenGL and reads texels, parameters and bindings back to check
 * what arrived. The fixture gives each test a context, and its static helpers query whatever is
 * bound on the active unit, so they must follow the upload they check. Uploads that have to end
 * the process run as death tests in a derived fixture. The macro must come before the OpenGL
 * headers, which declare the prototypes of newer functions only when it is set.
 */
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MemoryCap.h"
#include "helpers/ImageFiles.h"
#include "qel/image/Bitmap.h"
#include "qel/image/CubeMap.h"
#include "qel/image/Texture2D.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "support/GLContext.h"

namespace qel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Values wrap at 256 through the cast; sequence(3, 254) would give 254, 255, 0.
Bytes sequence(std::size_t count, int first) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

// The temporary vector lives until the end of the call, which is long enough because the bitmap
// keeps its own copy.
Bitmap bitmapOf(int width, int height, int bitsPerPixel, int first) {
  Bitmap bitmap;
  bitmap.initWithData(sequence(Bitmap::byteCount(width, height, bitsPerPixel), first).data(), width,
                      height, bitsPerPixel);
  return bitmap;
}

// Every test runs on a real (software) OpenGL context; without one it fails.
class TextureUploadTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no OpenGL call runs without a
  // context.
  void SetUp() override { ASSERT_TRUE(context_.ok()) << "no OpenGL context: " << context_.error(); }

  // Level 0 of the texture bound to target (or of a cube face), as RGBA.
  static Bytes image(GLenum target, int width, int height, GLenum format = GL_RGBA) {
    Bytes bytes(width * height * (format == GL_RGB ? 3 : 4));
    // With the default alignment of 4, a 9-byte RGB row would be written 12 bytes apart, and a 3 x
    // 3 image would run past its 27-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
  }

  static GLint parameter(GLenum target, GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(target, name, &value);
    return value;
  }

  // A level that was never defined reports width 0, so asking for a small level's width also shows
  // whether mipmaps exist.
  static GLint level(GLenum target, int level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
  }

  // The context belongs to the fixture, so textures local to a test body are destroyed while it
  // still exists.
  GLContext context_{4, 4};
};

TEST_F(TextureUploadTest, Upload2DKeepsACopyAndSetsLinearRepeat) {
  Texture2D texture;
  const Bytes data = sequence(3 * 2 * 4, 10);
  texture.initWithData(data.data(), 3, 2, 32);
  ASSERT_NE(texture.getGLName(), 0u);
  EXPECT_EQ(texture.getWidth(), 3);
  EXPECT_EQ(texture.getHeight(), 2);
  EXPECT_EQ(texture.bitsPerPixel, 32);
  // The texture keeps the pixels in main memory as well as in OpenGL; this checks the first, the
  // image comparison below the second.
  EXPECT_EQ(Bytes(texture.getPixels(), texture.getPixels() + data.size()), data);

  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), texture.getGLName());
  EXPECT_EQ(image(GL_TEXTURE_2D, 3, 2), data);
  EXPECT_EQ(level(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
  EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_REPEAT);
}

TEST_F(TextureUploadTest, FormatFollowsDepth) {
  struct Case {
    int bitsPerPixel;
    GLint format;
  };
  // Only 24 bits selects GL_RGB; 16 and 8 bits take GL_RGBA just as 32 does. The texels themselves
  // are compared for 24 bits alone.
  for (const Case c : {Case{24, GL_RGB}, Case{32, GL_RGBA}, Case{16, GL_RGBA}, Case{8, GL_RGBA}}) {
    SCOPED_TRACE(c.bitsPerPixel);
    Texture2D texture;
    const Bitmap bitmap = bitmapOf(4, 2, c.bitsPerPixel, 1);
    texture.initWithBitmap(bitmap);
    EXPECT_EQ(level(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.format);
    EXPECT_EQ(level(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 4);
    if (c.bitsPerPixel == 24) {
      EXPECT_EQ(image(GL_TEXTURE_2D, 4, 2, GL_RGB), sequence(24, 1));
    }
  }
}

TEST_F(TextureUploadTest, SecondUploadReusesTheNameAndNullUploadsZeros) {
  Texture2D texture;
  texture.initWithData(sequence(16, 1).data(), 2, 2, 32);
  const GLuint name = texture.getGLName();
  // Both sizes take 16 bytes, so the change from 2 x 2 to 4 x 1 shows only in the dimensions,
  // while the zeros show that the old pixels 1 to 16 are gone.
  texture.initWithData(nullptr, 4, 1, 32);
  EXPECT_EQ(texture.getGLName(), name);
  EXPECT_EQ(texture.getWidth(), 4);
  EXPECT_EQ(texture.getHeight(), 1);
  EXPECT_EQ(Bytes(texture.getPixels(), texture.getPixels() + 16), Bytes(16, 0));
  EXPECT_EQ(image(GL_TEXTURE_2D, 4, 1), Bytes(16, 0));
}

// The 2D upload binds on whichever unit is active and leaves units alone.
TEST_F(TextureUploadTest, Upload2DUsesTheActiveUnitAndMipmapsWhenAsked) {
  // The texture's own unit is 5 but unit 2 is active, so an upload that switched units would be
  // noticed.
  Texture2D texture(5);
  texture.mipmaps = true;
  glActiveTexture(GL_TEXTURE2);
  texture.initWithBitmap(bitmapOf(4, 4, 32, 0));
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE2);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), texture.getGLName());
  EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  // The levels of a 4 x 4 image are 4, 2 and 1 wide, so a width of 1 at level 2 means the chain
  // was built to its end.
  EXPECT_EQ(level(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH), 1);
}

TEST_F(TextureUploadTest, DestructionDeletesTheTextureObject) {
  GLuint name = 0;
  {
    Texture2D texture;
    texture.initWithData(nullptr, 1, 1, 32);
    name = texture.getGLName();
    // glIsTexture is true only once a generated name has been bound, so this also shows that the
    // upload bound it.
    EXPECT_TRUE(glIsTexture(name));
  }
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureUploadTest, CubeMapSelectsItsUnitAndUploadsSixFaces) {
  // Unlike the 2D upload, the cube map's upload activates the unit it was given, and that unit
  // stays active afterwards.
  CubeMap cube(3);
  cube.mipmaps = true;
  // Each face holds 16 bytes and the starts lie 20 apart (0 to 15, 20 to 35, ...), so no two faces
  // share a value and a swapped face is caught.
  const Bitmap faces[6] = {bitmapOf(2, 2, 32, 0),  bitmapOf(2, 2, 32, 20), bitmapOf(2, 2, 32, 40),
                           bitmapOf(2, 2, 32, 60), bitmapOf(2, 2, 32, 80), bitmapOf(2, 2, 32, 100)};
  cube.initWithBitmaps(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
  EXPECT_EQ(cube.faceSize, 2);
  EXPECT_EQ(cube.bitsPerPixel, 32);

  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE3);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), cube.getGLName());
  for (int face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    // The six face targets are consecutive constants in the order +X, -X, +Y, -Y, +Z, -Z, the same
    // order as the arguments, so the index can be added to the first.
    EXPECT_EQ(image(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 2, 2), sequence(16, face * 20));
  }
  EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(parameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(level(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 1, GL_TEXTURE_WIDTH), 1);
}

TEST_F(TextureUploadTest, BankLoadsAnImageFileIntoATexture) {
  test::TempDir dir;
  // Top row red, bottom row half-transparent blue: the texture's row t = 0
  // is the picture's bottom row, premultiplied.
  const test::PngImage picture{.width = 1,
                               .height = 2,
                               .colorType = 6,  // PNG_COLOR_TYPE_RGBA
                               .rows = {255, 0, 0, 255, 0, 0, 255, 128}};
  test::writeFile(dir.path() + "levels/art/hero.png", test::encodePng(picture));
  MacFileSystemBank bank;
  bank.basePath = dir.path();
  // The file is found as basePath + "levels/" + "art/hero.png"; the directory needs its closing
  // slash because the parts are simply joined.
  bank.currentDirectory = "levels/";
  Texture2D texture;
  bank.loadTexture(&texture, "art/hero.png");
  EXPECT_EQ(texture.getWidth(), 1);
  EXPECT_EQ(texture.getHeight(), 2);
  // Blue 255 at alpha 128 is premultiplied to 255 * 128 / 255 = 128. The opaque red pixel keeps
  // its 255.
  EXPECT_EQ(image(GL_TEXTURE_2D, 1, 2), (Bytes{0, 0, 128, 128, 255, 0, 0, 255}));

  testing::internal::CaptureStderr();
  // The same texture is loaded again, so the white 64 x 64 square has to replace the hero image
  // and its size.
  bank.loadTexture(&texture, "art/missing.png");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Image source failed for art/missing.png (Texture2D): tried " + dir.path() +
                "levels/art/missing.png\n");
  EXPECT_EQ(texture.getWidth(), 64);
  EXPECT_EQ(texture.getHeight(), 64);
  EXPECT_EQ(image(GL_TEXTURE_2D, 64, 64), Bytes(64 * 64 * 4, 255));
}

// Rows of three-byte pixels are packed without padding, whatever alignment
// the program set for its own uploads; that setting is left as it was.
TEST_F(TextureUploadTest, OddWidthRgbRowsArriveUnskewed) {
  // A row here is 3 * 3 = 9 bytes. At alignment 8 OpenGL would step 16 bytes from row to row, so
  // the second row would start 7 bytes too late.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  const Bytes data = sequence(3 * 3 * 3, 1);
  Texture2D texture;
  texture.initWithData(data.data(), 3, 3, 24);
  EXPECT_EQ(image(GL_TEXTURE_2D, 3, 3, GL_RGB), data);

  CubeMap cube;
  const void* faces[6] = {data.data(), data.data(), data.data(),
                          data.data(), data.data(), data.data()};
  cube.initWithData(faces, 3, 24);
  // All faces get the same data; the last one is read back, so the packing must hold through the
  // whole series.
  EXPECT_EQ(image(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 3, 3, GL_RGB), data);

  // Read after both uploads, so neither the 2D nor the cube map path may leave its own alignment
  // behind.
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 8);
}

// The child re-runs the test from the start, so it makes its own context.
class TextureStopTest : public TextureUploadTest {
 protected:
  void SetUp() override {
    // The flag must be set before the first EXPECT_EXIT. The "fast" style would fork in the middle
    // of the test and leave the child with the parent's context. GoogleTest restores its flags
    // after each test, so every SetUp sets it again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TextureUploadTest::SetUp();
  }
};

TEST_F(TextureStopTest, ZeroSizedUploadsStop) {
  // The pattern is anchored at both ends, so the message and the line with the texture's name must
  // be all that the child writes.
  EXPECT_EXIT(
      {
        Texture2D texture;
        texture.name = "sheet";
        texture.initWithData(nullptr, 0, 8, 32);
      },
      testing::ExitedWithCode(1),
      "^Attempt to initialize texture with zero height or width.\ntexture: sheet\n$");
  EXPECT_EXIT(
      {
        CubeMap cube;
        cube.name = "sky";
        const void* faces[6] = {};
        cube.initWithData(faces, 0, 32);
      },
      testing::ExitedWithCode(1),
      "^Attempt to initialize cubemap with zero height or width.\ncubemap: sky\n$");
}

TEST_F(TextureStopTest, CubeMapFacesMustShareSizeThenDepth) {
  const Bitmap square = bitmapOf(64, 64, 32, 0);
  const Bitmap flat = bitmapOf(64, 32, 32, 0);
  const Bitmap shallowFlat = bitmapOf(64, 32, 24, 0);
  const Bitmap shallow = bitmapOf(64, 64, 24, 0);
  const char* sizeMessage =
      "Attempt to make cube map from images which are not all the same square size.\n";
  CubeMap cube;
  EXPECT_EXIT(cube.initWithBitmaps(square, square, square, square, flat, square),
              testing::ExitedWithCode(1), sizeMessage);
  // Six faces of equal size are still refused when they are 64 x 32, because a cube face must be
  // square.
  EXPECT_EXIT(cube.initWithBitmaps(flat, flat, flat, flat, flat, flat), testing::ExitedWithCode(1),
              sizeMessage);
  // The second face is wrong in both size and depth; the size message is expected, so size has to
  // be checked before depth.
  EXPECT_EXIT(cube.initWithBitmaps(square, shallowFlat, square, square, square, square),
              testing::ExitedWithCode(1), sizeMessage);
  // Here the sizes agree and only the last face's depth differs, which is the one way to reach the
  // depth message.
  EXPECT_EXIT(cube.initWithBitmaps(square, square, square, square, square, shallow),
              testing::ExitedWithCode(1),
              "Attempt to make cube map from images which are not all the same bit-depth.\n");
}

// Sizes that no OpenGL takes, as a description may give them, stop with a
// message instead of leaving an OpenGL error behind.
TEST_F(TextureStopTest, NegativeAndOversizedUploadsStop) {
  // The limit depends on the driver, so the pattern accepts any number for it. 100000 x 100000
  // pixels of 4 bytes are 40,000,000,000 bytes, more than a 32-bit int holds, and the size message
  // must still be the one given.
  struct Case {
    int width, height;
    const char* message;
  } cases[] = {
      {-5, 10, "^Attempt to initialize texture with a negative height or width \\(-5 x 10\\).\ntexture: sheet\n$"},
      {70000, 1, "^Attempt to initialize texture larger than OpenGL takes \\(70000 x 1, at most [0-9]+ on a side\\).\ntexture: sheet\n$"},
      {100000, 100000, "larger than OpenGL takes \\(100000 x 100000"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          Texture2D texture;
          texture.name = "sheet";
          texture.initWithData(nullptr, c.width, c.height, 32);
        },
        testing::ExitedWithCode(1), c.message);
  }
  // A cube map takes one side length for both dimensions, so the message shows -2 twice.
  EXPECT_EXIT(
      {
        CubeMap cube;
        cube.name = "sky";
        const void* faces[6] = {};
        cube.initWithData(faces, -2, 32);
      },
      testing::ExitedWithCode(1),
      "^Attempt to initialize cubemap with a negative height or width \\(-2 x -2\\).\ncubemap: sky\n$");
}

// AddressSanitizer ends the process itself on a failed allocation, so the
// sanitizer build leaves this test out.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(TextureStopTest, PixelCopyThatCannotBeAllocatedStops) {
  // 16384 * 16384 * 4 bytes is exactly 1 << 30, all that the cap leaves, so the allocator's own
  // overhead no longer fits. The side must also be one that OpenGL takes, or the size message
  // would come first. The cap is set inside the statement so that it binds only the child.
  EXPECT_EXIT(
      {
        test::capAddressSpace(std::size_t{1} << 30);
        Texture2D texture;
        texture.name = "huge";
        texture.initWithData(nullptr, 16384, 16384, 32);
      },
      testing::ExitedWithCode(1),
      "^Out of memory for a texture of 16384 x 16384 pixels.\ntexture: huge\n$");
}
#endif

}  // namespace
}  // namespace qel
