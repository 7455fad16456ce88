#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hoopfall::platform {

/// The SQLite file behind PlayerPrefs: one table `prefs` (key primary key, kind, int value, text
/// value), written only through prepared statements with bound parameters.
class PrefsDatabase {
  public:
    /// Keys to remove or rewrite at the next write.
    using KeySet = std::set<std::string, std::less<>>;

    /// Opens or creates the file, checks it and reads every row into `values` (integers of any
    /// width held to int, texts made valid UTF-8); nullptr, with the reason in `error`, when the
    /// file cannot be used.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& path,
                                               PlayerPrefs::Values& values, std::string& error);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// In one transaction: empties the table when `clearAll`, removes `deleted`, then writes the
    /// `changed` keys with their entries in `values`. All or nothing; false with `error` on
    /// failure.
    bool Write(bool clearAll, const KeySet& deleted, const KeySet& changed,
               const PlayerPrefs::Values& values, std::string& error);

    /// The database file.
    const std::filesystem::path& path() const { return path_; }

  private:
    explicit PrefsDatabase(std::filesystem::path path) : path_(std::move(path)) {}
    bool Prepare(std::string& error);
    bool Load(PlayerPrefs::Values& values, std::string& error);
    bool Step(sqlite3_stmt* statement);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace hoopfall::platform
