#pragma once

#include <string>
#include <string_view>

namespace hoopfall::platform {

/// Text from outside (the save file, the command line) made valid UTF-8 before the game holds
/// it, so that writing it out as JSON can never fail.
class Utf8 {
  public:
    /// `text` with every byte that does not start a well-formed UTF-8 sequence (overlong forms,
    /// surrogates and code points past U+10FFFF included) replaced by U+FFFD.
    static std::string Valid(std::string_view text);
    /// Whether `text` is well-formed UTF-8.
    static bool IsValid(std::string_view text);
};

}  // namespace hoopfall::platform
