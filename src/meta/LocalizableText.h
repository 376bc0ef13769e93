#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// Puts the device language's text into the label on its object when the label first runs. A
// language the list does not name keeps the label's own text; an empty entry falls back to the
// English one.
class LocalizableText : public engine::Component {
public:
    struct String_loc {
        std::string lang;  // a device language code: "en", "es", "fr", ...
        std::string txt;
    };
    std::vector<String_loc> textList;

    void Start() override;

    // The text the list gives for `language`; nothing when the label keeps its own.
    static const std::string* choose(const std::vector<String_loc>& list, const std::string& language);

    static void Register(engine::ComponentRegistry& r);
};
