// Stands beside the framework for the crash reporter, which the analytics service starts; it
// has nothing to do of its own.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Framework {

class CrashReporterInit : public ZGBehaviour {};

}  // namespace ZarvoGames::Framework
