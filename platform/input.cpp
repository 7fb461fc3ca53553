/*
 * Feeds one shared InputState from SDL events, or from the script functions in tests, and answers
 * the game's queries out of it. PollSystem drains SDL and passes each event to Translate, which
 * updates the held state of keys and buttons and also queues events and typed characters. The
 * script functions go through the same setters and queues, so both sources behave alike. KeyDown
 * and AppTerminate poll for themselves; the mouse, character and event queries report what the
 * last poll left. No lock guards the state, so polling and queries belong on one thread.
 */
#include "platform/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/strings.hpp"

namespace plat {

namespace {

struct Event {
  int id = 0, data = 0, x = 0, y = 0;
};

struct InputState {
  std::array<bool, 256> keys{};
  // A press reads as held until a read has seen the key really held, or until the first whole step
  // after it has ended: a tap between two polls is not lost to the next poll.
  std::array<bool, 256> latched{};
  std::array<unsigned, 256> latched_until{};  // the last step that still reads the latch
  unsigned step = 0;                          // steps begun
  std::array<bool, 4> buttons{};
  // Presses counted since MouseHit last read them; index 0 is unused, as buttons run from 1 to 3.
  std::array<int, 4> button_hits{};
  int mouse_x = 0, mouse_y = 0;  // window pixels
  bool terminate = false;
  std::deque<int> chars;
  std::deque<Event> events;
  Event current;
  bool scripted = false;
  std::vector<PollHook> hooks;
};

InputState in;

// Nobody may drain the queues for a while (a screen without a list grid): keep them bounded.
constexpr std::size_t kMaxQueued = 256;

// A full queue drops its oldest event, so the latest input survives when nobody reads.
void Enqueue(int id, int data, int x, int y) {
  if (in.events.size() >= kMaxQueued) in.events.pop_front();
  in.events.push_back(Event{id, data, x, y});
}

void PushChar(int c) {
  if (in.chars.size() >= kMaxQueued) in.chars.pop_front();
  in.chars.push_back(c & 0xFF);
}

// Letters map to their capitals whatever Shift says, so 'a' (97) gives 65. Arrows and the keypad
// Enter go by scancode, since their SDL key symbols lie outside the 0 to 127 range taken below. 0
// means a key without a code, which SetKeyState ignores.
int KeyCode(const SDL_Keysym& k) {
  switch (k.scancode) {
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_KP_ENTER: return KEY_ENTER;
    default: break;
  }
  const SDL_Keycode c = k.sym;
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 'A');
  if (c >= 0 && c < 128) return static_cast<int>(c);  // Escape, Enter, Backspace, Tab, Space, digits...
  return 0;
}

void SetKeyState(int key, bool down) {
  if (key <= 0 || key >= 256) return;
  // Only the change from up to down sets the latch. A press during step 7 sets latched_until to 8:
  // if it is released before any read, KeyDown still answers true in steps 7 and 8, and false from
  // step 9.
  if (down && !in.keys[key]) {
    in.latched[key] = true;
    in.latched_until[key] = in.step + 1;
  }
  in.keys[key] = down;
}

void SetButtonState(int button, bool down) {
  if (button < 1 || button > 3) return;
  // A hit is counted on the change from up to down, so a repeated down without a release adds
  // nothing.
  if (down && !in.buttons[button]) ++in.button_hits[button];
  in.buttons[button] = down;
}

int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      in.terminate = true;
      Enqueue(EVENT_APPTERMINATE, 0, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        in.terminate = true;
        Enqueue(EVENT_APPTERMINATE, 0, 0, 0);
      }
      // A window manager may place or size the window after the switch asked for it.
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        ReadPointerFromSystem();
      break;
    case SDL_KEYDOWN: {
      const int key = KeyCode(e.key.keysym);
      // Auto-repeat still queues an event and an editing character, but leaves the held state and
      // its latch alone; otherwise a repeat arriving after a script::Reset, say, would look like a
      // new press.
      if (!e.key.repeat) SetKeyState(key, true);
      Enqueue(EVENT_KEYDOWN, key, 0, 0);
      // Editing keys reach the character queue as their codes, as typed text does.
      if (key == KEY_BACKSPACE || key == KEY_ENTER || key == KEY_TAB || key == KEY_ESCAPE) PushChar(key);
      break;
    }
    case SDL_KEYUP:
      SetKeyState(KeyCode(e.key.keysym), false);
      Enqueue(EVENT_KEYUP, KeyCode(e.key.keysym), 0, 0);
      break;
    case SDL_TEXTINPUT:
      for (const char c : Utf8ToLatin1(e.text.text)) {
        // Through unsigned char, because a plain char may be signed: the Latin-1 code 0xE9 must be
        // queued as 233, not -23.
        PushChar(static_cast<unsigned char>(c));
        Enqueue(EVENT_KEYCHAR, static_cast<unsigned char>(c), 0, 0);
      }
      break;
    case SDL_MOUSEMOTION:
      // Kept in window pixels; MouseX and MouseY convert at the time of the query, so a changed
      // projection applies without a new motion event. Motion queues no event.
      in.mouse_x = e.motion.x;
      in.mouse_y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      in.mouse_x = e.button.x;
      in.mouse_y = e.button.y;
      SetButtonState(ButtonFromSdl(e.button.button), down);
      Enqueue(down ? EVENT_MOUSEDOWN : EVENT_MOUSEUP, ButtonFromSdl(e.button.button), e.button.x, e.button.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its sign reversed; negating it keeps positive as away from the
      // user.
      const int clicks = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      Enqueue(EVENT_MOUSEWHEEL, clicks, in.mouse_x, in.mouse_y);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void PollSystem() {
  // Without SDL's event subsystem the hooks still run, so scripted use needs no window. Under
  // scripted input SDL's queue is still emptied, but its events are dropped.
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (!in.scripted) Translate(e);
    }
  }
  const auto hooks = in.hooks;  // a hook may remove itself
  // The loop runs over the copy, so a hook removed by an earlier one in this pass is still called
  // once more. A hook must not call KeyDown or AppTerminate: both poll, and would run the hooks
  // again from inside.
  for (PollHook hook : hooks) hook();
}

void AddPollHook(PollHook hook) {
  // A hook already listed is not added twice, so it runs once a poll.
  if (std::find(in.hooks.begin(), in.hooks.end(), hook) == in.hooks.end()) in.hooks.push_back(hook);
}

void RemovePollHook(PollHook hook) { in.hooks.erase(std::remove(in.hooks.begin(), in.hooks.end(), hook), in.hooks.end()); }

bool KeyDown(int key) {
  PollSystem();
  if (key <= 0 || key >= 256) return false;
  if (in.keys[key]) {
    // The key has now been seen held, so the latch has done its work; left set, it could make the
    // key read as held after its release.
    in.latched[key] = false;
    return true;
  }
  return in.latched[key] && in.step <= in.latched_until[key];
}

void NewInputStep() { ++in.step; }

bool AppTerminate() {
  PollSystem();
  return in.terminate;
}

// The mouse in drawing units: what is drawn under the pointer is where the pointer is, whatever the
// projection and the window's real size.
int MouseX() {
  float x, y;
  WindowToUnits(in.mouse_x, in.mouse_y, x, y);
  // Floor rather than a plain cast, which rounds towards zero: -0.5 must give -1, not share unit 0
  // with 0.5.
  return static_cast<int>(std::floor(x));
}
int MouseY() {
  float x, y;
  WindowToUnits(in.mouse_x, in.mouse_y, x, y);
  return static_cast<int>(std::floor(y));
}
bool MouseDown(int button) { return button >= 1 && button <= 3 && in.buttons[button]; }
// Reading resets the count, so each press is reported to one caller. It does not poll.
int MouseHit(int button) {
  if (button < 1 || button > 3) return 0;
  const int n = in.button_hits[button];
  in.button_hits[button] = 0;
  return n;
}

void ReadPointerFromSystem() {
  int x, y;
  // If the system cannot place the pointer in the window, the last known position stays.
  if (in.scripted || !SystemPointerInWindow(x, y)) return;
  in.mouse_x = x;
  in.mouse_y = y;
}

int GetChar() {
  if (in.chars.empty()) return 0;
  const int c = in.chars.front();
  in.chars.pop_front();
  return c;
}

int PollEvent() {
  if (in.events.empty()) {
    // An empty queue also clears the current event, so EventID and EventData then give 0.
    in.current = Event{};
    return 0;
  }
  in.current = in.events.front();
  in.events.pop_front();
  return in.current.id;
}

int PeekEvent() { return in.events.empty() ? 0 : in.events.front().id; }

int PollEventOfKind(int id) {
  for (auto it = in.events.begin(); it != in.events.end(); ++it) {
    if (it->id != id) continue;
    // Copied before the erase, which invalidates the iterator; the loop ends here for the same
    // reason. When nothing matches, the current event stays as it was, unlike in PollEvent.
    in.current = *it;
    in.events.erase(it);
    return id;
  }
  return 0;
}

int EventID() { return in.current.id; }
int EventData() { return in.current.data; }

namespace script {
void Enable() { in.scripted = true; }
void MoveMouse(int x, int y) {
  in.mouse_x = x;
  in.mouse_y = y;
}
void SetButton(int button, bool down) {
  SetButtonState(button, down);
  Enqueue(down ? EVENT_MOUSEDOWN : EVENT_MOUSEUP, button, in.mouse_x, in.mouse_y);
}
void SetKey(int key, bool down) {
  SetKeyState(key, down);
  Enqueue(down ? EVENT_KEYDOWN : EVENT_KEYUP, key, 0, 0);
}
void TypeText(const std::string& latin1) {
  for (const char c : latin1) {
    PushChar(static_cast<unsigned char>(c));
    Enqueue(EVENT_KEYCHAR, static_cast<unsigned char>(c), 0, 0);
  }
}
void Wheel(int clicks) {
  Enqueue(EVENT_MOUSEWHEEL, clicks, in.mouse_x, in.mouse_y);
}
void RequestClose() {
  in.terminate = true;
  Enqueue(EVENT_APPTERMINATE, 0, 0, 0);
}
void Reset() {
  // The scripted mode and the hooks outlive the reset: real events stay shut out and the hooks
  // need not be added again.
  const bool scripted = in.scripted;
  const auto hooks = in.hooks;
  in = InputState{};
  in.scripted = scripted;
  in.hooks = hooks;
}
}  // namespace script

}  // namespace plat
