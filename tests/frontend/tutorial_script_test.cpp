#include "frontend/tutorial_script.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/setup.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/word_wrap.hpp"
#include "gameplay/envy_icon.hpp"
#include "gameplay/event_invention.hpp"
#include "gameplay/objectives.hpp"
#include "tutorial_fixture.hpp"

namespace {

std::vector<std::shared_ptr<T_Ventana_Default>> Windows() {
  std::vector<std::shared_ptr<T_Ventana_Default>> out;
  for (const auto& o : Lista_Objetos.Snapshot())
    if (auto w = std::dynamic_pointer_cast<T_Ventana_Default>(o)) out.push_back(w);
  return out;
}

TEST_F(TutorialScriptTest, AcceptingLoadsTheFortySixStepsAndShowsTheFirst) {
  Accept();
  ASSERT_TRUE(T_Tutorial::Me);
  const auto& steps = T_Tutorial::Me->List_TutorialSteps;
  ASSERT_EQ(steps.Count(), 46);
  for (int i = 0; i < 46; ++i) EXPECT_EQ(steps.ValueAtIndex(i)->StepTitle, "Tut_step_" + std::to_string(i + 1) + "_Title");
  EXPECT_TRUE(std::dynamic_pointer_cast<T_Tutorial_Step_1>(steps.First()));
  EXPECT_TRUE(std::dynamic_pointer_cast<T_Tutorial_Step_46>(steps.Last()));
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
  EXPECT_TRUE(OnScreen<T_Ventana_YesNo_Check>().empty());

  const auto windows = OnScreen<T_Ventana_TutorialStep_continue>();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->X, 534.0f);
  EXPECT_EQ(windows[0]->y, 300.0f);
  EXPECT_EQ(windows[0]->MyWidth, 400.0f);

  const auto& browser = T_Global_Objects::Me->Tut_step_scroller;
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->X, 700.0f);
  EXPECT_EQ(browser->y, 550.0f);
  EXPECT_EQ(browser->Number_Actual->MyTexto, "0");
  EXPECT_EQ(browser->Number_Total->MyTexto, "/46");
  EXPECT_NE(std::find(printed.begin(), printed.end(), "tut loader creado"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "T_Tutorial_Loader: start step del child cargado"),
            printed.end());
}

TEST_F(TutorialScriptTest, OnlyTheWaitingStepsRefuseTheForwardArrow) {
  Accept();
  ASSERT_TRUE(T_Tutorial::Me);
  for (int n = 1; n <= 46; ++n) {
    const bool waits = n == 17 || n == 18 || n == 19 || n == 37 || n == 38 || n == 42;
    EXPECT_EQ(T_Tutorial::Me->List_TutorialSteps.ValueAtIndex(n - 1)->Allow_Forward_scroll, waits ? 0 : 1) << n;
  }
}

TEST_F(TutorialScriptTest, StepThreePointsAtBothMoneysWithLeftLabels) {
  Accept();
  Show(3);
  const auto arrows = OnScreen<T_Help_Arrow>();
  ASSERT_EQ(arrows.size(), 2u);
  const auto& market = *Current_Mercado->Texto_MarketMoney;
  const auto& player = *Current_Mercado->Texto_PlayerMoney;
  EXPECT_EQ(arrows[0]->Orig_x, market.X);
  EXPECT_EQ(arrows[0]->Orig_y, market.y);
  EXPECT_EQ(arrows[1]->Orig_x, player.X + 20);
  EXPECT_EQ(arrows[1]->Orig_y, player.y);
  for (const auto& a : arrows) {
    EXPECT_EQ(a->Angulo, 290.0f);
    EXPECT_EQ(a->DistanceMovement, 30.0f);
    ASSERT_TRUE(a->HelpText);
    EXPECT_EQ(a->HelpText->MyAlignment, -1);
  }
  EXPECT_EQ(arrows[0]->HelpText->MyTexto, GetLocaleText("MarketMoney", ""));
  EXPECT_EQ(arrows[0]->HelpText->XcoordOffset, -30.0f);
  EXPECT_EQ(arrows[0]->HelpText->YcoordOffset, 50.0f);
  EXPECT_EQ(arrows[1]->HelpText->YcoordOffset, 30.0f);
  testenv::RunSteps(2);
  DrawFrame();
  testenv::Screenshot("tutorial_step_03");
}

// Window centre and width, and the picture window, of the steps that are not the default.
TEST_F(TutorialScriptTest, StepWindowsAndPictures) {
  Accept();
  const struct {
    int step;
    float x, y, width;
    int pictures;  // picture windows
    float px, py;
  } cases[] = {
      {16, 534, 300, 400, 1, 147.5f, 300},
      {17, 534, 300, 400, 0, 0, 0},
      {30, 266, 400, 800 / 1.5f, 0, 0, 0},
      {34, 266, 150, 800 / 1.5f, 0, 0, 0},
      {37, 266, 300, 400, 0, 0, 0},
      {39, 266, 300, 400, 1, 600, 150},
      {40, 400, 200, 800, 0, 0, 0},
      {41, 800 - 800 / 3.8f, 300, 400, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Show(c.step);
    const auto windows = Windows();
    const auto pictures = OnScreen<T_Ventana_Nobutton>();
    ASSERT_EQ(windows.size(), 1u + static_cast<std::size_t>(c.pictures));
    const auto& w = windows[0];
    EXPECT_FLOAT_EQ(w->X, c.x);
    EXPECT_FLOAT_EQ(w->y, c.y);
    EXPECT_FLOAT_EQ(w->MyWidth, c.width);
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(c.pictures));
    if (c.pictures) {
      EXPECT_FLOAT_EQ(pictures[0]->X, c.px);
      EXPECT_FLOAT_EQ(pictures[0]->y, c.py);
      EXPECT_FLOAT_EQ(pictures[0]->MyWidth, 275.0f);
    }
    if (c.step == 16) {
      testenv::RunSteps(2);
      DrawFrame();
      testenv::Screenshot("tutorial_step_16");
    }
  }
}

TEST_F(TutorialScriptTest, StepSeventeenHasOnlyCloseAndWaitsForTheBuild) {
  Accept();
  Show(17);
  ASSERT_TRUE(OnScreen<T_Ventana_TutorialStep_continue>().empty());
  const auto close = OnScreen<T_Ventana_Close>();
  ASSERT_EQ(close.size(), 1u);
  ASSERT_EQ(close[0]->MyButtons.size(), 1u);

  const auto& browser = T_Global_Objects::Me->Tut_step_scroller;
  browser->Next_step();
  EXPECT_EQ(Index(), 16) << "forward is refused while the step waits";
  Press(*close[0]->MyButtons[0]);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Index(), 16);

  T_InventoConjutno_Evento_SetBuildableON::CreateMe(0)->ActivateEvent();
  EXPECT_EQ(Index(), 17);
  EXPECT_EQ(OnScreen<T_Ventana_Close>().size(), 1u) << "step 18 shows";
  EXPECT_EQ(browser->Number_Actual->MyTexto, "17");
}

// Each hook moves the tutorial only from the one index it waits at.
TEST_F(TutorialScriptTest, AdvanceRules) {
  Accept();
  auto end_screen = std::make_shared<T_PantallaEndLevel>();
  const struct {
    const char* hook;
    int from, to;
  } cases[] = {
      {"build", 16, 17}, {"build", 15, 15}, {"build", 17, 17}, {"build", 0, 0},
      {"roll-up", 17, 18}, {"roll-up", 16, 16}, {"roll-up", 18, 18}, {"roll-up", 44, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hook) + " at " + std::to_string(c.from));
    Show(c.from + 1);
    if (std::string(c.hook) == "build") T_InventoConjutno_Evento_SetBuildableON::CreateMe(0)->ActivateEvent();
    else end_screen->StartEndLevelTutorial();
    EXPECT_EQ(Index(), c.to);
  }
}

TEST_F(TutorialScriptTest, TheEndLevelStepsHoldItsContinueButtonUntilStepThirtySeven) {
  Accept();
  T_Boton_Terminar_Nivel::Me = T_Boton_Terminar_Nivel::createmeEndLevel(400, 500);
  for (int n = 19; n <= 36; ++n) {
    T_Boton_Terminar_Nivel::Me->Usable = 1;
    Show(n);
    EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 0) << n;
  }
  Show(37);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
  // Going back from 37 locks it again, so the screen cannot be left mid-tutorial.
  T_Tutorial::Me->ChangeTutorialStep(0);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 0);
}

TEST_F(TutorialScriptTest, TheConfigurationStepsHoldTheStartButtonUntilStepFortyTwo) {
  Accept();
  Current_BotonEmpezarNivel = T_BotonEmpezarNivel::createEmpezar(400, 500);
  for (int n = 38; n <= 41; ++n) {
    Current_BotonEmpezarNivel->Usable = 1;
    Show(n);
    EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 0) << n;
  }
  Show(42);
  EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 1);
}

TEST_F(TutorialScriptTest, TheCupWindowLeavesTheHeldButtonLocked) {
  Accept();
  T_Boton_Terminar_Nivel::Me = T_Boton_Terminar_Nivel::createmeEndLevel(400, 500);
  const struct {
    int step;
    int usable_after;
  } cases[] = {{18, 1}, {19, 0}, {25, 0}, {36, 0}, {37, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Show(c.step);
    const auto cup = T_Ventana_Choose_Objective::createChObj(400, 300);
    T_Boton_Terminar_Nivel::Me->Usable = 0;  // as the cup window's opening left it
    cup->DeleteMe();
    EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, c.usable_after);
  }
}

// Shown where their objects are missing, steps leave their arrows out instead of reading nothing.
TEST_F(TutorialScriptTest, EveryStepShowsWithNoScreenBehindIt) {
  Accept();
  ForgetBoard();
  Lista_Objetos.Clear();
  Current_PantallaEndLevel.reset();
  for (int n = 1; n <= 46; ++n) {
    SCOPED_TRACE(n);
    Show(n);
    const bool fixed_point = n == 39 || n == 40;
    EXPECT_EQ(OnScreen<T_Help_Arrow>().size(), fixed_point ? 1u : 0u);
    EXPECT_EQ(Windows().size(), (n == 16 || n == 39) ? 2u : 1u);
  }
  T_Tutorial::Me->ActiveStep()->DeActivate();
  EXPECT_TRUE(Windows().empty());
}

TEST_F(TutorialScriptTest, StepFortyFivePointsAtTheFirstEnvyIconWhenThereIsOne) {
  Accept();
  Show(45);
  EXPECT_TRUE(OnScreen<T_Help_Arrow>().empty()) << "a level without envy has no icon";
  EXPECT_EQ(Windows().size(), 1u);

  T_Tutorial::Me.reset();
  T_Global_Objects::Me->Tutorial_End();
  Lista_Objetos.Clear();
  ForgetBoard();
  Start(3, 3, 1);
  T_Tutorial_Loader::CreateMe()->Load_Steps();
  T_Tutorial::Me->Active_Step_Index = 44;
  T_Tutorial::Me->StartStep();
  const auto icon = Lista_Personas.First()->Lista_HR_Iconos.First();
  ASSERT_TRUE(icon);
  const auto arrows = OnScreen<T_Help_Arrow>();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0]->Orig_x, icon->X);
  EXPECT_EQ(arrows[0]->Orig_y, icon->y);
  EXPECT_EQ(arrows[0]->Angulo, 260.0f);
  EXPECT_EQ(arrows[0]->HelpText->MyTexto, GetLocaleText("Envy", ""));
}

TEST_F(TutorialScriptTest, AnUnansweredOfferIsDroppedWithItsLevel) {
  T_profile::Me->byte_Tutorial = 1;
  Start();
  ASSERT_EQ(OnScreen<T_Ventana_YesNo_Check>().size(), 1u);
  ASSERT_TRUE(T_Tutorial::Me);
  Current_StateManager->GetActiveState()->Previous_State();
  EXPECT_FALSE(T_Tutorial::Me) << "an empty tutorial would fix envy 1 and block the offer";
  Start();
  EXPECT_EQ(OnScreen<T_Ventana_YesNo_Check>().size(), 1u) << "the next level asks again";

  // The same when the level is won.
  Current_StateManager->GetActiveState()->EndState();
  EXPECT_FALSE(T_Tutorial::Me);
}

TEST_F(TutorialScriptTest, AnAnsweredTutorialSurvivesLeavingTheLevel) {
  Accept();
  Show(5);
  Current_StateManager->GetActiveState()->Previous_State();
  ASSERT_TRUE(T_Tutorial::Me);
  EXPECT_EQ(Index(), 4);
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);
}

// Every tutorial text exists in both languages and fits its window: no word longer than the
// wrap could keep whole, and a window that stays below the screen's height.
TEST_F(TutorialScriptTest, EveryTutorialTextExistsInBothLanguagesAndFits) {
  std::vector<std::string> tags = {"Tut_step_16_screnshot_1", "Tut_step_39_screnshot_2", "Matches", "Keys",
                                   "Maximumhappiness", "MarketMoney", "YourMoney", "Market", "Pieces", "Price",
                                   "Stocknumber", "ConstructionZone", "BuyButton", "SellButton", "Envy",
                                   "Title_Tut_Ask", "Cont_Tut_Ask"};
  for (int n = 1; n <= 46; ++n) {
    tags.push_back("Tut_step_" + std::to_string(n) + "_Title");
    tags.push_back("Tut_step_" + std::to_string(n));
  }
  for (const auto& tag : tags) {
    SCOPED_TRACE(tag);
    const std::string en = GetLocaleText(tag, "en"), es = GetLocaleText(tag, "es");
    EXPECT_NE(es.rfind("@", 0), 0u) << "missing in Spanish";
    EXPECT_NE(en.rfind("@", 0), 0u) << "missing in English";
    if (tag.rfind("Tut_step_", 0) == 0) {
      EXPECT_NE(en, es) << "the English falls back to the Spanish";
    }
    for (const std::string& text : {en, es}) {
      std::size_t word = 0;
      for (const char ch : text + " ") {
        if (ch == ' ') word = 0;
        else EXPECT_LE(++word, 16u) << text;
      }
      if (tag.rfind("Tut_step_", 0) == 0 && tag.find("Title") == std::string::npos) {
        const T_WrappedText wrapped = WrapWindowText(text, 45);
        EXPECT_LE(wrapped.Lines, 9) << text;
      }
    }
  }
}

// The windows as the player sees them, in both languages: none grows past the screen.
TEST_F(TutorialScriptTest, EveryStepWindowFitsTheScreenInBothLanguages) {
  Accept();
  for (const char* lang : {"en", "es"}) {
    SetLocale(lang);
    for (int n = 1; n <= 46; ++n) {
      SCOPED_TRACE(std::string(lang) + " step " + std::to_string(n));
      Show(n);
      for (const auto& w : Windows()) {
        EXPECT_LE(w->MyHeight, 600.0f);
        if (dynamic_cast<T_Ventana_Nobutton*>(w.get()) == nullptr) {
          EXPECT_LE(w->LinesOfText, 10);
        }
      }
    }
  }
  SetLocale("es");
  Show(39);
  testenv::RunSteps(2);
  DrawFrame();
  testenv::Screenshot("tutorial_step_39_es");
  SetLocale("en");
}

}  // namespace

namespace {

class TutorialConfigTest : public TutorialScriptTest {
 protected:
  void SetUp() override {
    TutorialScriptTest::SetUp();
    testenv::MakeTempDataFolder();
    T_profile::Me->MyFile_name = "1";
    T_profile::Me->byte_GoodPersonQuestions = 0;
  }
  void TearDown() override {
    Arr_KeyButtons = {};
    Current_RelacionesScroller.reset();
    TutorialScriptTest::TearDown();
  }
  // The level before is gone, as its clean-up leaves it.
  static std::shared_ptr<T_GameState_GamePlayCnfg> Arrive() {
    Lista_Objetos.Clear();
    ForgetBoard();
    auto s = T_GameState_GamePlayCnfg::createme();
    Current_StateManager->ChangeState(s);
    return s;
  }
};

TEST_F(TutorialConfigTest, TheConfigurationShowsStepThirtyEightAndLocksStart) {
  Accept();
  Show(37);
  const auto s = Arrive();
  EXPECT_EQ(Index(), 37);
  ASSERT_TRUE(Current_BotonEmpezarNivel);
  EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 0);
  EXPECT_EQ(OnScreen<T_Ventana_TutorialStep_continue>().size(), 1u);
  EXPECT_EQ(T_Global_Objects::Me->Tut_step_scroller->Number_Actual->MyTexto, "37");

  Show(39);
  testenv::RunSteps(2);
  DrawFrame();
  testenv::Screenshot("tutorial_step_39_configuration");
  // The picture window keeps its title on the screen (its frame may touch the edge).
  for (const auto& w : Windows()) EXPECT_GE(w->y - w->MyHeight / 2, -8.0f);
}

TEST_F(TutorialConfigTest, ComingBackToTheConfigurationShowsTheCurrentStepAgain) {
  Accept();
  for (int step = 38; step <= 42; ++step) {
    SCOPED_TRACE(step);
    T_Tutorial::Me->Active_Step_Index = step - 1;
    Lista_Objetos.Clear();
    Arrive();
    EXPECT_EQ(Index(), step - 1);
    EXPECT_EQ(Windows().size(), step == 39 ? 2u : 1u);
    EXPECT_EQ(Current_BotonEmpezarNivel->Usable, step == 42 ? 1 : 0);
  }
}

TEST_F(TutorialConfigTest, StartingFromStepFortyTwoShowsStepFortyThreeWithEnvyOne) {
  Accept();
  T_profile::Me->int_Last_Envidia = 0;
  T_Tutorial::Me->Active_Step_Index = 41;
  const auto s = Arrive();
  ASSERT_EQ(Current_BotonEmpezarNivel->Usable, 1);
  Press(*s->Boton_EmpezarNivel);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlay>(Current_StateManager->GetActiveState()));
  ASSERT_TRUE(Current_Nivel);
  EXPECT_EQ(Current_Nivel->RankingPorPersona, 1);
  EXPECT_EQ(Index(), 42);
  EXPECT_EQ(OnScreen<T_Ventana_TutorialStep_continue>().size(), 1u);
  Show(45);
  EXPECT_EQ(OnScreen<T_Help_Arrow>().size(), 1u) << "envy 1 gives the first person an icon";
  testenv::RunSteps(2);
  DrawFrame();
  testenv::Screenshot("tutorial_step_45");
}

}  // namespace
