#pragma once
#include <nlohmann/json.hpp>

#include "meta/String_lang.h"

// A table's two-language text, {"en": ..., "es": ...}; a missing or non-text member reads as "".
inline String_lang twoLanguageText(const nlohmann::json& j) {
    String_lang out;
    if (!j.is_object()) return out;
    if (auto en = j.find("en"); en != j.end() && en->is_string()) out.en = en->get<std::string>();
    if (auto es = j.find("es"); es != j.end() && es->is_string()) out.es = es->get<std::string>();
    return out;
}
