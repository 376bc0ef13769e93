/*
 * Checks how texts and pictures follow the device's language, and how upper-casing treats UTF-8.
 * The TextCase tests call plain functions. The Localization tests first build a Device, an engine
 * set to one language, because strings, images and labels find the language without being handed
 * an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TestEngine.h"
#include "meta/LocalizableText.h"
#include "meta/LocalizarImagen.h"
#include "meta/String_lang.h"
#include "meta/TextCase.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "session/GameManager.h"

namespace {

// The result can be longer than the input, as ß becomes SS. One broken byte leaves the whole text
// as it was, its plain letters too. The literal is split after the ff because the letters of "def"
// would otherwise be read as further hex digits.
TEST(TextCase, UpperCasesAccentedLettersAndLeavesSignsAndBrokenBytes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"¡Salva a la princesa!", "¡SALVA A LA PRINCESA!"},
        {"Abre el cofre", "ABRE EL COFRE"},
        {"niño, acción, pingüino, vibración", "NIÑO, ACCIÓN, PINGÜINO, VIBRACIÓN"},
        {"¿qué más?", "¿QUÉ MÁS?"},
        {"straße", "STRASSE"},
        {"", ""},
        {"abc\xff" "def", "abc\xff" "def"},  // not UTF-8: shown as it came
        {"caf\xc3", "caf\xc3"},               // cut in the middle of a letter
    };
    for (auto& c : cases) EXPECT_EQ(toUpperUtf8(c.in), c.out) << c.in;
}

TEST(TextCase, TheSpanishQuestLineKeepsItsAccents) {
    // The level index counts from 0 and is shown from 1 with two digits: 6 reads 07.
    EXPECT_EQ(GameManager::QuestLine(6, "¡Salva a la princesa!"), "<color=#FFBC01> LEVEL 07</color> ¡SALVA A LA PRINCESA!");
    EXPECT_EQ(GameManager::QuestLine(11, "Derrota a todos los enemigos"),
              "<color=#FFBC01> LEVEL 12</color> DERROTA A TODOS LOS ENEMIGOS");
}

// An engine whose device speaks the given language.
struct Device {
    // Declared before the engine: members are built in this order and destroyed in reverse, so the
    // folder outlasts the engine that uses it.
    enginetest::TempDir dir;
    engine::Engine engine;
    explicit Device(const std::string& lang) : engine(config(dir.path, lang)) {}
    static engine::EngineConfig config(const std::filesystem::path& data, const std::string& lang) {
        auto c = enginetest::headlessConfig(data);
        c.lang = lang;
        return c;
    }
};

TEST(Localization, SpanishDevicesReadSpanishAndEveryOtherLanguageEnglish) {
    // Made before any device exists, so the language must be looked up at each call and not when
    // the string is built.
    const String_lang goal{"Win xx levels", "Gana xx niveles"};
    struct Case {
        const char* lang;
        const char* text;
        const char* replaced;
        const char* picture;
    } cases[] = {{"es", "Gana xx niveles", "Gana 20 niveles", "es.png"},
                 {"en", "Win xx levels", "Win 20 levels", "en.png"},
                 {"fr", "Win xx levels", "Win 20 levels", "en.png"}};
    for (auto& c : cases) {
        Device device(c.lang);
        EXPECT_EQ(goal.GetString(), c.text) << c.lang;
        EXPECT_EQ(goal.Replace("xx", "20"), c.replaced) << c.lang;
        // Chosen when the image is made: the fields come from the scene before it wakes.
        auto& p = device.engine.CreateObject("flag");
        device.engine.BeginBatch();
        auto& img = p.AddComponent<engine::Image>();
        auto& l = p.AddComponent<LocalizarImagen>();
        l.imIng = "en.png";
        l.imEsp = "es.png";
        device.engine.EndBatch();
        EXPECT_EQ(img.spritePath, c.picture) << c.lang;
    }
}

TEST(Localization, AReplaceThatContainsItsOwnPatternEnds) {
    Device device("en");
    // The search has to go on behind the inserted text; starting over would find xx inside xxx
    // without end.
    EXPECT_EQ((String_lang{"a xx b xx", ""}.Replace("xx", "xxx")), "a xxx b xxx");
    // An empty pattern would match at every position, so the text is returned unchanged.
    EXPECT_EQ((String_lang{"keep", ""}.Replace("", "y")), "keep");
}

TEST(Localization, LabelsTakeTheirDeviceLanguagesTextWhenTheyFirstRun) {
    using L = std::vector<LocalizableText::String_loc>;
    struct Case {
        const char* lang;
        L list;
        const char* shown;
    } cases[] = {
        {"es", {{"en", "SOUND"}, {"es", "SONIDO"}}, "SONIDO"},
        {"fr", {{"en", "SOUND"}, {"fr", "SON"}}, "SON"},
        {"de", {{"en", "SOUND"}, {"fr", "SON"}}, "scene text"},  // no German entry: the label keeps its own
        {"es", {{"en", "SOUND"}, {"es", ""}}, "SOUND"},          // an empty entry falls back to English
        {"es", {{"fr", "SON"}, {"es", ""}}, ""},                 // ... and without an English one shows nothing
    };
    for (auto& c : cases) {
        Device device(c.lang);
        auto& o = device.engine.CreateObject("label");
        auto& text = o.AddComponent<engine::Text>();
        text.text = "scene text";
        o.AddComponent<LocalizableText>().textList = c.list;
        // The first frame lets the label pick its text, so the scene text and the list have to be
        // set before it.
        device.engine.Frame();
        EXPECT_EQ(text.text, c.shown) << c.lang;
    }
}

}  // namespace
