/*
 * Switches a block between solid and passable. SetUp enables the collider as a non-trigger, tags
 * the object after its type and tweens the doors shut; Unblock disables the collider and tweens
 * the doors to zero width, leaving the tag as it is.
 */
#include "pieces/Block.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/SpriteRenderer.h"
#include "stage/Constants.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using namespace platform;

void Block::OnEnable() {
    // The picture's name becomes the block's, so a "chain" picture sounds like a chain. Renamed
    // only when it differs: a reused block builds no new name.
    if (Avatar && Avatar->sprite() && gameObject().name() != Avatar->sprite()->name)
        gameObject().SetName(Avatar->sprite()->name);
}

void Block::SetUp(BlockType type) {
    if (Col2D) {
        Col2D->SetEnabled(true);
        Col2D->SetTrigger(false);
    }
    switch (type) {
        case BlockType::Lock:
            gameObject().SetTag(std::string(Constants::Tag::Lock));
            break;
        case BlockType::Trap:
            gameObject().SetTag(std::string(Constants::Tag::Trap));
            break;
        case BlockType::Normal:
            gameObject().SetTag(std::string(Constants::Tag::NormalBlock));
            break;
    }
    const float stageWidth =
        GlobalManager::Instance() ? GlobalManager::Instance()->StageWidth : 6.3f;
    for (SpriteRenderer* door : doors) {
        if (!door) continue;
        // Half the stage plus 0.1: a stage 6.3 wide gives a door width of 3.25. The height is
        // kept.
        GraphicTweens::Size(*door, {stageWidth * 0.5f + 0.1f, door->size().y}, 0.1f);
    }
}

void Block::Unblock() {
    // Passable at once, while the door pictures still take 0.1 seconds to open.
    if (Col2D) Col2D->SetEnabled(false);
    for (SpriteRenderer* door : doors) {
        if (!door) continue;
        GraphicTweens::Size(*door, {0.0f, door->size().y}, 0.1f);
    }
}

}  // namespace hoopfall
