#include "views/SaveFailureBanner.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Label.h"

namespace ZarvoGames {

std::string SaveFailureBanner::Message(std::string_view failure) {
  constexpr std::string_view kPrefix = "saving failed: ";
  std::string_view reason = failure.starts_with(kPrefix) ? failure.substr(kPrefix.size()) : failure;
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.remove_suffix(1);
  if (reason.empty()) reason = "unknown error";
  std::string out = "Saving failed: ";
  out += reason;
  out += ". Retrying...";
  return out;
}

void SaveFailureBanner::Awake() {
  engine::KeyValueStore& store = world().Service<engine::KeyValueStore>();
  // The banner's own object stays active, only what it holds shows and hides, so it listens
  // for as long as the screen lives.
  Listen(store.OnSaveStateChange, [this](bool failing) { Follow(failing); });
  Follow(store.IsSaveFailing());
}

void SaveFailureBanner::Follow(bool failing) {
  if (failing && text) text->SetText(Message(world().Service<engine::KeyValueStore>().GetSaveFailure()));
  for (int i = 0; i < transform()->GetChildCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(failing);
}

}  // namespace ZarvoGames
