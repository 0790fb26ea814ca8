#!/usr/bin/env python3
"""Fails when a built library of a folder uses a symbol defined only in a folder above it.

What the linker sees: every undefined symbol of each product library is looked for among the
symbols the project's libraries define, and the folder that defines it must be the library's own or
one it may use. So a call up is caught however it was written, a declaration of a higher folder's
function or template without its header included too. What has no symbol of its own (inline code
inlined, constants) is left to the include checks (cmake/CheckLayers.cmake, cmake/CheckHeaders.py).

    cmake/CheckSymbols.py [--nm NM] USES

USES is the file cmake/QvLayers.cmake writes (engine-symbol-uses.txt in the build tree): "library
<folder> <target> <file>" lines, and "deny <folder> <folder it uses> <why>" lines for the pairs
the table forbids. A symbol defined in several libraries, strongly or weakly (an inline function or
a template's instance, emitted wherever it is used), is resolved when one of them may be used. A
use none of them resolves is named with the libraries that define the symbol strongly, or with
those that define it weakly when none does strongly (an instance that only a folder above makes, of
a template declared again instead of its header included), so that a weak copy emitted above
beside a strong definition produces no false pair. A symbol no library of the project defines (the
standard library, Qt, SQLite) is not judged. Prints each use up with the library, the symbol and
both folders, and exits 1; a library not built yet fails the check too.
"""

import argparse
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

STRONG = set("ABCDGRST")   # nm -P types of a global definition that is not weak
WEAK = set("VWu")          # weak definitions and GNU unique ones (one copy kept of many)
UNDEFINED = set("Uvw")


def read_uses(path):
    libraries = {}   # file -> (target, [folders])
    denied = {}      # (folder, used folder) -> why
    with open(path, encoding="utf-8") as uses:
        for number, line in enumerate(uses, 1):
            words = line.rstrip("\n").split(" ", 3)
            if words[0] == "library" and len(words) == 4:
                target, folders = libraries.setdefault(words[3], (words[2], []))
                folders.append(words[1])
            elif words[0] == "deny" and len(words) == 4:
                denied[(words[1], words[2])] = words[3]
            elif line.strip():
                sys.exit(f"{path}:{number}: a line the check cannot read: {line.rstrip()}")
    return libraries, denied


def read_symbols(nm, file):
    """The (name, type) pairs of the global symbols of one library, its archive members together."""
    result = subprocess.run([nm, "-P", "--no-sort", file], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{nm} could not read {file}: {result.stderr.strip()}")
    symbols = []
    for line in result.stdout.splitlines():
        words = line.split()
        if len(words) >= 2 and len(words[1]) == 1 and not line.endswith(":"):
            symbols.append((words[0], words[1]))
    return symbols


def demangled(names):
    filt = shutil.which("c++filt")
    if not filt or not names:
        return {name: name for name in names}
    result = subprocess.run([filt], input="\n".join(names) + "\n", capture_output=True, text=True)
    readable = result.stdout.splitlines()
    if result.returncode != 0 or len(readable) != len(names):
        return {name: name for name in names}
    return dict(zip(names, readable))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("uses")
    args = parser.parse_args()
    libraries, denied = read_uses(args.uses)

    missing = sorted(f"  {target} ({file})" for file, (target, _) in libraries.items()
                     if not os.path.isfile(file))
    if missing:
        print("The symbol check reads the built libraries; these are not built:\n" + "\n".join(missing))
        return 1
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        tables = dict(zip(libraries, pool.map(lambda file: read_symbols(args.nm, file), libraries)))

    strong = {}   # symbol -> files defining it strongly
    weak = {}     # symbol -> files defining it weakly
    for file, symbols in tables.items():
        for name, kind in symbols:
            if kind in STRONG:
                strong.setdefault(name, set()).add(file)
            elif kind in WEAK:
                weak.setdefault(name, set()).add(file)

    def may_use(folders, file):
        return any((folder, used) not in denied for folder in folders for used in libraries[file][1])

    findings = []   # (target, folder, symbol, defining target, its folder, why)
    for file, symbols in tables.items():
        target, folders = libraries[file]
        defined_here = {name for name, kind in symbols if kind in STRONG or kind in WEAK}
        for name, kind in symbols:
            definers = strong.get(name, set()) | weak.get(name, set())
            if kind not in UNDEFINED or name in defined_here or not definers:
                continue
            for folder in folders:
                if any(may_use([folder], other) for other in definers):
                    continue
                for other in sorted(strong.get(name) or weak[name]):
                    other_target, other_folders = libraries[other]
                    for used in other_folders:
                        findings.append((target, folder, name, other_target, used, denied[(folder, used)]))
    if not findings:
        judged = {folder for folder, _ in denied}
        products = sum(1 for _, folders in libraries.values() if judged.intersection(folders))
        print(f"The undefined symbols of {products} libraries are defined in folders they may use")
        return 0
    readable = demangled(sorted({finding[2] for finding in findings}))
    print("Folders must use only the folders below them, as the linker sees it:")
    for target, folder, name, other_target, used, why in sorted(set(findings)):
        print(f"  {target} ({folder}) uses {readable[name]}, defined in {other_target} ({used}): {why}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
