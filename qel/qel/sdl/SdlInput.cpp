/*
 * Turns SDL events into calls on one current listener, in the numbers and coordinates GLUT
 * callbacks use, plus calls for physical keys, whole text, wheel and gamepads. handle picks the
 * private method for an event and first scales mouse positions from window to drawable size. A key
 * press and the text it types arrive as separate SDL events, so key sends the control bytes and
 * typed the printable ones. Callbacks may change current_, which is why it is tested again before
 * nearly every call. Opened gamepads are kept in pads_ whoever is listening.
 */
#include "qel/sdl/SdlInput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "qel/core/Stop.h"
#include "qel/core/Utf8.h"
#include "qel/sprites/World.h"

namespace qel {

namespace {

// The numbers GLUT gives these keys, so that listeners written for it keep
// them; 0 for a key that has none.
int glutSpecial(SDL_Keycode sym) {
  // SDL numbers F1 to F12 consecutively, so F3 gives 1 + 2 = 3.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return 1 + (sym - SDLK_F1);
  switch (sym) {
    case SDLK_LEFT: return 100;
    case SDLK_UP: return 101;
    case SDLK_RIGHT: return 102;
    case SDLK_DOWN: return 103;
    case SDLK_PAGEUP: return 104;
    case SDLK_PAGEDOWN: return 105;
    case SDLK_HOME: return 106;
    case SDLK_END: return 107;
    case SDLK_INSERT: return 108;
    default: return 0;
  }
}

// The byte that GLUT's keyboard gives for a key that types no text, or -1.
int controlByte(const SDL_Keysym& keysym) {
  switch (keysym.sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    default: break;
  }
  // Ctrl together with Alt is left out, since AltGr can be reported that way and then types text.
  // Ctrl+C gives 1 + 2 = 3.
  const bool control = (keysym.mod & KMOD_CTRL) && !(keysym.mod & KMOD_ALT);
  if (control && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return 1 + (keysym.sym - SDLK_a);
  return -1;
}

bool wellFormed(std::string_view utf8) {
  const char* text = utf8.data();
  const char* end = text + utf8.size();
  while (text < end) {
    int length = 1;
    if (decodeUtf8(text, end, &length) < 0) return false;
    text += length;
  }
  return true;
}

// The GLUT numbering of SDL's mouse buttons (3 and 4 are GLUT's wheel).
int glutButton(Uint8 button) {
  // The extra buttons move up by one to stay clear of the wheel's 3 and 4: SDL's 4 becomes 5, and
  // 5 becomes 6.
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return button + 1;
  }
}

// Multiplies in 64 bits before dividing, so the product cannot overflow an int: 400 in a window
// 800 wide with 1600 drawable pixels gives 800. A size of zero leaves the value as it is.
int scaled(int value, int from, int to) {
  return from > 0 ? static_cast<int>(static_cast<long long>(value) * to / from) : value;
}

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// The listener is not owned here. worldInput_ is reset on every call, so nothing it gathered under
// one listener carries over to the next.
void SdlInput::setCurrentListener(Listener* listener) {
  current_ = listener;
  worldInput_.reset();
}

// Does nothing unless this listener is the current one, so it may be called for any listener.
void SdlInput::forget(Listener* listener) {
  if (current_ == listener) setCurrentListener(nullptr);
}

void SdlInput::handle(const SDL_Event& event, int windowWidth, int windowHeight,
                      int drawableWidth, int drawableHeight) {
  const auto x = [&](int value) { return scaled(value, windowWidth, drawableWidth); };
  const auto y = [&](int value) { return scaled(value, windowHeight, drawableHeight); };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key);
      break;
    case SDL_TEXTINPUT:
      // SDL leaves out the terminator when the text fills all the bytes.
      typed(std::string_view(event.text.text, strnlen(event.text.text, sizeof event.text.text)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(event.button, x(event.button.x), y(event.button.y), drawableWidth,
                  drawableHeight);
      break;
    case SDL_MOUSEMOTION:
      // As GLUT's motion callback: only while a button is held.
      if (event.motion.state != 0)
        mouseMotion(x(event.motion.x), y(event.motion.y), drawableWidth, drawableHeight);
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports both axes with reversed sign; the factor undoes that.
      const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      if (current_) current_->wheel(flip * event.wheel.preciseX, flip * event.wheel.preciseY);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (current_ && pads_.count(event.cbutton.which))
        current_->gamepadButton(event.cbutton.which,
                                static_cast<GamepadButton>(event.cbutton.button),
                                event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The axis range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. Pads not
      // in pads_ are ignored.
      if (current_ && pads_.count(event.caxis.which))
        current_->gamepadAxis(event.caxis.which, static_cast<GamepadAxis>(event.caxis.axis),
                              std::clamp(event.caxis.value / 32767.0, -1.0, 1.0));
      break;
    default:
      break;
  }
}

void SdlInput::key(const SDL_KeyboardEvent& event) {
  // The scancode names the key's place on the keyboard whatever the layout; sym follows the
  // layout.
  const Key place = static_cast<Key>(event.keysym.scancode);
  const SDL_Keycode sym = event.keysym.sym;
  // Arrow and function keys have codes far above 127, so they get no keyDown or keyUp.
  const bool ascii = sym > 0 && sym < 128;
  const auto byte = static_cast<unsigned char>(sym);
  if (event.type == SDL_KEYUP) {
    if (current_) current_->keyReleased(place);
    if (ascii && current_) {
      // Erased before the call, so keyUp already sees the key as released.
      current_->keysDown.erase(byte);
      current_->keyUp(byte);
    }
    return;
  }
  if (current_) current_->keyPressed(place, event.repeat != 0);
  Listener* pressedOn = current_;
  // keysDown filters out auto-repeat: a held key gets keyDown once, while keyPressed above and the
  // keyboard and special calls below come with each repeat.
  if (ascii && pressedOn && !pressedOn->keysDown.count(byte)) {
    pressedOn->keyDown(byte);
    // keyDown may have switched listeners: the new one takes the key's
    // record, as in the GLUT binding.
    if (current_) current_->keysDown.insert(byte);
  }
  const int control = controlByte(event.keysym);
  if (control >= 0 && current_) current_->keyboard(static_cast<unsigned char>(control));
  const int special = glutSpecial(sym);
  if (special && current_) current_->special(special);
}

void SdlInput::typed(std::string_view utf8) {
  // One malformed sequence drops the whole event's text, not just the bad bytes.
  if (!wellFormed(utf8)) {
    if (!warnedAboutText_)
      warn("Typed text that is not well-formed UTF-8 was dropped (this is said once).\n");
    warnedAboutText_ = true;
    return;
  }
  // Control characters come with their keys (keyboard above), never as text.
  std::string text;
  // The cast keeps the bytes of multi-byte characters, which would compare as negative where char
  // is signed.
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) >= ' ' && c != 127) text += c;
  if (text.empty() || !current_) return;
  current_->text(text);
  // ASCII bytes go out a second time through keyboard; for "é" only the text call is made. If a
  // callback switches listeners, the remaining bytes go to the new one.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128 && current_) current_->keyboard(byte);
  }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& event, int x, int y, int width,
                           int height) {
  const int button = glutButton(event.button);
  // GLUT's state is 0 for pressed and 1 for released.
  const int state = event.type == SDL_MOUSEBUTTONDOWN ? 0 : 1;
  if (auto* world = dynamic_cast<World*>(current_))
    worldInput_.mouse(*world, button, state, x, y, width, height);
  else if (current_)
    current_->mouse(button, state, x, y);
}

void SdlInput::mouseMotion(int x, int y, int width, int height) {
  if (auto* world = dynamic_cast<World*>(current_))
    worldInput_.motion(*world, x, y, width, height);
  else if (current_)
    current_->motion(x, y);
}

// The added event carries a device index, whereas removal, button and axis events carry the
// instance id, so pads_ is keyed by the latter.
void SdlInput::padAdded(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    warn("A gamepad could not be opened: %s\n", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL may announce a pad that is already open (those present at the start).
  if (!pads_.emplace(id, pad).second) {
    // Opening an open pad again only raises SDL's reference count; this close takes it back,
    // leaving the first handle valid.
    SDL_GameControllerClose(pad);
    return;
  }
  if (current_) current_->gamepadConnected(id, true);
}

void SdlInput::padRemoved(SDL_JoystickID id) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  SDL_GameControllerClose(found->second);
  pads_.erase(found);
  // Told last, when the pad is already closed and out of pads_.
  if (current_) current_->gamepadConnected(id, false);
}

}  // namespace qel
