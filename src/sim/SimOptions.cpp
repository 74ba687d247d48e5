/*
 * Turns a buy policy into its lower-case name; a value outside the enum gives a question mark.
 */
#include "sim/SimOptions.h"

namespace pressmora::sim {

const char* PolicyName(BuyPolicy policy) {
  switch (policy) {
    case BuyPolicy::Best: return "best";
    case BuyPolicy::Cheapest: return "cheapest";
    case BuyPolicy::Save: return "save";
  }
  return "?";
}

}  // namespace pressmora::sim
