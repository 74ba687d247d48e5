// Opens every modal window of the game from its template, on top of those already open, and
// keeps the list of open popups so that bonus and tutorial code can hold back while one is.
#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/SceneSingleton.h"
#include "common/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "views/PopupBase.h"

namespace ZarvoGames::Popup {

// A popup template: the builder and the exact class of the popup at its root.
struct PopupTemplate {
  engine::Template Build;
  std::type_index Type = typeid(void);
  std::string Name;

  template <class T>
  static PopupTemplate Of(engine::Template build) {
    return {std::move(build), typeid(T), ShortTypeName(typeid(T))};
  }
};

class PopupManager : public SceneSingleton<PopupManager> {
 public:
  static constexpr float kShowDuration = 0.25f;

  // One template per popup class, set in the scene.
  std::vector<PopupTemplate> popupTemplates;

  // A fresh popup of exactly class T, or null (logged) when no template has that class.
  template <class T>
  T* Show(float delay = 0, bool withoutAnimation = false) {
    const PopupTemplate* t = FindTemplate(typeid(T));
    if (!t) {
      engine::Log::Error("%s cannot be found in the PopupManager's popup templates. Add it to the list!",
                         ShortTypeName(typeid(T)).c_str());
      return nullptr;
    }
    return static_cast<T*>(Show(*t, delay, withoutAnimation));
  }
  // Returned before its animation begins; with a delay it stays hidden (but listed) until then.
  PopupBase* Show(const PopupTemplate& popupTemplate, float delay, bool withoutAnimation);

  template <class T>
  bool ContainsPopup() const {
    return FindTemplate(typeid(T)) != nullptr;
  }
  // Closes the first shown open popup of exactly class T.
  template <class T>
  bool Hide() {
    for (const auto& ref : activePopups)
      if (PopupBase* p = ref.Get(); p && typeid(*p) == typeid(T)) {
        p->Close(0);
        return true;
      }
    return false;
  }

  bool HasActivePopup();
  int ActivePopupCount();
  // The open popups, first shown first.
  const std::vector<engine::Ref<PopupBase>>& ActivePopups();
  // Newest first, so each close can drop its own entry.
  void CloseAllPopups();

  // Whether the scene's manager has any popup open.
  static bool IsAnyPopupOpen() {
    PopupManager* m = Instance();
    return m && m->HasActivePopup();
  }

 private:
  const PopupTemplate* FindTemplate(const std::type_info& type) const;
  engine::Routine ShowRoutine(engine::Ref<PopupBase> popup, float delay);
  void Place(PopupBase* popup);
  void Remove(PopupBase* popup);
  // A popup destroyed without closing (its scene unloaded) must not count as open.
  void Prune();

  std::vector<engine::Ref<PopupBase>> activePopups;
};

}  // namespace ZarvoGames::Popup
