#!/usr/bin/env python3
"""Writes the maps of world 4 into assets/levels/ (w4_*.tmj).

    scripts/make-world4-levels.py [--list] [NAME...]

World 4 mixes everything of the earlier worlds: pins and stones, lava and the water that hardens
it, gems, the chest, swords and enemies, the hostage, gas, ropes and saws. Each level is a short
function below, built on world 1's Level (imported from scripts/make-world1-levels.py) with the
pieces world 1 has no use for. `--list` prints the world's map files in level order. Every map
written here must still be solved (`brasquel --solve`) and looked at.
"""

import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("world1", os.path.join(HERE, "make-world1-levels.py"))
world1 = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(world1)

OUT, W, H, SIDE, FLOOR = world1.OUT, world1.W, world1.H, world1.SIDE, world1.FLOOR
SWORD_DROP = 232   # a sword's point lies this far above the floor it rests on
ROPE_LEN = 180     # from a rope's point to the hook at its last segment


class Level(world1.Level):
    def enemy(self, name, kind, x, y=FLOOR, slippery=False):
        """A melee, ranged or monster enemy (EnemyMelee, EnemyRange, EnemyMonster) standing at x;
        `slippery` on a pin that flies out from under it, so that the pin does not drag it along."""
        props = [{"name": "Rigidbody2D.sharedMaterial", "type": "string", "value": '{"friction": 0}'}] if slippery else None
        return self.point(name, kind, x, y - 2, props)

    def hostage(self, x, y=FLOOR):
        self.point("Hostage_Female", "Hostage", x, y - 2)
        self.props.append({"name": "trHostage", "type": "string", "value": "Hostage_Female"})

    def sword(self, x, floor=FLOOR):
        """A sword lying on the floor whose top is at `floor`."""
        return self.point("Sword", "Sword", x, floor - SWORD_DROP)

    def saw(self, name, x, y):
        return self.point(name, "Saw", x, y)

    def shaft(self, name, x, top, bottom, size=100):
        """A stone of `size` in a shaft whose inner walls leave it 10 px: its left inner edge at x, its
        walls from `top` down to `bottom` (where its pin goes)."""
        self.wall(f"{name} shaft left", x - 50, top, 50, bottom - top)
        self.wall(f"{name} shaft right", x + size + 10, top, 50, bottom - top)
        return self.stone(name, x + 5, bottom - size - 20, size)

    def rope(self, x, y):
        """The level's one rope hanging from (x, y), and the manager every rope level needs."""
        self.point("Rope", "Rope", x, y)
        self.add({"name": "RopeManager", "type": "RopeManager", "x": 120, "y": 120, "width": 0, "height": 0,
                  "point": True, "properties": [{"name": "ropeNode", "type": "string", "value": json.dumps(
                      [f"RopeSegment{i}" for i in range(1, 7)])}]})
        return y + ROPE_LEN

    @staticmethod
    def _hook(half):
        return [{"name": "HingeJoint2D.connectedBody", "type": "string", "value": "RopeSegment6"},
                {"name": "HingeJoint2D.anchor", "type": "class", "propertytype": "vec2", "value": {"x": 0, "y": half}}]

    def rope_stone(self, name, x, y, size=100):
        """A stone hanging from the level's rope at (x, y) (x its centre)."""
        hook = self.rope(x, y)
        o = self.stone(name, x - size // 2, hook, size)
        o["properties"] += self._hook(size / 200)
        return o

    def rope_chest(self, x, y):
        """The chest hanging from the level's rope at (x, y)."""
        hook = self.rope(x, y)
        self.point("Chest", "Chest", x, hook + 55, [{"name": "fallingChest", "type": "bool", "value": True}]
                   + self._hook(0.55))

    def pass_enemies(self, stones=False, hero=True, each_other=False):
        """The hero walks through enemies, dead or alive (blows and swords reach by their probes), with
        `stones` also through the crushing stones of layer 9 that stay on a dead enemy in his way; with
        `each_other` an enemy walks through the body of another."""
        pairs = json.dumps([p for p, on in (([14, 18], hero), ([14, 9], stones), ([18, 18], each_other)) if on])
        self.add({"name": "Layers", "type": "LayerCollisionMatrix", "x": 360, "y": 140, "width": 0, "height": 0,
                  "point": True, "properties": [{"name": "ignore", "type": "string", "value": pairs}]})

    def crusher(self, stone):
        """Puts a stone on layer 9: it still crushes an enemy, and the hero walks through what is left."""
        stone["properties"].append({"name": "layer", "type": "int", "value": 9})
        return stone

    def rope_sword(self, x, y):
        """A sword hanging by its blade's top from the level's rope at (x, y)."""
        hook = self.rope(x, y)
        return self.point("Sword", "Sword", x, hook - 174, self._hook(-1.74))

    def gas(self, name, x, y, count=24):
        return self.heap(name, "GasHeap", x, y, count)


LEVELS = {}


def level(fn):
    LEVELS[fn.__name__] = fn
    return fn


@level
def w4_sword_door():
    # The sword lies between the gate and the guard's door: open the door only once the hero is armed.
    L = Level("KILL")
    L.frame()
    L.shaft("Stone", 80, 100, 820)
    L.hpin("Pin Stone", SIDE - 20, 300, 820, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    L.sword(320)
    L.wall_over_pin("Closet wall", 405, 50)
    L.vpin("Pin Door", 430, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 580)
    return L


@level
def w4_stone_guard():
    # A guard stands before the chest: the stone over him first, the lava over the chest never.
    L = Level("ALL")
    L.frame()
    L.pass_enemies(stones=True)
    L.crusher(L.shaft("Stone", 350, 300, 760))
    L.hpin("Pin Stone", 290, 480, 760, "LEFT")
    L.wall("Lava cup left", 490, 380, 50, 380)
    L.heap("Lava", "LavaHeap", 600, 640, 60)
    L.hpin("Pin Lava", 500, W - SIDE + 20, 760, "RIGHT")
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    L.enemy("Guard", "EnemyMelee", 400)
    L.chest(600)
    return L


@level
def w4_hostage_guard():
    # The guard between the hero and the hostage dies under the stone; her door opens last.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.shaft("Stone", 340, 100, 820)
    L.hpin("Pin Stone", 280, W - SIDE + 20, 820, "RIGHT")
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    L.enemy("Guard", "EnemyMelee", 390)
    L.vpin("Pin Door", 520, FLOOR, key=False)
    L.hostage(600)
    return L


@level
def w4_saw_pit():
    # A saw spins in the pit: the stone fills it over the blade before the gate opens.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(300, 420)
    L.saw("Saw", 360, 1220)
    L.shaft("Stone", 305, 360, 800)
    L.hpin("Pin Stone", 240, 480, 800, "RIGHT")
    L.wall("Lava cup left", 500, 380, 50, 380)
    L.heap("Lava", "LavaHeap", 600, 640, 60)
    L.hpin("Pin Lava", 510, W - SIDE + 20, 760, "RIGHT")
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    L.chest(590)
    return L


@level
def w4_rope_chest():
    # The chest hangs on a rope past the guard: crush him, cut the chest down, and only then the gate.
    L = Level("ALL")
    L.frame()
    L.pass_enemies(stones=True)
    L.wall("Rope roof", 510, 100, W - SIDE - 510, 200)
    L.rope_chest(580, 300)
    L.crusher(L.shaft("Stone", 335, 420, 800))
    L.hpin("Pin Stone", 270, 500, 800, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    L.enemy("Guard", "EnemyMelee", 385)
    return L


@level
def w4_archer_stone():
    # The chest lies in a pit across the hall from an archer: crush him before the gate shows him the hero.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(400, 520)
    L.chest(460, 1260)
    L.shaft("Stone", 545, 100, 800)
    L.hpin("Pin Stone", 480, W - SIDE + 20, 800, "RIGHT")
    L.wall("Lava cup right", 330, 100, 50, 660)
    L.heap("Lava", "LavaHeap", 220, 640, 60)
    L.hpin("Pin Lava", SIDE - 20, 360, 760, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    L.enemy("Archer", "EnemyRange", 600)
    return L


@level
def w4_lava_guards():
    # Two guards: lava burns the left one, the stone crushes the right one; the gate must wait for both.
    L = Level("KILL")
    L.frame()
    L.wall("Lava cup right", 370, 100, 90, 660)
    L.heap("Lava", "LavaHeap", 260, 640, 60)
    L.hpin("Pin Lava", 200, 400, 760, "LEFT")
    L.shaft("Stone", 510, 100, 800)
    L.hpin("Pin Stone", 450, W - SIDE + 20, 800, "RIGHT")
    L.wall("Ledge", SIDE, 900, 140, 50)
    L.hero(120, 900)
    L.wall_over_pin("Gate wall", 185, 50, 900)
    L.vpin("Pin Gate", 210, 900)
    L.enemy("Guard left", "EnemyMelee", 300)
    L.enemy("Guard right", "EnemyMelee", 560)
    return L


@level
def w4_gems_guard():
    # The gems lie behind a guard; the stone over him, and a saw under the bridge.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pass_enemies(stones=True)
    L.pit(260, 380)
    L.saw("Saw", 320, 1220)
    L.hpin("Pin Bridge", 240, 500, FLOOR, "RIGHT")
    L.crusher(L.shaft("Stone", 440, 100, 800))
    L.hpin("Pin Stone", 380, W - SIDE + 20, 800, "RIGHT")
    L.enemy("Guard", "EnemyMelee", 490)
    L.gems(600, 1100, 10)
    L.hero(130)
    L.wall_over_pin("Gate wall", 195, 50)
    L.vpin("Pin Gate", 220, FLOOR)
    return L


@level
def w4_water_guard():
    # Lava over the guard burns him; the water above it would only harden it in its cup.
    L = Level("KILL")
    L.frame()
    L.wall("Cups left", 360, 100, 50, 760)
    L.heap("Water", "WaterHeap", 530, 440, 70)
    L.hpin("Pin Water", 380, W - SIDE + 20, 540, "RIGHT")
    L.heap("Lava", "LavaHeap", 530, 740, 70)
    L.hpin("Pin Lava", 380, W - SIDE + 20, 860, "RIGHT")
    L.hero(130)
    L.wall_over_pin("Gate wall", 225, 135)
    L.vpin("Pin Gate", 250, FLOOR)
    L.enemy("Guard", "EnemyMelee", 540)
    return L


@level
def w4_sword_shelf():
    # The sword lies on a shelf pin over the hall: drop it before the hero walks under it, then open the door.
    L = Level("KILL")
    L.frame()
    L.wall("Shelf wall", 175, 100, 135, 660)
    L.wall("Door wall", 445, 100, 50, 660)
    L.sword(330, 760)
    L.hpin("Pin Shelf", 290, 480, 760, "RIGHT")
    L.hero(130)
    L.vpin("Pin Gate", 200, FLOOR)
    L.vpin("Pin Door", 470, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 590)
    return L


@level
def w4_gas_guard():
    # The guard stands on the lid of a gas pit: let him drop in; the gate would walk the hero into a saw.
    L = Level("KILL")
    L.frame()
    L.wall("Pit wall", 380, 900, 50, 260)
    L.gas("Gas", 545, 1060, 24)
    L.hpin("Pin Lid", 410, W - SIDE + 20, 900, "RIGHT")
    L.wall("Room wall", 380, 100, 50, 700)
    L.enemy("Guard", "EnemyMelee", 560, 900)
    L.wall("Stone shaft left", 430, 100, 85, 540)
    L.wall("Stone shaft right", 625, 100, 50, 540)
    L.stone("Stone", 520, 520)
    L.hpin("Pin Stone", 450, W - SIDE + 20, 640, "RIGHT")
    L.saw("Saw", 330, FLOOR - 30)
    L.hero(110)
    L.wall_over_pin("Gate wall", 165, 50)
    L.vpin("Pin Gate", 190, FLOOR)
    return L


@level
def w4_chest_archer():
    # A stone on the rope crushes the archer in front of the chest; the stone over the start must wait.
    L = Level("ALL")
    L.frame()
    L.pass_enemies(stones=True)
    L.wall("Rope wall", 380, 100, 50, 700)
    L.wall("Rope beam", 430, 100, W - SIDE - 430, 200)
    L.crusher(L.rope_stone("Stone rope", 520, 300))
    L.shaft("Stone", 80, 100, 820)
    L.hpin("Pin Stone", SIDE - 20, 300, 820, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 260, FLOOR)
    L.enemy("Archer", "EnemyRange", 520)
    L.chest(610)
    return L


@level
def w4_saw_rope():
    # A stone on the rope fills the saw's pit; the stone over the start must wait, the lava never falls.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(300, 420)
    L.saw("Saw", 360, 1220)
    L.wall("Rope roof", 240, 100, 240, 320)
    L.rope_stone("Stone rope", 360, 420)
    L.shaft("Stone", 80, 100, 820)
    L.hpin("Pin Stone", SIDE - 20, 260, 820, "LEFT")
    L.wall("Lava cup left", 480, 100, 50, 800)
    L.heap("Lava", "LavaHeap", 590, 780, 60)
    L.hpin("Pin Lava", 490, W - SIDE + 20, 900, "RIGHT")
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    L.chest(600)
    return L


@level
def w4_hostage_two_doors():
    # The hostage waits between two doors; the guard beyond the far one dies only by the stone.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.pass_enemies()
    L.shaft("Stone", 520, 100, 820)
    L.hpin("Pin Stone", 460, W - SIDE + 20, 820, "RIGHT")
    L.shaft("Stone start", 80, 100, 820)
    L.hpin("Pin Start", SIDE - 20, 300, 820, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    L.hostage(360)
    L.vpin("Pin Door", 460, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 570)
    return L


@level
def w4_sword_over_saw():
    # Walking left: the sword is on the far side of a bridged pit with a saw; the guard waits behind a door.
    L = Level("KILL")
    L.frame(floor=False)
    L.pit(300, 410)
    L.saw("Saw", 355, 1220)
    L.hpin("Pin Bridge", 180, 440, FLOOR, "LEFT")
    L.hero(590, left=True)
    L.vpin("Pin Gate", 500, FLOOR)
    L.sword(250)
    L.wall_over_pin("Closet wall", 155, 50)
    L.vpin("Pin Door", 180, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 100)
    L.shaft("Stone", 540, 100, 820)
    L.hpin("Pin Stone", 480, W - SIDE + 20, 820, "RIGHT")
    return L


@level
def w4_archer_door_gas():
    # The archer faces the hero across the hall: gas below his ledge chokes him; the stone fills the pit.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(300, 410)
    L.shaft("Stone", 305, 380, 820)
    L.hpin("Pin Stone", 240, 470, 820, "RIGHT")
    L.wall("Archer ledge", 480, 900, 180, 60)
    L.wall("Gas wall", 480, 960, 50, 120)
    L.gas("Gas", 600, 1060, 20)
    L.hpin("Pin Gas", 500, W - SIDE + 20, 1080, "RIGHT")
    L.wall("Gas floor", 530, 1104, 130, 56)
    L.enemy("Archer", "EnemyRange", 600, 900)
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    L.chest(470)
    return L


@level
def w4_rope_guard_hostage():
    # The stone on the rope crushes the guard; the stone in the shaft must not fall on the hostage.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.pass_enemies()
    L.wall("Rope roof", 265, 100, 215, 260)
    L.rope_stone("Stone rope", 380, 360)
    L.shaft("Stone", 530, 100, 820)
    L.hpin("Pin Stone", 470, W - SIDE + 20, 820, "RIGHT")
    L.hero(130)
    L.wall_over_pin("Gate wall", 215, 50)
    L.vpin("Pin Gate", 240, FLOOR)
    L.enemy("Guard", "EnemyMelee", 380)
    L.vpin("Pin Door", 480, FLOOR, key=False)
    L.hostage(590)
    return L


@level
def w4_monster_lava():
    # A monster blocks the way to the chest: lava burns it, and water hardens the lava left on the floor.
    L = Level("ALL")
    L.frame()
    L.pass_enemies()
    L.wall("Cup left", 330, 300, 50, 440)
    L.heap("Lava", "LavaHeap", 500, 640, 50)
    L.hpin("Pin Lava", 350, W - SIDE + 20, 740, "RIGHT")
    L.wall("Water cup right", 280, 380, 50, 300)
    L.heap("Water", "WaterHeap", 170, 580, 90)
    L.hpin("Pin Water", SIDE - 20, 310, 680, "LEFT")
    L.enemy("Monster", "EnemyMonster", 430)
    L.hero(130)
    L.vpin("Pin Gate", 260, FLOOR)
    L.chest(600)
    return L


@level
def w4_drop_hostage():
    # The hostage waits on a ledge over the guard: crush him before she drops, and open the gate last.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.pass_enemies(stones=True)
    L.wall("Ledge wall", 400, 100, 50, 700)
    L.hostage(560, 800)
    L.hpin("Pin Ledge", 430, W - SIDE + 20, 800, "RIGHT")
    L.crusher(L.shaft("Stone", 240, 100, 820))
    L.hpin("Pin Stone", 180, 400, 820, "LEFT")
    L.enemy("Guard", "EnemyMelee", 290)
    L.hero(120)
    L.vpin("Pin Gate", 190, FLOOR)
    return L



@level
def w4_rope_sword():
    # The sword on the rope kills the first guard as it falls; armed with it, the hero meets the second.
    L = Level("KILL")
    L.frame()
    L.rope_sword(330, 300)
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    L.enemy("Guard 1", "EnemyMelee", 330)
    L.vpin("Pin Door", 470, FLOOR, key=False)
    L.enemy("Guard 2", "EnemyMelee", 590)
    L.shaft("Stone", 530, 420, 800)
    L.hpin("Pin Stone", 470, W - SIDE + 20, 800, "RIGHT")
    return L


@level
def w4_monster_pit():
    # The monster stands on a pin over a lava pit; the archer beyond it falls to a stone; the gate waits.
    L = Level("KILL")
    L.frame()
    L.wall("Pit wall", 240, 900, 50, 260)
    L.wall("Pit wall right", 500, 900, 50, 260)
    L.heap("Lava", "LavaHeap", 395, 1080, 50)
    L.hpin("Pin Lid", 220, 570, 900, "RIGHT")
    L.enemy("Monster", "EnemyMonster", 395, 900, slippery=True)
    L.shaft("Stone", 555, 100, 740)
    L.hpin("Pin Stone", 490, W - SIDE + 20, 740, "RIGHT")
    L.wall("Archer ledge", 550, 900, 110, 50)
    L.enemy("Archer", "EnemyRange", 605, 900)
    L.wall_over_pin("Pillar", 145, 145)
    L.saw("Saw", 220, FLOOR - 30)
    L.hero(110)
    L.vpin("Pin Gate", 170, FLOOR)
    return L


@level
def w4_hostage_saw():
    # The hostage is past a saw pit and a guard: the stone fills the pit, the crusher takes the guard.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.pass_enemies(stones=True)
    L.pit(280, 400)
    L.saw("Saw", 340, 1220)
    L.shaft("Stone", 285, 360, 760)
    L.hpin("Pin Pit", 230, 420, 760, "LEFT")
    L.crusher(L.shaft("Guard stone", 470, 420, 800))
    L.hpin("Pin Guard", 410, W - SIDE + 20, 800, "RIGHT")
    L.enemy("Guard", "EnemyMelee", 520)
    L.vpin("Pin Door", 580, FLOOR, key=False)
    L.hostage(620)
    L.hero(120)
    L.vpin("Pin Gate", 200, FLOOR)
    return L


@level
def w4_saw_ledge_archer():
    # The hero stands on a pin over a saw; below his landing an archer waits under a stone.
    L = Level("ALL")
    L.frame()
    L.pass_enemies(stones=True)
    L.wall("Pit wall", 300, 900, 50, 260)
    L.saw("Saw", 180, FLOOR - 40)
    L.hpin("Pin Lid", SIDE - 20, 320, 900, "LEFT")
    L.hero(130, 900)
    L.wall_over_pin("Gate wall", 225, 50, 900)
    L.vpin("Pin Gate", 250, 900)
    L.crusher(L.shaft("Stone", 400, 100, 800))
    L.hpin("Pin Stone", 340, 580, 800, "RIGHT")
    L.enemy("Archer", "EnemyRange", 450)
    L.chest(600)
    return L


@level
def w4_archer_hostage():
    # The hostage stands past an archer behind her door: crush him, open the gate, then her door.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.pass_enemies(stones=True)
    L.crusher(L.shaft("Stone", 355, 100, 800))
    L.hpin("Pin Stone", 290, 520, 800, "RIGHT")
    L.shaft("Stone start", 80, 100, 820)
    L.hpin("Pin Start", SIDE - 20, 280, 820, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    L.enemy("Archer", "EnemyRange", 405)
    L.vpin("Pin Door", 520, FLOOR, key=False)
    L.hostage(600)
    return L


@level
def w4_shelf_sword_archer():
    # The sword on the shelf falls on the archer; the hero picks it up and meets the guard behind the door.
    L = Level("KILL")
    L.frame()
    L.wall("Shelf wall", 240, 100, 100, 660)
    L.wall("Door wall", 455, 100, 50, 660)
    L.pass_enemies()
    L.sword(360, 760)
    L.hpin("Pin Shelf", 320, 500, 760, "RIGHT")
    L.enemy("Archer", "EnemyRange", 413)
    L.shaft("Stone", 80, 100, 820)
    L.hpin("Pin Stone", SIDE - 20, 260, 820, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 220, FLOOR)
    L.vpin("Pin Door", 480, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 600)
    return L


@level
def w4_archer_bridge():
    # The archer stands before the chest beyond a bridged saw pit: crush him, keep the bridge and the lava.
    L = Level("ALL")
    L.frame(floor=False)
    L.pass_enemies(stones=True)
    L.pit(260, 380)
    L.saw("Saw", 320, 1220)
    L.hpin("Pin Bridge", 240, 500, FLOOR, "RIGHT")
    L.crusher(L.shaft("Stone", 420, 100, 800))
    L.hpin("Pin Stone", 360, 570, 800, "RIGHT")
    L.enemy("Archer", "EnemyRange", 470)
    L.wall("Lava cup left", 580, 100, 40, 660)
    L.heap("Lava", "LavaHeap", 640, 600, 24)
    L.hpin("Pin Lava", 590, W - SIDE + 20, 760, "RIGHT")
    L.chest(615)
    L.hero(130)
    L.wall_over_pin("Gate wall", 185, 50)
    L.vpin("Pin Gate", 210, FLOOR)
    return L


@level
def w4_two_doors_sword():
    # Armed once, the hero meets each guard at his own door; the stone over the sword must stay.
    L = Level("KILL")
    L.frame()
    L.pass_enemies(hero=False, each_other=True)
    L.wall("Stone shaft left", 190, 100, 50, 720)
    L.wall("Stone shaft right", 350, 100, 75, 720)
    L.stone("Stone", 245, 700)
    L.hpin("Pin Stone", 180, 400, 820, "LEFT")
    L.hero(110)
    L.vpin("Pin Gate", 190, FLOOR)
    L.sword(290)
    L.vpin("Pin Door 1", 400, FLOOR, key=False)
    L.enemy("Guard 1", "EnemyMelee", 470)
    L.wall_over_pin("Closet wall", 515, 50)
    L.vpin("Pin Door 2", 540, FLOOR, key=False)
    L.enemy("Guard 2", "EnemyMelee", 610)
    return L


@level
def w4_gems_archer():
    # The gems lie past the archer: the stone crushes him, the gate opens after; the lava stays in its cup.
    L = Level("COLLECT")
    L.frame()
    L.pass_enemies(stones=True)
    L.crusher(L.shaft("Stone", 335, 100, 800))
    L.hpin("Pin Stone", 270, 500, 800, "LEFT")
    L.enemy("Archer", "EnemyRange", 385)
    L.wall("Lava cup left", 500, 100, 50, 660)
    L.heap("Lava", "LavaHeap", 600, 640, 50)
    L.hpin("Pin Lava", 510, W - SIDE + 20, 760, "RIGHT")
    L.gems(590, 1100, 10)
    L.shaft("Stone start", 80, 100, 820)
    L.hpin("Pin Start", SIDE - 20, 260, 820, "LEFT")
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    return L


@level
def w4_hostage_left_bridge():
    # Walking left to the hostage: keep the bridge over the saw, crush the guard, open her door last.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.pass_enemies(stones=True)
    L.pit(380, 500)
    L.saw("Saw", 440, 1220)
    L.hpin("Pin Bridge", 250, 510, FLOOR, "LEFT")
    L.crusher(L.shaft("Stone", 210, 100, 800))
    L.hpin("Pin Stone", 150, 380, 800, "LEFT")
    L.enemy("Guard", "EnemyMelee", 260)
    L.vpin("Pin Door", 150, FLOOR, key=False)
    L.hostage(100)
    L.hero(590, left=True)
    L.wall_over_pin("Gate wall", 495, 50)
    L.vpin("Pin Gate", 520, FLOOR)
    return L


@level
def w4_hostage_three_drops():
    # The hostage drops from her ledge once the guard under the rope stone is dead and the pit is filled.
    L = Level("SAVE_HOSTAGE")
    L.frame(floor=False)
    L.pass_enemies(stones=True)
    L.pit(260, 370)
    L.saw("Saw", 315, 1220)
    L.shaft("Stone", 265, 100, 800)
    L.hpin("Pin Pit", 200, 400, 800, "LEFT")
    L.wall("Rope roof", 425, 100, 115, 320)
    L.crusher(L.rope_stone("Stone rope", 470, 420))
    L.enemy("Guard", "EnemyMelee", 470)
    L.wall("Ledge wall", 540, 100, 50, 720)
    L.hostage(620, 820)
    L.hpin("Pin Ledge", 560, W - SIDE + 20, 820, "RIGHT")
    L.hero(120)
    L.vpin("Pin Gate", 200, FLOOR)
    return L


@level
def w4_double_saw():
    # Two saw pits: the rope's stone fills one, the shaft's the other; the lava over the chest stays.
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 240)
    L.floor("Floor middle", 350, 420)
    L.floor("Floor right", 530, W - SIDE)
    L.wall("Pit 1 bottom", 240, 1260, 110, 20)
    L.wall("Pit 2 bottom", 420, 1260, 110, 20)
    L.saw("Saw 1", 295, 1220)
    L.saw("Saw 2", 475, 1220)
    L.wall("Rope roof", 225, 100, 150, 340)
    L.rope_stone("Stone rope", 295, 440)
    L.shaft("Stone", 425, 100, 820)
    L.hpin("Pin Pit", 360, 600, 820, "RIGHT")
    L.wall("Lava cup left", 540, 100, 40, 560)
    L.heap("Lava", "LavaHeap", 610, 560, 30)
    L.hpin("Pin Lava", 550, W - SIDE + 20, 660, "RIGHT")
    L.hero(120)
    L.wall_over_pin("Gate wall", 175, 50)
    L.vpin("Pin Gate", 200, FLOOR)
    L.chest(600)
    return L


@level
def w4_left_archer_pit():
    # Walking left to the gems in a pit: the archer beyond it dies under the stone on the rope.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(200, 320)
    L.gems(260, 1200, 10)
    L.wall("Rope beam", SIDE, 100, 140, 200)
    L.wall("Rope wall", 200, 100, 140, 800)
    L.rope_stone("Stone rope", 120, 300)
    L.enemy("Archer", "EnemyRange", 120)
    L.wall("Lava cup left", 340, 100, 50, 660)
    L.heap("Lava", "LavaHeap", 520, 600, 100)
    L.hpin("Pin Lava", 360, W - SIDE + 20, 760, "RIGHT")
    L.hero(600, left=True)
    L.vpin("Pin Gate", 500, FLOOR)
    return L


@level
def w4_rope_chest_kill():
    # The chest on the rope is a weight: it kills the first guard, a stone the second; the gate waits.
    L = Level("KILL")
    L.frame()
    L.rope_chest(330, 300)
    L.enemy("Guard 1", "EnemyMelee", 330)
    L.shaft("Stone", 515, 420, 800)
    L.hpin("Pin Stone", 450, W - SIDE + 20, 800, "RIGHT")
    L.enemy("Guard 2", "EnemyMelee", 565)
    L.vpin("Pin Door", 460, FLOOR, key=False)
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    return L


@level
def w4_hostage_two_guards():
    # Two guards stand between the hero and the hostage: a stone for each before her door opens.
    L = Level("SAVE_HOSTAGE")
    L.frame()
    L.pass_enemies(stones=True)
    L.crusher(L.shaft("Stone 1", 255, 100, 800))
    L.hpin("Pin Stone 1", 190, 410, 800, "LEFT")
    L.crusher(L.shaft("Stone 2", 415, 100, 800))
    L.hpin("Pin Stone 2", 410, 630, 800, "RIGHT")
    L.enemy("Guard 1", "EnemyMelee", 305)
    L.enemy("Guard 2", "EnemyMelee", 465)
    L.vpin("Pin Door", 560, FLOOR, key=False)
    L.hostage(620)
    L.hero(110)
    L.vpin("Pin Gate", 180, FLOOR)
    return L


@level
def w4_rope_sword_left():
    # Walking left under a sword on a rope: cut it down before he walks beneath, never onto his head.
    L = Level("KILL")
    L.frame()
    L.wall("Rope roof", 235, 100, 255, 320)
    L.rope_sword(380, 420)
    L.hero(600, left=True)
    L.vpin("Pin Gate", 520, FLOOR)
    L.wall_over_pin("Closet wall", 185, 50)
    L.vpin("Pin Door", 210, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 110)
    L.shaft("Stone", 540, 100, 700)
    L.hpin("Pin Stone", 480, W - SIDE + 20, 700, "RIGHT")
    return L


@level
def w4_archer_guard_sword():
    # Armed, the hero waits for the guard; the archer behind him must die under the rope's stone first.
    L = Level("KILL")
    L.frame()
    L.wall("Rope wall", 490, 100, 50, 600)
    L.wall("Rope beam", 540, 100, W - SIDE - 540, 200)
    L.rope_stone("Stone rope", 600, 300)
    L.enemy("Archer", "EnemyRange", 600)
    L.hero(110)
    L.vpin("Pin Gate", 180, FLOOR)
    L.sword(260)
    L.vpin("Pin Door", 360, FLOOR, key=False)
    L.enemy("Guard", "EnemyMelee", 460)
    L.shaft("Stone", 215, 100, 820)
    L.hpin("Pin Stone", SIDE - 20, 345, 820, "LEFT")
    return L


# The world's order: three moves first, then four, each group from the most forgiving to the least.
LEVEL_NAMES = [
    "w4_rope_chest",
    "w4_chest_archer",
    "w4_left_archer_pit",
    "w4_gas_guard",
    "w4_water_guard",
    "w4_saw_ledge_archer",
    "w4_monster_pit",
    "w4_archer_door_gas",
    "w4_lava_guards",
    "w4_sword_door",
    "w4_drop_hostage",
    "w4_sword_shelf",
    "w4_saw_pit",
    "w4_gems_guard",
    "w4_archer_stone",
    "w4_stone_guard",
    "w4_monster_lava",
    "w4_hostage_guard",
    "w4_archer_guard_sword",
    "w4_hostage_three_drops",
    "w4_rope_sword",
    "w4_rope_chest_kill",
    "w4_rope_sword_left",
    "w4_double_saw",
    "w4_saw_rope",
    "w4_rope_guard_hostage",
    "w4_hostage_two_guards",
    "w4_hostage_two_doors",
    "w4_hostage_saw",
    "w4_archer_hostage",
    "w4_gems_archer",
    "w4_shelf_sword_archer",
    "w4_two_doors_sword",
    "w4_hostage_left_bridge",
    "w4_sword_over_saw",
    "w4_archer_bridge",
]
assert sorted(LEVEL_NAMES) == sorted(LEVELS), "every level has its place in the order"


def main():
    world1.run("make-world4-levels", LEVELS, LEVEL_NAMES)


if __name__ == "__main__":
    main()
