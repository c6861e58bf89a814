#!/usr/bin/env python3
"""Writes the map scenes data/scenes/scene<N>.json from the one hand-written base
map.base.json, the per-map table of maps.py and the regular content the feature modules
make with each map's fixed seed.

    python3 tools/scenegen/scenegen.py            # rewrite every map scene
    python3 tools/scenegen/scenegen.py --check    # exit 1 if any is not up to date

The base holds every object written by hand; a string value "@gen:<what>" in it marks where
generated content goes ("@gen*:<what>" in a list: the elements of a generated list). Only
random() of Python's seeded generator is used, so the output is the same on every Python 3.
"""
import json
import sys
from pathlib import Path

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
from common import BASE, ROOT, dump, fill
from maps import MAPS, STORY_EVERY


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
        # scene of every house, WORLDS' placed ones too (no gap was chosen for them there).
        self.house_clear = rewards.clear_of(p for (_, _, _, fixed), p in zip(m.houses, self.house_spots)
                                            if m.hard or fixed is None)
        self.houses_taken = [(p, max(rewards.HOUSE_SIZE), 0) for p in self.house_spots]
        self.scenery = dict(scenery.NO_COLLIDERS, scenery=[], interactables=[], ambient=[], itemEdits={})
        if m.hard:
            self.placed = items.Placed([], {})
            return
        clear = stories.clear_of(self.story_spots, len(m.boxes))
        clear[0] += self.house_clear
        per_area = area_counts(self.record, len(m.boxes))
        keep_out = [None] * len(m.boxes)
        self.house1_box = None
        if m.house1:
            # House 1 stands in the first area; its items are counted in the map's total.
            per_area[-1] -= house1.item_count()
            self.house1_box = house1.reserve({"house1": m.house1})
            keep_out[0] = lambda p, size: house1.clear_of(self.house1_box, p, size)
            x0, x1, y0, y1 = self.house1_box
            self.houses_taken.append((m.house1, max(x1 - x0, y1 - y0), 0))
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
    out.update(chest.generate())
    return out


# What a map without house 1 and clouds holds in their places (a None list element is left out).
NO_HOUSE_NOR_CLOUDS = {
    "houseOnMap": None, "houseUI": None, "housePanel": None, "houseInterior": None, "openClouds": None,
    "moveMap": None, "houseUIRef": None, "houseTutorial": None, "houseShine": None, "pinchTutorial": None,
    "houseItems": [], "houseMarkers": [], "houseContents": [], "allScrollContent": [], "cloudObjects": [],
    "clouds": {"name": "Clouds", "children": []}, "cameraTargets": {"name": "CameraTargets", "children": []},
}


def house_and_clouds(ctx):
    """House 1 and the clouds over the areas closed at the start, where the map has them."""
    m = ctx.m
    if not m.house1:
        return NO_HOUSE_NOR_CLOUDS
    entry_paths = {tag: f"Canvas/Scroll/Content/{tag}Entry" for tag, _ in m.kinds}
    out = house1.house({"house1": m.house1, "entryOf": entry_paths, "entries": list(entry_paths.values())})
    out.update(clouds.clouds({"areas": m.cloud_areas, "beachTarget": m.beach_target}))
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
    text = dump(fill(base, generated)) + "\n"
    name = m.out.relative_to(ROOT)
    if check:
        if not m.out.exists() or m.out.read_text() != text:
            print(f"{name} is not what {Path(__file__).name} makes; run it", file=sys.stderr)
            return False
        return True
    m.out.write_text(text)
    print(f"wrote {name}")
    return True


def main():
    check = "--check" in sys.argv[1:]
    ok = [write(m, check) for m in MAPS]
    return 0 if all(ok) else 1


if __name__ == "__main__":
    sys.exit(main())
