/*
 * Dresses one backdrop block with a random picture, a fixed scale and random half-turns.
 */
#include "pieces/BgBlock.h"

#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace hoopfall {

using namespace platform;

void BgBlock::SetUp(Vector3 pos) {
    if (avatar && !avatarSprites.empty())
        avatar->SetSprite(avatarSprites[static_cast<size_t>(
            Random::Range(0, static_cast<int>(avatarSprites.size())))]);
    transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    // The upper bound is excluded, as the picture index above also relies on, so each angle is 0
    // or 180 degrees.
    const float a = static_cast<float>(Random::Range(0, 2)) * 180.0f;
    const float b = static_cast<float>(Random::Range(0, 2)) * 180.0f;
    const float c = static_cast<float>(Random::Range(0, 2)) * 180.0f;
    transform().SetLocalEulerAngles({a, b, c});
    transform().SetLocalPosition(pos);
}

}  // namespace hoopfall
