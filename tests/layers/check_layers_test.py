#!/usr/bin/env python3
"""The layer check on a small tree: one include pointing up, which it must name, and two
pointing down or within a layer, which it must pass."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
EXPECTED = ['src/core/Up.h:4: core includes game ("game/Top.h")']

found = check_layers.faults(FIXTURE)
if found != EXPECTED:
    print(f"expected {EXPECTED}, found {found}")
    sys.exit(1)
