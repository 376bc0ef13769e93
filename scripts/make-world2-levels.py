#!/usr/bin/env python3
"""Writes the new maps of world 2 into assets/levels/ (w2_*.tmj).

    scripts/make-world2-levels.py [NAME...]
    scripts/make-world2-levels.py --list

World 2 adds stones, swords and enemies to what world 1 taught. The maps are drawn with the
Level class of scripts/make-world1-levels.py; --list prints the world's 36 map file names in
level order (the enemy maps made by hand included). Every map written here must still be
solved (`brasquel --solve`) and looked at.
"""

import importlib.util
import json
import os
import sys

_spec = importlib.util.spec_from_file_location(
    "world1", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-world1-levels.py"))
world1 = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(world1)

Level = world1.Level
OUT, W, H, SIDE, FLOOR = world1.OUT, world1.W, world1.H, world1.SIDE, world1.FLOOR
SWORD_DROP = 232   # a sword's point sits this far above what its blade stands on
INNER = 50         # thickness of inner walls


def enemy(L, kind, name, x, y=FLOOR):
    """An enemy standing with its feet at (x, y); it turns to whatever it sees."""
    return L.point(name, kind, x, y)


def sword(L, x, surface=FLOOR):
    return L.point("Sword", "Sword", x, surface - SWORD_DROP)


def pass_bodies(L, stones=True):
    """The hero walks through the dead (and through stones on layer 9, which he still stands on)."""
    pairs = [[14, 9], [14, 18]] if stones else [[14, 18]]
    L.add({"name": "Layers", "type": "LayerCollisionMatrix", "x": 360, "y": 140, "width": 0, "height": 0,
           "point": True, "properties": [{"name": "ignore", "type": "string", "value": json.dumps(pairs)}]})


def shaft(L, name, x0, x1, top, bottom, stone=90, move="RIGHT", pin_from=None, pin_to=None, layer9=False):
    """A stone shaft with inner walls from x0 to x1 (its inside), held by a pin across its foot at `bottom`."""
    L.wall(f"{name} shaft left", x0 - INNER, top, INNER, bottom - top)
    L.wall(f"{name} shaft right", x1, top, INNER, bottom - top)
    s = L.stone(f"Stone {name}", (x0 + x1 - stone) / 2, bottom - stone - 10, stone)
    if layer9:
        s["properties"].append({"name": "layer", "type": "int", "value": 9})
    if move == "RIGHT":
        L.hpin(f"Pin {name}", pin_from if pin_from is not None else x0 - 20, pin_to or W - SIDE + 20, bottom, "RIGHT")
    else:
        L.hpin(f"Pin {name}", pin_from if pin_from is not None else SIDE - 20, pin_to or x1 + 20, bottom, "LEFT")
    return s


LEVELS = {}


def level(fn):
    LEVELS[fn.__name__] = fn
    return fn


# ---- stones and swords against the first guards ----

@level
def w2_crush_guard():
    # A guard waits between the hero and the chest: a stone must crush it before the gate opens.
    L = Level("OPEN_CHEST")
    L.frame()
    shaft(L, "Guard", 385, 485, 380, 760, layer9=True)
    enemy(L, "EnemyMelee", "Guard", 435)
    pass_bodies(L)
    L.hero(130)
    L.vpin("Pin Gate", 250, FLOOR)
    L.chest(600)
    return L


@level
def w2_guard_lava_pit():
    # The guard stands on a bridge over a lava basin: drop it in, never open the hero's gate.
    L = Level("KILL")
    L.frame(floor=False)
    L.floor("Floor left", SIDE, 300)
    L.floor("Floor right", 480, W - SIDE)
    L.wall("Basin bottom", 300, 1250, 180, 30)
    L.heap("Lava", "LavaHeap", 390, 1200, 40)
    L.hpin("Pin Bridge", 280, 500, FLOOR, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 390)
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    return L


@level
def w2_sword_ledges():
    # Hero and guard wait on ledges over the sword: the hero must land and arm himself first.
    L = Level("KILL")
    L.frame()
    L.wall("Ledge wall left", 260, 660, INNER, 240)
    L.hpin("Pin Hero", SIDE - 20, 280, 900, "LEFT", key=True)
    L.wall("Ledge wall right", 410, 660, INNER, 240)
    L.hpin("Pin Guard", 440, W - SIDE + 20, 900, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 560, 900)
    sword(L, 430)
    L.hero(150, 900)
    return L


@level
def w2_sword_two_gates():
    # Guards behind gates on both sides: take the sword between them before either gate opens.
    L = Level("KILL")
    L.frame()
    enemy(L, "EnemyMelee", "Guard left", 115)
    L.vpin("Pin Left", 200, FLOOR, key=False)
    L.hero(280)
    L.vpin("Pin Key", 345, FLOOR)
    sword(L, 410)
    L.vpin("Pin Right", 480, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard right", 590)
    return L


@level
def w2_sword_on_monster():
    # A sword hangs over the monster, a stone over the hero: drop the blade, keep the stone.
    L = Level("KILL")
    L.frame()
    L.wall("Shaft monster left", 370, 420, INNER, 400)
    L.wall("Shaft monster right", 520, 420, INNER, 400)
    L.point("Sword", "Sword", 470, 820 - SWORD_DROP)
    L.hpin("Pin Sword", 400, W - SIDE + 20, 820, "RIGHT")
    enemy(L, "EnemyMonster", "Monster", 470)
    shaft(L, "Hero", 100, 200, 560, 900, move="LEFT", pin_to=320)
    L.wall("Block", 240, 1000, INNER, 160).setdefault("properties", []).append(
        {"name": "layer", "type": "int", "value": 29})
    L.hero(150)
    return L


@level
def w2_archer_crush():
    # An archer guards the chest behind a shield pin: crush it before the shield goes.
    L = Level("OPEN_CHEST")
    L.frame()
    shaft(L, "Archer", 405, 505, 380, 760, layer9=True)
    enemy(L, "EnemyRange", "Archer", 455)
    pass_bodies(L)
    L.hero(120)
    L.vpin("Pin Key", 200, FLOOR)
    L.vpin("Pin Shield", 320, FLOOR, key=False)
    L.chest(605)
    return L


@level
def w2_gems_guard():
    # The gems drop beyond a guard: crush the guard before the gems let the hero go.
    L = Level("COLLECT")
    L.frame()
    shaft(L, "Guard", 320, 420, 380, 760, layer9=True, pin_to=440)
    L.wall("Gems cup left", 470, 420, INNER, 340)
    L.gems(580, 640, 12)
    L.hpin("Pin Gems", 500, W - SIDE + 20, 760, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 370)
    pass_bodies(L)
    L.hero(130)
    L.vpin("Pin Gate", 230, FLOOR)
    return L


@level
def w2_lava_two_guards():
    # A guard on each side of the hero's cell, lava over each, a stone over the hero.
    L = Level("KILL")
    L.frame()
    L.wall("Cell left", 230, 640, INNER, 520)
    L.wall("Cell right", 440, 640, INNER, 520)
    L.wall("Cup left wall", 230, 260, INNER, 300)
    L.wall("Cup right wall", 440, 260, INNER, 300)
    L.heap("Lava left", "LavaHeap", 145, 460, 80)
    L.hpin("Pin Lava left", SIDE - 20, 260, 560, "LEFT")
    L.heap("Lava right", "LavaHeap", 575, 460, 80)
    L.hpin("Pin Lava right", 460, W - SIDE + 20, 560, "RIGHT")
    enemy(L, "EnemyMelee", "Guard left", 145)
    enemy(L, "EnemyMelee", "Guard right", 575)
    L.stone("Stone", 315, 660, 90)
    L.hpin("Pin Stone", 260, 460, 760, "RIGHT")
    L.hero(360)
    return L


@level
def w2_chest_on_guard():
    # The chest hangs over the guard: dropped on its head it crushes it and lands for the hero.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall("Shaft left", 350, 420, INNER, 400)
    L.wall("Shaft right", 500, 420, INNER, 400)
    L.point("Chest", "Chest", 450, 795)
    L.hpin("Pin Chest", 380, W - SIDE + 20, 820, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 450)
    pass_bodies(L, stones=False)
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR)
    return L


@level
def w2_stones_high_hero():
    # The hero waits on a shelf above two guards: crush both before his pin lets him jump down.
    L = Level("KILL")
    L.frame()
    L.wall("Shelf", 480, 800, W - SIDE - 480, 60)
    L.hero(600, 800, left=True)
    L.vpin("Pin Key", 530, 800)
    shaft(L, "A", 130, 230, 360, 700, move="LEFT", pin_to=280)
    shaft(L, "B", 320, 420, 360, 700, pin_from=300, pin_to=460)
    enemy(L, "EnemyMelee", "Guard A", 180)
    enemy(L, "EnemyMelee", "Guard B", 370)
    return L


LIST = [
    "enemy_sword", "enemy_melee", "enemy_range", "enemy_stone", "enemy_monster",
] + list(LEVELS)


def main():
    if sys.argv[1:] == ["--list"]:
        for name in LIST:
            print(name + ".tmj")
        return
    names = sys.argv[1:] or list(LEVELS)
    for name in names:
        with open(os.path.join(OUT, name + ".tmj"), "w") as f:
            json.dump(LEVELS[name]().tmj(), f, indent=1)
            f.write("\n")
        print(f"assets/levels/{name}.tmj")


if __name__ == "__main__":
    main()
