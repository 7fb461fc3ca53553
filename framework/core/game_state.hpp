#pragma once
#include <memory>
#include <vector>

class T_Objeto;
class T_FixedStepAndTween;
class T_Global_Objects;

// The base of every screen.
class T_GameState : public std::enable_shared_from_this<T_GameState> {
 public:
  virtual ~T_GameState() = default;
  int paused = 0;

  virtual void HandleEvents() {}
  virtual void Pause() { paused = 1; }
  virtual void Resume() { paused = 0; }
  virtual void ChangeState(const std::shared_ptr<T_GameState>& state);
  virtual void Cleanup() {}
  virtual void Update_Me() {}
  virtual void DrawMe() {}
  virtual void UpdateTweenProperties(T_Objeto& obj);
  virtual void EndState() {}
  virtual void Previous_State() {}
  virtual void Restart_State() {}

 protected:
  // The passes every state's update and draw are made of.
  void UpdateObjects();            // snapshot, then Update_Me, for each object in list order
  void InterpolateThenDraw();      // the menu and configuration states
  void DrawThenInterpolate();      // the gameplay state
};

// The stack of screens; only the newest receives events, updates and draws.
class T_StateManager {
 public:
  std::vector<std::shared_ptr<T_GameState>> Stack;
  int Running = 1;
  std::shared_ptr<T_Global_Objects> GlobalObjetos;

  static std::shared_ptr<T_StateManager> CreateMe(const std::shared_ptr<T_FixedStepAndTween>& step);
  static std::shared_ptr<T_FixedStepAndTween> FixedStep;

  void Init() {}
  void ChangeState(const std::shared_ptr<T_GameState>& state);
  void PushState(const std::shared_ptr<T_GameState>& state);
  void PopState();
  void HandleEvents();
  void Update_Me();
  void DrawMe();
  void Quit() { Running = 0; }
  int IsRunning() const { return Running; }
  std::shared_ptr<T_GameState> GetActiveState() const;
};

inline std::shared_ptr<T_StateManager> Current_StateManager;
inline std::shared_ptr<T_StateManager> StateManager_Ref;

void ModuleInit_StateManager();
