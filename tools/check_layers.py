#!/usr/bin/env python3
"""Checks that every #include "…" of the sources runs down the layers.

The layers, bottom up: the engine, the tween library and the services (both on the engine), core,
the three game subsystems (peers), the game's assembly, the app, and the tests, benchmarks and
tools on top. A file may include its own folder and any layer below its own; an include that runs
back up, or one between two peer folders, fails unless EXCEPTIONS lists it with its reason. A row
of EXCEPTIONS that no include needs fails too, so the list stays as short as the code. A game
folder's registration file (Register…Types.cpp) registers only that folder's classes: it includes
no other game folder.

    tools/check_layers.py [--root DIR]   check the tree (default: this script's project)
    tools/check_layers.py --self-test    check the checker on small trees of its own
"""
import argparse
import fnmatch
import os
import re
import sys
import tempfile

# Bottom up. Folders of one layer are peers; the last layer's folders may include each other.
LAYERS = [
    ["platform/engine"],
    ["platform/tween", "platform/services"],
    ["core"],
    ["missions", "rewards", "scenery"],
    ["game"],
    ["app"],
    ["tests", "bench", "tools"],
]

# The includes that run back up or across, each the call the game's design makes there:
# (including file, a glob; included file, or a folder ending in "/"; reason).
EXCEPTIONS = [
    # The map controller (GameManager, in files by concern) drives the stories, analytics, the
    # chest meter and the review prompt of its map.
    ("core/Managers/GameManager*.cpp", "missions/StoryManager.h",
     "the map controller finds the story controller and gives it every new found count"),
    ("core/Managers/GameManager*.cpp", "missions/StoryMenuButtonSmall.h",
     "the map controller shows and hides the cases button with the map's other buttons"),
    ("core/Managers/GameManager*.cpp", "missions/StoryCanvasManager.h",
     "the map controller plays the story canvas's confetti at the level end"),
    ("core/Managers/GameManager*.cpp", "missions/SpecialMissions/SpecialMissionsClick.h",
     "the map controller opens the story characters' tap gate in a house and resets it at a map's start"),
    ("core/Managers/GameManager*.cpp", "rewards/AnalyticsManager.h",
     "the map controller sends the level and area events"),
    ("core/Managers/GameManager*.cpp", "rewards/ChestRewardManager.h",
     "the map controller finds the chest meter as the map is set up"),
    ("core/Managers/GameManager*.cpp", "rewards/Review.h",
     "the map controller asks for a review at the second extra area"),
    ("core/UI/TapAndCollectItems.cpp", "rewards/ChestRewardManager.h",
     "a find fills the chest meter"),
    ("core/Managers/ShopManager.cpp", "rewards/AnalyticsManager.h",
     "the hint tools send their analytics events"),
    ("core/Managers/ShopManager.cpp", "rewards/RewardManager.h",
     "a tool button with no tool left offers the tool's video"),
    ("core/Managers/Initialize.cpp", "rewards/AdsManager.h",
     "the start-up object starts the ads mediation"),
    # Stories and rewards call each other.
    ("missions/StoryManager.cpp", "rewards/AnalyticsManager.h",
     "a story's opening sends its analytics event"),
    ("missions/StoryCanvasManager.cpp", "rewards/AnalyticsManager.h",
     "a story's claim sends its analytics event"),
    ("missions/PairMode/PairManager.cpp", "rewards/AnalyticsManager.h",
     "the pair mode sends the level and compass events"),
    ("missions/CasesMenu.cpp", "rewards/RewardManager.h",
     "the last case's claim grants its compasses through the reward panel"),
    ("missions/CasesMenu.cpp", "rewards/RemoteDatas.h",
     "the story reward label reads the economy variant"),
    ("rewards/RewardManager.cpp", "missions/MoveStoryItems.h",
     "the diamond house's grant raises the story reveal's reward event"),
    ("rewards/RewardManager.cpp", "missions/StoryMenuButtonSmall.h",
     "the reward panel hides and shows the map's buttons, the cases button among them"),
    ("rewards/ChestRewardManager.cpp", "missions/StoryMenuButtonSmall.h",
     "the chest screen hides the cases button while it is open"),
    ("rewards/ChestRewardChest.cpp", "missions/StoryMenuButtonSmall.h",
     "the chest screen shows the cases button again when it closes"),
]

# The folders whose types the game registers, each in its own Register…Types.cpp files.
GAME_FOLDERS = ("core", "missions", "rewards", "scenery", "game")
REGISTRATION = re.compile(r"Register\w*Types\.cpp$")

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    """The layer folder a path lies in ("platform/engine", "core", …), or None."""
    parts = path.split("/")
    key = "/".join(parts[:2]) if parts[0] == "platform" else parts[0]
    return key if any(key in layer for layer in LAYERS) else None


def layer_of(folder):
    return next(i for i, layer in enumerate(LAYERS) if folder in layer)


def source_files(root):
    """Every source file under root (paths relative to it, with "/"), build trees left out."""
    out = []
    for top in sorted(os.listdir(root)):
        base = os.path.join(root, top)
        if top.startswith(".") or not os.path.isdir(base):
            continue
        for dirpath, dirnames, filenames in os.walk(base):
            # A build tree (CMake's cache in it) holds generated sources.
            dirnames[:] = sorted(d for d in dirnames
                                 if not d.startswith(".") and
                                 not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
            if os.path.exists(os.path.join(dirpath, "CMakeCache.txt")):
                dirnames[:] = []
                continue
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    out.append(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/"))
    return out


def includes_of(root, path):
    """(line number, included path) for each quoted include, made relative to root."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), target)).replace(os.sep, "/")
            if folder_of(target) is None and os.path.exists(os.path.join(root, beside)):
                target = beside  # an include beside the file
            yield number, target


def exception_for(source, target, exceptions):
    for row in exceptions:
        pattern, included, _ = row
        if fnmatch.fnmatchcase(source, pattern) and (
                target == included or (included.endswith("/") and target.startswith(included))):
            return row
    return None


def check(root, exceptions=EXCEPTIONS):
    """The problems of the tree at root: one line each."""
    problems = []
    used = set()
    for path in source_files(root):
        src = folder_of(path)
        if src is None:
            problems.append(f"{path}: its folder is in no layer (tools/check_layers.py, LAYERS)")
            continue
        for number, target in includes_of(root, path):
            dst = folder_of(target)
            if dst is None or dst == src:
                continue
            if src in GAME_FOLDERS and dst in GAME_FOLDERS and REGISTRATION.search(path):
                problems.append(f"{path}:{number}: includes {target}: a registration file registers only "
                                f"the classes of its folder ({src}), not of {dst}")
                continue
            up, across = layer_of(dst) > layer_of(src), layer_of(dst) == layer_of(src)
            if across and layer_of(src) == len(LAYERS) - 1:
                continue
            row = exception_for(path, target, exceptions)
            if row:
                used.add(row)
            if not up and not across:
                if row:
                    problems.append(f"{path}:{number}: includes {target}, which runs down the layers: "
                                    f"its exception is not needed ({row[2]})")
            elif not row:
                how = (f"runs back up ({dst} is a layer above {src})" if up else
                       f"runs across between the peer folders {src} and {dst} and is not listed")
                problems.append(f"{path}:{number}: includes {target}: {src} → {dst} {how}")
    for row in exceptions:
        if row not in used:
            problems.append(f"exception {row[0]} → {row[1]} is stale: no include needs it ({row[2]})")
    return problems


def self_test():
    """Small trees with one fault each: the check finds that fault and nothing else."""
    scratch = tempfile.TemporaryDirectory(prefix="check-layers-")

    def tree(files):
        root = tempfile.mkdtemp(dir=scratch.name)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return root

    sound = {
        "platform/engine/Object.h": "#pragma once\n",
        "platform/tween/Tween.h": '#include "platform/engine/Object.h"\n',
        "core/Map.cpp": '#include "core/Map.h"\n#include "platform/tween/Tween.h"\n',
        "core/Map.h": "#pragma once\n",
        "core/RegisterMapTypes.cpp": '#include "core/Map.h"\n#include "platform/engine/Object.h"\n',
        "missions/Story.cpp": '#include "core/Map.h"\n#include <vector>\n// #include "game/Start.h"\n',
        "rewards/Chest.cpp": '#include "missions/Story.h"\n',
        "missions/Story.h": "#pragma once\n",
        "game/Start.cpp": '#include "missions/Story.h"\n#include "Start.h"\n',
        "game/Start.h": "#pragma once\n",
        "tests/core/MapTests.cpp": '#include "game/Start.h"\n#include "bench/Helpers.h"\n',
        "build/CMakeCache.txt": "",
        "build/CMakeFiles/CompilerId.cpp": '#include "app/Main.h"\n',
    }
    listed = [("rewards/Chest.cpp", "missions/Story.h", "the chest shows a story")]
    cases = [
        ("a sound tree passes", {}, listed, []),
        ("a lower layer includes a higher one",
         {"core/Map.cpp": '#include "core/Map.h"\n#include "missions/Story.h"\n'}, listed,
         [r"^core/Map\.cpp:2: includes missions/Story\.h: core → missions runs back up"]),
        ("the engine includes the tweens", {"platform/engine/Object.h": '#include "platform/tween/Tween.h"\n'},
         listed, [r"^platform/engine/Object\.h:1: includes platform/tween/Tween\.h: platform/engine → platform/tween"]),
        ("a subsystem includes the assembly", {"scenery/Cow.cpp": '#include "game/Start.h"\n'}, listed,
         [r"^scenery/Cow\.cpp:1: includes game/Start\.h: scenery → game runs back up"]),
        ("an unlisted include between peers", {"missions/Story.cpp": '#include "rewards/Chest.h"\n'}, listed,
         [r"^missions/Story\.cpp:1: includes rewards/Chest\.h: missions → rewards runs across"]),
        ("a stale exception", {"rewards/Chest.cpp": "\n"}, listed,
         [r"^exception rewards/Chest\.cpp → missions/Story\.h is stale"]),
        ("an exception for an include that runs down", {}, listed + [("game/Start.cpp", "missions/Story.h", "x")],
         [r"^game/Start\.cpp:1: includes missions/Story\.h, which runs down the layers"]),
        ("a folder in no layer", {"extras/Thing.cpp": "\n"}, listed, [r"^extras/Thing\.cpp: its folder is in no layer"]),
        ("a registration file registers another folder's class",
         {"missions/RegisterStoryTypes.cpp": '#include "missions/Story.h"\n#include "core/Map.h"\n'}, listed,
         [r"^missions/RegisterStoryTypes\.cpp:2: includes core/Map\.h: a registration file registers only the "
          r"classes of its folder \(missions\), not of core$"]),
    ]
    failed = 0
    for name, changes, exceptions, expected in cases:
        files = dict(sound)
        files.update(changes)
        got = check(tree(files), exceptions)
        ok = len(got) == len(expected) and all(re.search(e, g) for e, g in zip(expected, got))
        if not ok:
            failed += 1
            print(f"FAILED: {name}: expected {expected}, got {got}")
    scratch.cleanup()
    print(f"{len(cases) - failed} of {len(cases)} self-test cases pass")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    problems = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include problem{'s' if len(problems) > 1 else ''} "
              "(the layers and their exceptions: tools/check_layers.py)")
        return 1
    print(f"every include runs down the layers ({len(EXCEPTIONS)} listed exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
