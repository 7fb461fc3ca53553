#pragma once
#include <memory>

#include "framework/core/objeto.hpp"

class T_DummyImageCopy_forFX;

// The overlay of an envy icon, tinted in the envied person's colour.
class T_Image_Whitecirclesmall1 : public T_Objeto {
 public:
  std::shared_ptr<T_DummyImageCopy_forFX> MydummyImage;
  static std::shared_ptr<T_Image_Whitecirclesmall1> createme(const T_Objeto& icon);
};

// One envied person, shown under the envious one.
class T_Icon_Haterank : public T_Objeto {
 public:
  std::shared_ptr<T_Image_Whitecirclesmall1> Mylightcolor;
  int id_pers = 0;

  static std::shared_ptr<T_Icon_Haterank> CreateMe(float x, float y, int r, int g, int b);
  void init();
  void SetMeBlinking(int t);
  void CheckMywidth();
};
