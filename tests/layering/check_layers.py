"""Fails when a source file includes a header of a layer above its own.

The layers, from the bottom: core (the calculator) and console (the 80 by 25 console and the contract of
its terminal) know nothing else; terminal (the back-ends behind that contract) knows console; entry (typed
input and its rules) knows core and console; ui knows all. Every file below a layer's folder counts, in
subfolders too, and both forms of an include: "layer/header.h" and <layer/header.h>; an include of
anything else (the standard library, curses) names no layer. Usage: check_layers.py SRC
"""

import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "console": {"console"},
    "terminal": {"console", "terminal"},
    "entry": {"core", "console", "entry"},
    "ui": {"core", "console", "terminal", "entry", "ui"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def upward_includes(source_root):
    """Each include that points to a layer its file may not know, as 'file: "header"'."""
    faults = []
    for layer, allowed in ALLOWED.items():
        for path in sorted((source_root / layer).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                named = header.split("/", 1)[0]
                if "/" in header and named in ALLOWED and named not in allowed:
                    faults.append(f'{path.relative_to(source_root)}: "{header}"')
    return faults


def check(source_root):
    """The lines that tell what is wrong with the tree at source_root; none when the layers hold."""
    layers = {p.name for p in source_root.iterdir() if p.is_dir()}
    lines = [f"src/{name}: a folder that is no known layer" for name in sorted(layers - ALLOWED.keys())]
    lines += [f"include against the layers: {fault}" for fault in upward_includes(source_root)]
    return lines


def main():
    lines = check(pathlib.Path(sys.argv[1]))
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
