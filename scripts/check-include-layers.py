#!/usr/bin/env python3
"""Checks that no source folder includes a header of a folder above it.

The layers, from the top: app -> tools -> link -> message -> platform. A file
may include headers of its own folder and of the folders below it; data/
(the shipped data and its generators) may be included by any layer and
includes nothing of theirs; tests/ and bench/ may include anything.

Usage: scripts/check-include-layers.py [source root]   (exit status 1 on an arrow upwards)
"""

import pathlib
import re
import sys

LAYERS = ["platform", "message", "link", "tools", "app"]
FREE = {"tests", "bench"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def rank(folder):
    """The layer's height from the bottom, None for a folder that is no layer."""
    return LAYERS.index(folder) if folder in LAYERS else None


def check(root):
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root)
        folder = relative.parts[0]
        if len(relative.parts) < 2 or folder in FREE or folder.startswith(".") or folder.startswith("build"):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            if "/" not in included:
                continue  # beside the file itself (generated .moc and the like)
            target = included.split("/")[0]
            line = text.count("\n", 0, match.start()) + 1
            where = f"{relative}:{line}: includes \"{included}\""
            if target == folder:
                continue
            if folder == "data":
                problems.append(f"{where}: data/ includes no layer")
            elif target == "data":
                continue
            elif target in FREE:
                problems.append(f"{where}: program code includes {target}/")
            elif rank(folder) is None or rank(target) is None:
                problems.append(f"{where}: {target}/ is not a known layer")
            elif rank(target) > rank(folder):
                problems.append(f"{where}: {folder}/ is below {target}/")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) point upwards or outside the layers")
        return 1
    print("include layers: app -> tools -> link -> message -> platform, no arrow upwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
