/*
 * Checks the text form of textures and cube maps in both directions: descriptions are parsed into
 * fields, and the fields are written back as text that is compared with exact strings. No image is
 * loaded and no OpenGL context is made, so the file names are only carried along as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "qel/image/CubeMap.h"
#include "qel/image/Texture2D.h"

namespace qel {
namespace {

TEST(TextureDescriptionTest, FileOnlyReadsDefaultsAndWritesEveryLine) {
  Texture2D texture;
  texture.deserialize("{ 'name' : 'sheet', 'file' : 'sheet.png' }");
  EXPECT_EQ(texture.getUnit(), 0);
  EXPECT_FALSE(texture.mipmaps);
  EXPECT_EQ(texture.file, "sheet.png");
  EXPECT_EQ(texture.serialize(""),
            "{\n"
            "  \"type\" : \"Texture2D\",\n"
            "  \"name\" : \"sheet\",\n"
            "  'unit' : 0,\n"
            "  'mipmaps' : 0,\n"
            "  'file' : 'sheet.png',\n"
            "}");
}

TEST(TextureDescriptionTest, ReadsUnitAndAnyNonZeroMipmapsAndIgnoresOtherKeys) {
  Texture2D texture(2);
  EXPECT_EQ(texture.getUnit(), 2);
  // The description's unit replaces the constructor's 2. Any non-zero mipmaps value reads as true,
  // so 5 is written back as 1, and the width key leaves the field at 0.
  texture.deserialize("{ \"unit\" : 3, 'mipmaps' : 5, 'width' : 40, 'colour' : [ 1, 2 ] }");
  EXPECT_EQ(texture.getUnit(), 3);
  EXPECT_TRUE(texture.mipmaps);
  EXPECT_EQ(texture.width, 0);
  // The argument is put before each line's own two spaces, which makes four. The texture has no
  // name, so no name line is written.
  EXPECT_EQ(texture.bodyText("  "),
            "    \"type\" : \"Texture2D\",\n"
            "    'unit' : 3,\n"
            "    'mipmaps' : 1,\n"
            "    'file' : '',\n");

  // A second description changes only the keys it holds: unit keeps the 3 read before.
  texture.deserialize("{ 'mipmaps' : 0 }");
  EXPECT_FALSE(texture.mipmaps);
  EXPECT_EQ(texture.getUnit(), 3);
}

// Quotes, backslashes and line feeds in names come back unchanged.
TEST(TextureDescriptionTest, FileNamesAreEscapedAndReadBack) {
  const std::string awkward = "it's\\art\nhero.png";
  Texture2D written;
  written.file = awkward;
  const std::string text = written.serialize("");
  // In the text the quote, the backslash and the line feed each become a two-character escape, so
  // the value stays on one line.
  EXPECT_NE(text.find("'file' : 'it\\'s\\\\art\\nhero.png',\n"), std::string::npos) << text;
  Texture2D read;
  read.deserialize(text);
  EXPECT_EQ(read.file, awkward);

  CubeMap cube;
  cube.positiveXFile = awkward;
  cube.negativeZFile = "sky/down.png";
  CubeMap cubeRead;
  cubeRead.deserialize(cube.serialize(""));
  EXPECT_EQ(cubeRead.positiveXFile, awkward);
  EXPECT_EQ(cubeRead.negativeZFile, "sky/down.png");
  EXPECT_EQ(cubeRead.negativeXFile, "");
}

TEST(TextureDescriptionTest, CubeMapReadsSixFacesAndWritesThemInFaceOrder) {
  CubeMap empty;
  EXPECT_EQ(empty.getTarget(), 0x8513u);  // GL_TEXTURE_CUBE_MAP
  EXPECT_EQ(empty.serialize(""),
            "{\n"
            "  \"type\" : \"CubeMap\",\n"
            "  'unit' : 0,\n"
            "  'mipmaps' : 0,\n"
            "  'positiveXFile' : '',\n"
            "  'negativeXFile' : '',\n"
            "  'positiveYFile' : '',\n"
            "  'negativeYFile' : '',\n"
            "  'positiveZFile' : '',\n"
            "  'negativeZFile' : '',\n"
            "}");

  // The keys come in reverse face order, so the output order checked below cannot be taken over
  // from the input.
  CubeMap cube;
  cube.deserialize(
      "{ 'negativeZFile' : 'f.png', 'positiveZFile' : 'e.png', 'negativeYFile' : 'd.png',"
      "  'positiveYFile' : 'c.png', 'negativeXFile' : 'b.png', 'positiveXFile' : 'a.png',"
      "  'unit' : 1, 'mipmaps' : 1, 'file' : 'ignored.png' }");
  EXPECT_EQ(cube.getUnit(), 1);
  EXPECT_TRUE(cube.mipmaps);
  const std::string body = cube.bodyText("");
  std::size_t at = 0;
  for (const char* line :
       {"'positiveXFile' : 'a.png'", "'negativeXFile' : 'b.png'", "'positiveYFile' : 'c.png'",
        "'negativeYFile' : 'd.png'", "'positiveZFile' : 'e.png'", "'negativeZFile' : 'f.png'"}) {
    // Each search starts at the previous hit, so a line written too early is not found. After a
    // miss the position is npos and the later searches fail too.
    at = body.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " missing or out of order in\n" << body;
  }
}

}  // namespace
}  // namespace qel
