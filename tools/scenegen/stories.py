"""A story map's stories: the roots with their characters, the story canvas's pictures, the
case stars and the cases menu's rows."""
import math
import sys

import characters
from common import Rng, rect_gap, widest_gap

# Each story stands in the widest gap of the area open when it opens, searched on a
# STORY_GRID grid, at least STORY_CLEARANCE from every item, house and earlier story.
STORY_SIZE = 1.0
STORY_CLEARANCE = 0.35
STORY_GRID = 0.2
# Spots drawn before the items: this far apart, the items' centres this far from them (a
# corner-to-corner gap of STORY_CLEARANCE between the story and the largest item).
SPOT_SPACING = 2.5
SPOT_CLEAR = 1.65
CASE_STARS = 6
ROW_HEIGHT, ROW_SPACING = 110, 8
ROWS = ["Canvas", "CasesMenu", "List", "Content", "Rows"]


def area_open_at(thresholds, finds):
    return sum(1 for t in thresholds[:-1] if t <= finds)


def reserve(m, thresholds, every):
    """Spots for the stories of map `m` drawn before its items, SPOT_SPACING apart within an
    area: (area, centre) per story. The items then keep SPOT_CLEAR from them."""
    rng = Rng(m.seed + 1)
    spots = []
    for i in range(len(m.stories)):
        area = area_open_at(thresholds, 3 + every * i)
        x0, x1, y0, y1 = m.boxes[area]
        half = STORY_SIZE / 2
        for _ in range(10000):
            p = (round(rng.uniform(x0 + half, x1 - half), 2), round(rng.uniform(y0 + half, y1 - half), 2))
            if all(a != area or math.dist(p, q) >= SPOT_SPACING for a, q in spots):
                break
        else:
            sys.exit(f"no room for story {i} in area {area}")
        spots.append((area, p))
    return spots


def clear_of(spots, areas):
    """The (point, radius) spots the items of each area keep clear of."""
    return [[(p, SPOT_CLEAR) for a, p in spots if a == area] for area in range(areas)]


def generate(ctx):
    """The stories of a story map; nothing on a map without."""
    if not ctx.m.stories:
        return {}
    return stories_of(ctx.m, ctx.placed, ctx.thresholds, ctx.houses_taken, ctx.every, ctx.story_spots)


def stories_of(m, placed, thresholds, houses_taken, every, spots):
    """The "@gen:" values of the stories of map `m`; story i opens at 3 + `every` i finds and
    stands at spots[i] when given, else in the widest gap of its area."""
    taken = placed.taken() + houses_taken
    stories = m.stories
    if spots:
        for area, p in spots:
            near = [(q, size) for q, size, a in taken if a == area]
            gap = min(rect_gap(p, (STORY_SIZE, STORY_SIZE), q, (size, size)) for q, size in near)
            if gap < STORY_CLEARANCE:
                sys.exit(f"the story at {p} is {gap:.2f} from an item or house")
        where = [p for _, p in spots]
    else:
        where = [place_story(m.boxes, 3 + every * i, thresholds, taken) for i in range(len(stories))]
    made = [story(i, cls, target, where[i]) for i, (cls, target) in enumerate(stories)]
    key = lambda cls: m.story_keys.get(cls, cls)
    return {
        "stories": made,
        "storyRoots": [{"path": ["Stories", root_name(cls)], "component": "StoryBase"} for cls, _ in stories],
        "storyPictures": [picture(i, key(cls)) for i, (cls, _) in enumerate(stories)],
        "storyPicturePaths": [{"path": ["Main Camera", "StoryCanvas", "Reveal", "Pictures", key(cls)]}
                              for cls, _ in stories],
        "caseRows": [case_row(i, cls, key(cls)) for i, (cls, _) in enumerate(stories)],
        "caseRowPaths": [{"path": ROWS + [row_name(cls)], "component": "TakeMissionButton"} for cls, _ in stories],
        "claimPaths": [{"path": ROWS + [row_name(cls), "Claim"], "component": "ClaimButton"} for cls, _ in stories],
        "caseStars": [{"name": f"Star{i}", "active": False,
                       "rect": {"anchoredPosition": [-40 + 16 * i, -45], "size": [24, 24]},
                       "components": [{"type": "Image", "fields": {"sprite": "CaseStar", "raycastTarget": False}}]}
                      for i in range(CASE_STARS)],
        "caseStarPaths": [f"Canvas/TopBar/StoryMenuButton/Stars/Star{i}" for i in range(CASE_STARS)],
        "rowsSize": [1000, len(stories) * (ROW_HEIGHT + ROW_SPACING)],
    }


def root_name(cls):
    return cls + "Story"


def row_name(cls):
    return cls + "Case"


def place_story(boxes, opens_at, thresholds, taken):
    """The widest gap of the area open at `opens_at` finds; exits when it is too narrow."""
    area = area_open_at(thresholds, opens_at)
    near = [(p, size) for p, size, a in taken if a == area]
    best, best_gap = widest_gap(boxes[area], (STORY_SIZE, STORY_SIZE), near, STORY_GRID)
    if best_gap < STORY_CLEARANCE:
        sys.exit(f"the story opening at {opens_at} finds has no gap of {STORY_CLEARANCE} in area {area} "
                 f"(widest {best_gap:.2f})")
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
    characters.dress(root_name(cls), cls, scene, character)
    return {"name": root_name(cls), "position": [pos[0], pos[1], 0],
            "components": [{"type": "StoryBase", "fields": {"storyIndex": index}}], "children": [scene]}


def picture(index, key):
    """The story's picture on the story canvas: the reveal copies it and grows the copy."""
    return {"name": key, "transform": {"scale": [0, 0, 0]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": key + "Picture", "spriteSize": [0.01, 0.01],
                                              "sortingLayerName": "StoryCanvas", "sortingOrder": 400}},
        {"type": "StoryUiIndexes", "fields": {"storyIndex": index}}]}


def case_row(index, cls, key):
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
        {"type": "ClaimButton", "fields": {"button": {"path": ROWS + [row_name(cls), "Claim"], "component": "Button"}}}],
             "children": [part("Label", (200, 70), text="Claim"), part("Shadow", (220, 90), sprite="ClaimShadow"),
                          part("Green", (220, 90), sprite="ClaimGreen")]}
    return {"name": row_name(cls), "rect": {"size": [width, ROW_HEIGHT]},
            "components": [{"type": "TakeMissionButton"}],
            "children": [part("Background", (width, ROW_HEIGHT), sprite="CaseRow"),
                         part("Picture", (90, 90), (-300, 0), sprite=key + "Picture"),
                         part("Details", (width, ROW_HEIGHT), children=details),
                         part("Stamp", (90, 90), (220, 0), sprite="CaseStamp"),
                         part("Solved", (200, 40), (220, -40), text="Solved", active=False),
                         part("Tick", (80, 80), (360, 0), sprite="Tick", active=False),
                         claim]}
