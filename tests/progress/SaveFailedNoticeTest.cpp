/*
 * Makes real saves fail by locking the preferences file from a second SQLite connection, and
 * checks that the player is told once and not again. PlayerPrefs::Save reports the failure, and
 * the notice reacts when the engine next runs a frame, so frames are run after each save before
 * looking at it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "ui/SaveFailedNotice.h"

using namespace hoopfall;
using namespace hoopfall::platform;

TEST(SaveFailedNotice, TellsThePlayerOnceWhenSavesStartToFail) {
    const std::filesystem::path folder = DataFolder::MakeTemporary();
    ASSERT_TRUE(PlayerPrefs::OpenFile(folder / "prefs.db"));
    Engine engine;
    GameObject& canvasObject = engine.scene().CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    SaveFailedNotice& notice = SaveFailedNotice::Create(engine.scene(), canvas);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    };
    frames(2);
    EXPECT_FALSE(notice.visible());

    // Another connection holding the file stands for a full disk or a read-only folder.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &other), SQLITE_OK);
    // The exclusive lock keeps other connections from writing until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Gives the save a change to write.
    PlayerPrefs::SetInt("Star", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    frames(1);
    ASSERT_TRUE(notice.visible());
    const Text* caption =
        notice.transform().Find("Banner/Caption")->gameObject().GetComponent<Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Progress is not being kept: the game cannot save");
    // Two frames beyond the display time absorb rounding in the summed 1/60 steps.
    frames(static_cast<int>(SaveFailedNotice::kShowSeconds * 60) + 2);
    EXPECT_FALSE(notice.visible());

    // Still failing, and failing again after a save that worked: the player was told already.
    EXPECT_FALSE(PlayerPrefs::Save());
    frames(2);
    EXPECT_FALSE(notice.visible());
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(PlayerPrefs::Save());
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::Save());
    frames(2);
    EXPECT_FALSE(notice.visible());
    // Having been shown is remembered after the banner hides, unlike visible().
    EXPECT_TRUE(notice.shown());

    // The lock and both connections are released before the folder holding the file is deleted.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
