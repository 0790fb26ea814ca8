#!/usr/bin/env python3
"""Fails when a built object of a folder read a header of a folder it may not use.

What the compiler read: the dependency list it wrote for each object (kept by Ninja, "ninja -t
deps", or the object's .d file beside it) names every file the compile opened, whatever option,
response file, forced include or search prefix brought it in. Each file of the tree in it is judged
by the folder of the table that holds it (the deepest; a symbolic link counts where it points),
one under a tests/ folder as test code, and a header of Qt's as Qt, which no engine folder may
read. Another file outside the tree (the system's, a library's) or one the build wrote (its own
includes are in the list too) is not judged.

    cmake/CheckHeaders.py [--ninja NINJA] USES

USES is the file cmake/QvLayers.cmake writes (engine-header-uses.txt in the build tree): "tree
<source folder>" and "build <build folder>" lines, "folder <folder>" for each folder of the table
(the test-support ones too), "object <folder> <target> <object file>" for each object of a product
target and each folder whose code the target holds, and "deny <folder> <folder it uses> <why>" for
the pairs the table forbids ("tests" standing for test code, "Qt" for Qt's headers). Prints each
use up with the object, the header and both folders, and exits 1; an object without a dependency
list (not built yet) fails the check too.
"""

import argparse
import os
import re
import subprocess
import sys

QT_FOLDER = re.compile(r"^Qt[A-Z][A-Za-z0-9]*$")


def read_uses(path):
    tree = build = None
    folders = []
    objects = {}   # object file -> (target, [folders])
    denied = {}    # (folder, used folder) -> why
    with open(path, encoding="utf-8") as uses:
        for number, line in enumerate(uses, 1):
            words = line.rstrip("\n").split(" ", 3)
            if words[0] in ("tree", "build") and len(words) == 2:
                tree, build = (words[1], build) if words[0] == "tree" else (tree, words[1])
            elif words[0] == "folder" and len(words) == 2:
                folders.append(words[1])
            elif words[0] == "object" and len(words) == 4:
                if not words[3]:
                    continue   # a target that compiles nothing of its own
                target, owners = objects.setdefault(os.path.normpath(words[3]), (words[2], []))
                owners.append(words[1])
            elif words[0] == "deny" and len(words) == 4:
                denied[(words[1], words[2])] = words[3]
            elif line.strip():
                sys.exit(f"{path}:{number}: a line the check cannot read: {line.rstrip()}")
    if not tree or not build:
        sys.exit(f"{path}: no tree or build folder")
    return tree, build, folders, objects, denied


def ninja_dependencies(ninja, build):
    """Each object's list of the files its compile read, as Ninja keeps it."""
    result = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{ninja} could not list the dependencies in {build}: {result.stderr.strip()}")
    lists = {}
    current = None
    for line in result.stdout.splitlines():
        if line.startswith(" "):
            if current is not None:
                current.append(line.strip())
        elif ": #deps " in line:
            file = os.path.normpath(os.path.join(build, line.split(": #deps ")[0]))
            current = lists.setdefault(file, [])
        else:
            current = None
    return lists


def depfile_dependencies(file):
    """The files of the make rule the compiler wrote (-MD); None when there is none."""
    try:
        with open(file, encoding="utf-8", errors="surrogateescape") as depfile:
            text = depfile.read()
    except FileNotFoundError:
        return None
    text = text.replace("\\\r\n", " ").replace("\\\n", " ")
    rule = text.split("\n\n")[0]
    prerequisites = rule.split(": ", 1)[1] if ": " in rule else ""
    names, word, escaped = [], "", False
    for char in prerequisites:
        if escaped:
            word += char
            escaped = False
        elif char == "\\":
            escaped = True
        elif char.isspace():
            if word:
                names.append(word)
            word = ""
        else:
            word += char
    if word:
        names.append(word)
    return names


class Places:
    """Where a file the compiler read lies: "Qt" for a header of Qt's (in a QtCore/, QtWidgets/, ...
    folder, wherever it is), the folder of the table that holds it, "tests" for test code, or None
    for another file outside the tree or one the build wrote."""

    def __init__(self, tree, build, folders):
        self.tree = os.path.realpath(tree)
        self.build = os.path.realpath(build)
        self.folders = sorted(folders, key=len, reverse=True)
        self.known = {}

    def of(self, name):
        """The place of a file named as the compiler named it, from the build folder it ran in."""
        if name not in self.known:
            place = None
            real = os.path.realpath(os.path.join(self.build, name))
            in_build = real == self.build or real.startswith(self.build + os.sep)
            relative = None
            if real.startswith(self.tree + os.sep) and not in_build:
                relative = os.path.relpath(real, self.tree)
            if any(QT_FOLDER.match(part) for part in real.split(os.sep)[:-1]):
                place = ("Qt", relative or real)
            elif relative is not None:
                if "tests" in relative.split(os.sep)[:-1]:
                    place = ("tests", relative)
                else:
                    for folder in self.folders:
                        if relative.startswith(folder + "/"):
                            place = (folder, relative)
                            break
            self.known[name] = place
        return self.known[name]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ninja", help="read the lists Ninja keeps instead of the objects' .d files")
    parser.add_argument("uses")
    args = parser.parse_args()
    tree, build, folders, objects, denied = read_uses(args.uses)
    places = Places(tree, build, folders)
    kept = ninja_dependencies(args.ninja, build) if args.ninja else {}

    missing = []
    findings = set()   # (object, its folder, header, the header's folder, why)
    for file, (target, owners) in sorted(objects.items()):
        read = kept.get(file) if args.ninja else depfile_dependencies(file + ".d")
        if not read:
            missing.append(f"  {os.path.relpath(file, build)} of {target}")
            continue
        qt_named = set()
        for name in read:
            place = places.of(name)
            if place is None:
                continue
            used, relative = place
            for folder in owners:
                why = denied.get((folder, used))
                # The first of Qt's headers an object read is the one it included; the hundreds
                # that one includes would only bury it.
                if why and not (used == "Qt" and folder in qt_named):
                    findings.add((os.path.relpath(file, build), folder, relative, used, why))
                    if used == "Qt":
                        qt_named.add(folder)
    if missing:
        print("The header check reads what each object's compile read; these have no list (not built):")
        print("\n".join(missing))
        return 1
    if findings:
        print("Folders must read only the headers of the folders below them, as the compiler read them:")
        for obj, folder, header, used, why in sorted(findings):
            shown = header if used in ("tests", "Qt") else f"{header} ({used})"
            print(f"  {obj} ({folder}) read {shown}: {why}")
        return 1
    print(f"The {len(objects)} objects of the product read headers only of folders they may use")
    return 0


if __name__ == "__main__":
    sys.exit(main())
