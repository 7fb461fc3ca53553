#pragma once
#include <memory>
#include <vector>

// The virtual screen every coordinate of the game is in.
inline int Screen_Width = 800;
inline int Screen_Height = 600;
inline int Screen_Depth = 0;
inline int Screen_Hertz = 0;

// Maps the virtual screen onto the real window or full screen: a projection with the surface's
// aspect ratio, the virtual screen centred in it, black bars over the margins.
class ProjectionMatrix {
 public:
  static inline int Projection_Width = 0, Projection_Height = 0;
  static inline int Virtual_Width = 0, Virtual_Height = 0;
  static inline int Design_Width = 0, Design_Height = 0;

  static void DeActivate_scale();  // one unit is one real pixel, origin (0, 0)
  static void ReActivate_Scale();
  static void SetScale(int w, int h);
  static void SetLetterbox(int w, int h);
  static void DrawLetterbox();
  static float Width() { return static_cast<float>(Virtual_Width); }
  static float Height() { return static_cast<float>(Virtual_Height); }
  static float CenterX() { return static_cast<float>(Projection_Width / 2); }
  static float CenterY() { return static_cast<float>(Projection_Height / 2); }
  // The origin that puts virtual (0, 0) on the top-left corner of the centred area.
  static void CentringOrigin(int& x, int& y);
  // A w by h design screen, letterboxed and centred on the surface as it is now.
  static void FitDesign(int w, int h);
  // Once per frame: when the surface's real size changed since the last frame (a window manager
  // granting or ending the full screen after the switch), fits the design screen to it again.
  static void FollowSurface();
  static inline int Surface_Width = 0, Surface_Height = 0;  // as the last frame saw it
  static void Reset();  // for tests
};

// One saved copy of the whole render state.
class RenderState {
 public:
  float Alpha = 1;
  int Blend = 0;
  int ClsColor_R = 0, ClsColor_G = 0, ClsColor_B = 0;
  int Color_R = 0, Color_G = 0, Color_B = 0;
  float Handle_X = 0, Handle_Y = 0;
  std::shared_ptr<void> ImageFont;
  float LineWidth = 1;
  int MaskColor_R = 0, MaskColor_G = 0, MaskColor_B = 0;
  float Origin_X = 0, Origin_Y = 0;
  float Rotation = 0;
  float Scale_X = 1, Scale_Y = 1;
  int Viewport_X = 0, Viewport_Y = 0, Viewport_Width = 0, Viewport_Height = 0;

  static void Push();
  static void Pop();
};

inline std::vector<RenderState> RenderState_Stack;

// Switches between the 800 x 600 window and the full screen at desktop size. A mode that cannot be
// opened leaves the previous one as it was.
void ChangeScreenMode(int fullScreen);

void ModuleInit_Projection();
