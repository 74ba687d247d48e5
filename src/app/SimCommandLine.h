// The command line of the balance simulator, `pressmora sim [options]`; parsing only.
#pragma once
#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace pressmora {

class SimCommandLine {
 public:
  // args: what follows `sim`. False with a one-line error naming the option on an unknown
  // option, a missing or bad value. --help stops parsing.
  static bool Parse(const std::vector<std::string>& args, sim::SimOptions& out, std::string& error);
  // The arguments that give the same options back (one run's command line in a sweep).
  static std::vector<std::string> ToArgs(const sim::SimOptions& options);
  static std::string HelpText();
};

}  // namespace pressmora
