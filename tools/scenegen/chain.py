"""The game's map-chain table, read from the one C++ file that holds it (core/MapChain.h), and
the check of the generator's map table against it: the game's table says which scene and record
each map has, the generator's rows must agree."""
import re

from common import ROOT

HEADER = ROOT / "core" / "MapChain.h"

_STRING, _INT, _NAME = r'"([^"]*)"', r"(-?\d+)", r"\w+::(\w+)"
_ROW = re.compile(r"\{\s*" + r",\s*".join([_NAME, _STRING, _STRING, _INT, _NAME, _NAME, _STRING, _INT, _STRING,
                                            _NAME, _NAME]) + r"\s*\}")
_FIELDS = ("id", "title", "record", "scene", "level", "variant", "open_key", "open_default", "all_clear_key",
           "next", "music")


def where():
    """The header's path as messages show it."""
    return HEADER.relative_to(ROOT) if HEADER.is_relative_to(ROOT) else HEADER


def read(text=None):
    """The rows of the table `kMaps` in the header's text (default: the file), in chain order,
    each a dict of the row's fields. Anything in the table that is not a row stops the generator,
    so a changed row format is never read as fewer rows."""
    text = HEADER.read_text() if text is None else text
    start = text.find("kMaps[] = {")
    end = text.find("\n};", start)
    if start < 0 or end < 0:
        raise SystemExit(f"{where()}: no table kMaps")
    body = text[text.index("{", start) + 1:end]
    rows, at = [], 0
    for match in _ROW.finditer(body):
        if body[at:match.start()].strip(" \n,"):
            raise SystemExit(f"{where()}: cannot read {body[at:match.start()].strip()!r} in kMaps")
        row = dict(zip(_FIELDS, match.groups()))
        row["scene"], row["open_default"] = int(row["scene"]), int(row["open_default"])
        rows.append(row)
        at = match.end()
    if body[at:].strip(" \n,") or not rows:
        raise SystemExit(f"{where()}: cannot read {body[at:].strip()!r} in kMaps")
    return rows


def check(maps, rows):
    """What differs between the generator's maps and the game's chain rows: each scene of the
    chain is generated once, a normal scene's name (the level type) and record are its map's,
    a hard scene's hard and extreme item sets carry its hard and extreme maps' records, and the
    music written beside a map is what the chain plays on entering it."""
    problems = []
    by_scene = {}
    for row in rows:
        variants = by_scene.setdefault(row["scene"], {})
        if row["variant"] in variants:
            problems.append(f"the game's chain has two {row['variant'].lower()} maps on scene {row['scene']}")
        variants[row["variant"]] = row
    generated = {m.scene: m for m in maps}
    for scene in sorted(set(by_scene) - set(generated)):
        problems.append(f"scene {scene} is a map of the chain that the generator does not write")
    for m in maps:
        variants = by_scene.get(m.scene)
        if variants is None:
            problems.append(f"{m.name}: scene {m.scene} is no map of the game's chain")
            continue
        normal = variants.get("Normal")
        want_hard = "Hard" in variants or "Extreme" in variants
        if m.hard != want_hard:
            problems.append(f"{m.name}: scene {m.scene} is {'a hard' if want_hard else 'a normal'} scene in the "
                            f"game's chain")
            continue
        if normal:
            if m.name != normal["level"]:
                problems.append(f"{m.name}: the game's chain calls scene {m.scene} {normal['level']}")
            if m.record != normal["record"]:
                problems.append(f"{m.name}: record {m.record!r}, the game's chain reads {normal['record']!r}")
            expected_music = {normal["music"]}
        else:
            levels = {row["level"] for row in variants.values()}
            if {m.name} != {level + "HARD" for level in levels}:
                problems.append(f"{m.name}: the game's chain enters scene {m.scene} as "
                                f"{' and '.join(sorted(levels))} hard")
            sets = {s.variant: s.record for s in m.sets}
            for variant, name in (("Hard", "hard"), ("Extreme", "extreme")):
                row = variants.get(variant)
                if row is None or sets.get(name) != row["record"]:
                    problems.append(f"{m.name}: the {name} item set's record is {sets.get(name)!r}, the game's "
                                    f"chain reads {row and row['record']!r}")
            expected_music = {row["music"] for row in variants.values()}
        # "Kept": LoadLevel leaves the music playing, the generator writes none.
        music = {"Kept": ""}.get(min(expected_music), min(expected_music)) if len(expected_music) == 1 else None
        if m.music != music:
            problems.append(f"{m.name}: music {m.music!r}, the game's chain plays {music!r}")
    return problems
