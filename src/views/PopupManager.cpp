/*
 * Builds a popup hidden from its template, checks its class, lists it, then shows it at once or
 * through a routine that can wait first. The list holds weak references: a popup's OnClose removes
 * its entry, and the queries prune those whose object went away without closing. A popup therefore
 * counts as open from the moment it is listed, even while its delay runs.
 */
#include "views/PopupManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ZarvoGames::Popup {

const PopupTemplate* PopupManager::FindTemplate(const std::type_info& type) const {
  const std::type_index wanted(type);
  for (const PopupTemplate& t : popupTemplates)
    if (t.Type == wanted) return &t;
  return nullptr;
}

PopupBase* PopupManager::Show(const PopupTemplate& popupTemplate, float delay, bool withoutAnimation) {
  if (!popupTemplate.Build) {
    engine::Log::Error("popup template %s has no builder", popupTemplate.Name.c_str());
    return nullptr;
  }
  // Built inactive: nothing of the popup runs before it is shown.
  engine::World& w = world();
  w.HoldActivation();
  engine::GameObject* go = w.Instantiate(popupTemplate.Build, transform(), false);
  if (go) go->SetActive(false);
  // Released before the null check, so a builder that makes nothing does not leave activation
  // held.
  w.ReleaseActivation();
  if (!go) {
    engine::Log::Error("popup template %s built nothing", popupTemplate.Name.c_str());
    return nullptr;
  }
  PopupBase* popup = go->GetComponent<PopupBase>();
  // typeid(*popup) gives the runtime class, so even a subclass of the template's class is refused.
  // The typed Show relies on this match for its static_cast.
  if (!popup || std::type_index(typeid(*popup)) != popupTemplate.Type) {
    engine::Log::Error("popup template %s does not build a %s", popupTemplate.Name.c_str(),
                       popupTemplate.Name.c_str());
    w.DestroyImmediate(go);
    return nullptr;
  }
  go->transform()->SetAsLastSibling();
  activePopups.emplace_back(popup);
  Listen(popup->OnClose, [this](PopupBase* closing) { Remove(closing); });

  if (withoutAnimation) {
    Place(popup);
    go->transform()->SetLocalScale(engine::Vec3::One());
    popup->ShowInstantly();
  } else {
    StartRoutine(ShowRoutine(popup, delay));
  }
  return popup;
}

engine::Routine PopupManager::ShowRoutine(engine::Ref<PopupBase> popup, float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  // The popup may have been closed or destroyed during the wait, so the reference is read only
  // now.
  PopupBase* p = popup.Get();
  if (!p || p->IsClosed()) co_return;
  Place(p);
  p->Show(kShowDuration);
}

void PopupManager::Place(PopupBase* popup) {
  engine::GameObject* go = popup->gameObject();
  // Activation also starts the countdown of a delayed close requested while the popup was hidden;
  // see PopupBase::OnEnable.
  go->SetActive(true);
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalPosition({});
}

void PopupManager::Remove(PopupBase* popup) {
  std::erase_if(activePopups, [popup](const engine::Ref<PopupBase>& r) { return !r || r.Get() == popup; });
}

void PopupManager::Prune() {
  std::erase_if(activePopups, [](const engine::Ref<PopupBase>& r) { return !r; });
}

bool PopupManager::HasActivePopup() {
  Prune();
  return !activePopups.empty();
}

int PopupManager::ActivePopupCount() {
  Prune();
  return static_cast<int>(activePopups.size());
}

const std::vector<engine::Ref<PopupBase>>& PopupManager::ActivePopups() {
  Prune();
  return activePopups;
}

void PopupManager::CloseAllPopups() {
  for (int i = static_cast<int>(activePopups.size()) - 1; i >= 0; --i) {
    // A close listener may have closed others too.
    if (i >= static_cast<int>(activePopups.size())) continue;
    // A copy, because Close makes Remove erase this entry from the list. With three open, if
    // closing index 2 also closes index 1, the size drops to 1, index 1 is skipped and index 0 is
    // closed next.
    engine::Ref<PopupBase> ref = activePopups[i];
    if (PopupBase* p = ref.Get())
      p->Close(0);
    else
      activePopups.erase(activePopups.begin() + i);
  }
}

}  // namespace ZarvoGames::Popup
