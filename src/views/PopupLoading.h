// A small "please wait" popup. With a Timeout (seconds of game time) it closes itself that
// long after its opening animation ends; with 0 it stays until it is closed.
#pragma once
#include "engine/core/Routine.h"
#include "views/PopupBase.h"

namespace ZarvoGames::Popup {

class PopupLoading : public PopupBase {
 public:
  int Timeout() const { return timeout_; }
  // May be set after the popup is shown, before its opening animation ends.
  void SetTimeout(int seconds) { timeout_ = seconds; }

 protected:
  void OnShowCompleted() override;

 private:
  engine::Routine CloseAfterTimeout(int seconds);
  int timeout_ = 0;
};

}  // namespace ZarvoGames::Popup
