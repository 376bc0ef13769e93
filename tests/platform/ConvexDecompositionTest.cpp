/*
 * Checks that an outline is cut into convex, counter-clockwise pieces of 3 to 8 vertices whose
 * areas add up to the outline's, and that outlines without area are refused. The helpers measure
 * signed area, test the turn at each corner and build regular polygons and stars.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ConvexDecomposition.h"

using namespace engine;

namespace {

// Shoelace sum, positive for counter-clockwise order; clockwiseL below gives -3, so the coverage
// check takes the absolute value.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// A zero cross product fails too, so a piece may not keep collinear or duplicate points.
bool convexCcw(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
    }
    return true;
}

// A positive inner radius moves the odd vertices inwards, so 10 vertices make a five-pointed star.
std::vector<Vec2> regular(int n, float r, float inner = 0) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        float rr = (inner > 0 && i % 2) ? inner : r;
        p.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return p;
}

TEST(ConvexDecomposition, SplitsIntoConvexPiecesThatCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        std::size_t maxPieces;
    };
    std::vector<Vec2> clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // The 16-gon needs at least 3 pieces: each cut adds two vertices, so two pieces would hold 18,
    // over 2 * 8, while three hold 20 of a possible 24.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square with a collinear point and a duplicate", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L, clockwise", clockwiseL, 2},
        {"U", {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}}, 3},
        {"16-gon, too many vertices", regular(16, 1), 3},
        {"star", regular(10, 2, 0.8f), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        auto pieces = decomposeConvex(c.outline, 8, &ok);
        EXPECT_TRUE(ok);
        ASSERT_FALSE(pieces.empty());
        EXPECT_LE(pieces.size(), c.maxPieces);
        float total = 0;
        for (auto& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(convexCcw(p));
            total += area(p);
        }
        EXPECT_NEAR(total, std::fabs(area(c.outline)), 1e-4f);
    }
}

TEST(ConvexDecomposition, RefusesOutlinesWithoutArea) {
    for (auto outline : {std::vector<Vec2>{}, std::vector<Vec2>{{0, 0}, {1, 1}},
                         std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}) {
        // Starts true so that the call has to clear it.
        bool ok = true;
        EXPECT_TRUE(decomposeConvex(outline, 8, &ok).empty());
        EXPECT_FALSE(ok);
    }
}

}  // namespace
