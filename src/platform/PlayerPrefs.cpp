/*
 * Keeps the preferences in one in-memory store that answers all reads, and tracks what has changed
 * since the last successful Save. Sets and deletions update the values at once and note the keys;
 * Save hands those notes to the database and clears them only when the write succeeds. If the file
 * could not be opened, its path is remembered and each Save first tries to open it again. Nothing
 * here locks, so calls must come from one thread.
 */
#include "platform/PlayerPrefs.h"

#include <memory>
#include <utility>

#include "platform/Log.h"
#include "platform/PrefsDatabase.h"
#include "platform/Utf8.h"

namespace hoopfall::platform {

namespace {

// A key is never in both changed and deleted, and every key in changed has an entry in values;
// Set, DeleteKey and DeleteAll each keep this true.
struct Store {
    PlayerPrefs::Values values;
    PrefsDatabase::KeySet changed;
    PrefsDatabase::KeySet deleted;
    bool clearAll = false;
    /// The last Save could not write; the next one retries.
    bool failing = false;
    /// The file asked for, kept when it could not be opened so each Save tries it again.
    std::filesystem::path unopened;
    std::unique_ptr<PrefsDatabase> database;
    std::function<void()> savedHandler;

    // Leaves savedHandler alone, so a handler installed before OpenFile still runs after later
    // saves.
    void Reset() {
        values.clear();
        changed.clear();
        deleted.clear();
        clearAll = false;
        failing = false;
        unopened.clear();
        database.reset();
    }
};

Store& store() {
    static Store instance;
    return instance;
}

void Set(std::string_view key, PlayerPrefs::Value value) {
    Store& s = store();
    if (auto found = s.values.find(key); found != s.values.end())
        found->second = std::move(value);
    else
        s.values.emplace(std::string(key), std::move(value));
    if (auto gone = s.deleted.find(key); gone != s.deleted.end()) s.deleted.erase(gone);
    if (!s.changed.contains(key)) s.changed.emplace(key);
}

}  // namespace

bool PlayerPrefs::OpenFile(const std::filesystem::path& path) {
    Store& s = store();
    s.Reset();
    std::string error;
    s.database = PrefsDatabase::Open(path, s.values, error);
    if (!s.database) {
        // Drops anything the failed Open may have loaded before it gave up.
        s.values.clear();
        Log::Warning("prefs: cannot use " + path.string() + " (" + error +
                     "), keeping preferences in memory");
        // Nothing is kept until the file can be used: saves fail and try it again.
        s.failing = true;
        s.unopened = path;
    }
    return s.database != nullptr;
}

void PlayerPrefs::OpenInMemory() {
    // Also forgets an unopened path, so Save stops retrying that file and simply succeeds in
    // memory.
    store().Reset();
}

void PlayerPrefs::Close() {
    store().Reset();
}

bool PlayerPrefs::isPersistent() {
    return store().database != nullptr;
}

bool PlayerPrefs::isFailing() {
    return store().failing;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Values& values = store().values;
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Values& values = store().values;
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, Utf8::Valid(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return store().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = store();
    const auto found = s.values.find(key);
    if (found == s.values.end()) return;
    s.values.erase(found);
    if (auto pending = s.changed.find(key); pending != s.changed.end()) s.changed.erase(pending);
    // Noted even for a key that was set and never saved, because the store does not track which
    // keys the file holds.
    s.deleted.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    s.values.clear();
    s.changed.clear();
    s.deleted.clear();
    s.clearAll = true;
}

bool PlayerPrefs::Save() {
    Store& s = store();
    if (!s.database && !s.unopened.empty()) {
        // A folder that became writable, a file that was repaired: what the game holds now wins
        // over whatever the file has.
        PlayerPrefs::Values onFile;
        std::string error;
        // Loads into a scratch map, so the file's old values cannot replace what was set in memory
        // meanwhile.
        s.database = PrefsDatabase::Open(s.unopened, onFile, error);
        if (!s.database) return false;
        Log::Info("prefs: saving to " + s.unopened.string() + " works again");
        s.unopened.clear();
        // Clearing the file and marking every key makes it match the store exactly: a file with a
        // = 1 and b = 2 and a store with only b = 5 end as b = 5.
        s.clearAll = true;
        s.deleted.clear();
        for (const auto& [key, value] : s.values) s.changed.emplace(key);
        // Cleared before the write, so a failure there is logged afresh and a success is not
        // announced twice.
        s.failing = false;
    }
    if (s.database) {
        std::string error;
        if (!s.database->Write(s.clearAll, s.deleted, s.changed, s.values, error)) {
            // One line when saving starts to fail, not one per save of a long session.
            if (!s.failing)
                Log::Warning("prefs: cannot save to " + s.database->path().string() + " (" + error +
                             "), the changes stay pending");
            s.failing = true;
            return false;
        }
        if (s.failing)
            Log::Info("prefs: saving to " + s.database->path().string() + " works again");
        s.failing = false;
    }
    // A failed write has already returned, so its notes survive for the next Save. In memory they
    // are simply dropped.
    s.changed.clear();
    s.deleted.clear();
    s.clearAll = false;
    // Runs after the notes are cleared, so a preference the handler sets stays pending for the
    // next Save.
    if (s.database && s.savedHandler) s.savedHandler();
    return true;
}

void PlayerPrefs::SetSavedHandler(std::function<void()> handler) {
    store().savedHandler = std::move(handler);
}

// Returns the live map, not a copy: later sets and deletions show through it.
const PlayerPrefs::Values& PlayerPrefs::AllValues() {
    return store().values;
}

}  // namespace hoopfall::platform
