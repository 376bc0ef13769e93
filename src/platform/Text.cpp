// Hand-written word wrap and span colouring over SDL2_ttf, which draws only single runs.
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Engine.h"
#include "platform/RichText.h"
#include "platform/UISystem.h"

namespace engine {

namespace {

// Clamps first, then rounds to the nearest step: 0.5 gives 128, and 1.7 gives 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

struct Fragment {
    std::string text;
    SDL_Color color;
};

// A word (possibly of several colours), a run of spaces, or a line break.
struct Atom {
    enum Kind { Word, Space, Break } kind;
    std::vector<Fragment> parts;
    int width = 0;
};

// Cuts the spans into atoms, merging a word or a run of spaces that continues into the next span:
// "ab" in red followed by "c d" gives the word "abc" in two parts, a space and the word "d". Each
// line break stays an atom of its own, so blank lines survive. Cutting only at ASCII characters
// never splits a UTF-8 sequence.
std::vector<Atom> atomize(const std::vector<TextSpan>& spans, SDL_Color base) {
    std::vector<Atom> atoms;
    for (auto& span : spans) {
        SDL_Color c = span.color ? SDL_Color{byte(span.color->r), byte(span.color->g), byte(span.color->b),
                                             byte(span.color->a)}
                                 : base;
        std::size_t i = 0;
        while (i < span.text.size()) {
            char ch = span.text[i];
            Atom::Kind kind = ch == '\n' ? Atom::Break : ch == ' ' ? Atom::Space : Atom::Word;
            std::size_t j = i + 1;
            if (kind != Atom::Break)
                while (j < span.text.size() && span.text[j] != '\n' && (span.text[j] == ' ') == (kind == Atom::Space))
                    ++j;
            std::string piece = span.text.substr(i, j - i);
            // A word carries on across a colour change.
            if (kind != Atom::Break && !atoms.empty() && atoms.back().kind == kind)
                atoms.back().parts.push_back({piece, c});
            else
                atoms.push_back({kind, {{piece, c}}});
            i = j;
        }
    }
    return atoms;
}

int measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

struct Line {
    std::vector<Fragment> parts;
    int width = 0;
};

// Fills lines greedily. With a limit of 100, a word of 60, a space of 5 and a word of 50 come to
// 115, so the second word opens a new line and the first line shrinks back to 60. A word wider
// than the limit is not broken; it stands on a line of its own. There is at least one line in the
// result, even without atoms.
std::vector<Line> wrap(std::vector<Atom>& atoms, TTF_Font* font, int maxWidth) {
    std::vector<Line> lines(1);
    bool wrapped = false;  // the current line began at an automatic break
    auto push = [&](const Atom& a) {
        for (auto& p : a.parts) lines.back().parts.push_back(p);
        lines.back().width += a.width;
    };
    for (auto& a : atoms) {
        if (a.kind == Atom::Break) {
            lines.emplace_back();
            wrapped = false;
            continue;
        }
        // Adds to a width that starts at zero, so a list of atoms can go through wrap() only once.
        for (auto& p : a.parts) a.width += measure(font, p.text);
        Line& line = lines.back();
        if (a.kind == Atom::Space) {
            if (wrapped && line.parts.empty()) continue;
            push(a);
            continue;
        }
        if (!line.parts.empty() && line.width + a.width > maxWidth) {
            // Spaces at the end of a wrapped line take no room.
            while (!line.parts.empty() && line.parts.back().text.find_first_not_of(' ') == std::string::npos) {
                line.width -= measure(font, line.parts.back().text);
                line.parts.pop_back();
            }
            // Growing the vector can move its elements and leave the reference `line` dangling;
            // push() therefore looks up lines.back() afresh.
            lines.emplace_back();
            wrapped = true;
        }
        push(a);
    }
    return lines;
}

}  // namespace

void Text::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Text::~Text() { dropTexture(); }

void Text::dropTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureOwner_ = nullptr;
}

// Collects what shapes the surface. Colour alpha and vertical alignment are left out because
// draw() applies them, so a fade does not lay the text out again.
Text::Key Text::key(float wrapWidth) const {
    Key k;
    k.text = text;
    k.font = font;
    k.fontSize = fontSize;
    k.r = color.r;
    k.g = color.g;
    k.b = color.b;
    // Whole pixels keep tiny layout changes from forcing a rebuild: 199.6 and 200.3 both give 200.
    // Without wrapping the width is 0, so resizing the box does not matter.
    k.wrap = wordWrap ? std::max(1, static_cast<int>(std::floor(wrapWidth + 0.5f))) : 0;
    k.bold = bold;
    k.wordWrap = wordWrap;
    k.richText = richText;
    k.alignment = alignment;
    k.lineSpacing = lineSpacing;
    return k;
}

void Text::rebuild(const Key& k) {
    dropTexture();
    surface_.reset();
    size_ = {};
    // Recorded before anything can fail, so an empty text or a missing font is not tried again on
    // every call, only when the key changes.
    built_ = k;
    haveBuilt_ = true;
    if (k.text.empty() || k.fontSize <= 0) return;
    TTF_Font* f = engine().ui().font(k.font, k.bold, k.fontSize);
    if (!f) return;

    // Opaque on purpose: the label's own alpha comes in at draw time and would otherwise count
    // twice.
    SDL_Color base{byte(k.r), byte(k.g), byte(k.b), 255};
    std::vector<TextSpan> spans = k.richText ? parseRichText(k.text) : std::vector<TextSpan>{{k.text, std::nullopt}};
    std::vector<Atom> atoms = atomize(spans, base);
    std::vector<Line> lines = wrap(atoms, f, k.wordWrap ? k.wrap : std::numeric_limits<int>::max());

    int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(f) * k.lineSpacing)));
    // The last line needs the font's full height, not the skip: three lines at a skip of 45 with a
    // font height of 28 make 2 * 45 + 28 = 118.
    int height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(f);
    int width = 1;
    for (auto& l : lines) width = std::max(width, l.width);

    std::unique_ptr<SDL_Surface, SurfaceFree> block(
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        engine().log().error(std::string("cannot make a text surface: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
    float along = k.alignment == TextAlign::Left ? 0.f : k.alignment == TextAlign::Center ? 0.5f : 1.f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        // Lines are aligned within the widest one, not within the label's box: a line of 120 in a
        // block of 200 starts at 40 when centred.
        int x = static_cast<int>(std::lround((width - line.width) * along));
        int y = static_cast<int>(li) * skip;
        // Neighbouring fragments of one colour are drawn together, so kerning stays right.
        std::size_t i = 0;
        while (i < line.parts.size()) {
            std::string run = line.parts[i].text;
            SDL_Color c = line.parts[i].color;
            std::size_t j = i + 1;
            while (j < line.parts.size() && std::memcmp(&line.parts[j].color, &c, sizeof c) == 0)
                run += line.parts[j++].text;
            i = j;
            // Spaces leave no pixels, so a run of nothing else only moves the pen.
            if (run.find_first_not_of(' ') == std::string::npos) {
                x += measure(f, run);
                continue;
            }
            std::unique_ptr<SDL_Surface, SurfaceFree> piece(TTF_RenderUTF8_Blended(f, run.c_str(), c));
            if (!piece) {
                engine().log().error(std::string("cannot draw text: ") + TTF_GetError());
                // The unfinished block is dropped and surface_ stays null, so the label shows
                // nothing until its key changes.
                return;
            }
            SDL_Rect at{x, y, piece->w, piece->h};
            SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);  // copied as is: no dark fringe
            SDL_BlitSurface(piece.get(), nullptr, block.get(), &at);
            // The blit overwrites `at` with the clipped rectangle, so the pen moves by the piece's
            // own width.
            x += piece->w;
        }
    }
    surface_ = std::move(block);
    size_ = {static_cast<float>(width), static_cast<float>(height)};
}

// Works in two stages: the surface follows the key, the texture follows the surface and the
// renderer. rebuild() drops the texture, so one that is still here matches the current surface,
// and a change of renderer only needs a new upload, not a new layout.
SDL_Texture* Text::texture(SDL_Renderer* renderer, float wrapWidth) {
    Key k = key(wrapWidth);
    if (!haveBuilt_ || !(k == built_)) rebuild(k);
    if (!surface_ || !renderer) return nullptr;
    if (texture_ && textureOwner_ == renderer) return texture_;
    dropTexture();
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_.get());
    if (!texture_) {
        engine().log().error(std::string("cannot make a text texture: ") + SDL_GetError());
        surface_.reset();  // reported once; tried again when the label changes
        return nullptr;
    }
    textureOwner_ = renderer;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

// Places the scaled block inside the rectangle: a block 200 wide at scale 0.5 covers 100, so
// centred in a width of 300 it starts 100 from the left edge. A block larger than the rectangle is
// not clipped here; centred, it sticks out equally on both sides.
void Text::draw(SDL_Renderer* renderer, const Rect& rect, Vec2 scale, float wrapWidth) {
    if (color.a <= 0.f) return;
    SDL_Texture* tex = texture(renderer, wrapWidth);
    if (!tex) return;
    // size_ is valid only after texture() has run, since that call may lay the text out again.
    float w = size_.x * scale.x, h = size_.y * scale.y;
    float along = alignment == TextAlign::Left ? 0.f : alignment == TextAlign::Center ? 0.5f : 1.f;
    float down = verticalAlignment == TextVerticalAlign::Top ? 0.f
                 : verticalAlignment == TextVerticalAlign::Middle ? 0.5f : 1.f;
    SDL_FRect dst{rect.x + (rect.w - w) * along, rect.y + (rect.h - h) * down, w, h};
    // Set on each draw because the texture is kept between frames while the alpha may change. It
    // multiplies with the alpha of the spans' own colours.
    SDL_SetTextureAlphaMod(tex, byte(color.a));
    SDL_RenderCopyF(renderer, tex, nullptr, &dst);
}

void Text::registerType(ComponentRegistry& r) {
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("font", &Text::font)
        .field("bold", &Text::bold)
        .field("alignment", &Text::alignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .field("wordWrap", &Text::wordWrap)
        .field("richText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing)
        .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
