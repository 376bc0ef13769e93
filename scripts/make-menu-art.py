#!/usr/bin/env python3
"""Writes the menu's pictures (SVG) under assets/art/Images/Menu/: the menu background and logo
plaque, the world map (four world medallions, each locked, open and passed, and the path between
them lit up to the world reached), the level grid's tiles and plates, the hearts pictures and the
menu's buttons.

Drawn in the play scene's style (docs/art.md): flat shapes, soft gradients, thick dark outlines
#2b1d14, white icons; each world keeps its palette. No text: words come from the game's font.
Run from anywhere: python3 scripts/make-menu-art.py
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "Images", "Menu"))
INK = "#2b1d14"

# Per world: light, mid, dark, accent, and the sky behind its medallion.
WORLDS = {
    1: dict(light="#a8d86a", mid="#6fa842", dark="#3c6126", accent="#d6f0a8", sky1="#cfe8b4", sky2="#7fa86a", stone="#9aa695"),
    2: dict(light="#ffe08a", mid="#e8b14a", dark="#a86a1e", accent="#fff2c0", sky1="#ffe9b8", sky2="#f0a860", stone="#d9b27a"),
    3: dict(light="#bff0ff", mid="#5cc4ec", dark="#2a70b0", accent="#e8fbff", sky1="#e0f6ff", sky2="#7cc0e8", stone="#b8d4e4"),
    4: dict(light="#ff9a5a", mid="#e0553a", dark="#7a1f1a", accent="#ffd080", sky1="#5a3a3a", sky2="#2a1e20", stone="#6a5a58"),
}
GREY = dict(light="#c4c4c4", mid="#9a9a9a", dark="#5e5e5e", accent="#e0e0e0", sky1="#bdbdbd", sky2="#7a7a7a", stone="#a0a0a0")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"<defs>\n{defs}</defs>\n" if defs else "") + body + "</svg>\n")


def lin(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>\n')


def rad(id_, cx, cy, r, inner, outer, inner_op=1, outer_op=1):
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_op}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_op}"/></radialGradient>\n')


def write(rel, text):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    assert len(text) < 20000, rel
    print(path, len(text))


# ---- the world scenes inside the medallions (centre 120,120, radius about 92) ----

def scene(world, p):
    """The emblem of a world drawn in palette p, centred in a 240x240 medallion."""
    s = ""
    if world == 1:  # a mossy dungeon arch with vines
        s += f'<path d="M58 188V112C58 72 86 50 120 50S182 72 182 112V188Z" fill="{p["stone"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        s += f'<path d="M84 188V118C84 96 100 82 120 82S156 96 156 118V188Z" fill="{p["dark"]}" stroke="{INK}" stroke-width="5"/>\n'
        s += f'<path d="M70 96H96M144 96H170M66 140H84M156 140H174M96 62L104 76M144 62L136 76" stroke="{INK}" stroke-width="3" opacity="0.35"/>\n'
        s += f'<path d="M64 104C76 96 80 84 92 80C104 76 112 66 120 58C128 66 136 76 148 80C160 84 164 96 176 104" fill="none" stroke="{p["mid"]}" stroke-width="9" stroke-linecap="round"/>\n'
        for x, y in ((70, 118), (88, 86), (152, 86), (170, 118), (120, 62)):
            s += f'<ellipse cx="{x}" cy="{y}" rx="9" ry="6" fill="{p["light"]}" stroke="{INK}" stroke-width="3"/>\n'
        s += f'<path d="M74 120V150M166 120V158" stroke="{p["mid"]}" stroke-width="5" stroke-linecap="round"/>\n'
        s += f'<ellipse cx="120" cy="188" rx="70" ry="10" fill="{p["mid"]}" stroke="{INK}" stroke-width="4"/>\n'
    elif world == 2:  # a desert temple under the sun
        s += f'<circle cx="150" cy="78" r="26" fill="{p["accent"]}" stroke="{INK}" stroke-width="4"/>\n'
        s += f'<path d="M150 40V46M188 78H182M177 51L172 56M123 51L128 56" stroke="{p["accent"]}" stroke-width="5" stroke-linecap="round"/>\n'
        s += f'<path d="M40 188L120 84L200 188Z" fill="{p["mid"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        s += f'<path d="M120 84L200 188H140Z" fill="{p["dark"]}" opacity="0.45"/>\n'
        s += f'<path d="M72 146H168M90 122H150M56 168H184" stroke="{INK}" stroke-width="3" opacity="0.35"/>\n'
        s += f'<path d="M106 188V160C106 150 112 144 120 144S134 150 134 160V188Z" fill="{INK}" opacity="0.85"/>\n'
        s += f'<path d="M30 196C60 180 90 184 120 192S180 182 210 196Z" fill="{p["light"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    elif world == 3:  # an ice peak with icicles and a snowflake
        s += f'<path d="M36 190L96 86L122 118L150 70L206 190Z" fill="{p["mid"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        s += f'<path d="M96 86L82 112L96 106L108 118L122 118ZM150 70L136 98L150 92L160 104L170 100Z" fill="{p["accent"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        s += f'<path d="M150 70L206 190H162Z" fill="{p["dark"]}" opacity="0.35"/>\n'
        s += f'<g transform="translate(74 66)"><path d="M0 -18V18M-16 -9L16 9M-16 9L16 -9" stroke="{p["accent"]}" stroke-width="5" stroke-linecap="round"/>'
        s += f'<path d="M0 -18V18M-16 -9L16 9M-16 9L16 -9" stroke="{INK}" stroke-width="1.5" stroke-linecap="round" opacity="0.5"/></g>\n'
        s += f'<path d="M44 186H198" stroke="{INK}" stroke-width="4"/>\n'
        for x, l in ((70, 16), (92, 24), (118, 14), (146, 22), (172, 16)):
            s += f'<path d="M{x - 6} 188L{x} {188 + l}L{x + 6} 188Z" fill="{p["light"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    else:  # a volcano with lava running down
        s += f'<path d="M30 192L92 92H148L210 192Z" fill="{p["stone"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        s += f'<path d="M120 92L210 192H160Z" fill="{INK}" opacity="0.3"/>\n'
        s += f'<path d="M92 92C100 104 110 100 112 116C114 132 100 140 104 160C106 174 96 184 92 192H112C118 176 124 168 122 150C120 132 132 124 130 108C128 98 140 96 148 92Z" fill="{p["mid"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
        s += f'<ellipse cx="120" cy="92" rx="30" ry="9" fill="{p["accent"]}" stroke="{INK}" stroke-width="4"/>\n'
        s += f'<path d="M104 74C96 58 110 50 106 36M130 72C140 60 128 48 138 34" fill="none" stroke="{p["light"]}" stroke-width="7" stroke-linecap="round"/>\n'
        s += f'<circle cx="86" cy="60" r="7" fill="{p["light"]}" stroke="{INK}" stroke-width="3"/><circle cx="158" cy="52" r="5" fill="{p["accent"]}" stroke="{INK}" stroke-width="3"/>\n'
    return s


def padlock(x, y, k=1.0):
    return (f'<g transform="translate({x} {y}) scale({k})">'
            f'<path d="M-16 -8V-20C-16 -32 -8 -38 0 -38S16 -32 16 -20V-8" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M-16 -8V-20C-16 -32 -8 -38 0 -38S16 -32 16 -20V-8" fill="none" stroke="#d8dde2" stroke-width="6" stroke-linecap="round"/>'
            f'<rect x="-26" y="-10" width="52" height="42" rx="9" fill="#f3c34a" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="0" cy="6" r="6" fill="{INK}"/><path d="M0 8V20" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M-18 -2H6" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.5"/></g>\n')


def star(x, y, r, fill="#ffd43a", line=5):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        pts.append(f"{x + rr * math.cos(a):.1f} {y + rr * math.sin(a):.1f}")
    return f'<path d="M{"L".join(pts)}Z" fill="{fill}" stroke="{INK}" stroke-width="{line}" stroke-linejoin="round"/>\n'


def medallion(world, kind):
    p = GREY if kind == "off" else WORLDS[world]
    defs = rad("sky", 110, 90, 120, p["sky1"], p["sky2"])
    defs += rad("glow", 120, 120, 120, "#fff4b0", "#ffd43a", 0.9, 0)
    body = ""
    if kind == "open":
        body += '<circle cx="120" cy="120" r="118" fill="url(#glow)"/>\n'
    body += f'<circle cx="120" cy="126" r="96" fill="{INK}" opacity="0.3"/>\n'
    ring = "#ffd43a" if kind != "off" else "#b0b0b0"
    body += f'<circle cx="120" cy="120" r="96" fill="{ring}" stroke="{INK}" stroke-width="6"/>\n'
    body += f'<circle cx="120" cy="120" r="82" fill="url(#sky)" stroke="{INK}" stroke-width="5"/>\n'
    body += scene(world, p)
    # The medallion's glass: a soft shine over the scene.
    body += '<path d="M52 92C60 64 86 44 118 42" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.45"/>\n'
    body += f'<circle cx="120" cy="120" r="82" fill="none" stroke="{INK}" stroke-width="5"/>\n'
    if kind == "off":
        body += '<circle cx="120" cy="120" r="82" fill="#3a3a3a" opacity="0.35"/>\n'
        body += padlock(120, 128, 1.5)
    elif kind == "on":
        body += star(188, 192, 34)
        body += '<path d="M176 192L186 202L202 182" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>\n'
    else:
        for x, y, r in ((28, 58, 14), (212, 66, 16), (24, 184, 11), (216, 178, 12)):
            body += star(x, y, r, "#fff4b0", 3)
    return svg(240, 240, body, defs)


# ---- the map: the winding path between the four medallions ----

MAP_POINTS = [(190, 660), (530, 470), (190, 280), (530, 90)]  # medallion centres in the 720x800 path picture


def segment(a, b):
    (x1, y1), (x2, y2) = a, b
    my = (y1 + y2) / 2
    return f"M{x1} {y1}C{x1} {my - 10} {x2} {my + 10} {x2} {y2}"


def path_mask(k):
    """The path with the segments up to world k lit; k = 5: every world passed."""
    body = ""
    for i in range(3):
        d = segment(MAP_POINTS[i], MAP_POINTS[i + 1])
        lit = i + 2 <= k
        body += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round" opacity="0.35"/>\n'
        body += f'<path d="{d}" fill="none" stroke="{"#e8b14a" if lit else "#6a5a4a"}" stroke-width="24" stroke-linecap="round"/>\n'
        body += (f'<path d="{d}" fill="none" stroke="{"#fff2b0" if lit else "#9a8a78"}" stroke-width="7" '
                 f'stroke-linecap="round" stroke-dasharray="4 26"/>\n')
    # The flag at the end once everything is passed.
    if k >= 5:
        body += f'<path d="M636 120V20" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
        body += f'<path d="M640 22L690 38L640 56Z" fill="#e0553a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        body += star(600, 150, 16) + star(676, 150, 16)
    return svg(720, 800, body)


def map_background():
    defs = lin("sky", "#3a4a6a", "#1e2436") + rad("light", 360, 640, 520, "#f4e2b0", "#c9a870", 0.95, 0.9)
    body = '<rect width="720" height="1280" fill="url(#sky)"/>\n'
    body += f'<rect x="20" y="190" width="680" height="1000" rx="40" fill="url(#light)" stroke="{INK}" stroke-width="8"/>\n'
    body += '<rect x="38" y="208" width="644" height="964" rx="28" fill="none" stroke="#fff6d8" stroke-width="4" opacity="0.7"/>\n'
    # Parchment marks: hills, trees and waves drawn faintly.
    for x, y in ((90, 300), (620, 620), (110, 880), (600, 1080), (360, 240)):
        body += f'<path d="M{x - 40} {y}C{x - 20} {y - 30} {x + 20} {y - 30} {x + 40} {y}" fill="none" stroke="#9a7a4a" stroke-width="5" stroke-linecap="round" opacity="0.5"/>\n'
    for x, y in ((640, 300), (80, 560), (640, 900), (360, 1120)):
        body += f'<path d="M{x} {y}L{x - 16} {y + 30}H{x + 16}Z" fill="#7a9a4a" stroke="#6a5a3a" stroke-width="3" opacity="0.6"/>\n'
    body += '<path d="M290 660C310 650 330 670 350 660S390 650 410 660M300 690C320 680 340 700 360 690" fill="none" stroke="#6a8aa8" stroke-width="4" stroke-linecap="round" opacity="0.5"/>\n'
    # A compass rose in the corner.
    body += f'<g transform="translate(610 1100)" opacity="0.65"><circle r="40" fill="none" stroke="#7a5a30" stroke-width="4"/>'
    body += '<path d="M0 -52L10 0L0 52L-10 0Z" fill="#7a5a30"/><path d="M-52 0L0 -10L52 0L0 10Z" fill="#a8865a"/></g>\n'
    return svg(720, 1280, body, defs)


# ---- the menu ----

def menu_background():
    defs = lin("wall", "#2e3a4e", "#171b26") + rad("torch1", 110, 520, 200, "#ffb24a", "#ffb24a", 0.45, 0)
    defs += rad("torch2", 610, 520, 200, "#ffb24a", "#ffb24a", 0.45, 0) + lin("floor", "#4a3a2e", "#2a2018")
    defs += rad("hall", 360, 700, 420, "#5a6a84", "#2e3a4e", 0.8, 0)
    # Glows are shapes of their own size, not screen-wide layers: the rasteriser pays for every pixel
    # a gradient covers.
    body = '<rect width="720" height="1280" fill="url(#wall)"/>\n<ellipse cx="360" cy="700" rx="420" ry="420" fill="url(#hall)"/>\n'
    # Stone courses on the back wall.
    for row in range(14):
        y = 120 + row * 70
        off = 0 if row % 2 == 0 else 60
        body += f'<path d="M0 {y}H720" stroke="#111520" stroke-width="3" opacity="0.45"/>\n'
        body += "".join(f'<path d="M{x} {y}V{y + 70}" stroke="#111520" stroke-width="3" opacity="0.35"/>' for x in range(off, 721, 120)) + "\n"
    # Pillars at both edges and the torches on them.
    for x in (0, 620):
        body += f'<rect x="{x}" y="0" width="100" height="1280" fill="#4a5468" stroke="{INK}" stroke-width="6"/>\n'
        body += f'<rect x="{x + 14}" y="0" width="16" height="1280" fill="#ffffff" opacity="0.08"/>\n'
        body += "".join(f'<path d="M{x} {y}H{x + 100}" stroke="{INK}" stroke-width="3" opacity="0.5"/>' for y in range(80, 1280, 160)) + "\n"
    body += '<circle cx="110" cy="520" r="200" fill="url(#torch1)"/><circle cx="610" cy="520" r="200" fill="url(#torch2)"/>\n'
    for x in (110, 610):
        body += f'<path d="M{x - 16} 560H{x + 16}L{x + 8} 600H{x - 8}Z" fill="#6a4a2e" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        body += f'<path d="M{x} 500C{x + 22} 526 {x + 18} 556 {x} 560C{x - 18} 556 {x - 22} 526 {x} 500Z" fill="#ffb24a" stroke="{INK}" stroke-width="4"/>\n'
        body += f'<path d="M{x} 524C{x + 10} 536 {x + 8} 552 {x} 554C{x - 8} 552 {x - 10} 536 {x} 524Z" fill="#fff2b0"/>\n'
    # Vines hanging from the top, moss on the floor.
    body += '<path d="M140 0C150 60 126 100 140 160M200 0C196 40 214 70 204 110M560 0C570 50 548 90 566 150" fill="none" stroke="#4f8030" stroke-width="9" stroke-linecap="round"/>\n'
    for x, y in ((140, 80), (138, 150), (206, 60), (566, 70), (560, 130)):
        body += f'<ellipse cx="{x}" cy="{y}" rx="11" ry="7" fill="#8cc152" stroke="{INK}" stroke-width="3"/>\n'
    body += f'<rect x="0" y="1120" width="720" height="160" fill="url(#floor)" stroke="{INK}" stroke-width="6"/>\n'
    body += "".join(f'<path d="M{x} 1120V1280" stroke="{INK}" stroke-width="3" opacity="0.4"/>' for x in range(90, 720, 180)) + "\n"
    body += '<path d="M0 1124C80 1108 160 1132 240 1116S400 1130 480 1114S640 1128 720 1116V1130H0Z" fill="#6fa842" stroke="#2b1d14" stroke-width="4"/>\n'
    return svg(720, 1280, body, defs)


def logo_plaque():
    defs = lin("face", "#ffdf6a", "#e2921a") + lin("rib", "#e0553a", "#9a2a1e")
    body = f'<path d="M70 120H10L40 160L10 200H110Z" fill="url(#rib)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<path d="M530 120H590L560 160L590 200H490Z" fill="url(#rib)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<rect x="50" y="60" width="500" height="130" rx="36" fill="#2b1d14" opacity="0.3" transform="translate(0 8)"/>\n'
    body += f'<rect x="50" y="60" width="500" height="130" rx="36" fill="url(#face)" stroke="{INK}" stroke-width="7"/>\n'
    body += '<rect x="64" y="72" width="472" height="106" rx="26" fill="none" stroke="#fff2b0" stroke-width="4" opacity="0.8"/>\n'
    body += '<path d="M84 80H516" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>\n'
    # The pin and the droplet above the plaque.
    body += f'<rect x="170" y="26" width="230" height="22" rx="8" fill="#c9d2da" stroke="{INK}" stroke-width="5"/>\n'
    body += f'<circle cx="420" cy="37" r="20" fill="none" stroke="{INK}" stroke-width="12"/><circle cx="420" cy="37" r="20" fill="none" stroke="#f3c34a" stroke-width="6"/>\n'
    body += f'<path d="M190 4C200 18 204 24 204 30C204 38 198 42 190 42S176 38 176 30C176 24 180 18 190 4Z" fill="#4ab0f0" stroke="{INK}" stroke-width="4" transform="translate(-40 0)"/>\n'
    return svg(600, 220, body, defs)


def round_button(name, top, bottom, icon, size=120):
    defs = lin("body", top, bottom)
    c = size / 2
    r = c - 7
    body = f'<circle cx="{c}" cy="{c + 6}" r="{r}" fill="{INK}" opacity="0.3"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#body)" stroke="{INK}" stroke-width="6"/>\n'
    body += f'<path d="M{c - r + 16} {c - 8}C{c - r + 18} {c - r + 16} {c - 20} {c - r + 4} {c} {c - r + 4}S{c + r - 18} {c - r + 16} {c + r - 16} {c - 8}C{c + 20} {c - 18} {c - 20} {c - 18} {c - r + 16} {c - 8}Z" fill="#ffffff" opacity="0.25"/>\n'
    body += f'<g transform="translate({c} {c}) scale({size / 120})">{icon}</g>\n'
    write(name, svg(size, size, body, defs))


def wide_button(name, top, bottom, rim, icon="", w=300, h=110):
    defs = lin("body", top, bottom)
    body = f'<rect x="5" y="13" width="{w - 10}" height="{h - 18}" rx="{(h - 18) / 2 - 6}" fill="{INK}" opacity="0.3"/>\n'
    body += f'<rect x="5" y="5" width="{w - 10}" height="{h - 18}" rx="{(h - 18) / 2 - 6}" fill="url(#body)" stroke="{INK}" stroke-width="6"/>\n'
    body += f'<rect x="16" y="15" width="{w - 32}" height="{h - 38}" rx="{(h - 38) / 2 - 4}" fill="none" stroke="{rim}" stroke-width="3" opacity="0.7"/>\n'
    body += f'<rect x="26" y="14" width="{w - 52}" height="{(h - 18) * 0.3:.0f}" rx="14" fill="#ffffff" opacity="0.25"/>\n'
    if icon:
        body += f'<g transform="translate(62 {(h - 8) / 2:.0f})">{icon}</g>\n'
    write(name, svg(w, h, body, defs))


HEART = "M0 26C-18 14 -27 4 -27 -8C-27 -18 -20 -24 -12 -24C-6 -24 -2 -21 0 -16C2 -21 6 -24 12 -24C20 -24 27 -18 27 -8C27 4 18 14 0 26Z"


def heart(fill_top, fill_bottom, id_="hg", k=1.0, x=0, y=0):
    return (lin(id_, fill_top, fill_bottom),
            f'<g transform="translate({x} {y}) scale({k})"><path d="{HEART}" fill="url(#{id_})" stroke="{INK}" stroke-width="{5 / k:.1f}" stroke-linejoin="round"/>'
            f'<path d="M-18 -9C-18 -14 -15 -17 -11 -17" fill="none" stroke="#ffffff" stroke-width="{4 / k:.1f}" stroke-linecap="round" opacity="0.85"/></g>\n')


def free_heart(on):
    d1, h = heart("#ff7a8a", "#d6263e", "hg", 2.6, 110, 104) if on else heart("#c8c8c8", "#8a8a8a", "hg", 2.6, 110, 104)
    defs = d1 + rad("glow", 110, 110, 110, "#fff4b0", "#ffd43a", 0.85 if on else 0, 0)
    body = '<circle cx="110" cy="110" r="108" fill="url(#glow)"/>\n' + h
    if on:  # a gift ribbon round the heart, and sparkles
        body += f'<path d="M110 44V172M44 96H176" stroke="{INK}" stroke-width="16" opacity="0.9"/><path d="M110 44V172M44 96H176" stroke="#ffd43a" stroke-width="9"/>\n'
        body += f'<path d="M110 52C96 28 74 30 78 46S104 54 110 52C116 54 138 62 142 46S124 28 110 52Z" fill="#ffd43a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        body += star(30, 40, 14, "#fff4b0", 3) + star(192, 56, 16, "#fff4b0", 3) + star(190, 170, 12, "#fff4b0", 3)
    else:  # an hourglass: the heart comes back later
        body += f'<g transform="translate(156 160)"><circle r="34" fill="#f4e2b0" stroke="{INK}" stroke-width="5"/>'
        body += f'<path d="M-14 -20H14L0 0L14 20H-14L0 0Z" fill="#e8b14a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        body += f'<path d="M-18 -22H18M-18 22H18" stroke="{INK}" stroke-width="5" stroke-linecap="round"/></g>\n'
    return svg(220, 220, body, defs)


def out_of_hearts():
    d1, h = heart("#c8c8c8", "#8a8a8a", "hg", 3.2, 120, 104)
    defs = d1
    body = h
    body += f'<path d="M120 40L108 80L128 104L112 140L120 186" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>\n'
    body += f'<g transform="translate(190 160)"><circle r="40" fill="#fff6d8" stroke="{INK}" stroke-width="6"/>'
    body += f'<path d="M0 -24V0L16 10" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
    body += '<path d="M-28 -14A30 30 0 0 1 -8 -28" fill="none" stroke="#e0553a" stroke-width="5" stroke-linecap="round"/></g>\n'
    return svg(240, 210, body, defs)


def panel():
    defs = lin("frame", "#c98a4a", "#7a4a22") + lin("rib", "#e0553a", "#9a2a1e") + lin("cream", "#fff8e6", "#f0dcb0")
    body = f'<rect x="10" y="56" width="600" height="630" rx="44" fill="{INK}" opacity="0.35" transform="translate(0 10)"/>\n'
    body += f'<rect x="10" y="56" width="600" height="630" rx="44" fill="url(#frame)" stroke="{INK}" stroke-width="8"/>\n'
    body += f'<rect x="36" y="120" width="548" height="540" rx="30" fill="url(#cream)" stroke="{INK}" stroke-width="6"/>\n'
    body += '<path d="M40 70H580" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.3"/>\n'
    for x, y in ((34, 80), (586, 80), (34, 664), (586, 664)):
        body += f'<circle cx="{x}" cy="{y}" r="9" fill="#f3c34a" stroke="{INK}" stroke-width="4"/>\n'
    # The title ribbon across the top.
    body += f'<path d="M60 40H10L36 76L10 112H80ZM560 40H610L584 76L610 112H540Z" fill="#9a2a1e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<rect x="50" y="10" width="520" height="104" rx="22" fill="url(#rib)" stroke="{INK}" stroke-width="7"/>\n'
    body += '<path d="M70 24H550" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.35"/>\n'
    return svg(620, 700, body, defs)


def tile(world, open_):
    p = WORLDS[world] if open_ else GREY
    defs = lin("face", p["light"], p["dark"] if not open_ else p["mid"])
    body = f'<rect x="6" y="14" width="138" height="130" rx="28" fill="{INK}" opacity="0.3"/>\n'
    body += f'<rect x="6" y="6" width="138" height="130" rx="28" fill="url(#face)" stroke="{INK}" stroke-width="6"/>\n'
    body += f'<rect x="16" y="16" width="118" height="110" rx="20" fill="none" stroke="{p["accent"]}" stroke-width="3" opacity="0.8"/>\n'
    body += '<rect x="22" y="14" width="106" height="30" rx="14" fill="#ffffff" opacity="0.25"/>\n'
    if open_:
        body += star(75, 136, 20, "#ffd43a", 4)
    else:
        body += padlock(112, 112, 0.62)
    return svg(150, 150, body, defs)


def plate(world):
    p = WORLDS[world]
    defs = lin("face", p["mid"], p["dark"])
    body = f'<rect x="6" y="14" width="608" height="128" rx="30" fill="{INK}" opacity="0.3"/>\n'
    body += f'<rect x="6" y="6" width="608" height="128" rx="30" fill="url(#face)" stroke="{INK}" stroke-width="6" opacity="0.95"/>\n'
    body += f'<rect x="18" y="18" width="584" height="104" rx="20" fill="none" stroke="{p["accent"]}" stroke-width="3" opacity="0.7"/>\n'
    return svg(620, 150, body, defs)


def pill():
    body = f'<rect x="4" y="4" width="212" height="68" rx="34" fill="#120e0a" opacity="0.55" stroke="{INK}" stroke-width="5"/>\n'
    body += '<rect x="14" y="12" width="192" height="16" rx="8" fill="#ffffff" opacity="0.12"/>\n'
    return svg(220, 76, body)


def badge():
    defs = lin("b", "#ff6a5a", "#c8201e")
    body = f'<circle cx="26" cy="26" r="21" fill="url(#b)" stroke="{INK}" stroke-width="5"/><circle cx="26" cy="26" r="15" fill="none" stroke="#ffffff" stroke-width="2.5" opacity="0.7"/>\n'
    return svg(52, 52, body, defs)


def shade():
    return svg(8, 8, '<rect width="8" height="8" fill="#0c0a08" opacity="0.72"/>\n')


GEAR = ("<path d='M-8 -34H8L11 -24L20 -20L30 -26L41 -15L35 -5L38 4L48 8V24' fill='none'/>")


def gear_icon():
    import math
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = 34 if i % 2 == 0 else 26
        for da in (-0.16, 0.16):
            pts.append(f"{r * math.cos(a + da):.1f} {r * math.sin(a + da):.1f}")
    return (f'<path d="M{"L".join(pts)}Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle r="11" fill="#6a7a8a" stroke="{INK}" stroke-width="5"/>')


def main():
    for w in range(1, 5):
        for kind in ("open", "on", "off"):
            write(f"worldsMenu/mundo_{kind}_{w}", medallion(w, kind))
        write(f"worldsMenu/base_abierto_{w}", tile(w, True))
        write(f"worldsMenu/base_cerrado_{w}", tile(w, False))
        write(f"worldsMenu/base_{w}", plate(w))
    for k in range(1, 6):
        write(f"worldsMenu/camino_mask{k}", path_mask(k))
    write("worldsMenu/bg_map", map_background())
    write("bg_menu", menu_background())
    write("logo", logo_plaque())
    write("panel", panel())
    write("pill", pill())
    write("badge", badge())
    write("shade", shade())
    write("Store/img_free_vidas_on", free_heart(True))
    write("Store/img_free_vidas_off", free_heart(False))
    write("Hearts/out_of_hearts", out_of_hearts())
    _, small = heart("#ff7a8a", "#d6263e", "hg", 1.0)
    round_button("btn_settings", "#9ab0c4", "#4a6078", gear_icon())
    round_button("btn_close", "#ff7a6a", "#c8301e",
                 f'<path d="M-20 -20L20 20M20 -20L-20 20" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
                 '<path d="M-20 -20L20 20M20 -20L-20 20" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>', 96)
    round_button("btn_back", "#74c8ff", "#2a70cc",
                 f'<path d="M22 0H-18M-2 -20L-22 0L-2 20" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
                 '<path d="M22 0H-18M-2 -20L-22 0L-2 20" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>', 96)
    arrow = (f'<path d="M-12 -24L14 0L-12 24Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    round_button("btn_page_next", "#ffc24a", "#e0701a", arrow, 110)
    round_button("btn_page_prev", "#ffc24a", "#e0701a", f'<g transform="scale(-1 1)">{arrow}</g>', 110)
    round_button("btn_hearts", "#ff9aa6", "#d6263e",
                 f'<path d="{HEART}" fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>', 96)
    round_button("btn_gift", "#c08aff", "#7a3ad0",
                 f'<rect x="-26" y="-8" width="52" height="34" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
                 f'<rect x="-30" y="-20" width="60" height="14" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
                 '<path d="M0 -20V26" stroke="#e0553a" stroke-width="8"/>')
    round_button("btn_skins", "#8ae0a0", "#2a9a50",
                 f'<path d="M-30 -16L-12 -28H12L30 -16L22 0L14 -4V28H-14V-4L-22 0Z" fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    play = f'<path d="M-16 -26L26 0L-16 26Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    wide_button("btn_play", "#9be86a", "#3f9a2a", "#e0ffc0", play, 380, 140)
    dice = (f'<rect x="-24" y="-24" width="48" height="48" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="-11" cy="-11" r="5" fill="{INK}"/><circle cx="11" cy="11" r="5" fill="{INK}"/><circle r="5" fill="{INK}"/>')
    wide_button("btn_arcade", "#c08aff", "#6a2ac0", "#ecd8ff", dice, 320, 116)
    wide_button("btn_green", "#9be86a", "#3f9a2a", "#e0ffc0", "", 240, 104)
    wide_button("btn_red", "#ff8a7a", "#c8301e", "#ffd8d0", "", 240, 104)
    video = (f'<rect x="-28" y="-17" width="36" height="34" rx="7" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M8 -4L28 -16V16L8 4Z" fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    wide_button("btn_video", "#ffdf6a", "#e2921a", "#fff2b0", video, 320, 110)


if __name__ == "__main__":
    main()
