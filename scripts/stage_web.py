#!/usr/bin/env python3
"""Stages the phone build's site folder next to the game's .js/.wasm.

Copies the page (web/, icons included: scripts/make_icons.py draws them) and writes the service
worker with the list of files it caches and a cache name that carries a hash of them,
so a new build is noticed and replaces the old cache.
"""
import argparse
import hashlib
import shutil
from pathlib import Path

GAME_FILES = ["mirrorstep.js", "mirrorstep.wasm"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--site", required=True, type=Path)
    args = parser.parse_args()
    site = args.site
    site.mkdir(parents=True, exist_ok=True)
    # Builds before the scenes were built into the program shipped them as a file of their own.
    (site / "mirrorstep.data").unlink(missing_ok=True)

    copied = []
    for source in sorted(args.page.iterdir()):
        if source.is_file() and source.name != "sw.js":
            shutil.copyfile(source, site / source.name)
            copied.append(source.name)
    cached = sorted(set(copied + GAME_FILES))
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    build_hash = digest.hexdigest()[:12]

    worker = (args.page / "sw.js").read_text()
    listing = ",\n  ".join(['"./"'] + [f'"./{name}"' for name in cached])
    worker = worker.replace("__BUILD_HASH__", build_hash)
    worker = worker.replace('"__FILES__"', listing)
    (site / "sw.js").write_text(worker)
    (site / "build-hash.txt").write_text(build_hash + "\n")


if __name__ == "__main__":
    main()
