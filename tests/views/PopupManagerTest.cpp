/*
 * Tests popups from template to destruction: the manager builds them, parents them under its own
 * transform, lists them while they are open and drops them when they close. The fixture registers
 * three templates made by one builder, and the tests step frames to let tweens and delays run.
 * Closing can destroy a popup inside the call, so tests that look at one afterwards hold it
 * through a Ref, which turns false when the object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ObjectPooler.h"
#include "common/PoolableObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "views/BlurOnce.h"
#include "views/PopupManager.h"

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Popup;

namespace {

class PopupA : public PopupBase {};
class PopupB : public PopupBase {};
// Derives from PopupA so that a lookup looser than an exact class match would pick the wrong
// template.
class PopupASub : public PopupA {};

// The overrides are empty because only handing out and taking back by the pool is tested.
class Effect : public PoolableObject {
 public:
  void Init() override {}
  void CleanUp() override {}
};

struct Built {
  bool fullScreen = false;
  // The alpha the opening fade has to end at, given to the background image by the builder.
  float backgroundAlpha = 0.6f;
};

// Canvas 1080 x 1920 at a quarter scale. Popups: a full-screen background with a button and
// a 400 x 400 content box in the middle.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both managers are reached through static state, so what an earlier test left is cleared
    // before new ones are created.
    PopupManager::ResetForTests();
    ObjectPooler::ResetForTests();
    RectTransform* layer = RectTransform::Create(u.world, "PopupLayer", u.root);
    layer->Stretch();
    manager = layer->gameObject()->AddComponent<PopupManager>();
    // Order matters: PopupASub comes before its base class, and later tests erase or replace
    // PopupA's template by its index, 1.
    manager->popupTemplates = {PopupTemplate::Of<PopupASub>(Builder<PopupASub>({})),
                               PopupTemplate::Of<PopupA>(Builder<PopupA>({})),
                               PopupTemplate::Of<PopupB>(Builder<PopupB>({true, 0.6f}))};
    u.Frame();
  }

  template <class T>
  Template Builder(Built b) {
    // b is captured by value because the builder runs later, at each Show, when the argument has
    // gone. Each call makes a new tree.
    return [this, b] {
      // Named after its class, which the closing-order test relies on, and created without a
      // parent, as the manager attaches it.
      RectTransform* root = RectTransform::Create(u.world, ShortTypeName(typeid(T)));
      root->Stretch();
      RectTransform* bg = RectTransform::Create(u.world, "Background", root);
      bg->Stretch();
      Image* bgImage = bg->gameObject()->AddComponent<Image>();
      bgImage->SetColor({0, 0, 0, b.backgroundAlpha});
      Button* button = bg->gameObject()->AddComponent<Button>();
      RectTransform* content = RectTransform::Create(u.world, "Content", root);
      content->SetSizeDelta({400, 400});
      content->gameObject()->AddComponent<Image>();
      T* popup = root->gameObject()->AddComponent<T>();
      popup->SetBackground(bgImage);
      popup->SetBackgroundButton(button);
      popup->SetPopupContent(content->gameObject());
      popup->SetFullScreen(b.fullScreen);
      return root->gameObject();
    };
  }

  // Rounds to whole frames, so 0.12 s is 7 frames and 0.15 s is 9.
  void Seconds(float s) { u.Frame(static_cast<int>(s * 60 + 0.5f)); }
  static float ContentScale(PopupBase* p) { return p->GetPopupContent()->transform()->GetLocalScale().x; }
  static float BackgroundAlpha(PopupBase* p) {
    // Finds the image by the name the builder gave it, so the two must stay the same.
    return p->gameObject()->transform()->Find("Background")->gameObject()->GetComponent<Image>()->GetColor().a;
  }

  ui_test::UiWorld u{270, 480};
  PopupManager* manager = nullptr;
};

TEST_F(PopupTest, ShowByExactClassMakesFreshInstancesDestroyedOnClose) {
  PopupA* first = manager->Show<PopupA>();
  PopupA* second = manager->Show<PopupA>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(typeid(*first), typeid(PopupA));  // the subclass template listed first does not match
  EXPECT_EQ(first->transform()->GetParent(), manager->transform());
  EXPECT_GT(second->transform()->GetSiblingIndex(), first->transform()->GetSiblingIndex());
  ASSERT_EQ(manager->ActivePopupCount(), 2);
  EXPECT_EQ(manager->ActivePopups()[0].Get(), first);

  Ref<PopupA> firstRef(first), secondRef(second);
  int closes = 0;
  // Runs inside Hide. The count has already fallen from 2 to 1, so a popup leaves the list before
  // its listeners are called and is destroyed only after them.
  first->OnClose.Add([&](PopupBase* p) {
    ++closes;
    EXPECT_EQ(p, firstRef.Get());  // still alive while its listeners run
    EXPECT_EQ(manager->ActivePopupCount(), 1);
  });
  EXPECT_TRUE(manager->Hide<PopupA>());  // the one shown first
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(secondRef);
  EXPECT_TRUE(manager->HasActivePopup());
  // A close with no delay finishes within the call, destruction included.
  secondRef->Close(0);
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(manager->HasActivePopup());
  EXPECT_FALSE(PopupManager::IsAnyPopupOpen());
  EXPECT_FALSE(manager->Hide<PopupA>());
  u.Frame(2);
}

TEST_F(PopupTest, MissingTemplateReturnsNullAndListsNothing) {
  manager->popupTemplates.erase(manager->popupTemplates.begin() + 1);  // drop PopupA
  EXPECT_FALSE(manager->ContainsPopup<PopupA>());
  EXPECT_TRUE(manager->ContainsPopup<PopupASub>());
  EXPECT_EQ(manager->Show<PopupA>(), nullptr);
  EXPECT_FALSE(manager->HasActivePopup());
  EXPECT_EQ(manager->transform()->GetChildCount(), 0);
}

TEST_F(PopupTest, StackedPopupsCloseAllNewestFirst) {
  std::vector<std::string> order;
  PopupBase* shown[] = {manager->Show<PopupA>(), manager->Show<PopupB>(), manager->Show<PopupA>()};
  for (PopupBase* p : shown) {
    // Two of the popups share a name, so the sibling index tells them apart: 0, 1 and 2 in the
    // order shown. The string is built now and copied into the listener.
    const std::string name = p->gameObject()->GetName() + std::to_string(p->transform()->GetSiblingIndex());
    p->OnClose.Add([&order, name](PopupBase*) { order.push_back(name); });
  }
  u.Frame();
  EXPECT_TRUE(PopupManager::IsAnyPopupOpen());
  EXPECT_EQ(manager->ActivePopupCount(), 3);
  manager->CloseAllPopups();
  EXPECT_EQ(order, (std::vector<std::string>{"PopupA2", "PopupB1", "PopupA0"}));
  EXPECT_FALSE(manager->HasActivePopup());
  EXPECT_EQ(manager->transform()->GetChildCount(), 0);
}

TEST_F(PopupTest, OpeningTweensScaleContentAndFadeBackground) {
  PopupA* p = manager->Show<PopupA>();
  int completes = 0;
  p->OnShowComplete.Add([&](PopupBase*) { ++completes; });
  // The starting scale and alpha are set by Show itself, before any frame runs.
  EXPECT_FLOAT_EQ(ContentScale(p), PopupBase::kStartScale);
  EXPECT_FLOAT_EQ(BackgroundAlpha(p), 0);
  Seconds(0.1f);
  EXPECT_GT(BackgroundAlpha(p), 0.2f);
  EXPECT_LT(BackgroundAlpha(p), 0.6f);
  Seconds(0.12f);
  // 6 + 7 frames have run, about 0.22 s: the fade is over but the opening is not. The 3 frames
  // that follow complete it.
  EXPECT_NEAR(BackgroundAlpha(p), 0.6f, 1e-4);  // the scene's alpha, not 1
  EXPECT_EQ(completes, 0);
  Seconds(0.05f);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(ContentScale(p), 1);

  PopupB* full = manager->Show<PopupB>();
  EXPECT_FLOAT_EQ(ContentScale(full), PopupBase::kFullScreenStartScale);
  Seconds(0.1f);
  // A full-screen popup opens from above its final size and shrinks to 1.
  EXPECT_GT(ContentScale(full), 1);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(ContentScale(full), 1);
}

TEST_F(PopupTest, InstantShowCompletesAtOnceAndKeepsItsBackdrop) {
  int completes = 0;
  PopupA* p = nullptr;
  // The listener is added while the popup is being built, because an instant show completes before
  // Show returns and a later listener would miss it.
  manager->popupTemplates[1].Build = [this, &completes, &p, build = Builder<PopupA>({})] {
    GameObject* go = build();
    go->GetComponent<PopupA>()->OnShowComplete.Add([&](PopupBase*) { ++completes; });
    return go;
  };
  p = manager->Show<PopupA>(0, true);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(p->gameObject()->IsActiveInHierarchy());
  u.Frame(2);  // its first frame must not clear the backdrop
  // The instant path ends at alpha 1, not at the builder's 0.6 that the fade ends at.
  EXPECT_FLOAT_EQ(BackgroundAlpha(p), 1);
  EXPECT_FLOAT_EQ(ContentScale(p), 1);
}

TEST_F(PopupTest, DelayedShowAndDelayedCloseWaitGameTime) {
  PopupA* p = manager->Show<PopupA>(0.5f);
  Ref<PopupA> ref(p);
  EXPECT_EQ(manager->ActivePopupCount(), 1);  // listed before it appears
  // 27 frames, short of the 30 that make 0.5 s; the next 6 go past it.
  Seconds(0.45f);
  EXPECT_FALSE(p->gameObject()->IsActiveInHierarchy());
  Seconds(0.1f);
  EXPECT_TRUE(p->gameObject()->IsActiveInHierarchy());

  p->Close(2);
  Seconds(1.9f);
  EXPECT_TRUE(ref);
  EXPECT_EQ(manager->ActivePopupCount(), 1);
  // With game time stopped, these 60 frames must not count. 114 frames ran before and 9 run after,
  // 123 in all, just past the 120 that make 2 s.
  Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1);
  Seconds(0.15f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(manager->HasActivePopup());
}

TEST_F(PopupTest, DelayedCloseAskedBeforeADelayedShowCountsFromTheShow) {
  Ref<PopupA> ref(manager->Show<PopupA>(1));
  ref->Close(0.5f);
  // Shown at frame 60 and closed 30 later, at 90: still there after 84 frames, gone after 93.
  // Counted from the call, it would have closed at frame 30.
  Seconds(1.4f);
  EXPECT_TRUE(ref);
  Seconds(0.15f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(manager->HasActivePopup());
}

TEST_F(PopupTest, BackgroundTapClosesOnlyNormalPopups) {
  // The content box covers x 340 to 740 and y 760 to 1160, so middle falls on it and corner on the
  // background alone.
  const Vec2 corner{100, 100}, middle{540, 960};  // canvas units
  Ref<PopupB> full(manager->Show<PopupB>());
  Seconds(0.3f);
  u.Tap(corner);
  EXPECT_TRUE(full);

  Ref<PopupA> normal(manager->Show<PopupA>());
  Seconds(0.3f);
  u.Tap(middle);  // on the content
  EXPECT_TRUE(normal);
  u.Tap(corner);
  EXPECT_FALSE(normal);
  EXPECT_TRUE(full);
  EXPECT_EQ(manager->ActivePopupCount(), 1);
  u.Frame();
}

TEST_F(PopupTest, PooledChildrenGoBackToThePool) {
  u.world.HoldActivation();  // the pool builds itself when it wakes
  ObjectPooler* pool = u.world.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
  pool->ItemsToPool = {ObjectPoolItem::Of<Effect>(
      [this] {
        GameObject* go = u.world.CreateGameObject("Effect");
        go->AddComponent<Effect>();
        return go;
      },
      1)};
  u.world.ReleaseActivation();
  PopupA* p = manager->Show<PopupA>();
  Effect* effect = pool->GetPooledObject<Effect>();
  ASSERT_NE(effect, nullptr);
  // Placed inside the popup, the effect would be destroyed along with it unless closing hands it
  // back first.
  effect->transform()->SetParent(p->GetPopupContent()->transform());
  Ref<Effect> ref(effect);
  p->Close(0);
  u.Frame();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->transform()->GetParent(), pool->transform());
  EXPECT_FALSE(ref->IsHandedOut());
  EXPECT_FALSE(ref->gameObject()->IsActiveSelf());
  // Getting the same object again shows that it was really returned for reuse.
  EXPECT_EQ(pool->GetPooledObject<Effect>(), ref.Get());
}

TEST_F(PopupTest, BackdropSwitchesCamerasOffAfterOpeningAndBackOnClose) {
  Camera* low = u.world.CreateGameObject("Low")->AddComponent<Camera>();
  Camera* high = u.world.CreateGameObject("High")->AddComponent<Camera>();
  high->SetDepth(5);
  low->SetDepth(-1);
  manager->popupTemplates[1].Build = [this, low, high, build = Builder<PopupA>({})] {
    GameObject* go = build();
    RectTransform* backdrop = RectTransform::Create(u.world, "Backdrop", go->transform());
    backdrop->Stretch();
    backdrop->transform()->SetAsFirstSibling();
    BlurOnce* blur = backdrop->gameObject()->AddComponent<BlurOnce>();
    // Given with the deeper value first (5 before -1); the check on the first entry below expects
    // them sorted by rising depth.
    blur->cameraList = {high, low};
    blur->image = backdrop->gameObject()->AddComponent<Image>();
    return go;
  };
  PopupA* p = manager->Show<PopupA>();
  BlurOnce* blur = p->gameObject()->GetComponentInChildren<BlurOnce>();
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->image->IsEnabled());
  Seconds(0.15f);
  EXPECT_TRUE(blur->image->IsEnabled());
  EXPECT_FLOAT_EQ(blur->image->GetColor().a, 1);  // opaque: nothing is drawn behind it soon
  EXPECT_EQ(blur->cameraList[0].Get(), low);
  // The backdrop image comes on first, within 9 frames, while the cameras still draw; they are off
  // by frame 28.
  EXPECT_TRUE(low->IsEnabled() && high->IsEnabled());
  Seconds(0.32f);
  EXPECT_FALSE(low->IsEnabled());
  EXPECT_FALSE(high->IsEnabled());
  p->Close(0);
  // No frame has run since Close, so the cameras must come back within the call.
  EXPECT_TRUE(low->IsEnabled() && high->IsEnabled());
}

}  // namespace
