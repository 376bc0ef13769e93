#!/usr/bin/env python3
"""Writes assets/tiled/: for each game template the levels place, a Tiled object template
(<Name>.tj) showing its picture, a one-tile tileset (<Name>.tsj) and the picture (<Name>.png).

The pictures are drawn from the game's own SVGs (sprites, skeleton parts in their setup pose,
the wall stone) at 100 px a unit, as the levels are laid out, and rasterised by rsvg-convert
(Debian's librsvg2-bin). Templates that a level sizes by a rectangle (walls, pins, stones,
floors, magma) are aligned by their top-left corner, so Tiled stretches the picture over the
rectangle; the others mark a point: their picture's anchor (its centre, or the bottom middle for
characters standing on their feet) is where the game puts the object.

Run it after changing a template's art:  scripts/make-tiled-templates.py
"""
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "tiled")
PPU = 100  # Tiled pixels a world unit

# Rectangle templates: (template, picture maker). Point templates: (template, anchor).
RECTANGLES = ["Wall", "Pin", "Stone", "ForceGround", "ForceMagma"]
POINTS = {
    "PinHero": "bottom", "Hostage": "bottom", "EnemyMelee": "bottom", "EnemyRange": "bottom",
    "EnemyMonster": "bottom", "Chest": "center", "Saw": "center", "Sword": "center", "GemHeap": "center",
    "LavaHeap": "center", "WaterHeap": "center", "GasHeap": "center", "Rope": "top",
    "ForceHero": "center", "ForceGoblin": "center", "ForcePrincess": "center", "ForceChest": "center",
    "ForceSword": "center", "ForceCoin": "center", "ForceRock": "center", "ForceWeight": "center",
    "ForceToxicCloud": "center",
}


def load(rel):
    with open(os.path.join(ASSETS, rel)) as f:
        return json.load(f)


def svg_size(path):
    with open(path) as f:
        head = f.read(400)
    def attr(name):
        at = head.index(f' {name}="') + len(name) + 3
        return float(head[at:head.index('"', at)].replace("px", ""))
    return attr("width"), attr("height")


class Canvas:
    """Pictures placed in world units around the template's origin, y up."""

    def __init__(self, work):
        self.work = work
        self.items = []  # (svg snippet, bounds)
        self.pngs = {}

    def png(self, resource, w, h):
        key = (resource, round(w), round(h))
        if key not in self.pngs:
            src = os.path.join(ASSETS, "art", resource + ".svg")
            dst = os.path.join(self.work, f"p{len(self.pngs)}.png")
            subprocess.run(["rsvg-convert", "-w", str(max(1, round(w * 2))), "-h", str(max(1, round(h * 2))),
                            src, "-o", dst], check=True)
            self.pngs[key] = dst
        return self.pngs[key]

    def image(self, resource, matrix, w, h):
        """A picture w x h units centred on the origin of `matrix` (a, b, c, d, e, f), world units."""
        href = self.png(resource, w * PPU, h * PPU)
        a, b, c, d, e, f = matrix
        corners = [(a * x + c * y + e, b * x + d * y + f) for x in (-w / 2, w / 2) for y in (-h / 2, h / 2)]
        # SVG's y runs down: flip the world's y.
        m = (a, -b, -c, d, e * PPU, -f * PPU)
        self.items.append((f'<image transform="matrix({m[0]:.5f} {m[1]:.5f} {m[2]:.5f} {m[3]:.5f} {m[4]:.3f} '
                           f'{m[5]:.3f})" x="{-w / 2 * PPU:.3f}" y="{-h / 2 * PPU:.3f}" width="{w * PPU:.3f}" '
                           f'height="{h * PPU:.3f}" xlink:href="{href}"/>', corners))

    def shape(self, snippet, corners):
        self.items.append((snippet, corners))


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def local(x=0, y=0, rot=0, sx=1, sy=1):
    r = math.radians(rot)
    return (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, x, y)


def skeleton(canvas, data, m):
    sk = load(data + ".json")
    world = {}
    for bone in sk["bones"]:
        mine = local(bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0), bone.get("scaleX", 1),
                     bone.get("scaleY", 1))
        parent = world.get(bone.get("parent"), m)
        world[bone["name"]] = mul(parent, mine)
    skins = sk["skins"] if isinstance(sk["skins"], list) else [{"name": k, "attachments": v} for k, v in sk["skins"].items()]
    attachments = next((s["attachments"] for s in skins if s["name"] == "default"), {})
    for slot in sk["slots"]:
        name = slot.get("attachment")
        att = attachments.get(slot["name"], {}).get(name) if name else None
        if not att or "image" not in att:
            continue
        am = mul(world[slot["bone"]], local(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                             att.get("scaleX", 1), att.get("scaleY", 1)))
        canvas.image(att["image"], am, att["width"], att["height"])


def heap(canvas, comps):
    spawn = next(c for c in comps if c["type"] == "SpawnObject")
    kind = spawn.get("_spawnType")
    if kind == "GEMS":
        for i, (x, y) in enumerate([(-0.3, -0.1), (-0.1, -0.1), (0.1, -0.1), (0.3, -0.1), (-0.2, 0.08), (0, 0.08),
                                    (0.2, 0.08), (-0.1, 0.26), (0.1, 0.26), (0, 0.44)]):
            gem = ["gem_red", "gem_blue", "gem_green"][i % 3]
            canvas.image("Images/InGame/Hazards/" + gem, local(x, y - 0.1), 0.26, 0.26)
        return
    fluid = next(c for c in comps if c["type"] == "FluidRenderer")
    outer, inner = fluid["outerColor"][:7], fluid["innerColor"][:7]
    w, h = (1.2, 0.7) if kind != "GAS" else (1.2, 0.9)
    rx, ry = w / 2 * PPU, h / 2 * PPU
    opacity = 0.9 if kind != "GAS" else 0.75
    canvas.shape(f'<ellipse cx="0" cy="0" rx="{rx}" ry="{ry}" fill="{outer}" fill-opacity="{opacity}" '
                 f'stroke="#2b1d14" stroke-width="3"/>'
                 f'<ellipse cx="0" cy="{ry * 0.12}" rx="{rx * 0.78}" ry="{ry * 0.7}" fill="{inner}" fill-opacity="{opacity}"/>'
                 f'<ellipse cx="{-rx * 0.35}" cy="{-ry * 0.45}" rx="{rx * 0.25}" ry="{ry * 0.13}" fill="#ffffff" '
                 f'fill-opacity="0.55"/>', [(-w / 2, -h / 2), (w / 2, h / 2)])


def node(canvas, n, m):
    if n.get("active", True) is False:
        return
    pos, rot, scale = n.get("position", [0, 0]), n.get("rotation", 0), n.get("scale", [1, 1])
    m = mul(m, local(pos[0], pos[1], rot, scale[0], scale[1]))
    comps = n.get("components", [])
    types = {c["type"] for c in comps}
    if "SpawnObject" in types:
        heap(canvas, comps)
    for c in comps:
        if c["type"] == "SpriteRenderer" and c.get("spritePath"):
            w, h = svg_size(os.path.join(ASSETS, "art", c["spritePath"] + ".svg"))
            size = c.get("size")
            if size and size[0] and size[1]:
                w, h = size[0] * PPU, size[1] * PPU
            canvas.image(c["spritePath"], m, w / PPU, h / PPU)
        if c["type"] == "SkeletonAnimation":
            skeleton(canvas, c["skeletonData"], m)
    for child in n.get("children", []):
        node(canvas, child, m)


def point_picture(name, anchor, work):
    canvas = Canvas(work)
    node(canvas, load(f"prefabs/{name}.json"), local())
    xs = [x for _, cs in canvas.items for x, _ in cs]
    ys = [y for _, cs in canvas.items for _, y in cs]
    # The anchor must be the object's origin: centre the picture on it (or stand it on it).
    half_w = max(abs(min(xs)), abs(max(xs))) * PPU + 2
    if anchor == "center":
        half_h = max(abs(min(ys)), abs(max(ys))) * PPU + 2
        top, height = -half_h, 2 * half_h
    elif anchor == "bottom":
        top, height = -max(ys) * PPU - 2, max(ys) * PPU + 2
    else:  # top: hangs from the origin
        top, height = 0 - 2, -min(ys) * PPU + 4
        top = -2
    w, h = math.ceil(2 * half_w), math.ceil(height)
    body = "".join(s for s, _ in canvas.items)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
            f'height="{h}" viewBox="{-w / 2} {top if anchor != "top" else -2} {w} {h}">{body}</svg>', w, h)


def wall_picture():
    stone = os.path.join(ASSETS, "art", "Images", "InGame", "Walls", "stone_1.svg")
    with open(stone) as f:
        inner = f.read().split(">", 1)[1].rsplit("</svg>", 1)[0]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">{inner}'
            '<rect x="0" y="0" width="160" height="10" fill="#fff3d0" fill-opacity="0.45"/>'
            '<rect x="0" y="0" width="10" height="160" fill="#fff3d0" fill-opacity="0.3"/>'
            '<rect x="0" y="150" width="160" height="10" fill="#0f0a08" fill-opacity="0.5"/>'
            '<rect x="150" y="0" width="10" height="160" fill="#0f0a08" fill-opacity="0.35"/>'
            '<rect x="1.5" y="1.5" width="157" height="157" fill="none" stroke="#171010" stroke-width="3"/></svg>',
            160, 160)


def pin_picture():
    # The pin as its collider stands in the level: rod and handle squeezed into 310 x 24 px.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="310" height="24" viewBox="0 0 310 24"><defs>'
            '<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#fff4c4"/>'
            '<stop offset="0.35" stop-color="#f6cf4a"/><stop offset="1" stop-color="#8d5a0c"/></linearGradient></defs>'
            '<rect x="2" y="5" width="280" height="14" rx="7" fill="url(#g)" stroke="#3b2408" stroke-width="2.5"/>'
            '<rect x="266" y="2" width="8" height="20" rx="2" fill="#e9b43a" stroke="#3b2408" stroke-width="2"/>'
            '<circle cx="295" cy="12" r="10.5" fill="url(#g)" stroke="#3b2408" stroke-width="2.5"/>'
            '<circle cx="295" cy="12" r="4.5" fill="#4a2c0c"/></svg>', 310, 24)


def textured_picture(name):
    # The picture the rectangle is filled with: a polygon's texture or colour, or a sprite stretched over it.
    comp = next(c for c in load(f"prefabs/{name}.json")["components"]
                if c["type"] in ("PolygonRenderer", "SpriteRenderer"))
    if comp.get("spritePath"):
        path = os.path.join(ASSETS, "art", comp["spritePath"] + ".svg")
        w, h = svg_size(path)
        with open(path) as f:
            return f.read(), int(w), int(h)
    color = comp.get("color", "#808080")[:7]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            f'<rect x="2" y="2" width="96" height="96" rx="8" fill="{color}" stroke="#2b1d14" stroke-width="4"/>'
            '<path d="M10 12 h70" stroke="#ffffff" stroke-opacity="0.35" stroke-width="5" stroke-linecap="round"/>'
            '</svg>', 100, 100)


def write(name, svg, w, h, alignment, work):
    svg_file = os.path.join(work, name + ".svg")
    with open(svg_file, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", svg_file, "-o", os.path.join(OUT, name + ".png")], check=True)
    tileset = {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": name,
               "tilewidth": w, "tileheight": h, "tilecount": 1, "columns": 1, "margin": 0, "spacing": 0,
               "objectalignment": alignment, "image": name + ".png", "imagewidth": w, "imageheight": h}
    template = {"type": "template", "tileset": {"firstgid": 1, "source": name + ".tsj"},
                "object": {"name": "", "type": name, "gid": 1, "width": w, "height": h, "rotation": 0,
                           "visible": True}}
    for path, data in ((name + ".tsj", tileset), (name + ".tj", template)):
        with open(os.path.join(OUT, path), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in RECTANGLES:
            svg, w, h = wall_picture() if name == "Wall" else pin_picture() if name == "Pin" else textured_picture(name)
            write(name, svg, w, h, "topleft", work)
        for name, anchor in POINTS.items():
            svg, w, h = point_picture(name, anchor, work)
            write(name, svg, w, h, anchor, work)
    print(f"make-tiled-templates: {len(RECTANGLES) + len(POINTS)} templates in {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
