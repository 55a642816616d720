#!/usr/bin/env python3
"""Checks the level pack the way players will meet it, and fails when a level breaks its promises.

    tools/levels/check_levels.py --tool PATH [--content DIR] [--seeds K] [--jobs N]
                                 [--players-out FILE]
    tools/levels/check_levels.py --tool PATH --measure FILE [--content DIR] [--seeds K] [--jobs N]

It runs `unstack-tool validate`, `unstack-tool solve --all` and `unstack-tool players` (the
simulated careful and hasty players, one level per process, several at once) and fails when:

- the pack does not validate, or the solver cannot clear a level or pool entry with at most
  three hints (HINT_LIMIT);
- the careful player runs out of time or gets stuck on a level or pool entry, or needs more than
  three hints on it;
- an authored level is harder than the mean of the three before it by more than STEP_LIMIT,
  unless make_levels.py marks it as a peak.

The pool is drawn at random in endless play, so it has no curve: its entries face the hint and
time rules only. `--players-out` keeps the players' JSON for the report.

`--measure FILE` checks nothing: it plays a copy of the pack whose clocks are four times as long, so
that no run is cut short, and writes the careful player's time per shape to FILE, from which
make_levels.py sets each level's Seconds.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

HINT_LIMIT = 3
# A level may be this much harder than the mean of the three before it (difficulty runs 0 to 1).
STEP_LIMIT = 0.10

SOLVE_LINE = re.compile(r"^(?P<label>.*?)\s+cubes\s+\d+.*hints: (?:(?P<exact>\d+) \(exact\)|at most (?P<most>\d+))")


def solver_faults(solve_output, expected=None):
    """The levels the solver's report shows needing more than HINT_LIMIT hints, and a fault when it
    tells of fewer levels than `expected`."""
    faults = []
    told = 0
    for line in solve_output.splitlines():
        match = SOLVE_LINE.match(line)
        if not match:
            continue
        told += 1
        hints = int(match.group("exact") or match.group("most"))
        if hints > HINT_LIMIT:
            faults.append(f"{match.group('label')}: the solver needs {hints} hints (at most {HINT_LIMIT})")
    if expected is not None and told != expected:
        faults.append(f"the solver told of {told} levels and pool entries, not {expected}")
    return faults


def label_of(level):
    if level.get("pool"):
        return f"pool entry {level.get('entry', '?')} (played as level {level['number']})"
    return f"level {level['number']}"


def player_faults(levels, peaks):
    """What breaks the rules in the players' figures: `levels` as `unstack-tool players --json`
    gives them, `peaks` the authored level numbers allowed a steep step."""
    faults = []
    for level in levels:
        careful = level["players"]["careful"]
        name = label_of(level)
        if careful["timeOutChance"] > 0:
            faults.append(f"{name}: the careful player runs out of time in "
                          f"{careful['timeOutChance']:.0%} of its runs (Seconds {level['seconds']})")
        elif careful.get("stuckChance", 0) > 0:
            faults.append(f"{name}: the careful player gets stuck in {careful['stuckChance']:.0%} of its runs")
        elif level.get("timed") and careful["timeShare"] > 1.0:
            faults.append(f"{name}: the careful player needs {careful['timeShare']:.0%} of its time")
        if careful["hints"] > HINT_LIMIT:
            faults.append(f"{name}: the careful player uses {careful['hints']:.1f} hints (at most {HINT_LIMIT})")

    authored = sorted((lv for lv in levels if not lv.get("pool")), key=lambda lv: lv["number"])
    by_number = {lv["number"]: lv for lv in authored}
    for level in authored:
        n = level["number"]
        before = [by_number[m]["difficulty"] for m in (n - 3, n - 2, n - 1) if m in by_number]
        if len(before) < 3 or n in peaks:
            continue
        mean = sum(before) / 3
        step = level["difficulty"] - mean
        if step > STEP_LIMIT:
            faults.append(f"level {n}: difficulty {level['difficulty']:.2f} is {step:.2f} above the mean "
                          f"{mean:.2f} of the three before it (at most {STEP_LIMIT}); make it easier, "
                          f"move it, or mark it as a peak")
    return faults


def steepest_steps(levels, count=1):
    """The authored levels with the largest rise over the mean of the three before, largest first."""
    authored = {lv["number"]: lv for lv in levels if not lv.get("pool")}
    steps = []
    for n, level in authored.items():
        before = [authored[m]["difficulty"] for m in (n - 3, n - 2, n - 1) if m in authored]
        if len(before) == 3:
            steps.append((level["difficulty"] - sum(before) / 3, n))
    return sorted(steps, reverse=True)[:count]


def peak_numbers(content):
    """The authored level numbers make_levels.py marks as peaks, matched by shape file."""
    import make_levels

    with open(os.path.join(content, "config.json")) as f:
        config = json.load(f)
    numbers = set()
    for n, entry in enumerate(config.get("GameLevels", []), 1):
        name = os.path.splitext(os.path.basename(entry.get("LevelShape", "")))[0]
        if name in make_levels.PEAKS:
            numbers.add(n)
    return numbers


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def play_all(tool, content, seeds, jobs, authored, pool):
    """Every authored level and pool entry played by the simulated players, one process each."""
    commands = [[tool, "players", "--levels", str(n), "--seeds", str(seeds), "--content-dir", content, "--json"]
                for n in range(1, authored + 1)]
    commands += [[tool, "players", "--pool", f"{i}-{i}", "--seeds", str(seeds), "--content-dir", content,
                  "--json"] for i in range(1, pool + 1)]
    levels = [None] * len(commands)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as workers:
        futures = {workers.submit(run, c): i for i, c in enumerate(commands)}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            i = futures[future]
            code, out, err = future.result()
            if code != 0:
                sys.exit(f"check_levels: {' '.join(commands[i])} failed ({code}):\n{err}")
            levels[i] = json.loads(out)["levels"][0]
            progress(done, len(commands))
    return levels


def progress(done, total):
    """A bar on standard error: redrawn in place on a terminal, a line every tenth in a log."""
    width = 30
    filled = width * done // total
    text = f"playing the pack [{'#' * filled}{'.' * (width - filled)}] {done}/{total}"
    if sys.stderr.isatty():
        print("\r" + text, end="\n" if done == total else "", file=sys.stderr, flush=True)
    elif done == total or done * 10 // total != (done - 1) * 10 // total:
        print(text, file=sys.stderr, flush=True)


def measured(levels, content):
    """The careful player's mean time per shape name, for make_levels.py."""
    with open(os.path.join(content, "config.json")) as f:
        config = json.load(f)
    authored = config.get("GameLevels", [])
    pool = config.get("InfinityLevelSettings", {}).get("GameLevels", [])
    times = {}
    for level in levels:
        entry = pool[level["entry"] - 1] if level.get("pool") else authored[level["number"] - 1]
        name = os.path.splitext(os.path.basename(entry["LevelShape"]))[0]
        times[name] = round(level["players"]["careful"]["gameSeconds"], 1)
    return dict(sorted(times.items()))


def measure(args, content):
    """Plays the pack with roomy clocks and writes the careful player's time per shape."""
    with tempfile.TemporaryDirectory(prefix="unstack-measure-") as folder:
        roomy = os.path.join(folder, "content")
        shutil.copytree(content, roomy)
        config_path = os.path.join(roomy, "config.json")
        with open(config_path) as f:
            config = json.load(f)
        entries = config.get("GameLevels", []) + config.get("InfinityLevelSettings", {}).get("GameLevels", [])
        for entry in entries:
            entry["Seconds"] = max(60, 4 * entry.get("Seconds", 0))
        with open(config_path, "w") as f:
            json.dump(config, f)
        authored = len(config.get("GameLevels", []))
        pool = len(entries) - authored
        levels = play_all(args.tool, roomy, args.seeds, args.jobs, authored, pool)
        short = [label_of(lv) for lv in levels
                 if lv["players"]["careful"]["timeOutChance"] > 0 or lv["players"]["careful"].get("stuckChance", 0) > 0]
        times = measured(levels, roomy)
    with open(args.measure, "w") as f:
        json.dump(times, f, indent=1)
        f.write("\n")
    print(f"the careful player's time on {len(times)} shapes written to {args.measure}")
    if short:
        print("the careful player did not finish, even with roomy clocks: " + ", ".join(short), file=sys.stderr)
        return 1
    return 0


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="unstack-tool, best a release build")
    parser.add_argument("--content", default=os.path.normpath(os.path.join(here, "..", "..", "content")))
    parser.add_argument("--seeds", type=int, default=2)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--players-out", help="where to keep the players' JSON")
    parser.add_argument("--measure", metavar="FILE", help="only measure the careful player's time per shape")
    args = parser.parse_args(argv)
    content = os.path.abspath(args.content)
    if args.measure:
        return measure(args, content)

    faults = []
    code, out, err = run([args.tool, "validate", "--content", content])
    if code != 0:
        faults.append(f"unstack-tool validate failed:\n{out}{err}")
    with open(os.path.join(content, "config.json")) as f:
        config = json.load(f)
    authored = len(config.get("GameLevels", []))
    pool = len(config.get("InfinityLevelSettings", {}).get("GameLevels", []))
    code, out, err = run([args.tool, "solve", "--all", "--content", content])
    if code != 0:
        faults.append(f"unstack-tool solve --all failed:\n{err}")
    faults += solver_faults(out, authored + pool)
    levels = play_all(args.tool, content, args.seeds, args.jobs, authored, pool)
    faults += player_faults(levels, peak_numbers(content))

    if args.players_out:
        with open(args.players_out, "w") as f:
            json.dump({"levels": levels}, f, indent=1)
            f.write("\n")

    authored_levels = [lv for lv in levels if not lv.get("pool")]
    hardest = sorted(authored_levels, key=lambda lv: lv["difficulty"], reverse=True)[:5]
    print(f"{authored} levels and {pool} pool entries played by the careful and hasty players")
    print("hardest: " + ", ".join(f"level {lv['number']} ({lv['difficulty']:.2f})" for lv in hardest))
    for step, n in steepest_steps(levels, 3):
        print(f"steep step: level {n}, {step:+.2f} over the three before")
    if faults:
        print(f"\n{len(faults)} fault(s) in the pack:", file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        return 1
    print("the pack keeps its curve, its hint limit and its time budgets")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
