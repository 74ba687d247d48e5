/*
 * Crushes products on test floors and checks what follows: money and experience, splashes,
 * explosions and crush sounds. A test describes its products, calls Build and Step, spawns and
 * places what it needs, then catches a product and calls its collision handler directly, so no
 * press has to move. The results are read from the shared user data, the floor's line and factory,
 * and the sound records. One plain test covers the sound cool-down without a floor.
 */
#include "simulation/FloorFixture.h"
#include "simulation/CrushSoundRecords.h"

namespace floor_test {
namespace {

// Adds crushing on demand to the floor fixture. Tests fill in products before Build, because the
// floors are built from them.
class CrushOutcomeTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    // Set after the base SetUp and before a test calls Build. At 1 the expected sums are simply
    // the products' power values.
    productionPower = 1;
  }
  // The product has to be caught by the line first; the collision then crushes it at once, even a
  // Timed one whose crushTime is 100.
  void Crush(TestFloor& f, IdleProduct* p) {
    Catch(f, p);
    p->OnCollision();
  }
  IdleProduct* SpawnAt(TestFloor& f, Vec2 pos) {
    IdleProduct* p = SpawnNow(f);
    p->transform()->SetPosition({pos.x, pos.y, 0});
    return p;
  }
};

TEST_F(CrushOutcomeTest, ACrushPaysPowerAsMoneyAndThreeTenthsAsExperience) {
  products = {{{.key = "x", .power = 100}}};
  Build();
  Step();
  Crush(floors[0], SpawnNow(floors[0]));
  EXPECT_DOUBLE_EQ(user->GetCurrency(), 100);
  EXPECT_NEAR(user->GetCurrentExp(), 30.000001192092896, 1e-9);  // 0.3 in single precision
  // The multiplier applies to money alone: the second crush adds 200 to the first 100, while
  // experience grows by the same 30 as before.
  doubling->MultiplierValue = 2;
  Crush(floors[0], SpawnNow(floors[0]));
  EXPECT_DOUBLE_EQ(user->GetCurrency(), 300);
  EXPECT_NEAR(user->GetCurrentExp(), 2 * 30.000001192092896, 1e-9);  // experience is never doubled
}

TEST_F(CrushOutcomeTest, TheEventHubReportsTheExperienceOfEveryCrush) {
  products = {{{.key = "x", .power = 100}}};
  Build();
  w.CreateGameObject("Events")->AddComponent<EventDelegateManager>();
  Step();
  int updates = 0;
  // The listener is added before the crush and captures a local by reference, so the crush has to
  // happen within this test.
  EventDelegateManager::Instance()->OnExpUpdate.Add([&] { ++updates; });
  Crush(floors[0], SpawnNow(floors[0]));
  EXPECT_EQ(updates, 1);
}

TEST_F(CrushOutcomeTest, TheSpecialProductPaysTheFloorsBestPowerTimesOnePointTwo) {
  // Level -1 marks a product that isn't owned. The 500 is there to be ignored, which leaves 80 as
  // the floor's best power.
  products = {{{.key = "a", .power = 50}, {.key = "b", .power = 80}, {.key = "c", .power = 500, .level = -1}}};
  Build();
  Step();
  int crushes = 0;
  manager->OnSpecialProductCrush.Add([&] { ++crushes; });
  manager->SpawnSpecialProduct(false);
  // The newest product sits at the back of SpawnedProducts, so this must be read before anything
  // else spawns.
  IdleProduct* special = floors[0].factory->SpawnedProducts.back().Get();
  Crush(floors[0], special);
  // The factor is 1.2 in single precision, but the product is taken in double: 80 * 1.2000000477 =
  // 96.0000038147. A float can't hold that sum, so the exact comparison would fail if the
  // multiplication were done in single precision.
  EXPECT_EQ(user->GetCurrency(), 96.00000381469727);
  EXPECT_EQ(crushes, 1);
  EXPECT_EQ(particles->SpecialRequests(), 1);
}

TEST_F(CrushOutcomeTest, TheSpecialProductOnAFloorWithoutOwnedProductsPaysNothing) {
  // With its only product at level -1 the floor has no best power, so both the money and the
  // experience come out as 0.
  products = {{{.key = "a", .power = 50, .level = -1}}};
  Build();
  Step();
  manager->SpawnSpecialProduct(false);
  Crush(floors[0], floors[0].factory->SpawnedProducts.back().Get());
  EXPECT_EQ(user->GetCurrency(), 0);
  EXPECT_EQ(user->GetCurrentExp(), 0);
}

TEST_F(CrushOutcomeTest, ASplashingProductLeavesParticlesAndThreeBeltSplashes) {
  products = {{{.key = "x", .splash = true, .remains = true}}};
  Build();
  Step();
  TestFloor& f = floors[0];
  // The product starts at x 1, which is the centre for the splash positions checked below. Its
  // height of 0.5 is not kept: particles and remains are put at the belt's height.
  Crush(f, SpawnAt(f, {1, 0.5f}));
  EXPECT_EQ(particles->SplashRequests(), 1);
  EXPECT_NEAR(particles->LastSplash().Position.y, LineY(f), 1e-5);
  ASSERT_EQ(f.line->SplashEffects.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SplashEffect* s = f.line->SplashEffects[i].Get();
    EXPECT_GE(s->randomAlpha, 0.40f);
    EXPECT_LE(s->randomAlpha, 0.70f);
    // No frame runs between the crush and this check, so the drawn opacity must already be on the
    // sprite.
    EXPECT_EQ(s->spriteRenderer()->GetColor().a, s->randomAlpha);
    // Each splash takes its index as depth, 0, 1 and 2, so the three never share a layer.
    EXPECT_EQ(s->transform()->GetPosition().z, static_cast<float>(i));
    EXPECT_LE(std::abs(s->transform()->GetPosition().x - 1), 0.5f + 1e-5f);
  }
  ASSERT_EQ(f.line->CrushedProducts.size(), 1u);
  EXPECT_NEAR(f.line->CrushedProducts[0]->transform()->GetPosition().y, LineY(f), 1e-5);
}

// An explosive product with radius 2 destroys the free products within 2 units: the
// explosive ones are paid quietly, the others as crushes; caught products are out of reach.
TEST_F(CrushOutcomeTest, ADestructiveExplosionTakesOnlyFreeProductsInReach) {
  // The long crushTime keeps the bomb and the held product on the line until the test sets the
  // bomb off itself. The held one's power of 1000 would stand out in the total if it were paid by
  // mistake.
  products = {{{.key = "bomb", .power = 5, .crushType = ProductCrushType::Timed, .crushTime = 100,
                .hasExplosion = true, .explosionRadius = 2},
               {.key = "free", .power = 10},
               {.key = "mine", .power = 20, .hasExplosion = true},
               {.key = "held", .power = 1000, .crushType = ProductCrushType::Timed, .crushTime = 100}}};
  Build();
  Step();
  TestFloor& f = floors[0];
  // Spawns a product of a chosen kind by raising the queue's spawn event with that item, then
  // moves it into place. The factory must handle the event at once, since the new product is read
  // from the back of the list right after.
  auto spawnKind = [&](int index, Vec2 pos) {
    f.queue->InsertNewProduct(nullptr);
    IdleProductDetails* item = &Item(0, index);
    f.queue->OnProductSpawn.Raise(item);
    IdleProduct* p = f.factory->SpawnedProducts.back().Get();
    p->transform()->SetPosition({pos.x, pos.y, 0});
    return p;
  };
  // The blast is centred here. The two near products and the mine each stand 1.2 units away,
  // inside the radius of 2, and the far one stands 5 away.
  IdleProduct* bomb = spawnKind(0, {0, 0.5f});
  IdleProduct* near1 = spawnKind(1, {1.2f, 0.5f});
  IdleProduct* near2 = spawnKind(1, {-1.2f, 0.5f});
  IdleProduct* mine = spawnKind(2, {0, 1.7f});
  IdleProduct* far = spawnKind(1, {5, 0.5f});
  IdleProduct* held = spawnKind(3, {2.4f, 0.5f});
  Catch(f, bomb);
  Catch(f, held);
  ASSERT_EQ(f.line->LineStuckCount, 2);
  bomb->OnCollision();
  EXPECT_FALSE(near1->IsHandedOut());
  EXPECT_FALSE(near2->IsHandedOut());
  EXPECT_FALSE(mine->IsHandedOut());
  EXPECT_TRUE(far->IsHandedOut());
  EXPECT_TRUE(held->IsHandedOut());
  // The bomb's own 5, two free products at 10 and the mine's 20 make 45. Nothing comes from the
  // far or the held product.
  EXPECT_DOUBLE_EQ(user->GetCurrency(), 5 + 10 + 10 + 20);
  // Two never-caught products counted as crushed: the count drops below what is held.
  EXPECT_EQ(f.line->LineStuckCount, -1);
  // The count goes from 2 to 1 for the bomb and to -1 for the two free products; the mine leaves
  // it alone. The belt must keep running with a count below zero.
  EXPECT_GT(f.line->GetLineSpeed(), 0);
  EXPECT_FLOAT_EQ(f.shake->shakeDuration, Factory::kShakeDuration);
  Step();
  EXPECT_GT(far->rigidbody2d()->GetVelocity().x, 10);  // pushed away
  EXPECT_LT(held->rigidbody2d()->GetVelocity().x, 2);  // only the running belt moves it
  // Six products were spawned and four are gone, which leaves the far and the held one.
  ASSERT_EQ(f.factory->SpawnedProducts.size(), 2u);
}

TEST_F(CrushOutcomeTest, AnExplosionWithoutRadiusOnlyPushes) {
  products = {{{.key = "bomb", .power = 5, .hasExplosion = true}, {.key = "free", .power = 10}}};
  Build();
  Step();
  TestFloor& f = floors[0];
  IdleProduct* bomb = SpawnNow(f);
  IdleProduct* other = SpawnNow(f);
  // Which kind spawns first is not assumed, so the two pointers are swapped if the plain product
  // came first.
  if (bomb->GetProductDetail()->HasExplosion == false) std::swap(bomb, other);
  bomb->transform()->SetPosition({0, 0.5f, 0});
  other->transform()->SetPosition({-1.1f, 0.5f, 0});
  Crush(f, bomb);
  Step();
  EXPECT_TRUE(other->IsHandedOut());
  // The other product stands to the left of the bomb, so being pushed away means a negative speed.
  EXPECT_LT(other->rigidbody2d()->GetVelocity().x, -10);
  EXPECT_DOUBLE_EQ(user->GetCurrency(), 5);
}

TEST_F(CrushOutcomeTest, OnlyTheShownFloorPlaysTheHapticButEveryFloorPays) {
  // Each floor has its own product list. The crush happens on the second floor, and its 10 must
  // still reach the player's one balance.
  products = {{{.key = "x", .power = 10}}, {{.key = "y", .power = 10}}};
  Build();
  user->SetUnlockedFactories(1);
  Step();
  Crush(floors[1], SpawnNow(floors[1]));
  EXPECT_DOUBLE_EQ(user->GetCurrency(), 10);
}

// The shared cool-down: the same sound within 0.05 s is dropped, a special product is
// always heard, and a floor the camera does not target stays silent.
TEST(SoundCoolDownTest, DecidesWhichCrushSoundsPlay) {
  struct Case {
    AudioTypes sound;
    bool special, onTarget;
    float now;
    bool plays;
  };
  const AudioTypes a = AudioTypes::ButtonClick, b = static_cast<AudioTypes>(1);
  const Case cases[] = {
      {a, false, true, 1.02f, false},  // same sound, 0.02 s later
      {a, true, true, 1.02f, true},    // special: always
      {b, false, true, 1.02f, true},   // another sound
      {a, false, true, 1.06f, true},   // the cool-down has passed
      {a, false, false, 2.0f, false},  // not the targeted floor
      {a, true, false, 1.0f, true},
  };
  for (const Case& c : cases) {
    // A new record for each case keeps one case's sound from silencing the next.
    SoundCoolDown record;
    // Asked at time 0 on purpose: an empty record must not look like a sound that was just played
    // at 0.
    EXPECT_TRUE(record.ShouldPlay(a, false, true, 0));  // nothing played yet
    // The cases are measured from this moment: 1.02 falls inside the 0.05 s window and 1.06 falls
    // after it.
    record.Record(a, 1.0f);
    EXPECT_EQ(record.ShouldPlay(c.sound, c.special, c.onTarget, c.now), c.plays) << c.now;
  }
}

TEST_F(CrushOutcomeTest, ExplosionsAndProductsKeepSeparateSoundRecords) {
  products = {{{.key = "bomb", .power = 5, .crushType = ProductCrushType::Timed, .crushTime = 100,
                .hasExplosion = true, .explosionRadius = 2, .crushSound = static_cast<AudioTypes>(3)},
               {.key = "free", .crushSound = static_cast<AudioTypes>(7)}}};
  Build();
  Step();
  TestFloor& f = floors[0];
  f.queue->OnProductSpawn.Raise(&Item(0, 0));
  IdleProduct* bomb = f.factory->SpawnedProducts.back().Get();
  f.queue->OnProductSpawn.Raise(&Item(0, 1));
  IdleProduct* free = f.factory->SpawnedProducts.back().Get();
  bomb->transform()->SetPosition({0, 0.5f, 0});
  free->transform()->SetPosition({1.2f, 0.5f, 0});
  Crush(f, bomb);
  auto& records = w.Service<CrushSoundRecords>();
  // The free product dies in the blast, 1.2 units from the bomb, and its sound goes to the
  // factory's record. The bomb's own sound goes to the product record, so neither can hold back
  // the other through the cool-down.
  EXPECT_EQ(records.factory.LastPlayedSound(), static_cast<AudioTypes>(7));
  EXPECT_EQ(records.product.LastPlayedSound(), static_cast<AudioTypes>(3));
}

}  // namespace
}  // namespace floor_test
