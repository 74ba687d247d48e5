/*
 * Checks when trigger callbacks arrive and who hears them, as a product and an area move, sleep,
 * change shape, are switched off or are destroyed. The fixture puts a recorder on both objects,
 * and the tests place things directly through their transforms, then step the world so that the
 * new overlap is noticed. The count of each callback matters as much as its arrival: one enter per
 * visit, one stay for each further step inside, one exit.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace engine::testkit;

namespace {

// A trigger area at the origin and a floating product beside it, both recording.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    area = Trigger("area", {0, 0}, {2, 2});
    // Starts clear of the area: its left side is at x = 4.5 and the area ends at x = 1.
    product = Floating("product", {5, 0});
    areaLog = Record(area);
    productLog = Record(product);
  }
  void MoveIn() { product->transform()->SetPosition({0, 0, 0}); }
  void MoveOut() { product->transform()->SetPosition({5, 0, 0}); }

  BoxCollider2D* area = nullptr;
  Rigidbody2D* product = nullptr;
  Recorder* areaLog = nullptr;
  Recorder* productLog = nullptr;
};

TEST_F(TriggerTest, EnterStayExitReachBothObjects) {
  Step();
  EXPECT_EQ(areaLog->triggerEnter, 0);
  MoveIn();
  Step();
  for (Recorder* r : {areaLog, productLog}) {
    EXPECT_EQ(r->triggerEnter, 1);
    // The step that reports the enter does not report a stay as well, so the three steps below
    // give exactly three.
    EXPECT_EQ(r->triggerStay, 0);
  }
  EXPECT_EQ(areaLog->lastOther, "product");
  EXPECT_EQ(productLog->lastOther, "area");
  Step(3);
  EXPECT_EQ(areaLog->triggerStay, 3);
  EXPECT_EQ(productLog->triggerStay, 3);
  MoveOut();
  Step();
  for (Recorder* r : {areaLog, productLog}) {
    EXPECT_EQ(r->triggerEnter, 1);
    EXPECT_EQ(r->triggerExit, 1);
    EXPECT_EQ(r->collisionEnter, 0);
  }
  Step();
  // Once outside, a further step adds no stay.
  EXPECT_EQ(areaLog->triggerStay, 3);
}

TEST_F(TriggerTest, ColliderOnAChildReportsToItsObjectAndTheBodyObject) {
  GameObject* root = Object("cart", {5, 5});
  root->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  Recorder* rootLog = root->AddComponent<Recorder>();
  // Only the child has a collider, while the body sits on the root. One overlap must therefore
  // reach both recorders, yet count once for the area.
  GameObject* child = w.CreateGameObject("wheel", root->transform());
  auto* wheel = child->AddComponent<CircleCollider2D>();
  Recorder* childLog = child->AddComponent<Recorder>();
  EXPECT_EQ(wheel->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
  root->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(rootLog->triggerEnter, 1);
  EXPECT_EQ(childLog->triggerEnter, 1);
  EXPECT_EQ(areaLog->triggerEnter, 1);
  // The area is told of the object that holds the collider, not the one that holds the body.
  EXPECT_EQ(areaLog->lastOther, "wheel");
}

TEST_F(TriggerTest, MovingAreaFindsAndLeavesASleepingBody) {
  Box("ground", {0, -10}, {10, 1}, false);
  Rigidbody2D* sleeper = Box("sleeper", {0, -9}, {1, 1}, true)->attachedRigidbody();
  Recorder* log = Record(sleeper);
  // Lets the body settle on the ground, whose top is at y = -9.5, and fall asleep. The assertion
  // below guards the premise: with an awake body the test would prove nothing.
  Step(100);
  ASSERT_FALSE(sleeper->IsAwake());
  area->transform()->SetPosition({0, -9, 0});  // a press head coming down
  Step();
  EXPECT_EQ(log->triggerEnter, 1);
  Step(100);  // it may sleep again inside
  area->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(log->triggerExit, 1);
  // Switched on where the sleeper lies.
  area->SetEnabled(false);
  // Moved while disabled, so arriving here must not count as an enter. Only enabling the area may
  // raise the count from 1 to 2.
  area->transform()->SetPosition({0, -9, 0});
  Step(100);
  ASSERT_FALSE(sleeper->IsAwake());
  area->SetEnabled(true);
  Step();
  EXPECT_EQ(log->triggerEnter, 2);
}

// Each way of leaving the simulation while inside: the exit is heard (a collider that
// goes away is heard at once, with no step needed), stays stop, and coming back enters
// again.
struct LeaveCase {
  const char* name;
  // Takes the objects out of the simulation when on is false and brings them back when it is true.
  // A plain function pointer is enough because the lambdas capture nothing.
  void (*leave)(GameObject* area, GameObject* product, bool on);
  int productExits;  // an inactive object hears nothing
  // Whether the exit must be heard before the next step. When false, the test checks it only after
  // stepping.
  bool atOnce;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, ExitsAtOnceAndEntersAgainOnReturn) {
  const LeaveCase& c = GetParam();
  MoveIn();
  Step(2);
  ASSERT_EQ(areaLog->triggerEnter, 1);
  // Taken before leaving, so that any stay reported afterwards shows up as a difference.
  const int stays = areaLog->triggerStay;
  c.leave(area->gameObject(), product->gameObject(), false);
  if (c.atOnce) {
    EXPECT_EQ(areaLog->triggerExit, 1);
  }
  Step(2);
  EXPECT_EQ(areaLog->triggerExit, 1);
  EXPECT_EQ(productLog->triggerExit, c.productExits);
  EXPECT_EQ(areaLog->triggerStay, stays);
  c.leave(area->gameObject(), product->gameObject(), true);
  Step();
  EXPECT_EQ(areaLog->triggerEnter, 2);
  EXPECT_EQ(productLog->triggerEnter, 2);
  // Coming back must not report a second exit.
  EXPECT_EQ(areaLog->triggerExit, 1);
}

// Only the deactivated product expects no exit of its own. In the other cases its object stays
// active, so its recorder still hears one.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"DeactivateProduct", [](GameObject*, GameObject* p, bool on) { p->SetActive(on); }, 0, true},
        LeaveCase{"DisableProductCollider",
                  [](GameObject*, GameObject* p, bool on) { p->GetComponent<BoxCollider2D>()->SetEnabled(on); }, 1,
                  true},
        LeaveCase{"DisableProductBody",
                  [](GameObject*, GameObject* p, bool on) { p->GetComponent<Rigidbody2D>()->SetEnabled(on); }, 1,
                  false},
        LeaveCase{"DisableAreaCollider",
                  [](GameObject* a, GameObject*, bool on) { a->GetComponent<BoxCollider2D>()->SetEnabled(on); }, 1,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts callbacks into the test's variables, which outlive the object.
struct Witness : Component {
  // Both pointers must be set before the first callback, since Hit() follows them without a check.
  // The counters live in the test because the component is gone by the time they are read.
  int* calls = nullptr;
  int* afterDeath = nullptr;
  void Hit() {
    ++*calls;
    // Counts callbacks that reach an object already being destroyed or no longer active. The test
    // expects none.
    if (IsDestroying() || !gameObject()->IsActiveInHierarchy()) ++*afterDeath;
  }
  void OnTriggerEnter2D(Collider2D&) override { Hit(); }
  void OnTriggerStay2D(Collider2D&) override { Hit(); }
  void OnTriggerExit2D(Collider2D&) override { Hit(); }
};

TEST_F(TriggerTest, DestroyingInsideACallbackSkipsTheDead) {
  Rigidbody2D* second = Floating("second", {5, 3});
  int calls = 0, afterDeath = 0;
  for (Rigidbody2D* rb : {product, second}) {
    auto* wt = rb->gameObject()->AddComponent<Witness>();
    wt->calls = &calls;
    wt->afterDeath = &afterDeath;
  }
  // Cleared so that nothing uses the pointer once the callback has destroyed the product.
  productLog = nullptr;  // dies with its object
  // The area removes one product at once and the other at the end of the frame.
  areaLog->onTriggerEnter = [&](Collider2D& other) {
    // The two branches cover both ways of dying during delivery: the product is gone while
    // callbacks are still being handed out, whereas the second body lives on until the frame ends.
    if (other.gameObject()->GetName() == "product")
      w.DestroyImmediate(other.gameObject());
    else
      w.Destroy(other.gameObject());
  };
  MoveIn();
  second->transform()->SetPosition({0, 0.5f, 0});
  Step();
  EXPECT_EQ(areaLog->triggerEnter, 2);
  EXPECT_EQ(areaLog->triggerExit, 2);  // both heard leaving, while still alive
  EXPECT_EQ(afterDeath, 0);
  EXPECT_GE(calls, 1);  // the later-destroyed one got its own enter
  Step(2);
  // Only the area is left.
  EXPECT_EQ(w.ObjectCount(), 1);
  EXPECT_EQ(areaLog->triggerStay, 0);
  EXPECT_EQ(areaLog->triggerExit, 2);
}

TEST_F(TriggerTest, SquashingInsideTheAreaRebuildsWithoutLeaving) {
  MoveIn();
  Step();
  for (int i = 1; i <= 10; ++i) {
    // Gets wider and flatter each step, ending at 1.5 by 0.2, and stays inside the 2 by 2 area
    // throughout. The new shape must inherit the running overlap: one stay per step, with no exit
    // and enter in between.
    product->transform()->SetLocalScale({1.0f + 0.05f * i, 1.0f - 0.08f * i, 1});
    Step();
  }
  EXPECT_EQ(areaLog->triggerEnter, 1);
  EXPECT_EQ(areaLog->triggerExit, 0);
  EXPECT_EQ(areaLog->triggerStay, 10);
  EXPECT_NEAR(product->gameObject()->GetComponent<BoxCollider2D>()->Bounds().h, 0.2f, 1e-3f);
}

}  // namespace
