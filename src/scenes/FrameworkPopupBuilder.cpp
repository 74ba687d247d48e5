/*
 * Builds the widgets of three popups in code: a loading panel, a consent dialog and a rating
 * request. The public methods wrap the private build functions in PopupTemplate lambdas, and the
 * widgets come into being when such a lambda runs. A build function has PopupKit::MakeFrame create
 * the popup, hangs its widgets under the content transform it gets back, and returns the popup's
 * game object. The consent dialog also hands its labels, toggles and button to the popup's fields,
 * and the buttons of the consent and rating popups call back into their popup.
 */
#include "scenes/FrameworkPopupBuilder.h"

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/gdpr/CustomConsentDialogLinkHandler.h"
#include "scenes/PopupKit.h"
#include "scenes/UiKit.h"
#include "simulation/LoadingGearRotator.h"
#include "views/CustomUIToggle.h"
#include "views/PopupGDPR.h"
#include "views/PopupLoading.h"
#include "views/PopupRating.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames;
using ZarvoGames::Popup::PopupTemplate;

namespace {

// The second colour of the gradient on the ACCEPT and RATE captions, whose first is white.
constexpr Color kCaptionOnGreen{0.82f, 1.0f, 0.78f, 1};
constexpr Color kWarningRed{0.86f, 0.18f, 0.14f, 1};
constexpr Color kLinkBlue{0.14f, 0.42f, 0.86f, 1};

// Body text on a light panel: dark, no outline, wrapped.
Label* BodyText(RectTransform* rt, std::string_view text, float size, Color color = kBrown) {
  Label* l = AddLabel(rt, text, size, color, 0);
  l->SetWrap(true);
  // The bound given to best fit follows the asked size: 26.4 for a text of 44, 31.2 for the rating
  // question's 52.
  l->SetBestFit(true, size * 0.6f);
  return l;
}

GameObject* BuildLoading(World& w, const FrameworkPopupBuilder::Options& o) {
  // MakeFrame sets this pointer through its argument. It is null until then and used without a
  // check afterwards, so the frame has to be made first.
  Popup::PopupLoading* popup = nullptr;
  // A wait is no choice of the player's: a tap outside does not end it.
  RectTransform* content = PopupKit::MakeFrame(w, {560, 460}, popup, nullptr, o.blurGame, false, 0.55f);
  AddImage(Fill(w, "Panel", content), "ui/panel_popup");
  RectTransform* gear = Place(w, "Gear", content, {0.5f, 1}, {0, 0}, {210, 210});
  gear->SetPivot({0.5f, 0.5f});  // it turns about its middle
  // Set after the pivot, so this places the gear's centre: 165 below the top edge, with the 210
  // tall gear reaching from 60 to 270 below it.
  gear->SetAnchoredPosition({0, -165});
  AddImage(gear, "game/gear");
  gear->gameObject()->AddComponent<LoadingGearRotator>()->RotateSpeed = -0.6f;
  AddLabel(Place(w, "Label", content, {0.5f, 0}, {0, 60}, {460, 90}), "LOADING...", 64, Color::White(), 7);
  return popup->gameObject();
}

// A tick box: the track is the box, the knob in it shows a check when ticked.
CustomUIToggle* TickBox(World& w, RectTransform* row, const char* name) {
  RectTransform* box = Place(w, name, row, {0, 0.5f}, {0, 0}, {116, 116});
  Image* track = AddImage(box, "ui/toggle_track", Image::Type::Sliced);
  box->gameObject()->AddComponent<Toggle>();
  RectTransform* knobRt = Place(w, "Knob", box, {0.5f, 0.5f}, {0, 4}, {86, 86});
  Image* knob = AddImage(knobRt, "ui/toggle_knob_off");
  // The knob lies over the box. Taking no raycasts, it lets a tap in the middle through to the
  // track, on the object that carries the Toggle.
  knob->SetRaycastTarget(false);
  auto* custom = box->gameObject()->AddComponent<CustomUIToggle>();
  custom->midground = knob;
  custom->background = track;
  custom->onSprite = Sprite("ui/toggle_knob_on");
  // The same sprite the knob was made with, so a box looks unticked from the start.
  custom->offSprite = Sprite("ui/toggle_knob_off");
  custom->onBG = {0.55f, 0.86f, 0.42f, 1};
  custom->offBG = {0.86f, 0.84f, 0.8f, 1};
  return custom;
}

// Hangs a 760 by 130 row at y from the panel's top and gives the tick box back through toggle; the
// return value is the row. The label begins 140 from the left, which clears the 116 wide box by
// 24.
RectTransform* ToggleRow(World& w, RectTransform* panel, float y, const char* name, std::string_view text,
                         CustomUIToggle*& toggle) {
  RectTransform* row = Place(w, std::string(name) + "Row", panel, {0.5f, 1}, {0, y}, {760, 130});
  toggle = TickBox(w, row, name);
  Label* label = BodyText(Fill(w, "Label", row, 140, 0, 0, 0), text, 44);
  label->SetAlignment(TextAlign::Left);
  return row;
}

GameObject* BuildConsent(World& w, const FrameworkPopupBuilder::Options& o) {
  Popup::PopupGDPR* popup = nullptr;
  // Closing settles consent: only OK closes it.
  RectTransform* content = PopupKit::MakeFrame(w, {900, 1340}, popup, nullptr, o.blurGame, false, 0.6f);
  popup->SetFullScreen(true);
  popup->applicationName = o.applicationName;
  RectTransform* panel = Fill(w, "Panel", content);
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "PRIVACY");

  // The {0} is not filled in here: the popup gets this label, the body text and applicationName.
  // BuildRating differs, as it joins the name into its question directly.
  Label* header = AddLabel(Place(w, "Header", panel, {0.5f, 1}, {0, -130}, {780, 100}), "Welcome to {0}!", 64,
                           Color::White(), 7);
  AddTextGradient(header, kGoldTop, kOrange);
  popup->headerText = header;
  RectTransform* body = Place(w, "Content", panel, {0.5f, 1}, {0, -250}, {780, 400});
  Label* text = BodyText(body,
                         "{0} measures how the game is played and shows ads that keep it free. Before you play, "
                         "please confirm your age and accept how your data is used, as our privacy policy tells.",
                         44);
  text->SetAlignment(TextAlign::Center, TextVAlign::Top);
  popup->contentText = text;
  RectTransform* link = Place(w, FrameworkPopupBuilder::kPrivacyPolicyLink, body, {0.5f, 0}, {0, 0}, {520, 80});
  Label* linkText = AddLabel(link, "PRIVACY POLICY", 48, kLinkBlue, 0);
  linkText->SetRaycastTarget(false);  // the text under it takes the tap and finds the link
  RectTransform* underline = Place(w, "Underline", link, {0.5f, 0}, {0, 8}, {400, 6});
  AddImage(underline, "ui/flash")->SetColor(kLinkBlue);
  // Off for the same reason as the link's caption: the body text has to receive the tap.
  underline->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  text->SetRaycastTarget(true);  // a tap on the text looks for a link under it
  // The handler sits on body, the object whose label takes the raycast. The entry below ties the
  // link's id to the rectangle that stands for it.
  auto* links = body->gameObject()->AddComponent<GDPR::CustomConsentDialogLinkHandler>();
  links->links.push_back({GDPR::CustomConsentDialogLinkHandler::PrivacyPolicyLink, link});
  // A function and not a stored string, so the address is read from the framework's settings when
  // it is asked for, not when the popup is built.
  links->privacyPolicyUrl = [] { return Framework::ZarvoFramework::Settings().PrivacyPolicyUrl; };

  CustomUIToggle* age = nullptr;
  CustomUIToggle* terms = nullptr;
  // The rows are 130 tall and 150 apart: this one reaches from 690 to 820 below the panel's top,
  // and the next starts at 840.
  ToggleRow(w, panel, -690, FrameworkPopupBuilder::kOverFifteenToggle, "I am over 15 years old.", age);
  ToggleRow(w, panel, -840, FrameworkPopupBuilder::kConsentToggle, "I accept the privacy policy and the terms of use.",
            terms);
  popup->overFifteenToggle = age;
  popup->consentConfirmToggle = terms;

  RectTransform* warning = Place(w, "Warning", panel, {0.5f, 0}, {0, 250}, {780, 80});
  BodyText(warning, "Please tick both boxes to go on.", 44, kWarningRed);
  popup->warningText = warning->gameObject();

  // Starts with the grey sprite, the same one that is set as buttonDisabledSprite below, so the
  // button first shows as not yet available.
  Button* ok = MakeButton(w, FrameworkPopupBuilder::kAcceptButton, panel, {0.5f, 0}, {0, 70}, {520, 160},
                          "ui/button_grey", "ACCEPT", 68);
  if (Label* caption = ok->gameObject()->GetComponentInChildren<Label>()) AddTextGradient(caption, Color::White(), kCaptionOnGreen);
  popup->okButton = ok;
  popup->buttonEnabledSprite = Sprite("ui/button_green");
  popup->buttonDisabledSprite = Sprite("ui/button_grey");
  // The click handler keeps a Ref and asks it for the popup at the time of the tap, so a tap that
  // comes after the popup is gone does nothing.
  Ref<Popup::PopupGDPR> p = popup;
  ok->OnClick().Add([p] { if (auto* q = p.Get()) q->OnOkButtonTap(); }, ok->GetLife());
  return popup->gameObject();
}

GameObject* BuildRating(World& w, const FrameworkPopupBuilder::Options& o) {
  PopupRating* popup = nullptr;
  // The true lets a tap outside close this popup, which the other two refuse: putting off a rating
  // needs no answer.
  RectTransform* content = PopupKit::MakeFrame(w, {860, 960}, popup, nullptr, o.blurGame, true, 0.5f);
  PopupKit::Glow(w, content, {0, -300}, 760);
  RectTransform* panel = Place(w, "Panel", content, {0.5f, 0}, {0, 0}, {820, 820});
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "RATE US");

  RectTransform* stars = Place(w, "Stars", panel, {0.5f, 1}, {0, -130}, {700, 150});
  Tweener& tweens = w.Service<Tweener>();
  // The stars' start delays run from 0 to 0.48 seconds in steps of 0.12. Loops of -1 repeat
  // without end, and the target ties a tween to its star's object.
  for (int i = 0; i < 5; ++i) {
    RectTransform* star = Place(w, "Star" + std::to_string(i), stars, {0, 0.5f}, {0, 0}, {130, 130});
    star->SetPivot({0.5f, 0.5f});
    // Puts the centres at 70, 210, 350, 490 and 630. In the 700 wide row that leaves 10 between
    // the 130 wide stars and 5 at either end.
    star->SetAnchoredPosition({70.0f + 140.0f * static_cast<float>(i), 0});
    AddImage(star, "ui/level_star");
    // One after the other, a gentle wave of pride.
    tweens.DOScale(star->transform(), 1.12f, 0.5f)
        .SetDelay(0.12f * static_cast<float>(i))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(star->gameObject());
  }
  BodyText(Place(w, "Question", panel, {0.5f, 1}, {0, -290}, {700, 130}),
           "Enjoying " + o.applicationName + "? Tell everyone with five stars!", 52);

  Ref<PopupRating> p = popup;
  Button* rate = MakeButton(w, FrameworkPopupBuilder::kRateButton, panel, {0.5f, 0}, {0, 190}, {560, 160},
                            "ui/button_green", "RATE", 68);
  if (Label* caption = rate->gameObject()->GetComponentInChildren<Label>()) AddTextGradient(caption, Color::White(), kCaptionOnGreen);
  rate->OnClick().Add([p] { if (auto* q = p.Get()) q->OnOkPressed(); }, rate->GetLife());
  Button* later = MakeButton(w, FrameworkPopupBuilder::kNoThanksButton, panel, {0.5f, 0}, {0, 40}, {400, 124},
                             "ui/button_blue", "NO THANKS", 48);
  later->OnClick().Add([p] { if (auto* q = p.Get()) q->OnNoThanksPressed(); }, later->GetLife());
  return popup->gameObject();
}

}  // namespace

// The lambda captures the options by value because it may run after the caller's object is gone.
// The world is looked up at that time too, so the popup lands in the one current then.
PopupTemplate FrameworkPopupBuilder::Loading(const Options& o) {
  return PopupTemplate::Of<Popup::PopupLoading>([o] { return BuildLoading(World::Current(), o); });
}

PopupTemplate FrameworkPopupBuilder::Consent(const Options& o) {
  return PopupTemplate::Of<Popup::PopupGDPR>([o] { return BuildConsent(World::Current(), o); });
}

PopupTemplate FrameworkPopupBuilder::Rating(const Options& o) {
  return PopupTemplate::Of<PopupRating>([o] { return BuildRating(World::Current(), o); });
}

std::vector<PopupTemplate> FrameworkPopupBuilder::All(const Options& o) { return {Loading(o), Consent(o), Rating(o)}; }

}  // namespace pressmora
