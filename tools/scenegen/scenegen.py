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

import items
import layout
import rewards
import stories
import ui
from common import BASE, ROOT, dump, fill
from maps import MAPS, STORY_EVERY


def generate(m):
    """The "@gen:" values of map `m`. Every feature module is called here, once per map."""
    out = {}
    spots = None
    if m.hard:
        house_spots = rewards.reserve(m, [])
        for s in m.sets:
            out[s.variant] = item_set(s, [rewards.clear_of(house_spots)])
        out["area0"] = []
        out["interactableItems"] = []
        placed = items.Placed([], {})
    else:
        record = json.loads(m.record_path.read_text())
        thresholds = record["areaItemNumbers"]
        every = STORY_EVERY.get(m.name, 20)
        spots = stories.reserve(m, thresholds, every) if m.stories and m.story_spots else None
        house_spots = rewards.reserve(m, spots or [])
        clear = stories.clear_of(spots or [], len(m.boxes))
        clear[0] += rewards.clear_of(p for (_, _, _, fixed), p in zip(m.houses, house_spots) if fixed is None)
        placed = items.place_items(m, area_counts(record, len(m.boxes)), clear)
        children, paths, interactable_paths = items.item_objects(m, placed, ["Areas"])
        out.update({f"area{a}": c for a, c in enumerate(children)})
        out["allItems"] = paths
        out["interactableItems"] = interactable_paths
        if m.tutorial:
            out["interactiveTutorialPos"] = list(m.tutorial["camera"])
        out["entries"], out["contentSize"] = ui.entries(m.kinds)

    out["houses"], out["houseTaps"], houses_taken = rewards.houses(m, placed, house_spots)
    out["rewardEffects"] = rewards.reward_effects()
    if m.stories:
        out.update(stories.generate(m, placed, thresholds, houses_taken, every, spots))
    return out


def item_set(s, clear):
    """A hard scene's item set: its items (for a template) and its list."""
    record = json.loads(s.record_path.read_text())
    placed = items.place_items(s, [record["TotalItemCountOnScene"]], clear)
    children, _, _ = items.item_objects(s, placed, [])
    entries, size = ui.entries(s.kinds)
    return {"items": children[0], "entries": entries, "contentSize": size}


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
