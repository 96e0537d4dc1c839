"""Fails when a source file includes a header of a layer above its own.

The layers, from the bottom: core (the calculator) and console (the 80 by 25 console and the contract of
its terminal) know nothing else; terminal (the back-ends behind that contract) knows console; entry (typed
input and its rules) knows core and console; ui knows all. Usage: check_layers.py SRC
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

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def upward_includes(source_root):
    """Each include that points to a layer its file may not know, as 'file: "header"'."""
    faults = []
    for layer, allowed in ALLOWED.items():
        for path in sorted((source_root / layer).glob("*.[ch]*")):
            for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if header.split("/", 1)[0] not in allowed:
                    faults.append(f'{path.relative_to(source_root)}: "{header}"')
    return faults


def main():
    source_root = pathlib.Path(sys.argv[1])
    layers = {p.name for p in source_root.iterdir() if p.is_dir()}
    unknown = sorted(layers - ALLOWED.keys())
    faults = upward_includes(source_root)
    for name in unknown:
        print(f"src/{name}: a folder that is no known layer")
    for fault in faults:
        print(f"include against the layers: {fault}")
    return 1 if unknown or faults else 0


if __name__ == "__main__":
    sys.exit(main())
