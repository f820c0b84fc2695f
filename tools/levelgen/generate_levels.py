#!/usr/bin/env python3
"""The level designer's tool: writes assets/config/levels.xml from the level descriptions.

    python3 tools/levelgen/generate_levels.py [--bot LEVELBOT] [--out FILE]
    python3 tools/levelgen/generate_levels.py --measure [--person-seeds 40] [--strong-seeds 20] [--jobs 6]
                                              [--cap 80] [--bot LEVELBOT]

The descriptions are tutorial_levels.py (the levels that carry a tutorial) and designed_levels.py
(every other level and the bonus levels). A level without its own "hard" limit takes the limits
measured by levelbot's two players (a level that gives only "moves" keeps them and takes the
measured hat), kept in measured_limits.py. --measure plays every level with room for `cap` moves,
the person on seeds 1 to 40 and the strong player on seeds 1 to 20 (the two at once, each over
`jobs` worker processes), and writes them back: the move limit is the fewest moves within which
the person wins its zone's target share of seeds and the strong player 95 %, the hat limit the
strong player's moves closest to 40 % within 20 to 60 %. A level either player cannot win that
often, or whose limit would be more than 2.5 times the strong player's median moves, is refused
with its rates: its design must change.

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
STRONG_SHARE = 0.95
HAT_LOW, HAT_AIM, HAT_HIGH = 0.2, 0.4, 0.6
STRETCH = 2.5  # a limit longer than this many times the strong player's median moves is no puzzle
STRONG_CI_SEEDS = 2  # the CI test plays the strong player on seeds 1 and 2 of every level
PERSON_CI_SEEDS = 4  # and the person on seeds 1 to 4 of every zone-1 level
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
                                             for preset in ("release", "bench", "ci-optimised", "ci", "dev")]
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


def percent(rate):
    return f"{round(rate * 100)} %"


def share(wins, limit, seeds):
    return sum(1 for m in wins if m <= limit) / seeds


def hat_limit(name, wins, seeds):
    """The limit whose share of the seeds' wins lies nearest 40 %, within 20 to 60 % where any does."""
    def miss(limit):
        won = share(wins, limit, seeds)
        return max(HAT_LOW - won, won - HAT_HIGH, 0), abs(won - HAT_AIM), limit

    hat = min(sorted(set(wins)), key=miss)
    if miss(hat)[0] > 0:
        print(f"{name}: no hat limit wins 20 to 60 % of seeds; {hat} wins {percent(share(wins, hat, seeds))}",
              file=sys.stderr)
    return hat


def quickest_win(moves, seeds):
    return min((m for m in moves[:seeds] if m is not None), default=0)


def fewest_moves_for(wins, seeds, target):
    """The fewest moves within which `target` of the seeds are won, or None where too few are."""
    needed = math.ceil(target * seeds - 1e-9)
    return wins[needed - 1] if len(wins) >= needed else None


def median(sorted_values):
    half = len(sorted_values) // 2
    return sorted_values[half] if len(sorted_values) % 2 else (sorted_values[half - 1] + sorted_values[half]) / 2


def pick_limits(name, strong, person, target, cap, is_tutorial, person_ci=False):
    """(move limit, hat limit) from the moves of each seed's win (None for a game not won) of the
    strong player and of the person, who must win `target` of its seeds."""
    strong_wins = sorted(m for m in strong if m is not None)
    person_wins = sorted(m for m in person if m is not None)
    for moves in (strong, person):
        if 0 in moves:
            # Its board made the Mama matches as it was built: the level would end before it starts.
            raise Refused(f"{name}: won before the first move on seed {moves.index(0) + 1}")
    by_strong = fewest_moves_for(strong_wins, len(strong), STRONG_SHARE)
    by_person = fewest_moves_for(person_wins, len(person), target)
    misses = [f"the {who} wins {percent(len(wins) / len(moves))} within {cap} moves, below {percent(bar)}"
              for who, wins, moves, bar, limit in (("strong player", strong_wins, strong, STRONG_SHARE, by_strong),
                                                   ("person", person_wins, person, target, by_person))
              if limit is None]
    if misses and is_tutorial and strong_wins:
        # A tutorial level is the tutorials' to design: it keeps the room it was measured with.
        print(f"{name}: {'; '.join(misses)}; as a tutorial level it keeps {cap} moves", file=sys.stderr)
        regular = cap
    elif misses:
        raise Refused(f"{name}: {'; '.join(misses)}")
    else:
        # Also room for the quicker win of the CI test's seeds, which must win one of them.
        regular = max(by_strong, by_person, quickest_win(strong, STRONG_CI_SEEDS),
                      quickest_win(person, PERSON_CI_SEEDS) if person_ci else 0)
        stretch = STRETCH * median(strong_wins)
        if regular > stretch and not is_tutorial:
            raise Refused(f"{name}: its limit of {regular} moves (the person wins {percent(share(person_wins, regular, len(person)))}) "
                          f"is more than {STRETCH} times the strong player's median {median(strong_wins):g}: "
                          "change the design")
    return regular, min(hat_limit(name, strong_wins, len(strong)), regular)


def play_all(bot, app, seeds_by_player, jobs):
    """levelbot's table of each player on every level, as rows; the players play at the same time,
    each over `jobs` workers."""
    runs = {}
    for player, seeds in seeds_by_player.items():
        table = app / f"levels-{player}.csv"
        runs[player] = table, subprocess.Popen([str(bot), "--all", "--player", player, "--seeds", str(seeds),
                                                "--jobs", str(jobs), "--app", str(app), "--csv", str(table)],
                                               stderr=subprocess.DEVNULL)
    rows = {}
    for player, (table, run) in runs.items():
        if run.wait() != 0:
            raise subprocess.CalledProcessError(run.returncode, run.args)
        rows[player] = list(csv.DictReader(table.open()))
    return rows


def moves_of(row):
    return [None if m == "-" else int(m) for m in row["moves_by_seed"].split()]


def measure(bot, person_seeds, strong_seeds, jobs, cap):
    """Plays every level and returns the limits of those that take measured ones."""
    text = file_text({}, room=cap)
    check(bot, text)
    with tempfile.TemporaryDirectory() as folder:
        app = Path(folder)
        (app / LEVEL_PATH).parent.mkdir(parents=True)
        (app / LEVEL_PATH).write_text(text)
        rows = play_all(bot, app, {"strong": strong_seeds, "person": person_seeds}, jobs)
    regular, bonus = levels()
    own = {name for _, name, d in regular + bonus if "hard" in d}
    tutorials = {f"level {n}" for n in TUTORIAL_LEVELS}
    limits, faults = {}, []
    for strong, person in zip(rows["strong"], rows["person"]):
        name = ("bonus level " if strong["list"] == "bonus" else "level ") + strong["level"]
        if name in own or strong["scripted"] == "1":
            continue
        try:
            limits[name] = pick_limits(name, moves_of(strong), moves_of(person), float(person["target"]), cap,
                                       name in tutorials, person_ci=person["list"] == "regular" and person["zone"] == "1")
        except Refused as fault:
            faults.append(str(fault))
    if faults:
        raise Refused("\n".join(faults))
    return limits


def write_limits(limits):
    def order(name):
        return (name.startswith("bonus"), int(name.split()[-1]))

    lines = ['"""Move and hat limits measured by levelbot\'s two players; written by generate_levels.py --measure."""', "",
             "LIMITS = {"]
    lines += [f"    {name!r}: {limits[name]!r}," for name in sorted(limits, key=order)]
    LIMITS_PATH.write_text("\n".join(lines + ["}", ""]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=str(ROOT / LEVEL_PATH))
    parser.add_argument("--bot", help="the levelbot executable (default: the first one built)")
    parser.add_argument("--measure", action="store_true", help="measure the limits and write them back")
    parser.add_argument("--person-seeds", type=int, default=40)
    parser.add_argument("--strong-seeds", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=6, help="worker processes of each player while measuring")
    parser.add_argument("--cap", type=int, default=80, help="moves a player may take while measuring")
    args = parser.parse_args()
    try:
        bot = find_bot(args.bot)
        limits = (measure(bot, args.person_seeds, args.strong_seeds, args.jobs, args.cap) if args.measure
                  else measured_limits())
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
