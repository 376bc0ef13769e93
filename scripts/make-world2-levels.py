#!/usr/bin/env python3
"""Writes the new maps of world 2 into assets/levels/ (w2_*.tmj).

    scripts/make-world2-levels.py [NAME...]
    scripts/make-world2-levels.py --list

World 2 adds stones, swords and enemies to what world 1 taught. The maps are drawn with the
Level class of scripts/make-world1-levels.py; --list prints the world's 36 map file names in
level order. Every map written here must still be solved (`brasquel --solve`) and looked at.
"""

import importlib.util
import json
import os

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
    """A sword whose blade stands on `surface` at x."""
    return L.point("Sword", "Sword", x, surface - SWORD_DROP)


def ignore(L, *pairs):
    """Layers that pass through each other in this level (one LayerCollisionMatrix, added when written)."""
    if not hasattr(L, "ignored"):
        L.ignored = []
    L.ignored += [list(p) for p in pairs if list(p) not in L.ignored]


def pass_bodies(L, stones=True):
    """The hero walks through the dead (and, with `stones`, through the stones of layer 9 he hops over)."""
    ignore(L, [14, 18], *([[14, 9]] if stones else []))


def finish(L):
    """Adds the level's layer pairs, once, after everything else."""
    if getattr(L, "ignored", None):
        L.add({"name": "Layers", "type": "LayerCollisionMatrix", "x": 360, "y": 140, "width": 0, "height": 0,
               "point": True, "properties": [{"name": "ignore", "type": "string", "value": json.dumps(L.ignored)}]})
    return L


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


# ---- the first enemies, one kind at a time ----

@level
def w2_first_sword():
    # The sword lies on the hero's way: take it first, then open the guard's gate and let it come.
    L = Level("KILL")
    L.frame()
    shelf = 1000
    L.wall("Sword shaft left", 235, 100, INNER, shelf - 100)
    L.wall("Sword shaft right", 350, 100, INNER, shelf - 100)
    sword(L, 318, shelf)
    L.hpin("Pin Key", SIDE - 20, 380, shelf, "LEFT", key=True)
    L.hero(130)
    L.wall_over_pin("Closet wall", 460, INNER)
    L.vpin("Pin Gate", 485, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard", 590)
    return L


@level
def w2_lava_over_guard():
    # Lava hangs over the guard: burn it; the hero's key would send him to the guard unarmed.
    L = Level("KILL")
    L.frame()
    L.wall("Cup left wall", 250, 100, INNER, 660)
    L.wall("Cup right wall", 530, 100, INNER, 660)
    L.heap("Lava", "LavaHeap", 415, 640, 120)
    L.hpin("Pin Lava", 280, W - SIDE + 20, 760, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 415)
    L.hero(120)
    L.vpin("Pin Key", 190, FLOOR)
    return L


@level
def w2_first_stone():
    # A stone on a shelf over the guard: crush it, then walk past it to the chest.
    L = Level("ALL")
    L.frame()
    ledge, shelf = 420, 900
    L.wall("Tower wall", 250, 100, INNER, 1000 - 100)
    L.hpin("Pin Key", SIDE - 20, 270, ledge, "LEFT", key=True)
    L.hero(150, ledge)
    L.wall("Shelf wall", 500, 100, INNER, shelf - 100)
    s = L.stone("Stone", 350, shelf - 110, 100)
    s["properties"].append({"name": "layer", "type": "int", "value": 9})
    L.hpin("Pin Stone", 280, W - SIDE + 20, shelf, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 400)
    pass_bodies(L)
    L.chest(605)
    return L


@level
def w2_first_archer():
    # An archer stands behind the hero: his gate stays shut, only the key is pulled.
    L = Level("OPEN_CHEST")
    L.frame()
    L.wall_over_pin("Closet wall", 150, INNER)
    enemy(L, "EnemyRange", "Archer", 105)
    L.vpin("Pin Gate", 175, FLOOR, key=False)
    L.hero(250)
    L.vpin("Pin Key", 320, FLOOR)
    L.wall("Hall wall", 410, 100, INNER, 780)
    L.chest(600)
    return L


@level
def w2_monster_beside():
    # The hero takes the sword, then the monster is dropped beside him; the lava would fall on him.
    L = Level("KILL")
    L.frame()
    L.wall("Cup right wall", 195, 100, 120, 860)
    L.heap("Lava", "LavaHeap", 128, 320, 60)
    L.hpin("Pin Lava", SIDE - 20, 215, 380, "LEFT")
    L.wall("Shaft right", 435, 100, INNER, 860)
    # without friction the pulled pin does not drag the monster along: it drops straight down beside the sword
    enemy(L, "EnemyMonster", "Monster", 375, 960)["properties"] = [
        {"name": "Rigidbody2D.sharedMaterial", "type": "string", "value": '{"friction": 0}'}]
    L.hpin("Pin Drop", 335, 465, 960, "RIGHT")
    L.hero(100)
    L.vpin("Pin Key", 160, FLOOR)
    # a block the hero hops over: once he is past it, the lava it holds back never reaches him
    L.wall("Dam", 195, FLOOR - 80, 60, 80, tag="Chan")
    sword(L, 330)
    return L


# ---- stones and swords against the first guards ----

@level
def w2_crush_guard():
    # A guard waits between the hero and the chest: a stone must crush it before the gate opens.
    L = Level("OPEN_CHEST")
    L.frame()
    shaft(L, "Guard", 385, 485, 100, 760, layer9=True)
    enemy(L, "EnemyMelee", "Guard", 435)
    pass_bodies(L)
    L.hero(130)
    L.wall_over_pin("Gate wall", 225, INNER)
    L.vpin("Pin Gate", 250, FLOOR)
    L.chest(600)
    return L


@level
def w2_guard_lava_pit():
    # The guard stands on a bridge over a deep lava well: drop it in before the hero drops from his ledge.
    L = Level("KILL")
    L.frame(floor=False)
    top = 820
    L.floor("Floor left", SIDE, 300, top)
    L.wall("Bank right", 480, 340, W - SIDE - 480, H - 340, "Wall_Bottom")
    L.wall("Well bottom", 300, 1220, 180, 60)
    L.heap("Lava", "LavaHeap", 390, 1120, 80)
    L.hpin("Pin Bridge", 280, 500, top, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 390, top)
    L.wall("Ledge wall", 230, 100, INNER, 460)
    L.hpin("Pin Hero", SIDE - 20, 260, 560, "LEFT", key=True)
    L.hero(140, 560)
    return L


@level
def w2_sword_ledges():
    # Hero and guard wait on high ledges over the sword: the hero must land and arm himself first.
    L = Level("KILL")
    L.frame()
    ledge = 640
    L.wall("Ledge wall left", 260, 300, INNER, ledge - 300)
    L.hpin("Pin Hero", SIDE - 20, 280, ledge, "LEFT", key=True)
    L.wall("Ledge wall right", 410, 300, INNER, ledge - 300)
    L.hpin("Pin Guard", 440, W - SIDE + 20, ledge, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 560, ledge)
    sword(L, 430)
    L.hero(150, ledge)
    return L


@level
def w2_sword_two_gates():
    # Guards wait in tall closets behind gates on both sides: the hero drops from his ledge between them
    # and takes the sword before either gate opens.
    L = Level("KILL")
    L.frame()
    L.wall("Closet wall left", 175, 300, INNER, FLOOR - 310 - 300)
    L.wall("Closet wall right", 455, 300, INNER, FLOOR - 310 - 300)
    enemy(L, "EnemyMelee", "Guard left", 115)
    L.vpin("Pin Left", 200, FLOOR, key=False)
    L.wall("Ledge wall", 280, 300, INNER, 340)
    L.hpin("Pin Key", 205, 300, 640, "LEFT", key=True)
    L.hero(240, 640)
    sword(L, 420)
    L.vpin("Pin Right", 480, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard right", 590)
    return L


@level
def w2_sword_on_monster():
    # A sword hangs over the monster, a stone over the hero: drop the blade, keep the stone.
    L = Level("KILL")
    L.frame()
    L.wall("Shaft monster left", 370, 100, INNER, 720)
    L.wall("Shaft monster right", 520, 100, INNER, 720)
    L.point("Sword", "Sword", 470, 820 - SWORD_DROP)
    L.hpin("Pin Sword", 400, W - SIDE + 20, 820, "RIGHT")
    enemy(L, "EnemyMonster", "Monster", 470)
    shaft(L, "Hero", 100, 200, 100, 900, move="LEFT", pin_to=320)
    L.wall("Block", 240, 1000, INNER, 160).setdefault("properties", []).append(
        {"name": "layer", "type": "int", "value": 29})
    L.hero(150)
    return L


@level
def w2_archer_crush():
    # An archer guards the chest behind a shield pin: crush it before the shield goes.
    L = Level("OPEN_CHEST")
    L.frame()
    shaft(L, "Archer", 405, 505, 100, 760, layer9=True)
    enemy(L, "EnemyRange", "Archer", 455)
    pass_bodies(L)
    L.hero(120)
    L.wall_over_pin("Key wall", 175, INNER)
    L.vpin("Pin Key", 200, FLOOR)
    L.vpin("Pin Shield", 320, FLOOR, key=False)
    L.chest(605)
    return L


@level
def w2_gems_guard():
    # The gems drop beyond a guard: crush the guard before the gate, and keep the stone over the hero.
    L = Level("COLLECT")
    L.frame()
    shaft(L, "Guard", 320, 420, 380, 760, layer9=True, pin_to=440)
    L.wall("Gems cup left", 470, 420, INNER, 340)
    L.gems(580, 640, 12)
    L.hpin("Pin Gems", 500, W - SIDE + 20, 760, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 370)
    pass_bodies(L)
    shaft(L, "Hero", 85, 175, 500, 820, stone=80, move="LEFT", pin_to=245)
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


def block(L, name, x, w=INNER, h=60, top=FLOOR):
    """A low wall the hero stands still in front of (layer 29); enemies look over it and walk through it."""
    ignore(L, [18, 29])
    o = L.wall(name, x, top - h, w, h)
    o.setdefault("properties", []).append({"name": "layer", "type": "int", "value": 29})
    return o


@level
def w2_lure_pit_stone():
    # The guard runs for the hero into the empty pit: bury it there, not before.
    L = Level("KILL")
    L.frame(floor=False)
    L.pit(290, 420)
    shaft(L, "Pit", 300, 410, 100, 760, stone=100)
    block(L, "Block", 200)
    L.hero(130)
    L.vpin("Pin Gate", 480, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard", 590)
    return L


@level
def w2_sword_or_stone():
    # Arm the hero or crush the guard: the stone over the guard also serves, the gate must wait.
    L = Level("KILL")
    L.frame()
    L.hero(110)
    L.wall_over_pin("Door wall", 145, INNER)
    L.vpin("Pin Key", 170, FLOOR)
    sword(L, 370)
    L.vpin("Pin Gate", 430, FLOOR, key=False)
    L.wall("Guard shaft left", 430, 100, INNER, 680)
    L.wall("Guard shaft right", 580, 100, W - SIDE - 580, 680)
    L.stone("Stone Guard", 485, 680, 90)
    L.hpin("Pin Guard", 460, W - SIDE + 20, 780, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 530)
    return L


@level
def w2_all_two_stones():
    # Two guards before the chest, a stone over each: both must fall before the gate.
    L = Level("ALL")
    L.frame()
    shaft(L, "A", 250, 340, 420, 760, stone=80, pin_from=230, pin_to=420)
    shaft(L, "B", 440, 530, 300, 640, stone=80)
    enemy(L, "EnemyMelee", "Guard A", 295)
    enemy(L, "EnemyMelee", "Guard B", 485)
    for o in L.objects:
        if o.get("type") == "Stone":
            o["properties"].append({"name": "layer", "type": "int", "value": 9})
    pass_bodies(L)
    L.hero(100)
    L.vpin("Pin Gate", 170, FLOOR)
    L.chest(610)
    return L


@level
def w2_archer_shoots_guard():
    # The archer's arrow takes the guard in the back; the stone must then stop the archer.
    L = Level("KILL")
    L.frame()
    shaft(L, "Archer", 70, 170, 100, 880, move="LEFT", pin_to=240)
    enemy(L, "EnemyRange", "Archer", 115)
    enemy(L, "EnemyMelee", "Guard", 300)
    L.wall_over_pin("Door wall", 415, INNER)
    L.vpin("Pin Shield", 440, FLOOR, key=False)
    block(L, "Block", 500)
    L.hero(610, left=True)
    return L


@level
def w2_gems_two_guards():
    # Two guards between the hero and the gems, a stone over each, and the gate.
    L = Level("COLLECT")
    L.frame()
    shaft(L, "A", 230, 320, 100, 760, stone=80, pin_from=210, pin_to=400)
    shaft(L, "B", 420, 510, 100, 760, stone=80, pin_from=400)
    for o in L.objects:
        if o.get("type") == "Stone":
            o["properties"].append({"name": "layer", "type": "int", "value": 9})
    L.gems(590, 1100, 12)
    enemy(L, "EnemyMelee", "Guard A", 275)
    enemy(L, "EnemyMelee", "Guard B", 465)
    pass_bodies(L)
    L.hero(100)
    L.vpin("Pin Gate", 170, FLOOR)
    return L


@level
def w2_sword_from_monster():
    # Drop the sword on the monster, pick it up beside the body, then let the guard come.
    L = Level("KILL")
    L.frame()
    L.wall("Shaft left", 280, 400, INNER, 420)
    L.wall("Shaft right", 420, 400, INNER, 420)
    L.point("Sword", "Sword", 375, 820 - SWORD_DROP)
    L.hpin("Pin Sword", 260, 470, 820, "LEFT")
    enemy(L, "EnemyMonster", "Monster", 375)
    L.hero(110)
    L.vpin("Pin Key", 190, FLOOR)
    L.vpin("Pin Gate", 500, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard", 600)
    pass_bodies(L, stones=False)
    return L


@level
def w2_sword_gates_stone():
    # Guards on both sides and a stone over the sword: arm the hero, then the gates; the stone never.
    L = Level("KILL")
    L.frame()
    enemy(L, "EnemyMelee", "Guard left", 115)
    L.wall_over_pin("Closet wall", 175, INNER)
    L.vpin("Pin Left", 200, FLOOR, key=False)
    L.hero(270)
    L.vpin("Pin Key", 330, FLOOR)
    sword(L, 410)
    shaft(L, "Trap", 370, 460, 100, 760, stone=80, pin_from=350)
    L.vpin("Pin Right", 520, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard right", 600)
    return L


@level
def w2_all_pit_guard():
    # A pit before the chest and a guard beyond it: one stone fills the pit, the other crushes the guard.
    L = Level("ALL")
    L.frame(floor=False)
    L.pit(260, 370, bottom=1250)
    shaft(L, "Pit", 265, 365, 300, 700, stone=90, move="LEFT", pin_to=390)
    shaft(L, "Guard", 460, 550, 420, 800, stone=80, pin_from=440, layer9=True)
    enemy(L, "EnemyMelee", "Guard", 505)
    pass_bodies(L)
    L.hero(110)
    L.vpin("Pin Gate", 200, FLOOR)
    L.chest(615)
    return L


@level
def w2_two_archers():
    # Archers before and behind the hero: crush the one on his way, leave the other behind its shield.
    L = Level("OPEN_CHEST")
    L.frame()
    shaft(L, "Back", 70, 160, 100, 880, move="LEFT", pin_to=230, layer9=True)
    enemy(L, "EnemyRange", "Archer back", 115)
    L.vpin("Pin Shield", 200, FLOOR, key=False)
    L.hero(260)
    L.vpin("Pin Key", 320, FLOOR)
    shaft(L, "Front", 415, 515, 100, 760, layer9=True, pin_from=395)
    enemy(L, "EnemyRange", "Archer front", 465)
    pass_bodies(L)
    L.chest(610)
    return L


@level
def w2_fill_to_sword():
    # The sword lies beyond a pit: fill it with the stone, arm the hero, then open the gate.
    L = Level("KILL")
    L.frame(floor=False)
    L.pit(240, 350)
    shaft(L, "Pit", 245, 345, 320, 720, stone=100, move="LEFT", pin_to=415)
    L.hero(110)
    L.vpin("Pin Key", 180, FLOOR)
    sword(L, 420)
    L.vpin("Pin Gate", 490, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard", 595)
    return L


@level
def w2_drop_the_sword():
    # The sword hangs over the hero's way: drop it to the floor before he walks under it; the stone above him stays.
    L = Level("KILL")
    L.frame()
    L.wall("Shaft left", 200, 100, INNER, 700)
    L.wall("Shaft right", 350, 100, INNER, 700)
    L.point("Sword", "Sword", 300, 800 - SWORD_DROP)
    L.hpin("Pin Sword", SIDE - 20, 370, 800, "LEFT")
    shaft(L, "Hero", 70, 145, 100, 700, stone=70, move="LEFT", pin_to=190)
    L.hero(110)
    L.vpin("Pin Key", 170, FLOOR)
    L.wall_over_pin("Gate wall", 455, INNER)
    L.vpin("Pin Gate", 480, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard", 590)
    return L


@level
def w2_monster_on_sword():
    # Guards on both sides and a monster over the sword: arm the hero, then let them come, the monster last.
    L = Level("KILL")
    L.frame()
    enemy(L, "EnemyMelee", "Guard left", 115)
    L.vpin("Pin Left", 200, FLOOR, key=False)
    L.hero(265)
    L.vpin("Pin Key", 320, FLOOR)
    sword(L, 390)
    L.wall("Shaft left", 295, 100, INNER, 700)
    L.wall("Shaft right", 435, 100, INNER, 700)
    enemy(L, "EnemyMonster", "Monster", 390, 800)
    L.hpin("Pin Monster", 320, 500, 800, "RIGHT")
    L.vpin("Pin Right", 520, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard right", 605)
    return L


@level
def w2_all_archer_guard():
    # An archer behind the hero's shield, a guard on his way, a stone over his head: one stone only.
    L = Level("ALL")
    L.frame()
    enemy(L, "EnemyRange", "Archer", 110)
    L.vpin("Pin Shield", 180, FLOOR, key=False)
    shaft(L, "Hero", 220, 300, 100, 820, stone=80, pin_from=200, pin_to=380)
    L.hero(260)
    L.vpin("Pin Key", 340, FLOOR)
    shaft(L, "Guard", 430, 520, 100, 700, stone=80, pin_from=410, layer9=True)
    enemy(L, "EnemyMelee", "Guard", 475)
    pass_bodies(L)
    L.chest(610)
    return L


@level
def w2_trapdoor_guard():
    # A guard waits in the upper chamber on a trapdoor: arm the hero below, then drop it to him; the lower
    # guard too.
    L = Level("KILL")
    L.frame()
    shelf = 560
    L.wall("Shelf left", SIDE, shelf, 240, 60)
    L.wall("Shelf right", 420, shelf, W - SIDE - 420, 60)
    L.wall("Chamber left", SIDE, 100, 250 - SIDE, shelf - 100)
    L.wall("Chamber right", 470, 100, W - SIDE - 470, shelf - 100)
    L.hpin("Pin Trapdoor", 280, 440, shelf, "RIGHT")
    enemy(L, "EnemyMelee", "Guard upstairs", 360, shelf)
    L.hero(110)
    L.vpin("Pin Key", 170, FLOOR)
    sword(L, 280)
    L.vpin("Pin Gate", 470, FLOOR, key=False)
    shaft(L, "Guard", 540, 640, shelf + 60, 1000, stone=80, pin_from=520, pin_to=W - SIDE + 20)
    enemy(L, "EnemyMelee", "Guard", 590)
    return L


@level
def w2_stone_shield():
    # An archer watches the gems: drop a stone between them as a shield, not on the hero's way.
    L = Level("COLLECT")
    L.frame()
    L.hero(110)
    L.vpin("Pin Key", 170, FLOOR)
    shaft(L, "Way", 260, 350, 100, 700, stone=90, move="LEFT", pin_to=370)
    L.gems(400, 1100, 12)
    L.wall("Shield shaft left", 440, 100, INNER, 760)
    L.wall("Shield shaft right", 570, 100, INNER, 760)
    L.stone("Stone Shield", 490, 780, 80)
    L.hpin("Pin Shield", 470, W - SIDE + 20, 860, "RIGHT")
    enemy(L, "EnemyRange", "Archer", 615)
    return L


@level
def w2_high_guard():
    # The guard stands on a high pin: crush it up there; dropped to the floor it comes for the hero.
    L = Level("KILL")
    L.frame()
    L.wall("Ledge wall", 290, 100, 100, 760)
    L.wall("Shaft right", 590, 100, W - SIDE - 590, 370)
    L.stone("Stone", 450, 360, 100)
    L.hpin("Pin Stone", 370, W - SIDE + 20, 470, "RIGHT")
    L.hpin("Pin Ledge", 370, W - SIDE + 20, 860, "RIGHT")
    enemy(L, "EnemyMelee", "Guard", 500, 860)
    L.hero(130)
    return L


@level
def w2_one_stone_two_guards():
    # One wide stone hangs over two guards standing together: it crushes both, the gate would free them.
    L = Level("KILL")
    L.frame()
    shaft(L, "Wide", 350, 530, 360, 720, stone=170)
    enemy(L, "EnemyMelee", "Guard A", 395)
    enemy(L, "EnemyMelee", "Guard B", 485)
    L.hero(130)
    L.vpin("Pin Gate", 240, FLOOR, key=False)
    block(L, "Block", 170)
    return L


@level
def w2_lava_two_floors():
    # One heap of lava for two floors: it burns the guard upstairs, then falls through the trapdoor; the door stays.
    L = Level("KILL")
    L.frame()
    L.wall("Cup right wall", 330, 100, 110, 400)
    L.heap("Lava", "LavaHeap", 195, 400, 110)
    L.hpin("Pin Lava", SIDE - 20, 360, 500, "LEFT")
    L.wall("Shelf left", SIDE, 760, 300, 140)
    L.wall("Shelf right", 460, 760, W - SIDE - 460, 60)
    L.hpin("Pin Trapdoor", 340, 480, 760, "RIGHT")
    enemy(L, "EnemyMelee", "Guard upstairs", 200, 760)
    enemy(L, "EnemyMelee", "Guard", 410)
    L.vpin("Pin Door", 525, FLOOR, key=False)
    L.hero(600)
    L.wall("Cell lid", 500, 800, W - SIDE - 500, 50)
    return L


@level
def w2_armed_drop():
    # The hero stands on a trapdoor over two guards: arm him there, then drop him among them.
    L = Level("KILL")
    L.frame()
    L.wall("Shelf left", SIDE, 760, 260, 90)
    L.hpin("Pin Floor", 300, 500, 760, "RIGHT")
    L.wall("Shelf right", 480, 760, W - SIDE - 480, 90)
    L.wall("Chamber left", 250, 100, INNER, 660)
    L.wall("Chamber right", 500, 100, INNER, 660)
    L.hero(350, 760)
    L.vpin("Pin Key", 395, 760)
    sword(L, 450, 760)
    enemy(L, "EnemyMelee", "Guard left", 130)
    L.vpin("Pin Gate", 530, FLOOR, key=False)
    enemy(L, "EnemyMelee", "Guard right", 610)
    return L


@level
def w2_crush_guard_left():
    # Walking left under two stones: one is for the guard by the chest, the other would crush the hero.
    L = Level("OPEN_CHEST")
    L.frame()
    shaft(L, "Guard", 245, 335, 380, 760, stone=80, move="LEFT", pin_to=360, layer9=True)
    enemy(L, "EnemyMelee", "Guard", 290)
    shaft(L, "Hero", 520, 610, 560, 860, stone=80, pin_from=500)
    pass_bodies(L)
    L.hero(565, left=True)
    L.vpin("Pin Gate", 450, FLOOR)
    L.chest(120)
    return L


@level
def w2_gems_pit_archer():
    # The gems lie beyond a pit and before an archer: fill the pit, crush the archer, then the key.
    L = Level("COLLECT")
    L.frame(floor=False)
    L.pit(250, 360)
    shaft(L, "Pit", 255, 355, 320, 720, stone=100, move="LEFT", pin_to=420)
    L.hero(110)
    L.vpin("Pin Key", 180, FLOOR)
    L.gems(450, 1100, 12)
    shaft(L, "Archer", 560, 650, 420, 800, stone=80, pin_from=520, layer9=True)
    enemy(L, "EnemyRange", "Archer", 605)
    pass_bodies(L)
    return L


@level
def w2_bury_guard():
    # A guard waits down a deep pit before the chest: the stone buries it and becomes the floor; the other stone is the hero's end.
    top = 1000
    L = Level("OPEN_CHEST")
    L.frame(floor=False)
    L.pit(300, 410, top, 1230)
    enemy(L, "EnemyMelee", "Guard", 355, 1230)
    shaft(L, "Pit", 305, 405, 300, 640, stone=100)
    shaft(L, "Hero", 75, 165, 420, 740, stone=80, move="LEFT", pin_to=235)
    L.hero(120, top)
    L.vpin("Pin Gate", 220, top)
    L.chest(600, top)
    return L


# The world in level order.
LEVEL_NAMES = [
    "w2_first_sword", "w2_lava_over_guard", "w2_guard_lava_pit", "w2_first_stone", "w2_crush_guard",
    "w2_one_stone_two_guards", "w2_high_guard", "w2_sword_on_monster", "w2_first_archer", "w2_archer_shoots_guard",
    "w2_stones_high_hero", "w2_gems_two_guards", "w2_sword_ledges", "w2_lure_pit_stone", "w2_sword_or_stone",
    "w2_sword_from_monster", "w2_bury_guard", "w2_all_two_stones", "w2_stone_shield", "w2_archer_crush",
    "w2_lava_two_floors", "w2_all_pit_guard", "w2_monster_beside", "w2_sword_two_gates", "w2_lava_two_guards",
    "w2_crush_guard_left", "w2_fill_to_sword", "w2_gems_pit_archer", "w2_gems_guard", "w2_drop_the_sword",
    "w2_trapdoor_guard", "w2_two_archers", "w2_sword_gates_stone", "w2_armed_drop", "w2_monster_on_sword",
    "w2_all_archer_guard",
]


def main():
    world1.run("make-world2-levels", LEVELS, LEVEL_NAMES, finish)


if __name__ == "__main__":
    main()
