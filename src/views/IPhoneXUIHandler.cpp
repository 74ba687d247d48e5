/*
 * On a tall screen, raises the rectangle's bottom edge and lowers its top edge by the offsets, and
 * sets both side offsets to zero.
 */
#include "views/IPhoneXUIHandler.h"

#include "common/Helper.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames {

void IPhoneXUIHandler::Start() { Apply(Helper::IsIPhoneX()); }

void IPhoneXUIHandler::Apply(bool isTallScreen) {
  engine::RectTransform* rt = rectTransform();
  if (!isTallScreen || !rt) return;
  rt->SetOffsetMin({0, bottomOffset});
  rt->SetOffsetMax({0, -topOffset});
}

}  // namespace ZarvoGames
