"""The free-video houses and the reward effects of a map."""
import math
import sys

from common import Rng, rect_gap

# Each house lies in a gap of its area's box, at least HOUSE_CLEARANCE from every item's tap
# area, so a tap meant for an item never opens an offer and the other way round.
HOUSE_SIZE = (1.6, 1.2)
HOUSE_CLEARANCE = 0.6
# Centres drawn before the items keep this far from other houses and stories; the items'
# centres keep SPOT_CLEAR from them (HOUSE_CLEARANCE from the largest item, corner to corner).
SPOT_SPACING = 3.0
SPOT_CLEAR = 2.25

# The reward effects: kind, icon sprite. Three icons each, tilted until they fly.
EFFECTS = [("DIAMOND", "Diamond"), ("COMPASS", "CompassIcon"), ("MAGNIFIER", "MagnifierIcon")]
EFFECT_ICONS = 3


def reserve(m, story_spots):
    """Centres for the houses of map `m` that have none, drawn before its items in the first
    area, SPOT_SPACING from each other and from the first area's stories; the items then keep
    SPOT_CLEAR from them."""
    rng = Rng(m.seed + 2)
    x0, x1, y0, y1 = m.boxes[0]
    w, h = HOUSE_SIZE[0] / 2, HOUSE_SIZE[1] / 2
    others = [p for a, p in story_spots if a == 0]
    spots = []
    for name, _, _, pos in m.houses:
        if pos is not None:
            spots.append(pos)
            continue
        for _ in range(10000):
            p = (round(rng.uniform(x0 + w, x1 - w), 2), round(rng.uniform(y0 + h, y1 - h), 2))
            if all(math.dist(p, q) >= SPOT_SPACING for q in others + spots):
                break
        else:
            sys.exit(f"no room for the house {name}")
        spots.append(p)
    return spots


def clear_of(spots):
    return [(p, SPOT_CLEAR) for p in spots]


def generate(ctx):
    made, taps = houses(ctx.m, ctx.placed, ctx.house_spots)
    return {"houses": made, "houseTaps": taps, "rewardEffects": reward_effects()}


# The scenes where the two-magnifier grant closes the "FreeHouseHint1" house
# (RewardManager::ClosesSecondMagnifierHouse); elsewhere its gap stays empty, so the items lie
# as they did with it.
SECOND_MAGNIFIER_HOUSE_SCENES = {1, 2, 6, 7}


def placed_houses(m):
    return [h for h in m.houses if h[1] != "FreeHouseHint1" or m.scene in SECOND_MAGNIFIER_HOUSE_SCENES]


def houses(m, placed, spots):
    """The map's houses at `spots` (all in the first area) and the paths the cases menu hides."""
    items = [(pos, size) for pos, size, _ in placed.taken(0)]
    kept = placed_houses(m)
    made = [house(m.boxes[0], h[0], h[1], h[2], pos, items) for h, pos in zip(m.houses, spots) if h in kept]
    return made, [{"path": ["FreeHouses", h[0]]} for h in kept]


def house(box, name, tag, sprite, pos, items):
    """A copy of the FreeVideoHouse template; exits when an item comes too close."""
    if not (box[0] <= pos[0] <= box[1] and box[2] <= pos[1] <= box[3]):
        sys.exit(f"house {name} at {pos} lies outside the first area's box {box}")
    for p, size in items:
        if rect_gap(p, (size, size), pos, HOUSE_SIZE) < HOUSE_CLEARANCE:
            sys.exit(f"house {name} at {pos} is closer than {HOUSE_CLEARANCE} to the item at {p}")
    return {"prefab": "FreeVideoHouse", "name": name, "tag": tag, "position": [pos[0], pos[1], 0],
            "fields": {"SpriteRenderer": {"sprite": sprite}}}


def reward_effects():
    return [reward_effect(kind, sprite) for kind, sprite in EFFECTS]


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
