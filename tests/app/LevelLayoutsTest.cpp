#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Replays.h"

namespace fs = std::filesystem;

namespace {

// A wall, pin or stone of a map as it stands at the start, in map pixels.
struct Piece {
    std::string type;
    float x0, y0, x1, y1;
};

std::vector<Piece> pieces(const std::string& file) {
    auto map = apptest::readJson((fs::path(BRASQUEL_ASSETS_DIR) / "levels" / file).string());
    std::vector<Piece> out;
    for (const auto& layer : map.value("layers", nlohmann::json::array()))
        for (const auto& o : layer.value("objects", nlohmann::json::array())) {
            std::string type = o.value("type", ""), name = o.value("name", "");
            if (type != "Wall" && type != "Pin" && type != "Stone") continue;
            // The frame is the same in every level.
            if (name == "Wall left" || name == "Wall right" || name == "Ceiling" || name == "Floor") continue;
            float x = o.value("x", 0.f), y = o.value("y", 0.f), w = o.value("width", 0.f), h = o.value("height", 0.f);
            if (o.value("point", false)) {  // a standing pin of the template's length, placed by its centre
                w = 24.f;
                h = 310.f;
                x -= w / 2;
                y -= h / 2;
            } else if (o.value("rotation", 0.f) == 180.f) {
                x -= w;
                y -= h;
            }
            out.push_back({type, x, y, x + w, y + h});
        }
    return out;
}

float overlap(const Piece& a, const Piece& b) {
    float ix = std::max(0.f, std::min(a.x1, b.x1) - std::max(a.x0, b.x0));
    float iy = std::max(0.f, std::min(a.y1, b.y1) - std::max(a.y0, b.y0));
    float both = ix * iy;
    float either = (a.x1 - a.x0) * (a.y1 - a.y0) + (b.x1 - b.x0) * (b.y1 - b.y0) - both;
    return either > 0 ? both / either : 0.f;
}

// The share of `a`'s pieces that stand in `b` too: the same kind, nearly the same place and size.
float sharedBy(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    if (a.empty()) return 0.f;
    int same = 0;
    for (const Piece& p : a)
        same += std::any_of(b.begin(), b.end(), [&](const Piece& q) { return q.type == p.type && overlap(p, q) > 0.7f; });
    return static_cast<float>(same) / static_cast<float>(a.size());
}

// No two levels of the list are one layout with other pieces in it: a player would say he had
// played it before. Two levels may share a wall or a pin, not most of them.
TEST(LevelLayouts, NoTwoListedLevelsShareMostOfTheirWallsAndPins) {
    std::vector<std::string> files = apptest::listedMaps();
    ASSERT_FALSE(files.empty());
    std::vector<std::vector<Piece>> layouts;
    for (const auto& f : files) layouts.push_back(pieces(f));
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            float shared = std::min(sharedBy(layouts[i], layouts[j]), sharedBy(layouts[j], layouts[i]));
            EXPECT_LT(shared, 0.7f) << "level " << i + 1 << " (" << files[i] << ") and level " << j + 1 << " ("
                                    << files[j] << ") share " << static_cast<int>(shared * 100.f)
                                    << " % of their walls, pins and stones";
        }
}

}  // namespace
