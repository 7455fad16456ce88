#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hoopfall {

class StageManager;

/// The stage's scene settings file (`stage.json`): StageManager field values and the number of
/// copies pooled per segment.
struct StageSettings {
    /// Most copies pooled per segment: each copy of every segment is built at start.
    static constexpr int kMaxSegmentCopies = 8;

    int segmentCopies = 3;

    /// Reads `root`, the whole of `file`, setting its StageManager fields on `stage` within their
    /// bounds. Throws ContentError naming the file, the path and what is wrong.
    static StageSettings Read(const std::string& file, const nlohmann::ordered_json& root,
                              StageManager& stage);
};

}  // namespace hoopfall
