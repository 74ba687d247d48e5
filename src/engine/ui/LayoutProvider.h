// Sizes an object offers to the layout groups and content size fitters: implemented by
// LayoutElement (which wins), layout groups, images and labels. A negative value means
// "no opinion". Axis 0 is x, 1 is y.
#pragma once

namespace engine {

class LayoutProvider {
 public:
  virtual ~LayoutProvider() = default;
  virtual float GetMinSize(int /*axis*/) const { return -1; }
  virtual float GetPreferredSize(int /*axis*/) const { return -1; }
  virtual float GetFlexibleSize(int /*axis*/) const { return -1; }
  // A provider of higher priority hides those below it on the values it sets.
  virtual int GetLayoutPriority() const { return 0; }
};

}  // namespace engine
