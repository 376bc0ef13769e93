#!/usr/bin/env python3
"""Writes the force-driven bonus levels 3 to 8 into assets/levels/ ("Level N.tmj").

    scripts/make-bonus-levels.py [N...]

Levels 1 and 2 are drawn by hand in Tiled; the ones below follow their measures: a 720 x 1280 px map,
the floor's top at FLOOR, the hero held by a standing gate pin, the things it needs resting on lying
pins at SHELF. Every level written here has a winning and a losing replay under
tests/characters/replays/ ("levelN-win.json", "levelN-lose.json"), which the tests play; a changed
map must still be won and lost by them, and looked at.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels")
W, H = 720, 1280
SIDE = 40     # thickness of the side walls
FLOOR = 940   # top of the floor, where the characters stand
SHELF = 568   # the bottom of a lying pin that holds something up
PIT_DEPTH = 100

# Where a template's centre sits above the surface it rests on, in px.
REST = {"ForceHero": 60, "ForcePrincess": 60, "ForceGoblin": 50, "ForceChest": 30, "ForceCoin": 20,
        "ForceSword": 12, "ForceRock": 30, "ForceWeight": 35}


class Level:
    def __init__(self, quest):
        self.objects = []
        self.props = [{"name": "questType", "type": "string", "propertytype": "QUEST_TYPE", "value": quest}]

    def add(self, obj):
        obj["id"] = len(self.objects) + 1
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        self.objects.append(obj)
        return obj

    def walls(self):
        for name, x in (("LeftWall", 0), ("RightWall", W - SIDE)):
            self.add({"name": name, "type": "Wall", "x": x, "y": 0, "width": SIDE, "height": FLOOR + 160,
                      "properties": [{"name": "tag", "type": "string", "value": "Wall"}],
                      "template": "../tiled/Wall.tj"})

    def ground(self, name, x0, x1, top=FLOOR, height=100):
        self.add({"name": name, "type": "ForceGround", "x": x0, "y": top, "width": x1 - x0, "height": height,
                  "template": "../tiled/ForceGround.tj"})

    def floor_with_pits(self, pits):
        """The floor from wall to wall, broken by pits (x0, x1) of lava, each with a bottom below it."""
        x = 0
        for i, (x0, x1) in enumerate(pits):
            self.ground("Floor%d" % (i + 1) if pits else "Floor", x, x0)
            self.ground("PitBottom%d" % (i + 1), x0, x1, FLOOR + PIT_DEPTH, 60)
            self.add({"name": "Lava%d" % (i + 1), "type": "ForceMagma", "x": x0, "y": FLOOR + 20,
                      "width": x1 - x0, "height": PIT_DEPTH - 20, "template": "../tiled/ForceMagma.tj"})
            x = x1
        self.ground("Floor%d" % (len(pits) + 1) if pits else "Floor", x, W)

    def thing(self, name, kind, x, surface, props=None):
        o = {"name": name, "type": kind, "x": x, "y": surface - REST[kind], "template": "../tiled/%s.tj" % kind}
        if props:
            o["properties"] = props
        return self.add(o)

    def gate(self, name, x, centre=780):
        """A standing pin across the floor, pulled down out of the way."""
        return self.add({"name": name, "type": "Pin", "point": True, "x": x, "y": centre, "width": 0, "height": 0,
                         "rotation": 90, "properties": [{"name": "_moveType", "type": "string", "value": "DOWN"}]})

    def shelf(self, name, x0, move, y=SHELF, length=310):
        """A lying pin from x0, pulled out towards `move` (LEFT or RIGHT)."""
        return self.add({"name": name, "type": "Pin", "x": x0, "y": y, "width": length, "height": 24,
                         "properties": [{"name": "_moveType", "type": "string", "value": move}],
                         "template": "../tiled/Pin.tj"})

    def tmj(self):
        return {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
                "renderorder": "right-down", "infinite": False, "width": W // 40, "height": H // 40,
                "tilewidth": 40, "tileheight": 40, "nextlayerid": 2, "nextobjectid": len(self.objects) + 1,
                "tilesets": [], "properties": self.props,
                "layers": [{"id": 1, "name": "Level", "type": "objectgroup", "visible": True, "opacity": 1,
                            "x": 0, "y": 0, "objects": self.objects}]}


LEVELS = {}


def level(number):
    def register(fn):
        LEVELS[number] = fn
        return fn
    return register


@level(3)
def drop_the_chest():
    """The chest hangs on a pin over the far floor: the hero sets off only for a chest that has
    landed, and only over a pit that a rock has filled."""
    lv = Level("OPEN_CHEST")
    lv.walls()
    lv.floor_with_pits([(330, 430)])
    lv.thing("Hero", "ForceHero", 140, FLOOR)
    lv.gate("GatePin", 230)
    lv.shelf("RockPin", 330, "RIGHT", length=230)
    lv.thing("Rock", "ForceRock", 380, SHELF)
    lv.shelf("ChestPin", 370, "RIGHT", y=SHELF - 200)
    lv.thing("Chest", "ForceChest", 600, SHELF - 200)
    return lv


@level(4)
def two_goblins():
    """Two goblins stand between the hero and the chest; only an armed hero cuts through both."""
    lv = Level("OPEN_CHEST")
    lv.walls()
    lv.floor_with_pits([])
    lv.thing("Hero", "ForceHero", 120, FLOOR)
    lv.gate("GatePin", 210)
    lv.shelf("SwordPin", 40, "LEFT")
    lv.thing("Sword", "ForceSword", 150, SHELF)
    lv.thing("Goblin1", "ForceGoblin", 380, FLOOR)
    lv.thing("Goblin2", "ForceGoblin", 500, FLOOR)
    lv.thing("Chest", "ForceChest", 620, FLOOR)
    return lv


@level(5)
def weight_over_the_princess():
    """A rock for the lava pit and a weight over the princess: pulling the wrong pin crushes her."""
    lv = Level("SAVE_HOSTAGE")
    lv.walls()
    lv.floor_with_pits([(380, 480)])
    lv.thing("Hero", "ForceHero", 290, FLOOR)
    lv.gate("GatePin", 350)
    lv.shelf("RockPin", 300, "LEFT", length=210)
    lv.thing("Rock", "ForceRock", 430, SHELF)
    lv.shelf("TrapPin", 355, "LEFT", y=SHELF - 200, length=250)
    lv.thing("Weight", "ForceWeight", 595, SHELF - 200)
    lv.thing("Princess", "ForcePrincess", 580, FLOOR)
    return lv


@level(6)
def goblin_at_the_door():
    """A goblin waits behind a pin to reach the princess: the hero arms itself, fights it, and only
    then is the last pin pulled."""
    lv = Level("SAVE_HOSTAGE")
    lv.walls()
    lv.floor_with_pits([])
    lv.thing("Hero", "ForceHero", 300, FLOOR)
    lv.gate("GatePin", 370)
    lv.shelf("SwordPin", 180, "LEFT", length=260)
    lv.thing("Sword", "ForceSword", 320, SHELF)
    lv.thing("Goblin", "ForceGoblin", 450, FLOOR)
    lv.gate("DoorPin", 525)
    lv.thing("Princess", "ForcePrincess", 590, FLOOR)
    return lv


@level(7)
def two_pits():
    """Two lava pits on the way to the coin, a rock over each, on pins pulled out to either side."""
    lv = Level("COLLECT")
    lv.walls()
    lv.floor_with_pits([(250, 350), (480, 580)])
    lv.thing("Hero", "ForceHero", 140, FLOOR)
    lv.gate("GatePin", 205)
    lv.shelf("RockPin", 40, "LEFT")
    lv.thing("Rock", "ForceRock", 300, SHELF)
    lv.shelf("FarRockPin", 400, "RIGHT", length=270)
    lv.thing("FarRock", "ForceRock", 530, SHELF)
    lv.thing("Coin", "ForceCoin", 640, FLOOR - 40)
    return lv


@level(8)
def goblin_into_the_lava():
    """A goblin behind a pin across the pit: let it walk into the lava first, then fill the pit."""
    lv = Level("OPEN_CHEST")
    lv.walls()
    lv.floor_with_pits([(330, 430)])
    lv.thing("Hero", "ForceHero", 140, FLOOR)
    lv.gate("GatePin", 230)
    lv.gate("GoblinPin", 470)
    lv.thing("Goblin", "ForceGoblin", 540, FLOOR)
    lv.shelf("RockPin", 260, "RIGHT")
    lv.thing("Rock", "ForceRock", 380, SHELF)
    lv.thing("Chest", "ForceChest", 630, FLOOR)
    return lv


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        if n not in LEVELS:
            sys.exit("no bonus level %d here (this script writes %s)" % (n, ", ".join(map(str, sorted(LEVELS)))))
        path = os.path.join(OUT, "Level %d.tmj" % n)
        with open(path, "w") as f:
            json.dump(LEVELS[n]().tmj(), f, indent=1)
            f.write("\n")
        print(path)


if __name__ == "__main__":
    main(sys.argv[1:])
