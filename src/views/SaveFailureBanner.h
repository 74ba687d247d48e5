// A small banner at the top of the game screen while the progress cannot be saved (a full
// disk, a save the user cannot write): "Saving failed: <reason>. Retrying..." The store keeps
// the changes and retries; the banner goes as soon as a commit works again.
#pragma once
#include <string>
#include <string_view>

#include "common/ZGBehaviour.h"

namespace engine {
class Label;
}

namespace ZarvoGames {

class SaveFailureBanner : public ZGBehaviour {
 public:
  engine::Label* text = nullptr;

  // The banner's words for the store's failure ("saving failed: disk I/O error").
  static std::string Message(std::string_view failure);

  void Awake() override;

 private:
  void Follow(bool failing);
};

}  // namespace ZarvoGames
