// Drawing glyphs whose sheets hold signed distance fields.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "qel/core/Stop.h"
#include "qel/image/Texture2D.h"
#include "qel/sprites/RendererGL2.h"

namespace qel {

namespace {

// It shares the held quads' vertex shader and attributes. A texel lies
// (alpha - 0.5) * 2 * spread sheet pixels inside the glyph; `across` is how
// many sheet pixels one screen pixel spans, so d / across + 0.5 is the
// coverage of a pixel-wide box filter at that distance from the edge. Each
// effect costs its share of every fragment (on a software rasterizer a
// branch does not save the shadow's second sample), so the effects a style
// has choose one of three programs: glyph alone, with an outline, and with
// an outline and a shadow.
const char* const fieldFragmentSource =
    "uniform sampler2D sheet;\n"
    "uniform float spread;\n"
    "uniform vec3 ink;\n"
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
    "    float d = inside(texture(sheet, v_texcoord));\n"
    "    vec4 drawn = vec4(ink * v_color.rgb, 1.0) * clamp(d / across + 0.5, 0.0, 1.0);\n"
    "#ifdef OUTLINE\n"
    "    float ring = clamp((d + outlineWidth) / across + 0.5, 0.0, 1.0);\n"
    "    drawn += outlineColor * ring * (1.0 - drawn.a);\n"
    "#endif\n"
    "#ifdef SHADOW\n"
    "    float s = inside(texture(sheet, v_texcoord - shadowShift)) + outlineWidth;\n"
    "    float soft = shadowBlur + 0.5 * across;\n"
    "    drawn += shadowColor * smoothstep(-soft, soft, s) * (1.0 - drawn.a);\n"
    "#endif\n"
    "    gl_FragColor = drawn * v_color.a;\n"
    "}\n";

const char* const fieldVariants[] = {"", "#define OUTLINE\n", "#define OUTLINE\n#define SHADOW\n"};

// Premultiplied, as the blending takes it; transparent for none.
void setColor(GLint location, const Color& c, bool shown) {
  const float a = shown ? static_cast<float>(c.a) : 0.0f;
  glUniform4f(location, static_cast<float>(c.r) * a, static_cast<float>(c.g) * a,
              static_cast<float>(c.b) * a, a);
}

}  // namespace

void RendererGL2::initField() {
  for (int variant = 0; variant < 3; ++variant) {
    const std::string source =
        std::string("#version 130\n") + fieldVariants[variant] + fieldFragmentSource;
    FieldProgram& field = fieldPrograms_[variant];
    field.shader = compileShader(GL_FRAGMENT_SHADER, source.c_str());
    field.program = glCreateProgram();
    glAttachShader(field.program, batchShaders_[0]);
    glAttachShader(field.program, field.shader);
    glBindAttribLocation(field.program, 0, "position");
    glBindAttribLocation(field.program, 1, "texCoord");
    glBindAttribLocation(field.program, 2, "color");
    glLinkProgram(field.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(field.program, GL_LINK_STATUS, &linked);
    if (!linked) stop("Shader program did not link.\n");
    const auto at = [&field](const char* name) {
      return glGetUniformLocation(field.program, name);
    };
    field.uniforms = {at("sheet"),        at("spread"),       at("ink"),
                      at("outlineWidth"), at("outlineColor"), at("shadowShift"),
                      at("shadowBlur"),   at("shadowColor")};
  }
}

void RendererGL2::deleteField() {
  for (const FieldProgram& field : fieldPrograms_) {
    glDeleteProgram(field.program);
    glDeleteShader(field.shader);
  }
}

const RendererGL2::FieldProgram& RendererGL2::fieldProgram() const {
  const FieldStyle& style = batchField_;
  return fieldPrograms_[style.hasShadow() ? 2 : style.hasOutline() ? 1 : 0];
}

void RendererGL2::useField() {
  const FieldStyle& style = batchField_;
  const FieldProgram& field = fieldProgram();
  glUseProgram(field.program);
  const FieldProgram::Uniforms& at = field.uniforms;
  glUniform1i(at.sheet, batchUnit_);
  glUniform1f(at.spread, static_cast<float>(style.spread));
  glUniform3f(at.ink, static_cast<float>(style.ink.r), static_cast<float>(style.ink.g),
              static_cast<float>(style.ink.b));
  glUniform1f(at.outlineWidth, style.hasOutline() ? static_cast<float>(style.outlineWidth) : 0.0f);
  setColor(at.outlineColor, style.outlineColor, style.hasOutline());
  // The sheet's y runs down, its texture coordinates up (rows bottom first);
  // the shadow at a point shows the glyph an offset up and to the left.
  glUniform2f(at.shadowShift, static_cast<float>(style.shadowOffset.x / batchWidth_),
              static_cast<float>(-style.shadowOffset.y / batchHeight_));
  glUniform1f(at.shadowBlur, static_cast<float>(style.shadowBlur));
  setColor(at.shadowColor, style.shadowColor, style.hasShadow());
}

void RendererGL2::drawField(const Mat4& matrix, const Mat3& texMatrix, const Color& color,
                            Texture2D* texture, const FieldStyle& style) {
  if (!initialized) stop("RendererGL2 draw called before initialization.\n");
  if (!fieldPrograms_[0].program || !texture || texture->getGLName() == 0 || style.spread <= 0) {
    draw(nullptr, matrix, texMatrix, color, texture);
    return;
  }
  hold(unitSquare, matrix, texMatrix, color, *texture, &style);
  if (!inRun()) flush();
}

}  // namespace qel
