/*
 * Checks what the device reports: language and country, a stable id, which links it agrees to
 * open, and the clipboard. The locale tests change the process's environment, so the fixture saves
 * the variables before each test and restores them afterwards. Language and country set in the
 * engine's config win over these variables, each on its own. The link test reads the outcome back
 * from the engine's trace file as well as from the return value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/Device.h"
#include "TestEngine.h"

namespace {

using engine::Device;
using engine::Engine;

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment {
public:
    // Copies each value into a string, because the pointer from getenv may not survive a later
    // setenv. A variable that was absent is kept as nullopt, apart from one set to an empty
    // string.
    LocaleEnvironment() {
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, std::string(v));
            else saved_.emplace_back(name, std::nullopt);
    }
    ~LocaleEnvironment() {
        // Null makes set() remove the variable, so one that was absent does not come back as
        // empty.
        for (auto& [name, value] : saved_) set(name, value ? value->c_str() : nullptr);
    }
    void set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    void setAll(const char* lcAll, const char* lcMessages, const char* lang) {
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class DeviceTest : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    LocaleEnvironment env;
};

TEST_F(DeviceTest, LanguageAndCountryComeFromTheLocale) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        const char *language, *country;
    };
    // The first non-empty value of LC_ALL, LC_MESSAGES and LANG decides, and the rest are not
    // consulted. Encoding and modifier are cut off and letter case is normalised:
    // "FR_ca.ISO-8859-1" gives fr and CA. A language without a country gets US, and values such as
    // "C" or "english" fall back to en and US.
    const Case cases[] = {
        {nullptr, nullptr, "es_AR.UTF-8", "es", "AR"},
        {nullptr, nullptr, "pt_BR", "pt", "BR"},
        {nullptr, nullptr, "de_DE@euro", "de", "DE"},
        {nullptr, nullptr, "FR_ca.ISO-8859-1", "fr", "CA"},
        {nullptr, nullptr, "fr", "fr", "US"},
        {nullptr, nullptr, "C", "en", "US"},
        {nullptr, nullptr, "C.UTF-8", "en", "US"},
        {nullptr, nullptr, "POSIX", "en", "US"},
        {nullptr, nullptr, "english", "en", "US"},
        {nullptr, nullptr, nullptr, "en", "US"},
        {"", "", "it_IT.UTF-8", "it", "IT"},  // set but empty counts as unset
        {nullptr, "de_AT.UTF-8", "es_AR.UTF-8", "de", "AT"},
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_AR.UTF-8", "fr", "FR"},
        {"C", "de_DE.UTF-8", "es_AR.UTF-8", "en", "US"},  // LC_ALL decides even when it says "C"
    };
    Engine e(enginetest::headlessConfig(dir.path));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lcMessages ? c.lcMessages : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        env.setAll(c.lcAll, c.lcMessages, c.lang);
        Device d(e);
        EXPECT_EQ(d.language(), c.language);
        EXPECT_EQ(d.country(), c.country);
    }
}

TEST_F(DeviceTest, FlagsBeatTheEnvironment) {
    env.setAll(nullptr, nullptr, "es_AR.UTF-8");
    {
        auto config = enginetest::headlessConfig(dir.path);
        config.lang = "PT";
        config.country = "br";
        Engine e(config);
        EXPECT_EQ(e.device().language(), "pt");
        EXPECT_EQ(e.device().country(), "BR");
    }
    {
        auto config = enginetest::headlessConfig(dir.path);
        // No country is given here, so it still comes from es_AR while the language comes from the
        // config.
        config.lang = "it";
        Engine e(config);
        EXPECT_EQ(e.device().language(), "it");
        EXPECT_EQ(e.device().country(), "AR");
    }
}

TEST_F(DeviceTest, DeviceIdIsStablePerDataFolder) {
    std::string first;
    {
        // This engine is gone before the next one starts, so a matching id has to have outlived
        // it.
        Engine e(enginetest::headlessConfig(dir.path));
        first = e.device().deviceId();
    }
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;

    Engine again(enginetest::headlessConfig(dir.path));
    EXPECT_EQ(again.device().deviceId(), first);
    std::ifstream stored(dir.path / "device-id");
    std::string onDisk;
    stored >> onDisk;
    EXPECT_EQ(onDisk, first);

    enginetest::TempDir other;
    Engine elsewhere(enginetest::headlessConfig(other.path));
    EXPECT_NE(elsewhere.device().deviceId(), first);
}

TEST_F(DeviceTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched in any letter case and needs "://" after it, so "https:example.com" is
    // refused; so is a link with a space in it.
    const Case cases[] = {
        {"https://example.com/brasquel", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.example.brasquel", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https:example.com", false},
        {"https://example.com/a b", false},
        {"example.com", false},
        {"", false},
    };
    enginetest::TempDir traceDir;
    Engine e(enginetest::headlessConfig(dir.path));
    ASSERT_TRUE(e.trace().open((traceDir.path / "trace.jsonl").string()));
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        EXPECT_EQ(e.device().openUrl(c.url), c.opened) << c.url;
        if (c.opened) expectedOpened.push_back(c.url);
    }
    std::vector<std::string> opened;
    int errors = 0;
    std::ifstream in(traceDir.path / "trace.jsonl");
    // One JSON object per line. The engine is still alive here, so the lines must already have
    // reached the file.
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "open_url") opened.push_back(j["url"]);
        if (j["event"] == "error") ++errors;
    }
    EXPECT_EQ(opened, expectedOpened);
    // Each refused link logs one error: 13 cases less 4 opened leaves 9.
    EXPECT_EQ(errors, static_cast<int>(std::size(cases) - expectedOpened.size()));
}

TEST_F(DeviceTest, ClipboardHoldsTextWithoutAWindow) {
    Engine e(enginetest::headlessConfig(dir.path));
    EXPECT_EQ(e.device().clipboard(), "");
    // The check mark is not ASCII, so its encoded bytes must come back unchanged.
    e.device().setClipboard("https://example.com/brasquel ✓");
    EXPECT_EQ(e.device().clipboard(), "https://example.com/brasquel ✓");
}

}  // namespace
