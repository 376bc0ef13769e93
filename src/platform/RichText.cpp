// Hand-written: no Debian library parses this colour-tag markup.
#include "platform/RichText.h"

namespace engine {

namespace {

// A stretch of the source text; the tokens follow one another without gaps, so showing a token's
// range gives back exactly what was written.
struct Token {
    enum Kind { Literal, Open, Close } kind;
    std::size_t begin, end;  // in the source
    Color color{};
    // Set on an Open and a Close that belong together; a tag left false is shown as text.
    bool paired = false;
};

// Takes "#" with six or eight hex digits of either case. "#FF8000" gives the bytes 255, 128, 0 and
// keeps the preset alpha of 255, so the colour is about (1, 0.5, 0, 1).
std::optional<Color> hexColor(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        unsigned byte = 0;
        for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            char ch = hex[k];
            unsigned d;
            if (ch >= '0' && ch <= '9') d = unsigned(ch - '0');
            else if (ch >= 'a' && ch <= 'f') d = unsigned(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') d = unsigned(ch - 'A' + 10);
            else return std::nullopt;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0, literalStart = 0;
    // Emits the text gathered since the last tag; nothing when two tags touch.
    auto flush = [&](std::size_t upTo) {
        if (upTo > literalStart) out.push_back({Token::Literal, literalStart, upTo});
    };
    while (i < s.size()) {
        if (s[i] == '<') {
            std::size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = s.substr(i + 1, close - i - 1);
                if (inner == "/color") {
                    flush(i);
                    out.push_back({Token::Close, i, close + 1});
                    i = literalStart = close + 1;
                    continue;
                }
                if (inner.starts_with("color="))
                    if (auto c = hexColor(inner.substr(6))) {
                        flush(i);
                        out.push_back({Token::Open, i, close + 1, *c});
                        i = literalStart = close + 1;
                        continue;
                    }
            }
        }
        // Steps by one character even after a failed tag, so in "a < <color=#FF0000>" the second
        // "<" still gets its own try.
        ++i;
    }
    flush(s.size());
    return out;
}

}  // namespace

std::vector<TextSpan> parseRichText(std::string_view text) {
    std::vector<Token> tokens = tokenize(text);
    // Pair the tags first, so that one without a partner can be shown as it was written.
    std::vector<std::size_t> open;
    // A close takes the nearest open that is still free. In
    // "<color=#FF0000>a<color=#00FF00>b</color>c" the green tag is paired and the red one stays
    // text, giving the spans "<color=#FF0000>a" without colour, "b" in green and "c" without
    // colour.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) open.push_back(i);
        else if (tokens[i].kind == Token::Close && !open.empty()) {
            tokens[i].paired = tokens[open.back()].paired = true;
            open.pop_back();
        }
    }
    std::vector<TextSpan> spans;
    std::vector<Color> stack;
    auto append = [&](std::string_view piece) {
        std::optional<Color> c;
        if (!stack.empty()) c = stack.back();
        // Neighbours of equal colour are joined, so an unpaired tag does not split the text around
        // it.
        if (!spans.empty() && spans.back().color == c) spans.back().text += piece;
        else spans.push_back({std::string(piece), c});
    };
    for (auto& t : tokens) {
        std::string_view src = text.substr(t.begin, t.end - t.begin);
        if (t.kind == Token::Literal || !t.paired) append(src);
        else if (t.kind == Token::Open) stack.push_back(t.color);
        else stack.pop_back();
    }
    return spans;
}

std::string plainText(std::string_view text) {
    std::string out;
    for (auto& span : parseRichText(text)) out += span.text;
    return out;
}

}  // namespace engine
