#!/usr/bin/env python3
"""Fails when a built object of a folder read a header of a folder it may not use.

What the compiler read: the dependency list it wrote for each object (kept by Ninja, "ninja -t
deps", or the object's .d file beside it) names every file the compile opened, whatever option,
response file, forced include or search prefix brought it in. Each file of the tree in it is judged
by the folder of the table that holds it (the deepest; a symbolic link counts where it points),
one under a tests/ folder as test code, and a header of Qt's as Qt, which no engine folder may
read. Another file outside the tree (the system's, a library's) or one the build wrote (its own
includes are in the list too) is not judged. But a precompiled header: GCC lists nothing of one
it used, neither the .gch nor the headers it was made from. So each object's compile command
(compile_commands.json, its response files read in) tells which it used (-include-pch, or an
-include whose header has a .gch or .pch beside it in the folders the compile searches), and the
dependency list of the compile that made it, and the header named, count as read by the object
too. One made without a dependency list is a fault.

    cmake/CheckHeaders.py [--ninja NINJA] USES

USES is the file cmake/QvLayers.cmake writes (engine-header-uses.txt in the build tree): "tree
<source folder>" and "build <build folder>" lines, "folder <folder>" for each folder of the table
(the test-support ones too), "object <folder> <target> <object file>" for each object of a product
target and each folder whose code the target holds, and "deny <folder> <folder it uses> <why>"
for the pairs the table forbids ("tests" standing for test code, "Qt" for Qt's headers). Prints each
use up with the object, the header and both folders, and exits 1; an object without a dependency
list (not built yet) fails the check too. The compile commands are read from compile_commands.json
in the build folder.
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys

QT_FOLDER = re.compile(r"^Qt[A-Z][A-Za-z0-9]*$")
PRECOMPILED = (".gch", ".pch")
UNREADABLE = "?"   # the place of a file whose code the check cannot tell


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


def command_words(words, directory, opened=()):
    """The words of a compile command with each response file (@file) read in where it stands, as
    the compiler reads them; "-Xclang <word>" is the word."""
    result = []
    for word in words:
        path = os.path.join(directory, word[1:]) if word.startswith("@") else None
        if path and path not in opened and os.path.isfile(path):
            with open(path, encoding="utf-8", errors="surrogateescape") as response:
                inner = shlex.split(response.read())
            result.extend(command_words(inner, directory, opened + (path,)))
        elif word != "-Xclang":
            result.append(word)
    return result


def option_values(words, names):
    """The values of the options <names> among <words>, given apart ("-I dir") or joined ("-Idir",
    "--include=dir"), with the option each came with."""
    values = []
    following = None
    for word in words:
        if following:
            values.append((following, word))
            following = None
        elif word in names:
            following = word
        else:
            for name in sorted(names, key=len, reverse=True):   # "-include-pchX" is not "-include"
                joined = name + "=" if name.startswith("--") else name
                if word.startswith(joined) and word != joined:
                    values.append((name, word[len(joined):]))
                    break
    return values


SEARCH_OPTIONS = ("-I", "-iquote", "-isystem", "-idirafter", "--include-directory")
INCLUDE_OPTIONS = ("-include", "--include", "-include-pch")


def precompiled_uses(commands):
    """For each object a compile command of <commands> (compile_commands.json) writes: the
    precompiled headers its options tell the compiler to use, each with the header named for it
    (None for -include-pch): an -include's header with a .gch or .pch file (or folder of them)
    beside it, where the compile looks for it (its own folder, then the folders it searches)."""
    try:
        with open(commands, encoding="utf-8") as listed:
            entries = json.load(listed)
    except FileNotFoundError:
        sys.exit(f"No {commands}: the header check reads there which precompiled headers each compile used")
    uses = {}
    for entry in entries:
        directory = entry["directory"]
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        words = command_words(words, directory)
        outputs = [value for _, value in option_values(words, ("-o",))]
        if not outputs:
            continue
        searched = [os.path.join(directory, value) for _, value in option_values(words, SEARCH_OPTIONS)]
        found = []
        for option, value in option_values(words, INCLUDE_OPTIONS):
            if option == "-include-pch":
                found.append((os.path.normpath(os.path.join(directory, value)), None))
                continue
            places = [value] if os.path.isabs(value) else [os.path.join(folder, value)
                                                            for folder in [directory] + searched]
            for header in places:
                made = []
                for precompiled in (header + ending for ending in PRECOMPILED):
                    if os.path.isdir(precompiled):
                        made.extend(os.path.join(precompiled, name) for name in sorted(os.listdir(precompiled)))
                    elif os.path.isfile(precompiled):
                        made.append(precompiled)
                if made:
                    found.extend((os.path.normpath(file), os.path.normpath(header)) for file in made)
                    break
        if found:
            uses[os.path.normpath(os.path.join(directory, outputs[-1]))] = found
    return uses


class Places:
    """Where a file the compiler read lies, as a list of (place, the file as a finding names it): the
    place is "Qt" for a header of Qt's (in a QtCore/, QtWidgets/, ... folder, wherever it is), the
    folder of the table that holds it, or "tests" for test code; the list is empty for another file
    outside the tree or one the build wrote."""

    def __init__(self, tree, build, folders):
        self.tree = os.path.realpath(tree)
        self.build = os.path.realpath(build)
        self.folders = sorted(folders, key=len, reverse=True)
        self.known = {}

    def of(self, name):
        """The places of a file named as the compiler named it, from the build folder it ran in."""
        if name not in self.known:
            places = []
            real = os.path.realpath(os.path.join(self.build, name))
            in_build = real.startswith(self.build + os.sep)
            relative = None
            if real.startswith(self.tree + os.sep) and not in_build:
                relative = os.path.relpath(real, self.tree)
            if any(QT_FOLDER.match(part) for part in real.split(os.sep)[:-1]):
                places = [("Qt", relative or real)]
            elif relative is not None:
                if "tests" in relative.split(os.sep)[:-1]:
                    places = [("tests", relative)]
                else:
                    for folder in self.folders:
                        if relative.startswith(folder + "/"):
                            places = [(folder, f"{relative} ({folder})")]
                            break
            self.known[name] = places
        return self.known[name]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ninja", help="read the lists Ninja keeps instead of the objects' .d files")
    parser.add_argument("uses")
    args = parser.parse_args()
    tree, build, folders, objects, denied = read_uses(args.uses)
    places = Places(tree, build, folders)
    kept = ninja_dependencies(args.ninja, build) if args.ninja else {}
    precompiled = precompiled_uses(os.path.join(build, "compile_commands.json"))

    unlisted = set()   # the precompiled headers made without a dependency list

    def read_by(file, through=None, opened=()):
        """(file read, the precompiled header it came through or None) for each file the compile
        of <file> read, those of each precompiled header it used too; None when it has no list."""
        read = kept.get(file) if args.ninja else depfile_dependencies(file + ".d")
        if read is None:
            return None
        result = [(name, through) for name in read]
        used = list(precompiled.get(file, []))
        used += [(os.path.normpath(os.path.join(build, name)), None) for name in read
                 if name.endswith(PRECOMPILED)]
        for made, header in used:
            if made in opened:
                continue
            via = through or os.path.relpath(made, build)
            if header:
                result.append((header, via))
            inputs = read_by(made, via, opened + (file, made))
            if inputs is None:
                unlisted.add(made)
                result.append((made, via))
            else:
                result.extend(inputs)
        return result

    missing = []
    findings = set()   # (object, its folder, what it read as a finding names it, why)
    for file, (target, owners) in sorted(objects.items()):
        read = read_by(file)
        if not read:
            missing.append(f"  {os.path.relpath(file, build)} of {target}")
            continue
        obj = os.path.relpath(file, build)
        qt_named = set()
        for name, through in read:
            if name in unlisted:
                places_read = [(UNREADABLE, f"the precompiled header {os.path.relpath(name, build)}")]
            else:
                places_read = places.of(name)
            for used, shown in places_read:
                if through and name not in unlisted:
                    shown += f" through the precompiled header {through}"
                for folder in owners:
                    if name in unlisted:
                        why = "made without a list of what it read, a precompiled header the check cannot read"
                    else:
                        why = denied.get((folder, used))
                    # The first of Qt's headers an object read is the one it included; the hundreds
                    # that one includes would only bury it.
                    if why and not (used == "Qt" and folder in qt_named):
                        findings.add((obj, folder, shown, why))
                        if used == "Qt":
                            qt_named.add(folder)
    if missing:
        print("The header check reads what each object's compile read; these have no list (not built):")
        print("\n".join(missing))
        return 1
    if findings:
        print("Folders must read only the headers of the folders below them, as the compiler read them:")
        for obj, folder, shown, why in sorted(findings):
            print(f"  {obj} ({folder}) read {shown}: {why}")
        return 1
    print(f"The {len(objects)} objects of the product read headers only of folders they may use")
    return 0


if __name__ == "__main__":
    sys.exit(main())
