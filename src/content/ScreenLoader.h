#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hoopfall::platform {
class AudioClip;
class GameObject;
class ObjectTemplate;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

class UIController;

/// Reads the screens from content and builds them on the screens' canvas.
///
/// `screens/screens.json` lists the screen files in drawing order ("screens"), the templates of
/// repeated parts ("templates", a shop item), field values shared by every component of a type
/// ("defaults"), the references UIController holds ("UIController", paths under the canvas) and
/// the references from one screen to another ("links"). Each `screens/<Name>.json` is an object
/// tree in the segment format whose root, named after the file, is the screen's object; a screen
/// root may be inactive. Controls carry their names in content ("control": "home.play"); the
/// screen classes wire those names to their operations.
class ScreenLoader {
  public:
    using SpriteLookup = std::function<std::shared_ptr<platform::Sprite>(const std::string&)>;
    using ClipLookup = std::function<std::shared_ptr<platform::AudioClip>(const std::string&)>;
    using Controls = std::map<std::string, platform::GameObject*>;

    /// The folder under the content root that holds the screen files, and their index.
    static constexpr const char* kFolder = "screens";
    static constexpr const char* kIndex = "screens/screens.json";

    ScreenLoader(SpriteLookup sprites, ClipLookup clips);

    /// Builds every screen under `canvas` (inactive while it is built) and sets `ui`'s fields.
    /// Throws ContentError naming the file, the path inside it and what is wrong.
    void Build(platform::GameObject& canvas, UIController& ui);
    /// Wires every screen's controls (once the screens' outside data, like the shop's social
    /// balls, is set) and returns the named controls. Throws ContentError for a control a screen
    /// needs that content lacks, or for two controls of one name.
    Controls BindControls(platform::GameObject& canvas, UIController& ui) const;

    /// The control names the screen files give, read without building; a name ending in ".N"
    /// stands for a family ("shop.item.N": one per ball). Files that cannot be read add none.
    static std::vector<std::string> ControlNames();
    /// Whether `name` is one of `names` or a member of one of its families ("shop.item.3").
    static bool IsControlName(const std::vector<std::string>& names, const std::string& name);

  private:
    struct Screen {
        std::string file;
        platform::GameObject* root = nullptr;
    };

    SpriteLookup sprites_;
    ClipLookup clips_;
    std::map<std::string, std::shared_ptr<platform::ObjectTemplate>> templates_;
    std::vector<Screen> screens_;
};

}  // namespace hoopfall
