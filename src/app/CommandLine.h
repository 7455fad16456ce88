#pragma once

#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace hoopfall {

/// Reads the command line into GameOptions.
class CommandLine {
  public:
    /// Parses `args` (without the program name). On a wrong or unknown flag returns false and
    /// sets `error` to one line that says what is wrong.
    static bool Parse(const std::vector<std::string>& args, GameOptions& options,
                      std::string& error);
    /// The text of `--help`.
    static std::string HelpText();

  private:
    static bool ParseFlags(const std::vector<std::string>& args, GameOptions& options,
                           std::string& error);
};

}  // namespace hoopfall
