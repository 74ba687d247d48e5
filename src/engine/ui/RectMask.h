// Clips the drawing of its children to its rect, and keeps touches outside the rect from
// reaching them (a scroll view's viewport).
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
