"""Fails when a source file includes a header of a layer that its own layer may not know.

Each folder under src is a layer, built as a library of its own that links only the layers it knows
(the same table is in CMakeLists.txt, where each layer's include root holds only those folders, so that
a wrong include also fails to build). From the bottom: core (the calculator) and console (the 80 by 25
console and the contract of its terminal) know nothing else; text (number and row layout, the code
page's glyphs, the screen as text) knows core and console; terminal (the back-ends) knows console and
text; entry (typed input and its rules) knows core and text; touchstone (the files of measured loads)
knows core; files
(files written whole or not at all) knows nothing else; outcome (what the calculator shows and its
texts) knows core, console and text; commands, then view (the screen), then session (the state machine
that is pushed keys) each know what is below them; record (JSON and the tape log) knows those but the
terminal back-ends; band (a band's range, points and result files) knows core, console, entry,
touchstone, files, text, outcome and view; batch and program know every layer below them. Every file below a layer's folder counts, in subfolders too, and both forms of
an include: "layer/header.h" and <layer/header.h>; an include of anything else (the standard library,
curses) names no layer. An include that goes by the including file's folder ("../view/screen_view.h",
"./x.h", or a quoted name without its layer's folder) would reach any layer past the include roots, and
is refused as well. Usage: check_layers.py SRC
"""

import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "console": {"console"},
    "terminal": {"console", "text", "terminal"},
    "entry": {"core", "text", "entry"},
    "touchstone": {"core", "touchstone"},
    "files": {"files"},
    "text": {"core", "console", "text"},
    "outcome": {"core", "console", "text", "outcome"},
    "commands": {"core", "console", "entry", "text", "outcome", "commands"},
    "view": {"core", "console", "text", "outcome", "view"},
    "session": {"core", "console", "entry", "text", "outcome", "commands", "view", "session"},
    "record": {"core", "console", "text", "outcome", "commands", "view", "session", "record"},
    "band": {"core", "console", "entry", "touchstone", "files", "text", "outcome", "view", "band"},
    "batch": {"core", "console", "terminal", "entry", "touchstone", "files", "text", "outcome", "commands", "view", "session",
              "record", "band", "batch"},
    "program": {"core", "console", "terminal", "entry", "touchstone", "files", "text", "outcome", "commands", "view",
                "session", "record", "band", "batch", "program"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def layer_of(header):
    """The layer a header of an include belongs to, or None for one that names no layer."""
    named = header.split("/", 1)[0]
    return named if "/" in header and named in ALLOWED else None


def includes_of(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8"))


def is_relative(header, quoted):
    """An include found by the including file's folder: a "." or ".." step, or a quoted bare name."""
    steps = header.split("/")
    return "." in steps or ".." in steps or header.startswith("/") or (quoted and len(steps) == 1)


QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
ANGLED_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.MULTILINE)


def relative_includes(source_root):
    """Each include that goes by the including file's folder, as 'file: "header"'."""
    faults = []
    for path in sorted(source_root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")
        for pattern, quoted in ((QUOTED_INCLUDE, True), (ANGLED_INCLUDE, False)):
            for header in pattern.findall(text):
                if is_relative(header, quoted):
                    faults.append(f'{path.relative_to(source_root)}: "{header}"')
    return faults


def upward_includes(source_root):
    """Each include that points to a layer its file may not know, as 'file: "header"'."""
    faults = []
    for layer, allowed in ALLOWED.items():
        for path in sorted((source_root / layer).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for header in includes_of(path):
                named = layer_of(header)
                if named and named not in allowed:
                    faults.append(f'{path.relative_to(source_root)}: "{header}"')
    return faults


def module_of(name):
    """A header and its source are one module: "view/screen_view" for both of their files."""
    return name.rsplit(".", 1)[0]


def include_cycles(source_root):
    """Each cycle of modules that include one another (a header and its source together), as 'a -> b ->
    a', each cycle once, from its least module."""
    edges = {}
    for path in sorted(source_root.rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            module = module_of(path.relative_to(source_root).as_posix())
            targets = edges.setdefault(module, set())
            targets.update(module_of(header) for header in includes_of(path) if module_of(header) != module)
    cycles = set()

    def walk(start, module, path):
        for target in sorted(edges.get(module, ())):
            if target == start:
                cycles.add(" -> ".join(path + [start]))
            elif target > start and target not in path:
                walk(start, target, path + [target])

    for start in sorted(edges):
        walk(start, start, [start])
    return sorted(cycles)


def check(source_root):
    """The lines that tell what is wrong with the tree at source_root; none when the layers hold."""
    layers = {p.name for p in source_root.iterdir() if p.is_dir()}
    lines = [f"src/{name}: a folder that is no known layer" for name in sorted(layers - ALLOWED.keys())]
    lines += [f"include against the layers: {fault}" for fault in upward_includes(source_root)]
    lines += [f"relative include: {fault}" for fault in relative_includes(source_root)]
    lines += [f"modules that include each other: {cycle}" for cycle in include_cycles(source_root)]
    return lines


def main():
    lines = check(pathlib.Path(sys.argv[1]))
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
