#include "pieces/PieceLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pieces/Basket.h"
#include "pieces/Block.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "stage/Constants.h"
#include "stage/ThemeBlender.h"

namespace hoopfall {

using namespace platform;
using Tag = Constants::Tag;

namespace {

/// How far the glow reaches beyond a piece's edge, in the piece's own units.
constexpr float kGlowMargin = 0.14f;
constexpr Color kGlowColor = Color::FromBytes(255, 60, 50);

/// The ball dies on a collider by its object's own tag, so that tag is what marks a picture
/// deadly: a chain hanging from a deadly weight is not.
bool Deadly(const GameObject& object) {
    return object.CompareTag(Tag::Trap) || object.CompareTag(Tag::Lock);
}

}  // namespace

float PieceLook::GlowAlpha(float time) {
    return 0.55f + 0.35f * std::sin(time * kPulseRate * 6.2831853f);
}

void PieceLook::AddDeadly(SpriteRenderer& piece) {
    if (std::find(deadly_.begin(), deadly_.end(), &piece) != deadly_.end()) return;
    deadly_.push_back(&piece);
    // Stretched pictures (bars, blocks, doors) get a glow that fits their outline; pictures
    // drawn at their own size (a spiked weight) a round one.
    const bool round = piece.drawMode() == SpriteDrawMode::Simple;
    auto sprite = SpriteLibrary::Global().Get(round ? "DangerGlowRound" : "DangerGlow");
    if (!sprite) return;
    GameObject& object = gameObject().scene().CreateObject("DangerGlow", &piece.transform());
    auto& glow = object.AddComponent<SpriteRenderer>();
    glow.SetSprite(sprite);
    glow.SetDrawMode(round ? SpriteDrawMode::Simple : SpriteDrawMode::Sliced);
    glow.SetSortingOrder(piece.sortingOrder() - 1);
    glow.SetColor(kGlowColor.WithAlpha(0.0f));
    object.SetActive(true);
    glows_.push_back({&piece, &glow});
}

void PieceLook::Collect() {
    std::vector<SpriteRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    const auto blockPicture = SpriteLibrary::Global().Get("BlockNormal");
    for (SpriteRenderer* r : renderers) {
        const GameObject& o = r->gameObject();
        if (Deadly(o)) {
            AddDeadly(*r);
        } else if (o.CompareTag(Tag::NormalBlock) && o.name().find("chain") == std::string::npos &&
                   blockPicture && r->sprite() == blockPicture) {
            safe_.push_back(r);
        }
    }
    // A lock is tagged only when its hoop arms it; its pictures are deadly all the same.
    std::vector<Basket*> hoops;
    gameObject().GetComponentsInChildren(hoops, true);
    for (Basket* hoop : hoops) {
        if (!hoop->Lock) continue;
        if (hoop->Lock->Avatar) AddDeadly(*hoop->Lock->Avatar);
        for (SpriteRenderer* door : hoop->Lock->doors)
            if (door) AddDeadly(*door);
    }
    // A segment with neither glows nor safe blocks has nothing to colour.
    SetPhasePaused(FramePhase::LateUpdate, glows_.empty() && safe_.empty());
}

void PieceLook::LateUpdate() {
    // The theme's block colour holds for long stretches of play; the blocks keep it meanwhile.
    const Color block = ThemeBlender::Current().block;
    if (!blockApplied_ || !(block == appliedBlock_)) {
        for (SpriteRenderer* r : safe_) r->SetColor(block.WithAlpha(r->color().a));
        appliedBlock_ = block;
        blockApplied_ = true;
    }
    const float now = static_cast<float>(Time::time());
    if (now != pulseTime_) {
        pulseTime_ = now;
        pulse_ = GlowAlpha(now);
    }
    const float pulse = pulse_;
    for (Glow& g : glows_) {
        SpriteRenderer& piece = *g.piece;
        const bool live =
            piece.enabled() && piece.gameObject().activeInHierarchy() && piece.sprite();
        const Vector2 size = live ? piece.size() : Vector2{};
        const bool shown = live && size.x > 0.01f;
        g.glow->SetEnabled(shown);
        if (!shown) continue;
        g.glow->SetColor(kGlowColor.WithAlpha(pulse * piece.color().a));
        // Most pieces keep their picture and size: the glow stays fitted to them meanwhile.
        const Sprite* picture = piece.sprite().get();
        if (picture == g.fittedSprite && size == g.fittedSize) continue;
        g.fittedSprite = picture;
        g.fittedSize = size;
        const Vector2 pivot = picture->pivot;
        Transform& placed = g.glow->transform();
        if (g.glow->drawMode() == SpriteDrawMode::Simple) {
            // Round: the glow picture scaled to reach a little past the piece.
            const Vector2 own = g.glow->sprite()->worldSize();
            const float s = std::max(size.x, size.y) * 1.5f / std::max(own.x, 0.001f);
            const Vector3 scale{s, s, 1.0f};
            if (!(placed.localScale() == scale)) placed.SetLocalScale(scale);
        } else {
            g.glow->SetSize({size.x + 2.0f * kGlowMargin, size.y + 2.0f * kGlowMargin});
        }
        // An unmoved glow leaves its transform (and what follows it) alone.
        const Vector3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
        if (!(placed.localPosition() == centre)) placed.SetLocalPosition(centre);
    }
}

}  // namespace hoopfall
