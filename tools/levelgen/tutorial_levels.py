"""The levels that carry a scripted tutorial, as the tutorials design them.

Each entry is a level description (see level_format.py). The designer's tool takes these as they
are; a level without "hard" gets its limits from the bot's measurement like any other level (with
"moves" alone it keeps that move limit and takes the measured hat limit).
"""

LEVELS = {
    # Merging on a board of sand with two colours; no limit, no undo.
    1: dict(tutorial=1, hard=-1, colors=2, max_size=2, undo=False, goals={"mama": 5}, layout="""
        oooooo
        oooooo
        oooooo
        oooooo
        oooooo
        oooooo
    """),
    # The Shuffle, three times: the pink pair (1, 0)-(4, 2), then the yellow pair (1, 0)-(1, 2), then
    # the pink upright (1, 3) to the pink pair the first refill stands up in column 5. No goals:
    # the script ends the level after its third move.
    2: dict(tutorial=2, hard=-1, colors=3, max_size=2, undo=False, layout="""
        3=3=21
        12=1=1
        2=21=3
        3||||2
        231211
        313132
    """),
    # The moves callout counts on this limit and goal.
    3: dict(tutorial=3, moves=25, max_size=2, goals={"mama": 5}, layout="""
        ......
        ......
        ......
        ......
        ......
        ......
        ......
    """),
    # Advice. It needs more than 4 moves made while the level still plays, so levels 5 and 6 give
    # their own move limit and take the measured hat.
    5: dict(tutorial=6, moves=8, max_size=2, goals={"mama": 2}, layout="""
        ......
        ......
        ......
        ......
        ......
        ......
    """),
    6: dict(tutorial=6, moves=8, max_size=2, goals={"mama": 2}, layout="""
        ......
        ......
        ......
        ......
        ......
        ......
        =3....
    """),
    # The undo button.
    7: dict(tutorial=4, max_size=2, goals={"mama": 2}, layout="""
        #....#
        ......
        ......
        ......
        ......
        ......
        #....#
    """),
    # The Mama-match tutorial: two 2x2 tiles, a Mama match of the two, the Kerfuffle twice and the Big
    # Bully, each worked out on the board with the scripted refills; sand keeps every other cell
    # out of the way. No goals and no undo: the script leads every move and ends the level.
    # Every step of a drawn path moves the tile as far as it is drawn: the first 2x2 comes of one
    # green stepping left beside its twin under the green pair; the pink upright that the second
    # move's push makes in column 2, and the third pushes to column 4, is the one the Big Bully
    # later pushes two cells down; row 0 and column 1 hold single tiles where it steps one cell.
    9: dict(tutorial=5, hard=-1, colors=3, max_size=3, undo=False, layout="""
        =2oooo
        =3=2oo
        o|o2|o
        o3=12o
        =3131o
        oo3=1o
        oo=13o
    """),
}
