/*
 * Turns a finished level's figures into whole-number bonuses without keeping any state; the
 * inventor bonus must be on the screen before the diplomat one is worked out from its text.
 */
#include "gameplay/end_level_bonuses.hpp"

#include "platform/mathx.hpp"
#include "platform/strings.hpp"

int Bonus_Inventor(int dificultad, int puntosParaFelMax, int piezasUsadas, int matches) {
  // No parts used means nothing to divide by: no inventor points rather than an endless bonus.
  if (matches < 1 || piezasUsadas < 1) return 0;
  const float q = static_cast<float>(puntosParaFelMax) / static_cast<float>(piezasUsadas);
  const int k = plat::FloatToInt(static_cast<float>(dificultad) / 1.8f);
  const float bonus = q * static_cast<float>(k);
  return plat::FloatToInt(bonus);
}

int Bonus_Diplomat(const std::string& inventorShown, int penalizados, int dificultad, int rankingPorPersona) {
  if (rankingPorPersona <= 0) return 0;
  const double divisor = static_cast<double>(penalizados) + 1.0;
  if (divisor <= 0.0 || dificultad <= 0) return 0;
  const double i = static_cast<double>(plat::StringToFloat(inventorShown));
  const double d = static_cast<double>(dificultad);
  // The difficulty cancels out and leaves a factor of about 2.1: an inventor bonus of 22 with 1
  // penalty point gives 11 x 2.1 = 23.1, so 23.
  const int bonus = plat::FloatToInt((i / divisor) * (d / (d / static_cast<double>(2.1f))));
  return bonus < 1 ? 0 : bonus;
}

int Bonus_Merchant(int dineroGanado, int dineroGastado, int dificultad) {
  const double gain = static_cast<double>(dineroGanado) - static_cast<double>(dineroGastado);
  // The factor climbs in steps: a gain of 30 stays 30 at difficulty 45 and becomes 60 at 46.
  const int bonus = plat::FloatToInt(gain * plat::Ceil(static_cast<double>(dificultad) / 45.0));
  return bonus < 0 ? 0 : bonus;
}
