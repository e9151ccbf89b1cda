#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qel/audio/Music.h"
#include "qel/audio/Sound.h"
#include "qel/core/PointerVectorProperty.h"
#include "qel/sprites/Node.h"
#include "qel/sprites/Sprite.h"

namespace qel {

class Actor;
class Bank;
class Context;
class Player;
class Source;
class Text;

// The root of a scene: reads one description file through a bank, owns the
// sprites, fonts and sounds the file lists, links actors to their sprites and
// texts to their fonts by name, sets the renderer's projection to pixels,
// draws its tree and takes its input, and plays sounds on a pool of eight
// sources, with its music streamed beside them. Its type is "World"; it adds
// the keys "sprites", "sounds" and "music" after Node's.
//
// Call order:
//   1. Construct it: it makes a Context on the program's player given to the
//      constructor, or else on a stub Player of its own (which prints what it
//      is asked), and makes that context current (sounds are made on the
//      current context).
//   2. Set `bank` (not owned; it must outlive the reading).
//   3. Without a player given to the constructor, optionally
//      initSound(player) with the program's real player, once, before
//      initialize. The world never owns the program's player, which must
//      outlive the world.
//   4. initialize(file): reads the file, creates sprites, fonts, sounds and
//      nodes, loads textures (an OpenGL context must be current) and sounds
//      through the bank, then links names. A second initialize appends.
//   5. Set currentRenderer, then resize(width, height) with the window's
//      size, and again on every change of size.
//   6. draw() and step(now) every frame; pass input to keyboard, mouseDown,
//      mouseDrag and mouseUp with points in window pixels from the lower-left
//      corner.
//   7. Destroy it while the OpenGL context that loaded its textures is
//      current, and before the player installed with initSound.
//
// Ownership: the world owns the objects in `sprites` and `sounds` (destroyed
// with it; addSprite hands one over), the sources, the context, its own stub
// player, and its children. Destruction releases sprites, sounds and sources
// before the player they were made on. removeSprite hands a sprite back to
// the caller; clear destroys what reading created. Nodes that the program
// added (addChild and the like) are only detached by clear, not destroyed:
// from then on they are the program's again, which deletes them or adds them
// anew.
//
// Changing the world while it runs: handlers, delegates, animation hooks and
// draws may delete nodes and clear the world (see Node): what they delete
// leaves the tree and the lookups at once and is destroyed when the outermost
// walk returns; draw holds that back until the whole tree is drawn. Nothing
// keeps pointing at what goes: actors and texts forget a removed sprite or
// font, and everything clear destroys; findNode never answers a destroyed or
// deleted node; loads still queued in an asynchronous bank for the world or
// what it destroys are withdrawn (so the world may be destroyed or cleared
// with its loading unfinished). Only the world itself must not be destroyed
// by a plain delete while it is walked (that stops).
class World : public Node {
 public:
  World();
  // On the program's player from the start, as initSound(player) would, but
  // without a stub player made and destroyed first (and so without its
  // lines); null makes the stub as World() does.
  explicit World(Player* program);
  ~World() override;

  // Empties spriteNames and fontNames, reads the entries, rebuilds the
  // sprite and sound lookups, enters every node of the tree into the node
  // lookup, then links each actor's "spriteName" (stopping when it names no
  // sprite) and each text's "fontName" (silently left unlinked when it names
  // none). The maps of an enclosing reading are kept and put back afterwards,
  // so a world nested in another's "children" links only its own nodes.
  void readNode(const parse::Node& node) override;
  // "sprites" (elements of type "Sprite" or "Font") and "sounds" (type
  // "Sound") create, read and load their elements through the bank, which
  // must be set; other keys as a Node. An element may also be a string: the
  // name of a description file (the editor's NAME.font, say), read at once
  // with the bank's loadDescription, relative to the world file's folder;
  // the "file" inside it is relative to its own folder (both also when they
  // begin with "/", as every name the bank joins), and the element's
  // `file` is set to the name as seen from the world's folder, so that the
  // world writes a description that reads back. A description file that is
  // missing, a folder or of the wrong type stops with a message naming it,
  // the world file and where the bank looked.
  void readEntry(const parse::Node& keyNode) override;
  // The table's lines, then 'music' when the world has music.
  std::string bodyText(const std::string& indent) const override;

  // Takes sprite out of `sprites` and out of every lookup and hands it to the
  // caller, who then owns it; every actor in the tree forgets it, and every
  // text forgets it as its font.
  void removeSprite(Sprite* sprite) override;
  // Stops without currentRenderer. The world's own matrix and colour start
  // the tree; its own `visible` is not consulted. The tree is drawn in one
  // run of the renderer (Renderer::beginDraws).
  void draw() override;
  void keyboard(unsigned char key) override;
  // Clears tracking on the whole tree first.
  bool mouseDown(const Vec2& point) override;
  void mouseDrag(const Vec2& point) override;
  void mouseUp(const Vec2& point) override;

  // Sets currentRenderer's projection so that x from 0 to width and y from 0
  // to height cover the view, origin at the lower left, and keeps the size
  // in viewWidth and viewHeight. Stops without currentRenderer.
  void resize(int width, int height);
  // Reads the file through `bank`; stops when there is no bank. Messages
  // about the files that it names name this file.
  void initialize(const char* fileName);
  // Plays the named sound on the first of the sources that is not playing;
  // nothing happens for an unknown name or when all eight play. A sound
  // described with "loop" plays on until stopped (Sound::stop, or
  // stopSound), keeping its source busy meanwhile. It plays at gain times
  // the effects volume.
  void playSound(const std::string& soundName, double gain);
  // Every source that plays (or holds paused) the named sound: stopped,
  // paused, or played on from where it was paused.
  void stopSound(const std::string& soundName);
  void pauseSound(const std::string& soundName);
  void resumeSound(const std::string& soundName);
  // Volume groups, 1 at first, each applied at once to what plays as well:
  // the effects (what playSound plays), the world's music, and the master
  // volume over everything the world's player plays.
  void setEffectsVolume(double volume);
  void setMusicVolume(double volume);
  void setMasterVolume(double volume);
  double effectsVolume() const { return effectsVolume_; }
  double musicVolume() const { return musicVolume_; }
  double masterVolume() const { return masterVolume_; }
  // Once a frame, with the program's clock (the one its animations use):
  // streams the world's music and steps its fades.
  void step(double now);
  // The lookups answer null for names they do not hold; no message. findNode
  // also answers null for a node that was destroyed or deleted since.
  Node* findNode(const std::string& nodeName) const;
  Sprite* findSprite(const std::string& spriteName) const;
  Sound* findSound(const std::string& soundName) const;
  // Appends sprite to `sprites`, which takes ownership; findSprite knows it
  // only after the next reading.
  void addSprite(Sprite* sprite);
  // Installs the program's player (not owned), once; stops when called
  // again. Call it before the world reads any sound: the stub player that
  // made them is destroyed here. Sources made earlier are replaced by
  // sources of the new player.
  void initSound(Player* newPlayer);
  // Makes the world's context current and makes the eight sources on it.
  void initSources();
  // Destroys what reading created (the nodes, sprites, fonts and sounds) and
  // detaches the rest; afterwards the lookups know only the world itself.
  // Every actor and text of the tree, also those the program added, forgets
  // the sprites and fonts first; loads of the world still queued are
  // withdrawn. During a walk, the destruction waits until it returns.
  void clear();

  static constexpr int numberOfSources = 8;

  Bank* bank = nullptr;
  PointerVectorProperty<Sprite*> sprites;
  PointerVectorProperty<Sound*> sounds;
  bool soundInitialised = false;
  std::map<std::string, Sprite*> spritesByName;
  std::map<std::string, Sound*> soundsByName;
  std::map<std::string, Node*> nodesByName;
  std::vector<Serializable*> loadedResources;
  // Owned while soundInitialised is false.
  Player* player = nullptr;
  Context* context = nullptr;
  std::vector<Source*> sources;
  // From the world file's "music" (a Music: "file" relative to the world
  // file's folder, "loop", "loopStart", "gain"): streamed from when it is
  // read, through step; null without one. Owned; clear destroys it, and a
  // second reading replaces it.
  std::unique_ptr<Music> music;
  // The size given to the last resize; 0 before the first.
  int viewWidth = 0;
  int viewHeight = 0;

 private:
  // Takes destroyed nodes out of nodesByName.
  class NodeLookupWatcher : public Listener::Watcher {
   public:
    explicit NodeLookupWatcher(World& world) : world(world) {}
    void forget(Listener* listener) override;
    World& world;
  };

  // Withdraws object's queued loads and destroys it, when mayWait after the
  // walks under way.
  static void destroyResource(Serializable* object, bool mayWait);
  void readSprites(const parse::Node& list);
  void readSounds(const parse::Node& list);
  void readMusic(const parse::Node& description);
  // Calls act(source, voice) for every source whose last sound was soundName.
  template <class Act>
  void eachVoiceOf(const std::string& soundName, Act act);
  void rebuildLookups();
  // Moves the entries of this world's nodes from spriteNames and fontNames
  // into actors and texts.
  void takeNamesOfTree(std::map<Actor*, std::string>& actors,
                       std::map<Text*, std::string>& texts) const;
  void link(const std::map<Actor*, std::string>& actors,
            const std::map<Text*, std::string>& texts) const;
  // Sets worldMatrix and worldColor from the world's own matrix and colour.
  void composeRoot();
  // The file given to initialize, or the world's name, for messages.
  std::string fileLabel() const;

  std::string fileName_;

  // What each source was last given by playSound: the sound's name, the
  // gain asked for (before the effects volume), and whether pauseSound
  // holds it.
  struct Voice {
    std::string sound;
    double gain;
    bool paused;
  };
  std::map<const Source*, Voice> voices_;
  double effectsVolume_ = 1;
  double musicVolume_ = 1;
  double masterVolume_ = 1;

  // The name each node was entered under in nodesByName.
  std::unordered_map<const Listener*, std::string> lookupNames_;
  // After the lookups, so that it stops watching before they go.
  NodeLookupWatcher lookupWatcher_{*this};
};

}  // namespace qel
