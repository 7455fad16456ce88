#pragma once

#include <map>
#include <string>

namespace hoopfall::platform {
class GameObject;
}

namespace hoopfall::levels {

/// How many of each kind of piece a built segment holds, under short names for the table
/// ("hoop", "trap", "spin", "laserR" …).
std::map<std::string, int> CountPieces(const platform::GameObject& root);
/// "hoop×2 block×3 spin" from a census.
std::string DescribePieces(const std::map<std::string, int>& census);

}  // namespace hoopfall::levels
