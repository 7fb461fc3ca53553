#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "board_fixture.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/ui/dialogs.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/objectives.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

using testenv::OnScreen;

// A won level waiting for its end-of-level screen: a level record with known figures (difficulty 49,
// bonuses Inventor 62, Diplomat 130, Merchant 20 and time 15, total 227), the state Continue ends,
// and a profile that has played nothing yet.
class EndLevelTest : public BoardTest {
 protected:
  static constexpr int kTotal = 227;

  void SetUp() override {
    BoardTest::SetUp();
    testenv::MakeTempDataFolder();
    T_profile::Me->MyFile_name = "1";
    T_profile::Me->Player_Score = 500;
    Level(3, 5, 0);
    Current_Nivel->StopBonusTimer();  // the level's end stops it before the screen comes
    auto& n = *Current_Nivel;
    n.Dificultad = 49;
    n.RankingPorPersona = 1;
    n.TurnosUsados = 6;
    n.PiezasCompradas = 9;
    n.PiezasVendidas = 2;
    n.DineroGastado = 20;
    n.DineroGanado = 30;
    n.NecesidadesenTotal = 11;
    n.MatchesEntotal = 1;
    n.MatchesqueSuperaronelMaximo = 4;
    n.PiezasUsadasenTotal = 3;
    n.PuntosParaFelMax = 7;
    n.PuntosPenalizadosenTotal = 0;
    n.Puntos_TimeBonus = 15;
    level_state = std::make_shared<RecordingState>("gameplay");
    T_state_interface::createme(level_state);
  }
  void TearDown() override {
    plat::script::SetKey(plat::KEY_ENTER, false);
    Current_PantallaEndLevel.reset();
    Current_VentanaKeyEarned.reset();
    Current_VentanaChooseObjective.reset();
    T_DebugLog::ClearLog();
    level_state.reset();
    BoardTest::TearDown();
  }

  // Creation as the level's end event does it, then steps until the screen has finished.
  static std::shared_ptr<T_PantallaEndLevel> Screen() { return T_PantallaEndLevel::createme(1000); }
  static bool RunUntil(const std::function<bool()>& done, int maxMs = 30000) {
    for (int t = 0; t < maxMs; t += 5) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  static bool RunToEnd(const std::shared_ptr<T_PantallaEndLevel>& s) {
    return RunUntil([&] { return s->SequenceFinished == 1; });
  }


  std::shared_ptr<RecordingState> level_state;
};
