#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.hpp"

class T_TextBox;
class T_Timer;

// A seeded 16807 generator. Every level owns one; nothing draws from it.
class T_Random {
 public:
  double seed = 0.0;
  double last = 0.0;

  static std::shared_ptr<T_Random> Create(double seed);  // seeds from the clock; the argument is unused
  void setseed(double d) { seed = d; }
  double getnumber();
  double RndDouble(double a, double b);
  int Rnd(double a, double b);
};

// The sequence need kinds are drawn from: each value at most twice, reshuffled once used up.
class T_rand_shuffle {
 public:
  std::vector<int> MyArray;
  int ActualIndex = 0;
  int Max_lenght = 7;

  static std::shared_ptr<T_rand_shuffle> createme(const std::vector<int>& array);
  void Create_random_array(int len);
  int GetNumber();
  void RandomizeArray();
  void change_Array(const std::vector<int>& array) { MyArray = array; }
};

// The level being played: its settings, difficulty, market money, statistics and time bonus.
class T_Nivel {
 public:
  int Turnos = 4;
  int TurnosUsados = 0;
  int Dificultad = 0;
  std::uint8_t PermitirCalculodeRelaciones = 0;
  int cantPersonas = 0;
  int catPiezaspPersona = 0;
  std::shared_ptr<T_Random> Random;
  std::shared_ptr<T_TextBox> TextBoxTurnos;
  std::shared_ptr<T_TextBox> Text_PlayerScore;
  int PiezasCompradas = 0;
  int PiezasVendidas = 0;
  int DineroGastado = 0;
  int DineroGanado = 0;
  int NecesidadesenTotal = 0;
  int MatchesEntotal = 0;
  int MatchesqueSuperaronelMaximo = 0;
  int PiezasUsadasenTotal = 0;
  int PuntosPenalizadosenTotal = 0;
  int PuntosParaFelMax = 0;
  int RankingPorPersona = 1;
  int speedup = 1;
  plat::Image Preloaded_BlckScreen;
  int MarketMoney = 0;
  std::shared_ptr<T_Timer> Timer_TimeBonus;
  int Puntos_TimeBonus = 0;
  std::shared_ptr<T_TextBox> Text_TimeBonusText;
  std::shared_ptr<T_TextBox> Text_TimeBonusText_Numb;

  static std::shared_ptr<T_Nivel> CreateMe(int turns, int people, int pieceKinds, int envy);
  void createTextos();
  void init_TimerBonus();
  void checkforSpeedUp();
  void Preload_Images();
  void NextTurn();
  void UpdateText(const std::string& kind, const std::string& text);
  void Update_Me();
  void StopBonusTimer();
};

inline std::shared_ptr<T_Nivel> Current_Nivel;

// The level's speed-up factor, 1 when there is no level.
int Nivel_Speedup();

// Difficulty and the time-bonus start, as the level record computes them.
int Nivel_Dificultad(int people, int pieceKinds, int envy);
int Nivel_MaxMoney(int dificultad);  // ceiling of dificultad x 1.9 in single precision
