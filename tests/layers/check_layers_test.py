#!/usr/bin/env python3
"""The layer check on small fixtures.

Usage: check_layers_test.py includes|links
  includes: a tree with one include pointing up, which the check must name, and two pointing
            down or within a layer, which it must pass;
  links:    a link table with one link pointing up and one library mixing two layers, which
            the check must name, and links down, to an interface library and to targets that
            are not ours, which it must pass.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
CASES = {
    "includes": (lambda: check_layers.faults(FIXTURE),
                 ['src/core/Up.h:4: core includes game ("game/Top.h")']),
    "links": (lambda: check_layers.link_faults(os.path.join(FIXTURE, "links.txt")),
              ["src/ui/CMakeLists.txt: pelloria_mixed holds sources of core and ui",
               "src/core/low/CMakeLists.txt: pelloria_low (core) links pelloria_top (game)"]),
}

if len(sys.argv) != 2 or sys.argv[1] not in CASES:
    print(__doc__, file=sys.stderr)
    sys.exit(2)
check, expected = CASES[sys.argv[1]]
found = check()
if found != expected:
    print(f"expected {expected}, found {found}")
    sys.exit(1)
