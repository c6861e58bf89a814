#!/usr/bin/env python3
"""Writes data/scenes/scene1.json, the WORLDS map, from the hand-written fragment
scene1.base.json and the regular content made here with a fixed seed: the hidden items
of the four areas and one list entry per item kind.

    python3 tools/scenegen/scenegen.py            # rewrite the scene file
    python3 tools/scenegen/scenegen.py --check    # exit 1 if the file is not up to date

The fragment holds every object written by hand; a string value "@gen:<what>" in it marks
where generated content goes. Only random() of Python's seeded generator is used, so the
output is the same on every Python 3.
"""
import json
import math
import random
import sys
from pathlib import Path

import scenery

SEED = 1108
ROOT = Path(__file__).resolve().parents[2]
BASE = Path(__file__).with_name("scene1.base.json")
OUT = ROOT / "data" / "scenes" / "scene1.json"
RECORD = ROOT / "data" / "LevelDatas" / "Worlds.json"

# Item kinds: tag (also the sprite and the list entry's name) and the name the pop-up shows.
KINDS = [
    ("Teapot", "Teapot"), ("Umbrella", "Umbrella"), ("Anchor", "Anchor"), ("Bell", "Bell"),
    ("Bicycle", "Bicycle"), ("Book", "Book"), ("Boot", "Boot"), ("Bottle", "Bottle"),
    ("Bucket", "Bucket"), ("Butterfly", "Butterfly"), ("Cactus", "Cactus"), ("Telescope", "Telescope"),
    ("Candle", "Candle"), ("Clock", "Clock"), ("Crown", "Crown"), ("Cup", "Cup"),
    ("Drum", "Drum"), ("Duck", "Duck"), ("Feather", "Feather"), ("Fish", "Fish"),
    ("Flag", "Flag"), ("Globe", "Globe"), ("Guitar", "Guitar"), ("Hammer", "Hammer"),
    ("Hat", "Hat"), ("Kite", "Kite"), ("Key", "Key"), ("Ladder", "Ladder"),
    ("Lamp", "Lamp"), ("Lantern", "Lantern"), ("Leaf", "Leaf"), ("Padlock", "Padlock"),
    ("Mushroom", "Mushroom"), ("Owl", "Owl"), ("Paintbrush", "Paintbrush"), ("Pear", "Pear"),
    ("Pencil", "Pencil"), ("Shell", "Shell"), ("Scissors", "Scissors"), ("Snail", "Snail"),
    ("Starfish", "Starfish"), ("Sock", "Sock"), ("Trumpet", "Trumpet"), ("Wheel", "Wheel"),
    ("WateringCan", "Watering Can"), ("Apple", "Apple"),
]

# Where the items of each area may lie: the area's part of the camera bounds, kept clear of
# the interface (top bar 260 px, bottom list and tool buttons 510 px of 1920 at zoom 5) and
# of the neighbouring areas, so an item is out of sight until its area opens.
FIRST_RIGHT, FIRST_BOTTOM = 7.5, -5.46
LEFT, RIGHT, TOP, BOTTOM = -9.45, 23.52, 12.51, -21.3
SIDE, TOP_GAP, BOTTOM_GAP, INNER = 0.6, 1.9, 3.1, 0.8
AREA_BOXES = [
    (LEFT + SIDE, FIRST_RIGHT - INNER, FIRST_BOTTOM + BOTTOM_GAP, TOP - TOP_GAP),
    (FIRST_RIGHT + INNER, RIGHT - SIDE, FIRST_BOTTOM + BOTTOM_GAP, TOP - TOP_GAP),
    (LEFT + SIDE, FIRST_RIGHT - INNER, BOTTOM + BOTTOM_GAP, FIRST_BOTTOM - INNER),
    (FIRST_RIGHT + INNER, RIGHT - SIDE, BOTTOM + BOTTOM_GAP, FIRST_BOTTOM - INNER),
]
MIN_DISTANCE = [1.45, 1.3, 1.3, 1.15]

# The first tutorial's item, in the camera's first view (camera at -1, 3.5, zoom 5).
TUTORIAL_ITEM = ("Teapot", 5, (0.4, 3.0))
# Where the interactive-objects tutorial takes the camera (zoom 2.64), and the three items
# it shows there; they stay hidden until the fifteenth find.
TUTORIAL_CAMERA = (-6.2, 8.4, -10)
INTERACTABLE_SPOTS = [(-6.9, 7.9), (-5.7, 8.9), (-6.6, 9.7)]

ENTRY_WIDTH, ENTRY_HEIGHT, ENTRY_SPACING, LIST_PADDING = 160, 170, 10, 10

# The free-video houses of the first area: name, tag, sprite, centre. Each lies in a gap
# between the items, at least HOUSE_CLEARANCE from every item's tap area, so a tap meant
# for an item never opens an offer and the other way round.
HOUSE_SIZE = (1.6, 1.2)
HOUSE_CLEARANCE = 0.6
HOUSES = [
    ("MagnifierHouse", "FreeHouseHint", "FreeHouseMagnifier", (-1.75, 2.15)),
    ("MagnifierHouse1", "FreeHouseHint1", "FreeHouseMagnifier", (-7.5, 3.2)),
    ("CompassHouse", "FreeHouseCompass", "FreeHouseCompass", (-1.5, 7.3)),
]

# The reward effects: kind, icon sprite. Three icons each, tilted until they fly.
EFFECTS = [("DIAMOND", "Diamond"), ("COMPASS", "CompassIcon"), ("MAGNIFIER", "MagnifierIcon")]
EFFECT_ICONS = 3

# The stories of the map, in story order: the character's class and the object its reveal
# starts at, when the class reads one (`targetPos`). Story i opens at 3 + 20 i finds, so it
# stands in the area that is open by then. Each stands in the widest gap of its area's box,
# at least STORY_CLEARANCE from every item, house and earlier story.
STORIES = [
    ("Korvanel", None), ("ColorfulRooster", None), ("DancingCactus", None), ("DragonMan", None),
    ("NoodleBirds", None), ("PyramidAlien", None), ("StolenStatue", None), ("TacoBus", None),
    ("MexicianMusicians", None), ("MonalisaCase", None), ("PinyataGirl", "Pinyata"), ("ThiefWithGiantHat", "Hat"),
]
# The picture each character's story key names (the key is the class name but for one).
STORY_KEYS = {"MonalisaCase": "MonalisaHolder"}
STORY_SIZE = 1.0
STORY_CLEARANCE = 0.35
STORY_GRID = 0.2
CASE_STARS = 6
ROW_HEIGHT, ROW_SPACING = 110, 8


class Rng:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def uniform(self, a, b):
        return a + (b - a) * self.r.random()

    def below(self, n):
        return min(int(self.r.random() * n), n - 1)

    def shuffle(self, xs):
        for i in range(len(xs) - 1, 0, -1):
            j = self.below(i + 1)
            xs[i], xs[j] = xs[j], xs[i]


def kind_counts(rng, total):
    counts = {tag: total // len(KINDS) for tag, _ in KINDS}
    for tag, _ in KINDS[: total - sum(counts.values())]:
        counts[tag] += 1
    for _ in range(80):
        a, b = KINDS[rng.below(len(KINDS))][0], KINDS[rng.below(len(KINDS))][0]
        floor = TUTORIAL_ITEM[1] if a == TUTORIAL_ITEM[0] else 2
        if a != b and counts[a] > floor and counts[b] < 9:
            counts[a] -= 1
            counts[b] += 1
    return counts


def place(rng, box, fixed, n, min_distance):
    """n more points in box, at least min_distance from each other and from `fixed`."""
    x0, x1, y0, y1 = box
    points = list(fixed)
    made = []
    tries = 0
    while len(made) < n:
        tries += 1
        if tries > 200000:
            sys.exit(f"cannot place {n} items in {box} {min_distance} apart")
        p = (round(rng.uniform(x0, x1), 2), round(rng.uniform(y0, y1), 2))
        if all(math.dist(p, q) >= min_distance for q in points):
            points.append(p)
            made.append(p)
    return made


def generate():
    record = json.loads(RECORD.read_text())
    thresholds = record["areaItemNumbers"]
    total = record["TotalItemCountOnScene"]
    per_area = [thresholds[0]] + [thresholds[i] - thresholds[i - 1] for i in range(1, len(thresholds))]
    assert len(per_area) == 4 and sum(per_area) == total

    rng = Rng(SEED)
    counts = kind_counts(rng, total)
    sizes = {tag: round(rng.uniform(0.6, 0.9), 2) for tag, _ in KINDS}

    pool = [tag for tag, _ in KINDS for _ in range(counts[tag])]
    pool.remove(TUTORIAL_ITEM[0])
    rng.shuffle(pool)
    interactable_kinds = [t for t in pool if t != TUTORIAL_ITEM[0]][:3]
    for t in interactable_kinds:
        pool.remove(t)

    # (tag, position, role) per area; role is "tutorial", "interactable" or "".
    areas = [[] for _ in range(4)]
    areas[0].append((TUTORIAL_ITEM[0], TUTORIAL_ITEM[2], "tutorial"))
    for tag, spot in zip(interactable_kinds, INTERACTABLE_SPOTS):
        areas[0].append((tag, spot, "interactable"))
    start = 0
    for a in range(4):
        n = per_area[a] - len(areas[a])
        tags = pool[start:start + n]
        start += n
        spots = place(rng, AREA_BOXES[a], [p for _, p, _ in areas[a]], n, MIN_DISTANCE[a])
        areas[a].extend((t, p, "") for t, p in zip(tags, spots))
        areas[a].sort(key=lambda it: (-it[1][1], it[1][0]))
    assert start == len(pool)

    # Names: "Level<n>/<Kind>", n counting the kind's items in hierarchy order; the tutorial
    # item takes its fixed number.
    serial = {}
    named = []
    for a in range(4):
        for tag, pos, role in areas[a]:
            serial[tag] = serial.get(tag, 0) + 1
            named.append([a, tag, pos, role, serial[tag]])
    tut = next(it for it in named if it[3] == "tutorial")
    other = next(it for it in named if it[1] == tut[1] and it[4] == TUTORIAL_ITEM[1])
    tut[4], other[4] = other[4], tut[4]

    display = dict(KINDS)
    children = [[] for _ in range(4)]
    paths = []
    interactable_paths = []
    for index, (a, tag, pos, role, number) in enumerate(named):
        name = f"Level{number}/{tag}"
        size = [sizes[tag], sizes[tag]]
        fields = {
            "SpriteRenderer": {"sprite": tag, "spriteSize": size},
            "TapArea": {"size": size},
            "TapAndCollectItems": {"uniqueID": f"W{index + 1:03d}", "objectName": display[tag]},
        }
        path = {"path": ["Areas", f"Area{a}", name]}
        if role == "tutorial":
            fields["TapAndCollectItems"]["isTutorialItem"] = True
            children[a].append(tutorial_item(name, tag, pos, fields))
        else:
            children[a].append({"prefab": "HiddenItem", "name": name, "tag": tag,
                                "position": [pos[0], pos[1], 0], "fields": fields})
        paths.append(path)
        if role == "interactable":
            interactable_paths.append(path)

    item_sizes = [(pos, sizes[tag]) for a, tag, pos, _, _ in named if a == 0]
    houses = [house(name, tag, sprite, pos, item_sizes) for name, tag, sprite, pos in HOUSES]

    taken = [(pos, sizes[tag], a) for a, tag, pos, _, _ in named]
    taken += [(h[3], max(HOUSE_SIZE), 0) for h in HOUSES]
    scenery_values = scenery.generate(scenery.MapContext(
        [(a, tag, pos, sizes[tag], role, ["Areas", f"Area{a}", f"Level{n}/{tag}"]) for a, tag, pos, role, n in named],
        AREA_BOXES, taken))
    stories = [story(i, cls, target, place_story(i, thresholds, taken)) for i, (cls, target) in enumerate(STORIES)]

    entries = [entry(tag, i) for i, (tag, _) in enumerate(KINDS)]
    width = 2 * LIST_PADDING + len(KINDS) * ENTRY_WIDTH + (len(KINDS) - 1) * ENTRY_SPACING
    return {
        "area0": children[0], "area1": children[1], "area2": children[2], "area3": children[3],
        "allItems": paths,
        "interactableItems": interactable_paths,
        "interactiveTutorialPos": list(TUTORIAL_CAMERA),
        "entries": entries,
        "contentSize": [width, 180],
        "houses": houses,
        "rewardEffects": [reward_effect(kind, sprite) for kind, sprite in EFFECTS],
        "stories": stories,
        "storyRoots": [{"path": ["Stories", root_name(cls)], "component": "StoryBase"} for cls, _ in STORIES],
        "storyPictures": [picture(i, cls) for i, (cls, _) in enumerate(STORIES)],
        "storyPicturePaths": [{"path": ["Main Camera", "StoryCanvas", "Reveal", "Pictures", story_key(cls)]} for cls, _ in STORIES],
        "caseRows": [case_row(i, cls) for i, (cls, _) in enumerate(STORIES)],
        "caseRowPaths": [{"path": ["Canvas", "CasesMenu", "List", "Content", "Rows", row_name(cls)],
                          "component": "TakeMissionButton"} for cls, _ in STORIES],
        "claimPaths": [{"path": ["Canvas", "CasesMenu", "List", "Content", "Rows", row_name(cls), "Claim"],
                        "component": "ClaimButton"} for cls, _ in STORIES],
        "caseStars": [{"name": f"Star{i}", "active": False,
                       "rect": {"anchoredPosition": [-40 + 16 * i, -45], "size": [24, 24]},
                       "components": [{"type": "Image", "fields": {"sprite": "CaseStar", "raycastTarget": False}}]}
                      for i in range(CASE_STARS)],
        "caseStarPaths": [f"Canvas/TopBar/StoryMenuButton/Stars/Star{i}" for i in range(CASE_STARS)],
        "houseTaps": [{"path": ["FreeHouses", h[0]]} for h in HOUSES],
        "rowsSize": [1000, len(STORIES) * (ROW_HEIGHT + ROW_SPACING)],
        **scenery_values,
    }


def root_name(cls):
    return cls + "Story"


def row_name(cls):
    return cls + "Case"


def story_key(cls):
    return STORY_KEYS.get(cls, cls)


def place_story(index, thresholds, taken):
    """The widest gap of the area open when story `index` opens; exits when it is too narrow."""
    opens_at = 3 + 20 * index
    area = sum(1 for t in thresholds[:-1] if t <= opens_at)
    x0, x1, y0, y1 = AREA_BOXES[area]
    half = STORY_SIZE / 2
    best, best_gap = None, -1.0
    nx, ny = int((x1 - x0 - STORY_SIZE) / STORY_GRID), int((y1 - y0 - STORY_SIZE) / STORY_GRID)
    near = [(p, size) for p, size, a in taken if a == area]
    for i in range(nx + 1):
        for j in range(ny + 1):
            x, y = round(x0 + half + i * STORY_GRID, 2), round(y0 + half + j * STORY_GRID, 2)
            gap = min(math.hypot(max(0.0, abs(x - p[0]) - (STORY_SIZE + size) / 2),
                                 max(0.0, abs(y - p[1]) - (STORY_SIZE + size) / 2)) for p, size in near)
            if gap > best_gap:
                best, best_gap = (x, y), gap
    if best_gap < STORY_CLEARANCE:
        sys.exit(f"story {index} has no gap of {STORY_CLEARANCE} in area {area} (widest {best_gap:.2f})")
    taken.append((best, STORY_SIZE, area))
    return best


def story(index, cls, target, pos):
    """A story root (hidden until its story opens) with the character's scene and the character."""
    size = [STORY_SIZE, STORY_SIZE]
    character = {"name": cls, "position": [0, 0, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": cls, "spriteSize": size, "sortingOrder": 20}},
        {"type": "TapArea", "fields": {"size": size}},
        {"type": "Animator", "fields": {"controller": "StoryCharacter"}},
        {"type": cls}]}
    scene = {"name": cls + "Scene", "children": [character]}
    if target:
        path = f"Stories/{root_name(cls)}/{cls}Scene/{target}"
        character["components"][-1]["fields"] = {"targetPos": path}
        scene["children"].append({"name": target, "position": [0.35, 0.4, 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": target, "spriteSize": [0.4, 0.4], "sortingOrder": 21}}]})
    return {"name": root_name(cls), "position": [pos[0], pos[1], 0],
            "components": [{"type": "StoryBase", "fields": {"storyIndex": index}}], "children": [scene]}


def picture(index, cls):
    """The story's picture on the story canvas: the reveal copies it and grows the copy."""
    return {"name": story_key(cls), "transform": {"scale": [0, 0, 0]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": story_key(cls) + "Picture", "spriteSize": [0.01, 0.01],
                                              "sortingLayerName": "StoryCanvas", "sortingOrder": 400}},
        {"type": "StoryUiIndexes", "fields": {"storyIndex": index}}]}


def case_row(index, cls):
    """A mission row: child 2 holds the lock panel as its child 7, child 5 is the tick and the
    claim button (its child 2 the green image) comes last."""
    def part(name, size, pos=(0, 0), sprite=None, text=None, active=True, children=None):
        node = {"name": name, "rect": {"anchoredPosition": list(pos), "size": list(size)}}
        if not active:
            node["active"] = False
        comps = []
        if sprite:
            comps.append({"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False}})
        if text:
            comps.append({"type": "Text", "fields": {"text": text, "fontSize": 36, "raycastTarget": False}})
        if comps:
            node["components"] = comps
        if children:
            node["children"] = children
        return node

    width = 1000
    details = [part("Border", (width, ROW_HEIGHT), sprite="CaseBorder"),
               part("Number", (60, 60), (-440, 0), text=str(index + 1)),
               part("Title", (420, 60), (-170, 18), text=f"Case {index + 1}"),
               part("Hint", (420, 40), (-170, -28), text="Find who is behind it on the map"),
               part("RewardIcon", (50, 50), (110, 0), sprite="CompassIcon"),
               part("RewardShadow", (60, 60), (110, 0), sprite="RewardShadow"),
               part("LockIcon", (60, 60), (0, 0), sprite="Lock", active=False),
               part("LockPanel", (width, ROW_HEIGHT), sprite="CaseLocked")]
    claim = {"name": "Claim", "rect": {"anchoredPosition": [360, 0], "size": [220, 90]}, "components": [
        {"type": "Image", "fields": {"sprite": "ClaimButton"}},
        {"type": "Button", "fields": {"interactable": False}},
        {"type": "ClaimButton", "fields": {"button": {"path": ["Canvas", "CasesMenu", "List", "Content", "Rows",
                                                                  row_name(cls), "Claim"], "component": "Button"}}}],
             "children": [part("Label", (200, 70), text="Claim"), part("Shadow", (220, 90), sprite="ClaimShadow"),
                          part("Green", (220, 90), sprite="ClaimGreen")]}
    return {"name": row_name(cls), "rect": {"size": [width, ROW_HEIGHT]},
            "components": [{"type": "TakeMissionButton"}],
            "children": [part("Background", (width, ROW_HEIGHT), sprite="CaseRow"),
                         part("Picture", (90, 90), (-300, 0), sprite=story_key(cls) + "Picture"),
                         part("Details", (width, ROW_HEIGHT), children=details),
                         part("Stamp", (90, 90), (220, 0), sprite="CaseStamp"),
                         part("Solved", (200, 40), (220, -40), text="Solved", active=False),
                         part("Tick", (80, 80), (360, 0), sprite="Tick", active=False),
                         claim]}


def house(name, tag, sprite, pos, items):
    """A copy of the FreeVideoHouse template; exits when an area-0 item comes too close."""
    box = AREA_BOXES[0]
    if not (box[0] <= pos[0] <= box[1] and box[2] <= pos[1] <= box[3]):
        sys.exit(f"house {name} at {pos} lies outside the first area's box {box}")
    for (x, y), size in items:
        dx = max(0.0, abs(x - pos[0]) - (HOUSE_SIZE[0] + size) / 2)
        dy = max(0.0, abs(y - pos[1]) - (HOUSE_SIZE[1] + size) / 2)
        if math.hypot(dx, dy) < HOUSE_CLEARANCE:
            sys.exit(f"house {name} at {pos} is closer than {HOUSE_CLEARANCE} to the item at {(x, y)}")
    return {"prefab": "FreeVideoHouse", "name": name, "tag": tag, "position": [pos[0], pos[1], 0],
            "fields": {"SpriteRenderer": {"sprite": sprite}}}


def reward_effect(kind, sprite):
    """A holder answering grants of `kind` and its hidden effect: the effect's clip starts
    the icons' flights, each icon's own clip switches its trail on."""
    holder = kind.capitalize() + "Reward"
    icons = [{
        "name": f"Icon{i}", "rect": {"anchoredPosition": [(i - 1) * 160, 0], "size": [110, 110], "rotation": [0, 0, 20]},
        "components": [
            {"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False}},
            {"type": "TrailRenderer", "fields": {"time": 0.3, "startWidth": 30, "endWidth": 0}},
            {"type": "Animator", "fields": {"controller": "RewardIcon"}},
            {"type": "UIItemsMovement", "fields": {"uIType": kind}},
        ],
    } for i in range(EFFECT_ICONS)]
    return {
        "name": holder, "rect": {"size": [0, 0]},
        "components": [{"type": "SingleRewarded", "fields": {
            "rewardEffect": f"Canvas/RewardEffects/{holder}/Effect", "uIType": kind}}],
        "children": [{
            "name": "Effect", "active": False, "rect": {"size": [600, 300]},
            "components": [{"type": "Animator", "fields": {"controller": "RewardEffect"}}, {"type": "UIItemsManager"}],
            "children": icons,
        }],
    }


def tutorial_item(name, tag, pos, fields):
    """The tutorial item in full: its first child is the pointing hand it hides when tapped."""
    return {
        "name": name, "tag": tag, "position": [pos[0], pos[1], 0],
        "components": [
            {"type": "SpriteRenderer", "fields": dict(fields["SpriteRenderer"], sortingOrder=10)},
            {"type": "TapArea", "fields": fields["TapArea"]},
            {"type": "TapAndCollectItems",
             "fields": dict(fields["TapAndCollectItems"], _popUpItems={"template": "PopUpItem"})},
        ],
        "children": [
            {"name": "TutorialHand", "position": [0.5, -0.6, 0],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "TutorialHand", "sortingOrder": 12}}]},
        ],
    }


def entry(tag, index):
    """A list entry: root children 1 count text, 4 diamond trail, 5 tick; TargetUI on child 0."""
    def image(name, sprite, pos, size, active=True):
        node = {"name": name, "rect": {"anchoredPosition": pos, "size": size},
                "components": [{"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False}}]}
        if not active:
            node["active"] = False
        return node

    target = image(tag, tag, [0, 15], [120, 120])
    target["tag"] = tag
    target["components"].append({"type": "TargetUI", "fields": {"uniqueIDTarget": f"T{index + 1:02d}"}})
    return {
        "name": f"{tag}Entry", "rect": {"size": [ENTRY_WIDTH, ENTRY_HEIGHT]},
        "children": [
            target,
            {"name": "Count", "rect": {"anchoredPosition": [0, -65], "size": [140, 40]},
             "components": [{"type": "Text", "fields": {"text": "0/0", "fontSize": 30, "raycastTarget": False}}]},
            image("Frame", "EntryFrame", [0, 0], [ENTRY_WIDTH, ENTRY_HEIGHT]),
            image("Shine", "EntryShine", [0, 15], [140, 140], active=False),
            {"name": "Diamond", "active": False, "rect": {"anchoredPosition": [0, 15], "size": [40, 40]},
             "components": [{"type": "TrailRenderer", "fields": {"emitting": False, "time": 0.3}}]},
            image("Tick", "Tick", [40, 40], [60, 60], active=False),
        ],
    }


def fill(node, generated):
    if isinstance(node, dict):
        return {k: fill(v, generated) for k, v in node.items()}
    if isinstance(node, list):
        return [fill(v, generated) for v in node]
    if isinstance(node, str) and node.startswith("@gen:"):
        return generated[node[5:]]
    return node


def dump(value, indent=0, lead=0, width=118):
    """JSON with short arrays and objects kept on one line; `lead` is what stands before
    the value on its first line."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dump(v, indent + 2, len(json.dumps(k)) + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def main():
    scene = fill(json.loads(BASE.read_text()), generate())
    text = dump(scene) + "\n"
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT.relative_to(ROOT)} is not what {Path(__file__).name} makes; run it", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text)
    print(f"wrote {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
