/*
 * Checks how file lookups under an assets folder are confined to it, and what gets logged when one
 * is refused or fails. The fixture builds a small assets tree in a temporary folder, with a decoy
 * file and links around it, and the tests then ask for paths through Resources directly or for
 * template names through Prefab::Load. Stderr is captured around the calls, so the tests check the
 * result together with the number and text of error lines. The last test goes on to instantiate
 * what it loaded, to show that repeated loads still give complete objects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/Resources.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Counts overlapping matches too, because each search restarts one character after the last hit:
// "aa" occurs twice in "aaa".
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// An assets folder with files beside it that no resource path may reach, and links inside it
// that point out.
class ResourcePaths : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    fs::path root = dir.path / "assets";
    // The outside x.json really exists, so a lookup that escaped would find a file and fail the
    // test, rather than pass because nothing was there. It can be reached by climbing with "..",
    // through the file link, or through linkdir, which points at the parent folder and so makes
    // linkdir/x.json the same file.
    ResourcePaths() {
        write(root / "a/b.json", R"({"at":"a/b"})");
        write(root / "b.json", R"({"at":"b"})");
        write(root / "prefabs/Box.json", R"({"name":"Box"})");
        write(root / "levels/Secret.json", R"({"name":"Secret"})");
        write(dir.path / "x.json", R"({"at":"outside"})");
        fs::create_symlink(dir.path / "x.json", root / "link.json");
        fs::create_directory_symlink(dir.path, root / "linkdir");
    }
};

TEST_F(ResourcePaths, PathsFromDataStayInsideTheAssets) {
    struct Case {
        std::string path;
        std::string found;  // the file under the assets; "" when nothing is found
        std::string log;    // what the one log line says, "" for none
    };
    // An absolute path with no extension. With another slash put before it, it starts with two;
    // the single leading slash of "/a/b" is accepted as the assets root, so the second one is what
    // makes the path absolute.
    const std::string outside = (dir.path / "x").string();
    // The last path needs its explicit length of 15, since building it from a plain literal would
    // stop at the NUL and test only "a/b". Its parts go down two levels and up three, ending at x
    // beside the assets folder.
    const Case cases[] = {
        {"a/b", "a/b.json", ""},
        {"/a/b", "a/b.json", ""},
        {"a/b.json", "a/b.json", ""},
        {"a/../b", "b.json", ""},
        {"./a//b", "a/b.json", ""},
        {"a/nothing", "", "missing text resource \"a/nothing\""},
        {"//etc/passwd", "", "refused resource path \"//etc/passwd\": it leads outside the assets folder"},
        {"/" + outside, "", "refused resource path \"/" + outside + "\""},
        {"../x", "", "refused resource path \"../x\""},
        {"a/../../x", "", "refused resource path \"a/../../x\""},
        {"/../x", "", "refused resource path \"/../x\""},
        {"link", "", "refused resource path \"link\""},
        {"linkdir/x", "", "refused resource path \"linkdir/x\""},
        {std::string("a/b\0/../../../x", 15), "", "refused resource path"},
    };
    engine::Log log;
    engine::Resources resources(root, log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // One capture spans all three lookups, so a message repeated by the second find or by
        // loadJson would raise the count above one.
        testing::internal::CaptureStderr();
        auto file = resources.find(c.path, {".json"});
        auto again = resources.find(c.path, {".json"});
        auto json = resources.loadJson(c.path);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.found.empty()) {
            EXPECT_FALSE(file) << "found " << file->string();
            EXPECT_FALSE(again);
            EXPECT_FALSE(json);
        } else {
            EXPECT_EQ(file ? file->lexically_relative(root).generic_string() : "nothing", c.found);
            EXPECT_EQ(again, file);
            // The content is checked as well as the path, since a link that was followed out would
            // have an innocent path but the outside file's text.
            EXPECT_TRUE(json && (*json)["at"] != "outside");
        }
        if (c.log.empty()) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(count(err, "error: "), 1) << err;  // once, however often it is asked for
            EXPECT_NE(err.find(c.log), std::string::npos) << err;
        }
    }
}

TEST_F(ResourcePaths, TemplateNamesStayAmongTheTemplates) {
    struct Case {
        const char* name;
        bool loads;
        const char* log;
    };
    // Names are resolved from the prefabs folder. "../levels/Secret" names a file that exists
    // inside the assets, so being within the assets is not enough for a template to load.
    const Case cases[] = {
        {"Box", true, ""},
        {"/Box", true, ""},
        {"sub/../Box", true, ""},
        {"../levels/Secret", false, "leads outside the folder \"prefabs\" of the assets"},
        {"../../x", false, "leads outside the folder \"prefabs\" of the assets"},
        {"../linkdir/x", false, "leads outside the folder \"prefabs\" of the assets"},
    };
    // Built before any capture starts, so whatever the engine prints while starting is not counted
    // against a case.
    engine::Engine engine(enginetest::headlessConfig(dir.path / "data", root));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        auto prefab = engine::Prefab::Load(engine, c.name);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(prefab.has_value(), c.loads);
        if (prefab) {
            EXPECT_EQ(prefab->root()["name"], "Box");
        }
        if (*c.log) {
            EXPECT_EQ(count(err, "error: "), 1) << err;
            EXPECT_NE(err.find(c.log), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

// A template is read once per engine; what is read again must still be whole, and a broken one is told
// every time it is asked for, as a level that names it fails each time.
TEST_F(ResourcePaths, TemplatesReadAgainAreWholeAndBrokenOnesAreToldEachTime) {
    // The tag and the child give the later copies something to lose if a repeated load returned
    // only part of the template.
    write(root / "prefabs/Crate.json", R"({"name":"Crate","tag":"Box","children":[{"name":"Lid"}]})");
    write(root / "prefabs/Broken.json", R"({"name":)");
    engine::Engine engine(enginetest::headlessConfig(dir.path / "data", root));
    testing::internal::CaptureStderr();
    std::vector<engine::GameObject*> copies;
    // Three spellings of one file. Each must report the same file path and still produce a full
    // object.
    for (const char* name : {"Crate", "/Crate", "sub/../Crate"}) {
        SCOPED_TRACE(name);
        auto prefab = engine::Prefab::Load(engine, name);
        ASSERT_TRUE(prefab);
        EXPECT_EQ(prefab->file(), (root / "prefabs/Crate.json").string());
        copies.push_back(engine::Instantiate(engine, *prefab));
        ASSERT_NE(copies.back(), nullptr);
        EXPECT_EQ(copies.back()->tag, "Box");
        EXPECT_NE(copies.back()->FindDescendant("Lid"), nullptr);
    }
    // Copies share a template but not objects, and this holds for the children as well as the
    // roots.
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_NE(copies[0]->FindDescendant("Lid"), copies[1]->FindDescendant("Lid"));
    EXPECT_FALSE(engine::Prefab::Load(engine, "Broken"));
    EXPECT_FALSE(engine::Prefab::Load(engine, "Broken"));
    std::string err = testing::internal::GetCapturedStderr();
    // The capture covers the Crate loads too, so a total of two means that both errors came from
    // Broken and none from the good template.
    EXPECT_EQ(count(err, "error: "), 2) << err;
    EXPECT_EQ(count(err, "Broken.json"), 2) << err;
}

}  // namespace
