// Lays out only what changed. Whatever can change a layout (a rect's size, a child coming,
// going, shown, hidden or moved to another place among its siblings, a label's text, an
// image's sprite, a layout group's or fitter's settings) marks its object here; the mark goes up
// to the object's layout root, the highest ancestor that its parents' layout groups and content
// size fitters reach. Each canvas runs the queue after every LateUpdate: each marked root's
// subtree gets its re-parented rects laid out again, its content size fitters run (children
// first) and its layout groups arrange (parents first). An unchanged tree costs nothing.
#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;
class Transform;
class World;

class LayoutQueue {
 public:
  explicit LayoutQueue(World& world);

  // Lays out the object's layout root at the next run. Marks made while the queue runs (the
  // layout's own moves) are dropped: the run is already laying out what they touch.
  void Mark(GameObject* go);
  // The same for a component's object (its own world's queue).
  static void MarkOf(const Component* c);
  // Lays out every marked root now.
  void Run();
  // Lays out a whole tree now (a canvas whose scale changed).
  void LayOut(Transform* root);

  int Pending() const { return static_cast<int>(roots_.size()); }
  // Rects visited by the last run or lay-out: 0 when nothing had changed.
  int VisitedLastRun() const { return visited_; }

  // Whether an object's layout group or content size fitter (active and enabled) sizes or
  // places its children from their layout sizes.
  static bool HasController(const GameObject* go);

 private:
  void Fit(Transform* t);
  void Arrange(Transform* t);
  bool CoveredByQueuedAncestor(const RectTransform* rt) const;

  std::vector<Ref<RectTransform>> roots_;
  bool running_ = false;
  int visited_ = 0;
};

}  // namespace engine
