#!/usr/bin/env python3
"""Writes all generated game data: `python3 data/gen/all.py [--out DIR]` (default: data/).
`--check` writes it into a temporary folder instead and compares it byte for byte with data/."""
import argparse
import difflib
import filecmp
import importlib
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
DATA = os.path.dirname(HERE)

from files import Folder  # noqa: E402

# One module per machine or scene family; each writes only into its FOLDER under the output.
FAMILIES = [
    "crane",
    "crane_panel",
    "load_display",
    "loads",
    "crane_yard",
    "truck",
    "trailer",
    "vehicle_icons",
    "driving_hud",
    "icons",
    "mission_ui",
    "level_card",
    "missions",  # also free play: scenes/serbest.json is the serbest yard with its goal
    "forklift",
    "warehouse",
    "backhoe",
    "machines",
    "work_sites",
    "controls",
]

# Files in the families' folders that are written by hand.
HAND_WRITTEN = []


def generate(root):
    """Runs every family into `root`; returns the files written, relative to it."""
    written = []
    for name in FAMILIES:
        family = importlib.import_module(name)
        out = Folder(root, family.FOLDER)
        family.write(out)
        for rel in (os.path.relpath(p, root) for p in out.written):
            if rel in written:
                raise SystemExit(f"{rel}: written twice (by {name} and an earlier family)")
            written.append(rel)
    return written


def difference(new, old):
    """What differs between a generated file and the shipped one: a few diff lines for text."""
    if not os.path.exists(old):
        return "missing from data/"
    if filecmp.cmp(new, old, shallow=False):
        return None
    if not new.endswith(".json"):
        return "differs from what the generators write"
    with open(old, encoding="utf-8") as a, open(new, encoding="utf-8") as b:
        lines = difflib.unified_diff(a.read().splitlines(), b.read().splitlines(), "data", "generated",
                                     n=1, lineterm="")
        return "differs from what the generators write:\n    " + "\n    ".join(list(lines)[2:10])


def check():
    """Regenerates into a temporary folder; returns the files and the problems found against data/."""
    with tempfile.TemporaryDirectory() as tmp:
        written = generate(tmp)
        problems = [f"{rel}: {d}" for rel in written
                    if (d := difference(os.path.join(tmp, rel), os.path.join(DATA, rel)))]
    if not written:
        problems.append("the generators wrote nothing")
    known = set(HAND_WRITTEN) | set(written)
    for folder in sorted({os.path.dirname(rel) for rel in written}):
        for f in sorted(os.listdir(os.path.join(DATA, folder))):
            rel = os.path.join(folder, f)
            if os.path.isfile(os.path.join(DATA, rel)) and rel not in known:
                problems.append(f"{rel}: in data/ but no generator writes it "
                                "(list it in HAND_WRITTEN if it is written by hand)")
    return written, problems


def main():
    args = argparse.ArgumentParser(description=__doc__)
    args.add_argument("--out", default=DATA, help="output root (default: data/)")
    args.add_argument("--check", action="store_true", help="compare with data/, write nothing")
    opts = args.parse_args()
    if not opts.check:
        for rel in generate(opts.out):
            print(rel)
        return 0
    written, problems = check()
    for p in problems:
        print(p)
    print(f"{len(written)} generated files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
