/*
 * Marks a graphic dirty every frame, looking one up at Awake only if none is set.
 */
#include "common/SetDirty.h"

#include "engine/core/GameObject.h"

namespace ZarvoGames {

void SetDirty::Awake() {
  if (!m_graphic) m_graphic = gameObject()->GetComponent<engine::Graphic>();
}

void SetDirty::Update() {
  if (auto* graphic = m_graphic.Get()) graphic->SetDirty();
}

}  // namespace ZarvoGames
