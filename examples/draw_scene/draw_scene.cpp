// Draws a scene read from a description file headlessly and writes it as a
// PNG file:
//
//   draw_scene SCENE.txt OUT.png [gl1|gl2]
//
// The scene's image is loaded through a file-system bank; its polygons are
// scene nodes drawn by the chosen renderer into an offscreen framebuffer.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "support/GLContext.h"
#include "support/PngFile.h"
#include "Scene.h"
#include "qel/image/Texture2D.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/math/MatrixBuilders.h"
#include "qel/sprites/Polygon.h"
#include "qel/sprites/RendererGL1.h"
#include "qel/sprites/RendererGL2.h"

namespace {

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Polygons under outlined are drawn as closed lines, the others filled.
void outlineChildren(qel::Node& node) {
  for (qel::Node* child : node.children)
    if (auto* polygon = dynamic_cast<qel::Polygon*>(child))
      polygon->drawType = qel::Polygon::linesDrawType;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SCENE.txt OUT.png [gl1|gl2]\n", argv[0]);
    return 2;
  }
  const bool fixedFunction = argc > 3 && std::strcmp(argv[3], "gl1") == 0;

  qel::MacFileSystemBank bank;
  Scene scene;
  bank.loadSerializableFile(&scene, argv[1]);

  qel::GLContext gl(scene.width, scene.height);
  if (!gl.ok()) {
    std::fprintf(stderr, "%s\n", gl.error().c_str());
    return 1;
  }
  std::unique_ptr<qel::Renderer> renderer;
  if (fixedFunction)
    renderer = std::make_unique<qel::RendererGL1>();
  else
    renderer = std::make_unique<qel::RendererGL2>();
  renderer->init();
  renderer->projection = ortho(0, scene.width, 0, scene.height, -1, 1);
  qel::currentRenderer = renderer.get();

  // Images come premultiplied from the bank.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(float(scene.background.r), float(scene.background.g), float(scene.background.b),
               float(scene.background.a));
  glClear(GL_COLOR_BUFFER_BIT);

  qel::Texture2D picture;
  bank.currentDirectory = directoryOf(argv[1]);
  bank.loadTexture(&picture, scene.image.get().c_str());
  bank.currentDirectory.clear();
  renderer->draw(nullptr, scene.imageMatrix, Mat3(), scene.imageColor, &picture);

  outlineChildren(scene.outlined);
  for (qel::Node* layer : {&scene.filled, &scene.outlined}) {
    // A root node's world state is its owner's to set.
    layer->worldMatrix = layer->matrix;
    layer->worldColor = layer->color;
    layer->draw();
  }

  qel::currentRenderer = nullptr;
  if (!qel::writeFramePng(argv[2], gl)) {
    std::fprintf(stderr, "Could not write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %dx%d with %s\n", argv[2], gl.width(), gl.height(),
              fixedFunction ? "RendererGL1" : "RendererGL2");
  return 0;
}
