#!/usr/bin/env python3
"""The layer check on a small tree: one include pointing up, which it must name, and two
pointing down or within a layer, which it must pass; then on a small link table: one link
pointing up and one library mixing two layers, which it must name, and links down, to an
interface library and to targets that are not ours, which it must pass."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
CASES = [
    (check_layers.faults(FIXTURE), ['src/core/Up.h:4: core includes game ("game/Top.h")']),
    (check_layers.link_faults(os.path.join(FIXTURE, "links.txt")),
     ["src/ui/CMakeLists.txt: pelloria_mixed holds sources of core and ui",
      "src/core/low/CMakeLists.txt: pelloria_low (core) links pelloria_top (game)"]),
]

failed = False
for found, expected in CASES:
    if found != expected:
        print(f"expected {expected}, found {found}")
        failed = True
sys.exit(1 if failed else 0)
