/*
 * Checks the device services (opening web addresses, vibrating, finding the data folder) by what
 * they leave behind: recorded addresses, log lines, a call count and folders on disk. Much of that
 * state belongs to the whole process, so the tests compare against a value read beforehand or set
 * the state for one scope. ScopedEnv does this for environment variables, which the folder cases
 * swap one after another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/Vibration.h"

using namespace hoopfall::platform;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // Copies the old value into a string before changing anything, because the pointer from getenv
    // may not outlive the setenv or unsetenv that follows. An empty optional unsets the variable,
    // which is a different case from setting it to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept and the destructor reads it again, so the name has to outlive the
    // object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DeviceUrlOpener, OpensOnlyPlainWebAddresses) {
    RecordingUrlOpener recorder;
    UrlOpener::SetCurrent(&recorder);
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://www.youtube.com/channel/UC123?sub_confirmation=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a%20b#top", true},
        {"https://example.com/path(1);x=$y&z='q'", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:team@example.com", false},
        {"https://", false},
        {"https:///path-only", false},
        {"http:/example.com", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/`rm -rf ~`", false},
        {"https://example.com/ && rm -rf ~", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/a|b", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/%zz", false},
        {"https://exämple.com", false},
        {"; xdg-open https://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        recorder.Clear();
        // Read before each call because the log keeps growing across cases: a refusal must add
        // exactly one line to it.
        const size_t lines = Log::Lines().size();
        EXPECT_EQ(UrlOpener::Current().Open(c.url), c.opened);
        EXPECT_EQ(recorder.opened().size(), c.opened ? 1u : 0u);
        if (!c.opened) {
            ASSERT_EQ(Log::Lines().size(), lines + 1);
            EXPECT_NE(Log::Lines().back().find("refused"), std::string::npos);
            // One of the refused addresses contains a line break, which must not reach the log and
            // split the entry in two.
            EXPECT_EQ(Log::Lines().back().find('\n'), std::string::npos);
        }
    }
    // The recorder is a local, so it is detached before it goes away. With null set, Current()
    // gives another recording opener, not this one.
    UrlOpener::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&UrlOpener::Current()), nullptr);
    EXPECT_NE(&UrlOpener::Current(), &recorder);
}

TEST(DeviceVibration, LogsAndCounts) {
    // The count runs on across the process, so only the difference of two is checked.
    const int before = Vibration::count();
    Vibration::Vibrate();
    EXPECT_EQ(Log::Lines().back(), "Vibrate");
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::count(), before + 2);
}

TEST(DeviceDataFolder, ResolvesAndCreatesTheFolder) {
    const std::filesystem::path root = DataFolder::MakeTemporary();
    const std::string xdg = (root / "xdg").string();
    const std::string home = (root / "home").string();
    struct Case {
        const char* what;
        std::filesystem::path overridePath;
        std::optional<std::string> xdg, home;
        std::filesystem::path expected;
    } cases[] = {
        {"the flag wins", root / "flag", xdg, home, root / "flag"},
        {"XDG data home", {}, xdg, home, root / "xdg" / "hoopfall"},
        {"home without XDG",
         {},
         std::nullopt,
         home,
         root / "home" / ".local" / "share" / "hoopfall"},
        {"a relative XDG value is ignored",
         {},
         "relative/dir",
         home,
         root / "home" / ".local" / "share" / "hoopfall"},
        {"an empty XDG value is ignored",
         {},
         "",
         home,
         root / "home" / ".local" / "share" / "hoopfall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both guards end with each pass, so every case starts from the real environment again.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        ScopedEnv homeEnv("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.overridePath), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", std::nullopt);
        ScopedEnv homeEnv("HOME", std::nullopt);
        const std::filesystem::path fallback = DataFolder::Resolve();
        EXPECT_TRUE(std::filesystem::is_directory(fallback));
        // With neither variable set, the folder lands beside root, in the directory that holds the
        // temporary folders. Removing root would not reach it, so it is removed by itself.
        EXPECT_EQ(fallback.parent_path(), root.parent_path());
        std::filesystem::remove_all(fallback);
    }
    std::filesystem::remove_all(root);
}

TEST(DeviceDataFolder, TemporaryFoldersAreFreshAndEmpty) {
    const std::filesystem::path a = DataFolder::MakeTemporary();
    // Made while the first folder still exists, so the two must get different names.
    const std::filesystem::path b = DataFolder::MakeTemporary();
    EXPECT_NE(a, b);
    for (const auto& folder : {a, b}) {
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        std::filesystem::remove_all(folder);
    }
}
