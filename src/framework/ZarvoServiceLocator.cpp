/*
 * Builds the framework's four services on the engine's back-ends and puts them into the registry.
 * The back-ends and the store are fetched first and passed by reference, then analytics is made
 * ahead of the ads service that takes a pointer to it. Other code afterwards reaches the services
 * through ZarvoServices.
 */
#include "framework/ZarvoServiceLocator.h"

#include <memory>

#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/services/Backends.h"
#include "engine/store/KeyValueStore.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/ZarvoServices.h"
#include "framework/ads/MediationHandler.h"
#include "framework/analytics/ZarvoAnalytics.h"
#include "framework/config/ZarvoRemoteConfig.h"
#include "framework/gdpr/ZarvoGDPRService.h"

namespace ZarvoGames::Framework {

// AddService writes to World::Current(), not to the world passed in, so world has to be the
// current one during this call.
void ZarvoServiceLocator::Locate(engine::World& world, const ZarvoFrameworkSettings& settings) {
  // The back-ends first, so they outlive the services that use them (a world's services end
  // in the reverse order of their making).
  engine::Backends& backends = world.Service<engine::Backends>();
  engine::KeyValueStore& store = world.Service<engine::KeyValueStore>();
  engine::AnalyticsSink& sink = backends.Analytics();
  engine::RemoteValues& remote = backends.Remote();
  engine::RewardedVideoProvider& videos = backends.Videos();
  const engine::AppContext* app = world.FindService<engine::AppContext>();
  world.Service<ZarvoServices>();

  auto analytics = std::make_shared<Analytics::ZarvoAnalytics>(sink, store);
  auto remoteConfig = std::make_shared<Config::ZarvoRemoteConfig>(remote, store, ZarvoFramework::InvokeAfter);
  // The ads service gets a plain pointer and does not own analytics; once this function returns,
  // the registry's entry keeps analytics alive.
  auto ads = std::make_shared<Ads::MediationHandler>(videos, analytics.get());
  GDPR::ZarvoGDPRService::Settings consent{settings.IsEnabled, settings.EnableTesting, settings.GdprCountries};
  // Without an AppContext the region is passed as an empty text.
  auto gdpr = std::make_shared<GDPR::ZarvoGDPRService>(std::move(consent), store, app ? app->region : std::string());

  ZarvoServices::AddService<GDPR::ZarvoGDPRService>(gdpr);
  // The type given here is the lookup key: GetService<Ads::AdService>() finds this entry, but
  // asking for MediationHandler would log an error and give null.
  ZarvoServices::AddService<Ads::AdService>(ads);
  ZarvoServices::AddService<Analytics::ZarvoAnalytics>(analytics);
  ZarvoServices::AddService<Config::ZarvoRemoteConfig>(remoteConfig);
}

}  // namespace ZarvoGames::Framework
