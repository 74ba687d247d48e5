// A world with the input manager, a 1080 x 1920 output and a canvas; touches in pixels with
// the origin bottom left, one frame per call.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "simulation/input/InputManager.h"

namespace input_test {

using namespace engine;
using ZarvoGames::InputManager;

constexpr float kScreenW = 1080, kScreenH = 1920;

struct InputTestWorld {
  World w;
  Input& input = w.Service<Input>();
  RectTransform* canvas = nullptr;
  InputManager* manager = nullptr;

  InputTestWorld() {
    InputManager::ResetForTests();
    input.SetOutputHeight(static_cast<int>(kScreenH));
    canvas = RectTransform::Create(w, "Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
  }
  ~InputTestWorld() { InputManager::ResetForTests(); }

  void AddManager() { manager = w.CreateGameObject("InputManager")->AddComponent<InputManager>(); }

  // A touchable box (an image with a button) at r, canvas units = pixels here.
  Button* MakeButton(Rect r) {
    RectTransform* rt = RectTransform::Create(w, "Button", canvas);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.w, r.h});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<Button>();
  }

  static Vec2 TopLeft(Vec2 p) { return {p.x, kScreenH - p.y}; }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) w.Frame(1 / 60.0f);
  }
  void Down(Vec2 p, int finger = 0) {
    input.FeedPointerDown(finger, TopLeft(p));
    Frame();
  }
  void Move(Vec2 p, int finger = 0) {
    input.FeedPointerMove(finger, TopLeft(p));
    Frame();
  }
  void Up(Vec2 p, int finger = 0) {
    input.FeedPointerUp(finger, TopLeft(p));
    Frame();
  }
};

}  // namespace input_test
