/*
 * Drops a press onto a waiting product and checks that the trigger area under its body meets the
 * product once, on the way down. The area is a child of the press body, and the press gives the
 * area's tracker a reference to itself. A probe on the product uses that reference to tell which
 * machine it met and whether it was descending.
 */
#include "simulation/MachineTestRig.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "simulation/CollisionTracker.h"

using namespace MachineTests;
using namespace ZarvoGames;

namespace {

// Counts the triggers it enters while the machine above is going down.
class Probe : public engine::Component {
 public:
  // The test must set this before the first contact, because the trigger handler reads it without
  // a check.
  engine::Ref<MachineMoving> machine;
  int caughtGoingDown = 0;
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    auto* tracker = other.gameObject()->GetComponent<CollisionTracker>();
    if (other.gameObject()->CompareTag("CrushingArea") && tracker && tracker->MachineMoving == machine.Get() &&
        machine->IsGoingDown())
      ++caughtGoingDown;
  }
};

// The area rides on the press body as a kinematic trigger and names its machine.
TEST_F(MachineRig, CrushingAreaFollowsTheBodyAndMeetsProductsOnTheWayDown) {
  MachineMoving* press = BuildPress();
  engine::GameObject* area = w.CreateGameObject("CrushingArea", press->bottomCrasher.Get());
  area->SetTag("CrushingArea");
  area->transform()->SetLocalPosition({0, -0.5f, 0});
  // A kinematic body follows its parent's movement and isn't moved by forces, and as a trigger it
  // reports overlaps without pushing the product.
  area->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* box = area->AddComponent<engine::BoxCollider2D>();
  box->SetSize({2, 0.5f});
  box->SetTrigger(true);
  area->AddComponent<CollisionTracker>();
  press->crushingArea = area;

  engine::GameObject* product = w.CreateGameObject("Product");
  product->transform()->SetPosition({0, 5 - 4.5f - 1.5f, 0});  // just under the bottom of the stroke
  auto* body = product->AddComponent<engine::Rigidbody2D>();
  // Without gravity the product stays where it was put while the press rests.
  body->SetGravityScale(0);
  product->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
  auto* probe = product->AddComponent<Probe>();
  probe->machine = press;

  Step();
  // The test never fills in the tracker's machine; the press has to do it from crushingArea by the
  // end of the first step.
  EXPECT_EQ(area->GetComponent<CollisionTracker>()->MachineMoving.Get(), press);
  Step(30);
  EXPECT_EQ(probe->caughtGoingDown, 0) << "resting at the top, out of reach";
  press->TapOnMachine();
  StepUntilGoingDown(press, false);
  Step();
  // One stroke must count as one contact, though the overlap lasts for several steps.
  EXPECT_EQ(probe->caughtGoingDown, 1);
}

}  // namespace
