// Base of the market panel's rows (products and machine upgrades): pooled, with a background
// flash on a tap and the two requests the panel carries out.
#pragma once
#include <vector>

#include "common/ObjectPooler.h"
#include "common/PoolableObject.h"
#include "common/TypeName.h"
#include "model/economy/BlockUpgradeDetails.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class IdleMachineDetails;

namespace engine {
class Button;
}

namespace ZarvoGames::Economy {

class MarketItem : public PoolableObject {
 public:
  static constexpr float kFlashAlpha = 0.3f;
  static constexpr float kFlashTime = 0.15f;
  static constexpr float kFlipTime = 0.25f;    // one half of a flip
  static constexpr float kEdgeOnScale = 1.1f;  // the row's scale while turned edge-on
  static constexpr float kEdgeOnAngle = 90;    // degrees about the vertical axis

  engine::Ref<engine::Image> flashImage;
  engine::Ref<engine::Label> priceText;
  engine::Event<MarketItem*> OnUpgrade;
  engine::Event<MarketItem*> OnPurchase;

  int GetIndex() const { return index; }
  void SetIndex(int value) { index = value; }

  // Pool hooks.
  void Init() override {}
  void CleanUp() override;

  virtual void UpdateUI() = 0;
  virtual void UpdateState() = 0;
  // The row's buy button, and its price shown as free (the tutorial's operator step).
  virtual engine::Button* RowButton() { return nullptr; }
  virtual void SetTextAsFREE() {}
  // The machine upgrade the row sells; none for a product row.
  virtual const IdleMachineDetails* SoldMachineUpgrade() const { return nullptr; }

  void FlashBackground();

  // The block in force: the blocked level and the player level it needs.
  bool IsLocked() const { return isLocked; }
  int CurrentBlocker() const { return currentBlocker; }
  int CurrentLimit() const { return currentLimit; }

  // A row for a tab: from the object pool when it pools rows of this class, else made from the
  // tab's template; placed last under parent. Null (logged, with owner) when neither gives one.
  template <class Row>
  static Row* TakeRow(const engine::Template& rowTemplate, engine::Transform* parent, const char* owner);

  // The rows live under a tab that is hidden and shown: only a row switched off by itself
  // (not through Deactivate) is a misuse of the pool.
  void OnDisable() override;

 protected:
  // Sets the label only when its text changes, so a refresh with the same text costs nothing.
  static void SetLabel(engine::Label* label, const char* text);
  // One half of a flip about the vertical axis: scale and angle eased from one pose to the
  // other on game time, unclamped, then set exactly to the end pose.
  engine::Routine Flip(float fromScale, float fromAngle, float toScale, float toAngle, bool easeIn);
  void SetPose(float scale, float angle);

  // The first block on the level a purchase would reach (level + 1), or none.
  void FindBlock(const std::vector<BlockUpgradeDetails>& blocks, int level);
  void ClearBlock();

  // During a refresh the price text is only staged, so a state that replaces it does not make
  // the label change twice.
  void BeginPriceRefresh(const char* price);
  void EndPriceRefresh();
  void SetPriceText(const char* text);
  // "REQUIRED LEVEL n" with n as the level bar shows it: the block lifts when the bar reads n.
  void ShowRequiredLevel();

  bool isLocked = false;
  int currentBlocker = 0;
  int currentLimit = 0;

 private:
  int index = 0;
  bool refreshing = false;
  const char* stagedPrice = nullptr;
  char requiredBuffer[40] = {};
  engine::Tween flashTween;
};

template <class Row>
Row* MarketItem::TakeRow(const engine::Template& rowTemplate, engine::Transform* parent, const char* owner) {
  Row* row = nullptr;
  ObjectPooler* pool = ObjectPooler::Instance();
  if (pool && pool->PoolDictionary.contains(FullTypeNameOf<Row>())) row = pool->GetPooledObject<Row>("");
  engine::World& world = engine::World::Current();
  if (!row && rowTemplate) {
    engine::GameObject* go = world.Instantiate(rowTemplate, parent);
    row = go ? go->GetComponent<Row>() : nullptr;
    if (!row) {
      engine::Log::Error("%s: the row template has no %s", owner, ShortTypeName(typeid(Row)).c_str());
      if (go) world.DestroyImmediate(go);
      return nullptr;
    }
    row->Activate();
  }
  if (!row) {
    engine::Log::Error("%s: no row to add (no pool row and no template)", owner);
    return nullptr;
  }
  row->transform()->SetParent(parent, false);
  row->transform()->SetAsLastSibling();
  return row;
}

}  // namespace ZarvoGames::Economy
