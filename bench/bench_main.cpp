#include <benchmark/benchmark.h>

#include <cstring>

namespace bench {
int BareSdlFirstFrame();
}

int main(int argc, char** argv) {
  // The start-up benchmark runs this program again as its bare SDL baseline.
  if (argc > 1 && std::strcmp(argv[1], "--bare-sdl-first-frame") == 0) return bench::BareSdlFirstFrame();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
