/*
 * Hands out segment names from a table built on the first call.
 */
#include "stage/TrapGroupNames.h"

#include <map>
#include <string>

namespace hoopfall {

std::string_view TrapGroupNames::Of(int index) {
    static std::map<int, std::string> names = [] {
        std::map<int, std::string> m;
        for (int i = kFirstIndex; i <= kLastIndex; ++i) m[i] = "TrapGroup" + std::to_string(i);
        return m;
    }();
    auto it = names.find(index);
    // An index outside the prepared range is added on first use. Map nodes never move, so views
    // returned earlier stay valid.
    if (it == names.end()) it = names.emplace(index, "TrapGroup" + std::to_string(index)).first;
    return it->second;
}

}  // namespace hoopfall
