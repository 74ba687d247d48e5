// Spawns the currency pieces of one counter: how many, what each carries, where they start
// in the flow layer, and how they fly. A piece's arrival is forwarded as OnZarvoReach.
//
// Positions are in the flow layer's local space, measured from its centre; the layer is
// expected to cover the screen.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "views/ZarvoFlowType.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
struct Sprite;
}  // namespace engine

namespace ZarvoGames {

namespace ZarvoFlow {
class Zarvo;
}

// An engine::Object so that pieces still in the air drop their link to it when it goes.
class ZarvoFlowHandler : public engine::Object {
 public:
  // Distorted style.
  float Time = 0.5f;  // the pieces set off spread over this many seconds
  float DistortionFadeTime = 0.5f;
  float Speed = 1000;
  float DistortionMagnitude = 0.5f;
  // Two-step style.
  float TwoStepTime = 0.5f;
  float SpreadTime = 0.5f;
  float SpreadMinSpeed = 25;
  float SpreadMaxSpeed = 100;
  float MoveTime = 1;
  engine::Ease SpreadEaseType = engine::Ease::InOutQuart;
  engine::Ease MoveEaseType = engine::Ease::InOutCubic;

  engine::Event<double> OnZarvoReach;  // the value of a piece that arrived

  // referenceCamera: the camera that shows world sources (null: the main camera).
  ZarvoFlowHandler(const engine::Sprite* pieceSprite, engine::Camera* referenceCamera, engine::RectTransform* parent);

  // As many pieces as the amount buys at zarvoPerPoint each, at least 1, at most maxZarvo.
  void SpawnZarvoFlow(double totalValue, double zarvoPerPoint, uint32_t maxZarvo, const engine::Transform* pos,
                      const engine::Transform* target, ZarvoFlowType type);
  void SpawnZarvoFlow(double totalValue, uint32_t zarvoAmount, const engine::Transform* pos,
                      const engine::Transform* target, ZarvoFlowType type);

  void SpawnZarvoFlowDistorted(double totalValue, uint32_t zarvoAmount, const engine::Transform* pos,
                               const engine::Transform* target);
  void SpawnZarvoFlowDistorted(double totalValue, uint32_t zarvoAmount, engine::Vec2 pos, engine::Vec2 target);
  void SpawnZarvoFlowTwoStep(double totalValue, uint32_t zarvoAmount, const engine::Transform* pos,
                             const engine::Transform* target);
  void SpawnZarvoFlowTwoStep(double totalValue, uint32_t zarvoAmount, engine::Vec2 pos, engine::Vec2 target);

  static double VariableZarvoAmount(double totalValue, double zarvoPerPoint);
  static uint32_t PieceCount(double totalValue, double zarvoPerPoint, uint32_t maxZarvo);
  // Piece k of n carries the whole share of the total, the first (total mod n) one more.
  static double PieceValue(double totalValue, uint32_t pieces, uint32_t k);

  // A UI object or a world object (through the reference camera) as a position in the
  // parent's space; null or unplaceable: the centre.
  engine::Vec2 TransformToScreenPosition(const engine::Transform* t) const;
  // A point of the screen, 0..1 from the lower left, in the parent's space.
  engine::Vec2 RateToPosition(engine::Vec2 rate) const;

 private:
  // A piece from the pool under the parent at pos, or null when the pool has none.
  ZarvoFlow::Zarvo* TakePiece(engine::Vec2 pos);
  void Connect(ZarvoFlow::Zarvo& piece);

  const engine::Sprite* sprite_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::RectTransform> parent_;
};

}  // namespace ZarvoGames
