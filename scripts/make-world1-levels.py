#!/usr/bin/env python3
"""Writes the new maps of world 1 into assets/levels/ (w1_*.tmj).

    scripts/make-world1-levels.py [NAME...]
    scripts/make-world1-levels.py --list     # world 1's 36 map files in list order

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

    def pit(self, x0, x1, top=FLOOR, bottom=1260):
        """The floor broken by a pit from x0 to x1: the floor's two parts, their top at `top`, and
        the pit's bottom, its top at `bottom`."""
        self.floor("Floor left", SIDE, x0, top)
        self.floor("Floor right", x1, W - SIDE, top)
        self.wall("Pit bottom", x0, bottom, x1 - x0, H - bottom)

    def wall_over_pin(self, name, x, width, foot=FLOOR):
        """A wall from the ceiling down to the top of a standing pin whose foot is at `foot`: with
        the pin it closes the room it is the door of."""
        return self.wall(name, x, 100, width, foot - PIN_LEN - 100)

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
def w1_first_chest():
    # A stone hangs over the hero: open the gate before it falls.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Shaft left", 70, 100, 50, 580)
    L.wall("Shaft right", 220, 100, 50, 580)
    L.stone("Stone", 120, 540)
    L.hpin("Pin Stone", SIDE - 20, 300, 640, "LEFT")
    L.hero(200)
    L.wall_over_pin("Gate wall", 395, 50, FLOOR - 4)
    L.vpin("Pin Gate", 420, FLOOR - 4)
    L.chest(590)
    return L


@level
def w1_key_door():
    # A key pin and a door pin; the stone over the door must wait.
    L = Level("OPEN_CHEST")
    L.frame()
    L.hero(120)
    L.wall_over_pin("Key wall", 215, 50)
    L.vpin("Pin Key", 240, FLOOR)
    L.wall("Shaft left", 300, 100, 50, 620)
    L.stone("Stone", 365, 620, 70)
    L.hpin("Pin Stone", 280, 520, 690, "LEFT")
    L.wall_over_pin("Door wall", 435, 50)
    L.vpin("Pin Door", 460, FLOOR, key=False)
    L.chest(590)
    return L


@level
def w1_bridge():
    # A pin bridges the pit: pulled before the hero has crossed, it drops him in.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    top = 900
    L.pit(430, 560, top, 1220)
    L.hpin("Pin Bridge", 410, W - SIDE, top, "RIGHT")
    L.wall("Shaft left", 70, 100, 50, 480)
    L.wall("Shaft right", 220, 100, 50, 480)
    L.stone("Stone", 120, 440)
    L.hpin("Pin Stone", SIDE - 20, 300, 540, "LEFT")
    L.hero(170, top)
    L.wall_over_pin("Gate wall", 340, 70, top - 4)
    L.vpin("Pin Gate", 375, top - 4)
    L.chest(615, top)
    return L


@level
def w1_two_stones():
    # One stone fills the pit, the other would crush the hero where he waits.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(380, 490)
    L.wall("Shaft A left", SIDE, 100, 60, 700)
    L.wall("Shafts wall", 220, 100, 160, 580)
    L.wall("Shaft A right", 220, 680, 50, 120)
    L.stone("Stone A", 120, 600)
    L.hpin("Pin A", SIDE - 20, 300, 700, "LEFT")
    L.wall("Shaft B left", 330, 680, 50, 200)
    L.wall("Shaft B right", 490, 100, 50, 780)
    L.stone("Stone B", 385, 500)
    L.hpin("Pin B", 380, 640, 600, "RIGHT")
    L.hero(170)
    L.vpin("Pin Gate", 300, FLOOR - 4)
    L.chest(600)
    return L


@level
def w1_drop_hero():
    # The hero stands on a pin over the hall; the stone above him must wait until he has walked away.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Ledge wall", 360, 100, 60, 800)
    L.hpin("Pin Ledge", SIDE - 20, 390, 900, "LEFT", key=True)
    L.wall("Shaft left", 70, 100, 50, 520)
    L.wall("Shaft right", 240, 100, 50, 520)
    L.stone("Stone", 125, 480, 110)
    L.hpin("Pin Stone", SIDE - 20, 300, 580, "LEFT")
    L.hero(180, 900)
    L.chest(590)
    return L


@level
def w1_pit_door():
    # Walking left: a door pin stands before a pit that a stone has to fill first.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(260, 370)
    L.wall("Shaft left", 210, 100, 50, 800)
    L.wall("Shaft right", 370, 100, 50, 800)
    L.stone("Stone", 265, 620)
    L.hpin("Pin Stone", 250, W - SIDE + 20, 720, "RIGHT")
    L.wall("Roof", 420, 760, 240, 50)
    L.stone("Stone roof", 520, 660)
    L.hpin("Pin Roof", 420, W - SIDE + 20, 740, "RIGHT")
    L.hero(570, left=True)
    L.vpin("Pin Door", 450, FLOOR, key=False)
    L.vpin("Pin Gate", 640, FLOOR - 4, key=True)
    L.chest(120)
    return L


# ---- lava ----

@level
def w1_lava_dam():
    # Lava over the start: the gate first; a stone dam on the floor hardens the lava that follows the hero.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Pocket wall", 250, 100, 50, 620)
    L.heap("Lava", "LavaHeap", 155, 340, 60)
    L.hpin("Pin Lava", SIDE - 20, 320, 460, "LEFT")
    L.hero(140)
    L.stone("Dam", 285, FLOOR - 60, 60)
    L.wall_over_pin("Gate wall", 365, 50)
    L.vpin("Pin Gate", 390, FLOOR)
    L.chest(590)
    return L


@level
def w1_lava_chest():
    # Lava hangs over the chest: only the gate is to be pulled.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Basin left", 430, 100, 50, 660)
    L.heap("Lava", "LavaHeap", 570, 640, 120)
    L.hpin("Pin Lava", 460, W - SIDE + 20, 760, "RIGHT")
    L.hero(140)
    L.wall_over_pin("Gate wall", 275, 50)
    L.vpin("Pin Gate", 300, FLOOR)
    L.chest(580)
    return L


@level
def w1_lava_cup():
    # The lava may be let into the empty cup on the left; its floor pin drops it on the chest.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Cup floor", SIDE, 840, 300, 50)
    L.wall("Cup lip", 310, 640, 50, 250)
    L.wall("Chamber top", 360, 290, 300, 50)
    L.heap("Lava", "LavaHeap", 510, 520, 120)
    L.vpin("Pin Cup", 340, 640, key=False, move="UP")
    L.hpin("Pin Floor", 360, W - SIDE + 20, 640, "RIGHT")
    L.hero(140)
    L.vpin("Pin Gate", 260, FLOOR)
    L.chest(590)
    return L


@level
def w1_lava_two_cups():
    # Two lava cups: the left one empties into a sealed well, the right one onto the hall.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Well left", 70, 860, 50, 300)
    L.wall("Well right", 260, 860, 50, 300)
    L.wall("Well lid", 70, 810, 240, 50)
    L.wall("Cup middle", 335, 300, 50, 460)
    L.heap("Lava left", "LavaHeap", 200, 620, 100)
    L.hpin("Pin Left", SIDE - 20, 360, 760, "LEFT")
    L.heap("Lava right", "LavaHeap", 520, 620, 100)
    L.hpin("Pin Right", 360, W - SIDE + 20, 760, "RIGHT")
    L.hero(360)
    L.vpin("Pin Gate", 470, FLOOR)
    L.chest(600)
    return L


@level
def w1_lava_walk_left():
    # Walking left under a lava shelf: its pin is safe only once the hero is past the chamber.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Shelf wall", 290, 100, 130, 660)
    L.wall("Shelf wall low", 290, 760, 50, 140)
    L.heap("Lava", "LavaHeap", 540, 640, 120)
    L.hpin("Pin Lava", 320, W - SIDE + 20, 760, "RIGHT")
    L.hero(600, left=True)
    L.vpin("Pin Gate", 420, FLOOR)
    L.chest(130)
    return L


# ---- water meets lava: a crust to walk on ----

@level
def w1_cool_chest():
    # Lava hangs over the chest with water above it: the water may harden it, its pin drops it.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall_over_pin("Chamber left", 270, 150)
    L.heap("Water", "WaterHeap", 540, 470, 90)
    L.hpin("Pin Water", 400, W - SIDE + 20, 580, "RIGHT")
    L.heap("Lava", "LavaHeap", 540, 770, 90)
    L.hpin("Pin Lava", 400, W - SIDE + 20, 860, "RIGHT")
    L.hero(140)
    L.vpin("Pin Gate", 300, FLOOR)
    L.chest(560)
    return L


@level
def w1_water_shield():
    # The lava's pin is the key: it must fall into the water pool, which the lower pin would drain.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Lava cup left", 300, 100, 120, 540)
    L.heap("Lava", "LavaHeap", 540, 520, 40)
    L.hpin("Pin Lava", 400, W - SIDE + 20, 640, "RIGHT", key=True)
    L.wall("Pool left", 300, 700, 120, 280)
    L.heap("Water", "WaterHeap", 540, 880, 130)
    L.hpin("Pin Pool", 400, W - SIDE + 20, 980, "RIGHT")
    L.hero(140)
    L.chest(560)
    return L


@level
def w1_water_shield_left():
    # Walking left: the lava over the chest is the key and hardens in the pool below it; the stone over the hero waits until he is past.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Lava cup right", 300, 300, 50, 300)
    L.heap("Lava", "LavaHeap", 180, 500, 40)
    L.hpin("Pin Lava", SIDE - 20, 320, 600, "LEFT", key=True)
    L.wall("Pool right", 300, 660, 50, 300)
    L.wall("Pool floor", SIDE, 920, 280, 40)
    L.heap("Water", "WaterHeap", 180, 820, 130)
    L.wall("Stone shaft left", 410, 360, 50, 400)
    L.wall("Stone shaft right", 560, 360, 50, 400)
    L.stone("Stone", 465, 660, 90)
    L.hpin("Pin Stone", 400, W - SIDE + 20, 760, "RIGHT")
    L.hero(520, left=True)
    L.chest(130)
    return L


# ---- gems ----

@level
def w1_gems_drop():
    # The gems must come down to the floor; the lava beside them must stay where it is.
    L = Level("COLLECT")
    L.frame()
    L.wall("Cup wall", 355, 300, 50, 460)
    L.gems(520, 640, 12)
    L.hpin("Pin Gems", 380, W - SIDE + 20, 760, "RIGHT")
    L.heap("Lava", "LavaHeap", 210, 620, 110)
    L.hpin("Pin Lava", SIDE - 20, 380, 760, "LEFT")
    L.hero(140)
    L.vpin("Pin Gate", 300, FLOOR)
    return L


@level
def w1_gems_first():
    # The gems hang on the key pin; the lava waits over the hero's way to them.
    L = Level("COLLECT")
    L.frame()
    L.wall("Pocket right", 510, 100, W - SIDE - 510, 760)
    L.wall("Pocket left", 280, 100, 70, 760)
    L.heap("Lava", "LavaHeap", 430, 760, 70)
    L.hpin("Pin Lava", 280, 580, 860, "RIGHT")
    L.wall("Cup right", 230, 100, 50, 800)
    L.gems(145, 760, 10)
    L.hpin("Pin Gems", SIDE - 20, 250, 900, "LEFT", key=True)
    L.hero(600, left=True)
    return L


@level
def w1_gems_key():
    # The gems hang on the only key pin; lava waits over the left of the hall.
    L = Level("COLLECT")
    L.frame()
    L.wall("Divider", 300, 100, 120, 800)
    L.heap("Lava", "LavaHeap", 180, 760, 110)
    L.hpin("Pin Lava", SIDE - 20, 340, 900, "LEFT")
    L.gems(540, 780, 14)
    L.hpin("Pin Gems", 340, W - SIDE + 20, 900, "RIGHT", key=True)
    L.hero(130)
    return L


# ---- mixed: pins, stones, lava, water and gems together ----

@level
def w1_ledge_bridge():
    # Dropped from his ledge, the hero crosses a bridged pit; the stone over the ledge falls last.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    top, ledge = 1000, 720
    L.pit(440, 550, top, 1220)
    L.hpin("Pin Bridge", 420, 565, top, "RIGHT")
    L.wall("Ledge wall", 360, 100, 60, ledge - 100)
    L.hpin("Pin Ledge", SIDE - 20, 390, ledge, "LEFT", key=True)
    L.wall("Shaft left", 70, 100, 50, 280)
    L.wall("Shaft right", 240, 100, 50, 280)
    L.stone("Stone", 125, 280, 110)
    L.hpin("Pin Stone", SIDE - 20, 300, 380, "LEFT")
    L.hero(180, ledge)
    L.chest(615, top)
    return L


@level
def w1_three_stones():
    # Walking left under three stones: each falls safely only once the hero is past it.
    L = Level("OPEN_CHEST")
    L.frame()
    for i, (x, pin) in enumerate(((120, 680), (300, 840), (480, 680))):
        L.wall(f"Shaft {i + 1} left", x - 50, 100, 50, pin - 100)
        L.wall(f"Shaft {i + 1} right", x + 100, 100, 50, pin - 100)
        L.stone(f"Stone {i + 1}", x + 5, pin - 100, 90)
    L.hpin("Pin Stone 1", SIDE - 20, 260, 680, "LEFT")
    L.hpin("Pin Stone 2", 260, 440, 840, "LEFT")
    L.hpin("Pin Stone 3", 440, W - SIDE + 20, 680, "RIGHT")
    L.hero(530, left=True)
    L.vpin("Pin Gate", 620, FLOOR, move="DOWN")
    L.chest(110)
    return L


@level
def w1_lava_three_cups():
    # Three lava cups: the outer two empty into sealed bins, the middle one onto the hall before the chest.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Cup wall 1", 240, 380, 40, 300)
    L.wall("Cup wall 2", 440, 380, 40, 300)
    L.heap("Lava 1", "LavaHeap", 150, 580, 60)
    L.heap("Lava 2", "LavaHeap", 360, 580, 60)
    L.heap("Lava 3", "LavaHeap", 570, 580, 60)
    L.hpin("Pin Lava 1", SIDE - 20, 260, 680, "LEFT")
    L.hpin("Pin Lava 2", 260, 460, 700, "RIGHT")
    L.hpin("Pin Lava 3", 460, W - SIDE + 20, 680, "RIGHT")
    L.wall("Bin 1 wall", 240, 706, 40, 234)
    L.wall("Bin 1 floor", SIDE, 900, 180, 40)
    L.wall("Bin 3 wall", 440, 726, 40, 214)
    L.wall("Bin 3 floor", 480, 900, 180, 40)
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    L.chest(450)
    return L


@level
def w1_gems_bridge():
    # The gems fall beyond a bridged pit; lava over the start waits for the hero to leave.
    L = Level("COLLECT")
    L.frame(floor=False)
    top = 1000
    L.pit(300, 420, top, 1220)
    L.hpin("Pin Bridge", 280, 540, top, "RIGHT")
    L.wall("Cup wall", 390, 100, 50, 640)
    L.gems(540, 620, 12)
    L.hpin("Pin Gems", 420, W - SIDE + 20, 740, "RIGHT", key=True)
    L.wall("Pocket wall", 260, 100, 50, 640)
    L.heap("Lava", "LavaHeap", 160, 640, 70)
    L.hpin("Pin Lava", SIDE - 20, 280, 740, "LEFT")
    L.hero(150, top)
    return L


@level
def w1_fill_and_crush():
    # Two stones over the hall: the right one must fill the pit first, the left one must never fall on the hero.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(420, 530)
    L.wall("Shaft pit left", 370, 300, 50, 520)
    L.wall("Shaft pit right", 530, 300, 50, 520)
    L.stone("Stone pit", 425, 600)
    L.hpin("Pin Pit", 420, W - SIDE + 20, 720, "RIGHT")
    L.wall("Shaft roof left", 90, 560, 50, 300)
    L.wall("Shaft roof right", 250, 560, 50, 300)
    L.stone("Stone roof", 145, 760)
    L.hpin("Pin Roof", SIDE - 20, 370, 860, "LEFT")
    L.hero(150)
    L.vpin("Pin Gate", 330, FLOOR)
    L.chest(610)
    return L


@level
def w1_mix_bridge_lava():
    # A stone over the start, a bridge over the pit, lava over the chest: only the gate, and the stone late.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(300, 420, bottom=1240)
    L.hpin("Pin Bridge", 280, 540, FLOOR, "RIGHT")
    L.wall("Shaft left", 70, 100, 50, 700)
    L.wall("Shaft right", 220, 100, 50, 700)
    L.stone("Stone", 120, 700)
    L.hpin("Pin Stone", SIDE - 20, 290, 800, "LEFT")
    L.wall("Lava cup left", 430, 100, 50, 800)
    L.heap("Lava", "LavaHeap", 560, 800, 90)
    L.hpin("Pin Lava", 460, W - SIDE + 20, 900, "RIGHT")
    L.hero(170)
    L.vpin("Pin Gate", 250, FLOOR - 4)
    L.chest(590)
    return L


@level
def w1_gems_stones():
    # The gems drop past a bridged pit; a stone hangs over the hero and another over the bridge.
    L = Level("COLLECT")
    L.frame(floor=False)
    top = 1000
    L.pit(320, 440, top, 1220)
    L.hpin("Pin Bridge", 300, 560, top, "RIGHT")
    L.wall("Shaft left", 70, 100, 50, 580)
    L.wall("Shaft right", 220, 100, 50, 580)
    L.stone("Stone", 120, 540)
    L.hpin("Pin Stone", SIDE - 20, 300, 640, "LEFT")
    L.wall("Cup wall", 430, 100, 50, 660)
    L.gems(560, 640, 12)
    L.hpin("Pin Gems", 460, W - SIDE + 20, 760, "RIGHT", key=True)
    L.hero(170, top)
    return L


# Left out of the list: since the contact changes its losing sequences differ by seed.
def w1_mix_pit_shield():
    # Fill the pit with the stone, keep the pool, then let the lava fall through it: the lava is the key.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(260, 370)
    L.wall("Shaft left", 220, 520, 40, 360)
    L.wall("Shaft right", 370, 520, 40, 360)
    L.stone("Stone", 265, 680)
    L.hpin("Pin Stone", 250, 400, 780, "RIGHT")
    L.wall("Lava cup left", 440, 300, 40, 300)
    L.heap("Lava", "LavaHeap", 570, 500, 36)
    L.hpin("Pin Lava", 460, W - SIDE + 20, 600, "RIGHT", key=True)
    L.wall("Pool left", 440, 660, 40, 280)
    L.heap("Water", "WaterHeap", 570, 840, 120)
    L.hpin("Pin Pool", 460, W - SIDE + 20, 940, "RIGHT")
    L.hero(130)
    L.chest(590)
    return L


@level
def w1_gems_shield():
    # The lava under the water is the key: it pools on the far side of the gems; the stone over the hero waits.
    L = Level("COLLECT")
    L.frame()
    L.wall("Chamber left", 380, 100, 50, 800)
    L.heap("Water", "WaterHeap", 545, 460, 120)
    L.hpin("Pin Water", 410, W - SIDE + 20, 580, "RIGHT")
    L.heap("Lava", "LavaHeap", 545, 800, 30)
    L.hpin("Pin Lava", 410, W - SIDE + 20, 900, "RIGHT", key=True)
    L.gems(320, 1100, 12)
    L.wall("Shaft left", SIDE, 100, 60, 900)
    L.wall("Shaft right", 220, 100, 50, 900)
    L.stone("Stone", 120, 900)
    L.hpin("Pin Stone", SIDE - 20, 300, 1000, "LEFT")
    L.hero(170)
    return L


@level
def w1_mix_drop_bridge():
    # The ledge is the key; beyond the landing a bridge spans the pit, and lava hangs over the chest.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    top, ledge = 1000, 720
    L.pit(340, 460, top, 1220)
    L.hpin("Pin Bridge", 320, 580, top, "RIGHT")
    L.wall("Ledge wall", 250, 100, 50, ledge - 100)
    L.hpin("Pin Ledge", SIDE - 20, 280, ledge, "LEFT", key=True)
    L.wall("Lava cup left", 450, 100, 50, 660)
    L.heap("Lava", "LavaHeap", 570, 660, 80)
    L.hpin("Pin Lava", 480, W - SIDE + 20, 760, "RIGHT")
    L.hero(150, ledge)
    L.chest(590, top)
    return L


@level
def w1_mix_gems_pool_left():
    # Walking left to gems beyond a bridged pit; the lava above the hero is the key and falls through the pool.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(240, 360, bottom=1240)
    L.hpin("Pin Bridge", 120, 380, FLOOR, "LEFT")
    L.wall("Gems room wall", 250, 100, 50, 780)
    L.wall("Lava cup left", 390, 100, 50, 500)
    L.heap("Lava", "LavaHeap", 550, 500, 36)
    L.hpin("Pin Lava", 420, W - SIDE + 20, 600, "RIGHT", key=True)
    L.wall("Pool left", 390, 660, 50, 260)
    L.heap("Water", "WaterHeap", 550, 820, 120)
    L.hpin("Pin Pool", 420, W - SIDE + 20, 920, "RIGHT")
    L.gems(150, 1100, 12)
    L.hero(580, left=True)
    return L


@level
def w1_mix_fill_lava():
    # Fill the pit with the stone, keep the lava over the start in its cup, and mind the gate's moment.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(380, 490)
    L.wall("Shaft left", 330, 100, 50, 780)
    L.wall("Shaft right", 490, 100, 50, 780)
    L.stone("Stone", 385, 620)
    L.hpin("Pin Stone", 370, W - SIDE + 20, 720, "RIGHT")
    L.wall("Lava cup right", 280, 100, 50, 600)
    L.heap("Lava", "LavaHeap", 170, 600, 80)
    L.hpin("Pin Lava", SIDE - 20, 300, 700, "LEFT")
    L.stone("Dam", 300, FLOOR - 60, 60)
    L.hero(150)
    L.vpin("Pin Gate", 260, FLOOR)
    L.chest(600)
    return L


@level
def w1_gems_fill_pit():
    # A stone must fill the pit before the gems' key lets the hero go; the other stone hangs over him.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(360, 470)
    L.wall("Shaft pit left", 310, 300, 50, 500)
    L.wall("Shaft pit right", 470, 300, 50, 500)
    L.stone("Stone pit", 365, 580)
    L.hpin("Pin Pit", 350, 600, 700, "RIGHT")
    L.wall("Cup left", 500, 760, 50, 200)
    L.gems(600, 880, 10)
    L.hpin("Pin Gems", 530, W - SIDE + 20, 960, "RIGHT", key=True)
    L.wall("Shaft hero left", 70, 640, 50, 300)
    L.wall("Shaft hero right", 220, 640, 50, 300)
    L.stone("Stone hero", 120, 840)
    L.hpin("Pin Hero", SIDE - 20, 300, 940, "LEFT")
    L.hero(170)
    return L


@level
def w1_mix_two_pits():
    # Two pits to fill with two stones before the gate, and a third stone over the start.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 300)
    L.floor("Floor middle", 410, 480)
    L.floor("Floor right", 590, W - SIDE)
    L.wall("Pit 1 bottom", 300, 1260, 110, 20)
    L.wall("Pit 2 bottom", 480, 1260, 110, 20)
    L.wall("Shaft 1 left", 200, 100, 100, 740)
    L.wall("Shaft 1 right", 410, 100, 50, 800)
    L.stone("Stone 1", 305, 640)
    L.hpin("Pin 1", 250, 420, 740, "LEFT")
    L.wall("Shaft 2 right", 590, 100, W - SIDE - 590, 800)
    L.stone("Stone 2", 485, 540)
    L.hpin("Pin 2", 440, W - SIDE + 20, 640, "RIGHT")
    L.wall("Shaft 0 left", SIDE, 100, 60, 820)
    L.wall("Shaft 0 right", 200, 840, 40, 80)
    L.stone("Stone 0", 120, 820, 80)
    L.hpin("Pin 0", SIDE - 20, 250, 920, "LEFT")
    L.hero(160)
    L.vpin("Pin Gate", 260, FLOOR - 4)
    L.chest(620)
    return L


# ---- the last mixed levels: four and five pins ----

@level
def w1_mix_pit_lava_chest():
    # Three rooms: a stone over the hero, a stone to fill the pit, lava over the chest; the gate is the key.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(360, 470)
    L.wall("Shaft hero left", 80, 640, 50, 300)
    L.wall("Shaft hero right", 230, 640, 50, 300)
    L.stone("Stone hero", 130, 840)
    L.hpin("Pin Hero", SIDE - 20, 300, 940, "LEFT")
    L.wall("Shaft pit left", 310, 300, 50, 500)
    L.wall("Shaft pit right", 470, 300, 50, 500)
    L.stone("Stone pit", 365, 580)
    L.hpin("Pin Pit", 340, 500, 700, "RIGHT")
    L.wall("Lava cup left", 520, 300, 50, 460)
    L.heap("Lava", "LavaHeap", 615, 620, 80)
    L.hpin("Pin Lava", 550, W - SIDE + 20, 760, "RIGHT")
    L.hero(180)
    L.vpin("Pin Gate", 290, FLOOR - 4)
    L.chest(600)
    return L


@level
def w1_mix_gems_pit():
    # The gems hang on the key pin beyond a pit; the pit's stone must fall first, the stone over the hero last.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(330, 440)
    L.wall("Shaft hero left", 80, 600, 50, 340)
    L.wall("Shaft hero right", 230, 600, 50, 340)
    L.stone("Stone hero", 130, 840)
    L.hpin("Pin Hero", SIDE - 20, 300, 940, "LEFT")
    L.wall("Shaft pit left", 280, 300, 50, 540)
    L.wall("Shaft pit right", 440, 300, 50, 540)
    L.stone("Stone pit", 335, 620)
    L.hpin("Pin Pit", 310, 470, 740, "RIGHT")
    L.wall("Cup left", 490, 100, 50, 800)
    L.gems(600, 780, 12)
    L.hpin("Pin Gems", 520, W - SIDE + 20, 900, "RIGHT", key=True)
    L.hero(180)
    return L


@level
def w1_mix_lava_bin_left():
    # Walking left: one lava cup drains into a sealed bin, the other over the chest must stay; a stone fills the pit.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(280, 390)
    L.wall("Shaft pit left", 230, 300, 50, 520)
    L.wall("Shaft pit right", 390, 300, 50, 520)
    L.stone("Stone pit", 285, 600)
    L.hpin("Pin Pit", 260, 420, 720, "LEFT")
    L.wall("Lava cup right", 180, 300, 50, 420)
    L.heap("Lava chest", "LavaHeap", 120, 620, 60)
    L.hpin("Pin Chest", SIDE - 20, 250, 720, "LEFT")
    L.wall("Bin cup left", 440, 300, 50, 300)
    L.heap("Lava bin", "LavaHeap", 565, 500, 80)
    L.hpin("Pin Bin", 470, W - SIDE + 20, 600, "RIGHT")
    L.wall("Bin left", 440, 640, 50, 260)
    L.wall("Bin floor", 440, 900, 220, 50)
    L.hero(560, left=True)
    L.vpin("Pin Gate", 450, FLOOR - 4)
    L.chest(120)
    return L


@level
def w1_mix_ledge_two_stones():
    # The hero's ledge is the key; a stone fills the pit beyond the landing, another hangs over the ledge, lava over the chest.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(380, 490)
    L.wall("Ledge wall", 290, 640, 50, 260)
    L.hpin("Pin Ledge", SIDE - 20, 320, 900, "LEFT", key=True)
    L.wall("Shaft roof left", 80, 300, 50, 260)
    L.wall("Shaft roof right", 230, 300, 50, 260)
    L.stone("Stone roof", 130, 440)
    L.hpin("Pin Roof", SIDE - 20, 300, 560, "LEFT")
    L.wall("Shaft pit left", 330, 300, 50, 500)
    L.wall("Shaft pit right", 490, 300, 50, 500)
    L.stone("Stone pit", 385, 580)
    L.hpin("Pin Pit", 360, 520, 700, "RIGHT")
    L.wall("Lava cup left", 540, 300, 50, 460)
    L.heap("Lava", "LavaHeap", 625, 620, 70)
    L.hpin("Pin Lava", 570, W - SIDE + 20, 760, "RIGHT")
    L.hero(180, 900)
    L.chest(600)
    return L


@level
def w1_mix_gems_door():
    # The gems' pin is the key, a door stops the hero after his stone's shaft, and the lava beyond the door must never fall.
    L = Level("COLLECT")
    L.frame()
    L.wall("Shaft hero left", 80, 640, 50, 300)
    L.wall("Shaft hero right", 230, 640, 50, 300)
    L.stone("Stone hero", 130, 840)
    L.hpin("Pin Hero", SIDE - 20, 300, 940, "LEFT")
    L.wall("Way cup left", 330, 300, 50, 420)
    L.heap("Lava", "LavaHeap", 430, 620, 70)
    L.hpin("Pin Way", 350, 520, 720, "LEFT")
    L.wall("Cup left", 490, 100, 50, 800)
    L.gems(600, 780, 12)
    L.hpin("Pin Gems", 520, W - SIDE + 20, 900, "RIGHT", key=True)
    L.hero(180)
    L.vpin("Pin Door", 330, FLOOR, key=False)
    return L


@level
def w1_mix_stone_bridge_left():
    # Walking left: the gate is the key; the stone over the start and the bridge wait for the hero, the lava over the chest stays.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(340, 480, bottom=1240)
    L.hpin("Pin Bridge", 320, 510, FLOOR, "LEFT")
    L.wall("Lava cup right", 250, 100, 50, 780)
    L.heap("Lava", "LavaHeap", 155, 760, 90)
    L.hpin("Pin Lava", SIDE - 20, 280, 880, "LEFT")
    L.wall("Shaft left", 510, 100, 50, 700)
    L.stone("Stone", 560, 700)
    L.hpin("Pin Stone", 530, W - SIDE + 20, 800, "RIGHT")
    L.hero(625, left=True)
    L.vpin("Pin Gate", 570, FLOOR - 4)
    L.chest(130)
    return L

LEVEL_NAMES = list(LEVELS)

# World 1 in the order of the level list: one idea at a time (pins and stones, lava, water meets
# lava, gems, then mixed), with the hand-made maps at their places.
WORLD = [
    "w1_first_chest", "w1_drop_hero", "w1_key_door", "w1_bridge", "w1_two_stones", "w1_fill_and_crush",
    "w1_ledge_bridge", "w1_three_stones", "w1_pit_door",
    "w1_lava_chest", "w1_lava_dam", "w1_lava_walk_left", "w1_lava_cup", "w1_lava_two_cups", "w1_lava_three_cups",
    "w1_cool_chest", "w1_water_shield", "w1_water_shield_left",
    "w1_gems_first", "w1_gems_key", "w1_gems_drop", "w1_gems_bridge", "w1_gems_stones", "w1_gems_fill_pit",
    "w1_gems_shield",
    "w1_mix_drop_bridge", "w1_mix_fill_lava", "w1_mix_gems_pool_left", "w1_mix_gems_pit", "w1_mix_lava_bin_left",
    "w1_mix_gems_door", "w1_mix_pit_lava_chest", "w1_mix_ledge_two_stones", "w1_mix_two_pits",
    "w1_mix_stone_bridge_left", "w1_mix_bridge_lava",
]


def run(program, levels, world, finish=lambda L: L):
    """The command line of a world's generator: `--list` prints the world's map files in list order
    (`world`, hand-made maps included), no argument writes every generated map, names write those."""
    args = sys.argv[1:]
    if args == ["--list"]:
        for name in world:
            print(name + ".tmj")
        return
    names = args or [n for n in world if n in levels]
    unknown = [n for n in names if n not in levels]
    if unknown:
        sys.exit(f"{program}: no such level: " + ", ".join(unknown))
    for name in names:
        with open(os.path.join(OUT, name + ".tmj"), "w") as f:
            json.dump(finish(levels[name]()).tmj(), f, indent=1)
            f.write("\n")
        print(f"assets/levels/{name}.tmj")


def main():
    run("make-world1-levels", LEVELS, WORLD)


if __name__ == "__main__":
    main()
