/*
 * Builds the table of developer commands, each entry holding a name, a value placeholder, a help
 * line, a check of the value and an action. The check and the action share no state: the check
 * answers whether the text is acceptable and fills in a reason when it is not, and the action gets
 * the same text and parses it again. Nearly all the work is passed on to DeveloperActions or to
 * the panel's open button handler, so these lambdas ignore the world they are given.
 */
#include "scenes/DeveloperCommands.h"

#include <string>
#include <string_view>

#include "engine/app/TextParse.h"
#include "engine/core/Math.h"
#include "model/dev/DeveloperActions.h"
#include "views/dev/AdminPanelOpenButtonHandler.h"

namespace pressmora {

using engine::GameCommand;
using ZarvoGames::Bonus::BoosterType;
using ZarvoGames::Developer::AdminPanelOpenButtonHandler;
using ZarvoGames::Developer::DeveloperActions;

namespace {

// The match is exact and in lower case, so "Frenzy" is refused. On false, type keeps the value the
// caller gave it.
bool ParseBoost(std::string_view text, BoosterType& type) {
  if (text == "frenzy") type = BoosterType::ManagerFrenzy;
  else if (text == "flood") type = BoosterType::ZarvoFlood;
  else return false;
  return true;
}

bool ParseColor(std::string_view text, engine::Color& color) {
  // The length is counted without a leading #, which is added below: "FF8000" passes and becomes
  // "#FF8000", while "#FF8000" has 7 characters and is refused.
  if (text.size() != 6 && text.size() != 8) return false;
  const std::string hex = "#" + std::string(text);
  return engine::Color::FromHex(hex.c_str(), color);
}

// A command without a value.
GameCommand Plain(const char* name, const char* help, void (*act)()) {
  // The empty braces leave the check out, since there is no value to test. The action always
  // reports success, so act has no way to signal a failure.
  return {name, "", help, {}, [act](engine::World&, const std::string&, std::string&) {
            act();
            return true;
          }};
}

}  // namespace

engine::GameCommands DeveloperCommands::All() {
  using engine::text::Quoted;
  return {
      {"developer", "", "show the developer panel's open button (a tester's way in; Ctrl+Shift+D opens it too)", {},
       [](engine::World&, const std::string&, std::string& error) {
         if (AdminPanelOpenButtonHandler::ShowForTesters()) return true;
         // The comma first stores the message in error and then yields false as the result.
         return error = "this scene has no developer panel", false;
       }},
      {"dev-panel", "", "open the developer panel", {},
       [](engine::World&, const std::string&, std::string& error) {
         if (AdminPanelOpenButtonHandler::OpenPanel()) return true;
         return error = "this scene has no developer panel", false;
       }},
      {"dev-level", "N", "set the stored level (the player sees N + 1); above 2 it ends the tutorial",
       [](std::string_view v, std::string& why) {
         // The right side of || runs only when parsing fails, so why stays untouched for a good
         // value; the comma makes that side false.
         return DeveloperActions::ParseLevel(v).has_value() || (why = Quoted(v) + " is not a level from 0 to 1000000", false);
       },
       [](engine::World&, const std::string& v, std::string&) {
         DeveloperActions::SetLevel(DeveloperActions::ParseLevel(v).value_or(0));
         return true;
       }},
      {"dev-money", "AMOUNT", "set the money",
       [](std::string_view v, std::string& why) {
         return DeveloperActions::ParseMoney(v).has_value() || (why = Quoted(v) + " is not an amount of money (0 or more)", false);
       },
       [](engine::World&, const std::string& v, std::string&) {
         DeveloperActions::SetMoney(DeveloperActions::ParseMoney(v).value_or(0));
         return true;
       }},
      Plain("dev-max-products", "every product at its highest level", DeveloperActions::MaxAllProducts),
      Plain("dev-reset-products", "every product locked again", DeveloperActions::ResetAllProducts),
      Plain("dev-max-machines", "every machine upgrade of every floor at its highest level",
            DeveloperActions::MaxAllMachines),
      Plain("dev-reset-machines", "every machine upgrade of every floor locked again", DeveloperActions::ResetAllMachines),
      {"dev-boost", "frenzy|flood", "start the manager frenzy or the flood boost",
       [](std::string_view v, std::string& why) {
         // Only the yes or no of the parse matters here; the type itself is dropped and found
         // again by the action.
         BoosterType type;
         return ParseBoost(v, type) || (why = Quoted(v) + " is not frenzy or flood", false);
       },
       [](engine::World&, const std::string& v, std::string&) {
         // Set beforehand because ParseBoost writes nothing when it fails and its answer is not
         // looked at here.
         BoosterType type = BoosterType::ManagerFrenzy;
         ParseBoost(v, type);
         DeveloperActions::StartBoost(type);
         return true;
       }},
      {"dev-background", "RRGGBB[AA]|none", "a plain background of that colour from the next start; none: the usual one",
       [](std::string_view v, std::string& why) {
         engine::Color c;
         // "none" is tested first, as ParseColor would refuse its 4 characters.
         return v == "none" || ParseColor(v, c) || (why = Quoted(v) + " is not RRGGBB, RRGGBBAA or none", false);
       },
       [](engine::World&, const std::string& v, std::string&) {
         engine::Color c;
         // No colour at all, rather than a default one, is how the usual background is asked for.
         if (v == "none" || !ParseColor(v, c))
           DeveloperActions::SetBackgroundColor(std::nullopt);
         else
           DeveloperActions::SetBackgroundColor(c);
         return true;
       }},
      Plain("dev-end-tutorial", "end the tutorial where it stands", DeveloperActions::EndTutorial),
      Plain("dev-wipe", "delete the whole save and end the run: the next start is a new player's", DeveloperActions::WipeSave),
  };
}

}  // namespace pressmora
