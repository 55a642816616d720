#!/usr/bin/env python3
"""The kill-and-restart checks on small states made by hand: each one catches its fault."""

import json
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kill_restart  # noqa: E402


def journal(*lines):
    return kill_restart.Journal(list(lines))


class StoreChecks(unittest.TestCase):
    def test_a_value_must_be_the_last_durable_write_or_the_one_in_flight(self):
        cases = [
            # (journal lines, stored values, faults expected)
            (["write coins 5", "done coins 5"], {"coins": 5}, 0),
            (["write coins 5", "done coins 5"], {"coins": 4}, 1),
            (["write coins 5", "done coins 5"], {}, 1),  # a durable value lost
            (["write coins 5", "done coins 5", "write coins 9"], {"coins": 9}, 0),  # committed, then killed
            (["write coins 5", "done coins 5", "write coins 9"], {"coins": 5}, 0),  # killed before the commit
            (["write coins 5", "done coins 5", "write coins 9"], {"coins": 7}, 1),
            (["write coins 5"], {}, 0),  # the first write cut short
            (["write coins 5", "done coins 5", "write coins 9", "outcome coins 9", "ready"], {"coins": 9}, 0),
            (["write coins 5", "done coins 5", "write coins 9", "outcome coins 5", "ready"], {"coins": 9}, 1),
            ([], {"coins": 3}, 1),  # a value nobody wrote
        ]
        for lines, values, expected in cases:
            with self.subTest(lines=lines, values=values):
                self.assertEqual(len(kill_restart.store_faults(journal(*lines), values, {})), expected)

    def test_what_only_grows_must_not_go_down_between_kills(self):
        # A restart that wrote the default over the stored level: durable, and still a loss.
        j = journal("write bubble.level 1", "done bubble.level 1")
        faults = kill_restart.store_faults(j, {"bubble.level": 1}, {"bubble.level": 12})
        self.assertEqual(faults, ["bubble.level went back from 12 to 1"])
        self.assertEqual(kill_restart.store_faults(j, {"bubble.level": 1}, {"bubble.level": 1}), [])
        coins = journal("write coins 10", "done coins 10")
        self.assertEqual(kill_restart.store_faults(coins, {"coins": 10}, {"coins": 900}), [])  # spent


class FolderFaults(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.dir.name, "data")
        self.bait = os.path.join(self.dir.name, "bait")
        os.makedirs(self.data)
        os.makedirs(self.bait)

    def tearDown(self):
        self.dir.cleanup()

    def test_after_a_damaged_store_only_the_copys_values_are_right(self):
        # Written durably, then the store broken and the copy's values put in the journal's books.
        lines = ["write coins 5", "done coins 5", "write coins 9", "done coins 9", "killed",
                 "restored coins 5", "restored bubble.level 4"]
        self.assertEqual(kill_restart.store_faults(journal(*lines), {"coins": 5, "bubble.level": 4}, {}), [])
        self.assertEqual(len(kill_restart.store_faults(journal(*lines), {"coins": 9, "bubble.level": 4}, {})), 1)
        both = journal("write coins 5", "done coins 5", "restored coins absent")
        self.assertEqual(kill_restart.store_faults(both, {}, {}), [])

    def test_a_damage_leaves_no_log_to_mend_it(self):
        store = os.path.join(self.data, "prefs.db")
        db = sqlite3.connect(store)
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)")
        db.commit()
        for how in kill_restart.DAMAGES:
            with self.subTest(how=how):
                with open(store + "-wal", "wb") as f:
                    f.write(b"log")
                size = os.path.getsize(store)
                kill_restart.damage(store, how, kill_restart.random.Random(1))
                self.assertFalse(os.path.exists(store + "-wal"))
                self.assertEqual(os.path.getsize(store), {"truncated": size // 3, "empty": 0}.get(how, size))
        db.close()

    def test_links_stand_only_at_free_names_and_a_write_through_one_is_caught(self):
        with open(os.path.join(self.data, "notifications.json"), "w") as f:
            f.write("{}")
        names = []
        draw = kill_restart.random.Random(3)
        while len(names) < 3:
            names += kill_restart.plant_links(self.data, self.bait, draw)
        self.assertNotIn("notifications.json", names)
        self.assertEqual(kill_restart.bait_faults(self.bait), [])
        with open(os.path.join(self.data, names[0]), "a") as f:
            f.write("an event\n")
        self.assertEqual(kill_restart.bait_faults(self.bait), ["written through a link: %s" % names[0]])


class EventChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.events = kill_restart.Events()

    def tearDown(self):
        self.dir.cleanup()

    def state(self, delivered, queued, torn=""):
        with open(os.path.join(self.dir.name, kill_restart.DELIVERED), "w") as f:
            for event in delivered:
                f.write(json.dumps({"id": event, "name": "level_start"}) + "\n")
            f.write(torn)
        db = sqlite3.connect(os.path.join(self.dir.name, kill_restart.QUEUE))
        db.execute("DROP TABLE IF EXISTS events")
        db.execute("CREATE TABLE events(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE)")
        db.executemany("INSERT INTO events(id) VALUES(?)", [(e,) for e in queued])
        db.commit()
        db.close()
        return self.events.check(self.dir.name)[0]

    def test_delivered_or_queued_once_each_with_no_hole(self):
        # Delivered and still queued is a kill between the write and the removal: not a repeat.
        self.assertEqual(self.state(["s-1", "s-2"], ["s-2", "s-3"], torn='{"id": "s-3", "na'), [])
        self.assertEqual(self.state(["s-1", "s-2", "s-3"], []), [])

    def test_a_repeat_a_hole_and_a_vanished_event_are_caught(self):
        cases = [
            (["s-1", "s-2", "s-2"], [], "delivered twice: s-2"),
            (["s-1", "s-3"], [], "lost: s-2"),
            (["s-1"], [], "lost: s-2"),  # seen before in an earlier state, now nowhere
        ]
        self.assertEqual(self.state(["s-1"], ["s-2"]), [])
        for delivered, queued, fault in cases:
            with self.subTest(fault=fault):
                events = kill_restart.Events()
                events.seen = {"s-1", "s-2"}
                self.events = events
                self.assertEqual(self.state(delivered, queued), [fault])


if __name__ == "__main__":
    unittest.main()
