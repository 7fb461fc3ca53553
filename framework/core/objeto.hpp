#pragma once
#include <memory>
#include <string>

#include "framework/core/tlist.hpp"
#include "platform/image.hpp"

// The base of everything that can be seen. Every placed object is an element of the draw list, whose
// order is the update and draw order.
class T_Objeto : public std::enable_shared_from_this<T_Objeto> {
 public:
  T_Objeto();
  virtual ~T_Objeto() = default;

  float X = 5.0f;
  float y = 5.0f;
  int depth = 0;
  float AlphaTransp = 1.0f;
  int idNumb = 0;
  int Active = 1;
  std::string ImagePath;
  plat::Image My_Imagen;
  int My_Frame = 0;
  int HasAppearance = 0;
  float oldX = 5.0f;
  float OldY = 5.0f;
  float Escala = 1.0f;
  float OldEscala = 1.0f;
  float xOffset = 0.0f, yOffset = 0.0f;
  float xOrigin = 0.0f, yOrigin = 0.0f;
  float Angulo = 0.0f;
  float OldAngulo = 0.0f;
  float OldAlphaTransp = 1.0f;
  int Blendmode;
  int MirroredImageWidth = 0;
  int C_red = 255, C_Green = 255, C_Blue = 255;

  virtual void DrawMe();
  virtual void SpriteLoad(const std::string& path);
  virtual void SpriteChange(const plat::Image& image);
  virtual void SetSpriteHandle(float dx, float dy);
  virtual void SetSpriteOrigin(float x, float yy);
  virtual void DeleteMe();
  virtual void StoreOldProperties();
  virtual void NewEscala(float s);
  virtual void NewAngulo(float a);
  virtual void NewAlpha(float a);
  virtual void NewBlendmode(int m);
  virtual void MirrorImage();
  virtual void SetupColors(int r, int g, int b);
  virtual void Update_Me() {}
  virtual void SetOnCreationProps(float x, float yy, const std::shared_ptr<T_Objeto>& obj);
  virtual void NewCoords(float x, float yy);
  virtual void BeforeDraw() {}

  // Places this object itself (the usual call).
  void SetOnCreationProps(float x, float yy) { SetOnCreationProps(x, yy, shared_from_this()); }
};

// The draw list.
inline TList<T_Objeto> Lista_Objetos;

void ModuleInit_Objetos();
