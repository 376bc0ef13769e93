/*
 * Checks that triangulation splits simple outlines into pieces that cover them exactly, and that
 * it ends on outlines without a proper inside. Coverage is judged by comparing the summed area of
 * the pieces with that of the outline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Triangulate.h"

using namespace engine;

namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the modulo joins the last corner to the first. The sign depends on the winding, so it is
// dropped.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    // Two fewer than the number of corners, even where a corner lies on a straight edge: five
    // points give 3.
    std::size_t triangles;
};

TEST(Triangulate, CoversConvexAndConcaveOutlinesExactly) {
    const PolygonCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"U", {{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}}, 6},
        {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 2},
        {"square with a straight corner", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tris = triangulate(c.points);
        EXPECT_EQ(tris.size(), c.triangles);
        float sum = 0;
        for (auto& t : tris) {
            std::vector<Vec2> tri{c.points[t[0]], c.points[t[1]], c.points[t[2]]};
            // Positive means counter-clockwise with y up. The clockwise square must meet this too,
            // so the input's winding may not carry over.
            float cross = (tri[1].x - tri[0].x) * (tri[2].y - tri[0].y) - (tri[1].y - tri[0].y) * (tri[2].x - tri[0].x);
            EXPECT_GT(cross, 0.f);  // every piece faces the same way
            sum += area(tri);
        }
        // A gap would make the sum too small, an overlap or a piece outside too large. The U must
        // come to 16 - 6 = 10.
        EXPECT_NEAR(sum, area(c.points), 1e-4f);
    }
}

TEST(Triangulate, DegenerateOutlinesGiveNothingAndEnd) {
    EXPECT_TRUE(triangulate({}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    // Three points on one line enclose no area, so they give no triangle, just like too few
    // points.
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
    auto bowtie = triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}});  // crosses itself: anything, but it ends
    EXPECT_LE(bowtie.size(), 2u);
}

}  // namespace
