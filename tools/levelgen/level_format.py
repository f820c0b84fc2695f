"""Turns one readable level description into its XML text for assets/config/levels.xml.

A description is a dict:
    layout     rows of layout characters, top row first (a text with one row per line)
    glass      the same picture of the glass: "s" strength 1, "S" strength 2 (optional)
    tiles      specific tiles: dicts of their attributes, written in the given order (optional)
    goals      {"score": n, "mama": n, "min_tile": n, "glass": True, "walls": True,
                "toxins": True, "immovables": True}; none at all is a level without goals
    moves      the move limit; absent means no limit
    hard       the hat mode's move limit; absent means the same as moves
    tutorial   the scripted tutorial's id (optional)
    match_size, colors, max_size   the level's match size, tile colours and largest tile size
    undo       False hides the undo button
"""

FIELDS = [("tutorial", "FUELevelID"), ("moves", "_nMovesAllowed"), ("hard", "_nNumHardMovesAllowed"),
          ("match_size", "_nMatchSize"), ("colors", "_nTileColors"), ("max_size", "_nMaxTileSize"),
          ("undo", "_nDoShowUndoButton")]
GOALS = [("score", "_nScore"), ("mama", "_nMamaMatches"), ("min_tile", "_nMinTileScore"),
         ("glass", "doClearGlass"), ("walls", "doClearWalls"), ("toxins", "doClearToxins"),
         ("immovables", "doClearImmovableTiles")]
COUNTED_GOALS = {"score", "mama", "min_tile"}


def rows_of(picture):
    """The rows of a picture given as one text (blank lines and surrounding spaces dropped)."""
    return [line.strip() for line in picture.strip().splitlines() if line.strip()]


def fixed_first(layout, tiles=()):
    """The layout's fixed colours ("1", "=1", "|1") as specific tiles, which the game places before
    any random tile, so that the random ones can take colours that do not match them; the layout
    keeps "_" in their cells. Gives the description's "layout" and "tiles"."""
    rows = rows_of(layout)
    cells = [list(row) for row in rows]
    placed = list(tiles)

    def place(col, row, color, cells_taken, **shape):
        placed.append(dict(col=col, row=row, color=int(color), **shape))
        for c, r in cells_taken:
            cells[r][c] = "_"

    for row, line in enumerate(rows):
        for col, character in enumerate(line):
            below = rows[row + 1][col] if row + 1 < len(rows) else ""
            if character == "=" and line[col + 1:col + 2] in ("1", "2", "3"):
                place(col, row, line[col + 1], [(col, row), (col + 1, row)], size=2)
            elif character == "|" and below in ("1", "2", "3"):
                place(col, row, below, [(col, row), (col, row + 1)], size=2, isVertical=1)
            elif character in "123" and cells[row][col] != "_":
                place(col, row, character, [(col, row)], size=1)
    return dict(layout="\n".join("".join(row) for row in cells), tiles=placed)


def grid_text(rows, indent="\t\t\t"):
    return "\n" + "".join(indent + row + "\n" for row in rows) + indent


def field_text(value):
    return int(value) if isinstance(value, bool) else value


def level_xml(key, description, indent="\t\t"):
    out = [indent + "<Level>", f"{indent}\t<_sKey>{key}</_sKey>"]
    for name, element in FIELDS:
        if name in description:
            out.append(f"{indent}\t<{element}>{field_text(description[name])}</{element}>")
    goals = description.get("goals", {})
    if goals:
        out.append(indent + "\t<GoalCriteria>")
        for name, element in GOALS:
            if name not in goals:
                continue
            if name in COUNTED_GOALS:
                out.append(f"{indent}\t\t<{element}>{goals[name]}</{element}>")
            elif goals[name]:
                out.append(f"{indent}\t\t<{element}/>")
        out.append(indent + "\t</GoalCriteria>")
    out.append(f'{indent}\t<_gLayout type="GridArray">{grid_text(rows_of(description["layout"]))}</_gLayout>')
    if description.get("glass"):
        out.append(f"{indent}\t<_gGlassSpaces>{grid_text(rows_of(description['glass']))}</_gGlassSpaces>")
    if description.get("tiles"):
        out.append(indent + "\t<SpecificTiles>")
        for attributes in description["tiles"]:
            text = " ".join(f'{k}="{v}"' for k, v in attributes.items())
            out.append(f"{indent}\t\t<Tile {text}/>")
        out.append(indent + "\t</SpecificTiles>")
    out.append(indent + "</Level>")
    return "\n".join(out)
