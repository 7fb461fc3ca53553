#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/animation_manager.hpp"
#include "framework/core/objeto.hpp"
#include "platform/image.hpp"

// A person's face: a random set of part pictures, each a drawable object of its own. Every movable
// part knows the range it moves in, and a happiness percentage maps linearly into each range, which
// gives the face its expression.

// One part of a face.
class T_CaraParte : public T_Objeto {
 public:
  float X_inParent = 0.0f, Y_inParent = 0.0f;
  // The value for percentage p is Max - (Max - Min) * p / 100.
  float Anim_Max_y = 0.0f, Anim_Min_y = 0.0f;
  float Anim_Max_x = 0.0f, Anim_Min_x = 0.0f;
  float Anim_Rot_Max = 0.0f, Anim_Rot_Min = 0.0f;
  std::shared_ptr<T_AnimationManager> animaciones;
  float oldHandle_X = 0.0f, oldHandle_Y = 0.0f;  // the last handle shift made by SetHandleInHead

  // Constructs the part, gives it its animation queue and places it at (x, y) in the draw list.
  static std::shared_ptr<T_CaraParte> createCaraParte(float x, float yy);

  void RestoreHandles();
  void RestoreHandleswithCenter();
  // Resamples the picture to trunc(width) x trunc(height) (at least 1 x 1). A single picture
  // (strip 0) is replaced by a new one, mirrored left-right when mirror is set, with its handle in
  // the middle; a strip (strip 1) is resampled frame by frame in place and keeps its handle.
  void ChangeProportions(float width, float height, std::uint8_t mirror, std::uint8_t strip);
  void SetOriginsInParent();
  // Shifts the image handle by (x, y) - position, so that the part can stand at (x, y) and still be
  // drawn where it was, pivoting about (x, y).
  void SetHandleInHead(float x, float yy);

  void Update_Me() override;
};

// The mouth, with four moods: 0 sad (4-frame strip), 1 happy (4-frame strip), 2 angry, 3 surprised.
class T_CaraParte_Boca : public T_CaraParte {
 public:
  std::array<std::string, 4> Array_FilesPngs;
  std::array<plat::Image, 4> Array_Timagenes;
  int IndexActual = 0;

  static std::shared_ptr<T_CaraParte_Boca> createBoca(float x, float yy);

  // Loads mood's picture: a strip as 4 frames of 43 x 15, otherwise one picture.
  void SetBocaMoodImagen(std::uint8_t mood, const std::string& file, std::uint8_t strip);
  // Shows mood's picture (handle in its middle), frame 0.
  void ChangeMyMood(std::uint8_t mood);
  void UpdateImage(std::uint8_t mood, const plat::Image& image);
  // Sad or happy, and how much, from happiness h of maximum max.
  void Mood_TristeFeliz(int h, int max);
};

class T_cara : public T_Objeto {
 public:
  std::shared_ptr<T_CaraParte> Parte_cabeza;
  std::shared_ptr<T_CaraParte> Parte_Globo;  // right eyeball (the one to the right on screen)
  std::shared_ptr<T_CaraParte> Parte_Pupila;
  std::shared_ptr<T_CaraParte> Parte_ParpadoSup;
  std::shared_ptr<T_CaraParte> Parte_ParpadoInf;
  std::shared_ptr<T_CaraParte> Parte_Ceja;
  std::shared_ptr<T_CaraParte> Parte_NarizInf;
  std::shared_ptr<T_CaraParte_Boca> Parte_Boca;
  std::shared_ptr<T_CaraParte> Parte_Pelo;
  std::shared_ptr<T_CaraParte> Parte_Globo_izk;
  std::shared_ptr<T_CaraParte> Parte_Pupila_izk;
  std::shared_ptr<T_CaraParte> Parte_ParpadoSup_izk;
  std::shared_ptr<T_CaraParte> Parte_ParpadoInf_izk;
  std::shared_ptr<T_CaraParte> Parte_Ceja_izk;
  std::uint8_t C_Pelo_R = 0, C_Pelo_G = 0, C_Pelo_B = 0;  // hair colour, also the brows'

  // The empty face at (x, y); the person sets its colour (the skin) and then calls CreateRandom.
  static std::shared_ptr<T_cara> createCara(float x, float yy);

  void CenterCejasOnHead();
  void RestoreCejasHandles();
  void RestoreCejasHandleswithCenter();
  void MiddHandleCejas();
  void RestoreParpadosHandles();
  void RestoreCejasOldAngle();
  void DefaultCejasAngles();
  void CenterAllPartsHandles();
  void PlaceAllParts();
  void DrawAllParts(float scale);
  void ClearAllPartsAnims();

  // Where a part stands for percentage p (100 and above: brows raised, lids apart; 0: brows
  // lowered, lids towards the middle of the eye; 50 centres the pupils).
  float GetDistance_Cejas(std::uint8_t p);
  float GetDistance_Ceja_Izk(std::uint8_t p);
  float GetPosition_ParpadoSup_Der(std::uint8_t p);
  float GetPosition_ParpadoSup_Izk(std::uint8_t p);
  float GetPosition_ParpadoInf_Der(std::uint8_t p);
  float GetPosition_ParpadoInf_Izk(std::uint8_t p);
  float GetPosition_Pupila_Der_Y(std::uint8_t p);
  float GetPosition_Pupila_Der_x(std::uint8_t p);
  float GetPosition_Pupila_Izk_Y(std::uint8_t p);
  float GetPosition_Pupila_Izk_x(std::uint8_t p);
  float GetRotation_Ceja_Der(std::uint8_t p);
  float GetRotation_Ceja_Izk(std::uint8_t p);

  // Assembles every part at random, in drawing order.
  void CreateRandom();
  void InitCabeza();
  void initGlobos();
  void InitPupilas(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void InitParpados();
  void initCejas(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void initBoca();
  void initNariz();
  void initPelo();
};

void ModuleInit_Cara();
