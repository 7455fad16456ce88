#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BuildContext.h"
#include "content/ComponentRegistry.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class GameObject;
}

namespace hoopfall {

/// One template file (a segment, a screen) read into a tree of object descriptions, checked,
/// ready to build copies from: objects first, then every component, then the fields, so fields
/// can refer to any object or component of the same copy.
class SegmentDescription {
  public:
    struct Field {
        const ComponentRegistry::Field* field = nullptr;
        nlohmann::json value;
        std::string path;
        /// The file the value comes from when it is not the template's own (a shared default).
        std::string file;
    };
    struct Component {
        const ComponentRegistry::Entry* entry = nullptr;
        std::optional<bool> enabled;
        std::vector<Field> fields;
    };
    struct Object {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        platform::Vector3 position{};
        platform::Vector3 euler{};
        platform::Vector3 scale{1.0f, 1.0f, 1.0f};
        std::vector<Component> components;
        std::vector<Object> children;
    };

    /// What a file may hold beyond a segment's tree.
    struct Options {
        /// The root's "active" flag may be written (a screen); a segment's root is the pool's.
        bool rootActive = false;
        /// Field values every component of a type starts from, before its own:
        /// {"Text": {"font": "DejaVu Sans Bold"}}, read from `defaultsFile`.
        const nlohmann::ordered_json* defaults = nullptr;
        std::string defaultsFile;
    };

    /// Reads the tree of `root`, whose object is named `rootName`. Throws ContentError naming
    /// `file`, the path inside it ("Hoop/Top.components[1].size") and what is wrong.
    static SegmentDescription Read(std::string file, std::string rootName,
                                   const nlohmann::ordered_json& root);
    /// The same for a file that may hold more than a segment (see Options).
    static SegmentDescription Read(std::string file, std::string rootName,
                                   const nlohmann::ordered_json& root, const Options& options);

    /// Builds a copy under `root`, the template's root object (named and inactive), with
    /// `lookups` giving the pictures and sounds that fields name. Throws ContentError for a
    /// field value that does not fit.
    void Build(platform::GameObject& root, const BuildContext& lookups) const;

    const std::string& file() const { return file_; }
    const Object& root() const { return root_; }

  private:
    std::string file_;
    Object root_;
};

}  // namespace hoopfall
