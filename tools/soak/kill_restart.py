#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments and restarts it on the same data folder.

Each cycle runs `unstack-tool autoplay` on one folder, with a journal of every write to the
player's store (a line before the write, one after it returns), and kills it during start-up, in
play, or just as a write to the store begins. The moments come from one seeded generator. After
each kill, and so before the restart that reads it, it checks:

- the store opens and is whole (`unstack-tool prefs`, which reads it read-only), and so does the
  list of reminders beside it (`unstack-tool notifications`);
- every stored value equals the game's last write that returned, or the one the kill cut short
  (either outcome of a write in flight is fair, anything else is a value gone back or made up);
- what the game only ever grows (the level, the games played, flags once set) never went down
  from one kill to the next: a restart that wrote a default over a stored value shows here;
- analytics: no id twice in analytics.jsonl, no id that was ever seen queued or delivered
  missing from both, and no hole in a session's numbers (ids are "<session>-<n>", n from 1).

Between cycles it also breaks the folder the way a disk or another program can, and the next
check holds the game to what it must make of it:

- damage: the store is truncated, zeroed, filled with random bytes or emptied (its log with it).
  The game sets it aside and puts its last good copy in its place: every value must then be the
  copy's, the level at most the one being won when the copy was taken behind, and the log must
  say so.
- damage-both: the copy is damaged as well. A fresh store starts, and the log says the progress
  is lost; nothing else is expected of the values.
- links: symbolic links to a bait file outside the folder stand at names the game writes (the
  reminders, the delivered events, the store's log and shared memory, the temporary files). The
  bait must never change, and the final run must leave no link at any of those names.

At the end one run without a kill delivers what is still queued, and the same checks run again.
Python 3 standard library only.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

JOURNAL = "kill_restart.journal"
# The game of the cycle under way, stopped with the script whatever stops the script.
RUNNING = []
STORE = "prefs.db"
QUEUE = "analytics.db"
DELIVERED = "analytics.jsonl"

# Values the game only ever raises in autoplay: a level is never lost (a restarted level keeps its
# number), games played only count up, and these flags, once set, stay.
GROWING = ("bubble.level", "bubble.games_played", "has_consent_key", "bubble.hint_collected", "bubble.rated")

MOMENTS = ("start-up", "play", "write")

COPY = STORE + ".last-good"
# What may break the folder before a cycle, and how often (out of FAULT_ODDS).
FOLDER_FAULTS = (("damage", 3), ("damage-both", 1), ("links", 2))
FAULT_ODDS = 20
DAMAGES = ("truncated", "zeroed", "random", "empty")
# Names the game writes, where a link may stand before a run. (The analytics queue's log is left
# out: this script reads that queue itself, and SQLite would write its shared memory through it.)
LINKABLE = ("notifications.json", "notifications.json.tmp", DELIVERED, STORE + "-wal", STORE + "-shm",
            COPY + ".tmp")
# Of those, what every run to its end opens (autoplay never leaves the window, so it schedules no
# reminders and never writes their temporary file).
OPENED_BY_EVERY_RUN = tuple(n for n in LINKABLE if n != "notifications.json.tmp")
BAIT = "the player's own file; no game writes here\n"


def whole_lines(path):
    """The lines of a file that a kill did not tear (the last one may lack its break)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    lines = data.split(b"\n")
    return [line.decode("utf-8", "replace") for line in lines[:-1]]


class Journal:
    """What the game wrote to its store, across every run on the folder."""

    def __init__(self, lines):
        self.durable = {}  # key -> the value of its last write that returned; None when deleted
        self.in_flight = None  # (key, value) of a write the kill cut short
        self.writes = 0
        # A won level steps the level chest once: the win is stored whole when it is won, and a
        # start that finds it not yet moved on moves it on without stepping again. A level stepped
        # twice is counted and said (a level the store sent back to on purpose is played anew).
        gifts = {}
        playing = False  # between a run's "ready" and its end ("killed", written here)
        for line in lines:
            words = line.split(" ")
            kind = words[0]
            if kind == "write" and len(words) == 3:
                self.in_flight = (words[1], int(words[2]))
                self.writes += 1
            elif kind == "done" and len(words) == 3:
                self.durable[words[1]] = int(words[2])
                self.in_flight = None
                if words[1] == "bubble.gift_progress" and playing:
                    level = self.durable.get("bubble.level")
                    gifts[level] = gifts.get(level, 0) + 1
            elif kind == "delete" and len(words) == 2:
                self.in_flight = (words[1], None)
            elif kind == "deleted" and len(words) == 2:
                self.durable[words[1]] = None
                self.in_flight = None
            elif kind == "clear":
                self.in_flight = ("*", None)
            elif kind == "cleared":
                self.durable = {k: None for k in self.durable}
                self.in_flight = None
            elif kind == "refused":
                # The store said no and kept its value; the game keeps the new one and tries again.
                self.in_flight = None
            elif kind == "outcome" and len(words) == 3:
                # Written here after a kill: how the write it cut short came out.
                value = None if words[2] == "absent" else int(words[2])
                made = self.in_flight is not None and self.in_flight[1] == value
                if words[1] == "bubble.gift_progress" and playing and made:
                    level = self.durable.get("bubble.level")
                    gifts[level] = gifts.get(level, 0) + 1
                self.durable[words[1]] = value
                self.in_flight = None
            elif kind == "restored" and len(words) == 3:
                # Written here when the store was broken: what the game must come back with.
                self.durable[words[1]] = None if words[2] == "absent" else int(words[2])
                self.in_flight = None
                if words[1] == "bubble.level":
                    # Sent back on purpose (to the copy's level, or to a fresh start when the copy
                    # was broken too): the levels from there on are played, and stepped, anew.
                    back = 1 if words[2] == "absent" else int(words[2])
                    gifts = {level: n for level, n in gifts.items() if level is not None and int(level) < back}
            elif kind in ("killed", "ended"):
                playing = False
            elif kind == "ready":
                playing = True
                self.in_flight = None
            # Anything else a later tool adds starts or ends no write.
        self.credited_twice = sorted(level for level, n in gifts.items() if n > 1 and level is not None)


def cut_torn_line(path):
    """Drops a last line the kill tore, so that the next run's first line starts a line of its own."""
    if not os.path.exists(path):
        return
    with open(path, "rb+") as f:
        data = f.read()
        if data and not data.endswith(b"\n"):
            f.truncate(data.rfind(b"\n") + 1)


def read_store(tool, data_dir):
    """(whole, {key: value}, text) as `unstack-tool prefs` reads the store."""
    run = subprocess.run([tool, "prefs", "--data-dir", data_dir], capture_output=True, text=True, timeout=60)
    lines = run.stdout.splitlines()
    if run.returncode != 0 or not lines:
        return False, {}, (run.stdout + run.stderr).strip()
    values = {}
    for line in lines[1:]:
        words = line.split(" ")
        if len(words) == 2:
            values[words[0]] = int(words[1])
        else:
            values[words[0]] = line  # not an integer: matches no write
    return True, values, lines[0]


def store_faults(journal, values, previous):
    """Each stored value that is neither the last durable write nor the one in flight, and each
    growing value that went down since the last check."""
    faults = []
    keys = set(journal.durable) | set(values)
    for key in sorted(keys):
        stored = values.get(key)
        expected = journal.durable.get(key)
        allowed = [expected]
        if journal.in_flight is not None and journal.in_flight[0] in (key, "*"):
            allowed.append(journal.in_flight[1])
        if stored not in allowed:
            faults.append("%s is %s, but the last write that returned made it %s%s" % (
                key, stored, expected,
                " (and the one in flight %s)" % journal.in_flight[1] if len(allowed) > 1 else ""))
    for key in GROWING:
        before, now = previous.get(key), values.get(key)
        if before is not None and (now is None or now < before):
            faults.append("%s went back from %s to %s" % (key, before, now))
    return faults


class Events:
    """Every analytics id seen so far, queued or delivered."""

    def __init__(self):
        self.seen = set()
        self.duplicated = set()
        self.lost = set()

    def check(self, data_dir):
        """Faults in the queue and the delivery file as they stand; updates the books."""
        faults = []
        queued, fault = read_queue(os.path.join(data_dir, QUEUE))
        if fault:
            faults.append(fault)
        delivered = []
        for number, line in enumerate(whole_lines(os.path.join(data_dir, DELIVERED)), 1):
            try:
                delivered.append(json.loads(line)["id"])
            except (ValueError, KeyError, TypeError):
                faults.append("%s line %d is not an event: %.80s" % (DELIVERED, number, line))
        counts = {}
        for event in delivered:
            counts[event] = counts.get(event, 0) + 1
        twice = {e for e, n in counts.items() if n > 1} - self.duplicated
        if twice:
            faults.append("delivered twice: %s" % ", ".join(sorted(twice)[:5]))
            self.duplicated |= twice
        present = set(delivered) | set(queued)
        gone = (self.seen - present) - self.lost
        # A session numbers its events 1, 2, 3...: a hole is an event lost before anyone saw it.
        numbers = {}
        for event in present:
            session, _, n = event.rpartition("-")
            if n.isdigit():
                numbers.setdefault(session, set()).add(int(n))
        for session, ns in numbers.items():
            for n in range(1, max(ns) + 1):
                if n not in ns:
                    gone.add("%s-%d" % (session, n))
        gone -= self.lost
        if gone:
            faults.append("lost: %s" % ", ".join(sorted(gone)[:5]))
            self.lost |= gone
        self.seen |= present
        return faults, len(queued), len(delivered)


def read_queue(path):
    """The ids still queued, oldest first, read without writing; and a fault when it is damaged."""
    if not os.path.exists(path):
        return [], None
    try:
        db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5)
        try:
            verdict = db.execute("PRAGMA quick_check").fetchone()[0]
            if verdict != "ok":
                return [], "%s is damaged: %s" % (QUEUE, verdict)
            if not db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'events'").fetchone():
                return [], None  # killed between creating the file and its table
            ids = [row[0] for row in db.execute("SELECT id FROM events ORDER BY seq")]
            # Batches a collector refused are set aside beside the queue: kept, so not lost.
            if db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'parked'").fetchone():
                ids += [row[0] for row in db.execute("SELECT id FROM parked ORDER BY seq")]
            return ids, None
        finally:
            db.close()
    except sqlite3.Error as e:
        return [], "%s cannot be read: %s" % (QUEUE, e)


def set_aside_files(data_dir):
    return sorted(f for f in os.listdir(data_dir) if ".corrupt-" in f)


def read_copy(data_dir):
    """The store's last good copy as {key: value}, or None when there is none or it cannot be read."""
    path = os.path.join(data_dir, COPY)
    if not os.path.exists(path):
        return None
    try:
        db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5)
        try:
            if db.execute("PRAGMA quick_check").fetchone()[0] != "ok":
                return None
            return {k: v for k, v in db.execute("SELECT key, value FROM prefs") if isinstance(v, int)}
        finally:
            db.close()
    except sqlite3.Error:
        return None


def damage(path, how, draw):
    """Breaks a database file as `how` says, and drops the log and shared memory beside it."""
    with open(path, "rb") as f:
        data = f.read()
    broken = {"truncated": data[:len(data) // 3], "zeroed": bytes(len(data)),
              "random": bytes(draw.randrange(256) for _ in range(len(data))), "empty": b""}[how]
    with open(path, "wb") as f:
        f.write(broken)
    for sidecar in ("-wal", "-shm", "-journal"):
        if os.path.exists(path + sidecar):
            os.remove(path + sidecar)


def plant_links(data_dir, bait_dir, draw):
    """Links to bait files at some of the game's names that stand free; the names."""
    free = [n for n in LINKABLE if not os.path.lexists(os.path.join(data_dir, n))]
    chosen = sorted(draw.sample(free, min(len(free), draw.randrange(1, 4)))) if free else []
    for name in chosen:
        bait = os.path.join(bait_dir, "%s.%d" % (name, len(os.listdir(bait_dir))))
        with open(bait, "w") as f:
            f.write(BAIT)
        os.symlink(bait, os.path.join(data_dir, name))
    return chosen


def bait_faults(bait_dir):
    faults = []
    for name in sorted(os.listdir(bait_dir)):
        with open(os.path.join(bait_dir, name)) as f:
            if f.read() != BAIT:
                faults.append("written through a link: %s" % name.rsplit(".", 1)[0])
    return faults


def wait_for(journal_path, start_size, predicate, deadline, process):
    """Polls the journal's new lines until `predicate(new lines)` holds, the process ends or the
    deadline passes; the new whole lines."""
    lines = []
    while time.monotonic() < deadline and process.poll() is None:
        try:
            with open(journal_path, "rb") as f:
                f.seek(start_size)
                data = f.read()
        except FileNotFoundError:
            data = b""
        lines = [l.decode() for l in data.split(b"\n")[:-1]]
        if predicate(lines):
            return lines
        time.sleep(0.0005)
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cycles", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tool", default="build/asan/app/tool/unstack-tool")
    parser.add_argument("--data-dir", help="the game's folder (default: a new temporary one, removed after)")
    parser.add_argument("--play-seconds", type=float, default=1.0,
                        help="the longest a cycle plays before its kill")
    args = parser.parse_args()
    if args.cycles < 1:
        parser.error("--cycles must be at least 1")
    tool = os.path.abspath(args.tool)
    if not os.access(tool, os.X_OK):
        parser.error("no tool at %s" % tool)

    own_dir = args.data_dir is None
    data_dir = tempfile.mkdtemp(prefix="unstack-kill-") if own_dir else os.path.abspath(args.data_dir)
    os.makedirs(data_dir, exist_ok=True)
    journal_path = os.path.join(data_dir, JOURNAL)
    draw = random.Random(args.seed)
    events = Events()
    previous = {}
    boot = 0.3  # seconds from launch to "ready", learnt as the cycles go
    totals = {"kills": {m: 0 for m in MOMENTS}, "during_write": 0, "gone_back": 0, "damaged": 0,
              "ended": 0, "faults": 0, "credited_twice": [],
              "folder": {name: 0 for name, _ in FOLDER_FAULTS}, "recovered": 0, "fresh": 0,
              "levels_given_back": 0, "links": 0}
    bait_dir = tempfile.mkdtemp(prefix="unstack-bait-")
    # A store broken before the cycle, until a run has opened it: {"kind", "broken" (its bytes)}.
    broken = {}
    allowed_aside = set()  # files the game set aside for a break made here
    started = time.monotonic()
    print("Kill and restart: %d cycles, seed %d, tool %s, data in %s" % (args.cycles, args.seed, tool, data_dir))
    sys.stdout.flush()

    def run_game(levels, seed):
        # The game's errors go to a file: a pipe nobody reads until the kill could fill and stall it.
        errors = tempfile.TemporaryFile(mode="w+")
        game = subprocess.Popen(
            [tool, "autoplay", "--levels", str(levels), "--data-dir", data_dir, "--seed", str(seed),
             "--journal", journal_path],
            stdout=subprocess.DEVNULL, stderr=errors)
        RUNNING[:] = [game]
        return game, errors

    def ended(game, errors):
        game.wait()
        errors.seek(0)
        text = errors.read()
        errors.close()
        return text

    def check(label, moment, stderr, game_killed, returncode):
        faults = []
        # A run that ends by itself has won its levels (0) or got stuck (1); anything else crashed.
        if not game_killed and returncode not in (0, 1):
            faults.append("the game ended with %s" % returncode)
        cut_torn_line(journal_path)
        lines = whole_lines(journal_path)
        journal = Journal(lines)
        store_path = os.path.join(data_dir, STORE)
        kind = broken.get("kind")
        if kind:
            # The store as broken here, or gone with nothing in its place yet: no run has got to it.
            untouched = not os.path.exists(store_path)
            if not untouched:
                with open(store_path, "rb") as f:
                    untouched = f.read() == broken["broken"]
            for name in set_aside_files(data_dir):
                if name.startswith(STORE + ".corrupt-") or (kind == "damage-both" and name.startswith(COPY + ".corrupt-")):
                    allowed_aside.add(name)
            if not untouched:
                totals["recovered" if kind == "damage" else "fresh"] += 1
                broken.clear()
        else:
            untouched = False
        whole, values, heading = read_store(tool, data_dir) if not untouched else (False, {}, "")
        if not whole and not untouched:
            faults.append("the store is not whole: %s" % heading)
            totals["damaged"] += 1
        # The reminders are kept beside the progress and must survive a kill as well. A link
        # planted in their place that no run has reached yet is read by nobody.
        if not os.path.islink(os.path.join(data_dir, "notifications.json")):
            reminders = subprocess.run([tool, "notifications", "--data-dir", data_dir], capture_output=True,
                                       text=True, timeout=60)
            if reminders.returncode != 0:
                faults.append("the reminders cannot be read: %s" % (reminders.stdout + reminders.stderr).strip())
                totals["damaged"] += 1
        aside = [name for name in set_aside_files(data_dir) if name not in allowed_aside]
        if aside:
            faults.append("files set aside as damaged: %s" % ", ".join(aside))
            totals["damaged"] += 1
        faults += bait_faults(bait_dir)
        # The game's errors that say a file was damaged, or that a value or an event was lost;
        # the line that answers a break made here is expected, in its own words.
        totals["links"] = sum(1 for name in os.listdir(data_dir) if ".link-" in name)
        for line in stderr.splitlines():
            if "not a usable store" in line or "is missing;" in line:
                if kind == "damage" and "recovered the progress from its last good copy" in line:
                    continue
                if kind == "damage-both" and "started a fresh store: the progress is lost" in line:
                    continue
            if any(w in line for w in ("not a usable store", "is missing;", "set aside", "is lost", "Sanitizer",
                                       "runtime error")):
                faults.append("the game said: %s" % line.strip())
        gone = store_faults(journal, values, previous) if whole else []
        totals["gone_back"] += len(gone)
        faults += gone
        event_faults, queued, delivered = events.check(data_dir)
        faults += event_faults
        if whole:
            for key in GROWING:
                if key in values:
                    previous[key] = values[key]
        in_write = journal.in_flight is not None
        if in_write and whole:
            # The next run appends after this: note how the cut write came out, or the next
            # check would take the last write that returned before it for the value held.
            key = journal.in_flight[0]
            keys = sorted(journal.durable) if key == "*" else [key]
            with open(journal_path, "a") as f:
                for k in keys:
                    f.write("outcome %s %s\n" % (k, values.get(k, "absent")))
        with open(journal_path, "a") as f:
            f.write("killed\n" if game_killed else "ended\n")
        totals["during_write"] += 1 if in_write else 0
        totals["queued"], totals["delivered"] = queued, delivered
        totals["credited_twice"] = journal.credited_twice
        print("%s %-8s level %-4s coins %-5s writes %-6d%s events %d queued, %d delivered  %s" % (
            label, moment, values.get("bubble.level", "-"), values.get("coins", "-"), journal.writes,
            " (in a write)" if in_write else "             ", queued, delivered,
            "ok" if not faults else "FAULT: " + "; ".join(faults)))
        sys.stdout.flush()
        totals["faults"] += len(faults)

    def break_folder(fault):
        """Breaks the folder before a cycle; False when there is nothing to break it on yet."""
        store_path = os.path.join(data_dir, STORE)
        if fault == "links":
            return bool(plant_links(data_dir, bait_dir, draw))
        # Once two levels have been stored there is progress to lose, and a copy of it to come back to.
        if broken or not os.path.exists(store_path) or (previous.get("bubble.level") or 0) < 3:
            return False
        copy = read_copy(data_dir)
        if copy is None:
            print("FAULT: no last good copy of the store at level %s" % previous.get("bubble.level"))
            totals["faults"] += 1
            fault = "damage-both"  # nothing to come back to: the game can only start afresh
            copy = {}
        how = DAMAGES[draw.randrange(len(DAMAGES))]
        damage(store_path, how, draw)
        journal = Journal(whole_lines(journal_path))
        restored = copy if fault == "damage" else {}
        if fault == "damage-both" and os.path.exists(os.path.join(data_dir, COPY)):
            damage(os.path.join(data_dir, COPY), "random", draw)
        else:
            # The copy is taken as each level is stored: it may lag by the level being won, no more.
            before, kept = previous.get("bubble.level"), copy.get("bubble.level")
            if before is not None and kept is not None:
                totals["levels_given_back"] += max(0, before - kept)
                if before - kept > 1:
                    print("FAULT: the last good copy is at level %d, %d behind the store" % (kept, before - kept))
                    totals["faults"] += 1
        with open(journal_path, "a") as f:
            for key in sorted(set(journal.durable) | set(restored)):
                f.write("restored %s %s\n" % (key, restored.get(key, "absent")))
        previous.clear()
        previous.update({k: restored[k] for k in GROWING if k in restored})
        with open(store_path, "rb") as f:
            broken.update({"kind": fault, "broken": f.read()})
        print("           %s (%s)" % (fault, how))
        return True

    for cycle in range(1, args.cycles + 1):
        roll = draw.randrange(FAULT_ODDS)
        for fault, odds in FOLDER_FAULTS:
            if roll < odds:
                if break_folder(fault):
                    totals["folder"][fault] += 1
                break
            roll -= odds
        moment = MOMENTS[draw.randrange(3)]
        seed = draw.randrange(1, 2**31 - 1)
        start_size = os.path.getsize(journal_path) if os.path.exists(journal_path) else 0
        launched = time.monotonic()
        game, errors = run_game(10000, seed)
        if moment == "start-up":
            time.sleep(draw.uniform(0.0, boot))
        else:
            lines = wait_for(journal_path, start_size, lambda ls: "ready" in ls, launched + 30.0, game)
            if "ready" in lines:
                boot = 0.8 * boot + 0.2 * (time.monotonic() - launched)
            if moment == "play":
                time.sleep(draw.uniform(0.0, args.play_seconds))
            else:
                # Just as the n-th write from here begins: the journal shows it before it is made.
                after = len(lines)
                n = draw.randrange(1, 30)
                wait_for(journal_path, start_size,
                         lambda ls: sum(1 for l in ls[after:] if l.startswith("write ")) >= n and
                         ls[-1].startswith("write "),
                         time.monotonic() + 3 * args.play_seconds, game)
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
            totals["kills"][moment] += 1
        else:
            totals["ended"] += 1
            moment = "ended %d" % game.returncode
        check("cycle %4d" % cycle, moment, ended(game, errors), not moment.startswith("ended"), game.returncode)

    # A last run, not killed, sends on what the kills left queued.
    final, errors = run_game(2, draw.randrange(1, 2**31 - 1))
    check("final     ", "no kill", ended(final, errors), False, final.returncode)
    # A run to its end has opened, written and sent everything: no planted link may be left.
    left = [n for n in OPENED_BY_EVERY_RUN if os.path.islink(os.path.join(data_dir, n))]
    if left:
        print("FAULT: links left at %s after a whole run" % ", ".join(left))
        totals["faults"] += 1
    if broken:
        print("FAULT: the store broken before the last cycles was never opened")
        totals["faults"] += 1

    kills = totals["kills"]
    print("%d cycles in %.1f s: %d kills (%d at start-up, %d in play, %d at a write), %d during a store write, "
          "%d ended by themselves; %d values gone back, %d events lost, %d duplicated (%d delivered, %d still queued), "
          "%d damaged stores; %s" % (
              args.cycles, time.monotonic() - started, sum(kills.values()), kills["start-up"], kills["play"],
              kills["write"], totals["during_write"], totals["ended"], totals["gone_back"], len(events.lost),
              len(events.duplicated), totals["delivered"], totals["queued"], totals["damaged"],
              "nothing lost" if totals["faults"] == 0 else "%d faults" % totals["faults"]))
    folder = totals["folder"]
    print("Folder faults: %d stores damaged (%d recovered from their copy, %d levels given back in all), "
          "%d with their copy (%d started fresh), %d link plantings (%d links set aside, no bait written)" % (
              folder["damage"], totals["recovered"], totals["levels_given_back"], folder["damage-both"],
              totals["fresh"], folder["links"], totals["links"]))
    twice = totals["credited_twice"]
    if twice:
        print("%d levels replayed after a kill in the victory popup had their chests stepped twice: %s%s" % (
            len(twice), ", ".join(str(level) for level in twice[:12]), ", ..." if len(twice) > 12 else ""))
    if own_dir and totals["faults"] == 0:
        shutil.rmtree(data_dir, ignore_errors=True)
    if totals["faults"] == 0:
        shutil.rmtree(bait_dir, ignore_errors=True)
    return 0 if totals["faults"] == 0 else 1


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    try:
        sys.exit(main())
    finally:
        # A signal, Ctrl-C or a fault of the script's own leaves no game playing on in the folder.
        for game in RUNNING:
            if game.poll() is None:
                game.kill()
