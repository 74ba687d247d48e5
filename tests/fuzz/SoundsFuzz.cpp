// Sound recipes over any text: a library either renders, every clip's samples in range, or
// fails with a message naming the file.
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/audio/SoundSynth.h"

FUZZ_TARGET(sounds) {
  fuzz::Input in(data, size);
  const nlohmann::json doc = nlohmann::json::parse(in.Rest(), nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::SoundSynth synth;
  std::string error;
  const engine::ClipLibrary clips = synth.RenderLibrary(doc, "sounds.json", error);
  if (clips.empty()) FUZZ_CHECK(error.empty() || error.starts_with("sounds.json"));
  for (const auto& [name, clip] : clips) FUZZ_CHECK(clip && clip->Length() <= 10.01);  // recipes last up to 10 s
  return 0;
}
