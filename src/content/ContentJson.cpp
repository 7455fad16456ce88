/*
 * Loads a content file as an order-keeping JSON tree, turning an unreadable file and a parse error
 * alike into a ContentError whose path is empty, since the whole file is at fault.
 */
#include "content/ContentJson.h"

#include <optional>

#include "platform/ContentError.h"
#include "platform/ContentFolder.h"

namespace hoopfall {

using namespace platform;

nlohmann::ordered_json ReadContentJson(const std::string& file) {
    std::optional<std::string> text = ContentFolder::ReadText(file);
    if (!text) throw ContentError(file, "", "cannot be read from " + ContentFolder::PathOf(file));
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        throw ContentError(file, "", std::string("is not valid JSON: ") + e.what());
    }
}

}  // namespace hoopfall
