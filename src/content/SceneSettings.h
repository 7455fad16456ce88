#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hoopfall::platform {
class Component;
}

namespace hoopfall {

class JsonReader;

/// The `--set Component.field=VALUE` overrides, applied to scene managers through the same
/// field tables the content loader uses, within the bounds the game can run with.
class SceneSettings {
  public:
    using Sets = std::vector<std::pair<std::string, std::string>>;

    /// One line naming the first override whose component or field is unknown, or whose value
    /// does not fit the field or its bounds; empty when all of them are usable.
    static std::string Check(const Sets& sets);
    /// Applies every override meant for `type` to `component`.
    static void Apply(const Sets& sets, std::string_view type, platform::Component& component);
    /// A command-line value as content JSON: 100 → 100, 5,9 → [5, 9], true → true, text → "text".
    static nlohmann::json ValueOf(const std::string& text);
    /// Throws the ContentError of `where` when `value` lies outside the bounds of the manager field
    /// `type.field` (a list: each of its items); fields without bounds take any value.
    static void CheckBounds(std::string_view type, std::string_view field,
                            const nlohmann::json& value, const JsonReader& where);

  private:
    static std::string FirstWrong(const Sets& sets);
};

}  // namespace hoopfall
