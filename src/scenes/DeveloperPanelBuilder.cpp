/*
 * Builds the developer popup and its openers as object trees in code and connects their taps to
 * the handlers. The popup handler comes out of the frame first; inputs, picker, stepper and
 * version label are then stored in its members, and buttons call its methods. Callbacks hold a Ref
 * to their handler and look it up at each tap, so a tap that finds no handler does nothing. The
 * template only wraps the building function, while the openers are made directly in the world and
 * layer they are given.
 */
#include "scenes/DeveloperPanelBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PopupKit.h"
#include "scenes/UiKit.h"
#include "simulation/input/ZGInputField.h"
#include "views/dev/AdminPanelOpenButtonHandler.h"
#include "views/dev/ColorSwatchPicker.h"
#include "views/dev/DeveloperPanelHandler.h"
#include "views/dev/DeveloperPanelShortcut.h"
#include "views/dev/OptionStepper.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using ZarvoGames::ZGInputField;
using ZarvoGames::Developer::AdminPanelOpenButtonHandler;
using ZarvoGames::Developer::ColorSwatchPicker;
using ZarvoGames::Developer::DeveloperPanelHandler;
using ZarvoGames::Developer::OptionStepper;

namespace {

using Panel = Ref<DeveloperPanelHandler>;

// The swatch loop in BuildPanel counts to 8 by itself, so it must change together with this table:
// a shorter table would be read past its end, and extra colours would not appear.
constexpr Color kSwatches[] = {{0.09f, 0.1f, 0.16f, 1}, {0.2f, 0.22f, 0.3f, 1},  {0.55f, 0.16f, 0.2f, 1},
                               {0.9f, 0.55f, 0.15f, 1}, {0.2f, 0.5f, 0.3f, 1},   {0.18f, 0.4f, 0.7f, 1},
                               {0.5f, 0.3f, 0.65f, 1},  {0.93f, 0.9f, 0.82f, 1}};

// A button on the panel that calls act on the panel.
Button* PanelAction(World& w, RectTransform* parent, std::string_view name, Vec2 pos, Vec2 size, std::string_view sprite,
               std::string_view caption, const Panel& panel, void (DeveloperPanelHandler::*act)()) {
  // The anchor is the middle of the parent's top edge, so x is counted from the centre line and a
  // more negative y lies further down.
  Button* b = MakeButton(w, name, parent, {0.5f, 1}, pos, size, sprite, caption, 44);
  // The method is passed as a member pointer, so one helper serves every handler method that takes
  // nothing and returns nothing.
  b->OnClick().Add([panel, act] { if (DeveloperPanelHandler* p = panel.Get()) (p->*act)(); }, b->GetLife());
  return b;
}

// An on/off switch: green when on; its taps tell the panel.
void Switch(World& w, RectTransform* parent, std::string_view name, Vec2 pos, std::string_view caption,
            const Panel& panel, void (DeveloperPanelHandler::*set)(bool)) {
  Button* b = MakeButton(w, name, parent, {0.5f, 1}, pos, {400, 110}, "ui/button_grey", caption, 40);
  Image* face = b->gameObject()->GetComponent<Image>();
  // The state is shared because the callback may be copied, and all copies must flip the same
  // flag. It starts as false to match the grey sprite above, so the first tap sends true. Nothing
  // outside this callback can reach it.
  auto on = std::make_shared<bool>(false);
  b->OnClick().Add([panel, set, face, on] {
    *on = !*on;
    // The face follows the flag even when the panel is gone; only the call below depends on the
    // handler.
    face->SetSprite(Sprite(*on ? "ui/button_green" : "ui/button_grey"));
    if (DeveloperPanelHandler* p = panel.Get()) (p->*set)(*on);
  }, b->GetLife());
}

// Makes a title with an input box below it. The box sits 60 under the title's position, 4 more
// than the title's height of 56: the level field at y -150 has its box at -210.
ZGInputField* Field(World& w, RectTransform* parent, std::string_view name, Vec2 pos, std::string_view title) {
  AddLabel(Place(w, std::string(name) + "Title", parent, {0.5f, 1}, {pos.x, pos.y}, {380, 56}), title, 40, kBrown, 0);
  RectTransform* box = Place(w, name, parent, {0.5f, 1}, {pos.x, pos.y - 60}, {380, 110});
  AddImage(box, "ui/button_white", Image::Type::Sliced);
  AddLabel(Fill(w, "Text", box, 20, 10, 20, 10), "", 52, kInk, 0);
  auto* field = box->gameObject()->AddComponent<ZGInputField>();
  // Counts characters, not digits, and is the same for the level and the money.
  field->CharacterLimit = 24;
  return field;
}

GameObject* BuildPanel(World& w) {
  // Null until MakeFrame sets it. The Ref p that the callbacks copy must therefore be taken after
  // that call, or every button would hold an empty one.
  DeveloperPanelHandler* popup = nullptr;
  PopupKit::Frame f{};
  PopupKit::MakeFrame(w, {960, 1640}, popup, &f);
  RectTransform* panel = Fill(w, "Panel", f.content);
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "DEVELOPER");
  const Panel p = popup;

  popup->levelInput = Field(w, panel, "LevelInput", {-210, -150}, "LEVEL");
  popup->moneyInput = Field(w, panel, "MoneyInput", {210, -150}, "MONEY");
  PanelAction(w, panel, "ApplyButton", {0, -350}, {600, 130}, "ui/button_green", "APPLY", p,
         &DeveloperPanelHandler::OnApplySettings);

  // The paired buttons sit at x -215 and 215, 430 apart, which leaves 30 between two widths of
  // 400. Rows are 135 apart for a height of 120, leaving 15.
  PanelAction(w, panel, "MaxProductsButton", {-215, -510}, {400, 120}, "ui/button_blue", "MAX PRODUCTS", p,
         &DeveloperPanelHandler::OnMaxAllProductsTap);
  PanelAction(w, panel, "ResetProductsButton", {215, -510}, {400, 120}, "ui/button_orange", "RESET PRODUCTS", p,
         &DeveloperPanelHandler::OnResetProductsTap);
  PanelAction(w, panel, "MaxMachinesButton", {-215, -645}, {400, 120}, "ui/button_blue", "MAX MACHINES", p,
         &DeveloperPanelHandler::OnMaxMachineTap);
  PanelAction(w, panel, "ResetMachinesButton", {215, -645}, {400, 120}, "ui/button_orange", "RESET MACHINES", p,
         &DeveloperPanelHandler::OnResetMachineTap);
  PanelAction(w, panel, "FrenzyButton", {-215, -780}, {400, 120}, "ui/button_gold", "FRENZY", p,
         &DeveloperPanelHandler::OnFrenzyTap);
  PanelAction(w, panel, "FloodButton", {215, -780}, {400, 120}, "ui/button_gold", "FLOOD", p,
         &DeveloperPanelHandler::OnZarvoFloodTap);

  // The background: a switch, the swatches and the save of the picked one.
  Switch(w, panel, "BackgroundSwitch", {-215, -920}, "BG COLOUR", p, &DeveloperPanelHandler::OnColorPickerChange);
  PanelAction(w, panel, "SaveColorButton", {215, -920}, {400, 110}, "ui/button_blue", "SAVE COLOUR", p,
         &DeveloperPanelHandler::OnColorPickerSaveTap);
  RectTransform* swatchRow = Place(w, "ColorPicker", panel, {0.5f, 1}, {0, -1050}, {840, 100});
  auto* picker = swatchRow->gameObject()->AddComponent<ColorSwatchPicker>();
  for (int i = 0; i < 8; ++i) {
    // The cells start from the row's left edge: x runs from 2 for the first to 7 * 105 + 2 = 737
    // for the last, with 9 between neighbours of width 96.
    RectTransform* cell = Place(w, "Swatch" + std::to_string(i), swatchRow, {0, 0.5f}, {i * 105.0f + 2, 0}, {96, 96});
    // Negative insets push the ring 8 beyond the cell on each side, and the face is inset by 6, so
    // 14 of gold shows around it. The ring must be made first to be drawn behind the face.
    Image* ringImage = AddImage(Fill(w, "Ring", cell, -8, -8, -8, -8), "ui/button_white", Image::Type::Sliced);
    ringImage->SetColor(kGold);
    Image* face = AddImage(Fill(w, "Face", cell, 6, 6, 6, 6), "ui/button_white", Image::Type::Sliced);
    face->SetColor(kSwatches[i]);
    // Colour, button and ring are stored together, so the picker can tell which colour a tapped
    // button stands for and which ring belongs to it.
    picker->swatches.push_back({kSwatches[i], AddButton(cell, face), ringImage});
  }
  popup->ColorPicker = picker;

  // The product override: a switch and the product list.
  Switch(w, panel, "ProductSwitch", {-215, -1190}, "OVERRIDE", p, &DeveloperPanelHandler::OnProductOverrideChange);
  RectTransform* list = Place(w, "ProductDropdown", panel, {0.5f, 1}, {215, -1190}, {400, 110});
  AddImage(list, "ui/button_white", Image::Type::Sliced);
  auto* stepper = list->gameObject()->AddComponent<OptionStepper>();
  stepper->caption = AddLabel(Fill(w, "Text", list, 80, 10, 80, 10), "-", 40, kInk, 0);
  // Unlike the panel's other buttons, these two get no callback here; the stepper receives them as
  // members, along with its caption.
  stepper->previousButton = MakeButton(w, "Previous", list, {0, 0.5f}, {6, 0}, {80, 90}, "ui/button_blue", "<", 44);
  stepper->nextButton = MakeButton(w, "Next", list, {1, 0.5f}, {-6, 0}, {80, 90}, "ui/button_blue", ">", 44);
  popup->productDropdown = stepper;

  PanelAction(w, panel, "WipeButton", {0, -1340}, {600, 120}, "ui/button_red", "WIPE SAVE & QUIT", p,
         &DeveloperPanelHandler::OnResetSaveData);
  // The label keeps its {0} placeholder at this point; the handler gets the label, not a finished
  // text.
  popup->versionText = AddLabel(Place(w, "Version", panel, {0.5f, 0}, {0, 40}, {700, 60}), "VERSION {0}", 36, kBrown, 0);

  Button* close = MakeButton(w, "CloseButton", panel, {1, 1}, {20, 30}, {110, 110}, "ui/button_close", "", 0);
  // Close takes an argument, so it does not fit PanelAction and needs its own callback with the
  // same check on the Ref.
  close->OnClick().Add([p] { if (DeveloperPanelHandler* q = p.Get()) q->Close(0); }, close->GetLife());
  return f.root->gameObject();
}

}  // namespace

ZarvoGames::Popup::PopupTemplate DeveloperPanelBuilder::Template() {
  // The world is looked up when the lambda runs, not when the template is made, so the panel is
  // built in the world that is current then.
  return ZarvoGames::Popup::PopupTemplate::Of<DeveloperPanelHandler>([] { return BuildPanel(World::Current()); });
}

void DeveloperPanelBuilder::BuildOpeners(World& w, RectTransform* layer) {
  RectTransform* rt = Place(w, "DeveloperButton", layer, {0, 0.5f}, {12, 160}, {110, 110});
  Image* face = AddImage(rt, "ui/button_grey", Image::Type::Sliced);
  AddLabel(Fill(w, "Label", rt, 0, 6, 0, 0), "DEV", 36);
  auto* opener = rt->gameObject()->AddComponent<AdminPanelOpenButtonHandler>();
  Ref<AdminPanelOpenButtonHandler> o = opener;
  Button* b = AddButton(rt, face);
  b->OnClick().Add([o] { if (AdminPanelOpenButtonHandler* h = o.Get()) h->OnButtonClick(); }, b->GetLife());
  // The listener has an object of its own, outside layer and apart from the button, so hiding the
  // button does not switch it off.
  w.CreateGameObject("DeveloperPanelShortcut")->AddComponent<ZarvoGames::Developer::DeveloperPanelShortcut>();
}

}  // namespace pressmora
