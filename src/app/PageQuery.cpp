/*
 * Turns a text question into JSON text; whatever cannot be answered gives the literal null.
 */
#include "app/PageQuery.h"

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace hoopfall {

std::string PageQuery::Answer(GameApp& app, const std::string& question) {
    if (question == "state") return app.Snapshot().dump();
    const std::string controlPrefix = "control ";
    // A result of 0 means the question starts with the prefix; the search looks at no later
    // position.
    if (question.rfind(controlPrefix, 0) != 0) return "null";
    const auto& controls = app.scene().controls;
    const auto it = controls.find(question.substr(controlPrefix.size()));
    if (it == controls.end() || !it->second->activeInHierarchy()) return "null";
    const auto* rect = it->second->GetComponent<platform::RectTransform>();
    if (!rect) return "null";
    const platform::Rect r = rect->screenRect();
    // A collapsed rectangle counts as not shown, so callers get positive sizes.
    if (r.width <= 0.0f || r.height <= 0.0f) return "null";
    return nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
}

}  // namespace hoopfall
