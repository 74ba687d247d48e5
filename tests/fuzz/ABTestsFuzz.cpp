// The A/B step of the remote configuration over any document and any membership a save can
// hold: a new or returning player never stops the game, the document stays an object, and its
// defaults with the player's test applied can still be written out (the game keeps them as
// JSON text).
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "framework/config/ABHandler.h"

using ZarvoGames::Config::ABHandler;

FUZZ_TARGET(ab_tests) {
  static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Error), true);
  (void)quiet;
  fuzz::Input in(data, size);
  const uint8_t flags = in.Byte();
  const std::string key(in.Until(0));
  const std::string value(in.Until(0));
  ABHandler::Document doc = ABHandler::Document::parse(in.Rest(), nullptr, false);
  if (doc.is_discarded()) return 0;

  engine::World world;
  engine::KeyValueStore& store = world.Service<engine::KeyValueStore>();
  if (flags & 1) store.SetInt(ABHandler::IsNewUserKey, 0);
  if (flags & 2) {
    store.SetString(ABHandler::ABTestKeyKey, key);
    store.SetString(ABHandler::ABTestValueKey, value);
  }
  const bool wasObject = doc.is_object();
  ABHandler::Document config = doc;
  ABHandler::UpdateWithABTest(config, flags & 4);
  FUZZ_CHECK(config.is_object() == wasObject);
  if (wasObject) {
    // Written out as the game keeps them; nothing from a damaged save may make that throw.
    if (auto d = config.find("DefaultValues"); d != config.end())
      (void)d->dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    // The next start reads the membership back.
    ABHandler::Document again = doc;
    ABHandler::UpdateWithABTest(again, false);
    FUZZ_CHECK(again.is_object());
  }
  for (const std::string& name : ABHandler::TestNames(doc))
    if (flags & 8) ABHandler::ForceUserToJoinABTest(name, doc);
  return 0;
}
