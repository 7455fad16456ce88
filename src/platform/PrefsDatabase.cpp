/*
 * Mirrors a set of preferences in a SQLite file. Open creates the object, has Prepare check the
 * file, create the table and compile the statements, then has Load copy the rows into the caller's
 * map; a failure on the way destroys the half-built object. Later changes go through Write, which
 * runs the prepared statements inside one transaction. Those statements are shared by successive
 * calls, so Step resets each one after use.
 */
#include "platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/Utf8.h"

namespace hoopfall::platform {

namespace {

// These numbers are stored in the kind column, so changing them would make existing rows read
// wrongly.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// The text is fetched before its byte count because fetching may convert the value. The view
// belongs to SQLite and lasts only until the statement is stepped, reset or finalized; a NULL
// column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text,
                                   static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// SQLITE_STATIC means SQLite makes no copy, so the text must stay alive until the statement has
// been stepped.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Bound with its length, so quotes, NULs and any UTF-8 go through untouched.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& path,
                                                   PlayerPrefs::Values& values,
                                                   std::string& error) {
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(path));
    if (sqlite3_open_v2(path.c_str(), &db->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle holding the message. It is copied into error
        // before the return destroys db and closes that handle.
        error = db->db_ ? sqlite3_errmsg(db->db_) : "out of memory";
        return nullptr;
    }
    sqlite3_extended_result_codes(db->db_, 1);
    if (!db->Prepare(error) || !db->Load(values, error)) return nullptr;
    return db;
}

PrefsDatabase::~PrefsDatabase() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has any.
    // Finalizing nullptr does nothing, so this also serves an object whose Prepare stopped
    // halfway.
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, deleteOne_, deleteAll_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool PrefsDatabase::Prepare(std::string& error) {
    // A rollback journal synced at every commit is what keeps a killed Save from tearing a record.
    const char* setup =
        "PRAGMA journal_mode = DELETE;"
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS prefs ("
        " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value "
        "TEXT);";
    sqlite3_stmt* check = nullptr;
    // The check runs before the setup writes anything. It yields the single row "ok" for a sound
    // file, otherwise rows describing the problems.
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW;
    const bool healthy = ok && ColumnText(check, 0) == "ok";
    sqlite3_finalize(check);
    if (ok && !healthy) {
        error = "the file is damaged";
        return false;
    }
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
    };
    // The table must exist before the statements naming it can be compiled. The chain stops at the
    // first failure, so sqlite3_errmsg below describes that one.
    ok = ok && sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) == SQLITE_OK &&
         prepare("BEGIN IMMEDIATE", &begin_) && prepare("COMMIT", &commit_) &&
         prepare("ROLLBACK", &rollback_) &&
         prepare(
             "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, "
             "?4)",
             &upsert_) &&
         prepare("DELETE FROM prefs WHERE key = ?1", &deleteOne_) &&
         prepare("DELETE FROM prefs", &deleteAll_);
    if (!ok) error = sqlite3_errmsg(db_);
    return ok;
}

// Rows of an unknown kind are skipped. When two keys become equal after the UTF-8 repair, the row
// read later wins. On failure, values may already hold some rows.
bool PrefsDatabase::Load(PlayerPrefs::Values& values, std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, text_value FROM prefs", -1, &select,
                           nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // Another writer of the file may have left any bytes and any width of integer.
        std::string key = Utf8::Valid(ColumnText(select, 0));
        const sqlite3_int64 kind = sqlite3_column_int64(select, 1);
        if (kind == kKindInt) {
            // Clamped rather than truncated: with a 32-bit int, 3000000000 becomes 2147483647
            // instead of a negative number.
            const sqlite3_int64 number = sqlite3_column_int64(select, 2);
            values.insert_or_assign(std::move(key), static_cast<int>(std::clamp<sqlite3_int64>(
                                                        number, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
        } else if (kind == kKindString) {
            values.insert_or_assign(std::move(key), Utf8::Valid(ColumnText(select, 3)));
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

// Resetting readies the statement for reuse but keeps its bindings, so they are cleared
// separately. That leaves int_value or text_value NULL when the next upsert binds only the other.
// None of these statements returns rows, so SQLITE_DONE is the one success.
bool PrefsDatabase::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Write(bool clearAll, const KeySet& deleted, const KeySet& changed,
                          const PlayerPrefs::Values& values, std::string& error) {
    // BEGIN IMMEDIATE takes the write lock at once, so a conflict with another writer shows before
    // any row is touched.
    bool ok = Step(begin_);
    if (ok && clearAll) ok = Step(deleteAll_);
    for (auto key = deleted.begin(); ok && key != deleted.end(); ++key) {
        BindText(deleteOne_, 1, *key);
        ok = Step(deleteOne_);
    }
    // Runs after the removals, so a key that is in both sets ends up stored.
    for (auto key = changed.begin(); ok && key != changed.end(); ++key) {
        const auto entry = values.find(*key);
        if (entry == values.end()) continue;
        BindText(upsert_, 1, *key);
        if (const int* number = std::get_if<int>(&entry->second)) {
            sqlite3_bind_int(upsert_, 2, kKindInt);
            sqlite3_bind_int(upsert_, 3, *number);
        } else {
            sqlite3_bind_int(upsert_, 2, kKindString);
            BindText(upsert_, 4, std::get<std::string>(entry->second));
        }
        ok = Step(upsert_);
    }
    if (ok) ok = Step(commit_);
    if (!ok) {
        // Read before the rollback, which would replace the message. Autocommit is already on when
        // BEGIN failed or SQLite rolled back by itself, and then there is nothing to undo.
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    }
    return ok;
}

}  // namespace hoopfall::platform
