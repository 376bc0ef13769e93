/*
 * Picks a label's text by device language and reads the list of texts from JSON. Register's parser
 * fills textList, and Start passes that list to choose and writes the result into the label.
 */
#include "meta/LocalizableText.h"

#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace {
const std::string kNoText;
}

// Null and empty differ: null leaves the label alone, while an empty string blanks it, as when
// both the language's entry and the English one are empty. The pointer may lead into the list, so
// the list must outlive it.
const std::string* LocalizableText::choose(const std::vector<String_loc>& list, const std::string& language) {
    const String_loc* found = nullptr;
    for (auto& entry : list)
        if (entry.lang == language) {
            found = &entry;
            break;
        }
    if (!found) return nullptr;
    if (!found->txt.empty()) return &found->txt;
    for (auto& entry : list)
        if (entry.lang == "en") return &entry.txt;
    return &kNoText;
}

void LocalizableText::Start() {
    const std::string* text = choose(textList, engine().device().language());
    if (!text) return;
    if (auto* label = GetComponent<engine::Text>()) label->text = *text;
}

void LocalizableText::Register(engine::ComponentRegistry& r) {
    using Context = engine::ComponentRegistry::Context;
    r.add<LocalizableText>("LocalizableText")
        .custom("textList", "list", [](engine::Component& c, const nlohmann::json& j, Context&) -> std::string {
            if (!j.is_array()) return "a list of {\"lang\": code, \"txt\": text}";
            std::vector<String_loc> list;
            for (auto& entry : j) {
                if (!entry.is_object() || !entry.contains("lang") || !entry["lang"].is_string() ||
                    (entry.contains("txt") && !entry["txt"].is_string()))
                    return "each entry is {\"lang\": code, \"txt\": text}";
                // A missing "txt" is stored as empty, which choose later replaces with the English
                // text.
                list.push_back({entry["lang"].get<std::string>(), entry.value("txt", std::string())});
            }
            // Assigned only after each entry has passed, so a bad list leaves the old one
            // untouched.
            static_cast<LocalizableText&>(c).textList = std::move(list);
            return {};
        });
}
