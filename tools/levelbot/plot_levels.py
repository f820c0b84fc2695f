#!/usr/bin/env python3
"""Draws the difficulty of the levels from levelbot's table as a PNG:

    python3 tools/levelbot/plot_levels.py docs/levels.csv docs/levels.png

One column per regular level, 1 to 150, then the bonus levels after a gap, on bands that mark the
six zones: a pale bar up to the move limit, a darker bar up to the hat limit, and a black dot at
the bot's median moves of a win. Grid lines every 10 moves, labelled on the left; zone numbers on
top. Only the standard library is used.
"""

import csv
import struct
import sys
import zlib

COLUMN = 6
GAP = 3 * COLUMN
LEFT, TOP, BOTTOM = 40, 24, 16
SCALE = 6  # pixels per move
ZONE_COLOURS = [(232, 240, 255), (232, 255, 236), (255, 246, 226), (250, 232, 255), (255, 234, 234), (234, 250, 250)]
LIMIT = (150, 170, 210)
HAT = (70, 90, 160)
MEDIAN = (0, 0, 0)
GRID = (200, 200, 200)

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


def main(table, out):
    rows = list(csv.DictReader(open(table)))
    regular = [r for r in rows if r["list"] == "regular"]
    bonus = [r for r in rows if r["list"] == "bonus"]
    top = max([10] + [int(r["limit"]) for r in rows] + [float(r["median_moves"]) for r in rows])
    top = (int(top) // 10 + 1) * 10
    width = LEFT + COLUMN * len(regular) + GAP + COLUMN * len(bonus) + 8
    height = TOP + top * SCALE + BOTTOM
    canvas = Canvas(width, height)
    base = TOP + top * SCALE

    def x_of(index, is_bonus):
        return LEFT + COLUMN * (len(regular) + index) + GAP if is_bonus else LEFT + COLUMN * index

    for index, row in enumerate(regular):  # the zone bands
        zone = int(row["zone"]) - 1
        canvas.box(x_of(index, False), TOP, x_of(index, False) + COLUMN, base, ZONE_COLOURS[zone % 6])
        if index == 0 or regular[index - 1]["zone"] != row["zone"]:
            canvas.text(x_of(index, False) + 4, 6, row["zone"])
    canvas.text(x_of(0, True), 6, "b")
    for moves in range(0, top + 1, 10):  # the grid
        y = base - moves * SCALE
        canvas.box(LEFT, y, width - 8, y + 1, GRID)
        canvas.text(6, y - 5, str(moves))
    for is_bonus, group in ((False, regular), (True, bonus)):
        for index, row in enumerate(group):
            x = x_of(index, is_bonus)
            limit, hat = int(row["limit"]), int(row["hat_limit"])
            canvas.box(x + 1, base - limit * SCALE, x + COLUMN - 1, base, LIMIT)
            canvas.box(x + 1, base - hat * SCALE, x + COLUMN - 1, base, HAT)
            if row["scripted"] != "1":
                y = base - int(float(row["median_moves"]) * SCALE)
                canvas.box(x + 1, y - 2, x + COLUMN - 1, y + 2, MEDIAN)
    with open(out, "wb") as file:
        file.write(canvas.png())


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: plot_levels.py TABLE.csv OUT.png")
    main(sys.argv[1], sys.argv[2])
