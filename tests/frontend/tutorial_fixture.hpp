#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/text/locale.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"
#include "frontend/help_arrow.hpp"
#include "frontend/tutorial_script.hpp"
#include "gameplay/board_fixture.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/level_config.hpp"
#include "support/headless.hpp"

using testenv::OnScreen;

// The real gameplay state on the state stack with the game's tutorial script registered; the
// configuration screen that follows a level is a recording stand-in.
class TutorialScriptTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Lista_Objetos.Clear();
    testenv::StartStates();
    T_Global_Objects::Me->Store_MousePointer(T_mousePointer::CreateMousePointer());
    Lista_Objetos.Clear();
    ModuleInit_TutorialStepScroller();
  }
  void TearDown() override {
    T_Tutorial::Me.reset();
    if (T_Global_Objects::Me) T_Global_Objects::Me->Tutorial_End();
    Current_PantallaEndLevel.reset();
    Current_BotonEmpezarNivel.reset();
    BoardTest::TearDown();
  }

  static std::shared_ptr<T_GameState_GamePlay> Start(int pieces = 3, int people = 3, int envy = 0) {
    auto s = T_GameState_GamePlay::CreateMe(pieces, people, envy);
    Current_StateManager->ChangeState(s);
    return s;
  }
  static void Press(const T_Objeto& o) {
    MoveTo(o.X, o.y);
    plat::script::SetButton(1, true);
    testenv::RunSteps(3);
    plat::script::SetButton(1, false);
    testenv::RunSteps(1);
  }
  // A level with the offer accepted: the 46 steps loaded and step 1 shown.
  std::shared_ptr<T_GameState_GamePlay> Accept(int envy = 0, int pieces = 3, int people = 3) {
    T_profile::Me->byte_Tutorial = 1;
    auto s = Start(pieces, people, envy);
    const auto ask = OnScreen<T_Ventana_YesNo_Check>();
    if (ask.empty() || ask[0]->MyButtons.empty()) return s;
    Press(*ask[0]->MyButtons[0]);
    return s;
  }
  // The same in the given language, on a fresh level, as a player who starts again sees it.
  std::shared_ptr<T_GameState_GamePlay> AcceptIn(const std::string& lang, int envy = 0, int pieces = 3,
                                                 int people = 3) {
    SetLocale(lang);
    T_Tutorial::Me.reset();
    T_Global_Objects::Me->Tutorial_End();
    Lista_Objetos.Clear();
    ForgetBoard();
    return Accept(envy, pieces, people);
  }
  // Shows step n (1-based) as the tutorial would, the current one put away first.
  static void Show(int n) {
    auto& t = *T_Tutorial::Me;
    if (const auto cur = t.ActiveStep()) cur->DeActivate();
    t.Active_Step_Index = n - 1;
    t.StartStep();
  }
  static int Index() { return T_Tutorial::Me ? T_Tutorial::Me->Active_Step_Index : -1; }
};
