// Reads the sizes the layout providers on an object offer.
#pragma once

namespace engine {

class GameObject;

class LayoutUtility {
 public:
  static float GetMinSize(const GameObject* go, int axis);
  // Never below the min size.
  static float GetPreferredSize(const GameObject* go, int axis);
  static float GetFlexibleSize(const GameObject* go, int axis);
  // True when a LayoutElement asks the parent's layout group to leave the object alone.
  static bool IgnoresLayout(const GameObject* go);
};

}  // namespace engine
