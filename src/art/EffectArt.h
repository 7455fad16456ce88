#pragma once

#include <memory>
#include <vector>

namespace hoopfall::platform {
class ObjectTemplate;
class SpriteLibrary;
}  // namespace hoopfall::platform

namespace hoopfall {

class GameScene;

/// The stage's own effects: the pictures of the ball's smoke and fire trails, the wind that
/// blows while gravity is reversed and the burst that celebrates a new best score.
class EffectArt {
  public:
    /// Draws the effect pictures ("SmokePuff", "FireSpark", "WindStreak", "Confetti") into
    /// `library`.
    static void Draw(platform::SpriteLibrary& library);
    /// Draws the pictures if they are missing, gives the ball's trails theirs, and builds the
    /// wind (`StageManager::eGravityWind`) and the best-score burst (`StageManager::eHighScore`)
    /// on the stage camera, so both show wherever the shaft has scrolled.
    static void Build(GameScene& scene);
    /// The pooled effects of the game's feedback: "eHoopFlash" (the flash and net swing of a
    /// pass) and "eBallBurst" (the pieces of a burst ball, tinted with the ball's colours). Their
    /// pictures come from the stage art.
    struct Pooled {
        int size = 0;
        std::shared_ptr<platform::ObjectTemplate> recipe;
    };
    static std::vector<Pooled> FeedbackEffects();
};

}  // namespace hoopfall
