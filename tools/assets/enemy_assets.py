#!/usr/bin/env python3
"""Writes the 26 enemy kinds' skeletons (assets/skeletons/enemyN.json) and templates
(assets/enemies/enemyN.json) from the table below, so the rigs stay consistent with each other
and with the parts enemies/EnemyArt.cpp paints. Edit the table, run the script from the
repository root, and commit what it writes. The files it writes are the game's data; the game
never runs this script.

Coordinates are world units at scale 1, +y up; enemies face down the screen. Every part picture
has its pivot at its centre, so parts hang on their bones with no offset.
"""

import json
import os
import sys

FREE = {"x": [-3, 3], "y": [-4, 4], "seconds": [2.5, 4]}


def move(x, y, seconds):
    return {"x": list(x), "y": list(y), "seconds": list(seconds)}


# What each kind is: its look (colour of its burst, its tell), its rig and its attack animations.
#   wing: (x, y, flap degrees) of the right wing's root; the left one mirrors it.
#   core: (x, y) of its eye or heart; glow: (x, y) of the attack's charge glow.
#   attack: (seconds, [(time, event name), ...]) of its looping attack animation.
#   scale: the whole body's size, for the kinds whose parts are drawn small.
KINDS = {
    1: dict(color="#ff5a3a", wing=(0.1, 0.05, 10), core=(0, -0.1), glow=(0, -0.1), tell="#ffd24a",
            radius=0.5, move=FREE, states={"STATE_IDLE": "idle", "STATE_MOVE": "move", "STATE_ANGRY": "angry"}),
    2: dict(color="#a070ff", wing=(0.34, -0.03, 8), core=(0, 0.05), glow=(0, -0.2), tell="#7dffea",
            radius=0.5, move=FREE, states={"STATE_IDLE": "idle"}, bullets={"bullet": "BulletEnemy2"}),
    3: dict(scale=1.25, color="#40d8c8", wing=(0.18, 0.2, 14), core=(0, -0.13), glow=(0, -0.2), tell="#fff07a",
            radius=0.5, move=FREE, states={"STATE_IDLE": "idle"}, bullets={"bullet": "BulletEnemy2"}),
    4: dict(color="#4a9aff", wing=(0.26, 0.15, 8), core=(0, 0.12), glow=(0, -0.55), tell="#ffb23a",
            radius=0.5, move=FREE, attack=(1.0, [(0.5, "shot")]),
            states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, points={"trnGun": [0, -0.55]}),
    5: dict(color="#e04a6a", wing=(0.12, 0.12, 22), core=(0, 0.05), glow=(0, -0.35), tell="#ffe04a",
            radius=0.5, move=FREE, attack=(0.8, [(0.45, "shot")]),
            states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, points={"trnGun": [0, -0.35]}),
    6: dict(color="#6ad040", wing=(0.3, 0.0, 9), core=(0, 0.1), glow=(0, -0.4), tell="#ff4ad2",
            radius=0.5, move=FREE, attack=(1.0, [(0.5, "shot")]),
            states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"},
            points={"trnGun1": [-0.33, -0.46], "trnGun2": [0.33, -0.46]}),
    7: dict(color="#c0c8d8", wing=(0.16, 0.3, 7), core=(0, 0.1), glow=(0, -0.55), tell="#ff3a3a",
            radius=0.5, move=FREE, states={"STATE_IDLE": "idle", "STATE_ATTACK1": "lunge", "STATE_ATTACK2": "return"}),
    8: dict(color="#f0c040", wing=(0.05, 0.05, 14), core=(0, -0.3), glow=(0, -0.4), tell="#5a9bff",
            radius=0.5, move=FREE, attack=(0.7, [(0.4, "drop")]),
            states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, points={"trnGun": [0, -0.42]}),
    9: dict(scale=1.1, color="#5ab8ff", wing=(0.38, 0.0, 0), core=(0, 0), glow=(0, 0), tell="#fff07a",
            radius=0.5, move=FREE, states={"STATE_IDLE": "idle"}, bullets={"bullet": "BulletEnemy2"}, spinWings=True),
    10: dict(color="#ff70c8", wing=(0.2, -0.05, 12), core=(0, 0.12), glow=(0, -0.1), tell="#b6ff5a",
             radius=0.5, move=FREE, states={"STATE_IDLE": "idle"}, bullets={"bullet": "BulletEnemy2"}, hanging=True),
    11: dict(scale=1.1, color="#c08050", wing=None, core=(0, 0), glow=(0, 0), tell="#ff3a2a",
             radius=0.5, move=FREE, states={"STATE_IDLE": "idle"}, spinBody=True),
    12: dict(color="#a8e040", wing=(0.15, 0.0, 10), core=(0, -0.22), glow=(0, -0.45), tell="#ff4a8a",
             radius=0.5, move=FREE, attack=(1.0, [(0.1, "swing"), (0.35, "slash_left"), (0.7, "slash_right")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack", "EVENT_ATTACK1": "slash_left",
                     "EVENT_ATTACK2": "slash_right"},
             points={"trnGun1": [-0.5, -0.42], "trnGun2": [0.5, -0.42]}, bullets={"bullet": "BulletEnemy12"},
             swing=True),
    13: dict(color="#ff9a4a", wing=(0.17, 0.15, 12), core=(0, 0.28), glow=(0, -0.5), tell="#7dd8ff",
             radius=0.5, move=FREE, attack=(0.9, [(0.5, "ink")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, points={"trnGun": [0, -0.5]},
             bullets={"bullet": "BulletEnemy13"}),
    14: dict(color="#9a8ae0", wing=(0.32, 0.05, 4), core=(0, 0.16), glow=(0, -0.2), tell="#7dff9a",
             radius=0.5, move=FREE, burst=1.0, states={"STATE_IDLE": "idle"},
             points={"trnLeft": [-0.19, -0.2], "trnRight": [0.19, -0.2]}),
    15: dict(color="#ff4a3a", wing=(0.22, 0.1, 6), core=(0, 0.05), glow=(0, -0.32), tell="#ffd24a",
             radius=0.5, mini=True, move=move((-3, 3), (0, 4), (2.5, 4)), states={"STATE_IDLE": "idle"},
             points={"trnGun": [0, -0.32]}, bullets={"bullet": "BulletEnemy15"}),
    16: dict(color="#4a7aff", wing=(0.3, 0.02, 5), core=(0, 0.12), glow=(0, -0.22), tell="#ff7ad2",
             radius=0.5, mini=True, move=move((-2, 2), (0, 4), (2.5, 4)), states={"STATE_IDLE": "idle"},
             points={"trnGun": [0, -0.22]}, bullets={"bullet": "BulletEnemy16"}),
    17: dict(color="#ffb830", wing=(0.3, 0.05, 20), core=(0, 0), glow=(0, 0), tell="#ff5a3a",
             radius=0.5, mini=True, move=move((-2, 2), (-1, 4), (2.5, 4)), states={"STATE_IDLE": "idle"},
             bullets={"bullet": "BulletEnemy17"}, buzz=True),
    18: dict(color="#b060ff", wing=(0.15, -0.28, 10), core=(0, -0.03), glow=(0, -0.03), tell="#ff3a6a",
             radius=0.5, mini=True, move=move((-2, 2), (-1, 4), (0.8, 4)), states={"STATE_IDLE": "idle"},
             bullets={"bullet": "BulletEnemy18"}, hanging=True),
    19: dict(color="#40c070", wing=None, core=(0, 0.13), glow=(0, -0.35), tell="#ffe04a",
             radius=0.5, mini=True, move=move((-2, 2), (0, 4), (2, 3)), states={"STATE_IDLE": "idle"},
             bullets={"bullet": "BulletEnemy19"}, heads=True),
    20: dict(color="#e0e8f8", wing=(0.3, -0.2, 5), core=(0, 0.0), glow=(0, 0.0), tell="#ff2a3a",
             radius=0.5, mini=True, move=move((-2, 2), (-1, 4), (2.5, 4)), states={"STATE_IDLE": "idle"},
             bullets={"bullet": "BulletEnemy20"}),
    21: dict(color="#80d0ff", wing=(0.1, 0.1, 9), core=(0, 0.0), glow=(0, -0.2), tell="#ff5ad0",
             radius=0.5, mini=True, move=move((-2, 2), (-1, 4), (2, 3)), attack=(1.2, [(0.4, "shot"), (0.7, "shot"), (1.0, "shot")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, bullets={"bullet": "BulletEnemy21"}),
    22: dict(color="#a0b050", wing=(0.16, 0.0, 3), core=(0, -0.3), glow=(0, 0.0), tell="#ff8a1a",
             radius=0.5, mini=True, move=move((-2, 2), (-1, 4), (1, 2)), attack=(0.8, [(0.5, "drop")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, bullets={"bullet": "BulletEnemy22"}),
    23: dict(scale=1.3, color="#d06040", wing=(0.34, 0.0, 16), core=(0, -0.05), glow=(0, -0.05), tell="#ffea6a",
             radius=0.5, move=move((-2.5, 2.5), (-3, 4), (2.5, 4)), launch=True,
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}),
    24: dict(color="#ff50c0", wing=None, core=(0, 0), glow=(0, -0.38), tell="#7affea",
             radius=0.5, move=move((-3, 3), (-1, 4), (2.5, 4)), attack=(0.6, [(0.3, "shot")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack"}, points={"trnGun": [0, -0.38]},
             bullets={"bullet": "BulletEnemy24", "bullet2": "Enemy24Shot"}, blades=True),
    25: dict(scale=1.4, color="#30d0a0", wing=(0.06, 0.16, 14), core=(0, -0.27), glow=(0, -0.27), tell="#ffb23a",
             radius=0.5, move=move((-3, 3), (-1, 4), (3, 5)), attack=(0.8, [(0.2, "gun_left"), (0.6, "gun_right")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack", "EVENT_GUN1": "gun_left"},
             points={"trnGunLeft": [-0.15, -0.28], "trnGunRight": [0.15, -0.28]},
             bullets={"bullet": "BulletEnemy25"}, wing2=True, buzz=True),
    26: dict(scale=1.2, color="#ffd030", wing=(0.12, 0.12, 16), core=(0, -0.19), glow=(0, 0.0), tell="#ff3a2a",
             radius=0.5, move=move((-3, 3), (-1, 4), (3, 5)), attack=(0.8, [(0.2, "volley"), (0.6, "volley")]),
             states={"STATE_IDLE": "idle", "STATE_ATTACK": "attack", "STATE_ATTACK_2": "sting"},
             points={"trnGunLeft": [-0.3, -0.05], "trnGunRight": [0.3, -0.05]},
             bullets={"bullet": "BulletEnemy25", "bullet2": "Enemy26Shot"}, buzz=True),
}


def r(v):
    return round(v, 4)


def idle_seconds(n):
    return [1.2, 1.0, 1.4, 1.3][n % 4]


def skeleton(n, k):
    name = f"enemy{n}"
    art = lambda part: f"enemy/{name}/{part}"
    size = k.get("scale", 1.0)
    root = {"name": "root"}
    if size != 1.0:
        root.update({"scaleX": size, "scaleY": size})
    bones = [root, {"name": "body", "parent": "root"}]
    parts = []
    wing = k.get("wing")
    if wing:
        wx, wy, _ = wing
        bones += [{"name": "wingL", "parent": "body", "x": r(-wx), "y": r(wy)},
                  {"name": "wingR", "parent": "body", "x": r(wx), "y": r(wy)}]
        parts += [{"name": "wingL", "bone": "wingL", "drawable": art("wing"), "scaleX": -1, "order": 0},
                  {"name": "wingR", "bone": "wingR", "drawable": art("wing"), "order": 0}]
        if k.get("wing2"):
            bones += [{"name": "wing2L", "parent": "body", "x": r(-wx), "y": r(wy - 0.1)},
                      {"name": "wing2R", "parent": "body", "x": r(wx), "y": r(wy - 0.1)}]
            parts += [{"name": "wing2L", "bone": "wing2L", "drawable": art("wing2"), "scaleX": -1, "order": 0},
                      {"name": "wing2R", "bone": "wing2R", "drawable": art("wing2"), "order": 0}]
    if k.get("heads"):
        for i, (x, y, a) in enumerate([(-0.34, -0.05, -18), (0.0, -0.12, 0), (0.34, -0.05, 18)]):
            bones.append({"name": f"head{i}", "parent": "body", "x": x, "y": y, "angle": a})
            parts.append({"name": f"head{i}", "bone": f"head{i}", "drawable": art("head"), "order": 2})
    if k.get("blades"):
        bones.append({"name": "rotor", "parent": "body"})
        for i in range(3):
            bones.append({"name": f"blade{i}", "parent": "rotor", "angle": 90 + i * 120})
            parts.append({"name": f"blade{i}", "bone": f"blade{i}", "drawable": art("blade"), "order": 2})
    parts.append({"name": "body", "bone": "body", "drawable": art("body"), "order": 1})
    cx, cy = k["core"]
    bones.append({"name": "core", "parent": "body", "x": cx, "y": cy})
    parts.append({"name": "core", "bone": "core", "drawable": art("core"), "order": 3})
    gx, gy = k["glow"]
    bones.append({"name": "glow", "parent": "body", "x": gx, "y": gy})
    parts.append({"name": "glow", "bone": "glow", "drawable": "bullet/enemy/glow", "color": k["tell"] + "00",
                  "scaleX": 0.9, "scaleY": 0.9, "order": 4})

    anims = {}
    anims["idle"] = idle(n, k)
    if "attack" in k:
        anims["attack"] = attack(k)
    if n == 1:
        anims["move"] = flight(k, 0.6, sweep=-18, flutter=6)
        anims["angry"] = angry(k)
    if n == 7:
        anims["lunge"] = flight(k, 0.4, sweep=-28, flutter=3, glow=1.0)
        anims["return"] = flight(k, 0.6, sweep=10, flutter=4)
    if n == 23:
        anims["attack"] = launch(k)
    if n == 26:
        anims["sting"] = sting(k)
    return {"version": 1, "defaultMix": 0.1, "bones": bones, "parts": parts, "animations": anims}


def wing_keys(k, seconds, amp, base=0.0, beats=2):
    if not k.get("wing") or amp == 0 and base == 0:
        return {}
    keys = []
    steps = beats * 2
    for i in range(steps + 1):
        t = seconds * i / steps
        a = base + (amp if i % 2 == 0 else -amp)
        keys.append({"time": r(t), "angle": r(a)})
    out = {"wingR": {"rotate": keys}, "wingL": {"rotate": [{"time": key["time"], "angle": r(-key["angle"])} for key in keys]}}
    if k.get("wing2"):
        shifted = [{"time": key["time"], "angle": r(-key["angle"] * 0.8)} for key in keys]
        out["wing2R"] = {"rotate": shifted}
        out["wing2L"] = {"rotate": [{"time": key["time"], "angle": r(-key["angle"])} for key in shifted]}
    return out


def idle(n, k):
    seconds = idle_seconds(n)
    wing = k.get("wing")
    amp = wing[2] if wing else 0
    beats = 6 if k.get("buzz") else 2
    if k.get("hanging"):
        beats = 1
    bones = {}
    bones["body"] = {"translate": [{"time": 0, "y": 0}, {"time": r(seconds / 2), "y": 0.05}, {"time": seconds, "y": 0}]}
    if k.get("spinBody"):
        bones["body"]["rotate"] = [{"time": 0, "angle": 0}, {"time": seconds, "angle": 90}]
    bones.update(wing_keys(k, seconds, amp, 0, beats))
    if k.get("spinWings"):
        bones["wingR"] = {"rotate": [{"time": 0, "angle": 0}, {"time": seconds, "angle": 360}]}
        bones["wingL"] = {"rotate": [{"time": 0, "angle": 0}, {"time": seconds, "angle": 360}]}
    if k.get("blades"):
        bones["rotor"] = {"rotate": [{"time": 0, "angle": 0}, {"time": seconds, "angle": 360}]}
    if k.get("heads"):
        for i in range(3):
            sway = [6, -5, 7][i]
            bones[f"head{i}"] = {"rotate": [{"time": 0, "angle": 0}, {"time": r(seconds / 2), "angle": sway},
                                            {"time": seconds, "angle": 0}]}
    bones["core"] = {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": r(seconds / 2), "x": 1.15, "y": 1.15},
                               {"time": seconds, "x": 1, "y": 1}]}
    return {"duration": seconds, "bones": bones}


def glow_keys(k, seconds, events):
    """The charge glow: it swells towards each event and flares off after it."""
    tell = k["tell"]
    keys = [{"time": 0, "color": tell + "00"}]
    last = 0.0
    for t, _ in events:
        start = max(last, t - 0.35)
        if start > keys[-1]["time"]:
            keys.append({"time": r(start), "color": tell + "00"})
        keys.append({"time": r(t), "color": tell + "ff"})
        end = min(t + 0.12, seconds)
        if end > t:
            keys.append({"time": r(end), "color": tell + "00"})
        last = end
    if keys[-1]["time"] < seconds:
        keys.append({"time": seconds, "color": tell + "00"})
    return keys


def attack(k):
    seconds, events = k["attack"]
    bones = {"body": {"translate": [{"time": 0, "y": 0}]}}
    for t, _ in events:
        pre = max(0.0, t - 0.2)
        if pre > bones["body"]["translate"][-1]["time"]:
            bones["body"]["translate"].append({"time": r(pre), "y": 0.06})
        bones["body"]["translate"].append({"time": r(t), "y": 0.1})
        if t + 0.1 <= seconds:
            bones["body"]["translate"].append({"time": r(t + 0.1), "y": -0.03})
    if bones["body"]["translate"][-1]["time"] < seconds:
        bones["body"]["translate"].append({"time": seconds, "y": 0})
    wing = k.get("wing")
    if wing:
        bones.update(wing_keys(k, seconds, wing[2] * 0.5, wing[2] * 1.2, 2 if not k.get("buzz") else 6))
    if k.get("swing"):
        # The mantis swings each arm down as its slash fires.
        bones["wingL"] = {"rotate": [{"time": 0, "angle": -20}, {"time": 0.3, "angle": -30}, {"time": 0.38, "angle": 35},
                                     {"time": 0.6, "angle": -10}, {"time": seconds, "angle": -20}]}
        bones["wingR"] = {"rotate": [{"time": 0, "angle": 20}, {"time": 0.65, "angle": 30}, {"time": 0.73, "angle": -35},
                                     {"time": 0.9, "angle": 10}, {"time": seconds, "angle": 20}]}
    if k.get("blades"):
        bones["rotor"] = {"rotate": [{"time": 0, "angle": 0}, {"time": seconds, "angle": 720}]}
    if k.get("heads"):
        for i in range(3):
            bones[f"head{i}"] = {"rotate": [{"time": 0, "angle": 0}, {"time": r(seconds / 2), "angle": [-10, 0, 10][i]},
                                            {"time": seconds, "angle": 0}]}
    bones["core"] = {"scale": [{"time": 0, "x": 1.1, "y": 1.1}] +
                     [{"time": r(t), "x": 1.45, "y": 1.45} for t, _ in events] +
                     ([{"time": seconds, "x": 1.1, "y": 1.1}] if events[-1][0] < seconds else [])}
    return {"duration": seconds, "bones": bones, "parts": {"glow": {"color": glow_keys(k, seconds, events)}},
            "events": [{"name": name, "time": t} for t, name in events]}


def flight(k, seconds, sweep, flutter, glow=0.0):
    bones = wing_keys(k, seconds, flutter, sweep, 2)
    bones["core"] = {"scale": [{"time": 0, "x": 1.2, "y": 1.2}]}
    out = {"duration": seconds, "bones": bones}
    if glow:
        out["parts"] = {"glow": {"color": [{"time": 0, "color": k["tell"] + "c0"},
                                           {"time": r(seconds / 2), "color": k["tell"] + "ff"},
                                           {"time": seconds, "color": k["tell"] + "c0"}]}}
    return out


def angry(k):
    # The diver's turn on the ship: it shakes, its eye blazes and its hull flashes hot.
    seconds = 0.5
    shake = [{"time": r(i * seconds / 8), "angle": (8 if i % 2 else -8) if i < 8 else 0} for i in range(9)]
    return {"duration": seconds,
            "bones": {"body": {"rotate": shake},
                      "core": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 1.8, "y": 1.8},
                                         {"time": seconds, "x": 1.5, "y": 1.5}]}},
            "parts": {"body": {"color": [{"time": 0, "color": "#ffffff"}, {"time": 0.12, "color": "#ffb0a0"},
                                         {"time": 0.25, "color": "#ffffff"}, {"time": 0.37, "color": "#ffb0a0"},
                                         {"time": seconds, "color": "#ffd0c0"}]},
                      "glow": {"color": [{"time": 0, "color": k["tell"] + "00"},
                                         {"time": seconds, "color": k["tell"] + "ff"}]}}}


def launch(k):
    # The nest opens: its maw swells and its tendrils lash while the divers leave.
    seconds = 0.8
    bones = wing_keys(k, seconds, 24, 0, 2)
    bones["core"] = {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.9, "y": 1.9},
                               {"time": seconds, "x": 1.6, "y": 1.6}]}
    bones["body"] = {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.08, "y": 0.94},
                               {"time": seconds, "x": 1, "y": 1}]}
    return {"duration": seconds, "bones": bones,
            "parts": {"glow": {"color": [{"time": 0, "color": k["tell"] + "ff"},
                                         {"time": seconds, "color": k["tell"] + "60"}]}}}


def sting(k):
    # The wasp's second phase: its stinger glows for each of the three single shots, 0.4 s apart.
    seconds = 0.4
    bones = wing_keys(k, seconds, k["wing"][2], 0, 2)
    bones["body"] = {"translate": [{"time": 0, "y": 0.08}, {"time": 0.05, "y": -0.02}, {"time": seconds, "y": 0.08}]}
    return {"duration": seconds, "bones": bones,
            "parts": {"glow": {"color": [{"time": 0, "color": k["tell"] + "ff"}, {"time": 0.15, "color": k["tell"] + "20"},
                                         {"time": seconds, "color": k["tell"] + "c0"}]}}}


def template(n, k):
    t = {"version": 1, "skeleton": f"skeletons/enemy{n}",
         "collider": {"radius": k["radius"], "offset": [0, 0]},
         "center": [0, 0], "color": k["color"], "burstSize": k.get("burst", 1.0),
         "miniBoss": bool(k.get("mini"))}
    if k.get("mini"):
        t["healthBar"] = {"at": [0, 0.62], "width": 0.9}
    # Points ride on the enemy's object, not on its skeleton: they follow the body's size by hand.
    size = k.get("scale", 1.0)
    at = lambda p: [r(p[0] * size), r(p[1] * size)]
    t["tell"] = {"at": at(k["glow"]), "color": k["tell"], "size": 0.9}
    t["move"] = k["move"]
    t["settings"] = k["states"]
    if k.get("points"):
        t["points"] = {name: at(p) for name, p in k["points"].items()}
    if k.get("bullets"):
        t["bullets"] = k["bullets"]
    return t


def compact(value, indent=0):
    """JSON with one key per line, but short lists and keyframes kept on one line each."""
    pad = "  " * indent
    if isinstance(value, dict):
        flat = json.dumps(value)
        if len(flat) <= 110 and not any(isinstance(v, (dict, list)) and len(json.dumps(v)) > 40 for v in value.values()):
            return flat
        items = [f'{pad}  {json.dumps(k)}: {compact(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value)
        if len(flat) <= 90:
            return flat
        items = [pad + "  " + compact(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def write(path, doc):
    with open(path, "w") as f:
        f.write(compact(doc))
        f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for n, k in KINDS.items():
        write(os.path.join(root, "assets", "skeletons", f"enemy{n}.json"), skeleton(n, k))
        write(os.path.join(root, "assets", "enemies", f"enemy{n}.json"), template(n, k))
    print(f"wrote {len(KINDS)} skeletons and templates", file=sys.stderr)


if __name__ == "__main__":
    main()
