/*
 * Checks that sprites can be stored, replaced and found by name, and that the shared global
 * library comes with its built-in white pictures. The first test uses a local library, so its
 * entries stay out of the global one.
 */
#include <gtest/gtest.h>

#include "platform/PixelCanvas.h"
#include "platform/SpriteLibrary.h"

using namespace hoopfall::platform;

TEST(RenderSpriteLibrary, FindsSpritesByName) {
    SpriteLibrary library;
    EXPECT_EQ(library.Get("Ball"), nullptr);
    EXPECT_FALSE(library.Has("Ball"));
    auto first = Sprite::FromTexture(std::make_shared<Texture>("Ball", 4, 4));
    auto second = Sprite::FromTexture(std::make_shared<Texture>("Ball2", 4, 4));
    library.Add("Ball", first);
    EXPECT_TRUE(library.Has("Ball"));
    EXPECT_EQ(library.Get("Ball"), first);
    // Adding under a name already taken replaces the sprite, so the count stays at 1.
    library.Add("Ball", second);
    EXPECT_EQ(library.Get("Ball"), second);
    EXPECT_EQ(library.count(), 1);
}

TEST(RenderSpriteLibrary, GlobalHasTheBuiltInWhitePictures) {
    SpriteLibrary& global = SpriteLibrary::Global();
    auto white = global.Get("White");
    ASSERT_NE(white, nullptr);
    EXPECT_TRUE(white->sliced());
    EXPECT_FLOAT_EQ(white->worldSize().x, 1.0f);
    EXPECT_EQ(white->texture->GetPixel(0, 0), Texture::Pack(255, 255, 255, 255));

    for (const char* name : {"Circle", "SoftDot"}) {
        SCOPED_TRACE(name);
        auto sprite = global.Get(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->worldSize().x, 1.0f);
        const Texture& t = *sprite->texture;
        // The centre is opaque white, and the corner outside the round shape is fully transparent;
        // alpha is the top byte of a packed pixel.
        EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2), Texture::Pack(255, 255, 255, 255));
        EXPECT_EQ(t.GetPixel(0, 0) >> 24, 0u);
    }
    // Repeated calls must return the same object, not a fresh copy.
    EXPECT_EQ(&SpriteLibrary::Global(), &global);
}
