/*
 * Brings the program up once, then runs it as passes of fixed steps followed by one draw. Start-up
 * keeps its result, so a repeated call gives the same answer without opening a second window. In
 * each pass Current_FixedStep decides how many steps are owed, Current_StateManager handles events
 * and updates once per step, and the frame is then drawn and presented. Both objects must be set
 * before the first pass.
 */
#include "framework/core/setup.hpp"

#include <future>

#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/module_init.hpp"
#include "framework/media/display.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/text/locale.hpp"
#include "platform/platform.hpp"
#include "resources/embedded.hpp"

namespace {
bool setup_done = false;
bool setup_ok = false;

// Tries Direct3D 7, then OpenGL, at the same size and refresh rate. Screen_Hertz must be set
// before the call.
bool OpenWindow() {
  T_DebugLog::NewPrint("Graphic Drivers Initialization");
  plat::SetGraphicsDriver(plat::D3D7Driver2D(), 2);
  if (plat::Graphics(Screen_Width, Screen_Height, 0, Screen_Hertz, 0)) return true;
  T_DebugLog::NewPrint("D3D7 Not Initialized: Choosing GL");
  plat::SetGraphicsDriver(plat::GLDriver2D(), 2);
  if (plat::Graphics(Screen_Width, Screen_Height, 0, Screen_Hertz, 0)) return true;
  T_DebugLog::NewPrint("GL Not Initialized: Graphics unable to initialize");
  return false;
}
}  // namespace

bool ModuleInit_Setup() {
  if (!ModuleInit_FirstRun(setup_done)) return setup_ok;
  // The file is registered before the thread below starts, because that thread opens it by its
  // incbin:: name.
  const res::Blob table = res::Example01Xml();
  plat::IncbinAdd("example_01.xml", table.data, table.size);
  // The texts are read while the window opens: neither needs the other, and both take a while.
  std::future<void> texts = std::async(std::launch::async, [] {
    ModuleInit_Locale();
    LoadLocaleFile("incbin::example_01.xml");
  });
  ModuleInit_Projection();
  ModuleInit_Display();
  ModuleInit_DataFolder();
  ModuleInit_DebugLog();
  Screen_Hertz = Monitor_Hertz(0);
  const bool window = OpenWindow();
  // Waited for even when the window failed, so the thread is over before start-up returns. An
  // exception thrown while loading the texts comes out here.
  texts.get();
  if (!window) {
    setup_ok = false;
    return false;
  }
  plat::SetWindowTitle("QVX");
  plat::SetWindowIcon(plat::LoadPixmapPNG("qvx-icon.png"));
  int ox, oy;
  ProjectionMatrix::CentringOrigin(ox, oy);
  ProjectionMatrix::Design_Width = Screen_Width;
  ProjectionMatrix::Design_Height = Screen_Height;
  plat::SetOrigin(static_cast<float>(ox), static_cast<float>(oy));
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetMaskColor(0, 0, 0);
  plat::SetClsColor(0, 0, 0);
  plat::SeedRnd(plat::MilliSecs());
  T_DebugLog::NewPrint("Projection Matrix initialization");
  setup_ok = true;
  return true;
}

void ResetSetupForTests() {
  setup_done = false;
  setup_ok = false;
}

bool ExitRequested() { return plat::KeyDown(plat::KEY_ESCAPE) || plat::AppTerminate(); }

int RunDueSteps() {
  T_FixedStepAndTween& step = *Current_FixedStep;
  step.CalculateStep();
  int steps = 0;
  // At most one second of game time before a draw: when steps cost more than their 5 ms, or after a
  // long stop, the game slows down instead of catching up forever without a frame.
  while (step.FrequencyNotReached() && steps < step.UPDATE_FREQUENCY) {
    plat::NewInputStep();
    Current_StateManager->HandleEvents();
    Current_StateManager->Update_Me();
    step.Update_execTime();
    ++steps;
  }
  step.DropBacklog();
  return steps;
}

void DrawFrame() {
  // Fitting to the surface comes before any drawing; the bars come last, so they cover whatever
  // the state drew over the margins.
  ProjectionMatrix::FollowSurface();
  Current_FixedStep->GetTween();
  Current_StateManager->DrawMe();
  ProjectionMatrix::DrawLetterbox();
}

void PresentFrame() {
  // Clearing after the flip lets the next frame start from the clear colour.
  plat::Flip(1);
  plat::Cls();
}

int RunMainLoopPass() {
  const int steps = RunDueSteps();
  DrawFrame();
  PresentFrame();
  return steps;
}

void RunMainLoop() {
  while (!ExitRequested()) RunMainLoopPass();
}
