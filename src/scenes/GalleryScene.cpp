/*
 * Draws the products of products.json as one still sheet: floors in one or two columns, a row for
 * a product, a cell for a tier. Build loads the data, takes the widest product as the column
 * width, picks the column split, fits the camera to the whole sheet, and then places wall, title
 * and floors. The split and the zoom rely on FloorRows::Height, while the drawing steps down by
 * the same layout constants, so a change to one side must be made in the other. Blocks are placed
 * by their top edge, with y falling from there.
 */
#include "scenes/GalleryScene.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/DrawOrder.h"
#include "model/economy/EconomyConfigLoader.h"
#include "engine/app/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace pressmora {

using namespace engine;
namespace DrawOrder = ZarvoGames::DrawOrder;

namespace {

// Layout in world units at the sprites' own size; the camera zooms out to fit it all.
constexpr float kCellWidth = 1.62f;
constexpr float kProductBox = 1.25f;   // height kept for a product
constexpr float kRemainsBox = 0.42f;   // height kept for its remains
constexpr float kNameHeight = 0.38f;
constexpr float kRemainsGap = 0.1f;
constexpr float kRowGap = 0.2f;
// Comes to 2.35 units. BuildProductRow stacks name, product and remains from the top, and kRowGap
// stays empty at the bottom.
constexpr float kRowHeight = kNameHeight + kProductBox + kRemainsGap + kRemainsBox + kRowGap;
constexpr float kHeaderHeight = 0.8f;
constexpr float kFloorGap = 0.25f;  // between one floor's panel and the next
constexpr float kTitleHeight = 1.1f;
constexpr float kColumnGap = 0.45f;
constexpr float kMargin = 0.4f;

const Color kInk{0.1f, 0.11f, 0.15f, 1};

// The size and content of one floor's block. The products pointer leads into the setup that is
// local to GalleryScene::Build, so these rows are good only during that call.
struct FloorRows {
  int floor = 0;
  float width = 0;  // one cell per tier of the product with the most
  std::vector<IdleProductDetails>* products = nullptr;
  // Includes the gap after the panel, so blocks can be stacked by this height alone. A floor of
  // three products gives 0.8 + 3 * 2.35 + 0.25 = 8.1.
  float Height() const { return kHeaderHeight + kRowHeight * static_cast<float>(products->size()) + kFloorGap; }
};

TextMesh* AddText(World& w, Transform* parent, const char* name, const std::string& text, Vec3 at, float size,
                  Color color = Color::White()) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* tm = go->AddComponent<TextMesh>();
  TextStyle style;
  // The same for all texts here; the size the caller asks for goes to SetFontSize below.
  style.size = 48;
  style.outlineWidth = 4;
  style.outlineColor = kInk;
  tm->SetStyle(style);
  tm->SetColor(color);
  tm->SetText(text);
  tm->SetFontSize(size);
  tm->SetSortingOrder(DrawOrder::Caption);
  return tm;
}

// A sprite whose bottom centre stands at `at`, scaled down (never up) to fit the box.
void AddFitted(World& w, Transform* parent, const char* name, const engine::Sprite* sprite, Vec3 at, Vec2 box, int order) {
  GameObject* go = w.CreateGameObject(name, parent);
  // The sprite is read without a check, so callers must pass one that was found.
  const Vec2 size = sprite->SizeInUnits();
  // The tighter side decides, and 1 caps it. A 2 by 2.5 sprite in a 1.47 by 1.25 box gets min(1,
  // 0.735, 0.5) = 0.5.
  const float scale = std::min({1.0f, box.x / size.x, box.y / size.y});
  go->transform()->SetLocalScale({scale, scale, 1});
  // The transform holds the sprite's pivot, so the pivot's distance from the bottom centre is
  // added, in scaled units. A pivot of (0.5, 0) needs no shift; one in the middle moves up by half
  // the scaled height.
  go->transform()->SetLocalPosition(
      {at.x + (sprite->pivot.x - 0.5f) * size.x * scale, at.y + sprite->pivot.y * size.y * scale, at.z});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetSortingOrder(order);
}

// A sliced panel with its top left corner at `topLeft`.
void AddPanel(World& w, Transform* parent, const char* name, Vec3 topLeft, Vec2 size, Color tint, int order) {
  GameObject* go = w.CreateGameObject(name, parent);
  // Moves from the corner to the panel's middle, half the size right and down. The z of topLeft is
  // not used.
  go->transform()->SetLocalPosition({topLeft.x + size.x * 0.5f, topLeft.y - size.y * 0.5f, 0});
  auto* sr = go->AddComponent<SpriteRenderer>();
  // Without this sprite the object stays in place with nothing to draw, and the gallery goes on
  // without its panels.
  if (!sr->SetSprite("ui/card_row")) return;
  sr->SetDrawMode(SpriteDrawMode::Sliced);
  sr->SetSize(size);
  sr->SetColor(tint);
  sr->SetSortingOrder(order);
}

// Tier t's first look in column t; a tier with several looks shows its first.
void BuildProductRow(World& w, Transform* parent, IdleProductDetails& product, float width, float top) {
  const SpriteLibrary& sprites = w.Service<SpriteLibrary>();
  const std::string key = product.Setup->SaveKey;
  GameObject* row = w.CreateGameObject(key.c_str(), parent);
  row->transform()->SetLocalPosition({0, top, 0});
  AddText(w, row->transform(), "Name", GalleryScene::DisplayName(key), {width * 0.5f, -kNameHeight * 0.5f, 0},
          0.3f, {1, 0.93f, 0.7f, 1});

  // Such a product still shows its name and takes up a full row, as FloorRows::Height counts it
  // like the others.
  if (!product.Setup->ObjectDetail) return;
  const auto& tiers = product.Setup->ObjectDetail->SpriteDetails;
  // The bottom line of the products, at -1.63; that of the remains is at -2.15. Sprites stand on
  // these lines, so small and large tiers share one ground.
  const float productBase = -(kNameHeight + kProductBox);
  const float remainsBase = productBase - kRemainsGap - kRemainsBox;
  for (size_t t = 0; t < tiers.size(); ++t) {
    // The column comes from the tier's index, so an empty tier leaves a hole and the tiers after
    // it keep their places.
    if (tiers[t].SpriteDetails.empty()) continue;
    const SpriteDetail& look = tiers[t].SpriteDetails[0];
    // The middle of the tier's cell: 0.81 for tier 0, 2.43 for tier 1.
    const float x = (static_cast<float>(t) + 0.5f) * kCellWidth;
    const std::string tier = "Tier" + std::to_string(t);
    if (const engine::Sprite* s = sprites.Get(look.Image))
      AddFitted(w, row->transform(), tier.c_str(), s, {x, productBase, 0}, {kCellWidth - 0.15f, kProductBox}, DrawOrder::ProductPreview);
    else
      Log::Warning("gallery: no sprite '%s'", look.Image.c_str());
    // Remains are optional: an empty name is passed over quietly, while a name with no sprite
    // behind it is logged.
    if (const engine::Sprite* s = sprites.Get(look.CrushedImage))
      AddFitted(w, row->transform(), (tier + "Remains").c_str(), s, {x, remainsBase, 0},
                {kCellWidth - 0.1f, kRemainsBox}, DrawOrder::ProductRemains);
    else if (!look.CrushedImage.empty())
      Log::Warning("gallery: no sprite '%s'", look.CrushedImage.c_str());
  }
}

void BuildFloor(World& w, Transform* parent, const FloorRows& rows, float left, float top) {
  const std::string name = "Floor" + std::to_string(rows.floor);
  GameObject* go = w.CreateGameObject(name.c_str(), parent);
  go->transform()->SetLocalPosition({left, top, 0});
  Transform* t = go->transform();
  const float pad = 0.2f;
  // The panel sticks out by pad on both sides. Two columns are 0.45 apart, so their panels still
  // leave 0.05 between them, and the outer margin of 0.4 has room for the 0.2.
  AddPanel(w, t, "Panel", {-pad, 0, 0}, {rows.width + 2 * pad, rows.Height() - kFloorGap}, {0.15f, 0.17f, 0.21f, 0.86f},
           DrawOrder::GalleryPanel);
  AddText(w, t, "Header", "FLOOR " + std::to_string(rows.floor + 1), {rows.width * 0.5f, -kHeaderHeight * 0.5f, 0},
          0.42f);
  float y = -kHeaderHeight;
  for (IdleProductDetails& p : *rows.products) {
    BuildProductRow(w, t, p, rows.width, y);
    y -= kRowHeight;
  }
}

// The first floor of the second column: the split that makes the taller column shortest.
size_t SplitColumns(const std::vector<FloorRows>& floors) {
  float total = 0;
  for (const FloorRows& f : floors) total += f.Height();
  // Stands for a single column. It remains the answer for no floor or one floor; with two or more
  // a split wins, since heights are above zero.
  size_t best = floors.size();
  float bestHeight = total, left = 0;
  // For heights 8.1, 5.75 and 5.75, k = 1 gives columns of 8.1 and 11.5, and k = 2 gives 13.85 and
  // 5.75, so the second column starts at floor 1. On a tie the earlier split stays.
  for (size_t k = 1; k < floors.size(); ++k) {
    left += floors[k - 1].Height();
    const float tallest = std::max(left, total - left);
    if (tallest < bestHeight) bestHeight = tallest, best = k;
  }
  return best;
}

// Wall panels tiled over the whole view, greyed so no floor's colour wins.
void BuildWall(World& w, Vec2 half) {
  const engine::Sprite* wall = w.Service<SpriteLibrary>().Get("game/wall_back");
  if (!wall) return;
  const Vec2 size = wall->SizeInUnits();
  GameObject* root = w.CreateGameObject("Wall");
  // Tiling starts at the lower left corner and steps by the sprite's size, so the last tiles may
  // reach past the right and top edges but leave no strip bare.
  for (float y = -half.y; y < half.y; y += size.y) {
    for (float x = -half.x; x < half.x; x += size.x) {
      GameObject* go = w.CreateGameObject("Panel", root->transform());
      go->transform()->SetPosition({x + size.x * 0.5f, y + size.y * 0.5f, 0});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->SetSprite(wall);
      sr->SetColor({0.62f, 0.64f, 0.68f, 1});
      sr->SetSortingOrder(DrawOrder::Backdrop);
    }
  }
}

}  // namespace

std::string GalleryScene::DisplayName(std::string_view saveKey) {
  if (saveKey.ends_with("Key")) saveKey.remove_suffix(3);
  std::string out;
  for (size_t i = 0; i < saveKey.size(); ++i) {
    // The character functions need a value in unsigned char range; a plain char may be negative
    // for bytes outside ASCII.
    const unsigned char c = static_cast<unsigned char>(saveKey[i]);
    // A space goes in only where a capital follows a small letter, so a run of capitals stays
    // together: "HotDOGKey" becomes "HOT DOG".
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(saveKey[i - 1]))) out += ' ';
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

void GalleryScene::Build(World& world) {
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag(Camera::kMainTag);
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor({0.3f, 0.32f, 0.36f, 1});

  ::ProductABSetup products;  // only read while building; the sprites live in the library
  std::string error;
  const std::string path = world.Service<AppContext>().dataDir + "/products.json";
  // On failure the scene keeps its camera and background colour but gets no sheet.
  if (!ZarvoGames::Economy::EconomyConfigLoader::LoadProducts(path, products, error,
                                                              &world.Service<SpriteLibrary>())) {
    Log::Error("%s", error.c_str());
    return;
  }
  // Starting at 1 keeps the column at least one cell wide when no product has tiers.
  size_t tiers = 1;
  for (FactoryProducts& floor : products.ProductsForFactory)
    for (IdleProductDetails& p : floor.ProductsForFactory)
      if (p.Setup->ObjectDetail) tiers = std::max(tiers, p.Setup->ObjectDetail->SpriteDetails.size());
  const float columnWidth = static_cast<float>(tiers) * kCellWidth;
  std::vector<FloorRows> floors;
  for (size_t f = 0; f < products.ProductsForFactory.size(); ++f)
    floors.push_back({static_cast<int>(f), columnWidth, &products.ProductsForFactory[f].ProductsForFactory});
  const size_t split = SplitColumns(floors);

  float heights[2] = {0, 0};
  for (size_t f = 0; f < floors.size(); ++f) heights[f < split ? 0 : 1] += floors[f].Height();
  const int columns = split < floors.size() ? 2 : 1;
  const float width = columns * columnWidth + (columns - 1) * kColumnGap + 2 * kMargin;
  const float height = kTitleHeight + std::max(heights[0], heights[1]) + kMargin;
  const float aspect = camera->Aspect();
  // Half the visible height is what the camera takes. A sheet 20 wide and 10 high at an aspect of
  // 1.6 needs 20 / 1.6 = 12.5 of height to show its width, so the result is 6.25.
  const float halfHeight = std::max(height, width / aspect) * 0.5f;
  camera->SetOrthographicSize(halfHeight);
  BuildWall(world, {halfHeight * aspect, halfHeight});

  GameObject* root = world.CreateGameObject("Gallery");
  const float top = height * 0.5f;  // centred when the width decides the zoom
  const float left = -width * 0.5f + kMargin;
  AddText(world, root->transform(), "Title", "PRODUCT GALLERY", {0, top - kTitleHeight * 0.5f, 0}, 0.62f,
          {1, 0.82f, 0.25f, 1});
  // A running top for each column; both begin under the title and drop by the height of the floor
  // just built.
  float y[2] = {top - kTitleHeight, top - kTitleHeight};
  for (size_t f = 0; f < floors.size(); ++f) {
    const int c = f < split ? 0 : 1;
    BuildFloor(world, root->transform(), floors[f], left + c * (columnWidth + kColumnGap), y[c]);
    y[c] -= floors[f].Height();
  }
}

}  // namespace pressmora
