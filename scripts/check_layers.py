#!/usr/bin/env python3
"""Checks that every #include "..." under src/ points down the layers.

Each top folder of src/ may include its own headers and those of the folders listed for it
below. A subsystem does not include another subsystem: families name their partners through
roster/class_names.hpp and meet only in assembly/. Prints one line per include that points
the wrong way (file:line: folder -> folder) and exits 1 if there is any.
"""

import pathlib
import re
import sys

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

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')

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
HOSTS_INCLUDE = re.compile(r'^\s*#\s*include\s+"hosts/([^"/]+)/')


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in ALLOWED:
            faults.append(f"{path}: folder '{folder}' has no place in the layers "
                          f"(add it to scripts/check_layers.py)")
            continue
        allowed = set(ALLOWED[folder]) | {folder}
        parts = path.relative_to(src).parts
        host = parts[1] if folder == "hosts" and len(parts) > 2 else None
        if host is not None and host not in HOSTS_ALLOWED:
            faults.append(f"{path}: folder 'hosts/{host}' has no place in the layers "
                          f"(add it to HOSTS_ALLOWED in scripts/check_layers.py)")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in allowed:
                faults.append(f"{path}:{number}: {folder} -> {match.group(1)}")
            hosts_match = HOSTS_INCLUDE.match(line)
            if host is not None and hosts_match:
                target = hosts_match.group(1)
                if target != host and target not in HOSTS_ALLOWED[host]:
                    faults.append(f"{path}:{number}: hosts/{host} -> hosts/{target}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
