#!/usr/bin/env python3
"""Writes docs/levels.md and docs/levels.png from levelbot's tables of its two players:

    levelbot --all --player person --seeds 40 --csv docs/levels-person.csv
    levelbot --all --player strong --seeds 20 --csv docs/levels-strong.csv
    python3 tools/levelbot/levels_page.py docs/levels-person.csv docs/levels-strong.csv docs/levels.png docs/levels.md

The picture has one column per regular level, 1 to 150, then the bonus levels after a gap, on
bands that mark the six zones. Above, in moves: a pale bar up to the move limit, a darker bar up
to the hat limit, a black mark at the strong player's median moves of a win and a red mark at the
person's. Below, in per cent: a red bar up to the person's win rate within the limit, a black
mark at the strong player's, and the person's target curve as a green line. Grid lines every 10
moves and every 25 %, labelled on the left; zone numbers on top. Only the standard library is used.
"""

import csv
import statistics
import struct
import sys
import zlib

COLUMN = 6
GAP = 3 * COLUMN
LEFT, TOP, BOTTOM = 40, 24, 16
SCALE = 6  # pixels per move
RATE_HEIGHT = 200  # pixels for 0 to 100 %
PANEL_GAP = 24
ZONE_COLOURS = [(232, 240, 255), (232, 255, 236), (255, 246, 226), (250, 232, 255), (255, 234, 234), (234, 250, 250)]
LIMIT = (150, 170, 210)
HAT = (70, 90, 160)
STRONG = (0, 0, 0)
PERSON = (220, 40, 40)
PERSON_BAR = (240, 150, 150)
TARGET = (0, 150, 60)
GRID = (200, 200, 200)
HAT_LOW, HAT_HIGH = 0.2, 0.6  # the strong player's share of hats, as levelbot's report holds it

# 3 x 5 digits, one row of three bits per line.
DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "b": ["100", "100", "111", "101", "111"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(255, 255, 255)] * width for _ in range(height)]

    def box(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.pixels[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = colour

    def text(self, x, y, text, size=2):
        for char in text:
            for r, bits in enumerate(DIGITS[char]):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        self.box(x + c * size, y + r * size, x + (c + 1) * size, y + (r + 1) * size, (60, 60, 60))
            x += 4 * size

    def png(self):
        raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def joined(person_table, strong_table):
    """One record per level: the level's own columns, then each player's results under its prefix."""
    person = list(csv.DictReader(open(person_table)))
    strong = list(csv.DictReader(open(strong_table)))
    if [(p["list"], p["level"]) for p in person] != [(s["list"], s["level"]) for s in strong]:
        sys.exit("levels_page.py: the two tables are not of the same levels")
    results = ("target", "win_rate", "hat_win_rate", "median_moves", "hat_median_moves")
    levels = []
    for p, s in zip(person, strong):
        level = {k: v for k, v in p.items() if k not in results and k not in ("player", "moves_by_seed")}
        level.update({f"person_{k}": float(p[k]) for k in results})
        level.update({f"strong_{k}": float(s[k]) for k in results})
        level["scripted"] = p["scripted"] == "1"
        levels.append(level)
    return levels


def plot(levels, out):
    regular = [r for r in levels if r["list"] == "regular"]
    bonus = [r for r in levels if r["list"] == "bonus"]
    top = max([10] + [int(r["limit"]) for r in levels] + [r["person_median_moves"] for r in levels])
    top = (int(top) // 10 + 1) * 10
    width = LEFT + COLUMN * len(regular) + GAP + COLUMN * len(bonus) + 8
    moves_base = TOP + top * SCALE
    rate_top = moves_base + PANEL_GAP
    rate_base = rate_top + RATE_HEIGHT
    canvas = Canvas(width, rate_base + BOTTOM)

    def x_of(index, is_bonus):
        return LEFT + COLUMN * (len(regular) + index) + GAP if is_bonus else LEFT + COLUMN * index

    def rate_y(rate):
        return rate_base - int(round(rate * RATE_HEIGHT))

    for index, row in enumerate(regular):  # the zone bands of both panels
        x = x_of(index, False)
        colour = ZONE_COLOURS[(int(row["zone"]) - 1) % 6]
        canvas.box(x, TOP, x + COLUMN, moves_base, colour)
        canvas.box(x, rate_top, x + COLUMN, rate_base, colour)
        if index == 0 or regular[index - 1]["zone"] != row["zone"]:
            canvas.text(x + 4, 6, row["zone"])
    canvas.text(x_of(0, True), 6, "b")
    for moves in range(0, top + 1, 10):
        y = moves_base - moves * SCALE
        canvas.box(LEFT, y, width - 8, y + 1, GRID)
        canvas.text(6, y - 5, str(moves))
    for percent in range(0, 101, 25):
        y = rate_y(percent / 100)
        canvas.box(LEFT, y, width - 8, y + 1, GRID)
        canvas.text(6, y - 5, str(percent))
    for is_bonus, group in ((False, regular), (True, bonus)):
        for index, row in enumerate(group):
            x = x_of(index, is_bonus)
            limit, hat = int(row["limit"]), int(row["hat_limit"])
            canvas.box(x + 1, moves_base - limit * SCALE, x + COLUMN - 1, moves_base, LIMIT)
            canvas.box(x + 1, moves_base - hat * SCALE, x + COLUMN - 1, moves_base, HAT)
            if not row["scripted"]:
                for who, colour in (("strong", STRONG), ("person", PERSON)):
                    y = moves_base - int(row[f"{who}_median_moves"] * SCALE)
                    canvas.box(x + 1, y - 1, x + COLUMN - 1, y + 2, colour)
                canvas.box(x + 1, rate_y(row["person_win_rate"]), x + COLUMN - 1, rate_base, PERSON_BAR)
                y = rate_y(row["strong_win_rate"])
                canvas.box(x + 1, y - 1, x + COLUMN - 1, y + 2, STRONG)
            canvas.box(x, rate_y(row["person_target"]) - 1, x + COLUMN, rate_y(row["person_target"]) + 1, TARGET)
    with open(out, "wb") as file:
        file.write(canvas.png())


def percent(rate):
    return f"{round(rate * 100)} %"


def number(value):
    return f"{value:g}"


def zone_name(level):
    return "bonus" if level["list"] == "bonus" else level["zone"]


def shortfalls(levels):
    found = []
    for r in levels:
        if r["scripted"]:
            continue
        name = ("bonus level " if r["list"] == "bonus" else "level ") + r["level"]
        for who in ("person", "strong player"):
            rate, target = r[f"{who.split()[0]}_win_rate"], r[f"{who.split()[0]}_target"]
            if rate < target:
                found.append(f"{name}: the {who} wins {percent(rate)} within the limit, below {percent(target)}")
        if int(r["limit"]) > 0 and not HAT_LOW <= r["strong_hat_win_rate"] <= HAT_HIGH:
            found.append(f"{name}: the strong player wins {percent(r['strong_hat_win_rate'])} of its hats, "
                         "outside 20 to 60 %")
    return found


def zone_table(levels):
    lines = ["| zone | levels | person's target | person's win rate: mean | lowest | highest "
             "| strong player's lowest | strong player's hats: mean |",
             "|---|---|---|---|---|---|---|---|"]
    played = [r for r in levels if not r["scripted"]]
    for zone in [str(z) for z in range(1, 7)] + ["bonus"]:
        rows = [r for r in played if zone_name(r) == zone]
        if not rows:
            continue
        rates = [r["person_win_rate"] for r in rows]
        names = [int(r["level"]) for r in rows]
        span = f"{min(names)} to {max(names)}" if zone != "bonus" else f"b{min(names)} to b{max(names)}"
        targets = sorted({percent(r["person_target"]) for r in rows})
        lines.append(f"| {zone} | {span} | {', '.join(targets)} | {percent(statistics.mean(rates))} | "
                     f"{percent(min(rates))} | {percent(max(rates))} | "
                     f"{percent(min(r['strong_win_rate'] for r in rows))} | "
                     f"{percent(statistics.mean(r['strong_hat_win_rate'] for r in rows))} |")
    return lines


def page(levels, person_seeds, strong_seeds, picture):
    out = ["# The shipped levels", "",
           f"Made from assets/config/levels.xml by `levelbot --all --player person --seeds {person_seeds}`, "
           f"`levelbot --all --player strong --seeds {strong_seeds}` and `tools/levelbot/levels_page.py` (see "
           "docs/levels-design.md for how the levels, their limits and the two players are made). Each player plays "
           "every level until its goals are met; a game's moves answer for both limits, since neither the rules nor "
           "a player's choices depend on the limit. Levels that only their tutorial's script ends are marked "
           "\"scripted\" and not played.", ""]
    out += zone_table(levels)
    missed = shortfalls(levels)
    played = sum(1 for r in levels if not r["scripted"])
    out += ["", f"- {played - len({m.split(':')[0] for m in missed})} of {played} played levels meet every aim: the "
            "person wins its zone's target share within the limit, the strong player at least 95 % and its hat "
            "20 to 60 %.", "", f"![difficulty across the levels]({picture})", "",
            "One column per level, 1 to 150 on the six zone bands, then the bonus levels (\"b\"). Above, in moves: "
            "the pale bar is the move limit, the dark bar the hat limit, the black mark the strong player's median "
            "moves of a win within the limit and the red mark the person's. Below, in per cent: the red bar is the "
            "person's win rate within the limit, the black mark the strong player's, the green line the person's "
            "target.", ""]
    if missed:
        out += ["Outside the aims:", ""] + [f"- {m}" for m in missed] + [""]
    out += ["| level | zone | board | elements | goals | limit | hat limit | person's target | person wins "
            "| person's median | strong wins | strong hats | strong median |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in levels:
        name = ("bonus " if r["list"] == "bonus" else "") + r["level"]
        limit = r["limit"] if int(r["limit"]) > 0 else "none"
        hat = r["hat_limit"] if int(r["limit"]) > 0 else "none"
        cells = [name, r["zone"], f"{r['cols']} x {r['rows']}", r["elements"], r["goals"] or "none", limit, hat]
        if r["scripted"]:
            cells += ["", "scripted", "", "scripted", "", ""]
        else:
            cells += [percent(r["person_target"]), percent(r["person_win_rate"]), number(r["person_median_moves"]),
                      percent(r["strong_win_rate"]), percent(r["strong_hat_win_rate"]),
                      number(r["strong_median_moves"])]
        out.append("| " + " | ".join(cells) + " |")
    return "\n".join(out) + "\n"


def seeds_of(table):
    row = next(csv.DictReader(open(table)))
    return len(row["moves_by_seed"].split())


def main(person_table, strong_table, picture, doc):
    levels = joined(person_table, strong_table)
    plot(levels, picture)
    with open(doc, "w") as file:
        file.write(page(levels, seeds_of(person_table), seeds_of(strong_table), picture.rsplit("/", 1)[-1]))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: levels_page.py PERSON.csv STRONG.csv OUT.png OUT.md")
    main(*sys.argv[1:])
