// Cost of one update pass and one draw pass over a busy screen, beside the same quads drawn with bare
// SDL calls, so the result reads as our overhead over SDL's own.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/objeto.hpp"
#include "platform/platform.hpp"

namespace plat {
SDL_Renderer* CurrentRenderer();
}

namespace {

constexpr int kObjects = 1000;

class BenchState : public T_GameState {
 public:
  void Update_Me() override { UpdateObjects(); }
  void DrawMe() override { InterpolateThenDraw(); }
};

struct Scene {
  std::shared_ptr<BenchState> state = std::make_shared<BenchState>();
  plat::Image picture;
  Scene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat::UseVirtualClock(0);
    plat::SetGraphicsDriver(plat::GLDriver2D(), 2);
    if (!plat::GraphicsOpen()) plat::Graphics(800, 600, 0, 60, 0);
    T_FixedStepAndTween::CreateMe();
    T_StateManager::CreateMe(Current_FixedStep);
    Current_FixedStep->tween = 0.5f;
    plat::Pixmap pm = plat::CreatePixmap(32, 32);
    plat::ClearPixels(pm, 0xC0F08040u);
    picture = plat::LoadImage(pm, plat::FILTEREDIMAGE);
    Lista_Objetos.Clear();
    for (int i = 0; i < kObjects; ++i) {
      auto o = std::make_shared<T_Objeto>();
      o->SpriteChange(picture);
      o->SetOnCreationProps(static_cast<float>(i % 40 * 20), static_cast<float>(i / 40 * 24));
      o->Angulo = static_cast<float>(i % 90);
      Lista_Objetos.AddLast(o);
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_UpdatePass(benchmark::State& st) {
  Scene& s = TheScene();
  for (auto _ : st) s.state->Update_Me();
  st.SetItemsProcessed(st.iterations() * kObjects);
}
BENCHMARK(BM_UpdatePass);

void BM_DrawPass(benchmark::State& st) {
  Scene& s = TheScene();
  for (auto _ : st) {
    s.state->DrawMe();
    plat::Cls();
  }
  st.SetItemsProcessed(st.iterations() * kObjects);
}
BENCHMARK(BM_DrawPass);

// The baseline: the same rotated quads, one SDL_RenderCopyExF each.
void BM_BareSdlDrawPass(benchmark::State& st) {
  Scene& s = TheScene();
  SDL_Renderer* r = plat::CurrentRenderer();
  SDL_Texture* tex = s.picture->Texture();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  for (auto _ : st) {
    for (int i = 0; i < kObjects; ++i) {
      const SDL_FRect dst{static_cast<float>(i % 40 * 20) - 16, static_cast<float>(i / 40 * 24) - 16, 32, 32};
      SDL_RenderCopyExF(r, tex, nullptr, &dst, static_cast<double>(i % 90), nullptr, SDL_FLIP_NONE);
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  st.SetItemsProcessed(st.iterations() * kObjects);
}
BENCHMARK(BM_BareSdlDrawPass);

}  // namespace

BENCHMARK_MAIN();
