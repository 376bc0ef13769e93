#!/usr/bin/env python3
"""Writes the new maps of world 1 into assets/levels/ (w1_*.tmj).

    scripts/make-world1-levels.py [NAME...]

Each level is a few lines below: thick walls of the Wall template, pins, heaps, the hero and
the chest or the gems. The maps are 720 x 1280 px (the play camera's view), the floor's top at
FLOOR. Every map written here must still be solved (`brasquel --solve`) and looked at.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels")
W, H = 720, 1280
SIDE = 60          # thickness of the outer walls
FLOOR = 1160       # top of the floor, where the hero's feet stand
PIN_LEN, PIN_THICK = 310, 24


class Level:
    def __init__(self, quest):
        self.quest = quest
        self.objects = []
        self.props = [{"name": "questType", "type": "string", "value": quest, "propertytype": "QUEST_TYPE"}]

    def add(self, obj):
        obj["id"] = len(self.objects) + 1
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        self.objects.append(obj)
        return obj

    def wall(self, name, x, y, w, h, tag=None):
        o = {"name": name, "type": "Wall", "x": x, "y": y, "width": w, "height": h, "template": "../tiled/Wall.tj"}
        if tag:
            o["properties"] = [{"name": "tag", "type": "string", "value": tag}]
        return self.add(o)

    def frame(self, floor=True):
        self.wall("Wall left", 0, 0, SIDE, H)
        self.wall("Wall right", W - SIDE, 0, SIDE, H)
        self.wall("Ceiling", SIDE, 0, W - 2 * SIDE, 100)
        if floor:
            self.wall("Floor", SIDE, FLOOR, W - 2 * SIDE, H - FLOOR, "Wall_Bottom")

    def floor(self, name, x0, x1, top=FLOOR):
        return self.wall(name, x0, top, x1 - x0, H - top, "Wall_Bottom")

    def _pin_props(self, move, key):
        return [{"name": "key", "type": "bool", "value": key},
                {"name": "_moveType", "type": "string", "value": move, "propertytype": "MOVETYPE"}]

    def hpin(self, name, x0, x1, y, move, key=False):
        """A lying pin from x0 to x1, its top at y; it flies out towards `move` (LEFT or RIGHT),
        its handle on the end it leaves last."""
        o = {"name": name, "type": "Pin", "width": x1 - x0, "height": PIN_THICK, "template": "../tiled/Pin.tj",
             "properties": self._pin_props(move, key)}
        if move == "LEFT":
            o.update(x=x0, y=y)
        else:  # turned half round about its top-left corner: handle on the left
            o.update(x=x1, y=y + PIN_THICK, rotation=180)
        return self.add(o)

    def vpin(self, name, cx, bottom, key=True, move="DOWN"):
        """A standing pin of the template's length, its foot at `bottom`, pulled down (UP: pulled up)."""
        return self.add({"name": name, "type": "Pin", "x": cx, "y": bottom - PIN_LEN / 2, "width": 0, "height": 0,
                         "rotation": 90 if move == "DOWN" else -90, "point": True, "properties": self._pin_props(move, key)})

    def point(self, name, kind, x, y, props=None):
        o = {"name": name, "type": kind, "x": x, "y": y, "template": f"../tiled/{kind}.tj"}
        if props:
            o["properties"] = props
        return self.add(o)

    def heap(self, name, kind, x, y, count):
        return self.point(name, kind, x, y, [{"name": "totalGems", "type": "int", "value": count}])

    def stone(self, name, x, y, size=100):
        return self.add({"name": name, "type": "Stone", "x": x, "y": y, "width": size, "height": size,
                         "template": "../tiled/Stone.tj",
                         "properties": [{"name": "Rigidbody2D.freezeRotation", "type": "bool", "value": True}]})

    def hero(self, x, y=FLOOR, left=False):
        self.point("Hero", "PinHero", x, y)
        if left:
            self.add({"name": "Turn left", "type": "Marker_ChangeDirLeft", "x": x, "y": y - 60, "width": 0,
                      "height": 0, "point": True})

    def chest(self, x, y=FLOOR):
        self.point("Chest", "Chest", x, y - 25)

    def gems(self, x, y, count=10):
        o = self.point("Gems", "GemHeap", x, y, [{"name": "totalGems", "type": "int", "value": count}])
        self.props.append({"name": "trGems", "type": "object", "value": o["id"]})
        return o

    def tmj(self):
        return {"compressionlevel": -1, "height": H // 40, "width": W // 40, "tileheight": 40, "tilewidth": 40,
                "infinite": False, "orientation": "orthogonal", "renderorder": "right-down",
                "tiledversion": "1.8.2", "type": "map", "version": "1.8", "nextlayerid": 2,
                "nextobjectid": len(self.objects) + 1, "tilesets": [], "properties": self.props,
                "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
                            "visible": True, "x": 0, "y": 0, "objects": self.objects}]}


LEVELS = {}


def level(fn):
    LEVELS[fn.__name__] = fn
    return fn


# ---- pins: the order of the taps ----

@level
def w1_bridge():
    # A pin bridges the pit: pulled before the hero has crossed, it drops him in.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 320)
    L.floor("Floor right", 460, W - SIDE)
    L.wall("Pit bottom", 320, 1240, 140, 40)
    L.hpin("Pin Bridge", 300, 560, FLOOR, "RIGHT")
    L.wall("Shaft left", 80, 420, 40, 380)
    L.wall("Shaft right", 220, 420, 40, 380)
    L.stone("Stone", 120, 660)
    L.hpin("Pin Stone", SIDE - 20, 300, 760, "LEFT")
    L.hero(170)
    L.vpin("Pin Gate", 240, FLOOR - 4)
    L.chest(590)
    return L


@level
def w1_two_stones():
    # One stone fills the pit, the other would crush the hero where he waits.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 380)
    L.floor("Floor right", 490, W - SIDE)
    L.wall("Pit bottom", 380, 1260, 110, 20)
    L.wall("Shaft A left", 80, 360, 40, 440)
    L.wall("Shaft A right", 220, 360, 40, 440)
    L.stone("Stone A", 120, 600)
    L.hpin("Pin A", SIDE - 20, 300, 700, "LEFT")
    L.wall("Shaft B left", 340, 360, 40, 340)
    L.wall("Shaft B right", 490, 360, 40, 340)
    L.stone("Stone B", 385, 500)
    L.hpin("Pin B", 380, 640, 600, "RIGHT")
    L.hero(170)
    L.vpin("Pin Gate", 300, FLOOR - 4)
    L.chest(600)
    return L


# ---- lava ----

@level
def w1_lava_chest():
    # Lava hangs over the chest: only the gate is to be pulled.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Basin left", 440, 380, 40, 300)
    L.heap("Lava", "LavaHeap", 570, 560, 90)
    L.hpin("Pin Lava", 460, W - SIDE + 20, 680, "RIGHT")
    L.hero(140)
    L.vpin("Pin Gate", 300, FLOOR)
    L.chest(580)
    return L


@level
def w1_lava_cup():
    # The lava may be let into the empty cup on the left; its floor pin drops it on the chest.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Cup floor", SIDE, 840, 300, 40)
    L.wall("Cup lip", 320, 640, 40, 200)
    L.wall("Chamber top", 360, 300, 300, 40)
    L.heap("Lava", "LavaHeap", 510, 540, 100)
    L.vpin("Pin Cup", 340, 640, key=False, move="UP")
    L.hpin("Pin Floor", 360, W - SIDE + 20, 640, "RIGHT")
    L.hero(140)
    L.vpin("Pin Gate", 260, FLOOR)
    L.chest(590)
    return L


# ---- water meets lava: a crust to walk on ----

@level
def w1_cool_chest():
    # Lava hangs over the chest with water above it: the water may harden it, its pin drops it.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Chamber left", 380, 300, 40, 560)
    L.heap("Water", "WaterHeap", 540, 480, 70)
    L.hpin("Pin Water", 400, W - SIDE + 20, 580, "RIGHT")
    L.heap("Lava", "LavaHeap", 540, 780, 70)
    L.hpin("Pin Lava", 400, W - SIDE + 20, 860, "RIGHT")
    L.hero(140)
    L.vpin("Pin Gate", 300, FLOOR)
    L.chest(560)
    return L


# ---- gems ----

@level
def w1_gems_drop():
    # The gems must come down to the floor; the lava beside them must stay where it is.
    L = Level("COLLECT")
    L.frame()
    L.wall("Cup wall", 360, 420, 40, 340)
    L.gems(520, 640, 12)
    L.hpin("Pin Gems", 380, W - SIDE + 20, 760, "RIGHT")
    L.heap("Lava", "LavaHeap", 210, 640, 80)
    L.hpin("Pin Lava", SIDE - 20, 380, 760, "LEFT")
    L.hero(140)
    L.vpin("Pin Gate", 300, FLOOR)
    return L


LEVEL_NAMES = list(LEVELS)


def main():
    names = sys.argv[1:] or LEVEL_NAMES
    for name in names:
        with open(os.path.join(OUT, name + ".tmj"), "w") as f:
            json.dump(LEVELS[name]().tmj(), f, indent=1)
            f.write("\n")
        print(f"assets/levels/{name}.tmj")


if __name__ == "__main__":
    main()
