#!/usr/bin/python3
"""Writes the level designer's report: one self-contained page, OUT/index.html.

    make_report.py --out DIR [--players FILE] [--events FILE] [--economy FILE]
                   [--game PATH [--levels LIST] [--jobs N]]

--players reads the simulated players' figures (unstack-tool players --json) and plots the
difficulty curve and the time used against the time given. --events reads an analytics file of
real players (one JSON event a line, as the game writes analytics.jsonl) and counts starts,
finishes and quits per level and how many sessions reach each level. --economy reads the run of
the two simulated spenders (unstack-tool economy --json) and plots what each holds level by level,
with the level where the one who never watches a video has to stop. --game takes the desktop
game and pictures every level of --levels (such as 1-62 or 1,5,11-20; the levels of --players
when left out) as a thumbnail with its figures. Everything is inlined: the page opens anywhere.
"""

import argparse
import base64
import concurrent.futures
import html
import io
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

import matplotlib

matplotlib.use("svg")
# Every point of a line stays in the picture (the economy's stop marker is checked against them).
matplotlib.rcParams["path.simplify"] = False
import matplotlib.pyplot as plt  # noqa: E402
from PIL import Image  # noqa: E402

plt.rcParams["svg.hashsalt"] = "unstack-report"
from matplotlib.patches import Patch  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

# Where a level should sit for the careful player: the share of its clock they use. Below the band
# the clock never presses; above it a careful player is close to running out, and a hasty one
# (who uses less time but taps blocked cubes) is the only one who gets through comfortably.
TARGET_BAND = (0.3, 0.8)

SKILL_COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"]

THUMBNAIL_SIZE = "180x320"
# Drawn at THUMBNAIL_SIZE (the phone's layout at its smallest), kept at the size the grid shows.
THUMBNAIL_SHOWN = (120, 213)

# What the economy section plots, one small plot each: the key in a level's figures and its axis.
ECONOMY_QUANTITIES = [("coins", "coins held"), ("hints", "hints held"), ("undos", "undos held"),
                      ("starsTotal", "stars in all"), ("chests", "chests opened")]
ECONOMY_PLAYERS = {"never": ("never watches a video", "#d62728"), "every": ("watches every video", "#1f77b4")}

# A player who has answered the rate prompt and met the face and zoom tips, so that no popup or tip
# stands over the shape in its picture. The keys are the game's own stored keys.
SEASONED_PLAYER = {
    "bubble.rated": 1,
    "bubble.dot_tip_shown": 1,
    "bubble.ring_tip_shown": 1,
    "bubble.zoom_tip_shown": 1,
}


def parse_levels(text):
    levels = []
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        if "-" in part:
            first, last = part.split("-", 1)
            first, last = int(first), int(last)
            if first < 1 or last < first:
                raise ValueError(f"bad level range '{part}'")
            levels.extend(range(first, last + 1))
        else:
            number = int(part)
            if number < 1:
                raise ValueError(f"bad level '{part}'")
            levels.append(number)
    return sorted(set(levels))


def read_players(path):
    with open(path, encoding="utf-8") as file:
        data = json.load(file)
    levels = data.get("levels")
    if not isinstance(levels, list):
        raise ValueError(f"{path}: no 'levels' list")
    for level in levels:
        for key in ("number", "seconds", "players"):
            if key not in level:
                raise ValueError(f"{path}: a level has no '{key}'")
    return sorted(levels, key=lambda level: level["number"])


def read_economy(path):
    """The players of an economy run by name, each with its levels in order and where it stopped."""
    with open(path, encoding="utf-8") as file:
        data = json.load(file)
    players = data.get("players") if isinstance(data, dict) else None
    if not isinstance(players, dict) or not players:
        raise ValueError(f"{path}: no 'players' object")
    for name, player in players.items():
        levels = player.get("levels") if isinstance(player, dict) else None
        if not isinstance(levels, list) or not levels:
            raise ValueError(f"{path}: player '{name}' has no 'levels' list")
        for level in levels:
            for key in ["level"] + [key for key, _ in ECONOMY_QUANTITIES]:
                if key not in level:
                    raise ValueError(f"{path}: a level of player '{name}' has no '{key}'")
        levels.sort(key=lambda level: level["level"])
        stop = player.get("stoppedAt")
        if stop is not None and stop not in [level["level"] for level in levels]:
            raise ValueError(f"{path}: player '{name}' stops at level {stop}, which it did not play")
    return players


def read_events(path):
    """The analytics lines as (name, parameters dict, session); unreadable lines are counted."""
    events, bad = [], 0
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if not line:
                continue
            try:
                event = json.loads(line)
                parameters = {p["name"]: p.get("value") for p in event.get("parameters", [])}
                events.append((event["name"], parameters, str(event.get("session", ""))))
            except (ValueError, KeyError, TypeError):
                bad += 1
    return events, bad


def count_events(events):
    """Per level: starts, wins, loses, restarts, quits, hints by video and sessions that reach it.

    A quit is a start that no finish follows in the same session before the next start: the player
    left the level (or the game) without winning, losing or restarting it.
    """
    rows = defaultdict(lambda: defaultdict(int))
    reached = defaultdict(set)
    open_start = {}  # session -> level started and not finished yet
    for name, parameters, session in events:
        level = parameters.get("level_number")
        if not isinstance(level, int):
            continue
        if name == "level_start":
            if session in open_start:
                rows[open_start[session]]["quits"] += 1
            open_start[session] = level
            rows[level]["starts"] += 1
            reached[level].add(session)
        elif name == "level_finish":
            result = parameters.get("result")
            if result in ("win", "lose", "restart"):
                rows[level][result + "s"] += 1
            if open_start.get(session) == level:
                del open_start[session]
        elif name == "video_ads_watch" and parameters.get("placement") == "add_hint":
            if parameters.get("result") == "watched":
                rows[level]["hints"] += 1
    for level in open_start.values():
        rows[level]["quits"] += 1
    table = {}
    for level in sorted(set(rows) | set(reached)):
        row = {key: rows[level][key] for key in ("starts", "wins", "loses", "restarts", "quits", "hints")}
        row["sessions"] = len(reached[level])
        table[level] = row
    return table


def svg_of(figure):
    buffer = io.StringIO()
    # No date and fixed ids, so that the same figures make the same page.
    figure.savefig(buffer, format="svg", bbox_inches="tight", metadata={"Date": None})
    plt.close(figure)
    text = buffer.getvalue()
    # Keep the <svg> element only: the XML prolog and doctype do not belong inside a page.
    return text[text.index("<svg"):]


def skills_of(levels):
    skills = []
    for level in levels:
        for skill in level["players"]:
            if skill not in skills:
                skills.append(skill)
    return skills


def difficulty_plot(levels):
    skills = skills_of(levels)
    figure, axes = plt.subplots(figsize=(10, 4.2))
    numbers = [level["number"] for level in levels]
    axes.axhspan(*TARGET_BAND, color="#2ca02c", alpha=0.12, label=f"target for careful: {TARGET_BAND[0]:g}-{TARGET_BAND[1]:g} of the clock")
    for index, skill in enumerate(skills):
        xs = [level["number"] for level in levels if skill in level["players"]]
        ys = [level["players"][skill].get("timeShare", 0.0) for level in levels if skill in level["players"]]
        axes.plot(xs, ys, "-", color=SKILL_COLOURS[index % len(SKILL_COLOURS)], linewidth=1.4, label=f"{skill}: time share")
    authored = [level for level in levels if not level.get("pool")]
    pool = [level for level in levels if level.get("pool")]
    axes.plot([level["number"] for level in levels], [level.get("difficulty", 0.0) for level in levels], "-",
              color="black", linewidth=0.8, alpha=0.5)
    axes.plot([level["number"] for level in authored], [level.get("difficulty", 0.0) for level in authored], "o",
              color="black", markersize=4, label="difficulty figure (authored)")
    if pool:
        axes.plot([level["number"] for level in pool], [level.get("difficulty", 0.0) for level in pool], "D",
                  markerfacecolor="white", markeredgecolor="black", markersize=5, label="difficulty figure (pool)")
    axes.set_xlabel("level")
    axes.set_ylabel("share of the clock used / difficulty")
    axes.set_xlim(min(numbers) - 0.5, max(numbers) + 0.5)
    axes.xaxis.set_major_locator(MaxNLocator(integer=True))
    axes.set_ylim(0, max(1.05, max([level.get("difficulty", 0.0) for level in levels] + [0]) * 1.05))
    axes.grid(alpha=0.3)
    axes.legend(loc="upper left", fontsize=8, ncol=2)
    return svg_of(figure)


def time_plot(levels):
    skills = skills_of(levels)
    figure, axes = plt.subplots(figsize=(10, 4.2))
    numbers = [level["number"] for level in levels]
    given = [level["seconds"] for level in levels]
    timed = [level.get("timed", True) for level in levels]
    axes.bar(numbers, given, width=0.8, color=["#cccccc" if t else "white" for t in timed], edgecolor="#999999")
    # The bars differ in colour, so their legend entries are drawn by hand.
    handles = [Patch(facecolor="#cccccc", edgecolor="#999999", label="seconds given")]
    if not all(timed):
        handles.append(Patch(facecolor="white", edgecolor="#999999", label="seconds given, clock not running (untimed)"))
    width = 0.8 / max(1, len(skills))
    for index, skill in enumerate(skills):
        xs, ys = [], []
        for level in levels:
            if skill in level["players"]:
                xs.append(level["number"] - 0.4 + width * (index + 0.5))
                ys.append(level["players"][skill].get("timeShare", 0.0) * level["seconds"])
        axes.plot(xs, ys, "_", markersize=max(4, 60 / max(1, len(levels))) + 4, markeredgewidth=2.2,
                  color=SKILL_COLOURS[index % len(SKILL_COLOURS)], linestyle="none", label=f"{skill}: seconds used")
    axes.set_xlabel("level")
    axes.set_ylabel("seconds")
    axes.set_xlim(min(numbers) - 0.6, max(numbers) + 0.6)
    axes.xaxis.set_major_locator(MaxNLocator(integer=True))
    axes.grid(axis="y", alpha=0.3)
    lines, _ = axes.get_legend_handles_labels()
    axes.legend(handles=handles + lines, loc="upper left", fontsize=8)
    return svg_of(figure)


def funnel_plot(table):
    levels = sorted(table)
    figure, axes = plt.subplots(figsize=(10, 3.6))
    axes.bar(levels, [table[level]["sessions"] for level in levels], color="#aec7e8", label="sessions that started it")
    axes.plot([level - 0.15 for level in levels], [table[level]["wins"] for level in levels], "o", color="#2ca02c", markersize=7, label="wins")
    axes.plot([level + 0.15 for level in levels], [table[level]["quits"] for level in levels], "x", color="#d62728", markersize=8, markeredgewidth=2, label="quits")
    axes.set_xlabel("level")
    axes.set_ylabel("count")
    axes.yaxis.set_major_locator(MaxNLocator(integer=True))
    if len(levels) <= 30:
        # A few levels: a tick on each, so one level alone is not drawn on a scale of tenths.
        axes.set_xticks(levels)
    else:
        axes.xaxis.set_major_locator(MaxNLocator(integer=True))
    axes.grid(axis="y", alpha=0.3)
    axes.legend(loc="upper right", fontsize=8)
    return svg_of(figure)


def economy_label(name):
    return f"{name}: {ECONOMY_PLAYERS[name][0]}" if name in ECONOMY_PLAYERS else name


def economy_colour(name, index):
    return ECONOMY_PLAYERS[name][1] if name in ECONOMY_PLAYERS else SKILL_COLOURS[index % len(SKILL_COLOURS)]


def economy_plot(players):
    """One small plot per quantity, one line per player, and a dashed line and a cross where a
    player has to stop. Each line and stop line carries an id naming the player and the quantity."""
    figure, panels = plt.subplots(len(ECONOMY_QUANTITIES), 1, figsize=(10, 2.0 * len(ECONOMY_QUANTITIES)),
                                  sharex=True)
    for row, (panel, (key, title)) in enumerate(zip(panels, ECONOMY_QUANTITIES)):
        for index, (name, player) in enumerate(players.items()):
            colour = economy_colour(name, index)
            levels = player["levels"]
            # The first player's line is the widest, so that where two lines meet both still show.
            line, = panel.plot([level["level"] for level in levels], [level[key] for level in levels], "-",
                               color=colour, linewidth=max(1.2, 2.6 - 1.2 * index), label=economy_label(name))
            line.set_gid(f"economy-{name}-{key}")
            stop = player.get("stoppedAt")
            if stop is not None:
                at = next(level for level in levels if level["level"] == stop)
                marker = panel.axvline(stop, color=colour, linestyle="--", linewidth=1.0)
                marker.set_gid(f"economy-stop-{name}-{key}")
                panel.plot([stop], [at[key]], "X", color=colour, markersize=9,
                           label=f"{name} has to stop: level {stop}" if row == 0 else None)
        panel.set_ylabel(title)
        panel.set_ylim(bottom=0)  # every quantity counts from nothing
        panel.yaxis.set_major_locator(MaxNLocator(integer=True, nbins=5))
        panel.grid(alpha=0.3)
    panels[0].legend(loc="upper left", fontsize=8, ncol=2)
    panels[-1].set_xlabel("level")
    panels[-1].xaxis.set_major_locator(MaxNLocator(integer=True))
    figure.tight_layout()
    return svg_of(figure)


def economy_stop_words(name, player):
    """One sentence on where a player has to stop, or that it never does."""
    who = "The player who never watches a video" if name == "never" else (
        "The player who watches every video" if name == "every" else f"Player '{name}'")
    levels = player["levels"]
    stop = player.get("stoppedAt")
    if stop is None:
        return f"{who} gets through all {levels[-1]['level']} levels."
    at = next(level for level in levels if level["level"] == stop)
    lacked = at.get("lacked")
    if lacked == "hint":
        why = (f"it needs a hint and has none left; its {at['coins']} coins do not buy a pack"
               + (", and it watches no video for one" if name == "never" else ", and no video came"))
    elif lacked == "time":
        why = (f"it runs out of time on each of its {at.get('tries', 1)} tries, and its {at['coins']} coins "
               "do not buy more time" + (" (it watches no video for it)" if name == "never" else ""))
    else:
        why = player.get("stopReason") or "it does not clear the level"
    return f"{who} has to stop at level {stop}: {why}."


def economy_checkpoints(players):
    """The levels the table shows: every fiftieth, and each player's last."""
    numbers = {level["level"] for player in players.values() for level in player["levels"]}
    marks = {n for n in numbers if n % 50 == 0}
    marks |= {player["levels"][-1]["level"] for player in players.values()}
    return sorted(marks)


def render_thumbnail(game, level, folder):
    picture = os.path.join(folder, f"level_{level}.png")
    data_dir = os.path.join(folder, f"data_{level}")
    os.makedirs(data_dir)
    store = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    with store:
        store.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")
        store.executemany("INSERT INTO prefs VALUES (?, ?)", SEASONED_PLAYER.items())
    store.close()
    result = subprocess.run(
        [game, "--screenshot", picture, "--level", str(level), "--size", THUMBNAIL_SIZE, "--after", "1",
         "--data-dir", data_dir],
        capture_output=True, text=True, timeout=120)
    if result.returncode != 0 or not os.path.exists(picture):
        return level, None, (result.stderr.strip() or f"exit {result.returncode}")
    return level, small_picture(picture), None


def small_picture(path):
    """The game's picture at the size the grid shows it, as a JPEG's base64: a few kilobytes where
    the full PNG is near a hundred, so that a report of the whole pack stays small."""
    with Image.open(path) as picture:
        shown = picture.convert("RGB").resize(THUMBNAIL_SHOWN, Image.LANCZOS)
    buffer = io.BytesIO()
    shown.save(buffer, format="JPEG", quality=82, optimize=True)
    return base64.b64encode(buffer.getvalue()).decode("ascii")


def render_thumbnails(game, levels, jobs):
    pictures, faults = {}, {}
    env_note = ""
    with tempfile.TemporaryDirectory(prefix="unstack-report-") as folder:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for level, picture, fault in pool.map(lambda n: render_thumbnail(game, n, folder), levels):
                if picture is not None:
                    pictures[level] = picture
                else:
                    faults[level] = fault
    return pictures, faults, env_note


def figures_of(level):
    if level is None:
        return ""
    parts = [f"{level.get('cubes', '?')} cubes", f"{level['seconds']} s" + ("" if level.get("timed", True) else " (untimed)")]
    if "difficulty" in level:
        parts.append(f"difficulty {level['difficulty']:.2f}")
    if level.get("pool"):
        parts.append("pool")
    return " · ".join(parts)


STYLE = """
body { font-family: sans-serif; margin: 1.5em auto; max-width: 1100px; color: #222; }
h1 { margin-bottom: 0.2em; } h2 { margin-top: 1.6em; border-bottom: 1px solid #ddd; }
p.note { color: #555; font-size: 0.9em; max-width: 60em; }
section.plot svg { width: 100%; height: auto; }
table { border-collapse: collapse; font-size: 0.85em; }
td, th { border: 1px solid #ddd; padding: 2px 8px; text-align: right; }
th { background: #f4f4f4; }
.grid { display: flex; flex-wrap: wrap; gap: 10px; }
.thumb { width: 120px; font-size: 0.75em; text-align: center; }
.thumb img { width: 120px; height: auto; border: 1px solid #ccc; display: block; }
.thumb .number { font-weight: bold; font-size: 1.2em; }
.thumb.pool .number::after { content: " (pool)"; font-weight: normal; color: #a60; }
.missing { width: 120px; height: 213px; border: 1px dashed #c00; color: #c00; display: flex; align-items: center; justify-content: center; }
"""


def economy_section(economy):
    last = max(level["level"] for player in economy.values() for level in player["levels"])
    out = [f'<section class="plot" id="economy"><h2>Economy over {last} levels</h2>',
           '<p class="note">Two new players, each on a store of its own from level 1, played by the careful '
           "simulated player: what each holds once a level is over. A dashed line and a cross mark the level "
           "where a player has to stop: it needs a hint or more time that its coins do not buy and that no "
           "video it would watch gives it, and the game has no way past a level that is not won.</p>",
           economy_plot(economy)]
    never = economy.get("never")
    named = [("never", never)] if never is not None else []
    named += [(name, player) for name, player in economy.items() if name != "never" and player.get("stoppedAt")]
    for index, (name, player) in enumerate(named):
        stop = player.get("stoppedAt")
        ident = ' id="economy-stop"' if index == 0 else ""
        out.append(f'<p class="stop"{ident} data-player="{html.escape(name)}" '
                   f'data-level="{"" if stop is None else stop}">{html.escape(economy_stop_words(name, player))}</p>')
    keys = [("coins", "coins"), ("hints", "hints"), ("starsTotal", "stars"), ("chests", "chests"),
            ("videos", "videos")]
    out.append('<table id="economy-table"><tr><th rowspan="2">level</th>'
               + "".join(f'<th colspan="{len(keys)}">{html.escape(economy_label(name))}</th>' for name in economy)
               + "</tr><tr>" + "".join(f"<th>{label}</th>" for _ in economy for _, label in keys) + "</tr>")
    for mark in economy_checkpoints(economy):
        cells = []
        for player in economy.values():
            level = next((level for level in player["levels"] if level["level"] == mark), None)
            # A player that stopped before this level has nothing here.
            cells += [f"<td>{'–' if level is None else level.get(key, '')}</td>" for key, _ in keys]
        out.append(f'<tr data-checkpoint="{mark}"><td>{mark}</td>{"".join(cells)}</tr>')
    out.append("</table></section>")
    return out


def made_at():
    """When the page was made: SOURCE_DATE_EPOCH when set (the test command sets it to the last
    change to the content, so that the shipped report changes only when what it shows changes)."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    moment = time.gmtime(int(epoch)) if epoch and epoch.isdigit() else time.gmtime()
    return time.strftime("%Y-%m-%d %H:%M UTC", moment)


def page(players, table, bad_lines, pictures, faults, seconds_taken, sources, economy=None):
    out = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">',
           "<title>Unstack: level report</title>", f"<style>{STYLE}</style></head><body>",
           "<h1>Level report</h1>",
           f'<p class="note">Made {html.escape(made_at())} from '
           f"{html.escape(', '.join(sources) or 'nothing')}.</p>"]
    by_number = {level["number"]: level for level in players or []}
    if players:
        out.append('<section class="plot" id="difficulty"><h2>Difficulty curve</h2>')
        out.append(
            '<p class="note">Each coloured line is one simulated skill: the share of the level\'s clock it used '
            "on average (0 = none of it, 1 = all of it). The dots are the level's difficulty figure; hollow "
            f"diamonds mark pool levels (generated shapes past the authored list). The green band "
            f"({TARGET_BAND[0]:g} to {TARGET_BAND[1]:g}) is where the careful player should land: below it the "
            "clock never presses, above it a careful player is close to running out.</p>")
        out.append(difficulty_plot(players))
        out.append("</section>")
        out.append('<section class="plot" id="time"><h2>Time used against time given</h2>')
        out.append('<p class="note">Grey bars: the seconds a level gives (white: a level whose clock does not run). '
                   "Each coloured tick: the seconds a skill used on average (time share × seconds given).</p>")
        out.append(time_plot(players))
        out.append("</section>")
    if table is not None:
        out.append('<section class="plot" id="players"><h2>Real players</h2>')
        out.append('<p class="note">From the analytics file. <b>Sessions</b>: how many sessions started the level '
                   "(one session is one run of the game). A <b>quit</b> is a start that no win, loss or restart "
                   "followed in the same session. <b>Hints</b>: hint videos watched in the level.")
        if bad_lines:
            out.append(f" {bad_lines} unreadable line(s) were left out.")
        out.append("</p>")
        if table:
            out.append(funnel_plot(table))
            out.append('<table id="funnel"><tr><th>level</th><th>sessions</th><th>starts</th><th>wins</th>'
                       "<th>losses</th><th>restarts</th><th>quits</th><th>hints</th></tr>")
            for level, row in table.items():
                out.append(
                    f'<tr data-level="{level}" data-sessions="{row["sessions"]}" data-starts="{row["starts"]}" '
                    f'data-wins="{row["wins"]}" data-loses="{row["loses"]}" data-restarts="{row["restarts"]}" '
                    f'data-quits="{row["quits"]}" data-hints="{row["hints"]}"><td>{level}</td><td>{row["sessions"]}</td>'
                    f'<td>{row["starts"]}</td><td>{row["wins"]}</td><td>{row["loses"]}</td><td>{row["restarts"]}</td>'
                    f'<td>{row["quits"]}</td><td>{row["hints"]}</td></tr>')
            out.append("</table>")
        else:
            out.append("<p>The file holds no level events.</p>")
        out.append("</section>")
    if economy:
        out += economy_section(economy)
    if pictures or faults:
        out.append('<section id="thumbnails"><h2>Levels</h2>')
        out.append(f'<p class="note">Each level as it opens on a {THUMBNAIL_SIZE.replace("x", " × ")} phone, drawn by the '
                   f"game itself ({len(pictures)} pictures"
                   + ("" if os.environ.get("SOURCE_DATE_EPOCH") else f" in {seconds_taken:.1f} s") + ").</p>")
        out.append('<div class="grid">')
        for number in sorted(set(pictures) | set(faults)):
            level = by_number.get(number)
            pool = " pool" if level and level.get("pool") else ""
            out.append(f'<div class="thumb{pool}" data-level="{number}"><div class="number">{number}</div>')
            if number in pictures:
                out.append(f'<img alt="level {number}" src="data:image/jpeg;base64,{pictures[number]}">')
            else:
                out.append(f'<div class="missing" title="{html.escape(faults[number])}">no picture</div>')
            out.append(f"<div>{html.escape(figures_of(level))}</div></div>")
        out.append("</div></section>")
    out.append("</body></html>")
    return "\n".join(out)


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the level designer's report, OUT/index.html.")
    parser.add_argument("--out", required=True, help="folder for index.html")
    parser.add_argument("--players", help="the simulated players' JSON (unstack-tool players --json)")
    parser.add_argument("--events", help="an analytics file of real players (JSON lines)")
    parser.add_argument("--economy", help="the two spenders' run (unstack-tool economy --json)")
    parser.add_argument("--game", help="the desktop game, to picture the levels")
    parser.add_argument("--levels", help="levels to picture, such as 1-62 or 1,5,11-20")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="pictures drawn at once")
    args = parser.parse_args(argv)
    if not (args.players or args.events or args.economy or args.game):
        parser.error("nothing to report: give --players, --events, --economy or --game")
    try:
        players = read_players(args.players) if args.players else None
        economy = read_economy(args.economy) if args.economy else None
        table, bad = None, 0
        if args.events:
            events, bad = read_events(args.events)
            table = count_events(events)
        levels = []
        if args.game:
            if args.levels:
                levels = parse_levels(args.levels)
            elif players:
                levels = [level["number"] for level in players]
            else:
                parser.error("--game needs --levels when there is no --players")
    except (OSError, ValueError) as fault:
        print(f"make_report: {fault}", file=sys.stderr)
        return 1
    pictures, faults, seconds = {}, {}, 0.0
    if levels:
        started = time.monotonic()
        pictures, faults, _ = render_thumbnails(args.game, levels, max(1, args.jobs))
        seconds = time.monotonic() - started
        for level, fault in sorted(faults.items()):
            print(f"make_report: level {level}: no picture: {fault}", file=sys.stderr)
    sources = [name for name in (args.players, args.events, args.economy) if name]
    if args.game:
        sources.append(f"{len(levels)} level pictures")
    os.makedirs(args.out, exist_ok=True)
    target = os.path.join(args.out, "index.html")
    with open(target, "w", encoding="utf-8") as file:
        file.write(page(players, table, bad, pictures, faults, seconds, [os.path.basename(s) for s in sources],
                        economy))
    print(f"{target}" + (f" ({len(pictures)} pictures in {seconds:.1f} s)" if levels else ""))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
