// Lines up the active children of its object in a row (horizontal) or a column (vertical):
// padding, spacing, alignment of the children inside the rect, and optionally their sizes
// (from their layout providers: min, preferred, flexible). Children ignoring layout are left
// alone; inactive ones are skipped.
//
// A child that takes no room on the main axis (preferred size 0 and nothing flexible, or a
// zero size when the group does not control sizes) gets no spacing either, so hidden rows
// close up.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutProvider.h"

namespace engine {

class RectTransform;

enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutProvider {
 public:
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(const Padding& p);
  float GetSpacing() const { return spacing_; }
  void SetSpacing(float s);
  ChildAlignment GetChildAlignment() const { return alignment_; }
  void SetChildAlignment(ChildAlignment a);
  // Whether the group sets the children's width / height from their layout sizes.
  void SetControlChildSize(bool width, bool height);
  // Whether the children share the extra room (as flexible size, or as cells they sit in).
  void SetChildForceExpand(bool width, bool height);
  bool IsVertical() const { return vertical_; }

  // Places (and sizes) the children now. The layout queue calls it when something changed.
  void Arrange();

  void OnEnable() override;
  void OnDisable() override;

  float GetMinSize(int axis) const override;
  float GetPreferredSize(int axis) const override;
  float GetFlexibleSize(int axis) const override;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Item {
    RectTransform* rect;
    float min[2], pref[2], flex[2];
  };
  struct Totals {
    float min = 0, pref = 0, flex = 0;
  };
  void Collect() const;
  Totals Calc(int axis) const;
  void ArrangeAlong(int axis, float size, const Totals& t);
  void ArrangeAcross(int axis, float size);
  float AlignmentOn(int axis) const;
  static void Place(RectTransform* rt, int axis, float pos, float size, bool setSize);

  Padding padding_;
  float spacing_ = 0;
  ChildAlignment alignment_ = ChildAlignment::UpperLeft;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
  bool vertical_;
  mutable std::vector<Item> items_;
};

}  // namespace engine
