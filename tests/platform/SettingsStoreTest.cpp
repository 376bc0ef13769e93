/*
 * Tests a key-value store kept in a SQLite file: values and deletions are held in memory until
 * Save, the close of the outermost batch, or destruction writes them. Most checks close one store
 * and open another on the same path, so that they read what reached the file and not what was in
 * memory. Errors are observed through a trace file that the fixture's log writes, which lets tests
 * require exactly one message or none. Further cases kill a process between saves, feed in files
 * that are not usable stores, and take away the folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Trace.h"
#include "StoreCommits.h"
#include "TestEngine.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that can't be opened gives an empty
// string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A real SQLite file, made with the library directly, for the wrong-schema and corruption cases.
void writeDatabase(const fs::path& p, const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    for (const auto& sql : statements) ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    // Kept apart from dir so that the trace does not lie among the store's own files.
    enginetest::TempDir traceDir;
    fs::path file = dir.path / "settings.sqlite3";
    engine::Trace trace;
    engine::Log log{&trace};

    // Done here and not in a constructor because a fatal failure in SetUp also skips the test
    // body.
    void SetUp() override { ASSERT_TRUE(trace.open((traceDir.path / "trace.jsonl").string())); }

    // Reads the trace from its start each time, so the result covers the whole test so far. A test
    // with several steps has to compare against an earlier count.
    std::vector<std::string> errorLines() {
        std::vector<std::string> lines;
        std::ifstream in(traceDir.path / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == "error") lines.push_back(j["line"]);
        }
        return lines;
    }

    // Finds stores that were moved away, by their name prefix. Journal files carry the same prefix
    // and are left out, so one moved store counts once.
    std::vector<fs::path> asideFiles() {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir.path))
            if (entry.path().filename().string().rfind("settings.sqlite3.broken-", 0) == 0 &&
                entry.path().filename().string().find("-journal") == std::string::npos)
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(SettingsStoreTest, SavedValuesSurviveReopenAndClosingSavesTheRest) {
    {
        SettingsStore s(file, log);
        s.SetInt("level", 7);
        s.SetString("name", "Ana");
        ASSERT_TRUE(s.Save());
        // These two are left unsaved, so only the destructor at the end of the block can write
        // them. Finding level 8 and not 7 after reopening proves that it did.
        s.SetInt("level", 8);
        s.SetInt("coins", 30);
        EXPECT_EQ(s.GetInt("level"), 8);  // reads see what is not saved yet
        EXPECT_TRUE(s.HasKey("coins"));
    }
    SettingsStore s(file, log);
    EXPECT_EQ(s.entries(), (std::map<std::string, SettingsStore::Value>{
                               {"coins", 30}, {"level", 8}, {"name", std::string("Ana")}}));
    EXPECT_TRUE(errorLines().empty());
}

// The game closing normally takes everything with it that the store holds, whoever wrote it and
// whether or not they saved.
TEST_F(SettingsStoreTest, AClosingEngineSavesWhatIsPending) {
    {
        engine::Engine game{enginetest::headlessConfig(dir.path)};
        game.settings().SetInt("volume", 4);
        game.settings().SetString("name", "Ana");
    }
    // The engine is gone by now, and the file it wrote in its data folder is the same path the
    // fixture uses.
    EXPECT_EQ(SettingsStore(file, log).entries(),
              (std::map<std::string, SettingsStore::Value>{{"name", std::string("Ana")}, {"volume", 4}}));
}

TEST_F(SettingsStoreTest, MissingFolderIsCreated) {
    fs::path nested = dir.path / "a" / "b" / "settings.sqlite3";
    {
        SettingsStore s(nested, log);
        s.SetInt("x", 1);
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(SettingsStore(nested, log).GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, DeletesArePersistedOnSaveAndOnClose) {
    {
        SettingsStore s(file, log);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetString("c", "three");
        ASSERT_TRUE(s.Save());
        // Not followed by Save: closing the store has to carry the deletion, while "b" below is
        // deleted with an explicit Save.
        s.DeleteKey("a");
        EXPECT_FALSE(s.HasKey("a"));
    }
    {
        SettingsStore s(file, log);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("b"), 2);
        s.DeleteKey("b");
        ASSERT_TRUE(s.Save());
    }
    {
        SettingsStore s(file, log);
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_EQ(s.GetString("c"), "three");
        // Pending when the block ends, so the next store finds nothing only if closing also
        // persists a full clear.
        s.DeleteAll();
        EXPECT_TRUE(s.entries().empty());
    }
    {
        SettingsStore s(file, log);
        EXPECT_TRUE(s.entries().empty());
        s.SetInt("x", 1);
        ASSERT_TRUE(s.Save());
        s.DeleteAll();
        s.SetInt("after", 9);  // a set after DeleteAll survives it
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(SettingsStore(file, log).entries(), (std::map<std::string, SettingsStore::Value>{{"after", 9}}));
}

TEST_F(SettingsStoreTest, KindMismatchGivesTheDefault) {
    {
        SettingsStore s(file, log);
        s.SetInt("n", 5);
        s.SetString("s", "12");
        // Nothing is converted between kinds: the text "12" is not read as the number 12, and 5 is
        // not returned as "5".
        EXPECT_EQ(s.GetString("n", "dflt"), "dflt");
        EXPECT_EQ(s.GetInt("s", -3), -3);
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s(file, log);
    EXPECT_EQ(s.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("s", -3), -3);
    EXPECT_EQ(s.GetInt("n"), 5);
    EXPECT_EQ(s.GetString("s"), "12");
    s.SetString("n", "now text");  // a key can change kind
    EXPECT_EQ(s.GetInt("n", -1), -1);
    EXPECT_EQ(s.GetString("n"), "now text");
}

TEST_F(SettingsStoreTest, QuotesAndUnicodeRoundTrip) {
    // The keys and values include quotes, SQL syntax, an empty key and both ends of the int range.
    // The two strings with NUL bytes are given their lengths, 10 and 8, because a plain literal
    // would be cut at the NUL.
    const std::map<std::string, SettingsStore::Value> values = {
        {"it's", std::string("o'clock")},
        {"say \"hi\"", std::string("\"quoted\"")},
        {"'); DROP TABLE settings; --", 1},
        {"ñandú", std::string("árbol")},
        {"日本語", std::string("🎯 target")},
        {"", std::string("empty key")},
        {"line\nbreak", std::string("tab\there")},
        {std::string("nul\0inside", 10), std::string("and\0here", 8)},
        {"extremes", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
    };
    {
        SettingsStore s(file, log);
        for (auto& [k, v] : values) {
            if (auto* i = std::get_if<int>(&v)) s.SetInt(k, *i);
            else s.SetString(k, std::get<std::string>(v));
        }
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(SettingsStore(file, log).entries(), values);
}

TEST_F(SettingsStoreTest, KilledProcessLeavesExactlyTheSavedState) {
    {
        // This store is closed before the fork, since a SQLite connection must not be carried into
        // a child process.
        SettingsStore s(file, log);
        s.SetInt("before", 1);
        ASSERT_TRUE(s.Save());
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A log of its own, without the trace, so the child does not write into the parent's trace
        // file.
        engine::Log quiet;
        SettingsStore s(file, quiet);
        s.SetInt("a", 1);
        s.SetString("b", "saved");
        bool saved = s.Save();
        // Everything from here on stays pending and must be lost, including the deletions of keys
        // that are already in the file.
        s.SetInt("a", 2);
        s.SetInt("c", 3);
        s.DeleteKey("b");
        s.DeleteKey("before");
        s.DeleteAll();
        // Leaves without running destructors, which stands in for a kill: a normal return would
        // close the store and save the pending changes. The exit code tells the parent whether
        // Save worked.
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(SettingsStore(file, log).entries(),
              (std::map<std::string, SettingsStore::Value>{{"a", 1}, {"b", std::string("saved")}, {"before", 1}}));
}

// Changes that belong together land in one transaction when the outermost batch closes; until
// then another reader of the file, as a restarted game would be, sees none of them.
TEST_F(SettingsStoreTest, ABatchSavesOnceWhenItClosesAndNothingBefore) {
    using Entries = std::map<std::string, SettingsStore::Value>;
    engine::Log quiet;
    SettingsStore s(file, log);
    s.SetInt("level", 0);
    ASSERT_TRUE(s.Save());
    // Only differences from this number matter, as creating the file and the first save have
    // already made commits.
    unsigned before = enginetest::storeCommits(file);
    {
        SettingsStore::Batch outcome(s);
        s.SetInt("level", 1);
        // Inside a batch Save reports success although nothing is written yet.
        EXPECT_TRUE(s.Save());
        {
            // Closing this nested batch must not write either; the commit count checked below is
            // still the one from before.
            SettingsStore::Batch inner(s);
            s.SetInt("coins", 300);
            EXPECT_TRUE(s.Save());
        }
        s.SetString("stamp", "-8584");
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(s.GetInt("coins"), 300) << "reads see what the batch holds";
        EXPECT_EQ(enginetest::storeCommits(file), before);
        // A second store on the same file plays the other reader. It sees level 0 while s already
        // answers 1.
        EXPECT_EQ(SettingsStore(file, quiet).entries(), (Entries{{"level", 0}}));
    }
    EXPECT_EQ(enginetest::storeCommits(file), before + 1);
    EXPECT_EQ(SettingsStore(file, quiet).entries(),
              (Entries{{"coins", 300}, {"level", 1}, {"stamp", std::string("-8584")}}));
    EXPECT_TRUE(errorLines().empty());
}

// A way to put something unusable at the store's path. The lambdas capture nothing, so they
// convert to the plain function pointer.
struct BrokenCase {
    const char* name;
    void (*make)(const fs::path& file);
};

// Not only damaged files count as unusable: a healthy database whose tables do not match is set
// aside as well.
const BrokenCase kBroken[] = {
    {"garbage bytes", [](const fs::path& f) { writeFile(f, std::string(3000, '\x5a') + "not a database"); }},
    {"short garbage", [](const fs::path& f) { writeFile(f, "hello"); }},
    {"a directory", [](const fs::path& f) {
         fs::create_directories(f / "inside");
     }},
    {"another program's database", [](const fs::path& f) {
         writeDatabase(f, {"CREATE TABLE scores (player TEXT, points INTEGER)", "INSERT INTO scores VALUES ('a', 1)"});
     }},
    {"settings table with other columns", [](const fs::path& f) {
         writeDatabase(f, {"CREATE TABLE settings (name TEXT, value BLOB)"});
     }},
    {"corrupt pages", [](const fs::path& f) {
         // One transaction around 200 rows of over 100 bytes each, which gives a file larger than
         // the 12288 bytes needed below.
         std::vector<std::string> sql = {"BEGIN", "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                                         "int_value INTEGER, text_value TEXT)"};
         for (int i = 0; i < 200; ++i)
             sql.push_back("INSERT INTO settings VALUES ('key" + std::to_string(i) + "', 'string', NULL, '" +
                           std::string(100, 'v') + "')");
         sql.push_back("COMMIT");
         writeDatabase(f, sql);
         std::string bytes = readFile(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The first 4096 bytes, with SQLite's header, stay intact, so the file still looks like a
         // database and the damage shows only when later pages are read.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = '\xff';
         writeFile(f, bytes);
     }},
};

TEST_F(SettingsStoreTest, UnreadableStoreIsSetAsideAndAFreshOneStarted) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir caseDir;
        fs::path f = caseDir.path / "settings.sqlite3";
        c.make(f);
        bool wasDirectory = fs::is_directory(f);
        // Taken before the store touches the file, to prove later that it was moved without a
        // change. A directory has no bytes to read, so its inner folder is checked instead.
        std::string oldBytes = wasDirectory ? "" : readFile(f);
        // All cases share one trace, so each looks only at what it adds.
        std::size_t errorsBefore = errorLines().size();
        {
            SettingsStore s(f, log);
            EXPECT_TRUE(s.entries().empty());
            s.SetString("fresh", "yes");
            EXPECT_TRUE(s.Save());
        }
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(caseDir.path))
            if (e.path().filename().string().rfind("settings.sqlite3.broken-", 0) == 0) aside.push_back(e.path());
        // Exactly one entry with the prefix, so leftovers such as a journal beside the moved file
        // would fail here.
        ASSERT_EQ(aside.size(), 1u);
        if (wasDirectory) EXPECT_TRUE(fs::exists(aside[0] / "inside"));
        else EXPECT_EQ(readFile(aside[0]), oldBytes);

        auto errors = errorLines();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        // The message must stay on one line and name both the original path and the new one, so
        // that the old data can be found.
        EXPECT_EQ(errors.back().find('\n'), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(f.string()), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(aside[0].string()), std::string::npos) << errors.back();

        // Opening the replacement again must work without another error, so the recovery happens
        // once.
        EXPECT_EQ(SettingsStore(f, log).GetString("fresh"), "yes");
        EXPECT_EQ(errorLines().size(), errorsBefore + 1);
    }
}

TEST_F(SettingsStoreTest, EarlierAsideFileIsNeverOverwritten) {
    writeFile(file, "first broken file");
    { SettingsStore s(file, log); }
    // Overwrites the fresh store that the first recovery left, which forces a second one at the
    // same path.
    writeFile(file, "second broken file");
    { SettingsStore s(file, log); }
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // A set, because the order in which a directory lists its files is not fixed.
    std::set<std::string> contents = {readFile(aside[0]), readFile(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first broken file", "second broken file"}));
}

TEST_F(SettingsStoreTest, WithoutAnyStoreFileValuesLiveInMemoryAndSaveFails) {
    // A regular file sits where the parent folder should be, so the folder can't be created and no
    // store can be opened.
    writeFile(dir.path / "not-a-folder", "a file where the folder should be");
    SettingsStore s(dir.path / "not-a-folder" / "settings.sqlite3", log);
    EXPECT_EQ(errorLines().size(), 1u);
    s.SetInt("volume", 3);
    EXPECT_EQ(s.GetInt("volume"), 3);
    // Both saves fail, but the single error from opening stays the only one and the values in
    // memory are kept.
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetInt("volume"), 3);
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(readFile(dir.path / "not-a-folder"), "a file where the folder should be");
}

}  // namespace
