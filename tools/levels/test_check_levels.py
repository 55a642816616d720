#!/usr/bin/python3
"""The pack's check on small hand-made figures: each rule fails the level that breaks it and no
other, a peak may rise, the pool has no curve, and the solver's report is read for hints.

    test_check_levels.py

UNSTACK_CHECK_TOOL names an unstack-tool; with it the whole check also runs on a two-level pack
whose second level's clock is far too short, and must fail naming that level."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_levels  # noqa: E402


def fared(share=0.5, hints=0.0, timeouts=0.0, stuck=0.0):
    return {"runs": 2, "timeShare": share, "blockedTaps": 0.0, "turns": 1.0, "hints": hints,
            "timeOutChance": timeouts, "stuckChance": stuck, "gameSeconds": 60 * share}


def level(number, difficulty, pool=False, **careful):
    entry = {"number": number, "pool": pool, "cubes": 40, "seconds": 60, "timed": True,
             "players": {"careful": fared(**careful), "hasty": fared()}, "difficulty": difficulty}
    if pool:
        entry["entry"] = 1
    return entry


def curve(*difficulties):
    return [level(n, d) for n, d in enumerate(difficulties, 1)]


class PlayerRules(unittest.TestCase):
    def test_a_smooth_curve_with_rests_passes(self):
        self.assertEqual(check_levels.player_faults(curve(0.1, 0.12, 0.15, 0.2, 0.14, 0.22, 0.25), set()), [])

    def test_each_broken_promise_names_its_level_only(self):
        cases = [
            ("runs out of time", dict(timeouts=0.5)),
            ("gets stuck", dict(stuck=1.0)),
            ("needs 105% of its time", dict(share=1.05)),
            ("uses 4.0 hints", dict(hints=4.0)),
        ]
        for words, careful in cases:
            with self.subTest(words):
                levels = curve(0.1, 0.1, 0.1, 0.1)
                levels[2] = level(3, 0.1, **careful)
                faults = check_levels.player_faults(levels, set())
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("level 3:", faults[0])
                self.assertIn(words, faults[0])

    def test_a_steep_step_fails_unless_the_level_is_a_peak(self):
        levels = curve(0.2, 0.2, 0.2, 0.2 + check_levels.STEP_LIMIT + 0.01, 0.2)
        faults = check_levels.player_faults(levels, set())
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("level 4: difficulty", faults[0])
        self.assertEqual(check_levels.player_faults(levels, {4}), [])
        # Just at the limit is allowed.
        self.assertEqual(check_levels.player_faults(curve(0.2, 0.2, 0.2, 0.2 + check_levels.STEP_LIMIT), set()), [])

    def test_the_step_is_measured_against_the_mean_of_the_three_before(self):
        # 0.34 is above the last level by 0.14 but only 0.06 above the mean of 0.2, 0.4, 0.24.
        self.assertEqual(check_levels.player_faults(curve(0.2, 0.4, 0.24, 0.34), set()), [])
        self.assertEqual(check_levels.steepest_steps(curve(0.2, 0.4, 0.24, 0.34, 0.1))[0][1], 4)

    def test_the_pool_keeps_the_time_and_hint_rules_but_not_the_curve(self):
        levels = curve(0.1, 0.1, 0.1) + [level(70, 0.9, pool=True), level(71, 0.1, pool=True, hints=5.0)]
        faults = check_levels.player_faults(levels, set())
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("pool entry 1 (played as level 71)", faults[0])


class SolverReport(unittest.TestCase):
    def test_levels_needing_more_hints_than_allowed_are_named(self):
        report = "\n".join([
            "level 1 (levels/a.json, seed 3)  cubes 8  clears without hints: yes  hints: 0 (exact)",
            "level 2 (levels/b.json, seed 4)  cubes 64  clears without hints: no  hints: 4 (exact)",
            "level 3 (levels/c.json, seed 5)  cubes 90  clears without hints: no  hints: at most 5, at least 2",
            "pool 0 (levels/d.json, played as level 70)  cubes 20  clears without hints: no  hints: 3 (exact)",
        ])
        faults = check_levels.solver_faults(report, 4)
        self.assertEqual([f.split(":")[0] for f in faults], ["level 2 (levels/b.json, seed 4)",
                                                            "level 3 (levels/c.json, seed 5)"])
        # A level the report leaves out (a crash halfway, a changed line) is a fault too.
        self.assertIn("told of 4 levels and pool entries, not 5", check_levels.solver_faults(report, 5)[-1])


@unittest.skipUnless(os.environ.get("UNSTACK_CHECK_TOOL"), "needs UNSTACK_CHECK_TOOL")
class WholeCheck(unittest.TestCase):
    def test_a_clock_too_short_for_the_careful_player_fails_the_pack(self):
        content = os.path.join(HERE, "..", "..", "content")
        with tempfile.TemporaryDirectory() as folder:
            pack = os.path.join(folder, "content")
            shutil.copytree(content, pack)
            with open(os.path.join(pack, "config.json")) as f:
                config = json.load(f)
            config["GameLevels"] = config["GameLevels"][10:12]
            config["GameLevels"][1]["Seconds"] = 8
            config["FirstTimedLevel"] = 2
            config["InfinityLevelSettings"]["GameLevels"] = config["InfinityLevelSettings"]["GameLevels"][:1]
            with open(os.path.join(pack, "config.json"), "w") as f:
                json.dump(config, f)
            done = subprocess.run([sys.executable, os.path.join(HERE, "check_levels.py"), "--tool",
                                   os.environ["UNSTACK_CHECK_TOOL"], "--content", pack, "--seeds", "1"],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("level 2: the careful player runs out of time", done.stderr)
        self.assertNotIn("level 1:", done.stderr)


if __name__ == "__main__":
    unittest.main()
