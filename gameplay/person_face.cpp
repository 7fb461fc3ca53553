/*
 * Links a person to a face in two stages. The face is first made empty at the person's position,
 * then coloured, assembled and given its mood once colour and happiness are known. The mouth takes
 * the raw happiness values, while brows and lids take a percentage.
 */
#include <cstdint>

#include "gameplay/achievement_background.hpp"
#include "gameplay/face.hpp"
#include "gameplay/person.hpp"
#include "platform/strings.hpp"

// Every call from a person to its face lives here.

void Persona_MakeFace(T_Persona& person) { person.MyCara = T_cara::createCara(person.X, person.y); }

void Persona_SetupFace(T_Persona& person) {
  const auto& face = person.MyCara;
  if (!face) return;
  face->SetupColors(person.Prns_Color_R, person.Prns_Color_G, person.Prns_Color_B);
  face->CreateRandom();
  if (face->Parte_Boca) face->Parte_Boca->Mood_TristeFeliz(person.Felicidad, person.FelicidadMax);
  // Whole percent in a byte: 5 of 12 is passed as 41.
  const auto p = static_cast<std::uint8_t>(plat::FloatToInt(person.Get_Felcidad_Porcentaje(0)) & 0xFF);
  if (face->Parte_Ceja) face->Parte_Ceja->NewAngulo(face->GetRotation_Ceja_Der(p));
  if (face->Parte_Ceja_izk) face->Parte_Ceja_izk->NewAngulo(face->GetRotation_Ceja_Izk(p));
  if (const auto& lid = face->Parte_ParpadoInf) {
    lid->y = face->GetPosition_ParpadoInf_Der(p);
    // Stored after the move so that the new height becomes the lid's remembered one.
    lid->StoreOldProperties();
  }
  if (const auto& lid = face->Parte_ParpadoInf_izk) {
    lid->y = face->GetPosition_ParpadoInf_Izk(p);
    lid->StoreOldProperties();
  }
  if (Current_AchievementBackground) Current_AchievementBackground->ListaCaras.AddLast(face);
}
