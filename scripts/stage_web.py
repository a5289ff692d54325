#!/usr/bin/env python3
"""Stages the phone build's site folder next to the game's .js/.wasm.

Copies the page (web/, icons included: scripts/make_icons.py draws them) and writes the service
worker with the list of files it caches and a cache name that carries a hash of them,
so a new build is noticed and replaces the old cache. The page's scripts are minified on the way
(scripts/minify_js.cjs), its style sheet loses its comments and indentation, its HTML its
comments: the download is the first thing a player waits for.
"""
import argparse
import hashlib
import re
import shutil
import subprocess
from pathlib import Path

MINIFIER = Path(__file__).with_name("minify_js.cjs")


def minify_js(path):
    subprocess.run(["node", str(MINIFIER), str(path), str(path)], check=True)


def minify_css(text):
    # Our own sheet only: no strings or url()s hold "/*", so comments and each line's leading
    # and trailing blanks can go without reading the CSS.
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return "\n".join(line.strip() for line in text.splitlines() if line.strip()) + "\n"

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
            target = site / source.name
            if source.suffix == ".css":
                target.write_text(minify_css(source.read_text()))
            elif source.suffix == ".html":
                # Our own page: its comments are for whoever reads web/, not for the download.
                target.write_text(re.sub(r"\n?<!--.*?-->", "", source.read_text(), flags=re.S))
            else:
                shutil.copyfile(source, target)
            if source.suffix == ".js":
                minify_js(target)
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
    minify_js(site / "sw.js")
    (site / "build-hash.txt").write_text(build_hash + "\n")


if __name__ == "__main__":
    main()
