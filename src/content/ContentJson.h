#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hoopfall {

/// Reads a JSON file of the content folder, keeping the order of its keys. Throws ContentError
/// naming the file when it cannot be read or is not JSON.
nlohmann::ordered_json ReadContentJson(const std::string& file);

}  // namespace hoopfall
