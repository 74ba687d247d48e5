// The game's test program counts its allocations once, here.
#include "support/AllocationCounter.h"
