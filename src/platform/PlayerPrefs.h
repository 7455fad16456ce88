#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace hoopfall::platform {

/// The game's key-value preferences: integers and strings under text keys.
///
/// Sets and deletions stay in memory until Save, which writes all of them in one transaction to
/// the open database file, so a crash before or during a Save leaves the file with the old values.
/// Until a file is opened, and when it cannot be used, the store lives in memory only: the game
/// keeps running, it just forgets on quit. Main thread only.
class PlayerPrefs {
  public:
    /// A stored value: an integer or a string.
    using Value = std::variant<int, std::string>;
    /// Every key with its value, in key order.
    using Values = std::map<std::string, Value, std::less<>>;

    /// Opens (or creates) the database file and loads it, dropping whatever the store held before.
    /// A file that cannot be opened or is corrupt is logged and left alone, and the store goes on
    /// in memory; false then, and every Save fails until one can open the file (it then writes
    /// everything the store holds).
    static bool OpenFile(const std::filesystem::path& path);
    /// An empty store that is never written anywhere (headless runs and tests).
    static void OpenInMemory();
    /// Closes the file without saving; the store is empty and in memory afterwards. Call Save first
    /// to keep the pending values.
    static void Close();
    /// Whether Save writes to a file.
    static bool isPersistent();
    /// Whether the store's changes are not being kept: the last Save could not write them, or the
    /// file asked for could not be opened (they stay pending for the next Save).
    static bool isFailing();

    /// The integer under `key`; `defaultValue` when absent or a string.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores an integer under `key`, replacing a value of either kind, until the next Save.
    static void SetInt(std::string_view key, int value);
    /// The string under `key`; `defaultValue` when absent or an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Stores a string under `key` (made valid UTF-8), replacing a value of either kind, until the
    /// next Save.
    static void SetString(std::string_view key, std::string_view value);
    /// Whether `key` holds a value of either kind.
    static bool HasKey(std::string_view key);
    /// Removes `key`; the file loses it at the next Save.
    static void DeleteKey(std::string_view key);
    /// Removes every key; the file is emptied at the next Save.
    static void DeleteAll();

    /// Writes every pending set and deletion in one transaction. On failure nothing is written, the
    /// changes stay pending for the next Save, and one line is logged when saving starts to fail;
    /// false then.
    static bool Save();
    /// Runs after every Save that wrote the file (the browser copies it to lasting storage then);
    /// an empty function removes it.
    static void SetSavedHandler(std::function<void()> handler);
    /// Every key the store holds, saved or not, with its value (for the state snapshot).
    static const Values& AllValues();
};

}  // namespace hoopfall::platform
