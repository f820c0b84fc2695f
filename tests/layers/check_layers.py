#!/usr/bin/env python3
"""Fails when an #include "..." under src/ points from a layer to one above it, or, given the
build's link table, when a library links one of a layer above its own.

Usage: check_layers.py [SOURCE_ROOT]   (default: the repository this file sits in)
       check_layers.py --links TABLE   (the table the build writes, tests/layers/CMakeLists.txt)

Each folder is mapped to its layer by the table below; the longest matching prefix wins.
Layers of the same rank (data and analytics, ui and panels) may use each other.
tests/, tools/, bench/ and fuzz/ stand above every layer and may include anything below them,
so only src/ is read.
"""
import os
import re
import sys

# Lowest first: a layer may include its own rank and the ranks below it.
RANKS = ["platform", "core", "data analytics", "engine", "ui panels", "game", "app", "main"]
RANK_OF = {layer: rank for rank, names in enumerate(RANKS) for layer in names.split()}

# Folder or file (relative to src/) -> layer; the longest matching entry wins. The folder names
# are the project's fixed layout, so this table is where a reader learns which layer a folder
# belongs to (docs/architecture.md says what each holds).
FOLDERS = {
    "platform": "platform",
    "core": "core",
    "util": "core",
    "device": "core",
    "constants": "core",  # names and tuning constants, read from every layer
    "events": "core",  # the events the framework and the game send on the bus
    # The guide character of the screen toolkit's scripted messages; the layout keeps it in ui.
    "ui/Narrator.h": "core",
    "ui/Narrator.cpp": "core",
    "data": "data",
    "connect": "analytics",  # the analytics client
    "core/analytic": "analytics",  # the analytics manager and its trackers
    "engine": "engine",
    "ui": "ui",
    "panels": "panels",
    "game": "game",
    "ads": "game",
    "app": "app",
    "main.cpp": "main",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a path relative to src/, or None when no folder of the table holds it."""
    best = None
    for folder, layer in FOLDERS.items():
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, layer)
    return best[1] if best else None


def resolve(src, including, name):
    """The included file relative to src/: beside the including file first, then from src/."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.isfile(os.path.join(src, beside)):
        return beside
    if os.path.isfile(os.path.join(src, name)):
        return os.path.normpath(name)
    return None


def source_files(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp", ".cc", ".inl")):
                yield os.path.relpath(os.path.join(folder, name), src)


def faults(root):
    """Every up-pointing include and every file no folder of the table holds, as text lines."""
    src = os.path.join(root, "src")
    found = []
    for rel in source_files(src):
        own = layer_of(rel)
        if own is None:
            found.append(f"src/{rel}: no layer holds this folder; add it to the table")
            continue
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(src, rel, match.group(1))
                if target is None:
                    continue  # a generated or third-party header: no layer of ours
                theirs = layer_of(target)
                if theirs is not None and RANK_OF[theirs] > RANK_OF[own]:
                    found.append(f"src/{rel}:{number}: {own} includes {theirs} "
                                 f"(\"{match.group(1)}\")")
    return found


def link_faults(table):
    """Every library whose sources lie in two layers and every link from a library to one of a
    higher layer, as text lines. Each line of the table is a library, its folder, its sources
    (its folder when it has none) and the targets it links, tab-separated, paths relative to
    src/; links to targets the table does not hold (imported and generated ones) are not ours."""
    libraries = {}
    found = []
    with open(table, encoding="utf-8") as text:
        for line in text:
            if not line.strip():
                continue
            name, folder, sources, links = line.rstrip("\n").split("\t")
            layers = sorted({layer_of(source) or "none" for source in sources.split()})
            own = layers[0]
            if len(layers) > 1:
                found.append(f"src/{folder}/CMakeLists.txt: {name} holds sources of {' and '.join(layers)}")
                own = layer_of(folder) or "none"
            libraries[name] = (folder, own, links.split())
    for name, (folder, own, links) in libraries.items():
        for link in links:
            if link not in libraries or own == "none" or libraries[link][1] == "none":
                continue
            theirs = libraries[link][1]
            if RANK_OF[theirs] > RANK_OF[own]:
                found.append(f"src/{folder}/CMakeLists.txt: {name} ({own}) links {link} ({theirs})")
    return found


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--links":
        found, what = link_faults(sys.argv[2]), "links"
    else:
        root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
        if not os.path.isdir(os.path.join(root, "src")):
            print(f"{root}: no src folder", file=sys.stderr)
            return 2
        found, what = faults(root), "includes"
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} {what} point up", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
