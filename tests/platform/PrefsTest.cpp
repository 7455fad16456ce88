/*
 * Runs the preference store against real SQLite files: saved values must survive reopening, failed
 * saves and killed processes, and an unusable file must leave the store working in memory.
 * PlayerPrefs is static state shared across the process, so a test opens its own store and closes
 * it at the end. Most tests change values, save, then close and open again, so that what they read
 * came from the file and not from memory. Some reach the file through a raw sqlite3 connection or
 * a forked child, to play another writer or a crash.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

using namespace hoopfall::platform;

namespace {

class PrefsFile : public testing::Test {
  protected:
    void SetUp() override {
        folder = DataFolder::MakeTemporary();
        path = folder / "prefs.db";
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    }
    void TearDown() override {
        // Close comes first, so no store is still open on the file when its folder goes.
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    // Drops the values held in memory and loads the file again, so changes made since the last
    // save are lost.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    }

    std::filesystem::path folder;
    std::filesystem::path path;
};

// Reads in binary mode so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `body` in a child process that dies by SIGKILL at the end, as a crash would.
template <class Body>
void CrashingChild(Body body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // SIGKILL cannot be caught, so no destructor, exit handler or SQLite cleanup runs and the
        // files stay as `body` left them.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False for a child that ended through _exit, so this confirms that it really was killed.
    ASSERT_TRUE(WIFSIGNALED(status));
}

int CountKeysWithPrefix(std::string_view prefix) {
    int n = 0;
    // starts_with gives a bool, which adds 1 for a match and 0 otherwise.
    for (const auto& [key, value] : PlayerPrefs::AllValues()) n += key.starts_with(prefix);
    return n;
}

}  // namespace

TEST_F(PrefsFile, ValuesSurviveAReopenOnlyAfterSave) {
    PlayerPrefs::SetInt("Star", 12);
    PlayerPrefs::SetString("GameData", R"({"Star":12})");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Star", 13);
    PlayerPrefs::SetInt("TutDone", 1);
    // Before the reopen the unsaved 13 is what a reader sees; afterwards the saved 12 is back.
    EXPECT_EQ(PlayerPrefs::GetInt("Star"), 13);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Star"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), R"({"Star":12})");
    EXPECT_FALSE(PlayerPrefs::HasKey("TutDone"));
}

TEST_F(PrefsFile, DeletionsPersistAfterSave) {
    for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("b");
    ASSERT_TRUE(PlayerPrefs::Save());
    // This deletion is not saved, so "c" is back after the reopen while "b" stays gone.
    PlayerPrefs::DeleteKey("c");
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // A value set after DeleteAll must outlive it when both go into the same save, leaving exactly
    // one record.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("d", "kept");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    ASSERT_EQ(PlayerPrefs::AllValues().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "kept");

    // Deleted and set again before the save: the new value wins.
    PlayerPrefs::DeleteKey("d");
    PlayerPrefs::SetInt("d", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 5);
}

TEST_F(PrefsFile, AnyTextRoundTrips) {
    // The quotes and the SQL text would break a statement built by pasting strings together. The
    // explicit length 10 (3 + 1 + 6) keeps the NUL and what follows it, where a plain literal
    // would stop at "nul".
    const std::vector<std::string> texts = {
        "",
        R"(it's "quoted")",
        "x'); DROP TABLE prefs; --",
        "Grüße ★ 日本語 😀",
        std::string("nul\0inside", 10),
        std::string(100000, 'z'),
    };
    // The text is part of the key too, so keys go through the same round trip as values; the empty
    // text gets the key "#0".
    for (size_t i = 0; i < texts.size(); ++i)
        PlayerPrefs::SetString(texts[i] + "#" + std::to_string(i), texts[i]);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    ASSERT_EQ(PlayerPrefs::AllValues().size(), texts.size());
    // The default "absent" tells a lost key from a stored empty string.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString(texts[i] + "#" + std::to_string(i), "absent"), texts[i])
            << "text " << i;
}

TEST_F(PrefsFile, KindsAreKeptAndAskedFor) {
    PlayerPrefs::SetInt("LoginDay", -1);
    PlayerPrefs::SetString("LastLogin", "2026-01-02");
    // Setting a key again with the other kind replaces both kind and value, so "Kind" reads back
    // as 7.
    PlayerPrefs::SetString("Kind", "first a string");
    PlayerPrefs::SetInt("Kind", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("LoginDay", 3), -1);
    // A getter asked for the wrong kind returns the caller's default and converts nothing: -1 does
    // not become "-1", nor does "2026-01-02" become 2026.
    EXPECT_EQ(PlayerPrefs::GetString("LoginDay", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("LastLogin", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Kind"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "fallback"), "fallback");
}

TEST_F(PrefsFile, AllValuesIncludesWhatIsNotSavedYet) {
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::SetInt("deleted", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("pending", "p");
    PlayerPrefs::DeleteKey("deleted");
    // The unsaved "pending" is already listed and the unsaved deletion already applied, although
    // the file still says otherwise.
    const PlayerPrefs::Values expected = {{"pending", std::string("p")}, {"saved", 1}};
    EXPECT_EQ(PlayerPrefs::AllValues(), expected);
}

TEST_F(PrefsFile, AnAbandonedTransactionLeavesTheOldValues) {
    PlayerPrefs::SetInt("Star", 1);
    PlayerPrefs::SetString("GameData", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    // An SQLite connection must not be carried across fork, so the store is closed before the
    // child starts.
    PlayerPrefs::Close();

    // A writer dies in the middle of a transaction that has already reached the file.
    CrashingChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The tiny page cache forces SQLite to write changed pages to the file before any commit,
        // and it must journal the old pages first. With a roomy cache the changes could stay in
        // memory and the kill would leave nothing to recover.
        sqlite3_exec(
            db, "PRAGMA cache_size = 2; BEGIN; UPDATE prefs SET text_value = 'new', int_value = 2;",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, 1, NULL, ?2)", -1, &insert, nullptr);
        const std::string filler(1000, 'f');
        // About 2 MB of rows, far more than two cached pages hold. There is no COMMIT, so the
        // transaction is still open when the child dies.
        for (int i = 0; i < 2000; ++i) {
            const std::string key = "torn" + std::to_string(i);
            // `key` dies at the end of each pass, so SQLite is told to copy it; `filler` outlives
            // the loop and can be used in place.
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, filler.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    });
    ASSERT_TRUE(std::filesystem::exists(folder / "prefs.db-journal"))
        << "the crash left no journal to recover";

    // The leftover journal makes SQLite roll the file back, which undoes both the UPDATE and the
    // "torn" rows: two records remain, with their old values.
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Star"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), "old");
    EXPECT_EQ(PlayerPrefs::AllValues().size(), 2u);
    // The recovered file must also accept new saves.
    PlayerPrefs::SetInt("Star", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Star"), 3);
}

TEST_F(PrefsFile, AKillDuringSaveKeepsAllOrNothing) {
    // Enough records for the save to take a while, so that the kill can land inside it.
    constexpr int kKeys = 20000;
    PlayerPrefs::SetString("GameData", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    // The child sends one byte through this pipe once its values are set, so the parent does not
    // start watching for the journal too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::OpenFile(path);
        PlayerPrefs::SetString("GameData", "new");
        for (int i = 0; i < kKeys; ++i)
            PlayerPrefs::SetString("k" + std::to_string(i), std::string(200, 'v'));
        const char go = 1;
        if (write(ready[1], &go, 1) != 1) _exit(1);
        PlayerPrefs::Save();
        // Keeps the child alive if its save ends before the kill arrives.
        pause();
        _exit(0);
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    // The journal appears with the first page the save changes; a little later the save is well
    // under way (a save that wrote its records one by one would have some of them on disk by then).
    const auto journal = folder / "prefs.db-journal";
    // Bounds the wait, since a quick save may create and remove the journal between two looks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(journal) && std::chrono::steady_clock::now() < deadline) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    const int written = CountKeysWithPrefix("k");
    // Where the kill lands is up to timing, so both outcomes pass, but a part of the 20000 records
    // does not. GameData was set in the same save and must agree with the count.
    EXPECT_TRUE(written == 0 || written == kKeys)
        << written << " of " << kKeys << " records reached the file";
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), written == 0 ? "old" : "new");
}

TEST(PrefsFallback, AFileThatCannotBeUsedLeavesTheStoreInMemory) {
    const std::filesystem::path folder = DataFolder::MakeTemporary();
    const std::filesystem::path garbage = folder / "garbage.db";
    std::ofstream(garbage, std::ios::binary) << std::string(4096, '\x5a') << "not a database";
    // Kept to show at the end that neither the failed open nor the failed save touched a file that
    // is not a database.
    const std::string garbageBytes = ReadFile(garbage);
    std::filesystem::create_directory(folder / "folder.db");

    // Three ways to fail: wrong content, a directory in place of the file, and a parent folder
    // that does not exist. The missing folder must come last, because the save after the loop
    // retries the path opened last.
    for (const std::filesystem::path& path :
         {garbage, folder / "folder.db", folder / "missing" / "prefs.db"}) {
        SCOPED_TRACE(path.string());
        const size_t lines = Log::Lines().size();
        EXPECT_FALSE(PlayerPrefs::OpenFile(path));
        EXPECT_FALSE(PlayerPrefs::isPersistent());
        // A failed open logs exactly one line, and it names the path.
        ASSERT_EQ(Log::Lines().size(), lines + 1);
        EXPECT_NE(Log::Lines().back().find(path.string()), std::string::npos);

        PlayerPrefs::SetInt("IsSoundOn", 0);
        EXPECT_FALSE(PlayerPrefs::Save()) << "nothing is kept";
        EXPECT_TRUE(PlayerPrefs::isFailing());
        // The default is 1, so reading 0 shows that the value is held in memory despite the failed
        // save.
        EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", 1), 0);
    }
    EXPECT_EQ(ReadFile(garbage), garbageBytes);

    // The missing folder appears: the next save opens the file and writes what the store holds.
    std::filesystem::create_directory(folder / "missing");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::isFailing());
    ASSERT_TRUE(PlayerPrefs::OpenFile(folder / "missing" / "prefs.db"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", 1), 0);
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}

TEST(PrefsInMemory, KeepsValuesUntilClosed) {
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::isPersistent());
    PlayerPrefs::SetInt("RateUs", 1);
    // With a store opened in memory on purpose, Save succeeds; after a failed OpenFile it returns
    // false.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("RateUs"));
    EXPECT_TRUE(PlayerPrefs::AllValues().empty());
}

TEST_F(PrefsFile, WideIntegersAndBrokenTextFromTheFileAreHeldToWhatTheGameCanUse) {
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Rows as another writer of the file could leave them: 64-bit integers, bytes that are no
    // UTF-8, in the key as well as in the text.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Wide', 0, 1099511627776, NULL);"
                           "INSERT INTO prefs VALUES ('Low', 0, -1099511627776, NULL);"
                           "INSERT INTO prefs VALUES ('Low32', 0, 4294967297, NULL);"
                           "INSERT INTO prefs VALUES ('Name', 1, NULL, 'Ann' || char(0) || 'x');"
                           "INSERT INTO prefs VALUES ('Bad', 1, NULL, CAST(X'41FF42C0AF' AS TEXT));"
                           "INSERT INTO prefs VALUES (CAST(X'4BFE' AS TEXT), 1, NULL, 'k');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    // Values outside the int range go to the nearest limit. 4294967297 is 2^32 + 1, so cutting it
    // to 32 bits would give 1 instead of 2147483647.
    EXPECT_EQ(PlayerPrefs::GetInt("Wide"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(PlayerPrefs::GetInt("Low"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Low32"), 2147483647) << "not its low 32 bits";
    EXPECT_EQ(PlayerPrefs::GetString("Name"), std::string("Ann\0x", 5));
    // Each of the invalid bytes FF, C0 and AF becomes one U+FFFD (EF BF BD). The literal is split
    // because a "B" right after \xBD would be read as another hex digit.
    EXPECT_EQ(PlayerPrefs::GetString("Bad"),
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD\xEF\xBF\xBD");
    // Keys are repaired the same way, so the row is found under its repaired name.
    EXPECT_EQ(PlayerPrefs::GetString("K\xEF\xBF\xBD"), "k");
}

TEST_F(PrefsFile, ASaveThatCannotWriteWarnsOnceKeepsItsChangesAndRetriesAtTheNext) {
    // Another connection holding the file stands for a full disk or a read-only folder.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The exclusive lock keeps the store's own connection from writing until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Starts the log from zero, so the line counts below cover this failing streak alone.
    Log::Clear();
    PlayerPrefs::SetInt("Star", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("BestScore", 9);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::isFailing());
    ASSERT_EQ(Log::Lines().size(), 1u) << "one warning for the whole failing streak";
    EXPECT_NE(Log::Lines()[0].find("cannot save to " + path.string()), std::string::npos);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // One successful save writes the changes of both failed ones, and the recovery adds a second
    // log line.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::isFailing());
    ASSERT_EQ(Log::Lines().size(), 2u);
    EXPECT_NE(Log::Lines()[1].find("works again"), std::string::npos);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Star"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 9);
}

TEST(DataFolder, ATemporaryFolderIsRemovedWithItsFilesAndNoOtherFolderIs) {
    const std::filesystem::path temporary = DataFolder::MakeTemporary();
    std::ofstream(temporary / "prefs.db") << "x";
    // Lies in the system's temporary directory as well, so being there must not be enough for
    // RemoveTemporary to delete it. The process id keeps parallel runs apart.
    const std::filesystem::path given =
        std::filesystem::temp_directory_path() / ("hoopfall-given-" + std::to_string(::getpid()));
    std::filesystem::create_directories(given);
    DataFolder::RemoveTemporary(temporary);
    DataFolder::RemoveTemporary(given);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_TRUE(std::filesystem::exists(given));
    std::filesystem::remove_all(given);
}

// The browser copies the file to lasting storage after each save that wrote it, and only then.
TEST_F(PrefsFile, TheSavedHandlerRunsAfterEachSaveThatWroteTheFile) {
    int saves = 0;
    PlayerPrefs::SetSavedHandler([&saves] { ++saves; });
    PlayerPrefs::SetInt("TutDone", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(saves, 1);
    // Save also returns true for a store in memory, so its result alone does not mean that the
    // handler ran.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("TutDone", 0);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(saves, 1) << "nothing was written to a file";
    // The handler holds a reference to the local `saves` and PlayerPrefs outlives this test, so it
    // must be cleared before returning.
    PlayerPrefs::SetSavedHandler({});
}
