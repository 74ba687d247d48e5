// How a product under the press counts as crushed.
#pragma once

enum class ProductCrushType {
  Regular = 0,  // when its vertical scale reaches LimitCollision
  Timed = 1,    // after CrushTime seconds under the press
};
