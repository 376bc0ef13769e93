#!/usr/bin/env python3
"""Writes the four worlds' wall stones, assets/art/Images/InGame/Walls/stone_<world>.svg.

Each is a 160 x 160 px tile of masonry in running bond (four courses of 40 px, blocks of 80 px,
every other course shifted by half a block) that repeats seamlessly: blocks cut by the tile's
edge are drawn on both sides. Each block has its own shade, a lit top-left lip, a shaded
bottom-right lip and a few pits; the mortar is dark. Deterministic, so a rerun writes the same files.
"""
import os
import random

TILE, COURSE, BLOCK = 160, 40, 80

WORLDS = {
    # mortar, block shades, lip light, lip shadow, pit colour, extra detail
    1: ("#2c2f27", ["#7d8476", "#737a6b", "#868c7c", "#6c7464"], "#a9b19b", "#4a5044", "#565d4f", "moss"),
    2: ("#4a3420", ["#c89a5f", "#bd8f55", "#d2a56a", "#b3854c"], "#ecc994", "#8a6336", "#9c7444", None),
    3: ("#1f3347", ["#8fb5cf", "#84aac6", "#9cc1d9", "#7aa0bd"], "#d8efff", "#577a99", "#6b90ae", "frost"),
    4: ("#160d0c", ["#4a4040", "#423939", "#524746", "#3b3333"], "#6f6361", "#241d1d", "#2c2424", "ember"),
}


def block(out, x, y, w, h, fill, light, shadow):
    r = 5
    out.append(f'<rect x="{x + 2}" y="{y + 2}" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{fill}"/>')
    # the lit lip along the top and the left, the shaded one along the bottom and the right
    out.append(f'<path d="M{x + 3} {y + h - 6} L{x + 3} {y + 3 + r} Q{x + 3} {y + 3} {x + 3 + r} {y + 3} '
               f'L{x + w - 6} {y + 3}" fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round"/>')
    out.append(f'<path d="M{x + 6} {y + h - 3} L{x + w - 3 - r} {y + h - 3} Q{x + w - 3} {y + h - 3} '
               f'{x + w - 3} {y + h - 3 - r} L{x + w - 3} {y + 6}" fill="none" stroke="{shadow}" '
               f'stroke-width="3" stroke-linecap="round"/>')


def tile(world):
    mortar, shades, light, shadow, pit, extra = WORLDS[world]
    rnd = random.Random(world * 7919)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{TILE}" height="{TILE}" viewBox="0 0 {TILE} {TILE}">',
           f'<rect width="{TILE}" height="{TILE}" fill="{mortar}"/>']
    details = []
    for row in range(TILE // COURSE):
        y = row * COURSE
        shift = (BLOCK // 2) if row % 2 else 0
        xs = range(-BLOCK + shift, TILE + BLOCK, BLOCK)
        for i, x in enumerate(xs):
            if x >= TILE or x + BLOCK <= 0:
                continue
            # one shade per block, the same on both sides of the wrap
            key = ((x % TILE) // BLOCK + row * 3) % len(shades)
            block(out, x, y, BLOCK, COURSE, shades[key], light, shadow)
            seeded = random.Random(world * 1000 + row * 10 + (x % TILE))
            for _ in range(3):
                px = x + seeded.randint(10, BLOCK - 10)
                py = y + seeded.randint(9, COURSE - 9)
                for cx in (px, px - TILE, px + TILE):
                    if -4 < cx < TILE + 4:
                        details.append(f'<circle cx="{cx}" cy="{py}" r="{seeded.choice([1.5, 2, 2.5])}" '
                                       f'fill="{pit}"/>')
            if extra and seeded.random() < 0.35:
                px = x + seeded.randint(8, BLOCK - 30)
                for cx in (px, px - TILE, px + TILE):
                    if -30 < cx < TILE + 4:
                        if extra == "moss":
                            details.append(f'<path d="M{cx} {y + 4} q10 7 22 0 q-4 6 -11 7 q-8 0 -11 -7z" '
                                           f'fill="#5f8a3c" opacity="0.85"/>')
                        elif extra == "frost":
                            details.append(f'<path d="M{cx} {y + 4} h22 l-4 5 l-3 -2 l-4 6 l-3 -5 l-4 3z" '
                                           f'fill="#f2fbff" opacity="0.8"/>')
                        else:
                            details.append(f'<path d="M{cx} {y + COURSE - 12} l7 -5 l5 3 l8 -7" fill="none" '
                                           f'stroke="#e2531c" stroke-width="2" stroke-linecap="round" opacity="0.9"/>')
    rnd.shuffle(details)
    out.extend(details)
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "assets", "art", "Images", "InGame", "Walls")
    os.makedirs(folder, exist_ok=True)
    for world in WORLDS:
        with open(os.path.join(folder, f"stone_{world}.svg"), "w") as f:
            f.write(tile(world))


if __name__ == "__main__":
    main()
