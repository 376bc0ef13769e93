#!/usr/bin/env python3
"""Writes the game's skeletons: part pictures (SVG) under assets/art/Images/Skeletons/<name>/ and the
rigs with their skins and animations under assets/skeletons/<name>.json (format: docs/skeletons.md).

Every picture is drawn here by hand from a few flat shapes with thick dark outlines. Pictures are
authored at 200 px per world unit (twice the screen's 100) and drawn at the attachment's size.
Run from anywhere: python3 scripts/make-skeletons.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "assets", "art", "Images", "Skeletons")
DATA = os.path.join(ROOT, "assets", "skeletons")

INK = "#2b1d14"  # the outline colour of all the game's art
PX = 200  # design pixels per world unit
LINE = 6  # outline width in design pixels (3 on screen)


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + "</svg>\n")


def shape(tag, fill, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return (f'<{tag} {a} fill="{fill}" stroke="{INK}" stroke-width="{LINE}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>\n')


def line(d, width=4, colour=INK):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def flat(tag, fill, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<{tag} {a} fill="{fill}"/>\n'


def shade(colour, f):
    """The colour darkened (f < 1) or lightened (f > 1)."""
    c = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if f < 1:
        c = [int(v * f) for v in c]
    else:
        c = [int(v + (255 - v) * (f - 1)) for v in c]
    return "#" + "".join(f"{max(0, min(255, v)):02x}" for v in c)


# ---- part pictures -------------------------------------------------------------------------------
# Each returns an SVG document; sizes in design pixels. Characters face right (+x).

def head_picture(style, p):
    w = h = 100
    skin, hair = p["skin"], p.get("hair", "#000000")
    out = ""
    if style == "princess":
        out += shape("path", hair, d="M18,50 C14,24 34,10 54,12 C76,14 88,30 84,52 C80,62 70,60 66,56 L40,58 Z")
    out += shape("circle", skin, cx=52, cy=56, r=33)
    if style in ("goblin", "ogre"):
        # A long ear pointing back and up.
        out += shape("path", skin, d="M32,52 L6,34 L14,58 L30,66 Z")
    out += flat("circle", shade(p["skin"], 0.88), cx=74, cy=70, r=6, opacity=0.7)  # cheek
    if style == "hero":
        out += shape("path", hair, d="M22,74 C12,44 24,16 52,14 C72,13 86,24 88,42 C80,38 72,34 66,28 "
                                      "C62,36 54,40 46,40 C44,52 40,62 34,72 C30,78 26,78 22,74 Z")
        out += ear(44, 62, skin)
        out += line("M64,78 Q72,84 80,76", 5)
    elif style == "goblin":
        out += shape("path", hair, d="M30,30 L36,14 L44,28 L50,10 L58,28 L68,16 L70,32 C58,26 42,26 30,30 Z")
        out += line("M62,80 Q72,84 82,78", 5)
        out += shape("path", "#ffffff", d="M70,80 L73,72 L76,80 Z")  # a tusk
    elif style == "hood":
        out += shape("path", hair, d="M12,66 C8,30 28,8 54,8 C78,8 92,26 90,44 C80,36 66,32 56,34 "
                                     "C46,38 40,50 38,66 C30,74 18,74 12,66 Z")
        out += line("M64,80 L80,78", 5)
    elif style == "ogre":
        out += shape("path", "#f3ead2", d="M34,28 C30,16 30,8 36,2 C38,12 42,18 46,24 Z")  # horn
        out += shape("path", "#f3ead2", d="M62,24 C64,12 68,6 76,2 C74,12 72,20 70,28 Z")
        out += line("M34,34 L46,30 M60,30 L72,34", 7)  # brows
        out += shape("path", shade(skin, 0.8), d="M58,72 L90,70 C90,82 82,88 72,88 C64,88 58,82 58,72 Z")
        out += shape("path", "#ffffff", d="M64,74 L67,64 L70,74 Z")
        out += shape("path", "#ffffff", d="M80,73 L83,63 L86,73 Z")
    elif style == "princess":
        out += shape("path", hair, d="M22,74 C12,44 24,18 52,16 C72,15 86,26 88,44 C76,42 64,36 58,28 "
                                     "C54,38 48,42 44,44 C42,54 40,62 34,72 C30,78 26,78 22,74 Z")
        out += ear(44, 62, skin)
        out += shape("path", p["crown"], d="M36,22 L34,4 L44,14 L52,0 L60,12 L70,4 L68,22 Z")
        out += flat("circle", "#e8405a", cx=52, cy=14, r=3.5)
        out += line("M64,78 Q72,84 80,76", 5)
    return svg(w, h, out)


def ear(x, y, skin):
    return (f'<ellipse cx="{x}" cy="{y}" rx="6" ry="8" fill="{skin}" stroke="{INK}" stroke-width="4"/>\n'
            + line(f"M{x-1},{y-3} Q{x+2},{y} {x-1},{y+3}", 2.5, shade(skin, 0.7)))


def eyes_picture(kind, p):
    w, h = 40, 20
    colour = p.get("eye", INK)
    if kind == "open":
        out = flat("circle", colour, cx=12, cy=10, r=6) + flat("circle", colour, cx=30, cy=10, r=7)
        out += flat("circle", "#ffffff", cx=14, cy=7, r=2) + flat("circle", "#ffffff", cx=32, cy=7, r=2.4)
    elif kind == "closed":
        out = line("M6,11 Q12,15 18,11", 4.5) + line("M23,11 Q30,15 37,11", 4.5)
    else:  # dead: crosses
        out = line("M7,5 L17,15 M17,5 L7,15", 4) + line("M25,4 L36,16 M36,4 L25,16", 4)
    return svg(w, h, out)


def torso_picture(style, p, w=64, h=76):
    c = p["shirt"]
    out = ""
    if style == "dress":
        out += shape("path", c, d=f"M{w*0.3},4 L{w*0.7},4 C{w*0.78},{h*0.3} {w*0.9},{h*0.7} {w-4},{h-4} "
                                  f"L4,{h-4} C{w*0.1},{h*0.7} {w*0.22},{h*0.3} {w*0.3},4 Z")
        out += flat("path", shade(c, 1.3), d=f"M{w*0.34},{h*0.25} L{w*0.66},{h*0.25} L{w*0.74},{h*0.5} "
                                              f"L{w*0.26},{h*0.5} Z")
        out += line(f"M{w*0.26},{h*0.5} L{w*0.74},{h*0.5}", 5, p["trim"])
        out += line(f"M{w*0.12},{h*0.85} Q{w*0.5},{h*0.92} {w*0.88},{h*0.85}", 5, p["trim"])
        return svg(w, h, out)
    out += shape("rect", c, x=4, y=4, width=w - 8, height=h - 8, rx=16)
    out += flat("rect", shade(c, 0.82), x=8, y=h * 0.55, width=w - 16, height=h * 0.38 - 8, rx=10)
    if style == "armor":
        out += line(f"M12,{h*0.3} L{w-12},{h*0.3}", 4, shade(c, 0.6))
        out += flat("circle", p["trim"], cx=w * 0.3, cy=h * 0.18, r=4)
        out += flat("circle", p["trim"], cx=w * 0.7, cy=h * 0.18, r=4)
    else:
        out += shape("path", p.get("collar", shade(c, 1.35)), d=f"M{w*0.3},5 L{w*0.5},{h*0.24} L{w*0.7},5 Z")
    out += shape("rect", p["belt"], x=4, y=h * 0.62, width=w - 8, height=10)
    out += shape("rect", p["trim"], x=w * 0.54, y=h * 0.6, width=12, height=13, rx=2)
    return svg(w, h, out)


def arm_picture(p, back):
    w, h = 24, 64
    sleeve = shade(p["shirt"], 0.78) if back else p["shirt"]
    skin = shade(p["skin"], 0.85) if back else p["skin"]
    out = shape("rect", skin, x=4, y=4, width=16, height=48, rx=8)
    out += shape("path", sleeve, d="M4,12 C4,6 8,4 12,4 C16,4 20,6 20,12 L20,30 L4,30 Z")
    out += shape("circle", skin, cx=12, cy=52, r=9)
    return svg(w, h, out)


def thigh_picture(p, back):
    w, h = 28, 48
    c = shade(p["pants"], 0.78) if back else p["pants"]
    return svg(w, h, shape("rect", c, x=4, y=4, width=20, height=40, rx=9))


def shin_picture(p, back):
    w, h = 40, 54
    c = shade(p["pants"], 0.78) if back else p["pants"]
    boot = shade(p["boots"], 0.78) if back else p["boots"]
    out = shape("rect", c, x=7, y=4, width=20, height=30, rx=9)
    out += shape("path", boot, d="M6,26 L28,26 L28,36 C34,36 37,40 37,46 L37,50 L6,50 Z")
    out += line("M7,30 L27,30", 3, shade(boot, 1.3))
    return svg(w, h, out)


def sword_picture(p):
    w, h = 24, 112
    out = shape("path", "#e6edf4", d="M12,4 L19,16 L19,78 L5,78 L5,16 Z")
    out += line("M12,14 L12,74", 3, "#9fb0c2")
    out += shape("rect", p.get("guard", "#e3b341"), x=2, y=76, width=20, height=9, rx=3)
    out += shape("rect", "#6b4226", x=8, y=85, width=8, height=16)
    out += shape("circle", p.get("guard", "#e3b341"), cx=12, cy=104, r=5)
    return svg(w, h, out)


def axe_picture():
    w, h = 52, 100
    out = shape("rect", "#8a5a2b", x=20, y=6, width=10, height=90, rx=4)
    out += shape("path", "#c9d2dc", d="M28,10 C44,8 50,20 48,34 C46,44 40,48 28,44 Z")
    out += line("M32,16 C40,16 44,24 42,34", 3, "#f4f7fa")
    return svg(w, h, out)


def bow_picture():
    w, h = 44, 124
    out = line("M10,8 L10,116", 2.5, "#f3ead2")  # the string, at the back
    out += shape("path", "#9a5b2a", d="M10,6 C40,20 44,50 40,62 C44,74 40,104 10,118 C30,100 34,76 32,62 "
                                      "C34,48 30,24 10,6 Z")
    out += shape("rect", "#5a3a1a", x=30, y=54, width=12, height=16, rx=3)
    return svg(w, h, out)


def club_picture():
    w, h = 48, 116
    out = shape("path", "#a0652e", d="M18,110 L16,60 C8,50 6,20 14,8 C22,0 36,2 40,12 C46,26 40,50 32,60 L30,110 Z")
    out += flat("circle", "#7a4a20", cx=22, cy=24, r=4) + flat("circle", "#7a4a20", cx=32, cy=40, r=3.5)
    out += shape("path", "#e8e0cc", d="M38,20 L46,16 L42,26 Z")
    return svg(w, h, out)


def hair_back_picture(p):
    w, h = 90, 120
    return svg(w, h, shape("path", p["hair"], d="M14,10 C40,2 70,4 80,14 C86,40 84,80 76,112 C62,116 40,116 "
                                                 "18,110 C10,80 8,40 14,10 Z"))


def chest_base_picture():
    w, h = 160, 88
    out = shape("rect", "#a8642a", x=4, y=4, width=152, height=80, rx=8)
    out += line("M8,32 L152,32 M8,58 L152,58", 4, "#7a4418")
    out += shape("rect", "#e8b83a", x=4, y=4, width=16, height=80, rx=4)
    out += shape("rect", "#e8b83a", x=140, y=4, width=16, height=80, rx=4)
    out += shape("rect", "#e8b83a", x=66, y=4, width=28, height=34, rx=4)
    out += flat("circle", INK, cx=80, cy=20, r=5) + flat("rect", INK, x=77, y=20, width=6, height=10)
    return svg(w, h, out)


def chest_lid_picture():
    w, h = 168, 64
    out = shape("path", "#b8702e", d="M4,60 L4,30 C4,10 40,4 84,4 C128,4 164,10 164,30 L164,60 Z")
    out += line("M10,34 C40,26 128,26 158,34", 4, "#7a4418")
    out += shape("path", "#e8b83a", d="M6,60 L6,28 C6,18 14,12 22,10 L22,60 Z")
    out += shape("path", "#e8b83a", d="M146,10 C154,12 162,18 162,28 L162,60 L146,60 Z")
    out += shape("rect", "#e8b83a", x=70, y=40, width=28, height=20, rx=3)
    return svg(w, h, out)


def chest_gold_picture():
    w, h = 150, 44
    out = shape("path", "#3a2414", d="M4,40 L4,24 L146,24 L146,40 Z")
    for x, y, r in [(24, 26, 13), (48, 20, 14), (74, 16, 15), (100, 20, 14), (126, 26, 13), (60, 30, 11),
                    (88, 30, 11)]:
        out += shape("circle", "#f4c430", cx=x, cy=y, r=r)
        out += flat("circle", "#fff2a8", cx=x - r * 0.3, cy=y - r * 0.3, r=r * 0.3)
    return svg(w, h, out)


def chest_glow_picture():
    w, h = 200, 160
    out = ('<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="100" cy="150" r="140">'
           '<stop offset="0" stop-color="#fff6b0" stop-opacity="0.95"/>'
           '<stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient></defs>\n')
    for d in ["M100,150 L40,10 L70,6 Z", "M100,150 L90,0 L112,0 Z", "M100,150 L132,6 L160,12 Z",
              "M100,150 L4,60 L16,40 Z", "M100,150 L186,40 L196,62 Z"]:
        out += flat("path", "url(#g)", d=d)
    return svg(w, h, out)


# ---- rigs ------------------------------------------------------------------------------------------

def r3(v):
    return round(v, 4)


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones, self.slots, self.skins, self.animations = [], [], [], {}

    def bone(self, name, parent=None, x=0.0, y=0.0, rotation=0.0, scaleX=1.0, scaleY=1.0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scaleX, 1),
                        ("scaleY", scaleY, 1)):
            if v != d:
                b[k] = r3(v)
        self.bones.append(b)

    def slot(self, name, bone, attachment=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        self.slots.append(s)

    def skin(self, name, attachments=None, include=None):
        s = {"name": name}
        if include:
            s["skins"] = include
        if attachments:
            s["attachments"] = attachments
        self.skins.append(s)

    def write(self):
        doc = {"name": self.name, "bones": self.bones, "slots": self.slots, "skins": self.skins,
               "animations": self.animations}
        path = os.path.join(DATA, self.name + ".json")
        with open(path, "w") as f:
            f.write(dump(doc) + "\n")
        print(path)


def dump(v, indent=0):
    """JSON with every small object or list of numbers on one line, so keys read as a table."""
    pad = "  " * indent
    if isinstance(v, dict):
        if all(not isinstance(x, (dict, list)) for x in v.values()):
            return json.dumps(v, ensure_ascii=False)
        items = [f'{pad}  {json.dumps(k, ensure_ascii=False)}: {dump(x, indent + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(not isinstance(x, list) and (not isinstance(x, dict) or
                                            all(not isinstance(y, (dict, list)) for y in x.values())) for x in v) \
                and len(json.dumps(v)) < 110:
            return json.dumps(v, ensure_ascii=False)
        items = [pad + "  " + dump(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def write_picture(folder, name, text):
    os.makedirs(os.path.join(ART, folder), exist_ok=True)
    with open(os.path.join(ART, folder, name + ".svg"), "w") as f:
        f.write(text)


def picture_size(text):
    import re
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', text)
    return float(m.group(1)) / PX, float(m.group(2)) / PX


def picture(folder, name, text, x, y, rotation=0.0, k=1.0):
    write_picture(folder, name, text)
    w, h = picture_size(text)
    a = {"image": f"Images/Skeletons/{folder}/{name}", "x": r3(x * k), "y": r3(y * k)}
    if rotation:
        a["rotation"] = rotation
    a["width"], a["height"] = r3(w * k), r3(h * k)
    return a


# ---- key helpers -----------------------------------------------------------------------------------

def rot(*pairs, stepped=()):
    return [{"time": r3(t), "angle": r3(a), **({"curve": "stepped"} if t in stepped else {})} for t, a in pairs]


def move(*triples):
    return [{"time": r3(t), "x": r3(x), "y": r3(y)} for t, x, y in triples]


scl = move


def anim(duration, bones=None, slots=None, events=None):
    a = {"duration": duration}
    if bones:
        a["bones"] = bones
    if slots:
        a["slots"] = {s: {"attachment": [{"time": t, "name": n} for t, n in keys]} for s, keys in slots.items()}
    if events:
        a["events"] = [{"time": t, "name": n} for t, n in events]
    return a


# ---- the humanoid rig shared by the characters -----------------------------------------------------

def humanoid(rig, k, facing_left=False, hair_back=False):
    """Bones and slots of a standing character about 1.2 * k units tall, feet at the origin."""
    rig.bone("root", scaleX=-1 if facing_left else 1)
    rig.bone("hip", "root", 0, 0.45 * k)
    rig.bone("torso", "hip", 0, 0)
    rig.bone("head", "torso", 0, 0.32 * k)
    rig.bone("armB", "torso", -0.05 * k, 0.27 * k)
    rig.bone("armF", "torso", 0.03 * k, 0.27 * k)
    rig.bone("hand", "armF", 0, -0.25 * k, rotation=-60)  # a held weapon points forward and up
    rig.bone("thighB", "hip", -0.05 * k, 0)
    rig.bone("shinB", "thighB", 0, -0.2 * k)
    rig.bone("thighF", "hip", 0.05 * k, 0)
    rig.bone("shinF", "thighF", 0, -0.2 * k)
    if hair_back:
        rig.slot("hairBack", "head", "hairBack")
    rig.slot("armB", "armB", "armB")
    rig.slot("thighB", "thighB", "thighB")
    rig.slot("shinB", "shinB", "shinB")
    rig.slot("torso", "torso", "torso")
    rig.slot("thighF", "thighF", "thighF")
    rig.slot("shinF", "shinF", "shinF")
    rig.slot("head", "head", "head")
    rig.slot("eyes", "head", "eyes")
    rig.slot("weapon", "hand", "weapon")
    rig.slot("armF", "armF", "armF")


def look(folder, p, head_style, torso_style, k, weapon=None, weapon_at=(0, 0), weapon_rotation=0.0,
         thighs=True, hair_back=False, torso_size=(64, 76), prefix="", eyes=True):
    """The attachments of one character look, by slot, written as pictures under folder (file names
    start with prefix, so several looks share a folder)."""
    tw, th = torso_size

    def attachment(folder, name, text, x, y, rotation=0.0, k=1.0):
        return picture(folder, prefix + name, text, x, y, rotation, k)

    s = {
        "head": {"head": attachment(folder, "head", head_picture(head_style, p), 0.01, 0.21, k=k)},
        "eyes": {n: attachment(folder, "eyes_" + n, eyes_picture(n, p), 0.11, 0.21, k=k)
                 for n in (("open", "closed", "dead") if eyes else ())},
        # A dress hangs from the shoulders to the shins; other bodies sit on the hip.
        "torso": {"torso": attachment(folder, "torso", torso_picture(torso_style, p, tw, th), 0,
                                      0.34 - th / PX / 2 if torso_style == "dress" else th / PX / 2 - 0.02, k=k)},
        "armF": {"armF": attachment(folder, "arm", arm_picture(p, False), 0, -0.12, k=k)},
        "armB": {"armB": attachment(folder, "arm_back", arm_picture(p, True), 0, -0.12, k=k)},
        "shinF": {"shinF": attachment(folder, "shin", shin_picture(p, False), 0.025, -0.115, k=k)},
        "shinB": {"shinB": attachment(folder, "shin_back", shin_picture(p, True), 0.025, -0.115, k=k)},
    }
    # Slot names double as attachment names, except the eyes, whose open picture is "eyes".
    s["eyes"] = {"eyes" if n == "open" else "eyes_" + n: a for n, a in s["eyes"].items()}
    if not eyes:
        del s["eyes"]
    if thighs:
        s["thighF"] = {"thighF": attachment(folder, "thigh", thigh_picture(p, False), 0, -0.1, k=k)}
        s["thighB"] = {"thighB": attachment(folder, "thigh_back", thigh_picture(p, True), 0, -0.1, k=k)}
    if hair_back:
        s["hairBack"] = {"hairBack": attachment(folder, "hair_back", hair_back_picture(p), -0.04, 0.12, k=k)}
    if weapon:
        name, text = weapon
        s["weapon"] = {"weapon": attachment(folder, name, text, weapon_at[0], weapon_at[1], weapon_rotation, k=k)}
    return s


# Poses shared by every humanoid, as bone keys (angles relative to the setup pose; limbs hang down,
# a positive angle swings a limb forward).

def idle_keys(d=1.2):
    h = d / 2
    return {
        "hip": {"translate": move((0, 0, 0), (h, 0, -0.012), (d, 0, 0))},
        "torso": {"rotate": rot((0, 0), (h, 2.5), (d, 0))},
        "head": {"rotate": rot((0, 0), (h, -4), (d, 0))},
        "armF": {"rotate": rot((0, 6), (h, 11), (d, 6))},
        "armB": {"rotate": rot((0, -6), (h, -11), (d, -6))},
    }


def run_keys(d=0.5, arm_front=None):
    q = d / 4
    keys = {
        "hip": {"translate": move((0, 0, 0), (q, 0, 0.035), (2 * q, 0, 0), (3 * q, 0, 0.035), (d, 0, 0))},
        "torso": {"rotate": rot((0, -8), (d, -8))},
        "head": {"rotate": rot((0, 5), (d, 5))},
        "thighF": {"rotate": rot((0, 38), (q, 0), (2 * q, -32), (3 * q, 5), (d, 38))},
        "shinF": {"rotate": rot((0, -10), (q, -25), (2 * q, -50), (3 * q, -85), (d, -10))},
        "thighB": {"rotate": rot((0, -32), (q, 5), (2 * q, 38), (3 * q, 0), (d, -32))},
        "shinB": {"rotate": rot((0, -50), (q, -85), (2 * q, -10), (3 * q, -25), (d, -50))},
        "armB": {"rotate": rot((0, 40), (2 * q, -40), (d, 40))},
        "armF": {"rotate": arm_front or rot((0, -40), (2 * q, 40), (d, -40))},
    }
    return keys


def die_keys(d=0.8):
    return {
        "hip": {"rotate": rot((0, 0), (0.15, -8), (0.55, 90), (0.65, 84), (d, 88)),
                "translate": move((0, 0, 0), (0.15, -0.02, 0.01), (0.55, -0.06, -0.3), (d, -0.06, -0.3))},
        "head": {"rotate": rot((0, 0), (0.15, 12), (0.55, -10), (d, -4))},
        "armF": {"rotate": rot((0, 0), (0.15, 60), (0.55, 120), (d, 100))},
        "armB": {"rotate": rot((0, 0), (0.15, -50), (0.55, 150), (d, 160))},
        "thighF": {"rotate": rot((0, 0), (0.3, 30), (d, 10))},
        "thighB": {"rotate": rot((0, 0), (0.3, 10), (d, 25))},
        "shinF": {"rotate": rot((0, 0), (0.3, -40), (d, -5))},
    }


def cheer_keys(d=0.8, hand=-100):
    """Both arms up, hopping; `hand` turns the held weapon upright."""
    h = d / 2
    return {
        "hand": {"rotate": rot((0, hand), (d, hand))},
        "hip": {"translate": move((0, 0, 0), (h * 0.5, 0, 0.05), (h, 0, 0.09), (h * 1.5, 0, 0.05), (d, 0, 0))},
        "armF": {"rotate": rot((0, 135), (h, 150), (d, 135))},
        "armB": {"rotate": rot((0, -150), (h, -165), (d, -150))},
        "thighF": {"rotate": rot((0, 0), (h, 30), (d, 0))},
        "shinF": {"rotate": rot((0, 0), (h, -50), (d, 0))},
        "thighB": {"rotate": rot((0, 0), (h, 20), (d, 0))},
        "shinB": {"rotate": rot((0, 0), (h, -40), (d, 0))},
        "head": {"rotate": rot((0, 0), (h, 8), (d, 0))},
    }


def swing_keys(hit, d, lunge=0.04):
    """An overhead swing of the front arm that lands at `hit` seconds."""
    wind = hit * 0.7
    return {
        # The weapon turns to lie along the arm: behind the head at the top, ahead at the blow.
        "hand": {"rotate": rot((0, 0), (wind, -110), (hit, -120), (d, -115))},
        "armF": {"rotate": rot((0, 0), (wind, 200), (hit, 75), (hit + 0.1, 60), (d, 60))},
        "armB": {"rotate": rot((0, 0), (wind, -30), (hit, 30), (d, 20))},
        "torso": {"rotate": rot((0, 0), (wind, 10), (hit, -14), (d, -10))},
        "head": {"rotate": rot((0, 0), (wind, 6), (hit, -6), (d, -4))},
        "hip": {"translate": move((0, 0, 0), (wind, -0.02, 0), (hit, lunge, -0.03), (d, lunge, -0.02))},
        "thighF": {"rotate": rot((0, 0), (wind, 5), (hit, 30), (d, 28))},
        "shinF": {"rotate": rot((0, 0), (hit, -30), (d, -28))},
        "thighB": {"rotate": rot((0, 0), (wind, -5), (hit, -22), (d, -20))},
    }


# ---- the characters -------------------------------------------------------------------------------

HERO_LOOKS = {
    "default": {"skin": "#f2c29b", "hair": "#6b3b1f", "shirt": "#2f7fd8", "belt": "#5a3a1a", "trim": "#e3b341",
                "pants": "#3b4a6b", "boots": "#6b4226"},
    "hero2": {"skin": "#f2c29b", "hair": "#e8c14a", "shirt": "#d8402f", "belt": "#4a2a12", "trim": "#e3b341",
              "pants": "#4a3b2b", "boots": "#2f2f3a"},
    "hero3": {"skin": "#c68a5e", "hair": "#2a2a2a", "shirt": "#3aa655", "belt": "#5a3a1a", "trim": "#f0f0f0",
              "pants": "#2f4f5f", "boots": "#5a3020"},
}


def hero():
    k = 1.0
    rig = Rig("hero")
    humanoid(rig, k)
    base = look("hero", HERO_LOOKS["default"], "hero", "tunic", k)
    rig.skin("default", base)
    sword = picture("hero", "sword", sword_picture({}), 0, 0.195, k=k)
    rig.skin("kiem", {"weapon": {"weapon": sword}})
    for name in ("hero2", "hero3"):
        rig.skin(name, look("hero", HERO_LOOKS[name], "hero", "tunic", k, prefix=name + "_", eyes=False))
        rig.skin(name + " (kiem)", include=[name, "kiem"])

    reach = {
        "armF": {"rotate": rot((0, 0), (0.3, 95), (0.55, 135), (0.8, 130))},
        "hand": {"rotate": rot((0, 0), (0.3, -40), (0.55, -90), (0.8, -85))},
        "armB": {"rotate": rot((0, 0), (0.3, 80), (0.55, -160), (0.8, -155))},
        "torso": {"rotate": rot((0, 0), (0.3, -12), (0.55, 4), (0.8, 2))},
        "hip": {"translate": move((0, 0, 0), (0.3, 0, -0.03), (0.55, 0, 0.06), (0.8, 0, 0))},
        "head": {"rotate": rot((0, 0), (0.3, -6), (0.55, 10), (0.8, 6))},
    }
    a = rig.animations
    a["idle"] = anim(1.2, idle_keys())
    a["run"] = anim(0.5, run_keys())
    a["run (kiem)"] = anim(0.5, run_keys(arm_front=rot((0, 55), (0.25, 45), (0.5, 55))))
    atk = swing_keys(0.4, 0.7)
    a["attack (kiem)"] = anim(0.7, atk, events=[(0.4, "attack (kiem)")])
    a["nhat kiem (kiem)"] = anim(0.8, {
        "hip": {"translate": move((0, 0, 0), (0.3, 0.02, -0.13), (0.55, 0, 0), (0.8, 0, 0))},
        "torso": {"rotate": rot((0, 0), (0.3, -35), (0.55, 0), (0.8, 0))},
        "head": {"rotate": rot((0, 0), (0.3, 10), (0.55, 0))},
        "thighF": {"rotate": rot((0, 0), (0.3, 60), (0.55, 0))},
        "shinF": {"rotate": rot((0, 0), (0.3, -75), (0.55, 0))},
        "thighB": {"rotate": rot((0, 0), (0.3, 25), (0.55, 0))},
        "shinB": {"rotate": rot((0, 0), (0.3, -70), (0.55, 0))},
        "armF": {"rotate": rot((0, 0), (0.3, 45), (0.55, 175), (0.8, 165))},
        "hand": {"rotate": rot((0, 0), (0.3, 0), (0.55, -115), (0.8, -110))},
        "armB": {"rotate": rot((0, 0), (0.3, 30), (0.55, -20), (0.8, -15))},
    })
    a["open (kiem)"] = anim(0.8, reach)
    a["open ( k kiem)"] = anim(0.8, reach)
    a["win"] = anim(0.8, cheer_keys())
    a["quy goi"] = anim(0.6, {
        "hip": {"translate": move((0, 0, 0), (0.4, -0.02, -0.18), (0.6, -0.02, -0.18))},
        "thighF": {"rotate": rot((0, 0), (0.4, 82), (0.6, 82))},
        "shinF": {"rotate": rot((0, 0), (0.4, -82), (0.6, -82))},
        "thighB": {"rotate": rot((0, 0), (0.4, -8), (0.6, -8))},
        "shinB": {"rotate": rot((0, 0), (0.4, -88), (0.6, -88))},
        "torso": {"rotate": rot((0, 0), (0.4, -6), (0.6, -8))},
        "head": {"rotate": rot((0, 0), (0.4, -12), (0.6, -14))},
        "armF": {"rotate": rot((0, 0), (0.4, 35), (0.6, 35))},
        "armB": {"rotate": rot((0, 0), (0.4, 15), (0.6, 15))},
    })
    a["die"] = anim(0.8, die_keys(), slots={"eyes": [(0, "eyes"), (0.15, "eyes_dead")]})
    a["nhay mat"] = anim(0.2, slots={"eyes": [(0, "eyes_closed"), (0.12, "eyes")]})
    rig.write()


ENEMIES = {
    "enemy_melee": dict(k=1.0, head="goblin", torso="armor", size=(64, 76),
                        look={"skin": "#7cbf4a", "hair": "#3a2a1a", "shirt": "#8a5a30", "belt": "#3a2414",
                              "trim": "#c9d2dc", "pants": "#5a4030", "boots": "#3a2a1a", "eye": "#c0262e"},
                        weapon=("axe", axe_picture()), at=(0, 0.16), hit=0.35, d=0.6),
    "enemy_range": dict(k=1.0, head="hood", torso="tunic", size=(64, 76),
                        look={"skin": "#e0b48c", "hair": "#3f5b2a", "shirt": "#4f7a34", "belt": "#3a2414",
                              "trim": "#e3b341", "pants": "#4a3a2a", "boots": "#3a2a1a", "collar": "#3f5b2a"},
                        weapon=("bow", bow_picture()), at=(0.02, 0), rotation=60, hit=0.45, d=0.7),
    "enemy_monster": dict(k=1.35, head="ogre", torso="armor", size=(76, 80),
                          look={"skin": "#9a86c4", "hair": "#3a2a1a", "shirt": "#6b4a2a", "belt": "#2a1a10",
                                "trim": "#e8e0cc", "pants": "#4a3a5a", "boots": "#2a1a2a", "eye": "#ffd24a"},
                          weapon=("club", club_picture()), at=(0, 0.2), hit=0.4, d=0.7),
}


def enemy(name, spec):
    k = spec["k"]
    rig = Rig(name)
    # Enemies face left at skeleton scale +1, so the rig's root is mirrored in its setup pose.
    humanoid(rig, k, facing_left=True)
    rig.skin("default", look(name, spec["look"], spec["head"], spec["torso"], k, weapon=spec["weapon"],
                             weapon_at=spec["at"], weapon_rotation=spec.get("rotation", 0.0),
                             torso_size=spec["size"]))
    a = rig.animations
    a["idle"] = anim(1.2, idle_keys())
    a["run"] = anim(0.5, run_keys())
    hit, d = spec["hit"], spec["d"]
    if name == "enemy_range":
        atk = {
            "armF": {"rotate": rot((0, 0), (0.2, 88), (d, 88))},
            "hand": {"rotate": rot((0, 0), (0.2, -88), (d, -88))},
            "armB": {"rotate": rot((0, 0), (0.2, 80), (hit, 62), (hit + 0.05, 95), (d, 90))},
            "torso": {"rotate": rot((0, 0), (0.2, 4), (hit, 6), (hit + 0.05, -2), (d, 0))},
            "head": {"rotate": rot((0, 0), (0.2, -4), (d, -4))},
        }
    else:
        atk = swing_keys(hit, d, 0.05 * k)
    a["attack"] = anim(d, atk, events=[(hit, "attack")])
    a["die"] = anim(0.8, die_keys(), slots={"eyes": [(0, "eyes"), (0.15, "eyes_dead")]})
    a["win"] = anim(0.8, cheer_keys())
    rig.write()


def hostage():
    k = 1.0
    rig = Rig("hostage")
    humanoid(rig, k, hair_back=True)
    p = {"skin": "#f5cda8", "hair": "#f0c040", "shirt": "#e86fa8", "belt": "#b83a78", "trim": "#ffffff",
         "pants": "#f5cda8", "boots": "#c0407a", "crown": "#f4c430"}
    rig.skin("default", look("hostage", p, "princess", "dress", k, thighs=False, hair_back=True,
                             torso_size=(88, 136)))
    a = rig.animations
    a["idle"] = anim(1.4, {
        "torso": {"rotate": rot((0, 0), (0.7, 3), (1.4, 0))},
        "head": {"rotate": rot((0, 0), (0.35, 6), (1.05, -4), (1.4, 0))},
        "armF": {"rotate": rot((0, 20), (0.7, 30), (1.4, 20))},
        "armB": {"rotate": rot((0, 15), (0.7, 25), (1.4, 15))},
        "hip": {"translate": move((0, 0, 0), (0.7, 0, -0.01), (1.4, 0, 0))},
    })
    a["rescue"] = anim(1.0, {
        "hip": {"translate": move((0, 0, 0), (0.15, 0, -0.04), (0.35, 0, 0.14), (0.55, 0, 0), (0.7, 0, 0.08),
                                  (0.85, 0, 0), (1.0, 0, 0))},
        "armF": {"rotate": rot((0, 0), (0.15, 20), (0.35, 160), (0.55, 140), (0.7, 165), (1.0, 150))},
        "armB": {"rotate": rot((0, 0), (0.15, -10), (0.35, -160), (0.55, -140), (0.7, -165), (1.0, -150))},
        "head": {"rotate": rot((0, 0), (0.35, 12), (0.7, 8), (1.0, 4))},
        "shinF": {"rotate": rot((0, 0), (0.35, -60), (0.55, 0), (0.7, -40), (0.85, 0))},
        "shinB": {"rotate": rot((0, 0), (0.35, -50), (0.55, 0), (0.7, -30), (0.85, 0))},
    }, slots={"eyes": [(0, "eyes"), (0.3, "eyes_closed"), (0.9, "eyes")]})
    a["rescued"] = anim(0.8, {
        "armF": {"rotate": rot((0, 140), (0.2, 170), (0.4, 140), (0.6, 170), (0.8, 140))},
        "armB": {"rotate": rot((0, 30), (0.4, 40), (0.8, 30))},
        "torso": {"rotate": rot((0, 0), (0.4, 4), (0.8, 0))},
        "head": {"rotate": rot((0, 6), (0.4, 12), (0.8, 6))},
        "hip": {"translate": move((0, 0, 0), (0.4, 0, 0.03), (0.8, 0, 0))},
    })
    a["die"] = anim(0.8, die_keys(), slots={"eyes": [(0, "eyes"), (0.15, "eyes_dead")]})
    rig.write()


def chest():
    rig = Rig("chest")
    rig.bone("root")
    rig.bone("base", "root")
    rig.bone("lid", "base", -0.38, 0.4)
    rig.bone("glow", "base", 0, 0.5)
    rig.slot("glow", "glow")
    rig.slot("base", "base", "base")
    rig.slot("gold", "base")
    rig.slot("lid", "lid", "lid")
    folder = "chest"
    rig.skin("default", {
        "glow": {"glow": picture(folder, "glow", chest_glow_picture(), 0, 0.1)},
        "base": {"base": picture(folder, "base", chest_base_picture(), 0, 0.22)},
        "gold": {"gold": picture(folder, "gold", chest_gold_picture(), 0, 0.41)},
        "lid": {"lid": picture(folder, "lid", chest_lid_picture(), 0.4, 0.13)},
    })
    a = rig.animations
    a["idle"] = anim(1.6, {
        "base": {"scale": scl((0, 1, 1), (0.8, 1.015, 0.985), (1.6, 1, 1))},
        "lid": {"rotate": rot((0, 0), (1.2, 0), (1.3, 3), (1.4, 0), (1.6, 0))},
    })
    a["open"] = anim(0.9, {
        "base": {"scale": scl((0, 1, 1), (0.15, 1.06, 0.92), (0.3, 0.97, 1.05), (0.45, 1, 1), (0.9, 1, 1))},
        "lid": {"rotate": rot((0, 0), (0.15, -2), (0.4, 100), (0.55, 88), (0.7, 95), (0.9, 94)),
                "translate": move((0, 0, 0), (0.15, 0, -0.02), (0.4, 0, 0.03), (0.9, 0, 0.02))},
        "glow": {"scale": scl((0, 0.3, 0.3), (0.3, 0.3, 0.3), (0.6, 1.05, 1.05), (0.9, 1, 1))},
    }, slots={"glow": [(0, None), (0.3, "glow")], "gold": [(0, None), (0.3, "gold")]})
    rig.write()


def main():
    os.makedirs(DATA, exist_ok=True)
    hero()
    for name, spec in ENEMIES.items():
        enemy(name, spec)
    hostage()
    chest()


if __name__ == "__main__":
    main()
