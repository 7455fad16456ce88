/*
 * Keeps named sprites in a map behind one mutex and draws three white pictures to start it with.
 * Global fills the library on first use; lookups hand out shared pointers, so a sprite replaced
 * through Add lives on for whoever still holds it.
 */
#include "platform/SpriteLibrary.h"

#include "platform/PixelCanvas.h"

namespace hoopfall::platform {

SpriteLibrary& SpriteLibrary::Global() {
    static SpriteLibrary library;
    // The static's initialiser runs AddBuiltIns once, even when several threads arrive together,
    // and the others wait until it is done; the comma expression only supplies a value to store.
    static const bool withBuiltIns = (library.AddBuiltIns(), true);
    static_cast<void>(withBuiltIns);
    return library;
}

void SpriteLibrary::Add(std::string name, std::shared_ptr<Sprite> sprite) {
    std::lock_guard lock(mutex_);
    sprites_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

bool SpriteLibrary::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return sprites_.find(name) != sprites_.end();
}

int SpriteLibrary::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(sprites_.size());
}

std::vector<std::string> SpriteLibrary::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

// Holds no lock here, because Add takes the non-recursive mutex for each sprite.
void SpriteLibrary::AddBuiltIns() {
    auto white = std::make_shared<Texture>("White", 16, 16);
    PixelCanvas(*white).Clear(Color::White());
    // 16 pixels at 16 per unit give a 1 unit square, so each 4-pixel border is 0.25 unit wide.
    auto whiteSprite = Sprite::FromTexture(white, 16.0f);
    whiteSprite->borderLeft = whiteSprite->borderBottom = whiteSprite->borderRight =
        whiteSprite->borderTop = 4.0f;
    Add("White", whiteSprite);

    auto circle = std::make_shared<Texture>("Circle", 128, 128);
    PixelCanvas circleCanvas(*circle);
    circleCanvas.FillCircle(64.0f, 64.0f, 63.0f, Color::White());
    circleCanvas.BleedEdgeColors();
    Add("Circle", Sprite::FromTexture(circle, 128.0f));

    auto dot = std::make_shared<Texture>("SoftDot", 64, 64);
    PixelCanvas dotCanvas(*dot);
    dotCanvas.FillGlow(32.0f, 32.0f, 4.0f, 32.0f, Color::White());
    dotCanvas.BleedEdgeColors();
    Add("SoftDot", Sprite::FromTexture(dot, 64.0f));
}

}  // namespace hoopfall::platform
