// The code of the API reference's main page (mainpage.md), each piece between
// its two [name] markers. Built with the engine so that the page shows only
// code that compiles against the headers of the day; it is not a program.
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "qel/audio/OpenALPlayer.h"
#include "qel/core/Serializable.h"
#include "qel/image/Bitmap.h"
#include "qel/image/Texture2D.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Actor.h"
#include "qel/sprites/Font.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/RendererGL2.h"
#include "qel/sprites/Text.h"
#include "qel/sprites/World.h"

namespace tour {

//! [described]
class Settings : public qel::Serializable {
 public:
  Settings() {
    // Registered in the order in which they are written.
    addProperty("lives", lives);
    addProperty("title", title);
    addProperty("speeds", speeds);
  }

  int lives = 3;
  std::string title;
  std::vector<double> speeds;
};
//! [described]

void describedObject() {
  //! [read]
  Settings settings;
  settings.deserialize(R"({ "lives" : 5, "title" : "Level 1", "speeds" : [ 1.5, 2 ] })");
  // settings.lives == 5, settings.title == "Level 1", settings.speeds == {1.5, 2}
  std::string text = settings.serialize("");  // the same entries, as description text
  settings.print();                             // the same on standard output
  //! [read]
}

void bankAndTextures() {
  //! [bank]
  qel::MacFileSystemBank bank;
  bank.basePath = "assets/";
  Settings settings;
  bank.loadSerializable(&settings, "settings");  // reads assets/settings.txt
  //! [bank]

  //! [texture]
  // Decoded into RGBA, premultiplied by alpha, bottom row first.
  qel::Bitmap bitmap;
  bank.initBitmapWithPath(&bitmap, "assets/tiles.png");

  // Uploading needs the program's OpenGL context to be current.
  qel::Texture2D tiles;
  tiles.initWithBitmap(bitmap);
  // Or both steps at once:
  qel::Texture2D stones;
  bank.loadTexture(&stones, "assets/stones.png");
  //! [texture]
}

void spritesAndFonts(qel::MacFileSystemBank& bank) {
  //! [sprite]
  qel::Sprite critters;
  critters.deserialize(R"({ "type" : "Sprite", "name" : "critters",
                            "file" : "assets/critters.png",
                            "numberOfRows" : 1, "numberOfColumns" : 4 })");
  bank.loadTexture(&critters, critters.file.get().c_str());
  //! [sprite]

  //! [font]
  qel::Font font;
  font.deserialize(R"({ "type" : "Font", "name" : "editor", "file" : "assets/editor.png",
                        "numberOfRows" : 6, "numberOfColumns" : 16, "flipRows" : 1,
                        "lineHeight" : 72, "lineBottom" : 12 })");
  qel::Bitmap sheet;
  bank.initBitmapWithPath(&sheet, font.file.get().c_str());
  font.initWithBitmap(sheet);
  font.generateWidths(sheet);  // the editor's sheets carry no widths
  double advance = font.charWidth('A');
  //! [font]
  (void)advance;
}

void nodes(qel::Sprite& critters, qel::Font& font) {
  //! [nodes]
  std::unique_ptr<qel::Node> stage(qel::Node::create("Layer"));
  stage->deserialize(R"({ "type" : "Layer", "name" : "stage", "children" : [
      { "type" : "Polygon", "name" : "hill", "color" : [ 0.45, 0.68, 0.36, 1 ],
        "vertices" : [ [ 0, 0 ], [ 400, 0 ], [ 200, 80 ] ] } ] })");

  auto* ball = new qel::Actor(&critters);  // the sprite is not owned
  ball->frame = 2;
  ball->position = Vec2{60, 70};
  stage->addChild(ball);                   // the stage owns the actor now

  auto* title = new qel::Text(&font);
  title->s = "Hello";
  title->justification = "center";
  title->position = Vec2{200, 180};
  stage->addChild(title);
  //! [nodes]
}

void worldOnScreen(int width, int height) {
  //! [world]
  qel::MacFileSystemBank bank;
  qel::OpenALPlayer player;  // made before the world, so destroyed after it
  qel::World world(&player);
  world.bank = &bank;
  world.initialize("assets/levels/garden/world.txt");  // OpenGL context current
  qel::Node* score = world.findNode("score");
  //! [world]
  (void)score;

  //! [draw]
  qel::RendererGL2 renderer;
  renderer.init();
  qel::currentRenderer = &renderer;
  world.resize(width, height);  // and again whenever the window changes size

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // textures are premultiplied

  // Every frame:
  glClear(GL_COLOR_BUFFER_BIT);
  world.draw();
  //! [draw]

  //! [input]
  // Window coordinates usually run downward: the world's run upward.
  int x = 10, windowY = 20;
  world.mouseDown(Vec2{double(x), double(height - windowY)});
  world.mouseUp(Vec2{double(x), double(height - windowY)});
  world.keyboard('a');
  world.playSound("chime", 1.0);
  //! [input]
  qel::currentRenderer = nullptr;
}

}  // namespace tour
