#!/usr/bin/env python3
"""Writes the map scenes data/scenes/scene<N>.json from the one hand-written base
map.base.json, the per-map table of maps.py (checked against the game's chain table,
core/MapChain.h, by chain.py) and the regular content the feature modules
make with each map's fixed seed.

    python3 tools/scenegen/scenegen.py            # rewrite every map scene
    python3 tools/scenegen/scenegen.py --check    # exit 1 if any is not up to date
    python3 tools/scenegen/scenegen.py --scale N --out DIR
        # a data folder in DIR (never data/) whose WORLDS has N times its items (benchmarks)

The base holds every object written by hand; a string value "@gen:<what>" in it marks where
generated content goes ("@gen*:<what>" in a list: the elements of a generated list). Only
random() of Python's seeded generator is used, so the output is the same on every Python 3.
"""
import dataclasses
import json
import shutil
import sys
from pathlib import Path

import chain
import chest
import clouds
import house as house1
import items
import layout
import scenery
import scenery_sets
import rewards
import stories
import ui
import wiring
from common import BASE, ROOT, dump, fill, rect_gap
from maps import MAPS, STORY_EVERY, WORLDS


class Context:
    """What the feature modules get for one map: its table row `m`, its level record and area
    thresholds (none on a hard scene), the spots drawn before the items for its stories
    (area, centre) and houses (centre), and its placed items (`items.Placed`; a hard scene's
    sets place their own)."""

    def __init__(self, m):
        self.m = m
        self.record = None if m.hard else json.loads(m.record_path.read_text())
        self.thresholds = self.record["areaItemNumbers"] if self.record else []
        self.every = STORY_EVERY.get(m.name, 20)
        self.story_spots = stories.reserve(m, self.thresholds, self.every) if m.stories and m.story_spots else []
        self.house_spots = rewards.reserve(m, self.story_spots)
        # The items keep clear of the stories and of the houses drawn before them; on a hard
        # scene of every house, WORLDS' placed ones too (no gap was chosen for them there), and
        # on a scaled copy, whose items fill the old gaps.
        self.house_clear = rewards.clear_of(p for (_, _, _, fixed), p in zip(m.houses, self.house_spots)
                                            if m.hard or fixed is None or m.scale > 1)
        self.houses_taken = [(p, max(rewards.HOUSE_SIZE), 0) for p in self.house_spots]
        self.scenery = dict(scenery.NO_COLLIDERS, scenery=[], interactables=[], ambient=[], itemEdits={})
        if m.hard:
            self.placed = items.Placed([], {})
            return
        clear = stories.clear_of(self.story_spots, len(m.boxes))
        clear[0] += self.house_clear
        per_area = area_counts(self.record, len(m.boxes))
        keep_out = [None] * len(m.boxes)
        # The houses (house 1 in the first area) and their boxes; their items count in the
        # map's total and are taken from the last area's share.
        self.house_boxes = []
        for area, centre in houses_of(m):
            per_area[-1] -= house1.item_count()
            box = house1.reserve(centre)
            check_house(m, area, centre, box, self.story_spots, self.house_spots)
            self.house_boxes.append((area, box))
            self.houses_taken.append((centre, max(box[1] - box[0], box[3] - box[2]), area))
        for area in range(len(m.boxes)):
            boxes = [b for a, b in self.house_boxes if a == area]
            if boxes:
                keep_out[area] = lambda p, size, boxes=boxes: all(house1.clear_of(b, p, size) for b in boxes)
        self.placed = items.place_items(m, per_area, clear, keep_out)
        if m.scenery:
            # The pieces go in before the stories, which keep clear of them too.
            taken = self.placed.taken() + self.houses_taken
            # Stories drawn first: the pieces keep STORY_CLEARANCE from them.
            grow = 2 * (stories.STORY_CLEARANCE - scenery.GUARD_CLEARANCE)
            taken += [(p, stories.STORY_SIZE + grow, a) for a, p in self.story_spots]
            known = len(taken)
            sctx = scenery.MapContext(
                [(a, tag, pos, self.placed.sizes[tag], role, ["Areas", f"Area{a}", f"Level{n}/{tag}"])
                 for a, tag, pos, role, n in self.placed.named], m.boxes, taken)
            self.scenery = (dict(scenery.generate(sctx), itemEdits={}) if m.scenery == "country"
                            else scenery_sets.generate(sctx, m.scenery))
            self.houses_taken += taken[known:]


def generate(m):
    """The "@gen:" values of map `m`: every feature module is called here, once per map, with
    the map's context. A new feature adds its call line to this list."""
    ctx = Context(m)
    out = {}
    out.update(items.generate(ctx))
    scenery_sets.dress_items(out, ctx.scenery.pop("itemEdits"))
    out.update(ui.generate(ctx))
    out.update(rewards.generate(ctx))
    out.update(ctx.scenery)
    out.update(stories.generate(ctx))
    out.update(house_and_clouds(ctx))
    if m.scenery == "country":
        scenery_sets.furnish(out["houseInterior"], ["Main Camera", "Interior1"])
    elif m.name == "VILLAGE":
        scenery_sets.furnish(out["house2Interior"], ["Main Camera", "Interior2"], scenery_sets.CASE2, "House2")
    elif m.name == "CITY":
        scenery_sets.furnish(out["houseInterior"], ["Main Camera", "Interior1"], scenery_sets.CASE3_4, scene=out)
    elif m.name == "APOCALYPSE":
        scenery_sets.furnish(out["houseInterior"], ["Main Camera", "Interior1"], scenery_sets.CASE4)
    out.update(chest.generate())
    return out


# What a map without house 1 and clouds holds in their places (a None list element is left out).
NO_HOUSE_NOR_CLOUDS = {
    "houseOnMap": None, "houseUI": None, "housePanel": None, "houseInterior": None, "openClouds": None,
    "moveMap": None, "houseUIRef": None, "houseTutorial": None, "houseShine": None, "pinchTutorial": None,
    "houseItems": [], "houseMarkers": [], "houseContents": [], "allScrollContent": [], "cloudObjects": [],
    "clouds": {"name": "Clouds", "children": []}, "cameraTargets": {"name": "CameraTargets", "children": []},
    "house2Interior": None, "house2Panel": None, "moveMap2": None, "house2Items": [], "house2Markers": [],
    "house2Contents": [], "revealCalls": [[], [], []],
    "revealFields": {name: None for name in ("_clouds", "_cloudsBeach", "_cloudsBeach1", "_cloudsAnimator",
                                             "_cloudsAnimatorBeach", "_cameraCloudPos", "_beachPos")},
}


def houses_of(m):
    """(area, centre) of each house of map `m`, house 1 first."""
    return ([(0, m.house1)] if m.house1 else []) + ([m.house2] if m.house2 else [])


def check_house(m, area, centre, box, story_spots, house_spots):
    """Stops the generator when a house leaves its area's box or comes near a story or a
    free-video house drawn before the items."""
    x0, x1, y0, y1 = m.boxes[area]
    w, h = house1.HOUSE["size"]
    if not (x0 <= centre[0] - w / 2 and centre[0] + w / 2 <= x1 and y0 <= centre[1] - h / 2 and centre[1] + h / 2 <= y1):
        sys.exit(f"{m.name}: the house at {centre} leaves the box of area {area}")
    size = (box[1] - box[0], box[3] - box[2])
    near = [(p, (stories.STORY_SIZE,) * 2) for a, p in story_spots if a == area]
    near += [(p, rewards.HOUSE_SIZE) for p in house_spots] if area == 0 else []
    for p, other in near:
        if rect_gap(centre, size, p, other) < house1.CLEARANCE:
            sys.exit(f"{m.name}: the house at {centre} is too close to {p}")


def house_and_clouds(ctx):
    """The houses and the clouds over the areas closed at the start, where the map has them."""
    m = ctx.m
    if not m.house1:
        return NO_HOUSE_NOR_CLOUDS
    entry_paths = {tag: f"Canvas/Scroll/Content/{tag}Entry" for tag, _ in m.kinds}
    shown = dict(m.kinds)
    made = []
    for n, _ in enumerate(houses_of(m), start=1):
        centre = m.house1 if n == 1 else m.house2[1]
        # WORLDS' house keeps its own kinds; elsewhere each house takes the next eight kinds.
        kinds = None if m.name == "WORLDS" else [t for t, _ in m.kinds[8 * (n - 1):8 * n]]
        made.append(house1.house({"number": n, "centre": centre, "kinds": kinds, "shown": shown,
                                  "ids": m.house_ids.replace("{map}", m.id_prefix), "entryOf": entry_paths}))
    first = made[0]
    second = made[1] if len(made) > 1 else None
    ui_fields = dict(first["uiFields"], **(second["uiFields"] if second else {}))
    out = {
        "houseOnMap": {"name": "Houses", "children": [h["onMap"] for h in made]},
        "houseInterior": first["interior"], "house2Interior": second and second["interior"],
        "housePanel": first["panel"], "house2Panel": second and second["panel"],
        "houseUI": {"name": "HouseUI", "components": [{"type": "HouseUI", "fields": ui_fields}]},
        "houseItems": first["items"], "houseMarkers": first["markers"], "houseContents": first["contents"],
        "house2Items": second["items"] if second else [], "house2Markers": second["markers"] if second else [],
        "house2Contents": second["contents"] if second else [],
        "allScrollContent": list(entry_paths.values()),
        "houseUIRef": {"path": ["HouseUI"], "component": "HouseUI"},
        "houseTutorial": first["tutorial"], "houseShine": first["shine"], "pinchTutorial": first["pinch"],
        "moveMap": first["moveMap"], "moveMap2": second and second["moveMap"],
    }
    out.update(clouds.clouds({"areas": m.cloud_areas, "reveals": m.reveals, "beachTarget": m.beach_target,
                              "beachEntersHouse": m.beach_enters_house}))
    return out


def area_counts(record, areas):
    """Items per area from the record's cumulative thresholds."""
    thresholds = record["areaItemNumbers"]
    per_area = [thresholds[0]] + [thresholds[i] - thresholds[i - 1] for i in range(1, len(thresholds))]
    assert len(per_area) == areas and sum(per_area) == record["TotalItemCountOnScene"], record
    return per_area


def write(m, check):
    generated = generate(m)
    base = json.loads(BASE.read_text())
    layout.apply(m, base, generated)
    wiring.apply(m, base)
    text = dump(fill(base, generated)) + "\n"
    name = m.out.relative_to(ROOT) if m.out.is_relative_to(ROOT) else m.out
    if check:
        if not m.out.exists() or m.out.read_text() != text:
            print(f"{name} is not what {Path(__file__).name} makes; run it", file=sys.stderr)
            return False
        return True
    m.out.write_text(text)
    print(f"wrote {name}")
    return True


def write_scaled(scale, out_dir):
    """A copy of data/ in `out_dir` whose WORLDS scene and level record hold `scale` times the
    items (the record's thresholds scaled alike)."""
    out_dir = Path(out_dir).resolve()
    if out_dir.is_relative_to(ROOT / "data"):
        sys.exit("a scaled map goes to a folder of its own, not into data/")
    shutil.copytree(ROOT / "data", out_dir, dirs_exist_ok=True)
    m = dataclasses.replace(WORLDS, scale=scale, out_dir=out_dir)
    # What keeps clear of the items shrinks with them; what goes in the gaps they leave
    # shrinks with the gaps' area, so the pieces and stories still fit.
    for module, names, factor in ((scenery, ("GUARD_MARGIN", "GUARD_CLEARANCE"), scale ** -0.5),
                                  (scenery, ("AMBIENT_SIZE",), 1 / scale),
                                  (stories, ("STORY_SIZE", "STORY_CLEARANCE"), 1 / scale)):
        for name in names:
            setattr(module, name, getattr(module, name) * factor)
    record = json.loads((ROOT / "data" / "LevelDatas" / f"{m.record}.json").read_text())
    house_items = house1.item_count() if m.house1 else 0
    # The house's items stay as many; the map's own items are scaled.
    record["areaItemNumbers"] = [(n - (house_items if n == record["TotalItemCountOnScene"] else 0)) * scale +
                                 (house_items if n == record["TotalItemCountOnScene"] else 0)
                                 for n in record["areaItemNumbers"]]
    record["TotalItemCountOnScene"] = record["areaItemNumbers"][-1]
    m.record_path.write_text(json.dumps(record, indent=2) + "\n")
    return write(m, False)


def main():
    args = sys.argv[1:]
    if "--scale" in args:
        try:
            scale, out_dir = int(args[args.index("--scale") + 1]), args[args.index("--out") + 1]
        except (ValueError, IndexError):
            sys.exit("usage: scenegen.py --scale N --out DIR")
        return 0 if write_scaled(scale, out_dir) else 1
    check = "--check" in args
    problems = chain.check(MAPS, chain.read())
    for problem in problems:
        print(f"maps.py disagrees with the game's chain table ({chain.where()}): {problem}",
              file=sys.stderr)
    if problems:
        return 1
    ok = [write(m, check) for m in MAPS]
    return 0 if all(ok) else 1


if __name__ == "__main__":
    sys.exit(main())
