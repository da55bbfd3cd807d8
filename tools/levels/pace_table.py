#!/usr/bin/env python3
"""Plays the classic levels with the bot and prints their pace as a Markdown table.

    python3 tools/levels/pace_table.py [--game build/release/wingstorm] [--ship 1] [--seed 1]
                                       [--levels 1-60] [--god] [--jobs 4]

The bot's run report samples the field every 0.5 s of game time (docs/autoplay-and-replays.md):
the enemies on screen, the share of samples with none, the share of enemies seen in the band the
heads-up display covers (the top 1.2 units). With --god the ship's shield stays up, so the table
shows the level as designed, not where the bot happened to die.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def play(game, first, last, ship, seed, god, folder):
    tag = f"{first}-{last}"
    report = os.path.join(folder, f"report-{tag}.json")
    args = [game, "--headless", "--no-render", "--autoplay", "--levels", tag, "--ship", str(ship),
            "--seed", str(seed), "--data-dir", os.path.join(folder, f"data-{tag}"),
            "--report", report]
    if god:
        script = os.path.join(folder, "god.txt")
        with open(script, "w") as f:
            f.write("god on\n")
        args += ["--exec", script]
    run = subprocess.run(args, capture_output=True, text=True)
    if not os.path.exists(report):
        sys.exit(f"{' '.join(args)}: no report (status {run.returncode})\n{run.stderr[-2000:]}")
    with open(report) as f:
        return json.load(f)["levels"]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", default=os.path.join(ROOT, "build", "release", "wingstorm"))
    p.add_argument("--ship", type=int, default=1)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--levels", default="1-60")
    p.add_argument("--god", action="store_true")
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    first, _, last = a.levels.partition("-")
    first, last = int(first), int(last or first)
    chunks = [(n, min(last, n + 4)) for n in range(first, last + 1, 5)]
    with tempfile.TemporaryDirectory() as folder:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            parts = list(pool.map(lambda c: play(a.game, c[0], c[1], a.ship, a.seed, a.god, folder),
                                  chunks))
    rows = [level for part in parts for level in part]
    print("| level | name | won | deaths | seconds | enemies on screen | empty | in the top band | longest stay there |")
    print("|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        pace = r.get("pace", {})
        print(f"| {r['level']} | {r['asset']} | {'yes' if r['won'] else 'no'} | {r['deaths']} | "
              f"{r['seconds']:.0f} | {pace.get('enemiesMean', 0):.2f} | "
              f"{100 * pace.get('emptyShare', 0):.0f}% | {100 * pace.get('hudBandShare', 0):.1f}% | "
              f"{pace.get('hudBandLongestSeconds', 0):.1f} s |")


if __name__ == "__main__":
    main()
