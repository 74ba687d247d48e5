// Small helpers the screen builders share: placing a rectangle, adding a label, an image or a
// chunky button in the house style.
#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
class RectTransform;
class SpriteLibrary;
class World;
}  // namespace engine

namespace ZarvoGames {
class UITextGradient;
}  // namespace ZarvoGames

namespace pressmora::UiKit {

inline constexpr engine::Color kInk{0.12f, 0.13f, 0.2f, 1};      // outlines and dark text
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.22f, 1};     // money
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1};
inline constexpr engine::Color kBrown{0.42f, 0.27f, 0.16f, 1};   // text on light panels
// Money text runs from bright gold at the top to orange at the bottom.
inline constexpr engine::Color kGoldTop{1.0f, 0.93f, 0.38f, 1};
inline constexpr engine::Color kOrange{1.0f, 0.58f, 0.12f, 1};
// Big button captions keep white at the top and take a little of their face's colour below.
inline constexpr engine::Color kCaptionOnGold{1.0f, 0.9f, 0.66f, 1};
inline constexpr engine::Color kCaptionOnBlue{0.78f, 0.9f, 1.0f, 1};

// A rect anchored at one point of its parent, its pivot at the same point.
engine::RectTransform* Place(engine::World& w, std::string_view name, engine::RectTransform* parent,
                             engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// A rect filling its parent with insets (left, bottom, right, top).
engine::RectTransform* Fill(engine::World& w, std::string_view name, engine::RectTransform* parent,
                            float left = 0, float bottom = 0, float right = 0, float top = 0);

// A bold outlined label filling rt; text too big for rt shrinks to fit.
engine::Label* AddLabel(engine::RectTransform* rt, std::string_view text, float size,
                        engine::Color color = engine::Color::White(), float outline = 5);
// Tints a label's drawn text from top to bottom; its own colour turns white (the text is drawn
// in it) so the gradient shows true.
ZarvoGames::UITextGradient* AddTextGradient(engine::Label* label, engine::Color top, engine::Color bottom);
// An image of the named sprite; sliced sprites are drawn sliced.
engine::Image* AddImage(engine::RectTransform* rt, std::string_view sprite,
                        engine::Image::Type type = engine::Image::Type::Simple);
// A button on rt's image that squeezes when pressed.
engine::Button* AddButton(engine::RectTransform* rt, engine::Image* target);
// A sliced chunky button of the named sprite with a caption; the caption is the child "Label".
engine::Button* MakeButton(engine::World& w, std::string_view name, engine::RectTransform* parent,
                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, std::string_view sprite,
                           std::string_view caption, float fontSize);

// Gold twinkles that the canvas draws at a point of parent, over what parent holds before
// them: a particle system in canvas units, not yet playing, whose emission the caller sets.
engine::ParticleSystem* AddSparkles(engine::World& w, std::string_view name, engine::RectTransform* parent,
                                    engine::Vec2 anchor, engine::Vec2 pos, int maxParticles, engine::Color from,
                                    engine::Color to);

const engine::Sprite* Sprite(std::string_view name);

}  // namespace pressmora::UiKit
