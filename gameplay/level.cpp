/*
 * Supplies the random number helpers, the difficulty and money formulas, and the level object with
 * its counters and on-screen texts. T_Nivel::CreateMe derives the market money and the time bonus
 * from the difficulty, so that is worked out first. During play NextTurn counts the builds that
 * used parts, while Update_Me lowers the time bonus at each tick of its timer until it reaches
 * zero or the timer is stopped.
 */
#include "gameplay/level.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/core/timer.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

// --- T_Random ---

std::shared_ptr<T_Random> T_Random::Create(double) {
  auto r = std::make_shared<T_Random>();
  // The start value comes from the millisecond clock, whatever argument the caller passes.
  r->seed = r->last = static_cast<double>(plat::MilliSecs());
  return r;
}

double T_Random::getnumber() {
  // A multiplicative generator: each value is made from the one before, so 1 is followed by 16807.
  // The product stays below 2^53 once last is under the modulus, so the double holds it exactly. A
  // last of 0 would stay 0.
  last = std::fmod(16807.0 * last, 2147483647.0);
  return last / 2147483646.0;
}

double T_Random::RndDouble(double a, double b) { return a + getnumber() * (b - a); }

int T_Random::Rnd(double a, double b) {
  const double v = a + (b - a) * getnumber();
  char text[64];
  std::snprintf(text, sizeof text, "%.17f", v);
  const char* point = std::strchr(text, '.');
  // Rounds by the first decimal digit of the printed value: 2.49 has a 4 and gives 2, 2.5 has a 5
  // and gives 3.
  const int digit = point && point[1] ? point[1] - '0' : 0;
  return plat::FloatToInt(digit < 5 ? std::floor(v) : std::ceil(v));
}

// --- T_rand_shuffle ---

std::shared_ptr<T_rand_shuffle> T_rand_shuffle::createme(const std::vector<int>& array) {
  auto s = std::make_shared<T_rand_shuffle>();
  s->MyArray = array;
  return s;
}

// Fills the array with values from 0 to len - 1, letting a value occur twice at most. For len 3, 0
// 0 2 is possible but 0 0 0 is not.
void T_rand_shuffle::Create_random_array(int len) {
  if (len < 0) len = 0;
  MyArray.resize(static_cast<std::size_t>(len), 0);
  Max_lenght = len;
  for (int i = 0; i < len; ++i) {
    int v;
    for (;;) {
      v = plat::Rand(0, len - 1);
      int seen = 0;
      for (int j = 0; j < i; ++j)
        if (MyArray[static_cast<std::size_t>(j)] == v) ++seen;
      // A value already placed twice is drawn again. Fewer than len places are filled at this
      // point, so some value is still allowed.
      if (seen < 2) break;
    }
    MyArray[static_cast<std::size_t>(i)] = v;
  }
}

// Deals the array in order and shuffles it after the last entry, so a full pass hands out every
// entry once before the next begins. An empty array gives 0.
int T_rand_shuffle::GetNumber() {
  if (MyArray.empty()) return 0;
  if (ActualIndex < 0 || ActualIndex >= static_cast<int>(MyArray.size())) ActualIndex = 0;
  const int v = MyArray[static_cast<std::size_t>(ActualIndex)];
  ++ActualIndex;
  if (ActualIndex >= Max_lenght || ActualIndex >= static_cast<int>(MyArray.size())) {
    RandomizeArray();
    ActualIndex = 0;
  }
  return v;
}

void T_rand_shuffle::RandomizeArray() {
  const int n = static_cast<int>(MyArray.size());
  for (int i = 0; i <= n - 2; ++i) {
    // Drawing from i onwards, i included, leaves settled places alone and lets an entry keep its
    // own.
    const int j = plat::Rand(i, n - 1);
    std::swap(MyArray[static_cast<std::size_t>(i)], MyArray[static_cast<std::size_t>(j)]);
  }
}

// --- T_Nivel ---

int Nivel_Speedup() { return Current_Nivel && Current_Nivel->speedup > 0 ? Current_Nivel->speedup : 1; }

// Envy counts up to people - 1 at most, and the half is rounded up. Three people, four kinds and
// envy 1 give 2 * (36 + 48 + 1) = 170, so 85; envy 0 gives 85, so 43.
int Nivel_Dificultad(int people, int pieceKinds, int envy) {
  const int ranking = envy >= people ? people - 1 : envy;
  const int p = (ranking + 1) * (12 * people + 12 * pieceKinds + 1);
  return (p + 1) / 2;
}

int Nivel_MaxMoney(int dificultad) {
  // Single precision, as the money range and the time bonus have always been computed.
  const float v = static_cast<float>(dificultad) * 1.9f;
  // Rounded up: difficulty 43 gives about 81.7, so 82.
  return plat::FloatToInt(std::ceil(v));
}

std::shared_ptr<T_Nivel> T_Nivel::CreateMe(int turns, int people, int pieceKinds, int envy) {
  auto n = std::make_shared<T_Nivel>();
  n->Turnos = turns;
  // Any nonzero value here lets CalculateRelationPoints apply the envy rule; just the low eight
  // bits of envy are kept.
  n->PermitirCalculodeRelaciones = static_cast<std::uint8_t>(envy & 0xFF);
  plat::Print("Creacion de nivel, perimitir relaciones: " + std::to_string(envy));
  n->cantPersonas = people;
  n->catPiezaspPersona = pieceKinds;
  n->createTextos();
  n->Preload_Images();
  n->RankingPorPersona = envy >= people ? people - 1 : envy;
  n->Dificultad = Nivel_Dificultad(people, pieceKinds, envy);
  n->Random = T_Random::Create(0);
  // Difficulty 43 gives a range from 10 to 82.
  n->MarketMoney = plat::Rand(n->Dificultad / 4, Nivel_MaxMoney(n->Dificultad));
  // Has to run before init_TimerBonus, which reads speedup to set the bonus.
  n->checkforSpeedUp();
  n->init_TimerBonus();
  return n;
}

void T_Nivel::createTextos() {
  TextBoxTurnos = T_TextBox_TurnosNivel::createme(static_cast<float>(Screen_Width / 2 - 40), 0.0f);
  TextBoxTurnos->MyTexto = GetLocaleText("Turns", "") + ": " + std::to_string(TurnosUsados);
  // The height is measured at the box's scale, which is then reset to 1; the box moves down by
  // half that height plus 10 before its position is stored.
  plat::SetScale(TextBoxTurnos->Escala, TextBoxTurnos->Escala);
  const float h = TextBoxTurnos->MyEstilo ? TextBoxTurnos->MyEstilo->TextHeight(TextBoxTurnos->MyTexto) : 0.0f;
  plat::SetScale(1, 1);
  TextBoxTurnos->y += h / 2.0f + 10.0f;
  TextBoxTurnos->StoreOldProperties();

  Text_PlayerScore = T_TextBox_PuntajeNivel::createme(20.0f, 30.0f);
  Text_PlayerScore->MyAlignment = -1;
  const int score = T_profile::Me ? T_profile::Me->Player_Score : 0;
  Text_PlayerScore->MyTexto = GetLocaleText("Score", "") + ": " + std::to_string(score);
}

void T_Nivel::Preload_Images() { Preloaded_BlckScreen = plat::LoadImage("blackscreen.png"); }

void T_Nivel::checkforSpeedUp() {
  // A switch between two speeds: 1 becomes 3, and any other value becomes 1.
  if (T_profile::Me && T_profile::Me->byte_SpeedupAble) speedup = speedup == 1 ? 3 : 1;
}

void T_Nivel::init_TimerBonus() {
  Timer_TimeBonus = T_Timer::CreateMe(900, 1);
  Puntos_TimeBonus = Nivel_MaxMoney(Dificultad);
  // At triple speed the starting bonus is divided by 1.5: difficulty 85 gives 162, reduced to 108.
  if (speedup == 3) Puntos_TimeBonus = plat::FloatToInt(static_cast<float>(Puntos_TimeBonus) / 1.5f);
  const float x = static_cast<float>(Screen_Width / 2 + 140);
  Text_TimeBonusText = T_TextBox_PuntajeNivel::createme(x, 30.0f);
  Text_TimeBonusText->MyTexto = GetLocaleText("TimeBonus", "");
  Text_TimeBonusText_Numb = T_TextBox_PuntajeNivel::createme(x, 60.0f);
  Text_TimeBonusText_Numb->MyTexto = std::to_string(Puntos_TimeBonus);
}

// Turnos goes down and TurnosUsados up together, but the text shows the turns used. Nothing here
// ends the level when Turnos runs out.
void T_Nivel::NextTurn() {
  --Turnos;
  ++TurnosUsados;
  if (TextBoxTurnos) TextBoxTurnos->MyTexto = GetLocaleText("Turns", "") + ": " + std::to_string(TurnosUsados);
}

// The score text is rebuilt with its label, while the bonus has its label in a separate box and
// just the number changes. Other kinds are ignored.
void T_Nivel::UpdateText(const std::string& kind, const std::string& text) {
  if (kind == "Score") {
    if (Text_PlayerScore) Text_PlayerScore->MyTexto = GetLocaleText("Score", "") + ": " + text;
  } else if (kind == "TimeBonus") {
    if (Text_TimeBonusText_Numb) Text_TimeBonusText_Numb->MyTexto = text;
  }
}

void T_Nivel::Update_Me() {
  if (!Timer_TimeBonus || !Timer_TimeBonus->HasTicked()) return;
  if (Puntos_TimeBonus != 0) {
    // A bonus of 2 falls to 1 and then 0 on two ticks; the third tick switches the timer off.
    --Puntos_TimeBonus;
    UpdateText("TimeBonus", std::to_string(Puntos_TimeBonus));
  } else {
    Timer_TimeBonus->DeActivate();
  }
}

// The bonus points keep the value they have reached.
void T_Nivel::StopBonusTimer() {
  if (Timer_TimeBonus) Timer_TimeBonus->DeActivate();
}
