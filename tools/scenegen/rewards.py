"""The free-video houses and the reward effects of a map."""
import sys

from common import rect_gap

# Each house lies in a gap of its area's box, at least HOUSE_CLEARANCE from every item's tap
# area, so a tap meant for an item never opens an offer and the other way round.
HOUSE_SIZE = (1.6, 1.2)
HOUSE_CLEARANCE = 0.6

# The reward effects: kind, icon sprite. Three icons each, tilted until they fly.
EFFECTS = [("DIAMOND", "Diamond"), ("COMPASS", "CompassIcon"), ("MAGNIFIER", "MagnifierIcon")]
EFFECT_ICONS = 3


def houses(m, placed):
    """The map's houses (all in the first area) and the paths the cases menu hides."""
    items = [(pos, size) for pos, size, _ in placed.taken(0)]
    made = [house(m.boxes[0], name, tag, sprite, pos, items) for name, tag, sprite, pos in m.houses]
    return made, [{"path": ["FreeHouses", h[0]]} for h in m.houses]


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
