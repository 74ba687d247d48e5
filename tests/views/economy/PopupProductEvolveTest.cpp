/*
 * Runs the evolution popup frame by frame and checks its star slots, sounds, timing and closing.
 * The fixture builds a market with one product, then adds a sound pool, a sound manager and a
 * popup manager. Tests either open the popup directly or let a row's upgrade open it. Frame
 * advances the world, adds to the running clock and logs newly started sounds, and RunUntilClosed
 * repeats it until the popup is gone. Time stepped by other means is missing from that clock, so
 * tests that measure duration must advance through Frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "views/economy/MarketFixture.h"
#include "views/economy/PopupProductEvolve.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/sound/SoundObject.h"

namespace market_test {
namespace {

using Sparkles = PopupProductEvolve::SparkleBurst;

constexpr int kSlots = 4;
constexpr float kShowLength = 5.275f;  // 0.5 fade + 2.3 swaps + 0.1 burst + 2.375 star

struct Played {
  AudioTypes type;
  float pitch;
  // The value of elapsed after the frame in which the sound was noticed, so it can lie up to a
  // frame behind the real start.
  float time;
};

// A small evolution popup with every part the show touches, a sound manager with short
// clips for its three sounds, and a popup manager; sounds are recorded as they start.
class EvolvePopupTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    // Must be set before Build. Stored level 8 is one upgrade short of threshold 10, because
    // stored level 9 counts as the tenth.
    products = {{{.key = "egg", .level = 8, .thresholds = {10}, .tiers = 2}}};
    Build();
    w.HoldActivation();
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    // The pool's items and the clips are assigned while activation is held, so both are in place
    // when it is released.
    pool->ItemsToPool = {ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), 4, "", true)};
    auto* sound = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
    // Clips are indexed by the AudioTypes value, so the vector needs the full enum size even
    // though three entries get a clip.
    sound->clips.resize(kAudioTypeCount);
    for (AudioTypes t : {AudioTypes::Woosh, AudioTypes::Evolve, AudioTypes::Chime})
      sound->clips[static_cast<int>(t)] = std::make_shared<AudioClip>(
          "test", std::vector<int16_t>(static_cast<size_t>(0.05 * AudioClip::kSampleRate), 100));
    popups = w.CreateGameObject("Popups")->AddComponent<Popup::PopupManager>();
    w.ReleaseActivation();
    // This frame is not added to elapsed, so the clock still reads zero when a test opens its
    // popup.
    Step();
  }

  // The builder captures nothing and finds the world through World::Current(), so the template
  // does not depend on a fixture instance.
  static Popup::PopupTemplate Template() {
    return Popup::PopupTemplate::Of<PopupProductEvolve>([] {
      World& w = World::Current();
      RectTransform* root = RectTransform::Create(w, "Evolve");
      auto* p = root->gameObject()->AddComponent<PopupProductEvolve>();
      p->canvasGroup = root->gameObject()->AddComponent<CanvasGroup>();
      auto image = [&](const char* name, RectTransform* parent) {
        return RectTransform::Create(w, name, parent)->gameObject()->AddComponent<Image>();
      };
      p->glow1 = image("Glow1", root);
      p->glow2 = image("Glow2", root);
      p->baseImage = image("Base", root);
      p->fromImage = image("From", root);
      p->toImage = image("To", root);
      for (int i = 0; i < kSlots; ++i) {
        Image* slot = image("Slot", root);
        p->baseStars.emplace_back(slot);
        // The star is a child of its slot, and both lists share one index: stars[i] lies on
        // baseStars[i].
        p->stars.emplace_back(image("Star", slot->GetRectTransform()));
      }
      for (auto* field : {&p->starParticle1, &p->shineCloud}) {
        RectTransform* rt = RectTransform::Create(w, "Sparkles", root);
        Sparkles* s = rt->gameObject()->AddComponent<Sparkles>();
        for (int i = 0; i < 3; ++i) s->pieces.emplace_back(image("Piece", rt));
        *field = s;
      }
      return root->gameObject();
    });
  }

  PopupProductEvolve* Open(int tier, int thresholds) {
    // The cast is unchecked and relies on Template() building a PopupProductEvolve.
    auto* p = static_cast<PopupProductEvolve*>(popups->Show(Template(), 0, false));
    p->Init(tier, thresholds);
    return p;
  }

  // One frame, then the sounds that started in it.
  void Frame() {
    Step();
    elapsed += kFrame;
    for (const auto& ref : pool->PooledObjects) {
      auto* s = dynamic_cast<SoundObject*>(ref.Get());
      if (!s) continue;
      // A sound object seen for the first time gets a count of 0 here, so its first hand-out is
      // logged too. Comparing counts also catches a reused object, which a check for new objects
      // would miss.
      uint32_t& seen = handOuts[s];
      if (s->HandOutCount() != seen) played.push_back({s->AudioType, s->GetPitch(), elapsed});
      seen = s->HandOutCount();
    }
  }
  // Frames until no popup is open; the seconds that took, or -1.
  float RunUntilClosed(float limit = 8) {
    while (popups->HasActivePopup()) {
      // elapsed is never reset, so both the limit and the returned time include frames run before
      // this call.
      if (elapsed > limit) return -1;
      Frame();
    }
    return elapsed;
  }

  static int Shown(const std::vector<Ref<Image>>& images) {
    int n = 0;
    // Reads the image's own active flag, so a star inside a hidden slot would still be counted.
    for (const auto& i : images) n += i->gameObject()->IsActiveSelf() ? 1 : 0;
    return n;
  }

  ObjectPooler* pool = nullptr;
  Popup::PopupManager* popups = nullptr;
  std::map<SoundObject*, uint32_t> handOuts;
  std::vector<Played> played;
  float elapsed = 0;
};

TEST_F(EvolvePopupTest, SlotsFollowTheThresholdsAndOnlyEarlierTiersStartFilled) {
  struct Case {
    int tier, thresholds, slots, filled;
  };
  // Slots equal the thresholds and filled equals tier - 1: tier 2 of 3 shows three slots with one
  // star already in place.
  const Case cases[] = {{1, 3, 3, 0}, {2, 3, 3, 1}, {3, 3, 3, 2}, {1, 1, 1, 0}, {4, 4, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " of " << c.thresholds);
    PopupProductEvolve* p = Open(c.tier, c.thresholds);
    EXPECT_EQ(Shown(p->baseStars), c.slots);
    EXPECT_EQ(Shown(p->stars), c.filled);
    // The count alone would accept the wrong stars; this pins them to the lowest indices.
    for (int k = 0; k < c.filled; ++k) EXPECT_TRUE(p->stars[k]->gameObject()->IsActiveSelf());
    // The new star appears with its own routine, after the swaps and the burst.
    StepSeconds(2.95f);
    EXPECT_EQ(Shown(p->stars), c.filled + 1);
    EXPECT_TRUE(p->stars[c.tier - 1]->gameObject()->IsActiveSelf());
    // Closes this case's popup so that the next one does not run beside it.
    popups->CloseAllPopups();
  }
}

TEST_F(EvolvePopupTest, FourRisingWhooshesThenTheEvolveSoundThenTheChime) {
  Open(2, 3);
  ASSERT_GT(RunUntilClosed(), 0);
  // The gaps between swaps shrink by 0.15 s: 0.8, 0.65, 0.5, then 0.35 up to the evolve sound, 2.3
  // s in total.
  const Played expected[] = {{AudioTypes::Woosh, 1.0f, 0.5f},   {AudioTypes::Woosh, 1.25f, 1.3f},
                             {AudioTypes::Woosh, 1.5f, 1.95f},  {AudioTypes::Woosh, 1.75f, 2.45f},
                             {AudioTypes::Evolve, 1.5f, 2.8f},  {AudioTypes::Chime, 2.0f, 3.9f}};
  // Must stop the test on a mismatch, since the loop below indexes expected by the played count.
  ASSERT_EQ(played.size(), std::size(expected));
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i].type, expected[i].type);
    EXPECT_FLOAT_EQ(played[i].pitch, expected[i].pitch);
    EXPECT_NEAR(played[i].time, expected[i].time, 1.5f * kFrame);
  }
}

TEST_F(EvolvePopupTest, TheRowsPopupEndsItsShowAndClosesItselfFreeingTheRow) {
  ProductItem* row = Row(0);
  row->evolvePopup = Template();
  row->initEvolvePopup = [](Popup::PopupBase* p, const std::string& from, const std::string& to, int tier, int n) {
    auto* evolve = dynamic_cast<PopupProductEvolve*>(p);
    ASSERT_NE(evolve, nullptr);
    evolve->SetSprites(from, to);
    evolve->Init(tier, n);
  };
  // Leaves levels to buy beyond the threshold, so that reaching it does not also complete the
  // product.
  Item(0, 0).Setup->MaxLevel = 20;
  user->SetCurrencyValue(1e6);
  row->OnHoldTap(true);  // level 9 reaches the threshold 10
  ASSERT_TRUE(row->IsEvolving());
  ASSERT_EQ(popups->ActivePopupCount(), 1);
  // Held as a Ref because it is tested after the popup has closed, when a raw pointer would
  // dangle.
  Ref<PopupProductEvolve> popup = static_cast<PopupProductEvolve*>(popups->ActivePopups()[0].Get());

  while (elapsed < 4.7f) Frame();
  // The new star has settled, the glows are gone, and the fade-out has not begun.
  ASSERT_TRUE(popup);
  Image* star = popup->stars[0].Get();
  EXPECT_TRUE(star->gameObject()->IsActiveSelf());
  EXPECT_FLOAT_EQ(star->transform()->GetLocalScale().x, 1);
  EXPECT_FLOAT_EQ(star->GetColor().a, 1);
  EXPECT_FALSE(popup->glow1->gameObject()->IsActiveSelf());
  EXPECT_FLOAT_EQ(popup->canvasGroup->GetAlpha(), 1);
  EXPECT_TRUE(row->IsEvolving());

  // The result includes the 4.7 s already run, so it compares with the whole show length.
  EXPECT_NEAR(RunUntilClosed(), kShowLength, 1.5f * kFrame);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(row->IsEvolving());
}

TEST_F(EvolvePopupTest, ATierWithoutAStarSlotStillEndsTheShow) {
  // Tier 6 would need stars[5], but there are four slots. The show must skip that star and still
  // take its full time, or the popup would never close.
  Open(kSlots + 2, kSlots + 2);
  EXPECT_NEAR(RunUntilClosed(), kShowLength, 1.5f * kFrame);
}

}  // namespace
}  // namespace market_test
