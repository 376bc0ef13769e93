#!/usr/bin/env python3
"""Writes the new maps of world 3 into assets/levels/ (w3_*.tmj).

    scripts/make-world3-levels.py [NAME...]
    scripts/make-world3-levels.py --list

World 3 adds the hostage, poison gas, ropes and saws to the pins, stones, lava, water, gems, the
chest, swords and enemies of the worlds before. The maps are built with world 1's Level (imported
from scripts/make-world1-levels.py) and the few pieces added here. `--list` prints the world's 36
map file names in order. Every map written here must still be solved (`brasquel --solve`) and looked at.
"""

import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("world1", os.path.join(HERE, "make-world1-levels.py"))
world1 = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(world1)

OUT, W, H, SIDE, FLOOR = world1.OUT, world1.W, world1.H, world1.SIDE, world1.FLOOR
ROPE_LEN = 180  # six segments of 30 px hang from the rope's point


class Level(world1.Level):
    def hostage(self, x, y=FLOOR):
        o = self.point("Hostage", "Hostage", x, y)
        self.props.append({"name": "trHostage", "type": "object", "value": o["id"]})
        return o

    def saw(self, name, x, y, props=None):
        return self.point(name, "Saw", x, y, props)

    def gas(self, name, x, y, count):
        return self.heap(name, "GasHeap", x, y, count)

    def enemy(self, name, x, y=FLOOR, kind="EnemyMelee"):
        return self.point(name, kind, x, y)

    def sword(self, x, blade_y):
        # the sword's origin sits 2 units above its blade
        return self.point("Sword", "Sword", x, blade_y - 200)

    def ignore(self, pairs):
        """Layers that pass through each other, e.g. the hero (14) and a stone that kills an enemy (9)."""
        return self.add({"name": "Layers", "type": "LayerCollisionMatrix", "x": 360, "y": 140, "width": 0, "height": 0,
                         "point": True, "properties": [{"name": "ignore", "type": "string", "value": json.dumps(pairs)}]})

    def rope_stone(self, name, x, top, size=100, layer=None):
        """A rope hanging from (x, top) with a stone on its end; the level's one rope (its segments'
        names are the template's, so a second rope could not be told apart)."""
        self.point(name, "Rope", x, top)
        self.add({"name": "RopeManager", "type": "RopeManager", "x": 120, "y": 120, "width": 0, "height": 0,
                  "point": True, "properties": [{"name": "ropeNode", "type": "string", "value": json.dumps(
                      [f"RopeSegment{i}" for i in range(1, 7)])}]})
        return self.add({"name": name + " stone", "type": "Stone", "x": x - size / 2, "y": top + ROPE_LEN,
                         "width": size, "height": size, "template": "../tiled/Stone.tj",
                         "properties": [{"name": "Rigidbody2D.freezeRotation", "type": "bool", "value": True},
                                        {"name": "HingeJoint2D.connectedBody", "type": "string",
                                         "value": "RopeSegment6"},
                                        {"name": "HingeJoint2D.anchor", "type": "class", "propertytype": "vec2",
                                         "value": {"x": 0, "y": size / 200}}]
                         + ([{"name": "layer", "type": "int", "value": layer}] if layer is not None else [])})


LEVELS = {}


def level(fn):
    LEVELS[fn.__name__] = fn
    return fn


# ---- the hostage ----

@level
def w3_hostage_lava_pit():
    # A pin lids the deep lava shaft between the hero and the hostage: leave it, pull the gate.
    top = 600
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 320, top)
    L.floor("Floor right", 460, W - SIDE, top)
    L.wall("Roof", 320, 100, W - SIDE - 320, top - 330)
    L.wall("Pit bottom", 320, 1200, 140, 80)
    L.heap("Lava", "LavaHeap", 390, 1150, 30)
    L.hpin("Pin Lid", 300, 560, top, "RIGHT")
    L.hero(170, top)
    L.vpin("Pin Gate", 240, top - 4)
    L.hostage(590, top)
    return L


@level
def w3_hostage_crust():
    # A stone dropped into the lava pit hardens a crossing: the stone first, then the gate.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.pit(360, 470)
    L.heap("Lava", "LavaHeap", 415, 1215, 16)
    L.wall("Shaft left", 310, 100, 50, 700)
    L.wall("Shaft right", 470, 100, 50, 700)
    L.stone("Stone", 365, 600)
    L.hpin("Pin Stone", 360, 620, 700, "RIGHT")
    L.hero(150)
    L.vpin("Pin Gate", 270, FLOOR)
    L.hostage(590)
    return L


@level
def w3_hostage_cool():
    # Lava hangs over the hostage with water above it: the water does not save her from it; only the gate on the hero's high step.
    step = 700
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.wall("Chamber right", 300, 100, 50, 740)
    L.heap("Water", "WaterHeap", 180, 440, 80)
    L.hpin("Pin Water", SIDE - 20, 330, 540, "LEFT")
    L.heap("Lava", "LavaHeap", 180, 720, 60)
    L.hpin("Pin Lava", SIDE - 20, 330, 816, "LEFT")
    L.wall("Step", 460, step, W - SIDE - 460, FLOOR - step)
    L.vpin("Pin Gate", 485, step)
    L.hero(590, step, left=True)
    L.hostage(180)
    return L


# ---- saws ----

@level
def w3_saw_bridge():
    # A pin bridges the deep saw shaft: pulled, it drops the hero onto the blade.
    top = 640
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 260, top)
    L.floor("Floor right", 400, W - SIDE, top)
    L.wall("Vault roof", SIDE, 100, 400 - SIDE, top - 330)
    L.wall("Pit bottom", 260, 1266, 140, 14)
    L.saw("Saw", 330, 1216)
    L.hpin("Pin Bridge", 160, 420, top, "LEFT")
    L.hero(550, top, left=True)
    L.vpin("Pin Gate", 480, top - 4)
    L.chest(130, top)
    return L


@level
def w3_saw_fill():
    # The saw turns in the pit: a stone must cover it before the gate opens.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(380, 490)
    L.saw("Saw", 435, 1214)
    L.wall("Shaft left", 330, 100, 50, 840)
    L.wall("Shaft right", 490, 100, 50, 840)
    L.stone("Stone", 385, 620)
    L.hpin("Pin Stone", 370, W - SIDE + 20, 720, "RIGHT")
    L.hero(150)
    L.wall_over_pin("Gate lintel", 255, 75)
    L.vpin("Pin Gate", 280, FLOOR)
    L.chest(600)
    return L


# ---- ropes ----

@level
def w3_rope_enemy():
    # A stone on a rope hangs over the enemy: cut it before the hero's gate opens.
    L = Level("KILL")
    L.frame()
    L.wall("Shaft left", 430, 100, 50, 840)
    L.wall("Rope beam", 480, 100, W - SIDE - 480, 200)
    L.rope_stone("Rope", 550, 300)
    L.enemy("Enemy", 550)
    L.hero(140)
    L.wall_over_pin("Gate lintel", 255, 75)
    L.vpin("Pin Gate", 280, FLOOR)
    return L


@level
def w3_rope_saw():
    # The rope's stone fills the saw pit; cut it first, then open the gate.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(230, 340)
    L.saw("Saw", 285, 1214)
    L.wall("Shaft left", 180, 100, 50, 840)
    L.wall("Shaft right", 340, 100, 50, 840)
    L.wall("Rope beam", 230, 100, 110, 200)
    L.rope_stone("Rope", 285, 300)
    L.chest(120)
    L.hero(570, left=True)
    L.wall_over_pin("Gate lintel", 390, 75)
    L.vpin("Pin Gate", 440, FLOOR)
    return L


@level
def w3_rope_hostage():
    # The enemy stands between the hero and the hostage: the rope's stone kills it, then the pins.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.wall_over_pin("Gate lintel", 215, 50)
    L.wall("Rope roof", 265, 100, 220, 200)
    L.rope_stone("Rope", 390, 300, layer=9)
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy", 390)
    L.hero(120)
    L.vpin("Pin Gate", 240, FLOOR)
    L.wall_over_pin("Wall lintel", 485, 50)
    L.vpin("Pin Wall", 510, FLOOR, key=False)
    L.hostage(600)
    return L


# ---- gas ----

@level
def w3_gas_enemy():
    # Hero and enemy stand on two lids, gas under the hero, lava under the enemy: drop the enemy, keep the gate.
    top = 660
    L = Level("KILL")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 100, top)
    L.floor("Floor right", 620, W - SIDE, top)
    L.floor("Divider", 330, 390, top + 20)
    L.wall("Pit bottom", 100, top + 90, 520, H - top - 90)
    L.gas("Gas", 215, top + 50, 19)
    L.heap("Lava", "LavaHeap", 505, top + 50, 30)
    L.hpin("Pin Lid left", SIDE - 20, 350, top, "LEFT")
    L.hpin("Pin Lid right", 370, W - SIDE + 20, top, "RIGHT")
    L.enemy("Enemy", 520, top)
    L.hero(170, top)
    L.wall_over_pin("Gate wall", 325, 70, top)
    L.vpin("Pin Gate", 360, top, key=True, move="UP")
    return L


@level
def w3_saw_enemy():
    # The enemy stands on the bridge over the deep saw shaft: drop him onto the blade before the gate opens.
    top = 660
    L = Level("KILL")
    L.frame(floor=False)
    L.pit(400, 540, top, 1266)
    L.saw("Saw", 470, 1216, [{"name": "tag", "type": "string", "value": "Trap_Other"}])
    L.hpin("Pin Bridge", 380, 640, top, "RIGHT")
    L.enemy("Enemy", 470, top)
    L.hero(150, top)
    L.wall_over_pin("Gate lintel", 245, 50, top)
    L.wall("Enemy roof", 295, 100, W - SIDE - 295, 200)
    L.vpin("Pin Gate", 270, top)
    return L


@level
def w3_gas_ledge():
    # Dropped from his high ledge, the hero lands on the lid of the gas pit: the lid stays.
    top, ledge = 760, 500
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor right", 400, W - SIDE, top)
    L.wall("Pit bottom", SIDE, top + 90, 340, H - top - 90)
    L.gas("Gas", 230, top + 55, 24)
    L.hpin("Pin Lid", SIDE - 20, 420, top, "LEFT")
    L.wall("Ledge wall", 300, 100, 50, ledge - 100)
    L.wall("Chest room roof", 350, 100, W - SIDE - 350, 280)
    L.hpin("Pin Ledge", SIDE - 20, 320, ledge, "LEFT", key=True)
    L.hero(170, ledge)
    L.chest(590, top)
    return L


@level
def w3_sword_gate():
    # The sword lies before the gate: the hero must take it before the enemy is let in.
    L = Level("KILL")
    L.frame()
    L.sword(260, FLOOR)
    L.hero(130)
    L.vpin("Pin Key", 200, 700, key=True, move="UP")
    L.wall("Key shelf", SIDE, 700, 340, 50)
    L.vpin("Pin Gate", 425, FLOOR, key=False, move="UP")
    L.wall_over_pin("Gate lintel", 400, 50)
    L.enemy("Enemy", 560)
    return L


@level
def w3_saw_walk_left():
    # Walking left over two saw pits: the stone's pin is the key and fills the first, the bridge over the second stays.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 150)
    L.floor("Floor middle", 260, 400)
    L.floor("Floor right", 510, W - SIDE)
    L.wall("Pit left bottom", 150, 1260, 110, 20)
    L.wall("Pit right bottom", 400, 1260, 110, 20)
    L.saw("Saw left", 205, 1214)
    L.saw("Saw right", 455, 1214)
    L.hpin("Pin Bridge", 90, 350, FLOOR, "RIGHT")
    L.wall("Hostage lintel", 180, 100, 60, 840)
    L.wall("Shaft left", 350, 100, 50, 840)
    L.wall("Shaft right", 510, 100, 50, 840)
    L.stone("Stone", 405, 620)
    L.hpin("Pin Stone", 380, W - SIDE + 20, 720, "RIGHT", key=True)
    L.hero(600, left=True)
    L.hostage(100)
    return L


@level
def w3_rope_gems():
    # The gems lie in their closet at the end of the hall, the key pin opens it and sends the hero; the
    # stone on the rope hangs in his shaft over him.
    L = Level("COLLECT")
    L.frame()
    L.wall_over_pin("Pillar", 290, 220)
    L.wall("Rope bracket", 130, 640, 160, 60)
    L.rope_stone("Rope", 175, 700)
    L.gems(585, FLOOR - 60, 14)
    L.vpin("Pin Gems", 495, FLOOR, key=True)
    L.hero(175)
    return L


@level
def w3_lava_enemy_cup():
    # The enemy stands on a pin under lava, water over the lava: the lava kills him, crusted or not; his pin drops him to the hero.
    shelf = 880
    L = Level("KILL")
    L.frame()
    L.wall("Chamber left", 280, 100, 60, shelf + world1.PIN_THICK - 100)
    L.heap("Water", "WaterHeap", 500, 360, 80)
    L.hpin("Pin Water", 310, W - SIDE + 20, 420, "RIGHT")
    L.heap("Lava", "LavaHeap", 500, 600, 70)
    L.hpin("Pin Lava", 310, W - SIDE + 20, 660, "RIGHT")
    L.hpin("Pin Drop", 310, W - SIDE + 20, shelf, "LEFT")
    L.enemy("Enemy", 400, shelf)
    L.hero(270)
    return L


@level
def w3_gems_gas():
    # The gems lie beyond the gas pit; its lid is the hero's only way across, the key pin sends him.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(260, 440, bottom=1250)
    L.gas("Gas", 350, 1210, 15)
    L.hpin("Pin Lid", 240, 500, FLOOR, "RIGHT")
    L.wall("Cup wall", 280, 100, 160, 840)
    L.gems(540, 660, 14)
    L.hpin("Pin Gems", 420, W - SIDE + 20, 780, "RIGHT", key=True)
    L.hero(140)
    return L


@level
def w3_two_enemies():
    # Two enemies, two ends: the rope's stone for one, the saw under the bridge for the other; the gate waits.
    L = Level("KILL")
    L.frame(floor=False)
    L.pit(440, 580, bottom=1266)
    L.saw("Saw", 510, 1216, [{"name": "tag", "type": "string", "value": "Trap_Other"}])
    L.hpin("Pin Bridge", 420, 680, FLOOR, "RIGHT")
    L.enemy("Enemy right", 510)
    L.wall("Pillar left", 190, 100, 60, FLOOR - world1.PIN_LEN - 110)
    L.wall("Pillar right", 410, 100, 60, 800)
    L.wall("Rope beam", 250, 260, 160, 60)
    L.rope_stone("Rope", 330, 320, layer=9)
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy left", 330)
    L.hero(120)
    L.vpin("Pin Gate", 220, FLOOR)
    return L


@level
def w3_hostage_two_pits():
    # A lava pit for the stone to crust and a saw pit under a bridge: the stone first, the bridge never.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 260)
    L.floor("Floor middle", 370, 420)
    L.floor("Floor right", 530, W - SIDE)
    L.wall("Lava pit bottom", 260, 1260, 110, 20)
    L.heap("Lava", "LavaHeap", 315, 1215, 16)
    L.wall("Saw pit bottom", 420, 1260, 110, 20)
    L.saw("Saw", 475, 1214)
    L.hpin("Pin Bridge", 400, 650, FLOOR, "RIGHT")
    L.wall_over_pin("Shaft left", 210, 50)
    L.wall_over_pin("Shaft right", 370, 50)
    L.stone("Stone", 265, 600)
    L.hpin("Pin Stone", 200, 420, 700, "LEFT")
    L.hero(140)
    L.vpin("Pin Gate", 200, FLOOR)
    L.hostage(600)
    return L


@level
def w3_saw_crush():
    # Two stones: the low one in the tall shaft covers the saw, the one over the hero's room must never fall.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(240, 350)
    L.saw("Saw", 295, 1214)
    L.wall("Shaft pit left", 190, 100, 50, 804)
    L.wall("Shaft pit right", 350, 100, 60, 804)
    L.stone("Stone pit", 245, 780)
    L.hpin("Pin Pit", 100, 390, 880, "LEFT")
    L.wall_over_pin("Gate wall", 410, 90)
    L.stone("Stone roof", 510, 690, 110)
    L.hpin("Pin Roof", 480, W - SIDE + 20, 800, "RIGHT")
    L.vpin("Pin Gate", 475, FLOOR)
    L.hero(560, left=True)
    L.chest(115)
    return L


@level
def w3_rope_two_fills():
    # Two pits, two fills: the rope's stone over the saw, the pin's stone into the lava; then the gate.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 250)
    L.floor("Floor middle", 360, 450)
    L.floor("Floor right", 560, W - SIDE)
    L.wall("Saw pit bottom", 250, 1260, 110, 20)
    L.saw("Saw", 305, 1214)
    L.wall("Pillar", 160, 100, 60, FLOOR - world1.PIN_LEN - 110)
    L.wall("Rope beam", 220, 500, 180, 60)
    L.rope_stone("Rope", 305, 560)
    L.wall("Lava pit bottom", 450, 1260, 110, 20)
    L.heap("Lava", "LavaHeap", 505, 1215, 16)
    L.wall("Shaft left", 400, 100, 50, 800)
    L.wall("Shaft right", 560, 100, 50, 800)
    L.stone("Stone", 455, 600)
    L.hpin("Pin Stone", 430, W - SIDE + 20, 700, "RIGHT")
    L.hero(130)
    L.vpin("Pin Gate", 210, FLOOR)
    L.chest(620)
    return L


@level
def w3_sword_saw():
    # The sword lies beyond the saw pit's bridge: keep the bridge, arm the hero, then open the gate.
    L = Level("KILL")
    L.frame(floor=False)
    L.pit(180, 320, bottom=1266)
    L.saw("Saw", 250, 1216)
    L.hpin("Pin Bridge", 160, 420, FLOOR, "RIGHT")
    L.sword(370, FLOOR)
    L.hero(110)
    L.vpin("Pin Key", 200, 700, key=True, move="UP")
    L.wall("Key shelf", SIDE, 700, 385, 60)
    L.vpin("Pin Gate", 470, FLOOR, key=False, move="UP")
    L.wall("Gate wall", 445, 100, 60, FLOOR - world1.PIN_LEN - 110)
    L.enemy("Enemy", 590)
    return L


@level
def w3_all_rope_bridge():
    # Kill the enemy and open the chest: the rope's stone drops on him, the bridge over the saw stays.
    L = Level("ALL")
    L.frame(floor=False)
    L.pit(420, 560, bottom=1266)
    L.saw("Saw", 490, 1216)
    L.hpin("Pin Bridge", 400, 660, FLOOR, "RIGHT")
    L.wall("Pillar", 170, 100, 60, FLOOR - world1.PIN_LEN - 110)
    L.wall("Pillar right", 420, 100, 60, 760)
    L.wall("Rope beam", 230, 240, 190, 60)
    L.rope_stone("Rope", 330, 300, layer=9)
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy", 330)
    L.hero(120)
    L.vpin("Pin Gate", 220, FLOOR)
    L.chest(610)
    return L


@level
def w3_gas_hostage():
    # The hostage waits on the lid of the gas pit: only the hero's gate.
    top = 660
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 420, top)
    L.wall("Pit bottom", 420, top + 90, 240, H - top - 90)
    L.gas("Gas", 540, top + 50, 19)
    L.hpin("Pin Lid", 400, W - SIDE + 20, top, "RIGHT")
    L.hero(150, top)
    L.wall_over_pin("Gate lintel", 275, 50, top)
    L.wall("Hostage roof", 325, 100, W - SIDE - 325, 200)
    L.vpin("Pin Gate", 300, top)
    L.hostage(560, top)
    return L


@level
def w3_rope_crush():
    # The rope holds a stone over the hero: cut, it crushes him; the gate is the only move.
    top = 800
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor", SIDE, W - SIDE, top)
    L.wall("Rope roof", SIDE, 100, 295 - SIDE, 200)
    L.rope_stone("Rope", 160, 300)
    L.hero(160, top)
    L.wall_over_pin("Gate lintel", 295, 50, top)
    L.vpin("Pin Gate", 320, top)
    L.wall("Hostage roof", 345, 100, W - SIDE - 345, top - 450)
    L.hostage(590, top)
    return L


@level
def w3_mix_hostage():
    # The saw pit to fill, the enemy under the rope, the wall before the hostage: every pin has its moment.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.pit(220, 330)
    L.saw("Saw", 275, 1214)
    L.wall("Shaft left", 170, 100, 50, 720)
    L.wall("Shaft right", 330, 100, 50, 720)
    L.stone("Stone", 225, 620)
    L.hpin("Pin Stone", 160, 400, 720, "LEFT")
    L.wall("Rope roof", 380, 100, W - SIDE - 380, 320)
    L.rope_stone("Rope", 450, 420, layer=9)
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy", 450)
    L.hero(110)
    L.vpin("Pin Gate", 160, FLOOR)
    L.vpin("Pin Wall", 560, FLOOR, key=False)
    L.hostage(615)
    return L


@level
def w3_mix_kill():
    # Two enemies and the hero on the lava pit's lid: the rope and the saw bridge kill, lid and gate never.
    top = 760
    L = Level("KILL")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 60 + 10, top)
    L.wall("Lava pit bottom", SIDE, top + 90, 200, H - top - 90)
    L.heap("Lava", "LavaHeap", 160, top + 50, 14)
    L.hpin("Pin Lid", SIDE - 20, 280, top, "LEFT")
    L.floor("Floor middle", 260, 440, top)
    L.wall("Saw pit bottom", 440, 1266, 140, 14)
    L.saw("Saw", 510, 1216, [{"name": "tag", "type": "string", "value": "Trap_Other"}])
    L.hpin("Pin Bridge", 420, 680, top, "RIGHT")
    L.floor("Floor right", 580, W - SIDE, top)
    L.enemy("Enemy right", 510, top)
    L.rope_stone("Rope", 360, 300, layer=9)
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy left", 360, top)
    L.hero(150, top)
    L.vpin("Pin Gate", 280, top)
    return L


@level
def w3_mix_ledge():
    # Dropped from his ledge onto the gas pit's lid, the hero runs to a saw pit the rope's stone must fill first.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.wall("Gas pit bottom", SIDE, 1250, 280, 30)
    L.gas("Gas", 200, 1210, 23)
    L.hpin("Pin Lid", SIDE - 20, 360, FLOOR, "LEFT")
    L.floor("Floor middle", 340, 440)
    L.wall("Saw pit bottom", 440, 1260, 110, 20)
    L.saw("Saw", 495, 1214)
    L.wall("Rope beam", 440, 100, 110, 460)
    L.rope_stone("Rope", 495, 560)
    L.floor("Floor right", 550, W - SIDE)
    L.wall("Ledge wall", 290, 640, 50, 240)
    L.hpin("Pin Ledge", SIDE - 20, 320, 880, "LEFT", key=True)
    L.wall("Shaft left", 70, 100, 50, 440)
    L.wall("Shaft right", 240, 100, 50, 440)
    L.stone("Stone roof", 125, 440, 110)
    L.hpin("Pin Roof", SIDE - 20, 300, 540, "LEFT")
    L.hero(170, 880)
    L.chest(610)
    return L


@level
def w3_mix_gems():
    # The gems beyond two lids, a saw under one and lava under the other; a stone hangs over the start.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 220)
    L.wall("Saw pit bottom", 220, 1266, 130, 14)
    L.saw("Saw", 285, 1216)
    L.hpin("Pin Saw lid", 200, 410, FLOOR, "RIGHT")
    L.floor("Floor middle", 350, 400)
    L.wall("Lava pit bottom", 400, 1250, 90, 30)
    L.heap("Lava", "LavaHeap", 445, 1210, 14)
    L.hpin("Pin Lava lid", 380, 510, FLOOR, "RIGHT")
    L.floor("Floor right", 490, W - SIDE)
    L.wall("Cup wall", 520, 400, 60, 500)
    L.wall("Cup roof", 470, 100, W - SIDE - 470, 200)
    L.gems(620, 640, 12)
    L.hpin("Pin Gems", 550, W - SIDE + 20, 760, "RIGHT", key=True)
    L.wall("Shaft left", SIDE, 100, 60, 760)
    L.wall("Shaft right", 220, 100, 50, 760)
    L.stone("Stone", 120, 760)
    L.hpin("Pin Stone", SIDE - 20, 300, 860, "LEFT")
    L.hero(170)
    return L


@level
def w3_mix_all():
    # Enemy and chest: the rope's stone kills him, a stone covers the saw, the lava over the chest stays.
    L = Level("ALL")
    L.frame(floor=False)
    L.pit(400, 510)
    L.saw("Saw", 455, 1214)
    L.hero(110)
    L.wall_over_pin("Gate wall", 160, 60)
    L.vpin("Pin Gate", 190, FLOOR)
    L.wall("Rope beam", 220, 100, 130, 380)
    L.rope_stone("Rope", 290, 480, layer=9)
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy", 290)
    L.wall("Shaft pit left", 350, 100, 50, 800)
    L.wall("Shaft pit right", 510, 100, 50, 804)
    L.stone("Stone", 405, 460)
    L.hpin("Pin Stone", 380, 530, 560, "LEFT")
    L.heap("Lava", "LavaHeap", 610, 780, 50)
    L.hpin("Pin Lava", 530, W - SIDE + 20, 880, "RIGHT")
    L.chest(610)
    return L


@level
def w3_stone_enemy():
    # Two stones on shelf pins in tall shafts, one over the enemy and one over the hero: the enemy's first, the gate never.
    L = Level("KILL")
    L.frame()
    for side, x, pin in (("hero", 100, (SIDE - 20, 300, "LEFT")), ("enemy", 465, (400, W - SIDE + 20, "RIGHT"))):
        L.wall(f"Shaft {side} left", x - 50, 300, 50, 680)
        L.wall(f"Shaft {side} right", x + 100, 300, 50, 680)
        L.add({"name": f"Stone {side}", "type": "Stone", "x": x, "y": 860, "width": 100, "height": 100,
               "template": "../tiled/Stone.tj",
               "properties": [{"name": "Rigidbody2D.freezeRotation", "type": "bool", "value": True}]
               + ([{"name": "layer", "type": "int", "value": 9}] if side == "enemy" else [])})
        L.hpin(f"Pin {side}", pin[0], pin[1], 960, pin[2])
    L.ignore([[14, 9], [14, 18]])
    L.enemy("Enemy", 515)
    L.hero(150)
    L.vpin("Pin Gate", 320, FLOOR, key=True, move="UP")
    return L


@level
def w3_rope_crust():
    # The rope's stone drops into the lava pit and hardens a crossing to the hostage; the hero waits
    # on a pin in his room above the hall, and drops the moment it is pulled.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 435)
    L.floor("Floor right", 555, W - SIDE)
    L.wall("Pit bottom", 405, 1260, 180, 20)
    L.heap("Lava", "LavaHeap", 495, 1225, 10)
    L.wall("Room wall", 270, 100, 60, 800)
    L.hpin("Pin Ledge", SIDE - 20, 300, 900, "LEFT", key=True)
    L.hero(160, 900)
    L.wall("Rope roof", 330, 100, W - SIDE - 330, 200)
    L.rope_stone("Rope", 495, 300)
    L.wall("Hall roof left", 330, 760, 105, 160)
    L.wall("Hall roof right", 555, 760, W - SIDE - 555, 160)
    L.hostage(610)
    return L


@level
def w3_gems_saw_lava():
    # The gems lie beyond the saw pit's bridge under a lava cup: the key pin only.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(260, 400, bottom=1266)
    L.saw("Saw", 330, 1216)
    L.hpin("Pin Bridge", 240, 500, FLOOR, "RIGHT")
    L.wall("Cup wall", 410, 620, 50, 280)
    L.gems(560, 800, 12)
    L.hpin("Pin Gems", 440, W - SIDE + 20, 900, "RIGHT", key=True)
    L.wall("Lava cup wall", 410, 100, 50, 460)
    L.heap("Lava", "LavaHeap", 560, 460, 50)
    L.hpin("Pin Lava", 440, W - SIDE + 20, 560, "RIGHT")
    L.wall("Pillar", 170, 100, 60, 800)
    L.hero(140)
    return L


@level
def w3_enemy_gas_lid():
    # The enemy stands on the lid of the gas pit: drop him; the gate would only let him at the hero.
    top = 660
    L = Level("KILL")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 420, top)
    L.wall("Pit bottom", 420, top + 90, 240, H - top - 90)
    L.gas("Gas", 540, top + 50, 19)
    L.hpin("Pin Lid", 400, W - SIDE + 20, top, "RIGHT")
    L.enemy("Enemy", 560, top)
    L.hero(170, top)
    L.wall_over_pin("Gate lintel", 310, 100, top)
    L.vpin("Pin Gate", 360, top)
    return L


@level
def w3_hero_gas_lid():
    # The hero stands on the lid of the gas pit: only the gate.
    top = 700
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.wall("Pit bottom", SIDE, top + 90, 240, H - top - 90)
    L.gas("Gas", 180, top + 50, 19)
    L.hpin("Pin Lid", SIDE - 20, 320, top, "LEFT")
    L.floor("Floor right", 300, W - SIDE, top)
    L.hero(150, top)
    L.wall_over_pin("Gate lintel", 300, 120, top)
    L.vpin("Pin Gate", 360, top)
    L.chest(590, top)
    return L


@level
def w3_key_lava_hostage():
    # A key pin holds the hero, lava hangs over the hostage: only the key.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.wall("Cup wall", 400, 100, 60, 840)
    L.heap("Lava", "LavaHeap", 560, 620, 120)
    L.hpin("Pin Lava", 430, W - SIDE + 20, 760, "RIGHT", key=False)
    L.hero(130)
    L.wall_over_pin("Key lintel", 215, 50)
    L.vpin("Pin Key", 240, FLOOR, move="UP")
    L.hostage(570)
    return L


@level
def w3_saw_guard():
    # The enemy on the saw bridge before the hostage: drop him or crush him, fill the pit, then the gate.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 400)
    L.wall("Saw pit bottom", 400, 1260, 110, 20)
    L.saw("Saw", 455, 1214, [{"name": "tag", "type": "string", "value": "Trap_Other"}])
    L.hpin("Pin Bridge", 380, 640, FLOOR, "RIGHT")
    L.floor("Floor right", 510, W - SIDE)
    L.enemy("Enemy", 455)
    L.wall("Shaft left", 280, 100, 120, 680)
    L.wall("Shaft right", 510, 100, 50, 680)
    L.stone("Stone", 405, 580)
    L.hpin("Pin Stone", 380, W - SIDE + 20, 680, "RIGHT")
    L.hero(150)
    L.vpin("Pin Gate", 300, FLOOR)
    L.hostage(610)
    return L


# The world's order: the moves grow and the share of winning sequences falls.
WORLD = [
    "w3_saw_enemy", "w3_enemy_gas_lid", "w3_hostage_crust", "w3_saw_fill", "w3_rope_saw", "w3_rope_crust",
    "w3_rope_enemy", "w3_hero_gas_lid", "w3_sword_gate", "w3_saw_walk_left", "w3_gas_hostage", "w3_gems_gas",
    "w3_key_lava_hostage", "w3_gas_ledge", "w3_rope_crush", "w3_rope_gems", "w3_hostage_lava_pit", "w3_saw_bridge",
    "w3_lava_enemy_cup", "w3_two_enemies", "w3_saw_guard", "w3_rope_two_fills", "w3_rope_hostage",
    "w3_stone_enemy", "w3_saw_crush", "w3_hostage_cool", "w3_gas_enemy", "w3_hostage_two_pits",
    "w3_all_rope_bridge", "w3_sword_saw", "w3_gems_saw_lava", "w3_mix_hostage", "w3_mix_kill", "w3_mix_all",
    "w3_mix_gems", "w3_mix_ledge",
]
LEVEL_NAMES = [name for name in WORLD if name in LEVELS]
assert sorted(LEVEL_NAMES) == sorted(LEVELS), "every level written here has its place in WORLD"


def main():
    world1.run("make-world3-levels", LEVELS, WORLD)


if __name__ == "__main__":
    main()
