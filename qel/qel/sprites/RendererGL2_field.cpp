// Drawing glyphs whose sheets hold signed distance fields.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "qel/core/Stop.h"
#include "qel/image/Texture2D.h"
#include "qel/sprites/RendererGL2.h"

namespace qel {

namespace {

// It shares the held quads' vertex shader and attributes. A texel lies
// (alpha - 0.5) * 2 * spread sheet pixels inside the glyph; `across` is how
// many sheet pixels one screen pixel spans, so d / across + 0.5 is the
// coverage of a pixel-wide box filter at that distance from the edge.
const char* const fieldFragmentSource =
    "#version 130\n"
    "uniform sampler2D sheet;\n"
    "uniform float spread;\n"
    "uniform float outlineWidth;\n"
    "uniform vec4 outlineColor;\n"
    "uniform vec2 shadowShift;\n"
    "uniform float shadowBlur;\n"
    "uniform vec4 shadowColor;\n"
    "in vec2 v_texcoord;\n"
    "flat in vec4 v_color;\n"
    "float inside(vec4 texel) { return (texel.a - 0.5) * 2.0 * spread; }\n"
    "void main() {\n"
    "    vec2 texels = v_texcoord * vec2(textureSize(sheet, 0));\n"
    "    float across = max(0.5 * (length(dFdx(texels)) + length(dFdy(texels))), 1.0 / 256.0);\n"
    "    vec4 texel = texture(sheet, v_texcoord);\n"
    "    float d = inside(texel);\n"
    "    float fill = clamp(d / across + 0.5, 0.0, 1.0);\n"
    "    vec3 ink = texel.rgb / max(texel.a, 1.0 / 255.0);\n"
    "    vec4 drawn = vec4(ink * v_color.rgb, 1.0) * fill;\n"
    "    float ring = clamp((d + outlineWidth) / across + 0.5, 0.0, 1.0);\n"
    "    drawn += outlineColor * ring * (1.0 - drawn.a);\n"
    "    if (shadowColor.a > 0.0) {\n"
    "        float s = inside(texture(sheet, v_texcoord - shadowShift)) + outlineWidth;\n"
    "        float soft = shadowBlur + 0.5 * across;\n"
    "        drawn += shadowColor * smoothstep(-soft, soft, s) * (1.0 - drawn.a);\n"
    "    }\n"
    "    gl_FragColor = drawn * v_color.a;\n"
    "}\n";

// Premultiplied, as the blending takes it; transparent for none.
void setColor(GLint location, const Color& c, bool shown) {
  const float a = shown ? static_cast<float>(c.a) : 0.0f;
  glUniform4f(location, static_cast<float>(c.r) * a, static_cast<float>(c.g) * a,
              static_cast<float>(c.b) * a, a);
}

}  // namespace

void RendererGL2::initField() {
  fieldShader_ = compileShader(GL_FRAGMENT_SHADER, fieldFragmentSource);
  fieldProgram_ = glCreateProgram();
  glAttachShader(fieldProgram_, batchShaders_[0]);
  glAttachShader(fieldProgram_, fieldShader_);
  glBindAttribLocation(fieldProgram_, 0, "position");
  glBindAttribLocation(fieldProgram_, 1, "texCoord");
  glBindAttribLocation(fieldProgram_, 2, "color");
  glLinkProgram(fieldProgram_);
  GLint linked = GL_FALSE;
  glGetProgramiv(fieldProgram_, GL_LINK_STATUS, &linked);
  if (!linked) stop("Shader program did not link.\n");
  const auto at = [this](const char* name) { return glGetUniformLocation(fieldProgram_, name); };
  fieldUniforms_ = {at("sheet"),       at("spread"),      at("outlineWidth"), at("outlineColor"),
                    at("shadowShift"), at("shadowBlur"), at("shadowColor")};
}

void RendererGL2::deleteField() {
  glDeleteProgram(fieldProgram_);
  glDeleteShader(fieldShader_);
}

void RendererGL2::setFieldUniforms() {
  const FieldStyle& style = batchField_;
  glUniform1f(fieldUniforms_.spread, static_cast<float>(style.spread));
  glUniform1f(fieldUniforms_.outlineWidth,
              style.hasOutline() ? static_cast<float>(style.outlineWidth) : 0.0f);
  setColor(fieldUniforms_.outlineColor, style.outlineColor, style.hasOutline());
  // The sheet's y runs down, its texture coordinates up (rows bottom first);
  // the shadow at a point shows the glyph an offset up and to the left.
  glUniform2f(fieldUniforms_.shadowShift, static_cast<float>(style.shadowOffset.x / batchWidth_),
              static_cast<float>(-style.shadowOffset.y / batchHeight_));
  glUniform1f(fieldUniforms_.shadowBlur, static_cast<float>(style.shadowBlur));
  setColor(fieldUniforms_.shadowColor, style.shadowColor, style.hasShadow());
}

void RendererGL2::drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                            Texture2D* texture, const FieldStyle& style) {
  if (!initialized) stop("RendererGL2 draw called before initialization.\n");
  if (!fieldProgram_ || !texture || texture->getGLName() == 0 || style.spread <= 0) {
    draw(nullptr, matrix, texMatrix, color, texture);
    return;
  }
  hold(matrix, texMatrix, color, *texture, &style);
  if (!inRun()) flush();
}

}  // namespace qel
