#!/usr/bin/env python3
"""The level designer's tool: writes assets/config/levels.xml from the level descriptions.

    python3 tools/levelgen/generate_levels.py [--bot LEVELBOT] [--out FILE]
    python3 tools/levelgen/generate_levels.py --measure [--seeds 20] [--jobs 6] [--cap 60] [--bot LEVELBOT]

The descriptions are tutorial_levels.py (the levels that carry a tutorial) and designed_levels.py
(every other level and the bonus levels). A level without its own "hard" limit takes the limits
that the bot measured (a level that gives only "moves" keeps them and takes the measured hat), kept in measured_limits.py; --measure plays every level on seeds 1 to N with
room for `cap` moves and writes them back: the move limit is the moves of the win at 80 % of the
seeds, the hat limit the moves closest to 40 % within 20 to 60 %.

Before anything is written the file goes through `levelbot --check`, which reads it as the game
does; a level it refuses is printed with its reason and nothing is written. Same inputs, same
bytes.
"""

import argparse
import csv
import math
import subprocess
import sys
import tempfile
from pathlib import Path

from designed_levels import BONUS_LEVELS, LEVELS as DESIGNED_LEVELS
from level_format import level_xml, rows_of
from tutorial_levels import LEVELS as TUTORIAL_LEVELS

ROOT = Path(__file__).resolve().parents[2]
LEVEL_PATH = "assets/config/levels.xml"
LIMITS_PATH = Path(__file__).resolve().parent / "measured_limits.py"
NUM_LEVELS = 150
REGULAR_SHARE = 0.8
HAT_LOW, HAT_AIM, HAT_HIGH = 0.2, 0.4, 0.6
CI_SEEDS = 2
HEADER = ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<!-- Made by tools/levelgen/generate_levels.py. Layout: # hole, . random tile, , random size,\n"
          "     = flat pair, | upright pair, 1 2 3 colours, o sand, x X y walls, d divisible, @ immovable. -->\n")
PLACEHOLDER = dict(goals={"mama": 3}, layout="\n".join(["......"] * 6))
GAME_DEFAULTS = dict(match_size=2, max_size=3, colors=3)
NOT_DESIGN = {"moves", "hard", "tutorial", "undo"}  # limits and helps: the same board with them is the same level


class Refused(Exception):
    pass


def measured_limits():
    if not LIMITS_PATH.exists():
        return {}
    scope = {}
    exec(LIMITS_PATH.read_text(), scope)
    return scope["LIMITS"]


def levels():
    """(key, name, description) of the regular and of the bonus levels in file order; the placeholders,
    which are never played, have no name."""
    regular = [("Test", None, PLACEHOLDER)]
    for n in range(1, NUM_LEVELS + 1):
        description = TUTORIAL_LEVELS.get(n, DESIGNED_LEVELS.get(n))
        if description is None:
            raise Refused(f"level {n}: no description")
        regular.append((f"level_{n:03d}", f"level {n}", description))
    bonus = [("bonus_placeholder", None, PLACEHOLDER)]
    bonus += [(f"bonus_{z}", f"bonus level {z}", BONUS_LEVELS[z]) for z in sorted(BONUS_LEVELS)]
    refuse_copies([(name, d) for _, name, d in regular + bonus if name])
    return regular, bonus


def design(description):
    """What a player meets on the level: its board, goals and rules, however the description writes them."""
    shown = dict(GAME_DEFAULTS, **{k: v for k, v in description.items() if k not in NOT_DESIGN and v})
    for picture in ("layout", "glass"):
        if picture in shown:
            shown[picture] = rows_of(shown[picture])
    return repr(sorted(shown.items()))


def refuse_copies(named):
    """Refuses a level whose design an earlier one already has: each level is its own."""
    first, faults = {}, []
    for name, description in named:
        earlier = first.setdefault(design(description), name)
        if earlier != name:
            faults.append(f"{name}: the same design as {earlier}")
    if faults:
        raise Refused("\n".join(faults))


def with_limits(name, description, limits, room):
    """The description with its limits: its own, the measured ones, or `room` while measuring. A
    level that gives its move limit but no hat limit takes the measured hat limit."""
    if name is None or "hard" in description:
        return description
    if room:
        moves = description.get("moves", room)
        return dict(description, moves=moves, hard=moves)
    if name not in limits:
        raise Refused(f"{name}: no measured limits; run generate_levels.py --measure")
    moves, hard = limits[name]
    return dict(description, moves=description.get("moves", moves), hard=min(hard, description.get("moves", moves)))


def file_text(limits, room=0):
    regular, bonus = levels()
    parts = []
    for group in (regular, bonus):
        parts.append("\n".join(level_xml(key, with_limits(name, d, limits, room)) for key, name, d in group))
    return (HEADER + "<data>\n\t<Levels>\n" + parts[0] + "\n\t</Levels>\n\t<BonusLevels>\n" + parts[1] +
            "\n\t</BonusLevels>\n</data>\n")


def find_bot(given):
    candidates = [Path(given)] if given else [ROOT / f"build/{preset}/tools/levelbot/levelbot"
                                             for preset in ("release", "bench", "ci", "dev")]
    for bot in candidates:
        if bot.exists():
            return bot
    raise Refused("no levelbot found; build the levelbot target (or give --bot)")


def check(bot, text):
    """Refuses the text when the game or the design rules would."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "levels.xml"
        path.write_text(text)
        run = subprocess.run([str(bot), "--check", str(path)], capture_output=True, text=True)
    if run.returncode != 0:
        raise Refused((run.stdout + run.stderr).strip() or f"levelbot --check failed ({run.returncode})")


def hat_limit(name, wins, seeds):
    """The limit whose share of the seeds' wins lies nearest 40 %, within 20 to 60 % where any does."""
    def share(limit):
        return sum(1 for m in wins if m <= limit) / seeds

    def miss(limit):
        return max(HAT_LOW - share(limit), share(limit) - HAT_HIGH, 0), abs(share(limit) - HAT_AIM), limit

    hat = min(sorted(set(wins)), key=miss)
    if miss(hat)[0] > 0:
        print(f"{name}: no hat limit wins 20 to 60 % of seeds; {hat} wins {share(hat):.0%}", file=sys.stderr)
    return hat


def pick_limits(name, moves, cap, is_tutorial):
    """(move limit, hat limit) from the moves of each seed's win (None for a game not won)."""
    wins = sorted(m for m in moves if m is not None)
    if wins and wins[0] == 0:
        # Its board can make the Mama matches as it is built: the level would end before it starts.
        raise Refused(f"{name}: won before the first move on seed {moves.index(0) + 1}")
    needed = math.ceil(REGULAR_SHARE * len(moves))
    if len(wins) >= needed:
        # Also as many as the quicker win of the CI test's seeds 1 and 2, which must win one of them.
        regular = max(wins[needed - 1], min((m for m in moves[:CI_SEEDS] if m is not None), default=0))
    elif is_tutorial and wins:
        # A tutorial level is the tutorials' to design: it keeps the room it was measured with.
        print(f"{name}: the bot wins only {len(wins)} of {len(moves)} seeds; as a tutorial level it keeps {cap} moves",
              file=sys.stderr)
        regular = cap
    else:
        raise Refused(f"{name}: the bot wins only {len(wins)} of {len(moves)} seeds within {cap} moves")
    return regular, min(hat_limit(name, wins, len(moves)), regular)


def measure(bot, seeds, jobs, cap):
    """Plays every level and returns the limits of those that take measured ones."""
    text = file_text({}, room=cap)
    check(bot, text)
    with tempfile.TemporaryDirectory() as folder:
        app = Path(folder)
        (app / LEVEL_PATH).parent.mkdir(parents=True)
        (app / LEVEL_PATH).write_text(text)
        table = app / "levels.csv"
        subprocess.run([str(bot), "--all", "--seeds", str(seeds), "--jobs", str(jobs), "--app", str(app),
                        "--csv", str(table)], check=True, stderr=subprocess.DEVNULL)
        rows = list(csv.DictReader(table.open()))
    regular, bonus = levels()
    own = {name for _, name, d in regular + bonus if "hard" in d}
    tutorials = {f"level {n}" for n in TUTORIAL_LEVELS}
    limits, faults = {}, []
    for row in rows:
        name = ("bonus level " if row["list"] == "bonus" else "level ") + row["level"]
        if name in own or row["scripted"] == "1":
            continue
        moves = [None if m == "-" else int(m) for m in row["moves_by_seed"].split()]
        try:
            limits[name] = pick_limits(name, moves, cap, name in tutorials)
        except Refused as fault:
            faults.append(str(fault))
    if faults:
        raise Refused("\n".join(faults))
    return limits


def write_limits(limits):
    def order(name):
        return (name.startswith("bonus"), int(name.split()[-1]))

    lines = ['"""Move and hat limits measured by the bot; written by generate_levels.py --measure."""', "",
             "LIMITS = {"]
    lines += [f"    {name!r}: {limits[name]!r}," for name in sorted(limits, key=order)]
    LIMITS_PATH.write_text("\n".join(lines + ["}", ""]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=str(ROOT / LEVEL_PATH))
    parser.add_argument("--bot", help="the levelbot executable (default: the first one built)")
    parser.add_argument("--measure", action="store_true", help="measure the limits and write them back")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--cap", type=int, default=60, help="moves the bot may take while measuring")
    args = parser.parse_args()
    try:
        bot = find_bot(args.bot)
        limits = measure(bot, args.seeds, args.jobs, args.cap) if args.measure else measured_limits()
        text = file_text(limits)
        check(bot, text)
    except Refused as fault:
        print(f"generate_levels.py: nothing written:\n{fault}", file=sys.stderr)
        return 1
    if args.measure:
        write_limits(limits)
    Path(args.out).write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
