#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/SegmentDescription.h"

namespace hoopfall::platform {
class AudioClip;
class ObjectTemplate;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// Reads the segment templates of the shaft from content.
///
/// `segments/TrapGroup<N>.json` describes segment N as a tree of objects: each with a name, tag,
/// layer, active flag, transform (position, rotation z or full Euler angles, scale), components
/// with their fields by name, and children. Field values may name other objects of the same
/// segment by path ("Hoop/Top"). A file may instead copy another segment: `{"copyOf":
/// "TrapGroup7"}`. The tree is checked when the file is read; field values and the pieces every
/// segment needs are checked when a copy is built, which happens at start when the pool fills.
class SegmentLoader {
  public:
    using SpriteLookup = std::function<std::shared_ptr<platform::Sprite>(const std::string&)>;
    using ClipLookup = std::function<std::shared_ptr<platform::AudioClip>(const std::string&)>;

    /// The folder under the content root that holds the segment files.
    static constexpr const char* kFolder = "segments";

    SegmentLoader(SpriteLookup sprites, ClipLookup clips);

    /// The template named `templateName` from a segment file's JSON (`file` names it in errors).
    /// Throws ContentError naming the file, the path inside it and what is wrong.
    std::shared_ptr<platform::ObjectTemplate> Parse(const std::string& file,
                                                    const std::string& templateName,
                                                    const nlohmann::ordered_json& root) const;
    /// Reads every segment file of the content folder, resolving copies. Every index of
    /// `required` must have a file. Throws ContentError for the first wrong or missing file.
    std::vector<std::shared_ptr<platform::ObjectTemplate>> LoadAll(
        const std::vector<int>& required) const;

    /// "segments/TrapGroup<index>.json".
    static std::string FileOf(int index);

  private:
    std::shared_ptr<platform::ObjectTemplate> MakeTemplate(
        std::string name, std::shared_ptr<const SegmentDescription> description) const;

    SpriteLookup sprites_;
    ClipLookup clips_;
};

}  // namespace hoopfall
