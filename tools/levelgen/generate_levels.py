#!/usr/bin/env python3
"""Writes assets/config/levels.xml: the placeholder "Test", levels 1 to 150 and the bonus list
(a placeholder and one level per zone).

These are stand-in levels so that the game starts and every zone plays differently; the
designed levels replace them. The same seed always gives the same file:

    python3 tools/levelgen/generate_levels.py [output]
"""

import random
import sys
from pathlib import Path

from level_format import level_xml
from tutorial_levels import LEVELS as TUTORIAL_LEVELS

ZONE_STARTS = [1, 28, 53, 78, 101, 126, 151]
NUM_ZONES = 6
SEED = 4711

# Hole patterns, drawn on the left half and mirrored so every board is symmetric.
SHAPES = ["full", "corners", "notches", "centre", "waist", "steps"]


def zone_of(level):
    return max(z for z in range(NUM_ZONES) if level >= ZONE_STARTS[z])


def holes(shape, cols, rows):
    cut = set()
    if shape == "corners":
        cut |= {(0, 0), (0, rows - 1)}
    elif shape == "notches":
        cut |= {(0, rows // 2), (0, rows // 2 - 1)}
    elif shape == "centre":
        mid = cols // 2 - 1
        cut |= {(mid, rows // 2), (mid, rows // 2 - 1)}
    elif shape == "waist":
        cut |= {(0, r) for r in range(2, rows - 2)}
    elif shape == "steps":
        cut |= {(0, 0), (1, 0), (0, 1), (0, rows - 1)}
    # Mirror onto the right half.
    return cut | {(cols - 1 - c, r) for c, r in cut}


class Board:
    def __init__(self, cols, rows, shape):
        self.cols, self.rows = cols, rows
        self.cells = [["." for _ in range(cols)] for _ in range(rows)]
        self.glass = [["." for _ in range(cols)] for _ in range(rows)]
        for c, r in holes(shape, cols, rows):
            self.cells[r][c] = "#"

    def free(self, c, r):
        return 0 <= c < self.cols and 0 <= r < self.rows and self.cells[r][c] == "."

    def free_cells(self, rand, inner=False):
        cells = [(c, r) for r in range(self.rows) for c in range(self.cols) if self.free(c, r)]
        if inner:
            cells = [(c, r) for c, r in cells if 0 < c < self.cols - 1 and 0 < r < self.rows - 1]
        rand.shuffle(cells)
        return cells

    def scatter(self, rand, marks, count, inner=False):
        placed = []
        for c, r in self.free_cells(rand, inner)[:count]:
            self.cells[r][c] = rand.choice(marks)
            placed.append((c, r))
        return placed

    def pairs(self, rand, count):
        """Two-cell tiles of a given colour: '=' or '|' followed by the colour digit."""
        made = 0
        for c, r in self.free_cells(rand):
            if made == count:
                break
            flat = rand.random() < 0.5
            nc, nr = (c + 1, r) if flat else (c, r + 1)
            if self.free(nc, nr):
                self.cells[r][c] = "=" if flat else "|"
                self.cells[nr][nc] = str(rand.randint(1, 3))
                made += 1

    def cover_with_glass(self, rand, share, strong):
        playable = [(c, r) for r in range(self.rows) for c in range(self.cols) if self.cells[r][c] != "#"]
        rand.shuffle(playable)
        chosen = playable[: max(1, int(len(playable) * share))]
        for c, r in chosen:
            self.glass[r][c] = "S" if rand.random() < strong else "s"

    def has_glass(self):
        return any("s" in line or "S" in line for line in self.glass)


def glass_picture(board):
    return "\n".join("".join(line) for line in board.glass) if board.has_glass() else None


def placeholder(key):
    return level_xml(key, dict(goals={"mama": 3}, layout="\n".join(["......"] * 6)))


def regular(level, rand):
    zone = zone_of(level)
    step = (level - ZONE_STARTS[zone]) / (ZONE_STARTS[zone + 1] - ZONE_STARTS[zone])  # 0 to 1 within the zone
    cols = rand.choice([6, 6, 7] if zone < 2 else [6, 7, 7, 8] if zone < 4 else [7, 8])
    rows = rand.choice([6, 7]) if zone < 2 else rand.choice([6, 7, 8])
    shape = rand.choice(SHAPES[:2] if zone == 0 else SHAPES)
    board = Board(cols, rows, shape)

    goals = {"mama": 2 + zone // 2 + int(step * 3) + rand.randint(0, 1)}
    tiles = []
    extra_moves = 0
    if zone >= 1 and rand.random() < 0.5:
        board.cover_with_glass(rand, 0.2 + 0.15 * step, 0.1 * zone)
        goals["glass"] = True
        extra_moves += 4
    if zone >= 2 and rand.random() < 0.5:
        board.scatter(rand, ["x", "x", "X"] if zone < 4 else ["x", "X", "y"], 2 + zone, inner=True)
        goals["walls"] = True
        extra_moves += 3
    if zone >= 3 and rand.random() < 0.4:
        for c, r in board.free_cells(rand)[: 1 + zone // 2]:
            tiles.append({"col": c, "row": r, "color": -1, "size": 1, "numToxins": rand.randint(1, 2)})
            board.cells[r][c] = "_"  # taken by the specific tile
        goals["toxins"] = True
        extra_moves += 4
    if zone >= 4 and rand.random() < 0.35:
        board.scatter(rand, ["@"], 2 + zone // 2, inner=True)
        goals["immovables"] = True
        extra_moves += 4
    if zone >= 3 and rand.random() < 0.3:
        board.scatter(rand, ["d"], 2)
    if rand.random() < 0.3:
        board.pairs(rand, 1 + zone // 2)
    if rand.random() < 0.25:
        board.scatter(rand, [","], 3)

    moves = 16 + 2 * zone + int(step * 4) + extra_moves + rand.randint(-2, 2)
    description = dict(moves=moves, hard=max(1, int(moves * 0.7)), goals=goals,
                       layout="\n".join("".join(line) for line in board.cells), glass=glass_picture(board),
                       tiles=tiles)
    if level <= 8:
        description["max_size"] = 2
    elif zone >= 4 and cols >= 8 and rand.random() < 0.3:
        description["max_size"] = 4
    return description


def bonus(zone, rand):
    # A bonus level plays like the last levels of its zone, with a little more room.
    return level_xml(f"bonus_{zone + 1}", regular(ZONE_STARTS[zone + 1] - 1, rand))


def main():
    rand = random.Random(SEED)
    levels = [placeholder("Test")]
    for n in range(1, 151):
        # Stand-ins draw for every level after 2, so the tutorial levels keep the draws in step.
        description = regular(n, rand) if n > 2 else None
        levels.append(level_xml(f"level_{n:03d}", TUTORIAL_LEVELS.get(n, description)))
    bonuses = [placeholder("bonus_placeholder")] + [bonus(z, rand) for z in range(NUM_ZONES)]
    text = ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<!-- Made by tools/levelgen/generate_levels.py. Layout: # hole, . random tile, , random size,\n"
            "     = flat pair, | upright pair, 1 2 3 colours, o sand, x X y walls, d divisible, @ immovable. -->\n"
            "<data>\n\t<Levels>\n" + "\n".join(levels) + "\n\t</Levels>\n\t<BonusLevels>\n" +
            "\n".join(bonuses) + "\n\t</BonusLevels>\n</data>\n")
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets/config/levels.xml"
    out.write_text(text)


if __name__ == "__main__":
    main()
