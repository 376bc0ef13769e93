#!/usr/bin/env python3
"""Writes the demo sounds (16-bit mono 22050 Hz WAV) into assets/sounds/demo/ and the game's own
clips (named as the game asks for them, e.g. acMoveStick.wav) into assets/sounds/.

Hand-made synthesis: every sound is a few sines under an envelope, so the files are small and
the same on every run. Run from anywhere: python3 scripts/make-sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds", "demo"))


def write(name, samples, folder=OUT):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)  # never clip, never louder than asked
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    path = os.path.join(folder, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{path}: {len(samples) / RATE:.3f} s")


def fade(t, length, attack, release):
    """0 at both ends, so a sound starts and stops without a pop."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, a) * max(0.0, r)


def click():
    length = 0.04
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        tone = 0.6 * math.sin(2 * math.pi * 1800 * t) + 0.4 * math.sin(2 * math.pi * 3100 * t)
        out.append(0.8 * tone * math.exp(-t / 0.006) * fade(t, length, 0.0008, 0.005))
    return out


def bounce():
    length = 0.2
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        freq = 60 + 80 * math.exp(-t / 0.03)  # the pitch drops like a soft body landing
        phase += 2 * math.pi * freq / RATE
        tone = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(0.8 * tone * math.exp(-t / 0.05) * fade(t, length, 0.002, 0.02))
    return out


def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music():
    # Eight half-second notes over two bass notes: exactly four seconds, silent at both ends so it loops.
    step = 0.5
    melody = [3, 7, 10, 12, 10, 7, 5, 7]  # C5 E5 G5 A5 G5 E5 D5 E5
    bass = [(0.0, -21), (2.0, -26)]        # C3, then G2
    total = int(step * len(melody) * RATE)
    out = [0.0] * total
    for k, semis in enumerate(melody):
        f = note_freq(semis)
        start = int(k * step * RATE)
        for i in range(int(step * RATE)):
            t = i / RATE
            tone = math.sin(2 * math.pi * f * t) + 0.2 * math.sin(4 * math.pi * f * t)
            out[start + i] += 0.3 * tone * math.exp(-3 * t) * fade(t, step, 0.01, 0.04)
    for at, semis in bass:
        f = note_freq(semis)
        start = int(at * RATE)
        n = int(2.0 * RATE)
        for i in range(n):
            t = i / RATE
            out[start + i] += 0.25 * math.sin(2 * math.pi * f * t) * math.exp(-0.8 * t) * fade(t, 2.0, 0.05, 0.2)
    return out


# ---- pins and ropes ----

GAME_OUT = os.path.normpath(os.path.join(OUT, ".."))


def smoothed_noise(length, seed, smooth):
    """White noise through a one-pole low-pass: `smooth` near 1 is darker. Seeded, so every run is the same."""
    rng = random.Random(seed)
    out, y = [], 0.0
    for _ in range(int(length * RATE)):
        y = smooth * y + (1 - smooth) * rng.uniform(-1.0, 1.0)
        out.append(y)
    return out


def move_stick():
    # A metal bar sliding out: a rising scrape of soft noise over a faint ringing partial.
    length = 0.32
    noise = smoothed_noise(length, 11, 0.55)
    out = []
    for i, n in enumerate(noise):
        t = i / RATE
        ring = 0.25 * math.sin(2 * math.pi * (900 + 500 * t / length) * t)
        out.append((2.2 * n + ring) * fade(t, length, 0.03, 0.12))
    return out


def move_stick_click():
    # A latch letting go: a bright tick, then a short low knock.
    length = 0.09
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        tick = math.sin(2 * math.pi * 2600 * t) * math.exp(-t / 0.004)
        knock = 0.7 * math.sin(2 * math.pi * 420 * t) * math.exp(-t / 0.02)
        out.append((tick + knock) * fade(t, length, 0.0008, 0.01))
    return out


def found_other_stick():
    # Metal on metal: inharmonic partials that ring and die away.
    length = 0.45
    partials = [(523, 1.0, 0.12), (1307, 0.55, 0.07), (2290, 0.35, 0.04), (3560, 0.2, 0.025)]
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        tone = sum(a * math.sin(2 * math.pi * f * t) * math.exp(-t / d) for f, a, d in partials)
        out.append(tone * fade(t, length, 0.001, 0.05))
    return out


def cut_rope():
    # A taut rope giving way: a sharp snap and a falling swish.
    length = 0.28
    noise = smoothed_noise(length, 23, 0.3)
    out = []
    for i, n in enumerate(noise):
        t = i / RATE
        snap = math.sin(2 * math.pi * 180 * t) * math.exp(-t / 0.012)
        swish = n * math.exp(-t / 0.09) * (0.6 + 0.4 * math.sin(2 * math.pi * 14 * t))
        out.append((snap + 1.4 * swish) * fade(t, length, 0.0005, 0.06))
    return out


# ---- hazards and pickups ----

SOUNDS = os.path.normpath(os.path.join(OUT, ".."))  # the game's own clips


def open_chest():
    # A wooden lid creaking up (a buzzing low tone that wobbles), then a bright shimmer of the treasure.
    length = 0.7
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        f = 95 + 25 * math.sin(2 * math.pi * 7 * t)
        buzz = sum(math.sin(2 * math.pi * f * k * t) / k for k in range(1, 6))
        creak = 0.35 * buzz * (0.6 + 0.4 * math.sin(2 * math.pi * 23 * t)) * math.exp(-t / 0.2)
        shimmer = 0.0
        if t > 0.25:
            u = t - 0.25
            shimmer = sum(a * math.sin(2 * math.pi * fr * u) for fr, a in ((1568, 0.35), (2093, 0.3), (2637, 0.25)))
            shimmer *= math.exp(-u / 0.18) * min(1.0, u / 0.01)
        out.append((creak + shimmer) * fade(t, length, 0.005, 0.08))
    return out


def coin_apear(variant):
    # A gem chime: two quick bell notes, a little higher for each variant.
    base = [0, 2, 4][variant]
    length = 0.3
    first, second = note_freq(15 + base), note_freq(22 + base)  # about C6 then G6
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        tone = 0.6 * math.sin(2 * math.pi * first * t) * math.exp(-t / 0.05)
        if t > 0.07:
            u = t - 0.07
            tone += 0.7 * math.sin(2 * math.pi * second * u) * math.exp(-u / 0.08) * min(1.0, u / 0.002)
        out.append(tone * fade(t, length, 0.001, 0.04))
    return out


# ---- hero and hostage ----


def fight():
    # Blades clashing: two bright metallic hits over a short burst of scuffle.
    length = 0.5
    noise = smoothed_noise(length, 41, 0.4)
    out = []
    for i, n in enumerate(noise):
        t = i / RATE
        hit = 0.0
        for at in (0.0, 0.22):
            if t >= at:
                u = t - at
                ring = sum(a * math.sin(2 * math.pi * f * u) for f, a in ((1320, 0.6), (2710, 0.35), (3980, 0.2)))
                hit += ring * math.exp(-u / 0.06)
        out.append((hit + 0.8 * n * math.exp(-t / 0.15)) * fade(t, length, 0.001, 0.06))
    return out


def falling_cry(length, start, end, seed):
    # A voice-like cry whose pitch falls from `start` to `end` Hz, with a little breath in it.
    noise = smoothed_noise(length, seed, 0.7)
    out = []
    phase = 0.0
    for i, n in enumerate(noise):
        t = i / RATE
        f = start + (end - start) * (t / length) + 6 * math.sin(2 * math.pi * 6 * t)
        phase += 2 * math.pi * f / RATE
        voice = math.sin(phase) + 0.4 * math.sin(2 * phase) + 0.2 * math.sin(3 * phase)
        out.append((0.7 * voice + 0.3 * n) * fade(t, length, 0.02, 0.15))
    return out


def take_sword():
    # A blade drawn: a rising ring over a short swish.
    length = 0.4
    noise = smoothed_noise(length, 53, 0.3)
    out = []
    for i, n in enumerate(noise):
        t = i / RATE
        ring = 0.6 * math.sin(2 * math.pi * (1800 + 1400 * t) * t) * math.exp(-t / 0.2)
        out.append((ring + 0.7 * n * math.exp(-t / 0.08)) * fade(t, length, 0.003, 0.08))
    return out


def hero_attack():
    # A sword swing: a quick swish of air that ends in a bright blade ring.
    length = 0.35
    noise = smoothed_noise(length, 71, 0.5)
    out = []
    for i, n in enumerate(noise):
        t = i / RATE
        swish = n * math.sin(math.pi * min(1.0, t / 0.18)) * math.exp(-t / 0.12)
        ring = 0.0
        if t > 0.12:
            u = t - 0.12
            ring = sum(a * math.sin(2 * math.pi * f * u) for f, a in ((1760, 0.45), (2950, 0.25))) * math.exp(-u / 0.07)
        out.append((1.8 * swish + ring) * fade(t, length, 0.004, 0.06))
    return out


def hero_win():
    # A little fanfare: a rising major arpeggio, the last note held.
    notes = [(3, 0.0), (7, 0.11), (10, 0.22), (15, 0.33)]  # C5 E5 G5 C6
    length = 0.9
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = 0.0
        for semis, at in notes:
            if t >= at:
                u = t - at
                f = note_freq(semis)
                decay = 0.35 if semis == 15 else 0.09
                v += (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(4 * math.pi * f * u)) * math.exp(-u / decay)
        out.append(0.5 * v * fade(t, length, 0.003, 0.2))
    return out


def enemy_die():
    # An enemy falls: a low grunt dropping in pitch, then a dull thud.
    length = 0.55
    noise = smoothed_noise(length, 83, 0.6)
    out = []
    phase = 0.0
    for i, n in enumerate(noise):
        t = i / RATE
        f = 210 - 120 * min(1.0, t / 0.3)
        phase += 2 * math.pi * f / RATE
        grunt = (math.sin(phase) + 0.5 * math.sin(2 * phase)) * math.exp(-t / 0.18)
        thud = 0.0
        if t > 0.32:
            u = t - 0.32
            thud = (math.sin(2 * math.pi * 70 * u) + 0.6 * n) * math.exp(-u / 0.05)
        out.append((0.7 * grunt + 0.25 * n * math.exp(-t / 0.1) + thud) * fade(t, length, 0.004, 0.05))
    return out


def melee_attack():
    # A heavy blow: a short whoosh ending in a blunt impact.
    length = 0.3
    noise = smoothed_noise(length, 89, 0.55)
    out = []
    for i, n in enumerate(noise):
        t = i / RATE
        whoosh = n * math.sin(math.pi * min(1.0, t / 0.14)) * math.exp(-t / 0.1)
        hit = 0.0
        if t > 0.12:
            u = t - 0.12
            hit = (math.sin(2 * math.pi * 140 * u) + 0.5 * math.sin(2 * math.pi * 410 * u)) * math.exp(-u / 0.04)
        out.append((1.6 * whoosh + hit) * fade(t, length, 0.003, 0.04))
    return out


def chime(notes, length, decay):
    # Soft bell notes (semitones from A4, start time), each ringing out.
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = 0.0
        for semis, at in notes:
            if t >= at:
                u = t - at
                f = note_freq(semis)
                v += (math.sin(2 * math.pi * f * u) + 0.25 * math.sin(6 * math.pi * f * u)) * math.exp(-u / decay)
        out.append(0.5 * v * fade(t, length, 0.003, 0.15))
    return out


# ---- fluid and stone units ----


def stone_apear():
    # A falling stone landing: a dull thud under a short gritty crunch.
    length = 0.3
    grit = smoothed_noise(length, 31, 0.6)
    out = []
    for i, n in enumerate(grit):
        t = i / RATE
        thud = math.sin(2 * math.pi * (70 + 60 * math.exp(-t / 0.02)) * t) * math.exp(-t / 0.06)
        out.append((thud + 1.2 * n * math.exp(-t / 0.035)) * fade(t, length, 0.001, 0.05))
    return out


def lava_on_water():
    # Lava quenched by water: a hiss of bright noise that swells and dies, with a few pops.
    length = 0.8
    hiss = smoothed_noise(length, 37, 0.1)
    pops = [0.08, 0.21, 0.37, 0.52]
    out = []
    for i, n in enumerate(hiss):
        t = i / RATE
        v = n * (0.4 + 0.6 * math.sin(math.pi * min(1.0, t / length))) * math.exp(-t / 0.5)
        for at in pops:
            if t >= at:
                u = t - at
                v += 0.5 * math.sin(2 * math.pi * 260 * u) * math.exp(-u / 0.008)
        out.append(v * fade(t, length, 0.01, 0.15))
    return out


def rocks_apear(variant):
    # Small stones knocking together; each variant a little higher and with its own rhythm.
    length = 0.22
    knocks = [(0.0, 1.0), (0.05 + 0.01 * variant, 0.6), (0.11 + 0.015 * variant, 0.35)]
    base = 520 + 90 * variant
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = 0.0
        for at, amp in knocks:
            if t >= at:
                u = t - at
                v += amp * (math.sin(2 * math.pi * base * u) + 0.5 * math.sin(2 * math.pi * 2.7 * base * u)) * math.exp(-u / 0.012)
        out.append(v * fade(t, length, 0.0005, 0.03))
    return out


def lava_apear():
    # A lava heap settling in: a low rumble with slow bubbling.
    length = 0.9
    rumble = smoothed_noise(length, 41, 0.97)
    out = []
    for i, n in enumerate(rumble):
        t = i / RATE
        bubble = 0.3 * math.sin(2 * math.pi * (110 + 40 * math.sin(2 * math.pi * 5 * t)) * t)
        out.append((6.0 * n + bubble) * fade(t, length, 0.08, 0.3))
    return out


# ---- buttons, level end and music ----


def ui_click():
    # A soft wooden tap for menu and panel buttons.
    length = 0.08
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        tone = math.sin(2 * math.pi * 1250 * t) * math.exp(-t / 0.01) + 0.5 * math.sin(2 * math.pi * 620 * t) * math.exp(-t / 0.02)
        out.append(tone * fade(t, length, 0.0008, 0.02))
    return out


def start_whoosh():
    # The play button: a rising sweep that lands on a bright chord.
    length = 0.6
    noise = smoothed_noise(length, 97, 0.5)
    out = []
    phase = 0.0
    for i, n in enumerate(noise):
        t = i / RATE
        f = 300 + 900 * min(1.0, t / 0.3)
        phase += 2 * math.pi * f / RATE
        sweep = 0.4 * math.sin(phase) * min(1.0, t / 0.3) * math.exp(-max(0.0, t - 0.3) / 0.05)
        chord = 0.0
        if t > 0.28:
            u = t - 0.28
            chord = sum(math.sin(2 * math.pi * note_freq(s) * u) for s in (3, 7, 10)) / 3 * math.exp(-u / 0.12)
        out.append((sweep + 0.5 * n * math.exp(-t / 0.2) + chord) * fade(t, length, 0.005, 0.08))
    return out


def jingle(notes, length, decay, wobble=0.0):
    # A short tune of (semitones from A4, start, hold) notes with a soft square-ish timbre.
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = 0.0
        for semis, at, hold in notes:
            if at <= t < at + hold + 0.4:
                u = t - at
                f = note_freq(semis) * (1 + wobble * math.sin(2 * math.pi * 5 * u))
                env = min(1.0, u / 0.01) * (math.exp(-max(0.0, u - hold) / decay))
                v += env * (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(6 * math.pi * f * u) + 0.15 * math.sin(10 * math.pi * f * u))
        out.append(0.35 * v * fade(t, length, 0.003, 0.2))
    return out


def loop_music(melody, bass, step, seconds, bright):
    # A loop of `seconds` (silent at both ends so it joins): melody notes of `step` s over bass notes
    # of a bar each, and a soft pulse on every beat.
    total = int(seconds * RATE)
    out = [0.0] * total
    beats = int(seconds / step)
    for k in range(beats):
        semis = melody[k % len(melody)]
        if semis is None:
            continue
        f = note_freq(semis)
        start = int(k * step * RATE)
        for i in range(int(step * RATE)):
            if start + i >= total:
                break
            t = i / RATE
            tone = math.sin(2 * math.pi * f * t) + bright * math.sin(4 * math.pi * f * t)
            out[start + i] += 0.22 * tone * math.exp(-2.5 * t) * fade(t, step, 0.01, 0.04)
    bar = step * 4
    for k in range(int(seconds / bar)):
        f = note_freq(bass[k % len(bass)])
        start = int(k * bar * RATE)
        for i in range(int(bar * RATE)):
            if start + i >= total:
                break
            t = i / RATE
            out[start + i] += 0.2 * math.sin(2 * math.pi * f * t) * math.exp(-0.6 * t) * fade(t, bar, 0.03, 0.15)
    for k in range(beats):
        start = int(k * step * RATE)
        for i in range(int(0.05 * RATE)):
            if start + i >= total:
                break
            t = i / RATE
            out[start + i] += 0.06 * math.sin(2 * math.pi * 90 * t) * math.exp(-t / 0.015)
    for i in range(total):
        out[i] *= fade(i / RATE, seconds, 0.02, 0.05)
    return out


MUSIC = {
    # The menu: a bright march in C.
    "acMainMenuMusic": ([3, 7, 10, 15, 12, 10, 7, 10, 8, 12, 15, 12, 10, 7, 5, 7], [-21, -16, -19, -14], 0.25, 0.25),
    # World 1, the green dungeon: a light walk in G.
    "acGamePlayMusic": ([10, None, 14, 17, 15, None, 14, 10, 12, None, 15, 14, 10, None, 7, None], [-14, -21, -16, -14], 0.3, 0.2),
    # World 2, the lava caverns: low and driving in D minor.
    "acGamePlayMusic2": ([5, 8, 12, 8, 5, 8, 13, 12, 3, 7, 10, 7, 0, 3, 7, None], [-19, -23, -26, -21], 0.25, 0.35),
    # World 3, the poison swamp: slow and eerie in E minor.
    "acGamePlayMusic3": ([7, None, 10, 14, 13, None, 10, None, 5, None, 9, 13, 12, None, None, None], [-17, -20, -24, -19], 0.35, 0.1),
    # World 4, the dragon castle: a proud theme in A.
    "acGamePlayMusic4": ([0, 4, 7, 12, 11, 7, 4, 7, 2, 5, 9, 14, 12, 9, 7, None], [-24, -19, -22, -17], 0.28, 0.3),
}


def write_game_clips():
    write("acClick.wav", ui_click(), GAME_OUT)
    write("btnStart.wav", start_whoosh(), GAME_OUT)
    write("acWin.wav", jingle([(3, 0.0, 0.1), (7, 0.12, 0.1), (10, 0.24, 0.1), (15, 0.36, 0.5)], 1.4, 0.25), GAME_OUT)
    write("acLose.wav", jingle([(10, 0.0, 0.18), (9, 0.22, 0.18), (8, 0.44, 0.18), (7, 0.66, 0.6)], 1.6, 0.3, 0.01), GAME_OUT)
    write("acBtnCambioRopa.wav", chime([(19, 0.0), (22, 0.06)], 0.35, 0.08), GAME_OUT)
    write("acBtnCategoriaRopa.wav", chime([(12, 0.0)], 0.25, 0.06), GAME_OUT)
    for name, (melody, bass, step, bright) in MUSIC.items():
        write(name + ".wav", loop_music(melody, bass, step, step * 32, bright), GAME_OUT)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("click.wav", click())
    write("bounce.wav", bounce())
    write("music.wav", music())
    write("acMoveStick.wav", move_stick(), GAME_OUT)
    write("acMoveStickClick.wav", move_stick_click(), GAME_OUT)
    write("acFoundOtherStick.wav", found_other_stick(), GAME_OUT)
    write("acCutRope.wav", cut_rope(), GAME_OUT)
    write("acOpenChest.wav", open_chest(), SOUNDS)
    write("acStoneApear.wav", stone_apear(), SOUNDS)
    write("acLavaOnWater.wav", lava_on_water(), SOUNDS)
    for k in range(3):
        write(f"acRocksApear_{k}.wav", rocks_apear(k), SOUNDS)
    write("acLavaApear.wav", lava_apear(), SOUNDS)
    for k in range(3):
        write(f"acCoinApear_{k}.wav", coin_apear(k), SOUNDS)
    write("acFight.wav", fight(), GAME_OUT)
    write("acHeroDie.wav", falling_cry(0.6, 330, 180, 61), GAME_OUT)
    write("acPrincessDie.wav", falling_cry(0.6, 660, 360, 67), GAME_OUT)
    write("acTakeSword.wav", take_sword(), GAME_OUT)
    write("acHeroAttack.wav", hero_attack(), GAME_OUT)
    write("acHeroWin.wav", hero_win(), GAME_OUT)
    write("acEnemyDie.wav", enemy_die(), GAME_OUT)
    write("acMeleeAttack.wav", melee_attack(), GAME_OUT)
    write("acPrincessApear.wav", chime([(15, 0.0), (19, 0.12)], 0.6, 0.2), GAME_OUT)  # C6 E6: she calls
    write("acPrincessSave.wav", chime([(10, 0.0), (15, 0.1), (19, 0.2), (22, 0.3)], 0.9, 0.3), GAME_OUT)
    write_game_clips()


if __name__ == "__main__":
    main()
