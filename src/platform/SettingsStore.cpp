/*
 * Keeps settings in a map in memory and carries changes to one SQLite table. Opening checks the
 * file, creates or verifies the table and loads its rows into values_, which then answers the
 * reads without touching the database. Setters and deletes change values_ at once and record the
 * same change in pending_, which write() replays in a single transaction. Save(), the end of a
 * Batch and the destructor all lead to write(). A null db_ marks a store that lives in memory
 * only, and write() then returns false.
 */
#include "platform/SettingsStore.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <set>
#include <vector>
#include <sqlite3.h>

#include "platform/Log.h"

// The store keeps SQLite's default rollback journal with synchronous=FULL: a commit is on disk
// before Save() returns, and a kill at any moment leaves either the old or the new state (the
// journal is rolled back on the next open). One file plus a short-lived journal is also easy to
// move aside whole when it is broken, which WAL's two extra files would not be.

namespace engine {

namespace {

// These words are stored in the kind column. Changing one would make rows already on disk count as
// malformed at the next load.
constexpr const char* kKindInt = "int";
constexpr const char* kKindString = "string";

struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// A prepared statement; parameters are always bound, never spliced into the SQL.
class Statement {
public:
    // A failed prepare leaves stmt_ null, so test the statement with operator bool before binding
    // or stepping.
    Statement(sqlite3* db, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) == SQLITE_OK) stmt_.reset(raw);
        else sqlite3_finalize(raw);
    }
    explicit operator bool() const { return stmt_ != nullptr; }

    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string may be passed, as
        // write() does for the kind.
        sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, int value) { sqlite3_bind_int(stmt_.get(), index, value); }
    void bindNull(int index) { sqlite3_bind_null(stmt_.get(), index); }

    int step() { return sqlite3_step(stmt_.get()); }
    void reset() {
        sqlite3_reset(stmt_.get());
        sqlite3_clear_bindings(stmt_.get());
    }
    // Runs a statement that returns no rows.
    bool run() {
        // The result is taken before the reset, and the reset lets the same statement be bound and
        // run again for the next entry.
        int rc = step();
        reset();
        return rc == SQLITE_DONE;
    }

    int type(int column) { return sqlite3_column_type(stmt_.get(), column); }
    sqlite3_int64 integer(int column) { return sqlite3_column_int64(stmt_.get(), column); }
    std::string text(int column) {
        // The text is fetched before its length, since fetching may convert the value and so
        // change the byte count. SQL NULL comes back as an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column))) : std::string();
    }

private:
    std::unique_ptr<sqlite3_stmt, StmtFinalize> stmt_;
};

// Codes that say the file is there and fine but cannot be used right now: such a store is
// not set aside, or a busy moment would cost the player their settings.
bool transient(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, becomes 10,
    // which is SQLITE_IOERR. openStore() turns extended codes on, so comparing without the mask
    // would miss such cases.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT: return true;
    default: return false;
    }
}

}  // namespace

// The v2 close tolerates statements that are still open and finishes when the last one is
// finalized. openStore() can close the connection on failure while one of its statements is in
// scope.
void SettingsStore::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// Tries the file, and if it is broken moves it aside and tries once more with a new one. Whenever
// neither attempt succeeds, db_ stays null and the object still works from memory. A failure to
// create the directory is not reported here but shows up as a failed open.
SettingsStore::SettingsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string why;
    Opened opened = openStore(why);
    if (opened == Opened::Broken) {
        std::filesystem::path aside;
        std::string moveWhy;
        if (!setAside(aside, moveWhy)) {
            log_.error("settings store " + file_.string() + " is unreadable (" + why + ") and could not be moved aside (" +
                       moveWhy + "); settings are kept in memory only and will not be saved");
            return;
        }
        std::string freshWhy;
        opened = openStore(freshWhy);
        if (opened == Opened::Ok) {
            log_.error("settings store " + file_.string() + " is unreadable (" + why + "); moved it to " +
                       aside.string() + " and started a fresh store");
            return;
        }
        log_.error("settings store " + file_.string() + " is unreadable (" + why + "); moved it to " + aside.string() +
                   " but a fresh store could not be created (" + freshWhy +
                   "); settings are kept in memory only and will not be saved");
        return;
    }
    if (opened == Opened::Unavailable)
        log_.error("could not open settings store " + file_.string() + " (" + why +
                   "); settings are kept in memory only and will not be saved");
}

// Calls write() and not Save(), which would only note the request if a batch were still counted as
// open.
SettingsStore::~SettingsStore() { write(); }

// Works on a local connection and hands it to db_ only at the very end, so every early return
// leaves the store in its memory-only state.
SettingsStore::Opened SettingsStore::openStore(std::string& why) {
    db_.reset();
    values_.clear();
    std::error_code ec;
    // Has to be asked before the open, which creates a missing file. Looking at the link itself
    // makes a dangling symlink count as present.
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(file_, ec)) && !ec;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    // Sorts a failure into Broken, which lets the constructor move the file, or Unavailable, which
    // does not. The message is held as a string because SQLite's own text belongs to the
    // connection that may be closed here.
    auto fail = [&](int code, std::string message) {
        why = std::move(message);
        // What was not there before is not a broken store, just one that cannot be made.
        if (!existed || transient(code)) {
            db.reset();
            if (!existed) std::filesystem::remove(file_, ec);
            return Opened::Unavailable;
        }
        return Opened::Broken;
    };
    // SQLite may give no connection at all when memory runs out, so the text then comes from the
    // code alone.
    if (rc != SQLITE_OK) return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db.get(), 1);
    // Waits up to 2000 ms for another connection's lock before a call reports SQLITE_BUSY.
    sqlite3_busy_timeout(db.get(), 2000);
    auto dbError = [&] { return fail(sqlite3_errcode(db.get()), sqlite3_errmsg(db.get())); };

    {
        // Opening alone does not read the file, so this is where one that is no database is
        // noticed. The argument 1 stops the check at the first problem.
        Statement check(db.get(), "PRAGMA integrity_check(1)");
        if (!check) return dbError();
        int step = check.step();
        if (step != SQLITE_ROW) return dbError();
        std::string verdict = check.text(0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report stays one log line
            return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
        }
    }

    std::set<std::string> tables;
    {
        Statement list(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (!list) return dbError();
        int step;
        while ((step = list.step()) == SQLITE_ROW) tables.insert(list.text(0));
        if (step != SQLITE_DONE) return dbError();
    }
    // A new file and an existing one without tables both get the schema. A database that has other
    // tables but no settings is refused, so nothing is added to it.
    if (tables.empty()) {
        Statement create(db.get(),
                         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                         "int_value INTEGER, text_value TEXT)");
        if (!create || !create.run()) return dbError();
    } else if (!tables.count("settings")) {
        return fail(SQLITE_NOTADB, "not a settings store: no settings table");
    } else {
        const std::vector<std::string> expected = {"key", "kind", "int_value", "text_value"};
        std::vector<std::string> columns;
        Statement info(db.get(), "PRAGMA table_info(settings)");
        if (!info) return dbError();
        while (info.step() == SQLITE_ROW) columns.push_back(info.text(1));
        // Names and order must both match, so changing the CREATE TABLE above means changing this
        // list too. SQLITE_NOTADB is not transient, so an existing file counts as Broken.
        if (columns != expected) return fail(SQLITE_NOTADB, "not a settings store: unexpected columns");
    }

    // SQLite does not store this setting in the file, so it is set on every open.
    Statement sync(db.get(), "PRAGMA synchronous = FULL");
    if (!sync || !sync.run()) return dbError();

    Statement rows(db.get(), "SELECT key, kind, int_value, text_value FROM settings");
    if (!rows) return dbError();
    int step;
    int skipped = 0;
    while ((step = rows.step()) == SQLITE_ROW) {
        std::string key = rows.text(0);
        std::string kind = rows.text(1);
        // SQLite does not enforce column types, so the stored type is checked as well as the kind.
        // An integer such as 3000000000 exceeds INT_MAX and is skipped instead of being cut down.
        // Skipped rows stay in the table until their key is written or deleted, or all is cleared.
        if (kind == kKindInt && rows.type(2) == SQLITE_INTEGER && rows.integer(2) >= INT_MIN &&
            rows.integer(2) <= INT_MAX)
            values_[key] = static_cast<int>(rows.integer(2));
        else if (kind == kKindString && rows.type(3) == SQLITE_TEXT)
            values_[key] = rows.text(3);
        else
            ++skipped;
    }
    // A read that breaks off half way must not leave part of the settings visible.
    if (step != SQLITE_DONE) {
        values_.clear();
        return dbError();
    }
    if (skipped > 0)
        log_.error("settings store " + file_.string() + ": ignored " + std::to_string(skipped) +
                   " malformed entries");
    db_ = std::move(db);
    return Opened::Ok;
}

bool SettingsStore::setAside(std::filesystem::path& aside, std::string& why) {
    // The name is for the person who finds the file, so the wall clock is the right one here.
    std::string base = file_.string() + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    aside = base;
    // If the name is taken, tries "-2", "-3" and so on, so an earlier broken file is not
    // overwritten.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // A leftover journal belongs to the old file; left in place it would be played into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = file_.string() + suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
            std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    return true;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    // One entry per key means the last change wins: setting 1 and then 2 before a save writes only
    // the 2.
    pending_[key] = Value(value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

// True for either kind, so GetInt() may still return its default for a key that exists as a
// string.
bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Recorded even when values_ has no such key, so that a row skipped as malformed at load is
    // removed from the table too.
    pending_[key] = std::nullopt;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Earlier changes are pointless once everything goes. Sets made after this call land in
    // pending_ again and survive, because write() clears the table before replaying them.
    pending_.clear();
    pendingClear_ = true;
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { ++store_.openBatches_; }

SettingsStore::Batch::~Batch() {
    // An inner batch only lowers the count. With two open, the first to close leaves 1 and
    // returns, and the second reaches 0 and writes if a save was held. The store must outlive its
    // batches.
    if (--store_.openBatches_ > 0 || !store_.saveHeld_) return;
    store_.saveHeld_ = false;
    store_.write();
}

bool SettingsStore::Save() {
    if (openBatches_ > 0) {
        saveHeld_ = true;
        return db_ != nullptr;
    }
    return write();
}

bool SettingsStore::write() {
    if (!db_) return false;  // reported once, when the store could not be opened
    // With nothing to write, the save succeeds without opening a transaction.
    if (pending_.empty() && !pendingClear_) return true;

    sqlite3* db = db_.get();
    // Logs before rolling back, since the rollback would replace the message that sqlite3_errmsg()
    // gives. Only the first failure is logged until a save succeeds again.
    auto failed = [&](const char* what) {
        if (!saveFailureLogged_)
            log_.error("could not save settings to " + file_.string() + " (" + what + ": " + sqlite3_errmsg(db) + ")");
        saveFailureLogged_ = true;
        Statement rollback(db, "ROLLBACK");
        if (rollback) rollback.run();
        return false;
    };

    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not half way
    // through. No transaction has begun if this fails, hence no rollback.
    Statement begin(db, "BEGIN IMMEDIATE");
    if (!begin || !begin.run()) {
        if (!saveFailureLogged_)
            log_.error("could not save settings to " + file_.string() + " (begin: " + sqlite3_errmsg(db) + ")");
        saveFailureLogged_ = true;
        return false;
    }
    if (pendingClear_) {
        Statement clear(db, "DELETE FROM settings");
        if (!clear || !clear.run()) return failed("clear");
    }
    Statement upsert(db, "INSERT OR REPLACE INTO settings (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)");
    Statement remove(db, "DELETE FROM settings WHERE key = ?1");
    if (!upsert || !remove) return failed("prepare");
    for (const auto& [key, change] : pending_) {
        bool ok;
        if (!change) {
            remove.bind(1, key);
            ok = remove.run();
        } else if (const int* i = std::get_if<int>(&*change)) {
            upsert.bind(1, key);
            upsert.bind(2, std::string(kKindInt));
            upsert.bind(3, *i);
            // The column of the other kind is set to NULL, so a key that changes kind keeps no old
            // value.
            upsert.bindNull(4);
            ok = upsert.run();
        } else {
            upsert.bind(1, key);
            upsert.bind(2, std::string(kKindString));
            upsert.bindNull(3);
            upsert.bind(4, std::get<std::string>(*change));
            ok = upsert.run();
        }
        if (!ok) return failed("write");
    }
    Statement commit(db, "COMMIT");
    if (!commit || !commit.run()) return failed("commit");

    // Forgotten only after the commit, so any failure above leaves the full set of changes for the
    // next attempt.
    pending_.clear();
    pendingClear_ = false;
    saveFailureLogged_ = false;
    return true;
}

std::map<std::string, SettingsStore::Value> SettingsStore::entries() const { return values_; }

}  // namespace engine
