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
import rewards
import stories
import ui
from common import BASE, ROOT, dump, fill
from maps import MAPS, STORY_EVERY


def area_counts(record):
    """Items per area from the record's cumulative thresholds."""
    thresholds = record["areaItemNumbers"]
    return [thresholds[0]] + [thresholds[i] - thresholds[i - 1] for i in range(1, len(thresholds))]


def generate(m):
    """The "@gen:" values of map `m`. Every feature module is called here, once per map."""
    record = json.loads(m.record_path.read_text())
    thresholds = record["areaItemNumbers"]
    per_area = area_counts(record)
    assert len(per_area) == len(m.boxes) and sum(per_area) == record["TotalItemCountOnScene"]

    placed = items.place_items(m, per_area)
    children, paths, interactable_paths = items.item_objects(m, placed)
    out = {f"area{a}": c for a, c in enumerate(children)}
    out["allItems"] = paths
    out["interactableItems"] = interactable_paths
    if m.tutorial:
        out["interactiveTutorialPos"] = list(m.tutorial["camera"])
    out["entries"], out["contentSize"] = ui.entries(m.kinds)

    out["houses"], out["houseTaps"] = rewards.houses(m, placed)
    out["rewardEffects"] = rewards.reward_effects()
    houses_taken = [(h[3], max(rewards.HOUSE_SIZE), 0) for h in m.houses]
    out.update(stories.generate(m, placed, thresholds, houses_taken, STORY_EVERY.get(m.name, 20)))
    return out


def write(m, check):
    text = dump(fill(json.loads(BASE.read_text()), generate(m))) + "\n"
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
