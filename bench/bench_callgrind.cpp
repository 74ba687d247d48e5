// Instruction counts of the standard scene's frames, repeatable on a loaded machine:
//   valgrind --tool=callgrind --instr-atstart=no bench/bench_callgrind [frames] [draw] [WxH]
// counts only the measured frames (set-up and settling are not instrumented); divide the
// total by the frames. "draw" draws every frame; without it the frames are simulation only.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "StandardScene.h"
#include "engine/render/Graphics.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  const bool draw = argc > 2 && std::strcmp(argv[2], "draw") == 0;
  int width = 540, height = 960;
  if (argc > 3) std::sscanf(argv[3], "%dx%d", &width, &height);
  StandardScene scene(width, height);
  scene.Settle();
  scene.GetWorld().Service<engine::Graphics>().SetDrawEveryFrame(draw);
  scene.Frames(draw ? 10 : 60);
  CALLGRIND_START_INSTRUMENTATION;
  scene.Frames(frames);
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("%d frames, %d products\n", frames, scene.ProductsOnLines());
  return 0;
}
