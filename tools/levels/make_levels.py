#!/usr/bin/env python3
"""Writes the sixty classic levels, assets/Maps/Map1.json ... Map60.json.

The levels are designed here as a table per world and a few rules of pacing; the files it writes
are the shipped data, reviewed like any asset. Run it from the repository's root and commit what
it writes:

    python3 tools/levels/make_levels.py

Every wave's Name says why the wave is there. The rules (docs/levels.md):
- a kind's first level opens with it alone (the wave waits for the field to clear);
- waves overlap: a wave's time limit is shorter than it takes to shoot it down, so the field
  seldom empties, and the 2 s pause between waves falls while enemies are still up;
- no path that lingers in the top band under the score and the pause button (the hairpins);
  start cells in the top row fly in and settle below it;
- upgrades early, a pet or a bonus weapon on the hard waves, a shield before every boss.
"""

import json
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Maps")

# What each kind is called in the wave names, what a player must learn of it, and how it is
# best shown: "path" (streams along a path), "free" (start cells), or either.
KINDS = {
    1: ("divers", "dive", "any"),
    2: ("scouts", "snipe at the pet", "any"),
    3: ("pickets", "odd snipe", "any"),
    4: ("triple gunners", "triple shot", "free"),
    5: ("aimers", "aimed shot", "free"),
    6: ("pair droppers", "dropped pairs", "any"),
    7: ("lungers", "lunge", "free"),
    8: ("droppers", "dropped shot", "any"),
    9: ("path snipers", "snipe from the path", "path"),
    10: ("heavy snipers", "snipe from the path", "path"),
    11: ("drifters", "drift and rest", "free"),
    12: ("slashers", "two-armed slash", "free"),
    13: ("bombardiers", "falling shot", "any"),
    14: ("scout carriers", "four launched scouts", "free"),
    15: ("fan gunship", "lopsided fan", "mini"),
    16: ("row gunship", "sliding row of four", "mini"),
    17: ("cloud gunship", "ragged cloud", "mini"),
    18: ("hopping gunship", "growing shots", "mini"),
    19: ("volley gunship", "volleys of 3, 5 and 7", "mini"),
    20: ("core gunship", "three from the core", "mini"),
    21: ("trail gunship", "trailing shots", "mini"),
    22: ("bomber gunship", "bomb that bursts in six", "mini"),
    23: ("diver carriers", "launched divers", "free"),
    24: ("fan fighters", "curving fans", "free"),
    25: ("twin-gun fighters", "curving triples", "free"),
    26: ("sting fighters", "triples and stings", "free"),
}
MINI = [k for k, v in KINDS.items() if v[2] == "mini"]

# Base tuning by kind: hit points, path speed, seconds between two spawns of a wave.
def base_tuning(kind):
    if kind in (1, 2, 3):
        return 3.5, 3.0, 0.55
    if kind in (14, 23):
        return 10.0, 2.6, 1.4
    if kind in (24, 25, 26):
        return 8.0, 2.8, 0.9
    if kind in MINI:
        return 16.0, 2.6, 1.6
    return 6.0, 2.8, 0.7


def toughness(n):
    """How much sturdier the enemies of level n are than those of level 1. World 1 climbs fast
    with the upgrades a player collects there; past it the climb is steep at first and gentler
    later, where the faster fire and the bigger crowds climb too."""
    if n <= 7:
        return 1.0 + 0.9 * (n - 1) / 6
    # Hit points are the pressure every gun feels alike: the beam cuts a shooter down before its
    # fire matters, and the bot dodges even the fastest fire, but a sturdier row or stream
    # reaches every ship. (Before the beam was set a fifth below the other guns, it cut through
    # sturdier enemies too, and hit points only separated the ships.)
    return 1.9 + TOUGHNESS_CLIMB * pressure(n) ** 0.8


# The sturdy kinds (gunships, carriers, fighters) past the jungle: a single target that soaks a
# weak gun for long is what the slower ships lose to, so these climb less than the rest.
STURDY = set(MINI) | {14, 23, 24, 25, 26}


def sturdiness(kind, n):
    # From the desert on the peaks bring two gunships while the shots speed up: less again, to
    # 0.6 at the last level, or the two slower ships are still shooting the first gunship when
    # the second's volleys fill the field.
    if kind not in STURDY or n < 18:
        return 1.0
    return 0.8 - 0.2 * max(0, n - 27) / 33


def pressure(n):
    """0 up to the forest's end, 1 at the last level: the climb every ship feels alike (faster
    shots and streams, waves that overlap more, more shooters at once), where hit points would
    only separate the ships."""
    return max(0.0, (n - 7) / 53)


# How much sturdier than at the forest's end the enemies are at the last level.
TOUGHNESS_CLIMB = 1.7
# How much faster than their own speed the enemies' shots fly at the last level, and how much
# more often the kinds fire.
SHOT_SPEED_CLIMB = 0.9
SHOT_RATE_CLIMB = 0.4
# Path speed and spawn interval, on top of their climb over the sixty.
STREAM_SPEED_CLIMB = 0.25
STREAM_DELAY_FALL = 0.2
# How much sooner the next wave comes at the last level (seconds off the time limit).
LIMIT_FALL = 0.4
# Every this much pressure, start-cell waves of the light kinds bring one more.
CROWD_FROM = 0.6
# A falling row after a pair of crossing streams waits till the streams have left the field: a
# gun that points only up, still weak or weakened by a loss, cannot sweep the row and dodge the
# streams at once (the bot judged each level where the row came early a cliff for ships 1 and 3,
# 20 seeds). The wait is measured on the mirror run's own path, not set by hand: a fixed wait
# outlasted the short peel-offs, whose last third is off the screen, and left the field empty.
# The kind that falls as that row is a wall of five bodies the ship must cut a gap in while the
# streams' last enemies are still low: at the full climb a weak or weakened gun cannot cut it in
# time, and those levels came out 25-70 % among neighbours at 95-100 % (20 seeds, every ship).
# That kind climbs this much less in its level.
WALL_EASE = 0.7
# From the desert on, where the climb has made those rows walls; earlier their hit points are what
# keeps the jungle's field full.
WALL_FROM = 28
# Levels trimmed after the bot's curve (20 seeds a ship, every world played through): each came
# out 65-75 % for the spread gun between neighbours at 90-100 %, from two crossing-stream rows and
# a two-gunship peak in one level, so its enemies carry this share of the level's hit points.
TRIM = {34: 0.85, 42: 0.85, 55: 0.85, 59: 0.85}
# The field as the player sees it (what the pace table counts as on screen).
FIELD_HALF_WIDTH = 4.2
FIELD_HALF_HEIGHT = 7.5
# The director's pause after a wave ends, before the next one starts (LoadMap::kWavePauseSeconds).
WAVE_PAUSE = 2.0


def load_paths():
    with open(os.path.join(ROOT, "assets", "paths", "library.json")) as f:
        return {p["name"]: [p["start"]] + p["points"] for p in json.load(f)["paths"]}


PATH_POINTS = load_paths()


def curve_samples(points, per_segment=10):
    """The smooth curve the game moves a path's enemies along: Catmull-Rom through the points,
    its ends extended by reflection, ten samples a segment (engine/math/CatmullRom.h)."""
    out = [tuple(points[0])]
    for i in range(len(points) - 1):
        p1, p2 = points[i], points[i + 1]
        p0 = points[i - 1] if i > 0 else [2 * p1[0] - p2[0], 2 * p1[1] - p2[1]]
        p3 = points[i + 2] if i + 2 < len(points) else [2 * p2[0] - p1[0], 2 * p2[1] - p1[1]]
        for k in range(1, per_segment + 1):
            t = k / per_segment
            out.append(tuple(0.5 * (2 * p1[c] + (p2[c] - p0[c]) * t
                                    + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t * t
                                    + (3 * p1[c] - p0[c] - 3 * p2[c] + p3[c]) * t ** 3)
                             for c in (0, 1)))
    return out


def on_field_length(name):
    """How far along the path an enemy flies before it leaves the field for the last time."""
    walked = last_inside = 0.0
    samples = curve_samples(PATH_POINTS[name])
    for (ax, ay), (bx, by) in zip(samples, samples[1:]):
        walked += ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        if abs(bx) <= FIELD_HALF_WIDTH and abs(by) <= FIELD_HALF_HEIGHT:
            last_inside = walked
    return last_inside


def streams_passed(name, count, info):
    """Seconds after a stream starts until its last enemy has flown off the field, less the
    director's pause: the time limit after which the next wave comes as the stream leaves."""
    last_spawn = (count - 1) * info["Delay"]
    return round(last_spawn + on_field_length(name) / info["Speed"] - WAVE_PAUSE, 2)


def shot_speed(n):
    return round(1.0 + SHOT_SPEED_CLIMB * pressure(n), 2)


def shot_rate(n):
    return round(1.0 + SHOT_RATE_CLIMB * pressure(n), 2)


def tuning(kind, n, wall=False):
    health, speed, delay = base_tuning(kind)
    health *= TRIM.get(n, 1.0)
    t = (n - 1) / 59
    p = pressure(n)
    return {
        "Speed": round(speed * (1.0 + 0.45 * t) * (1.0 + STREAM_SPEED_CLIMB * p), 2),
        "Delay": round(delay * (1.0 - 0.3 * t) * (1.0 - STREAM_DELAY_FALL * p), 2),
        "Health": int(round(health * toughness(n) * sturdiness(kind, n)
                            * (WALL_EASE if wall else 1.0))),
    }


# The paths of a world, in mirrored pairs where there are pairs. The hairpins spend a third of
# their length in the top band and are left out.
PATHS = {
    1: ["SCurve", "Swoop", "ZigZag", "Wave", "Loop", "Dive"],
    2: ["Loop", "UTurn", "Bounce", "ZigZag", "SCurve", "Cross"],
    3: ["HoldArc", "Swoop", "Wave", "FigureEightWide", "CircleCenter", "SpiralIn"],
    4: ["Cross", "Peel", "DiveCenter", "Bounce", "UTurn", "ZigZag"],
    5: ["SpiralIn", "FigureEightTall", "Loop", "Wave", "Swoop", "HoldArc"],
    6: ["SCurve", "Swoop", "Loop", "Cross", "ZigZag", "UTurn", "HoldArc", "Wave", "Peel",
        "Bounce", "FigureEightWide", "CircleCenter", "SpiralIn", "DiveCenter", "Dive"],
}
SINGLE_PATHS = {"FigureEightWide", "FigureEightTall", "CircleCenter", "SpiralIn", "DiveCenter"}
# Paths calm enough in the top band to run forever (their enemies leave only by dying).
LOOPING = {"SCurve", "Loop", "HoldArc", "Wave", "Bounce", "FigureEightWide", "CircleCenter"}

# Start cells: the top row flies in from above, the side cells fly in from beyond the edges.
TOP_CELLS = [[2, 1], [3, 1], [4, 1], [5, 1], [6, 1]]
SIDE_CELLS = [[1, 2], [7, 2], [1, 3], [7, 3]]
# Kinds that take three seconds or more to reach their first place.
SLOW_SETTLERS = {24, 25, 26}

WORLDS = [
    # (number, name, levels, the kinds the world is made of, new kinds by level, bosses by level)
    (1, "Forest", range(1, 8), [1, 2, 3, 4, 5, 6, 7, 8],
     {1: [2], 2: [3], 3: [8], 4: [1], 5: [4], 6: [5, 6], 7: [7]},
     {7: ("boss1", 400)}),
    (2, "Jungle", range(8, 18), [2, 3, 6, 8, 9, 10, 11, 12, 13, 14, 15],
     {8: [9], 9: [10], 10: [11], 11: [12], 12: [13], 13: [15], 15: [14]},
     {17: ("boss2", 550)}),
    (3, "Sky Island", range(18, 28), [1, 5, 9, 10, 11, 16, 17, 23, 24, 15],
     {18: [16], 20: [23], 22: [17], 24: [24]},
     {27: ("boss3", 200)}),
    (4, "Desert", range(28, 38), [1, 8, 9, 4, 6, 7, 12, 13, 18, 19, 25, 14, 16],
     {28: [18], 30: [25], 33: [19]},
     {37: ("boss4", 600)}),
    (5, "Ice World", range(38, 48), [2, 3, 8, 10, 11, 20, 21, 26, 23, 17],
     {38: [20], 40: [26], 43: [21]},
     {47: ("boss5", 170)}),
    (6, "Desert Island", range(48, 61), list(range(1, 27)),
     {49: [22]},
     {51: ("boss2", 600), 54: ("boss6", 250), 57: ("boss3", 250), 60: ("boss7", 550)}),
]

LEVEL_NAMES = {
    1: "First Light", 2: "Pickets", 3: "Falling Leaves", 4: "Divers' Glade", 5: "Three Barrels",
    6: "Crossfire Clearing", 7: "Heart of the Forest",
    8: "Canopy", 9: "Vine Road", 10: "Drifting Spores", 11: "Claws in the Fern",
    12: "Monsoon", 13: "The First Gunship", 14: "Snake River", 15: "Nest of Scouts",
    16: "Temple Steps", 17: "The Jungle King",
    18: "Above the Clouds", 19: "Wind Bridges", 20: "Carrier Sky", 21: "Sun Halo",
    22: "Cloud Burst", 23: "Floating Gardens", 24: "Fighter Screen", 25: "High Winds",
    26: "Storm Wall", 27: "The Sky Throne",
    28: "Dune Sea", 29: "Mirage", 30: "Twin Guns", 31: "Sandstorm", 32: "Scorpion Pass",
    33: "Volleys at Noon", 34: "Buried City", 35: "Oasis Siege", 36: "Glass Desert",
    37: "The Desert Tyrant",
    38: "Frost Line", 39: "Glacier Mouth", 40: "Stinging Cold", 41: "White Out",
    42: "Ice Caves", 43: "Trails in the Snow", 44: "Frozen Fleet", 45: "Aurora",
    46: "Avalanche", 47: "The Ice Warden",
    48: "Landfall", 49: "Bomb Bay", 50: "Coral Reef", 51: "The King Returns",
    52: "Lagoon", 53: "Shipwreck Coast", 54: "The Island Lord", 55: "Typhoon",
    56: "Volcano Ring", 57: "The Throne Rebuilt", 58: "Last Harbour", 59: "Eye of the Storm",
    60: "Wingstorm",
}

BOSS_TITLES = {
    "boss1": "the forest's guardian", "boss2": "the jungle king", "boss3": "the sky throne",
    "boss4": "the desert tyrant", "boss5": "the ice warden", "boss6": "the island lord",
    "boss7": "the storm itself",
}

# The kinds a boss calls in take this level's tuning for their kind.
BOSS_MINIONS = {"boss1": {2, 3}, "boss5": {1, 3, 5, 6}, "boss6": {2, 3}}

REWARDS = ["Pet1", "Bullet1", "Pet2", "Bullet2", "Bullet3", "Bullet4", "Bullet5"]


def label(kind):
    return KINDS[kind][0]


def world_of(n):
    """The world entry of level n; world_of(1) is the forest."""
    for w in WORLDS:
        if n in w[2]:
            return w
    raise ValueError(n)


def known_kinds(n):
    """Every kind a level before n has shown, and its own new ones."""
    seen = []
    for w in WORLDS:
        for lv, kinds in w[4].items():
            if lv <= n:
                seen += kinds
    return seen


class Level:
    def __init__(self, n):
        self.n = n
        self.world = world_of(n)
        self.rnd = random.Random(1000 + n)
        self.waves = []
        self.kinds = set()
        self.side = self.rnd.choice(["Left", "Right"])

    def path(self, base):
        if base in SINGLE_PATHS:
            return base
        self.side = "Right" if self.side == "Left" else "Left"
        return base + self.side

    def add(self, name, kind, **fields):
        wave = {"Name": name, "TypeEnemy": f"enemy{kind}"}
        if "Delay" in fields:
            fields["Delay"] = round(fields["Delay"], 2)   # not 3.8899999999999997
        wave.update(fields)
        self.kinds.add(kind)
        self.waves.append(wave)
        return wave

    def path_wave(self, name, kind, base, count, delay, loop=1):
        name = name.replace("PATH", self.describe(base))
        return self.add(name, kind, IsUsePath=True, NamePath=self.path(base),
                        CountEnemy=count, Delay=delay, CountLoop=loop)

    def free_wave(self, name, kind, cell, count, delay):
        if kind in SLOW_SETTLERS and cell in TOP_CELLS:
            # From the top they take seconds to settle, under the score; from the side they
            # come in below it.
            cell = SIDE_CELLS[TOP_CELLS.index(cell) % len(SIDE_CELLS)]
            name = name.replace("from above", "from the side")
        return self.add(name, kind, TypeWave="Free", posStart=cell, CountEnemy=count, Delay=delay)

    def row(self, name, kind, delay):
        return self.add(name, kind, isMoveDown=True, CountEnemy=5, Delay=delay)

    @staticmethod
    def describe(base):
        return {"SCurve": "an S-curve", "Swoop": "a swoop", "ZigZag": "a zigzag", "Wave": "a wave",
                "Loop": "a loop", "Dive": "a dive", "UTurn": "a U-turn", "Bounce": "bounces",
                "Cross": "a crossing diagonal", "HoldArc": "slow arcs", "FigureEightWide":
                "a wide figure eight", "FigureEightTall": "a tall figure eight",
                "CircleCenter": "circles round the middle", "SpiralIn": "a spiral",
                "Peel": "a peel-off", "DiveCenter": "a dive down the middle"}[base]


def shape_of(kind, rnd):
    how = KINDS[kind][2]
    if how == "any":
        return rnd.choice(["path", "path", "free"])
    return how


def build(n, extra=0):
    lv = Level(n)
    w_no, w_name, levels, mix, news, bosses = lv.world
    first, last = levels[0], levels[-1]
    place = (n - first) / max(1, last - first)       # 0 at the world's first level, 1 at its last
    new = news.get(n, [])
    known = known_kinds(n)
    paths = PATHS[w_no]
    rnd = lv.rnd
    gentle = w_no == 1
    boss = bosses.get(n)
    walls = set()   # kinds that fall as a row right after crossing streams

    # How many ordinary waves, and how long each may hold the field before the next comes.
    waves = int(round((9 if gentle else 14) + 2 * place + n % 2))
    if gentle:
        # Each forest level longer than the one before: it is where a player learns to fly.
        waves = 9 + n
    waves += extra
    if boss:
        # The fight is the level's second half.
        waves = int(round(waves * (0.55 if w_no <= 2 else 0.45)))
    limit = 2.5 if gentle and n >= 5 else round(2.0 - LIMIT_FALL * pressure(n), 2)
    # Only one enemy of a path stream fires: long streams fill the field without filling it
    # with shots.
    pcount = (8 if n == 1 or n >= 5 else 9) if gentle else 11
    fcount = 3 if n == 1 else 4

    def free_count(kind):
        """Fewer of the sturdy kinds, so that a start-cell wave is shot down in a few seconds."""
        if kind in (14, 23):
            return 1
        if kind in (24, 25, 26):
            return 2
        if gentle and kind not in (1, 2, 3):
            return 3   # the forest's gunners fire at once: three are a handful when learning
        crowd = int(pressure(n) / CROWD_FROM)
        return (fcount if kind in (1, 2, 3) else max(3, fcount - 1)) + crowd

    regular = [k for k in known if k not in MINI and (k in mix or w_no == 6)]
    if boss and len(regular) > 4:
        # The boss's own minions are its part of the fight.
        regular = [k for k in regular if k not in BOSS_MINIONS.get(boss[0], ())] or regular
    minis = [k for k in known if k in MINI and (k in mix or w_no == 6)]
    # The world's own kinds come more often than what is left of the worlds before.
    # Once seen alone, a new kind mixes in as one of the world's own: a level made mostly of a
    # kind the player has just met is a cliff.
    # (The forest, a few kinds only, leans on its newest one.)
    weights = [3 if k in new and gentle else 2 if k in new or k in mix[-6:] or w_no == 6 else 1
               for k in regular]
    if not gentle:
        # Divers dive at the ship: the gun that points only up cannot stop them where the beam,
        # which also strikes beside and below the ship, does. Past the forest they come seldom,
        # and a level with many of them was a cliff for the other two ships.
        weights = [w / 4 if k == 1 else w for k, w in zip(regular, weights)]

    upgrades = 3 if n > 1 else 2
    reward_i = n % len(REWARDS)

    def carry(wave, item):
        wave["Items"] = [item]

    def next_reward():
        nonlocal reward_i
        item = REWARDS[reward_i % len(REWARDS)]
        reward_i += 1
        return item

    # 1. New kinds, each alone on a clear field so that its attack can be read. The wave's time
    #    limit is long, so the next comes only when it is shot down.
    for i, kind in enumerate(new):
        # Alone for 8 s at least; alone until shot down when another new kind follows.
        hold = 12 if i + 1 < len(new) else 6
        what = f"first sight of the {label(kind)}: alone, so their {KINDS[kind][1]} can be read"
        shape = shape_of(kind, rnd)
        if shape == "path":
            wave = lv.path_wave(what + " on PATH", kind, rnd.choice(paths), pcount, hold)
        elif shape == "mini":
            wave = lv.free_wave(what, kind, [4, 1], 1, hold)
        else:
            wave = lv.free_wave(what, kind, rnd.choice(TOP_CELLS), 3 if kind not in (14, 23) else 1, hold)
        if i == 0 and kind not in MINI:
            carry(wave, "Upgrade")
            upgrades -= 1
        elif kind in MINI:
            carry(wave, next_reward())

    # 2. The body of the level.
    peak_at = int(waves * 0.55)
    # A boss level's boss is its second peak.
    late_peak_at = int(waves * 0.85) if w_no >= 3 and not boss else -1
    cycle = ["path", "free", "pair", "row", "path", "free", "path", "pair"]
    # A row needs a kind that plays both ways; otherwise the slot is a start-cell wave.
    upgrade_at = [0, 2, 4][: max(0, upgrades)]
    special_at = int(waves * 0.7) if n >= 4 else -1
    last_kind = None

    def pick(shape, avoid=None):
        """A kind of the level's mix that plays the shape: launchers never stream along a path
        (each would launch its own swarm), path snipers never stand at a start cell."""
        if shape == "row":
            fits = [k for k in regular if KINDS[k][2] == "any"]
        elif shape in ("path", "pair"):
            fits = [k for k in regular if KINDS[k][2] != "free"]
        else:
            fits = [k for k in regular if KINDS[k][2] != "path"]
        fits = fits or regular
        w = [weights[regular.index(k)] for k in fits]
        kind = rnd.choices(fits, w)[0]
        if kind == avoid and len(fits) > 1:
            kind = rnd.choices(fits, w)[0]
        return kind

    row_waits = False   # the last wave was a mirror run that holds the field for the row
    for j in range(waves):
        after_wait, row_waits = row_waits, False
        if j in (peak_at, late_peak_at) and (minis or j == peak_at):
            if minis:
                mini = minis[-1] if j == peak_at and minis[-1] in new else rnd.choice(minis)
                count = 1 if w_no <= 3 or j == late_peak_at else 2
                # Not divers: an escort circles until shot down, and divers that never leave
                # keep diving at a ship whose gun points only up.
                escort = pick("path", avoid=1)
                what = (f"peak: {'a' if count == 1 else 'two'} {label(mini)}"
                        f"{'' if count == 1 else 's'}, {KINDS[mini][1]}, while {label(escort)} "
                        f"stream round it; the kill pays a reward")
                # The escort first: it circles till shot down, so the field stays full when
                # the gunship falls.
                base = rnd.choice([p for p in paths if p in LOOPING] or paths)
                lv.path_wave(f"{label(escort)} escort the gunship on PATH, looping till shot down",
                             escort, base, pcount - 2, 1, loop=-1)
                wave = lv.free_wave(what, mini, [4, 1] if count == 1 else [3, 1], count, limit + 5)
                carry(wave, next_reward())
            else:
                kind = pick("free")
                wave = lv.free_wave(f"peak: a pack of {label(kind)} hold the middle; the one "
                                    f"that carries the reward is worth the chase", kind,
                                    rnd.choice(TOP_CELLS), free_count(kind) + 2, limit + 6)
                carry(wave, next_reward())
            continue

        shape = cycle[j % len(cycle)]
        kind = pick(shape, last_kind)
        last_kind = kind
        if shape == "path":
            base = rnd.choice(paths)
            loop = -1 if (n >= 3 and base in LOOPING and rnd.random() < (0.35 if gentle or w_no <= 2 else 0.45)) else 1
            if kind == 1 and not gentle:
                loop = 1   # divers that circle for ever dive at the ship for ever
            why = ("they circle until shot down, so the field is never empty" if loop == -1
                   else "a stream to sweep from side to side")
            wave = lv.path_wave(f"{label(kind)} on PATH: {why}", kind, base, pcount, limit, loop)
        elif shape == "pair":
            base = rnd.choice([p for p in paths if p not in SINGLE_PATHS] or ["SCurve"])
            lv.path_wave(f"{label(kind)} on PATH from one side", kind, base, pcount - 2,
                         0.5 if gentle and n > 2 else 1.5)
            wave = lv.path_wave(f"the mirror run from the other side: the two streams cross "
                                f"and ask for a dodge", kind, base, pcount - 2, limit)
            if not gentle and cycle[(j + 1) % len(cycle)] == "row":
                passed = streams_passed(wave["NamePath"], pcount - 2, tuning(kind, n))
                if passed > limit:
                    wave["Delay"] = passed
                    wave["Name"] += "; the row waits till they have left the field"
                    row_waits = True
        elif shape == "row" and KINDS[kind][2] == "any":
            if n >= WALL_FROM and after_wait:
                walls.add(kind)
            wave = lv.row(f"a falling row of {label(kind)}: sweep it before it reaches the "
                          f"ship", kind, 1.5)
        else:
            cell = rnd.choice(TOP_CELLS if rnd.random() < 0.6 else SIDE_CELLS)
            count = free_count(kind)
            hold = limit + 2 if count > 1 else limit
            where = "from above" if cell[1] == 1 else "from the side"
            wave = lv.free_wave(f"{label(kind)} fly in {where} and hold the field: a target "
                                f"to line up under", kind, cell, count, hold)
        if j in upgrade_at:
            carry(wave, "Upgrade")
            wave["Name"] += "; carries an upgrade while the gun is still weak"
        elif j == special_at and "Items" not in wave:
            carry(wave, "Special")
            wave["Name"] += "; carries a special shot for the harder half"

    # 3. The end: a boss behind a shield carrier, or a last dense pair to finish on.
    if boss:
        kind, health = boss
        # The lightest kind of the level that stands at a start cell: the fight is the boss's.
        # (In the forest every kind is light, and its divers would blow up under the boss.)
        free = [k for k in regular if KINDS[k][2] != "path"] or regular
        escort = pick("free") if gentle else min(free, key=lambda k: (base_tuning(k)[0], k))
        wave = lv.free_wave(f"last guard of {BOSS_TITLES[kind]}: one of them carries a shield "
                            f"for the fight", escort, rnd.choice(TOP_CELLS), 3, 6)
        carry(wave, "Shield")
        lv.waves.append({"Name": f"{BOSS_TITLES[kind]}"
                         + (", back and harder" if n in (51, 57) else ""), "IsBoss": True})
    else:
        kind = pick("path")
        base = rnd.choice([p for p in paths if p not in SINGLE_PATHS] or ["SCurve"])
        lv.path_wave(f"finale: {label(kind)} on PATH", kind, base, pcount, 1.5)
        lv.path_wave(f"finale, mirrored: both sides at once to end on", kind, base, pcount, limit + 4)

    level = {
        "version": 1,
        "Name": f"{w_name} {n - first + 1}: {LEVEL_NAMES[n]}",
    }
    if shot_speed(n) != 1.0:
        level["ShotSpeed"] = shot_speed(n)
    if shot_rate(n) != 1.0:
        level["ShotRate"] = shot_rate(n)
    level.update({
        "lsDataInfoEnemy": {},
        "Waves": lv.waves,
    })
    kinds = set(lv.kinds)
    if 14 in kinds:
        kinds.add(2)   # the scouts it launches
    if 23 in kinds:
        kinds.add(1)   # the divers it launches
    if boss:
        kinds |= BOSS_MINIONS.get(boss[0], set())
    level["lsDataInfoEnemy"] = {f"enemy{k}": tuning(k, n, wall=k in walls) for k in sorted(kinds)}
    for k in BOSS_MINIONS.get(boss[0], ()) if boss else ():
        if k not in lv.kinds:
            # Called in by the dozen: light enough to clear while fighting the boss.
            level["lsDataInfoEnemy"][f"enemy{k}"] = tuning(k, min(n, 10))
    if boss:
        level["Boss"] = {"typeBoss": boss[0], "Health": boss[1]}
        # Keep the key order of the hand-written levels: tuning, boss, waves.
        level = {k: level[k] for k in ("version", "Name", "ShotSpeed", "ShotRate", "lsDataInfoEnemy", "Boss",
                                    "Waves")
                 if k in level}
    return level


def write(level, path):
    lines = ["{", f'  "version": 1,', f'  "Name": {json.dumps(level["Name"])},',
             ]
    for key in ("ShotSpeed", "ShotRate"):
        if key in level:
            lines.append(f'  "{key}": {json.dumps(level[key])},')
    lines.append('  "lsDataInfoEnemy": {')
    tune = list(level["lsDataInfoEnemy"].items())
    for i, (k, v) in enumerate(tune):
        lines.append(f"    {json.dumps(k)}: {json.dumps(v)}" + ("," if i + 1 < len(tune) else ""))
    lines.append("  },")
    if "Boss" in level:
        lines.append(f'  "Boss": {json.dumps(level["Boss"])},')
    lines.append('  "Waves": [')
    for i, wave in enumerate(level["Waves"]):
        lines.append("    " + json.dumps(wave) + ("," if i + 1 < len(level["Waves"]) else ""))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def hit_points(level):
    """What the ship must shoot through: every enemy's hit points, the boss's too."""
    total = 0
    for wave in level["Waves"]:
        if wave.get("IsBoss"):
            total += level["Boss"]["Health"]
            continue
        count = 5 if wave.get("isMoveDown") else wave.get("CountEnemy", 0)
        total += count * level["lsDataInfoEnemy"][wave["TypeEnemy"]]["Health"]
    return total


def build_climbing(n):
    """Level n; in the forest each level asks more of the ship than the one before, so a level
    that came out lighter gets another wave until it does."""
    level = build(n)
    if n in world_of(1)[2] and n > 1:
        before = hit_points(build_climbing(n - 1))
        extra = 0
        while hit_points(level) <= before:
            extra += 1
            level = build(n, extra)
    return level


def main():
    only = [int(a) for a in sys.argv[1:]] or range(1, 61)
    for n in only:
        write(build_climbing(n), os.path.join(OUT, f"Map{n}.json"))


if __name__ == "__main__":
    main()
