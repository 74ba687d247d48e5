/*
 * Splits an amount over pooled flying pieces and sends them from one place on the screen to
 * another. The caller gives a piece count, or a value per piece from which a capped count is
 * worked out. Transforms are first turned into points in the parent's local space. Both kinds of
 * flight then run the same loop: take a piece, fill in its settings, target and value, connect it
 * and start it. Landings come back through the connection and are raised again on the handler's
 * own event.
 */
#include "views/ZarvoFlowHandler.h"

#include <cmath>

#include "common/ObjectPooler.h"
#include "common/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/system/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "views/Zarvo.h"

namespace ZarvoGames {

using ZarvoFlow::Zarvo;

ZarvoFlowHandler::ZarvoFlowHandler(const engine::Sprite* pieceSprite, engine::Camera* referenceCamera,
                                   engine::RectTransform* parent)
    : sprite_(pieceSprite), camera_(referenceCamera), parent_(parent) {}

double ZarvoFlowHandler::VariableZarvoAmount(double totalValue, double zarvoPerPoint) {
  const double pieces = totalValue / zarvoPerPoint;
  // The floor of 1.1 becomes one piece after truncation, so even a tiny or zero total sends
  // something.
  return pieces > 1.1 ? pieces : 1.1;  // also for NaN
}

uint32_t ZarvoFlowHandler::PieceCount(double totalValue, double zarvoPerPoint, uint32_t maxZarvo) {
  const double pieces = VariableZarvoAmount(totalValue, zarvoPerPoint);
  // With 57 at 10 per piece, 5.7 gives 5 pieces, or 3 if the cap is 3. Comparing before the cast
  // keeps huge and infinite values away from the integer conversion.
  return pieces < maxZarvo ? static_cast<uint32_t>(pieces) : maxZarvo;
}

double ZarvoFlowHandler::PieceValue(double totalValue, uint32_t pieces, uint32_t k) {
  if (pieces == 0) return 0;
  // The whole-number remainder goes out one unit each to the first pieces: 17 over 5 has share 3
  // and extra 2, giving 4, 4, 3, 3, 3. Whole totals thus add up exactly.
  const double share = std::floor(totalValue / pieces);
  const double extra = std::floor(std::fmod(totalValue, pieces));
  return share + (k < extra ? 1 : 0);
}

void ZarvoFlowHandler::SpawnZarvoFlow(double totalValue, double zarvoPerPoint, uint32_t maxZarvo,
                                      const engine::Transform* pos, const engine::Transform* target,
                                      ZarvoFlowType type) {
  SpawnZarvoFlow(totalValue, PieceCount(totalValue, zarvoPerPoint, maxZarvo), pos, target, type);
}

void ZarvoFlowHandler::SpawnZarvoFlow(double totalValue, uint32_t zarvoAmount, const engine::Transform* pos,
                                      const engine::Transform* target, ZarvoFlowType type) {
  // Any type other than TwoStep takes the distorted flight.
  if (type == ZarvoFlowType::TwoStep)
    SpawnZarvoFlowTwoStep(totalValue, zarvoAmount, pos, target);
  else
    SpawnZarvoFlowDistorted(totalValue, zarvoAmount, pos, target);
}

void ZarvoFlowHandler::SpawnZarvoFlowDistorted(double totalValue, uint32_t zarvoAmount, const engine::Transform* pos,
                                               const engine::Transform* target) {
  // Both ends are converted once, here, so a target that moves later does not bend flights already
  // started.
  SpawnZarvoFlowDistorted(totalValue, zarvoAmount, TransformToScreenPosition(pos), TransformToScreenPosition(target));
}

void ZarvoFlowHandler::SpawnZarvoFlowDistorted(double totalValue, uint32_t zarvoAmount, engine::Vec2 pos,
                                               engine::Vec2 target) {
  if (zarvoAmount == 0) return;
  engine::Random& random = engine::Random::Current();
  for (uint32_t k = 0; k < zarvoAmount; ++k) {
    Zarvo* piece = TakePiece(pos);
    if (!piece) continue;
    ZarvoFlow::DistortedMovementSettings& s = piece->distortedMovementSettings;
    // Spreads the starts evenly over Time: with Time 1 and four pieces they are 0, 0.25, 0.5 and
    // 0.75 s.
    s.Delay = k * Time / zarvoAmount;
    s.Speed = Speed;
    s.DistortionMagnitude = DistortionMagnitude;
    s.DistortionFadeTime = DistortionFadeTime;
    // Drawn anew for each piece so that they fan out. The piece normalizes it, so only its angle
    // matters, not its length.
    s.DistortionDirection = random.InsideUnitCircle();
    piece->SetSprite(sprite_, true);
    piece->moveTarget = target;
    piece->zarvoValue = PieceValue(totalValue, zarvoAmount, k);
    // Connected before the flight starts, so the landing cannot be missed.
    Connect(*piece);
    piece->StartDistortedMovement();
  }
}

void ZarvoFlowHandler::SpawnZarvoFlowTwoStep(double totalValue, uint32_t zarvoAmount, const engine::Transform* pos,
                                             const engine::Transform* target) {
  SpawnZarvoFlowTwoStep(totalValue, zarvoAmount, TransformToScreenPosition(pos), TransformToScreenPosition(target));
}

void ZarvoFlowHandler::SpawnZarvoFlowTwoStep(double totalValue, uint32_t zarvoAmount, engine::Vec2 pos,
                                             engine::Vec2 target) {
  if (zarvoAmount == 0) {
    engine::Log::Warning("DIVISION BY ZERO");
    return;
  }
  engine::Random& random = engine::Random::Current();
  for (uint32_t k = 0; k < zarvoAmount; ++k) {
    Zarvo* piece = TakePiece(pos);
    if (!piece) continue;
    ZarvoFlow::TwoStepMovementSettings& s = piece->twoStepMovementSettings;
    // The same even stagger as in the distorted flight, over TwoStepTime; the piece delays both
    // its spread and its growth by it.
    s.Delay = k * TwoStepTime / zarvoAmount;
    s.SpreadTime = SpreadTime;
    s.SpreadMinSpeed = SpreadMinSpeed;
    s.SpreadMaxSpeed = SpreadMaxSpeed;
    s.MoveTime = MoveTime;
    s.SpreadEaseType = SpreadEaseType;
    s.MoveEaseType = MoveEaseType;
    s.SpreadDirection = random.InsideUnitCircle();
    // Unlike the distorted flight, this leaves the piece's size alone instead of taking the
    // sprite's.
    piece->SetSprite(sprite_, false);
    piece->moveTarget = target;
    piece->zarvoValue = PieceValue(totalValue, zarvoAmount, k);
    Connect(*piece);
    piece->StartTwoStepMovement();
  }
}

Zarvo* ZarvoFlowHandler::TakePiece(engine::Vec2 pos) {
  engine::RectTransform* parent = parent_.Get();
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!parent || !pool) return nullptr;
  // Untyped: a dry pool skips pieces quietly.
  PoolableObject* pooled = pool->GetPooledObject(FullTypeNameOf<Zarvo>());
  if (!pooled) return nullptr;
  Zarvo* piece = pooled->gameObject()->GetComponent<Zarvo>();
  if (!piece) {
    // An object without the component cannot fly, so it is deactivated rather than left active and
    // unused.
    pooled->Deactivate();
    return nullptr;
  }
  engine::Transform* t = piece->transform();
  t->SetParent(parent->transform(), false);
  // Local values count in the parent's space and a pooled piece still has those of its last
  // flight, so they are set after the new parent.
  t->SetLocalPosition({pos.x, pos.y, 0});
  t->SetLocalScale(engine::Vec3::One());
  t->SetLocalEulerAngles({0, 0, 0});
  return piece;
}

void ZarvoFlowHandler::Connect(Zarvo& piece) {
  // The lambda holds this handler, and a piece may still be in the air when the handler goes,
  // hence GetLife() beside it.
  piece.OnZarvoReach.Add([this](double value) { OnZarvoReach.Raise(value); }, GetLife());
}

// Returns a point in the parent's local space, not in pixels: world to screen pixels, then to a
// 0..1 share of the screen, then to the parent's size. On a 1080 x 1920 screen with a parent of
// that size, pixel (810, 960) becomes (0.75, 0.5) and then (270, 0). Without a transform, camera
// or parent the result is {0, 0}.
engine::Vec2 ZarvoFlowHandler::TransformToScreenPosition(const engine::Transform* t) const {
  if (!t) return {};
  int width = 1080, height = 1920;  // as the camera assumes before the renderer starts
  const engine::GameObject* go = t->gameObject();
  // A zero output size is passed over, since the pixels are divided by it below.
  if (const engine::Graphics* g = go->world().FindService<engine::Graphics>(); g && g->Width() > 0 && g->Height() > 0) {
    width = g->Width();
    height = g->Height();
  }
  engine::Vec2 screen;
  // Only objects with a RectTransform look for a canvas; one that finds none is projected through
  // the camera like a world object.
  const engine::Canvas* canvas = go->GetComponent<engine::RectTransform>() ? go->GetComponentInParent<engine::Canvas>() : nullptr;
  if (canvas) {
    screen = canvas->WorldToScreen(t->GetPosition().xy());
  } else {
    // The camera given at construction wins; the main one is looked up at each call, so it may
    // change between flows.
    const engine::Camera* camera = camera_ ? camera_.Get() : engine::Camera::Main();
    if (!camera) return {};
    screen = camera->WorldToScreenPoint(t->GetPosition(), width, height).xy();
  }
  return RateToPosition({screen.x / width, screen.y / height});
}

engine::Vec2 ZarvoFlowHandler::RateToPosition(engine::Vec2 rate) const {
  const engine::RectTransform* parent = parent_.Get();
  if (!parent) return {};
  const engine::Vec2 size = parent->GetSize();
  // Takes the parent's origin to be its centre: with a width of 1080, rates 0, 0.5 and 1 give
  // -540, 0 and 540.
  return {(rate.x - 0.5f) * size.x, (rate.y - 0.5f) * size.y};
}

}  // namespace ZarvoGames
