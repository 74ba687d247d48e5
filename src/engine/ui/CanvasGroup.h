// Alpha and touch behaviour for a whole subtree: alpha multiplies into every element below,
// interactable off disables the selectables below (they still block touches), blocksRaycasts
// off lets touches pass through the subtree. ignoreParentGroups starts a fresh chain here.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool IgnoresParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The enabled group on this object, or null.
  static const CanvasGroup* On(const GameObject* go);
  // The chains of groups from an object up: alpha product, all interactable, all blocking.
  static float ChainAlpha(const GameObject* go);
  static bool ChainInteractable(const GameObject* go);
  static bool ChainBlocksRaycasts(const GameObject* go);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
