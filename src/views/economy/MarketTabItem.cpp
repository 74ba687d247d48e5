/*
 * Turns a button tap into OnTabSelected and shows or hides the tab's content. A tap does not
 * change the tab's own state: that takes a call to Select or Deselect.
 */
#include "views/economy/MarketTabItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ZarvoFramework.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Economy {

engine::Button* MarketTabItem::GetButton() {
  if (!button) button = gameObject()->GetComponent<engine::Button>();
  return button.Get();
}

// From Awake, or from Start when the button was added after this component.
void MarketTabItem::Bind() {
  if (bound) return;
  engine::Button* b = GetButton();
  if (!b) return;
  // Set only once a button is found, so a failed try in Awake leaves Start free to bind, and a
  // successful one is not repeated.
  bound = true;
  Listen(b->OnClick(), [this] { OnButtonTap(); });
}

void MarketTabItem::OnButtonTap() {
  OnTabSelected.Raise(this);
  if (!Tutorial::TutorialManager::IsTutorialInProgress()) Framework::ZarvoFramework::ShowInterstitial({});
  SoundManager::PlaySound(AudioTypes::TabSelect, kTabSelectPitch);
}

void MarketTabItem::Select() { Show(true); }
void MarketTabItem::Deselect() { Show(false); }

// The button is the inverse of the selection, so the open tab cannot be tapped again until it is
// deselected.
void MarketTabItem::Show(bool selected) {
  if (engine::GameObject* c = content.Get()) c->SetActive(selected);
  isActiveTab = selected;
  if (engine::Button* b = GetButton()) b->SetInteractable(!selected);
}

}  // namespace ZarvoGames::Economy
