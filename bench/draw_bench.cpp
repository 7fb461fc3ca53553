// One frame of 1,000 pictures: ours (an update step, then the interpolated draw pass) beside the
// same quads drawn with bare SDL calls, each flushed to the pixels every iteration so that nothing
// piles up in the renderer's queue.
#include <SDL.h>

#include <memory>
#include <vector>

#include "bench_support.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/objeto.hpp"
#include "platform/platform.hpp"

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
    plat::Pixmap pm = plat::CreatePixmap(32, 32);
    plat::ClearPixels(pm, 0xC0F08040u);
    picture = plat::LoadImage(pm, plat::FILTEREDIMAGE);
  }
  // The draw list holds exactly the 1,000 pictures (placing an object puts it in the list).
  void Fill() {
    Lista_Objetos.Clear();
    for (int i = 0; i < kObjects; ++i) {
      auto o = std::make_shared<T_Objeto>();
      o->SpriteChange(picture);
      o->SetOnCreationProps(static_cast<float>(i % 40 * 20), static_cast<float>(i / 40 * 24));
      o->Angulo = static_cast<float>(i % 90);
    }
    Current_FixedStep->tween = 0.5f;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Flush() { SDL_RenderFlush(plat::CurrentRenderer()); }

// The copies one pass of ours hands the renderer.
std::size_t CopiesOfOnePass(Scene& s) {
  std::vector<plat::DrawnCopy> copies;
  plat::RecordCopies(&copies);
  s.state->DrawMe();
  plat::RecordCopies(nullptr);
  Flush();
  plat::Cls();
  return copies.size();
}

void BM_DrawPassVsBareSdl(benchmark::State& st) {
  if (!bench::BringUpGame(st)) return;
  Scene& s = TheScene();
  s.Fill();
  SDL_Renderer* r = plat::CurrentRenderer();
  SDL_Texture* tex = s.picture->Texture();
  bench::RunPair(
      st,
      [&] {
        s.state->Update_Me();
        s.state->DrawMe();
        Flush();
        plat::Cls();
      },
      [&] {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < kObjects; ++i) {
          const SDL_FRect dst{static_cast<float>(i % 40 * 20) - 16, static_cast<float>(i / 40 * 24) - 16, 32, 32};
          SDL_RenderCopyExF(r, tex, nullptr, &dst, static_cast<double>(i % 90), nullptr, SDL_FLIP_NONE);
        }
        Flush();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
      });
  const std::size_t copies = CopiesOfOnePass(s);
  st.counters["pictures"] = static_cast<double>(copies);
  Lista_Objetos.Clear();
  if (copies != kObjects) st.SkipWithError("the pass drew fewer pictures than the list holds");
}
BENCHMARK(BM_DrawPassVsBareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
