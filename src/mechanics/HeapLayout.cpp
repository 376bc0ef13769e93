#include "mechanics/HeapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "platform/Collider2D.h"
#include "platform/PhysicsWorld.h"

namespace {

struct Cell {
    int i = 0, j = 0;  // column and row; odd rows sit half a step to the right
    float d2 = 0;      // squared distance from the heap's point
};

struct Farther {
    bool operator()(const Cell& a, const Cell& b) const {
        if (a.d2 != b.d2) return a.d2 > b.d2;
        return a.j != b.j ? a.j > b.j : a.i > b.i;  // equal distances in a fixed order
    }
};

std::int64_t keyOf(int i, int j) { return (std::int64_t(i) << 32) ^ std::uint32_t(j); }

}  // namespace

HeapLayout HeapLayout::pack(engine::PhysicsWorld& world, engine::Vec2 centre, int count, float unitRadius,
                            int unitLayer, bool settled,
                            const std::function<bool(const engine::Collider2D&)>& ignore) {
    HeapLayout out;
    if (count <= 0) return out;
    const float step = 2.f * unitRadius + kGap;
    const float rowStep = step * 0.8660254f;
    int mask = 0;
    for (int l = 0; l < 32; ++l)
        if (world.layersCollide(unitLayer, l)) mask |= int(1u << l);
    auto at = [&](int i, int j) {
        return engine::Vec2{centre.x + (float(i) + ((j & 1) ? 0.5f : 0.f)) * step, centre.y + float(j) * rowStep};
    };
    // Nothing moves while the heap is laid out: what takes room, and where there is room, is asked once.
    std::unordered_map<const engine::Collider2D*, bool> takesRoom;
    std::function<bool(const engine::Collider2D&)> blocks = [&](const engine::Collider2D& c) {
        auto [it, fresh] = takesRoom.try_emplace(&c, false);
        if (fresh) it->second = !c.isTrigger() && !ignore(c);
        return it->second;
    };
    std::unordered_map<std::int64_t, bool> roomAt;
    auto free = [&](int i, int j) {
        auto [it, fresh] = roomAt.try_emplace(keyOf(i, j), false);
        if (fresh) it->second = !world.OverlapCircleAny(at(i, j), unitRadius + 0.25f * kGap, mask, blocks);
        return it->second;
    };

    // A settled heap looks for room over some times its own size, to rest on the floor below it.
    const std::size_t wanted = settled ? std::size_t(count) * 8 + 512 : std::size_t(count);
    // Open space lets the grid grow as a disc; this bounds the search in a chamber of odd shape.
    const std::size_t maxVisits = wanted * 6 + 64;
    // `rise`: how many rows above the heap's point the grid may spread. Gems do not climb: spreading
    // up and over the rim of an open cup, they would take the floor outside it as their lowest rows.
    auto search = [&](int rise) {
        std::priority_queue<Cell, std::vector<Cell>, Farther> open;
        std::unordered_set<std::int64_t> seen;
        open.push({0, 0, 0.f});
        seen.insert(keyOf(0, 0));
        std::size_t visits = 0;
        std::vector<Cell> found;
        while (!open.empty() && found.size() < wanted && visits++ < maxVisits) {
            Cell c = open.top();
            open.pop();
            bool room = free(c.i, c.j);
            if (room) found.push_back(c);
            // A wall stops the spread; the heap's own point spreads even from inside one.
            if (!room && !(c.i == 0 && c.j == 0)) continue;
            int shift = (c.j & 1) ? 0 : -1;  // the neighbours above and below of an even row lie to the left
            const int around[6][2] = {{c.i - 1, c.j},         {c.i + 1, c.j},         {c.i + shift, c.j - 1},
                                      {c.i + shift + 1, c.j - 1}, {c.i + shift, c.j + 1}, {c.i + shift + 1, c.j + 1}};
            for (const auto& n : around) {
                if (n[1] > rise) continue;
                if (!seen.insert(keyOf(n[0], n[1])).second) continue;
                engine::Vec2 q = at(n[0], n[1]);
                float dx = q.x - centre.x, dy = q.y - centre.y;
                open.push({n[0], n[1], dx * dx + dy * dy});
            }
        }
        return found;
    };
    // A settled heap fills its chamber from the bottom up, a row at a time, as poured gems would.
    const int kNoLimit = 1 << 20;
    std::vector<Cell> found = search(settled ? 0 : kNoLimit);
    // Forty rows up (some 5 units) the search stops counting them; a chamber too small for the heap
    // then gets its points shared below.
    for (int rise = 1; settled && found.size() < std::size_t(count) && rise <= 41; ++rise)
        found = search(rise > 40 ? kNoLimit : rise);
    if (settled) {
        // Lowest rows first, each from the middle out: as the heap would lie once it has come to rest.
        auto lower = [&](const Cell& a, const Cell& b) {
            if (a.j != b.j) return a.j < b.j;
            float da = std::fabs(at(a.i, a.j).x - centre.x), db = std::fabs(at(b.i, b.j).x - centre.x);
            return da != db ? da < db : a.i < b.i;
        };
        std::sort(found.begin(), found.end(), lower);
    }
    if (found.size() > std::size_t(count)) found.resize(std::size_t(count));
    for (const Cell& c : found) out.points.push_back(at(c.i, c.j));
    out.roomy = int(out.points.size());
    if (out.points.empty()) out.points.push_back(centre);
    // No more room: the rest share the points found, a little apart, and push each other out.
    for (int k = out.roomy > 0 ? out.roomy : 1; int(out.points.size()) < count; ++k) {
        engine::Vec2 p = out.points[std::size_t(k % std::max(out.roomy, 1))];
        float turn = 2.399963f * float(k);  // golden angle: no two land on the same spot
        out.points.push_back(p + engine::Vec2{std::cos(turn), std::sin(turn)} * (0.5f * unitRadius));
    }
    return out;
}
