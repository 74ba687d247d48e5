#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "simulation/sound/SoundManager.h"

using namespace engine;
using namespace ZarvoGames;

// Ten crushes landing in one second, each through its mixer group, summed as the device mixes
// them: the sum must stay below full scale.
TEST(SoundMixTest, TenCrushesInOneSecondDoNotClip) {
  SoundManager::ResetForTests();
  World w;
  auto* m = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
  m->recipePath = PRESSMORA_SOURCE_DIR "/data/sounds.json";
  ASSERT_EQ(SoundManager::Instance(), m);
  w.Frame(1 / 60.0f);  // renders the clips and makes the groups
  std::vector<int> crushes;
  for (int i = 0; i < kAudioTypeCount; ++i) {
    const std::string name(AudioTypeName(static_cast<AudioTypes>(i)));
    if (name.size() > 5 && name.ends_with("Crush") && m->clips[i]) crushes.push_back(i);
  }
  ASSERT_GE(crushes.size(), 10u);
  // The loudest ones, so the check holds for any ten.
  std::sort(crushes.begin(), crushes.end(), [&](int a, int b) { return m->clips[a]->Peak() > m->clips[b]->Peak(); });
  std::vector<float> mix(AudioClip::kSampleRate * 2, 0.0f);
  for (int k = 0; k < 10; ++k) {
    const int i = crushes[k];
    const float gain = i < static_cast<int>(m->groups.size()) && m->groups[i] ? m->groups[i]->EffectiveGain() : 1.0f;
    const auto& samples = m->clips[i]->Samples();
    const size_t at = static_cast<size_t>(k) * AudioClip::kSampleRate / 10;
    for (size_t s = 0; s < samples.size() && at + s < mix.size(); ++s) mix[at + s] += gain * samples[s] / 32768.0f;
  }
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(peak, 1.0f);
}
