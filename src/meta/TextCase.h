#pragma once
#include <string>

// Upper case of a UTF-8 text by the Unicode case rules, so that Spanish quest lines keep their
// accents and signs ("¡Salva a la princesa!" -> "¡SALVA A LA PRINCESA!"). Bytes that are not
// valid UTF-8 are left as they are.
std::string toUpperUtf8(const std::string& text);
