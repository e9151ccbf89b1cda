// The SDL2 binding's events, put through SDL's own queue (SDL_PushEvent)
// and its virtual joysticks on the dummy video driver, so that no display
// is needed; the real window and real keys are tried in type_text.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "qel/sdl/SdlInput.h"
#include "qel/sprites/Button.h"
#include "qel/sprites/ButtonHandler.h"
#include "qel/sprites/TextInput.h"
#include "qel/sprites/World.h"

namespace qel {
namespace {

// Turns each callback into one line of text, in the order of arrival, so that a test compares a
// whole log and a missing, extra or misplaced call fails it. The keysDown that tests read is
// inherited from Listener; no override here touches it.
class Recorder : public Listener {
 public:
  void keyboard(unsigned char key) override { note("keyboard " + std::to_string(key)); }
  void keyDown(unsigned char key) override {
    note("keyDown " + std::string(1, key));
    // Runs after the note, so the log keeps this line even when the callback makes another
    // listener current.
    if (onKeyDown) onKeyDown();
  }
  void keyUp(unsigned char key) override { note("keyUp " + std::string(1, key)); }
  void special(int key) override { note("special " + std::to_string(key)); }
  void mouse(int button, int state, int x, int y) override {
    note("mouse " + std::to_string(button) + " " + std::to_string(state) + " " +
         std::to_string(x) + " " + std::to_string(y));
  }
  void motion(int x, int y) override {
    note("motion " + std::to_string(x) + " " + std::to_string(y));
  }
  void text(const std::string& utf8) override { note("text " + utf8); }
  void keyPressed(Key key, bool repeat) override {
    note("pressed " + std::to_string(static_cast<int>(key)) + (repeat ? " repeat" : ""));
  }
  void keyReleased(Key key) override {
    note("released " + std::to_string(static_cast<int>(key)));
  }
  void wheel(double dx, double dy) override {
    // The casts cut toward zero, so a scroll of less than one step is logged as 0.
    note("wheel " + std::to_string(static_cast<int>(dx)) + " " +
         std::to_string(static_cast<int>(dy)));
  }
  void gamepadConnected(int, bool connected) override {
    note(connected ? "pad on" : "pad off");
  }
  void gamepadButton(int, GamepadButton button, bool down) override {
    note("pad button " + std::to_string(static_cast<int>(button)) + (down ? " down" : " up"));
  }
  void gamepadAxis(int, GamepadAxis axis, double value) override {
    // The value is logged in hundredths: a stick fully left, -1.0, reads -100.
    note("pad axis " + std::to_string(static_cast<int>(axis)) + " " +
         std::to_string(static_cast<int>(value * 100)));
  }

  void note(const std::string& line) { log.push_back(line); }
  std::vector<std::string> log;
  std::function<void()> onKeyDown;
};

class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment. The variable must be set
    // before the video subsystem starts, which is when SDL chooses its driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0)
        << "SDL could not start: " << SDL_GetError();
    input = std::make_unique<SdlInput>();
    // Whatever SDL queued while starting is handled while no listener is set, so each test begins
    // with an empty log.
    pump();
    input->setCurrentListener(&recorder);
  }
  void TearDown() override {
    // The input goes before the subsystems do, so it is never destroyed after SDL has shut down.
    // It also runs when SetUp failed, where input is still null and the reset does nothing.
    input.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  // Hands the queued events to the input, a 400 x 300 window drawing into
  // 800 x 600 pixels (high DPI).
  void pump() {
    // Reads the state set on the virtual pads and queues it as events, which the loop then drains
    // until the queue is empty.
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) input->handle(event, 400, 300, 800, 600);
  }
  // SDL copies the event, so a caller may change its own and push it again. A failed ASSERT leaves
  // only this helper; the test goes on, marked as failed.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    // Modifiers travel in the event itself, so Ctrl+Q needs no separate press of Ctrl.
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    push(event);
  }
  void typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most 31 bytes and a terminator, so this helper cannot make the event whose text
    // fills its buffer.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    push(event);
  }
  // One half of a click, down or up by type. The position is in the 400 x 300 window, and pump()
  // has it doubled: (100, 30) arrives as (200, 60).
  void click(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    push(event);
  }

  Recorder recorder;
  std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, KeysGiveTheirPlaceTheirCharacterAndTheByteOperationsOfGlut) {
  key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q);  // a French keyboard's A key types q
  typed("Q");
  // A repeat gives only a pressed line: no second keyDown, and no keyboard byte because no text
  // event comes with it.
  key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, 0, 1);
  key(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_q);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  // No text follows a Ctrl combination, so the byte must come from the key: 'q' is 113, and its
  // low five bits are 17.
  key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL);
  // Keys without a character get neither keyDown nor a byte but GLUT's special numbers, 100 for
  // Left and 2 for F2.
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
  key(SDL_KEYDOWN, SDL_SCANCODE_F2, SDLK_F2);
  pump();
  // clang-format off
  const std::vector<std::string> expected = {
    "pressed 20", "keyDown q", "text Q", "keyboard 81",
    "pressed 20 repeat",
    "released 20", "keyUp q",
    "pressed 42", "keyDown \b", "keyboard 8",
    "pressed 20", "keyDown q", "keyboard 17",
    "pressed 80", "special 100",
    "pressed 59", "special 2",
  };
  // clang-format on
  EXPECT_EQ(recorder.log, expected);
  // The first q was released, but the Ctrl+Q press put it back; Backspace never came up.
  EXPECT_EQ(recorder.keysDown, (std::set<unsigned char>{'\b', 'q'}));
}

TEST_F(SdlInputTest, TypedTextIsUtf8AndIllFormedTextIsDroppedWithOneWarning) {
  typed("ж");
  typed("ß");
  typed("\xff\xfe");
  // C3 opens a sequence of two bytes and the second is absent. This is the second ill-formed text,
  // so it shows that the warning is not repeated.
  typed("\xc3");
  typed("\x01");  // control characters come with their keys, not as text
  // The warning is printed while events are handled, not when they are pushed, so capturing must
  // begin before pump().
  testing::internal::CaptureStdout();
  pump();
  const std::string said = testing::internal::GetCapturedStdout();
  // Neither letter gives a keyboard line, as Q does: text beyond ASCII has no byte operation.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"text ж", "text ß"}));
  EXPECT_EQ(said, "WARNING: Typed text that is not well-formed UTF-8 was dropped (this is said once).\n");
}

// SDL fills the event's 32 bytes of text to the brim when a character
// would not fit with its terminator; what follows in memory is not text.
TEST_F(SdlInputTest, TypedTextThatFillsTheEventsBufferIsReadNoFurther) {
  struct {
    SDL_Event event;
    char after[16];
  } block;
  // Every byte around the text becomes 'b', so reading too far would show in the log. The zero put
  // at the very end stops such a read inside the block.
  std::memset(&block, 'b', sizeof block);
  block.after[sizeof block.after - 1] = '\0';
  block.event.type = SDL_TEXTINPUT;
  std::memset(block.event.text.text, 'a', sizeof block.event.text.text);
  // Handed over directly, because the queue would copy the event alone and leave the bytes after
  // it behind.
  input->handle(block.event, 400, 300, 800, 600);
  ASSERT_FALSE(recorder.log.empty());
  EXPECT_EQ(recorder.log.front(), "text " + std::string(sizeof block.event.text.text, 'a'));
}

TEST_F(SdlInputTest, AWorldsTextInputTakesTypedTextInAnyScriptAndBackspaceTakesAWholeCharacter) {
  World world;
  world.deserialize(R"({ "type" : "World", "children" : [
      { "type" : "Layer", "children" : [ { "type" : "TextInput", "name" : "name", "maxLength" : 6 } ] } ] })");
  auto* field = dynamic_cast<TextInput*>(world.findChild("")->children[0]);
  ASSERT_NE(field, nullptr);
  std::string returned;
  // Reads the text during the callback: by the end of the test s is empty and only submitted still
  // holds it.
  field->onReturn = [&returned](TextInput& input) { returned = input.s; };
  input->setCurrentListener(&world);
  for (const char* piece : {"Ж", "у", "к", "é", "ß"}) typed(piece);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  // Five characters less the ß leave four, so of these only a and ö fit under the limit of 6. The
  // result takes 11 bytes, which shows that maxLength counts characters.
  typed("aöbc");  // only two more fit
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  pump();
  EXPECT_EQ(returned, "Жукéaö");
  EXPECT_EQ(field->submitted, "Жукéaö");
  EXPECT_EQ(field->s, "");
}

TEST_F(SdlInputTest, TheMouseIsInDrawablePixelsAndAWorldGetsItInItsOwnCoordinates) {
  click(SDL_MOUSEBUTTONDOWN, 100, 30);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 110;
  motion.motion.y = 40;
  push(motion);  // without a button held: not a drag
  motion.motion.state = SDL_BUTTON_LMASK;
  push(motion);
  click(SDL_MOUSEBUTTONUP, 110, 40);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise field is set and the whole-step one stays 0, so the logged 2 must have come
  // from here.
  wheel.wheel.preciseY = 2;
  push(wheel);
  pump();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"mouse 0 0 200 60", "motion 220 80",
                                                    "mouse 0 1 220 80", "wheel 0 2"}));

  // A world of an 800 x 600 view: pixel row 60 of 600 is world y 539.5.
  World world;
  Node child;
  child.delegate = &recorder;
  world.addChild(&child);
  world.viewWidth = 800;
  world.viewHeight = 600;
  recorder.log.clear();
  struct Point : Listener {
    bool mouseDown(const Vec2& p) override {
      at = p;
      return true;
    }
    // A position no click here gives, so a call that never came fails the comparison.
    Vec2 at{-1, -1};
  } point;
  child.delegate = &point;
  input->setCurrentListener(&world);
  click(SDL_MOUSEBUTTONDOWN, 100, 30);
  pump();
  EXPECT_DOUBLE_EQ(point.at.x, 200.5);
  // World y runs upward and a click means the centre of its pixel: 600 - 60 - 0.5 = 539.5, and
  // across, 200 + 0.5 = 200.5.
  EXPECT_DOUBLE_EQ(point.at.y, 539.5);
  // The child is declared after the world and so destroyed before it; removing it first leaves the
  // world no pointer to a dead node.
  world.removeChild(&child);
}

TEST_F(SdlInputTest, AHandlerMaySwitchTheListenerAndADestroyedListenerIsForgotten) {
  Recorder next;
  recorder.onKeyDown = [&] { input->setCurrentListener(&next); };
  key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  pump();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"pressed 4", "keyDown a"}));
  // The press itself went to the recorder, but the key is still held, so the new listener must
  // know it as down.
  EXPECT_EQ(next.keysDown, (std::set<unsigned char>{'a'}));
  {
    Recorder shortLived;
    input->setCurrentListener(&shortLived);
  }
  EXPECT_EQ(input->currentListener(), nullptr);
  key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b);
  typed("b");
  pump();  // dropped, and nothing touches the destroyed listener
}

// A virtual pad attached, pressed, moved and detached, as SDL's own drivers
// would report a real one.
class VirtualPad {
 public:
  VirtualPad() {
    // Gives a device index, or a negative number on failure, which leaves joystick_ null and ok()
    // false.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
  }
  ~VirtualPad() {
    if (!joystick_) return;
    // Device indices shift as pads come and go, while the instance id stays with its pad. It is
    // read before the close, since the handle is unusable afterwards, and then leads back to the
    // index that detaching needs.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  bool ok() const { return joystick_ != nullptr; }
  void button(SDL_GameControllerButton button, bool down) {
    // Only sets the state; the event appears at the next pump(). A press and release without a
    // pump between them would go unseen.
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }

 private:
  int index_;
  SDL_Joystick* joystick_;
};

TEST_F(SdlInputTest, AGamepadButtonReachesAWorldsButtonAndAxesReachListeners) {
  World world;
  world.deserialize(R"({ "type" : "World", "children" : [
      { "type" : "Button", "name" : "start", "gamepadButton" : "start" } ] })");
  auto* button = dynamic_cast<Button*>(world.findChild("start"));
  ASSERT_NE(button, nullptr);
  struct Clicks : ButtonHandler {
    void buttonClicked(Button*) override { ++count; }
    int count = 0;
  } clicks;
  button->handler = &clicks;
  input->setCurrentListener(&world);
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pump();
    // An exact count, so the test presumes that no real pad is plugged in.
    ASSERT_EQ(input->gamepadCount(), 1);
    // Never released by the test, so A is still held when the pad is detached.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);  // not the button's
    pump();
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    pump();
    EXPECT_TRUE(button->pressed);
    // A press alone is no click; the count rises at the release.
    EXPECT_EQ(clicks.count, 0);
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    pump();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(button->pressed);

    // Switched while A is held: the recorder never saw that press, yet it is told of the release
    // when the pad goes.
    input->setCurrentListener(&recorder);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
  }
  // The pad was detached at the end of the block, but the input learns of it only here.
  pump();
  // Unplugged, the pad lets go of what it held (A, the stick) before it goes.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"pad axis 0 -100", "pad axis 0 0",
                                                    "pad button 0 up", "pad off"}));
  EXPECT_EQ(input->gamepadCount(), 0);
}

TEST_F(SdlInputTest, AHundredPadsPluggedAndUnpluggedLeaveNoneOpen) {
  for (int i = 0; i < 100; ++i) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    // From the second round on, this handles the last pad's removal as well as the new one's
    // arrival, so the count stays 1 only if the old pad was let go.
    pump();
    ASSERT_EQ(input->gamepadCount(), 1);
  }
  pump();
  EXPECT_EQ(input->gamepadCount(), 0);
  int on = 0, off = 0;
  // Any line other than "pad on" counts as off, so a stray event would also upset the total of
  // 100.
  for (const std::string& line : recorder.log) (line == "pad on" ? on : off) += 1;
  EXPECT_EQ(on, 100);
  EXPECT_EQ(off, 100);
}

}  // namespace
}  // namespace qel
