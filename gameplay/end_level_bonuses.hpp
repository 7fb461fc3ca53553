#pragma once
#include <string>

// The four bonuses of a finished level, from the level's figures. The arithmetic is part of the
// game's balance: single-precision steps where noted, truncation toward zero.

// (points to reach maximum happiness / parts used) x trunc(difficulty / 1.8), both in single precision.
int Bonus_Inventor(int dificultad, int puntosParaFelMax, int piezasUsadas, int matches);
// (inventor / (penalty points + 1)) x (difficulty / (difficulty / 2.1)), in double; below 1 gives 0.
// The inventor bonus is read back from the text the screen shows.
int Bonus_Diplomat(const std::string& inventorShown, int penalizados, int dificultad, int rankingPorPersona);
// Market gain x ceil(difficulty / 45); a loss gives 0.
int Bonus_Merchant(int dineroGanado, int dineroGastado, int dificultad);
