#!/usr/bin/env python3
"""Checks that every #include under src/ points down the layers.

Each top folder of src/ may include its own headers and those of the folders listed for it
below. A subsystem does not include another subsystem: families name their partners through
roster/class_names.hpp and meet only in assembly/. Only the hosts (src/hosts/) talk to SDL and
Emscripten: an SDL or Emscripten header anywhere else, in quotes or angle brackets, is a fault.
Prints one line per fault (file:line: folder -> folder) and exits 1 if there is any.

With --self-test, checks itself on a small tree in a temporary folder instead.
"""

import pathlib
import re
import sys
import tempfile

SUBSYSTEMS = ["round", "player", "gameflow", "menu", "presentation"]

# folder -> the folders below it that it may include (its own folder is always allowed)
ALLOWED = {
    "runtime": [],
    "roster": ["runtime"],
    **{s: ["roster", "runtime"] for s in SUBSYSTEMS},
    "assembly": SUBSYSTEMS + ["roster", "runtime"],
    "bot": SUBSYSTEMS + ["roster", "runtime"],
    # the scene on show in words: reads what the autoplayer reads
    "announce": ["bot", "roster", "runtime"],
    # front-ends read scene state through the runtime and know nothing of the game
    "render": ["runtime"],
    "audio": ["runtime"],
    # the window's test advert: a service and input layer over the runtime, drawn as a screen
    # layer (render/screen_layer.hpp, plain data) that the renderer draws
    "ads": ["render", "runtime"],
    "hosts": ["announce", "bot", "assembly", "render", "audio", "ads"] + SUBSYSTEMS
    + ["roster", "runtime"],
}

# The folders that may include the platform's headers.
PLATFORM_FOLDERS = {"hosts"}

OUR_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')
# <SDL.h>, <SDL2/SDL.h>, "SDL_opengles2.h", <emscripten.h>, <emscripten/html5.h>, ...
PLATFORM_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:SDL|emscripten)[^>"]*)[>"]')

# Inside hosts/: hosts/<folder> -> the folders of hosts/ it may include. The session is what every
# host shares; the program entry (program/) puts the command line and the hosts together, so no
# host includes another and nothing includes a sibling that includes it back.
HOSTS_ALLOWED = {
    "session": [],
    "cli": [],
    "headless": ["session"],
    "desktop": ["session"],
    "web": ["session"],
    "program": ["cli", "desktop", "headless", "session"],
}
HOSTS_INCLUDE = re.compile(r'^\s*#\s*include\s*"hosts/([^"/]+)/')


class Fault:
    def __init__(self, path, line, target, note=""):
        self.path, self.line, self.target, self.note = path, line, target, note

    def text(self, src: pathlib.Path) -> str:
        folder = self.path.parts[0]
        if self.line is None:
            return (f"{src / self.path}: folder '{self.target}' has no place in the layers "
                    f"(add it to scripts/check_layers.py)")
        return f"{src / self.path}:{self.line}: {folder} -> {self.target}{self.note}"


def check(src: pathlib.Path) -> list:
    """The faults under src, each with its path relative to src."""
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
            continue
        relative = path.relative_to(src)
        folder = relative.parts[0]
        if folder not in ALLOWED:
            faults.append(Fault(relative, None, folder))
            continue
        allowed = set(ALLOWED[folder]) | {folder}
        host = relative.parts[1] if folder == "hosts" and len(relative.parts) > 2 else None
        if host is not None and host not in HOSTS_ALLOWED:
            faults.append(Fault(relative, None, f"hosts/{host}"))
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            ours = OUR_INCLUDE.match(line)
            if ours and ours.group(1) not in allowed:
                faults.append(Fault(relative, number, ours.group(1)))
            platform = PLATFORM_INCLUDE.match(line)
            if platform and folder not in PLATFORM_FOLDERS:
                faults.append(Fault(relative, number, platform.group(1),
                                    " (only hosts/ may include SDL or Emscripten)"))
            sibling = HOSTS_INCLUDE.match(line)
            if host is not None and sibling:
                target = sibling.group(1)
                if target != host and target not in HOSTS_ALLOWED[host]:
                    faults.append(Fault(relative, number, f"hosts/{target}",
                                        f" (hosts/{host} may include only "
                                        f"{', '.join(HOSTS_ALLOWED[host]) or 'itself'})"))
    return faults


def self_test() -> int:
    # file -> its text
    tree = {
        "runtime/a.hpp": '#include <string>\n#include "runtime/b.hpp"\n#include "render/c.hpp"\n',
        "render/c.hpp": '#include <GLES2/gl2.h>\n#include <SDL2/SDL.h>\n',
        "render/d.cpp": '#include "runtime/a.hpp"\n  #  include <SDL.h>\n#include "SDL_opengl.h"\n',
        "audio/e.cpp": '#include <emscripten/html5.h>\n#include<emscripten.h>\n',
        "hosts/f.cpp": '#include <SDL.h>\n#include <emscripten.h>\n#include "render/c.hpp"\n',
        "hosts/web/k.cpp": '#include "hosts/session/l.hpp"\n#include "hosts/desktop/m.hpp"\n',
        "hosts/session/l.hpp": '#include "hosts/program/n.hpp"\n',
        "round/g.cpp": '#include "menu/h.hpp"\n#include "roster/i.hpp"\n',
        "stray/j.cpp": "",
    }
    # the faults the check must report, and no others: (file, line, what the include names)
    expected = {
        ("runtime/a.hpp", 3, "render"),
        ("render/c.hpp", 2, "SDL2/SDL.h"),
        ("render/d.cpp", 2, "SDL.h"),
        ("render/d.cpp", 3, "SDL_opengl.h"),
        ("audio/e.cpp", 1, "emscripten/html5.h"),
        ("audio/e.cpp", 2, "emscripten.h"),
        ("round/g.cpp", 1, "menu"),
        ("stray/j.cpp", None, "stray"),
        ("hosts/web/k.cpp", 2, "hosts/desktop"),
        ("hosts/session/l.hpp", 1, "hosts/program"),
    }
    with tempfile.TemporaryDirectory() as folder:
        src = pathlib.Path(folder)
        for name, text in tree.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text, encoding="utf-8")
        found = {(f.path.as_posix(), f.line, f.target) for f in check(src)}
    if found == expected:
        print(f"check_layers self-test: the {len(expected)} faults of the test tree, no others")
        return 0
    for fault in sorted(expected - found, key=str):
        print(f"missed: {fault}")
    for fault in sorted(found - expected, key=str):
        print(f"reported wrongly: {fault}")
    return 1


def main() -> int:
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = check(src)
    for fault in faults:
        print(fault.text(src))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
