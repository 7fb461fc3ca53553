#pragma once
#include <string>

// Polled keyboard and mouse, an event queue and a queue of typed characters. Real input comes from
// SDL events; tests switch to scripted input and drive the same state.
namespace plat {

// Dispatches window events (and runs the poll hooks, such as the music refill). KeyDown and
// AppTerminate poll first.
void PollSystem();
using PollHook = void (*)();
void AddPollHook(PollHook hook);
void RemovePollHook(PollHook hook);

constexpr int KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_SPACE = 32;
constexpr int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40;
// Held now, or pressed since and not yet read held: a tap shorter than a pass of the main loop reads
// as held until the end of the first whole step after it. Key codes of the framework (27 Escape,
// 13 Enter, 'A'..'Z').
bool KeyDown(int key);
// A fixed step of the game begins (the main loop says so before each step).
void NewInputStep();
bool AppTerminate();         // the window was asked to close (stays true)
int MouseX();                // drawing units: window pixels mapped back through projection and origin
int MouseY();
bool MouseDown(int button);  // 1 left, 2 right, 3 middle
int MouseHit(int button);
// Takes the mouse's position from the system. A switch of screen mode moves and resizes the window
// under a still mouse, and no motion event says where it now is. Scripted input keeps its own.
void ReadPointerFromSystem();
int GetChar();               // next typed character (Latin-1), 0 when none

// The event queue. The current event is the one PollEvent moved to.
constexpr int EVENT_KEYDOWN = 0x101, EVENT_KEYUP = 0x102, EVENT_KEYCHAR = 0x103;
constexpr int EVENT_MOUSEDOWN = 0x401, EVENT_MOUSEUP = 0x402, EVENT_MOUSEMOVE = 0x403,
              EVENT_MOUSEWHEEL = 0x404;  // 1028
constexpr int EVENT_APPTERMINATE = 0x103 + 0x1000;
int PollEvent();   // makes the next queued event current and returns its id (0 when none)
int PeekEvent();   // id of the next queued event, without taking it (0 when none)
// Takes the first queued event of that id out of the queue and makes it current; the other events
// keep their places. 0 when none is queued.
int PollEventOfKind(int id);
int EventID();     // of the current event
int EventData();   // wheel: clicks (positive = away from the user); keys: the key code

// Scripted input for tests: the state the game polls is set directly, and real events are ignored.
namespace script {
void Enable();
void MoveMouse(int x, int y);
void SetButton(int button, bool down);
void SetKey(int key, bool down);
void TypeText(const std::string& latin1);
void Wheel(int clicks);
void RequestClose();
void Reset();  // everything released, queues emptied, close request cleared
}  // namespace script

}  // namespace plat
