/*
 * Checks the stains that SplatterSystem::LeaveSplatter lends from the pool and hangs under a
 * transform: their size, place, colour, fade-out and reuse. The fixture builds the pool, the
 * system and a scaled, turned head, then runs one frame. Each test leaves stains, steps the world
 * at 60 frames a second and reads the stains back as children of the head. LeaveSplatter is static
 * and is handed neither system nor pool, so the shared state of both is reset before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ObjectPooler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "simulation/effects/SplatterSystem.h"

namespace {

using namespace engine;
using ZarvoGames::ObjectPooler;
using ZarvoGames::Splatter::Splatter;
using ZarvoGames::Splatter::SplatterSystem;

// A pool of stains, the system and a machine head; the head is scaled and turned, as the
// machines' striking parts are.
class SplatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SplatterSystem::ResetForTests();
    ObjectPooler::ResetForTests();
    // The pool rows and the sprite list are filled in while activation is held, so the components
    // find them set once ReleaseActivation lets them start.
    w.HoldActivation();
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    SplatterSystem::AddPoolRows(*pool, 3);
    system = w.CreateGameObject("SplatterSystem")->AddComponent<SplatterSystem>();
    system->SplatterSprites = {"game/stain_1", "game/stain_2"};
    GameObject* machine = w.CreateGameObject("Machine");
    machine->transform()->SetPosition({1, 4, 0});
    machine->transform()->SetLocalScale({1.7f, 1.7f, 1});
    head = w.CreateGameObject("Head", machine->transform())->transform();
    head->SetLocalPosition({0, -1, 0});
    head->SetLocalEulerAngles({0, 0, 20});
    w.ReleaseActivation();
    w.Frame(1 / 60.0f);
  }
  void TearDown() override {
    SplatterSystem::ResetForTests();
    ObjectPooler::ResetForTests();
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame: 2.1 s gives 126 frames and 0.15 s gives 9. A
    // plain cast could lose a frame when the float product falls just short of a whole number.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) w.Frame(1 / 60.0f);
  }
  std::vector<Splatter*> Stains() {
    std::vector<Splatter*> out;
    // A returned stain hangs under the pool again, so this list holds just the stains now lent to
    // the head.
    for (Transform* child : head->Children())
      if (auto* s = child->gameObject()->GetComponent<Splatter>()) out.push_back(s);
    return out;
  }

  World w;
  ObjectPooler* pool = nullptr;
  SplatterSystem* system = nullptr;
  Transform* head = nullptr;
};

struct ScaleCase {
  const char* name;
  float headScale;
};

class SplatterSizeTest : public SplatterTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SplatterSizeTest, AnEmissionGrowsThreeStainsToTheirDrawnWorldSizeWhateverTheParentsScale) {
  // The head hangs under a machine scaled by 1.7, so the three cases give it world scales of 1.7,
  // 4.25 and 0.68. The stains must come out the same size under all of them.
  head->SetLocalScale({GetParam().headScale, GetParam().headScale, 1});
  const Color juice{1, 0.5f, 0.2f, 1};
  SplatterSystem::LeaveSplatter({2, 3.5f, 7}, juice, head);
  std::vector<Splatter*> stains = Stains();
  ASSERT_EQ(stains.size(), 3u);

  std::vector<float> start;
  for (size_t i = 0; i < stains.size(); ++i) {
    Transform* t = stains[i]->transform();
    // The depth is the stain's index, 0, 1 or 2, and not the 7 passed in; x and y are kept as
    // given.
    EXPECT_FLOAT_EQ(t->GetPosition().z, static_cast<float>(i)) << "stain " << i;
    EXPECT_NEAR(t->GetPosition().x, 2, 1e-4f);
    EXPECT_NEAR(t->GetPosition().y, 3.5f, 1e-4f);
    const float angle = t->GetEulerAngles().z;
    EXPECT_GE(angle, -90 - 1e-3f);
    EXPECT_LE(angle, 90 + 1e-3f);
    const Color c = stains[i]->GetColor();
    EXPECT_GE(c.a, 0.2f);
    EXPECT_LE(c.a, 0.5f);
    // One intensity darkens all channels alike, so the hue is the product's.
    EXPECT_GE(c.r, 0.5f - 1e-5f);
    EXPECT_NEAR(c.g / c.r, 0.5f, 1e-4f);
    // Read before any frame has run, so this is the size at which the growth begins.
    start.push_back(t->GetLossyScale().x);
  }

  Seconds(2.1f);
  for (size_t i = 0; i < stains.size(); ++i) {
    const Vec3 world = stains[i]->transform()->GetLossyScale();
    // The bounds are in world units, with the parents' scale already included. A stain that ends
    // at 0.8 must have started at 0.4.
    EXPECT_GE(world.x, 0.5f - 1e-4f) << "stain " << i;
    EXPECT_LE(world.x, 0.9f + 1e-4f) << "stain " << i;
    EXPECT_NEAR(world.y, world.x, 1e-4f);
    // It grew in from half its size.
    EXPECT_NEAR(start[i] / world.x, 0.5f, 0.02f) << "stain " << i;
    EXPECT_TRUE(stains[i]->IsHandedOut()) << "without a fade-out a stain stays";
  }
}

INSTANTIATE_TEST_SUITE_P(Parents, SplatterSizeTest,
                         ::testing::Values(ScaleCase{"Plain", 1}, ScaleCase{"Large", 2.5f},
                                           ScaleCase{"Small", 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplatterTest, WithFadeOutAStainFadesAfterFiveSecondsAndIsBackInThePoolAtEight) {
  system->FadesOut = true;
  system->NumberOfSplattersPerEmission = 1;
  SplatterSystem::LeaveSplatter({0, 0, 0}, Color::White(), head);
  ASSERT_EQ(Stains().size(), 1u);
  // The pool keeps the object after its return, so this pointer still serves for the checks at the
  // end.
  Splatter* stain = Stains()[0];
  const float alpha = stain->GetColor().a;

  Seconds(4.9f);
  EXPECT_FLOAT_EQ(stain->GetColor().a, alpha) << "the fade has not begun";
  Seconds(1.6f);  // 6.5 s: half way
  // The fade runs from 5 s to 8 s, so at 6.5 s half the alpha is left. The tolerance of 5 percent
  // of the starting alpha equals 0.15 s of a 3 s fade, or nine frames.
  EXPECT_NEAR(stain->GetColor().a, alpha * 0.5f, alpha * 0.05f);
  Seconds(1.4f);  // 7.9 s
  EXPECT_TRUE(stain->IsHandedOut());
  // Nine more frames bring the time to about 8.05 s, three frames past the end of the fade.
  Seconds(0.15f);
  EXPECT_FALSE(stain->IsHandedOut()) << "returned a few frames after 8 s";
  EXPECT_TRUE(Stains().empty());
  EXPECT_EQ(stain->transform()->GetParent(), pool->transform());
}

TEST_F(SplatterTest, ARelentStainIsLeftAloneByTheRoutinesOfItsEarlierLoan) {
  system->FadesOut = true;
  system->NumberOfSplattersPerEmission = 1;
  SplatterSystem::LeaveSplatter({0, 0, 0}, Color::White(), head);
  Splatter* first = Stains()[0];
  Seconds(1);
  first->Deactivate();  // e.g. every pooled object called back
  // The second loan has no fade-out of its own, so a return during the wait below could come only
  // from the first loan.
  system->FadesOut = false;
  SplatterSystem::LeaveSplatter({0, 0, 0}, Color::White(), head);
  ASSERT_EQ(Stains().size(), 1u);
  ASSERT_EQ(Stains()[0], first) << "the pool lends the same stain again";
  // With the second before it, this makes 10 s since the first loan, well past the 8 s at which
  // its fade-out would have returned the stain.
  Seconds(9);
  EXPECT_TRUE(first->IsHandedOut()) << "the first loan's fade-out must not return it";
}

TEST_F(SplatterTest, WithoutSpritesOrAPoolNothingIsLeft) {
  system->SplatterSprites.clear();
  SplatterSystem::LeaveSplatter({0, 0, 0}, Color::White(), head);
  EXPECT_TRUE(Stains().empty());

  // No parent given: the system's own Parent, then the system itself.
  system->SplatterSprites = {"game/stain_1"};
  system->NumberOfSplattersPerEmission = 1;
  SplatterSystem::LeaveSplatter({0, 0, 0}, Color::White());
  // Stains() looks only under the head, so a stain hung on the system itself is found by its child
  // count.
  EXPECT_EQ(system->transform()->GetChildCount(), 1);
  system->Parent = head;
  SplatterSystem::LeaveSplatter({0, 0, 0}, Color::White());
  EXPECT_EQ(Stains().size(), 1u);
}

}  // namespace
