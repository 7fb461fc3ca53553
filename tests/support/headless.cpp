/*
 * Lets tests run the game's framework without a display. OpenScreen provides a window with known
 * drawing state, StartStates builds the fixed step and the state manager, and RunSteps then
 * advances virtual time and returns what was drawn. RunSteps reads Current_FixedStep, so that must
 * exist first.
 */
#include "support/headless.hpp"

#include <cstdlib>
#include <filesystem>

#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/objeto.hpp"
#include "framework/core/setup.hpp"
#include "framework/core/timer.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/text/locale.hpp"
#include "platform/platform.hpp"
#include "resources/embedded.hpp"

namespace testenv {

void OpenScreen(int w, int h) {
  // The final 0 keeps a video driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  plat::SetGraphicsDriver(plat::GLDriver2D(), 2);
  // A window of the right size is reused, and only the drawing state below is reset.
  if (!plat::GraphicsOpen() || plat::GraphicsWidth() != w || plat::GraphicsHeight() != h) {
    plat::EndGraphics();
    plat::Graphics(w, h, 0, 60, 0);
  }
  ProjectionMatrix::Reset();
  plat::SetOrigin(0, 0);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetHandle(0, 0);
  plat::SetClsColor(0, 0, 0);
  plat::SetMaskColor(0, 0, 0);
  plat::Cls();
}

std::string MakeTempDataFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qvx-test-XXXXXX").string();
  // mkdtemp replaces the Xs in place, so it needs tmpl's own writable buffer.
  const char* dir = mkdtemp(tmpl.data());
  Data_Folder = std::string(dir ? dir : ".") + "/";
  return Data_Folder;
}

void ResetFramework() {
  FinishBackgroundSaves();  // before the test's folder goes
  Lista_Objetos.Clear();
  Lista_Timers.Clear();
  Current_StateManager.reset();
  Current_MousePointer.reset();
  T_Global_Objects::Me.reset();
  StateManager_Ref.reset();
  Current_FixedStep.reset();
  T_StateManager::FixedStep.reset();
  RenderState_Stack.clear();
  plat::UseVirtualClock(1000);
  plat::script::Enable();
  plat::script::Reset();
}

void StartStates() {
  ResetFramework();
  T_FixedStepAndTween::CreateMe();
  T_StateManager::CreateMe(Current_FixedStep);
  StateManager_Ref = Current_StateManager;
}

void Screenshot(const std::string& name, const plat::Pixmap& frame) {
  std::filesystem::create_directories(QVX_SCREENSHOT_DIR);
  // With no frame given, the whole current screen is captured.
  const plat::Pixmap pm = frame ? frame : plat::ReadPixels(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
  // Light compression: screenshots are there to be looked at, and many tests write several.
  plat::SavePixmapPNG(pm, std::string(QVX_SCREENSHOT_DIR) + "/" + name + ".png", 1);
}

void LoadGameTexts() {
  ResetLocaleForTests();
  ModuleInit_Locale();
  const res::Blob table = res::Example01Xml();
  // Registered first, because the incbin:: path below looks the table up by this name.
  plat::IncbinAdd("example_01.xml", table.data, table.size);
  LoadLocaleFile("incbin::example_01.xml");
}

Frame RunSteps(int n) {
  Frame f;
  // With an update_time of 20, RunSteps(3) moves the clock on by 60; the count returned is the one
  // RunDueSteps reports, not n.
  plat::AdvanceVirtualTime(n * Current_FixedStep->update_time);
  f.steps = RunDueSteps();
  for (const auto& o : Lista_Objetos.Snapshot())
    if (o->Active && o->HasAppearance) f.drawn.push_back(o);
  DrawFrame();
  // Read after drawing and before presenting, so the pixels belong to this frame.
  if (plat::GraphicsOpen()) f.pixels = plat::ReadPixels(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
  PresentFrame();
  return f;
}

}  // namespace testenv
