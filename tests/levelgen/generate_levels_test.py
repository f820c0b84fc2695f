#!/usr/bin/env python3
"""The designer's tool writes the shipped file from the descriptions, takes the limits from the
two players' wins, and refuses a description that the game would refuse, or that repeats another level's
design, naming the level and the reason, without touching any file.

    generate_levels_test.py LEVELBOT
"""

import contextlib
import io
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/levelgen"))

import generate_levels  # noqa: E402

BOT = None  # from the command line
FLAT = """
    ......
    ......
    ......
    ......
    ......
    ......
"""


def written_otherwise(description, **changes):
    """The same design with its picture unindented, the game's default colours written out, and limits."""
    return dict(description, layout="\n".join(generate_levels.rows_of(description["layout"])), colors=3, moves=30,
                **changes)


def layout(last_row):
    return FLAT.rstrip().rsplit("\n", 1)[0] + "\n    " + last_row + "\n"


# (what is wrong, bonus list or not, level, description, the reason the checker gives)
REFUSALS = [
    ("a flat pair in the last column", False, 12, dict(max_size=2, goals={"mama": 3}, layout=layout(".....=")),
     "'=' at column 5, row 5 has no cell to its right"),
    ("an upright pair in the last row", False, 40, dict(max_size=2, goals={"mama": 3}, layout=layout("..|...")),
     "'|' at column 2, row 5 has no cell below it"),
    ("a colour the game has no tiles for", False, 77, dict(colors=4, max_size=2, goals={"mama": 3}, layout=FLAT),
     "_nTileColors 4 is outside 0 to 3"),
    ("a specific tile larger than any", True, 2,
     dict(max_size=4, goals={"mama": 1}, layout=FLAT, tiles=[dict(col=0, row=0, color=1, size=5)]),
     "specific tile 1: size 5 is outside 1 to 4"),
    ("a specific tile on a hole", False, 150,
     dict(max_size=2, goals={"mama": 1}, layout=layout("#....."), tiles=[dict(col=0, row=4, color=1, size=2, isVertical=1)]),
     "specific tile 1: covers the unplayable cell at column 0, row 5"),
    ("glass with fewer lines than the layout", False, 60,
     dict(max_size=2, goals={"glass": True}, layout=FLAT, glass="......\n..ss.."), "_gGlassSpaces has 2 lines for the layout's 6 rows"),
    ("another level's design written otherwise", False, 150, written_otherwise(generate_levels.DESIGNED_LEVELS[10]),
     "the same design as level 10"),
    ("a regular level's design as a bonus level", True, 3, written_otherwise(generate_levels.DESIGNED_LEVELS[27], hard=9),
     "the same design as level 27"),
]


class GenerateLevels(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        self.out = self.folder / "levels.xml"
        shutil.copyfile(ROOT / generate_levels.LEVEL_PATH, self.out)
        self.limits = self.folder / "measured_limits.py"
        shutil.copyfile(generate_levels.LIMITS_PATH, self.limits)
        patch = mock.patch.object(generate_levels, "LIMITS_PATH", self.limits)
        patch.start()
        self.addCleanup(patch.stop)

    def run_tool(self, *args):
        errors = io.StringIO()
        argv = ["generate_levels.py", "--bot", BOT, "--out", str(self.out), *args]
        with mock.patch.object(sys, "argv", argv), contextlib.redirect_stderr(errors):
            status = generate_levels.main()
        return status, errors.getvalue()

    def test_writes_the_shipped_file_from_the_descriptions(self):
        self.out.write_text("stale")
        status, errors = self.run_tool()
        self.assertEqual(status, 0, errors)
        self.assertEqual(self.out.read_bytes(), (ROOT / generate_levels.LEVEL_PATH).read_bytes(),
                         "assets/config/levels.xml is not what the descriptions make: run generate_levels.py")

    def test_refuses_what_the_game_refuses_and_writes_nothing(self):
        shipped = self.out.read_bytes()
        limits = self.limits.read_bytes()
        for fault, is_bonus, level, description, reason in REFUSALS:
            levels = generate_levels.BONUS_LEVELS if is_bonus else generate_levels.DESIGNED_LEVELS
            name = ("bonus level " if is_bonus else "level ") + str(level)
            for args in ((), ("--measure", "--jobs", "1")):
                with self.subTest(fault=fault, args=args), mock.patch.dict(levels, {level: description}):
                    status, errors = self.run_tool(*args)
                    self.assertEqual(status, 1)
                    self.assertIn("nothing written", errors)
                    self.assertIn(f"{name}: {reason}", errors)
                    self.assertEqual(self.out.read_bytes(), shipped)
                    self.assertEqual(self.limits.read_bytes(), limits)

    def test_refuses_a_level_that_merges_while_it_is_built(self):
        shipped = self.out.read_bytes()
        merging = dict(max_size=2, goals={"mama": 3}, layout=layout("11...."))
        with mock.patch.dict(generate_levels.DESIGNED_LEVELS, {12: merging}):
            status, errors = self.run_tool()
        self.assertEqual(status, 1)
        self.assertIn("level 12: it makes a merge while it is built (seed 1)", errors)
        self.assertEqual(self.out.read_bytes(), shipped)


class PickLimits(unittest.TestCase):
    """The limits the tool takes from the moves of each seed's win (None: lost within 60 moves) of
    the strong player on 20 seeds and of the person on 40, who must win 90 % here."""

    # (what, strong moves by seed, person moves by seed, a tutorial level, zone 1, (move limit, hat limit), a warning)
    LIMITS = [
        ("the person's 36th win of 40, the hat the strong player's nearest 40 %", list(range(5, 25)),
         list(range(1, 41)), False, False, (36, 12), ""),
        ("the strong player's 19th win of 20 where it is the longer", list(range(1, 20)) + [None], [1] * 40, False,
         False, (19, 8), ""),
        ("room for the person's quicker win of the CI test's seeds in zone 1", list(range(11, 31)),
         [30] * 4 + [1] * 36, False, True, (30, 18), ""),
        ("the same seeds outside zone 1", list(range(11, 31)), [30] * 4 + [1] * 36, False, False, (29, 18), ""),
        ("games that all tie: the nearest hat, said", [5] * 20, [5] * 40, False, False, (5, 5),
         "no hat limit wins 20 to 60 %"),
        ("a tutorial level won too rarely keeps its room", [None] * 5 + list(range(1, 16)), [1] * 40, True, False,
         (60, 8), "as a tutorial level it keeps 60 moves"),
    ]
    # (what, strong moves by seed, person moves by seed, the refusal)
    REFUSALS = [
        ("the person wins too rarely", list(range(1, 21)), [None] * 10 + [3] * 30,
         "level 9: the person wins 75 % within 60 moves, below 90 %"),
        ("neither player wins often enough", [None] * 5 + list(range(1, 16)), [None] * 10 + [3] * 30,
         "level 9: the strong player wins 75 % within 60 moves, below 95 %; "
         "the person wins 75 % within 60 moves, below 90 %"),
        ("a limit too long for a puzzle", [2] * 10 + [3] * 10, [20] * 40,
         "level 9: its limit of 20 moves (the person wins 100 %) is more than 2.5 times the strong player's "
         "median 2.5: change the design"),
        ("won as it is built", [4, 5, 0] + list(range(1, 18)), [3] * 40, "level 9: won before the first move on seed 3"),
    ]

    def test_limits_from_the_wins(self):
        for what, strong, person, is_tutorial, is_zone_1, limits, warning in self.LIMITS:
            with self.subTest(what):
                errors = io.StringIO()
                with contextlib.redirect_stderr(errors):
                    self.assertEqual(generate_levels.pick_limits("level 9", strong, person, 0.9, 60, is_tutorial,
                                                                 person_ci=is_zone_1), limits)
                if warning:
                    self.assertIn(warning, errors.getvalue())
                else:
                    self.assertEqual(errors.getvalue(), "")

    def test_refuses_a_level_the_players_cannot_measure(self):
        for what, strong, person, refusal in self.REFUSALS:
            with self.subTest(what), self.assertRaises(generate_levels.Refused) as refused:
                generate_levels.pick_limits("level 9", strong, person, 0.9, 60, False)
            self.assertEqual(str(refused.exception), refusal)


class LevelBotArguments(unittest.TestCase):
    """Bad input stops levelbot with the reason and exit status 2, before any game."""

    CASES = [
        ("an unknown player", ["--all", "--player", "casual"], '--player is "strong" or "person", not "casual"'),
        ("no seeds", ["--all", "--seeds", "0"], '--seeds takes a positive whole number, not "0"'),
        ("no seeds for the check", ["--check", "levels.xml", "--seeds", "0"], '--seeds takes a positive whole number, not "0"'),
        ("a level past the file", ["--level", "151", "--seed", "1"],
         "level 151 is not in the level file, which has levels 1 to 150"),
        ("a bonus level past the file", ["--level", "7", "--bonus", "--seed", "1"],
         "bonus level 7 is not in the level file, which has bonus levels 1 to 6"),
        ("the placeholder level", ["--level", "0", "--seed", "1"], "level 0 is not in the level file"),
    ]

    def test_bad_input_is_refused_with_its_reason(self):
        for what, args, reason in self.CASES:
            with self.subTest(what):
                run = subprocess.run([BOT, *args], capture_output=True, text=True)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(reason, run.stderr)
                self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    BOT = sys.argv.pop(1)
    unittest.main()
