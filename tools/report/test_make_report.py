#!/usr/bin/python3
"""The level report on small fixtures: the page stands alone, each section has its plot, the
real players' counts are the ones the fixture's sessions tell, and the economy's stop marker stands
at the level the fixture's player stops at.

    test_make_report.py [--game PATH]

With --game the report also pictures two levels with the real game; UNSTACK_REPORT_TOOL names an
unstack-tool whose report command is checked to run the script."""

import argparse
import base64
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
from html.parser import HTMLParser

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "make_report.py")
PLAYERS = os.path.join(HERE, "fixtures", "players.json")
EVENTS = os.path.join(HERE, "fixtures", "events.jsonl")
ECONOMY = os.path.join(HERE, "fixtures", "economy.json")
GAME = None

# The fixture's three sessions. a: wins 1, restarts 2, wins it after a hint video, leaves during 3.
# b: wins 1, loses 2, starts 2 again and leaves. c: starts 1 and leaves. One line is not JSON.
EXPECTED_FUNNEL = {
    1: {"sessions": 3, "starts": 3, "wins": 2, "loses": 0, "restarts": 0, "quits": 1, "hints": 0},
    2: {"sessions": 2, "starts": 4, "wins": 1, "loses": 1, "restarts": 1, "quits": 1, "hints": 1},
    3: {"sessions": 1, "starts": 1, "wins": 0, "loses": 0, "restarts": 0, "quits": 1, "hints": 0},
}


class Page(HTMLParser):
    """What the checks need of the page: every reference out of it, the sections, the funnel rows."""

    def __init__(self):
        super().__init__()
        self.references = []
        self.section = None
        self.svgs = {}
        self.funnel = {}
        self.thumbnails = {}
        self.thumbnail = None
        self.paths = {}  # the first path of each economy line by its id
        self.group = None
        self.stops = {}  # player -> level its stop sentence names
        self.checkpoints = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("src", "href", "xlink:href", "data"):
            if name in attrs and attrs[name] is not None:
                self.references.append((tag, attrs[name]))
        if tag == "section":
            self.section = attrs.get("id")
            self.svgs.setdefault(self.section, 0)
        elif tag == "svg" and self.section is not None:
            self.svgs[self.section] += 1
        elif tag == "tr" and "data-level" in attrs:
            self.funnel[int(attrs["data-level"])] = {
                key[len("data-"):]: int(value) for key, value in attrs.items() if key != "data-level"}
        elif tag == "div" and "thumb" in attrs.get("class", "").split():
            self.thumbnail = int(attrs["data-level"])
            self.thumbnails[self.thumbnail] = None
        elif tag == "img" and self.thumbnail is not None:
            self.thumbnails[self.thumbnail] = attrs.get("src", "")
        elif tag == "g" and attrs.get("id", "").startswith("economy-"):
            self.group = attrs["id"]
        elif tag == "path" and self.group is not None:
            self.paths[self.group] = attrs.get("d", "")
            self.group = None
        elif tag == "p" and "data-player" in attrs:
            self.stops[attrs["data-player"]] = attrs["data-level"]
        elif tag == "tr" and "data-checkpoint" in attrs:
            self.checkpoints.append(int(attrs["data-checkpoint"]))

    def handle_endtag(self, tag):
        if tag == "section":
            self.section = None


def xs_of(path):
    """The x of each point of an SVG path made of moves and lines."""
    return [float(x) for x, _ in re.findall(r"[ML]\s*(-?[\d.]+)\s+(-?[\d.]+)", path)]


def run(*args):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True, timeout=600)


class ReportTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="unstack-report-test-")
        self.out = os.path.join(self.folder.name, "out")

    def tearDown(self):
        self.folder.cleanup()

    def read_page(self):
        self.assertEqual(os.listdir(self.out), ["index.html"], "the report writes one file and nothing beside it")
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as file:
            text = file.read()
        page = Page()
        page.feed(text)
        return text, page

    def assert_self_contained(self, text, page):
        for tag, reference in page.references:
            self.assertTrue(reference.startswith("data:") or reference.startswith("#"),
                            f"<{tag}> refers out of the page: {reference[:80]}")
        self.assertIsNone(re.search(r"url\((?!['\"]?(data:|#))", text), "a style refers out of the page")
        self.assertNotRegex(text, r"<(script|link|iframe)\b", "the page loads nothing")

    def test_players_and_events_give_a_page_that_stands_alone(self):
        result = run("--out", self.out, "--players", PLAYERS, "--events", EVENTS)
        self.assertEqual(result.returncode, 0, result.stderr)
        text, page = self.read_page()
        self.assert_self_contained(text, page)
        self.assertEqual(page.svgs, {"difficulty": 1, "time": 1, "players": 1})
        self.assertEqual(page.funnel, EXPECTED_FUNNEL)
        self.assertIn("1 unreadable line", text)
        # Every skill and the pool level are named in the plots' legends.
        for words in ("careful: time share", "hasty: time share", "difficulty figure (pool)", "careful: seconds used"):
            self.assertIn(words, text)

    def test_a_section_is_left_out_when_its_source_is(self):
        result = run("--out", self.out, "--events", EVENTS)
        self.assertEqual(result.returncode, 0, result.stderr)
        _, page = self.read_page()
        self.assertEqual(page.svgs, {"players": 1})
        self.assertEqual(page.funnel, EXPECTED_FUNNEL)

    def test_the_economy_section_marks_where_the_never_player_stops(self):
        result = run("--out", self.out, "--economy", ECONOMY)
        self.assertEqual(result.returncode, 0, result.stderr)
        text, page = self.read_page()
        self.assert_self_contained(text, page)
        self.assertEqual(page.svgs, {"economy": 1})
        self.assertIn("Economy over 10 levels", text)
        for words in ("never: never watches a video", "every: watches every video", "never has to stop: level 7"):
            self.assertIn(words, text)
        # The sentence under the plots names the level; the fixture's other player never stops.
        self.assertEqual(page.stops, {"never": "7"})
        self.assertIn("The player who never watches a video has to stop at level 7: it needs a hint", text)
        # In every plot both players have their line, and the never player's stop line stands where
        # the other's line passes level 7 (its seventh point; the fixture's levels run from 1).
        for quantity in ("coins", "hints", "undos", "starsTotal", "chests"):
            with self.subTest(quantity=quantity):
                never = xs_of(page.paths[f"economy-never-{quantity}"])
                every = xs_of(page.paths[f"economy-every-{quantity}"])
                stop = xs_of(page.paths[f"economy-stop-never-{quantity}"])
                self.assertEqual((len(never), len(every)), (7, 10))
                self.assertEqual(len(set(round(x, 3) for x in stop)), 1, "the stop line is upright")
                self.assertAlmostEqual(stop[0], every[6], places=3)
                self.assertAlmostEqual(stop[0], never[-1], places=3)
                self.assertNotIn(f"economy-stop-every-{quantity}", page.paths)
        self.assertEqual(page.checkpoints, [7, 10])

    def test_bad_input_stops_with_a_reason_and_writes_nothing(self):
        broken = os.path.join(self.folder.name, "broken.json")
        with open(broken, "w", encoding="utf-8") as file:
            json.dump({"levels": [{"number": 1, "players": {}}]}, file)
        with open(ECONOMY, encoding="utf-8") as file:
            economy = json.load(file)
        economy["players"]["never"]["stoppedAt"] = 12
        far_stop = os.path.join(self.folder.name, "far_stop.json")
        with open(far_stop, "w", encoding="utf-8") as file:
            json.dump(economy, file)
        economy["players"]["never"]["stoppedAt"] = 7
        del economy["players"]["every"]["levels"][3]["coins"]
        no_coins = os.path.join(self.folder.name, "no_coins.json")
        with open(no_coins, "w", encoding="utf-8") as file:
            json.dump(economy, file)
        cases = [
            (("--players", broken), "seconds"),
            (("--economy", far_stop), "stops at level 12, which it did not play"),
            (("--economy", no_coins), "'every' has no 'coins'"),
            (("--economy", PLAYERS), "no 'players' object"),
            (("--players", os.path.join(self.folder.name, "absent.json")), "absent.json"),
            (("--game", "/bin/true"), "--levels"),
            (("--game", "/bin/true", "--levels", "3-1"), "3-1"),
            ((), "nothing to report"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                result = run("--out", self.out, *args)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr)
                self.assertFalse(os.path.exists(self.out))

    def test_a_level_the_game_cannot_picture_is_shown_missing_and_fails_the_run(self):
        result = run("--out", self.out, "--players", PLAYERS, "--game", "/bin/false", "--levels", "2")
        self.assertEqual(result.returncode, 1)
        self.assertIn("level 2: no picture", result.stderr)
        _, page = self.read_page()
        self.assertEqual(page.thumbnails, {2: None})

    @unittest.skipUnless(os.environ.get("UNSTACK_REPORT_GAME"), "no game given to picture the levels")
    def test_the_game_pictures_each_level_into_the_page(self):
        result = run("--out", self.out, "--players", PLAYERS, "--game", os.environ["UNSTACK_REPORT_GAME"],
                     "--levels", "2,3")
        self.assertEqual(result.returncode, 0, result.stderr)
        text, page = self.read_page()
        self.assert_self_contained(text, page)
        self.assertEqual(sorted(page.thumbnails), [2, 3])
        for level, source in page.thumbnails.items():
            # A JPEG (its base64 starts with the start-of-image marker) at the size the grid shows.
            self.assertTrue(source and source.startswith("data:image/jpeg;base64,/9j/"),
                            f"level {level} has no picture")
            with Image.open(io.BytesIO(base64.b64decode(source.split(",", 1)[1]))) as picture:
                self.assertEqual(picture.size, (120, 213))
        self.assertIn("27 cubes · 90 s · difficulty 0.42", text)
        self.assertIn("64 cubes · 120 s · difficulty 0.77 · pool", text)

    @unittest.skipUnless(os.environ.get("UNSTACK_REPORT_TOOL"), "no unstack-tool given")
    def test_the_tool_runs_the_report_and_passes_its_answer_on(self):
        tool = os.environ["UNSTACK_REPORT_TOOL"]
        both = [tool, "report", "--out", self.out, "--events", EVENTS, "--economy", ECONOMY]
        if os.environ.get("UNSTACK_REPORT_GAME"):
            both += ["--thumbnails", "2"]
        result = subprocess.run(both, capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr)
        _, page = self.read_page()
        self.assertEqual(page.funnel, EXPECTED_FUNNEL)
        self.assertEqual(page.stops, {"never": "7"})
        if os.environ.get("UNSTACK_REPORT_GAME"):
            self.assertTrue(page.thumbnails[2].startswith("data:image/jpeg;base64,"))
        for args, code in ((["--events", EVENTS], 2), (["--out", self.out, "--players", "/nonexistent.json"], 1)):
            with self.subTest(args=args):
                result = subprocess.run([tool, "report", *args], capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, code, result.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game")
    args, rest = parser.parse_known_args()
    if args.game:
        os.environ["UNSTACK_REPORT_GAME"] = args.game
    unittest.main(argv=[sys.argv[0], *rest])
