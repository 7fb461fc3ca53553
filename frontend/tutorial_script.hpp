#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "framework/ui/tutorial_steps.hpp"

class T_Objeto;

// The game's tutorial: 46 steps over one level, its end-of-level screen, the configuration screen
// and the start of the next level. Each step is one row of data; one Activate builds any row.

enum class T_TutWindowKind { Continue, Close };
enum class T_TutButtonLock { None, LockEndLevel, UnlockEndLevel, LockStartLevel, UnlockStartLevel };

// What an arrow points at, looked up when the step is shown; null when it is not on this screen.
using T_TutTarget = std::shared_ptr<T_Objeto> (*)();

// Where on a target the arrow's (dx, dy) start: its position, or for a text the left or right end of
// its line, so that an arrow from the side meets a text of any width.
enum class T_TutAnchor { Position, LeftEnd, RightEnd };

struct T_TutArrowRow {
  T_TutTarget target = nullptr;  // null: (dx, dy) is a fixed point of the screen
  float dx = 0.0f, dy = 0.0f;     // added to the target's anchor
  float angle = 0.0f;
  float distance = 40.0f;
  std::string key;  // "" for no label
  float text_dx = 0.0f, text_dy = 0.0f;
  int alignment = -1;
  T_TutAnchor anchor = T_TutAnchor::Position;
};

struct T_TutPictureRow {
  float x = 0.0f, y = 0.0f;
  std::string picture, titleKey, textKey;
};

struct T_TutStepRow {
  T_TutWindowKind window = T_TutWindowKind::Continue;
  float x = 0.0f, y = 0.0f;
  float width = 0.0f, height = 0.0f;  // 0: the window's own size
  bool pointerAbove = true;
  std::vector<T_TutArrowRow> arrows;
  bool hasPicture = false;
  T_TutPictureRow picture;
  T_TutButtonLock lock = T_TutButtonLock::None;
  int forward = 1;  // Allow_Forward_scroll: 0 where the step waits for the game
};

inline constexpr int TutorialStep_Count = TutStep::Count;

// The row of a step (1 to 46), for the screen size of now.
T_TutStepRow TutorialStep_Row(int step);

// Builds a row's window, arrows, picture and lock and hands them to the step.
void TutorialStep_Activate(T_Tutorial_Step& step, int number);

template <int N, class Self>
class T_Tutorial_Step_Script : public T_Tutorial_Step {
 public:
  static std::shared_ptr<Self> createme(const std::string& title) {
    auto s = std::make_shared<Self>();
    s->StepNumber = N;
    s->Allow_Forward_scroll = TutorialStep_Row(N).forward;
    s->Init(title, T_Tutorial::Me);
    return s;
  }
  void Activate() override { TutorialStep_Activate(*this, N); }
};

class T_Tutorial_Step_1 : public T_Tutorial_Step_Script<1, T_Tutorial_Step_1> {};
class T_Tutorial_Step_2 : public T_Tutorial_Step_Script<2, T_Tutorial_Step_2> {};
class T_Tutorial_Step_3 : public T_Tutorial_Step_Script<3, T_Tutorial_Step_3> {};
class T_Tutorial_Step_4 : public T_Tutorial_Step_Script<4, T_Tutorial_Step_4> {};
class T_Tutorial_Step_5 : public T_Tutorial_Step_Script<5, T_Tutorial_Step_5> {};
class T_Tutorial_Step_6 : public T_Tutorial_Step_Script<6, T_Tutorial_Step_6> {};
class T_Tutorial_Step_7 : public T_Tutorial_Step_Script<7, T_Tutorial_Step_7> {};
class T_Tutorial_Step_8 : public T_Tutorial_Step_Script<8, T_Tutorial_Step_8> {};
class T_Tutorial_Step_9 : public T_Tutorial_Step_Script<9, T_Tutorial_Step_9> {};
class T_Tutorial_Step_10 : public T_Tutorial_Step_Script<10, T_Tutorial_Step_10> {};
class T_Tutorial_Step_11 : public T_Tutorial_Step_Script<11, T_Tutorial_Step_11> {};
class T_Tutorial_Step_12 : public T_Tutorial_Step_Script<12, T_Tutorial_Step_12> {};
class T_Tutorial_Step_13 : public T_Tutorial_Step_Script<13, T_Tutorial_Step_13> {};
class T_Tutorial_Step_14 : public T_Tutorial_Step_Script<14, T_Tutorial_Step_14> {};
class T_Tutorial_Step_15 : public T_Tutorial_Step_Script<15, T_Tutorial_Step_15> {};
class T_Tutorial_Step_16 : public T_Tutorial_Step_Script<16, T_Tutorial_Step_16> {};
class T_Tutorial_Step_17 : public T_Tutorial_Step_Script<17, T_Tutorial_Step_17> {};
class T_Tutorial_Step_18 : public T_Tutorial_Step_Script<18, T_Tutorial_Step_18> {};
class T_Tutorial_Step_19 : public T_Tutorial_Step_Script<19, T_Tutorial_Step_19> {};
class T_Tutorial_Step_20 : public T_Tutorial_Step_Script<20, T_Tutorial_Step_20> {};
class T_Tutorial_Step_21 : public T_Tutorial_Step_Script<21, T_Tutorial_Step_21> {};
class T_Tutorial_Step_22 : public T_Tutorial_Step_Script<22, T_Tutorial_Step_22> {};
class T_Tutorial_Step_23 : public T_Tutorial_Step_Script<23, T_Tutorial_Step_23> {};
class T_Tutorial_Step_24 : public T_Tutorial_Step_Script<24, T_Tutorial_Step_24> {};
class T_Tutorial_Step_25 : public T_Tutorial_Step_Script<25, T_Tutorial_Step_25> {};
class T_Tutorial_Step_26 : public T_Tutorial_Step_Script<26, T_Tutorial_Step_26> {};
class T_Tutorial_Step_27 : public T_Tutorial_Step_Script<27, T_Tutorial_Step_27> {};
class T_Tutorial_Step_28 : public T_Tutorial_Step_Script<28, T_Tutorial_Step_28> {};
class T_Tutorial_Step_29 : public T_Tutorial_Step_Script<29, T_Tutorial_Step_29> {};
class T_Tutorial_Step_30 : public T_Tutorial_Step_Script<30, T_Tutorial_Step_30> {};
class T_Tutorial_Step_31 : public T_Tutorial_Step_Script<31, T_Tutorial_Step_31> {};
class T_Tutorial_Step_32 : public T_Tutorial_Step_Script<32, T_Tutorial_Step_32> {};
class T_Tutorial_Step_33 : public T_Tutorial_Step_Script<33, T_Tutorial_Step_33> {};
class T_Tutorial_Step_34 : public T_Tutorial_Step_Script<34, T_Tutorial_Step_34> {};
class T_Tutorial_Step_35 : public T_Tutorial_Step_Script<35, T_Tutorial_Step_35> {};
class T_Tutorial_Step_36 : public T_Tutorial_Step_Script<36, T_Tutorial_Step_36> {};
class T_Tutorial_Step_37 : public T_Tutorial_Step_Script<37, T_Tutorial_Step_37> {};
class T_Tutorial_Step_38 : public T_Tutorial_Step_Script<38, T_Tutorial_Step_38> {};
class T_Tutorial_Step_39 : public T_Tutorial_Step_Script<39, T_Tutorial_Step_39> {};
class T_Tutorial_Step_40 : public T_Tutorial_Step_Script<40, T_Tutorial_Step_40> {};
class T_Tutorial_Step_41 : public T_Tutorial_Step_Script<41, T_Tutorial_Step_41> {};
class T_Tutorial_Step_42 : public T_Tutorial_Step_Script<42, T_Tutorial_Step_42> {};
class T_Tutorial_Step_43 : public T_Tutorial_Step_Script<43, T_Tutorial_Step_43> {};
class T_Tutorial_Step_44 : public T_Tutorial_Step_Script<44, T_Tutorial_Step_44> {};
class T_Tutorial_Step_45 : public T_Tutorial_Step_Script<45, T_Tutorial_Step_45> {};
class T_Tutorial_Step_46 : public T_Tutorial_Step_Script<46, T_Tutorial_Step_46> {};

class T_Tutorial_Loader : public T_Tutorial_Loader_Base {
 public:
  static std::shared_ptr<T_Tutorial_Loader> CreateMe();
  void Load_Steps() override;
};

void ModuleInit_TutorialSteps();
// Also makes this loader the one the gameplay screen offers.
void ModuleInit_TutorialLoader();
