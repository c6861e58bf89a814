"""The hidden items of a map: how many of each kind, where they lie, their names and ids,
and the objects written for them."""
import json
import math
import sys

from common import Rng

# Kinds never fall below this many items when the counts are shuffled, nor rise above KIND_MAX.
KIND_MIN, KIND_MAX = 2, 9


def kind_counts(rng, kinds, total, keep, scale=1):
    """Items per kind: an even share, then 80 random moves of one item between kinds;
    `keep` maps a kind to a count it must keep at least; a scaled map allows `scale` times
    KIND_MAX."""
    counts = {tag: total // len(kinds) for tag, _ in kinds}
    for tag, _ in kinds[: total - sum(counts.values())]:
        counts[tag] += 1
    for _ in range(80):
        a, b = kinds[rng.below(len(kinds))][0], kinds[rng.below(len(kinds))][0]
        floor = keep.get(a, KIND_MIN)
        if a != b and counts[a] > floor and counts[b] < KIND_MAX * scale:
            counts[a] -= 1
            counts[b] += 1
    return counts


def place(rng, box, fixed, n, min_distance, clear=(), keep_out=None):
    """n more points in box, at least min_distance from each other and from `fixed`, at
    least r from each (point, r) of `clear`, and (with `keep_out`, a test of a point and the
    distance) where keep_out allows."""
    x0, x1, y0, y1 = box
    points = list(fixed)
    made = []
    tries = 0
    while len(made) < n:
        tries += 1
        if tries > 200000:
            sys.exit(f"cannot place {n} items in {box} {min_distance} apart")
        p = (round(rng.uniform(x0, x1), 2), round(rng.uniform(y0, y1), 2))
        if keep_out and not keep_out(p, min_distance):
            continue
        if all(math.dist(p, q) >= min_distance for q in points) and all(math.dist(p, q) >= r for q, r in clear):
            points.append(p)
            made.append(p)
    return made


class Placed:
    """One map's items: `named` holds [area, kind, centre, role, number] in hierarchy
    order (role "tutorial", "interactable" or ""), `sizes` the sprite size per kind."""

    def __init__(self, named, sizes):
        self.named = named
        self.sizes = sizes

    def taken(self, area=None):
        """(centre, size, area) of every item, or of one area's."""
        return [(pos, self.sizes[tag], a) for a, tag, pos, _, _ in self.named if area is None or a == area]


def place_items(m, per_area, clear=None, keep_out=None):
    """Draws the kinds, sizes and centres of map `m`'s items, `per_area` of them per area,
    clear of the (point, r) spots of clear[area] and where keep_out[area] (a test of a point
    and the distance) allows."""
    rng = Rng(m.seed)
    tut = m.tutorial["item"] if m.tutorial else None
    total = sum(per_area)
    scale = getattr(m, "scale", 1)
    shrink = 1 / math.sqrt(scale)
    counts = kind_counts(rng, m.kinds, total, {tut[0]: tut[1]} if tut else {}, scale)
    sizes = {tag: round(rng.uniform(0.6, 0.9) * shrink, 2) for tag, _ in m.kinds}

    pool = [tag for tag, _ in m.kinds for _ in range(counts[tag])]
    areas = [[] for _ in per_area]
    if tut:
        pool.remove(tut[0])
    rng.shuffle(pool)
    if tut:
        interactable_kinds = [t for t in pool if t != tut[0]][:3]
        for t in interactable_kinds:
            pool.remove(t)
        areas[0].append((tut[0], tut[2], "tutorial"))
        for tag, spot in zip(interactable_kinds, m.tutorial["spots"]):
            areas[0].append((tag, spot, "interactable"))
    start = 0
    for a, wanted in enumerate(per_area):
        n = wanted - len(areas[a])
        tags = pool[start:start + n]
        start += n
        spots = place(rng, m.boxes[a], [p for _, p, _ in areas[a]], n, m.min_distance[a] * shrink, clear[a] if clear else (),
                      keep_out[a] if keep_out else None)
        areas[a].extend((t, p, "") for t, p in zip(tags, spots))
        areas[a].sort(key=lambda it: (-it[1][1], it[1][0]))
    assert start == len(pool)

    # Names: "Level<n>/<Kind>", n counting the kind's items in hierarchy order; the tutorial
    # item takes its fixed number.
    serial = {}
    named = []
    for a, area in enumerate(areas):
        for tag, pos, role in area:
            serial[tag] = serial.get(tag, 0) + 1
            named.append([a, tag, pos, role, serial[tag]])
    if tut:
        first = next(it for it in named if it[3] == "tutorial")
        other = next(it for it in named if it[1] == first[1] and it[4] == tut[1])
        first[4], other[4] = other[4], first[4]
    return Placed(named, sizes)


def item_objects(m, placed, root):
    """The item objects per area and the paths (from `root`, a list of names; none when
    empty) of all items and of the interactable ones."""
    display = dict(m.kinds)
    children = [[] for _ in m.boxes]
    paths, interactable_paths = [], []
    for index, (a, tag, pos, role, number) in enumerate(placed.named):
        name = f"Level{number}/{tag}"
        size = [placed.sizes[tag], placed.sizes[tag]]
        fields = {
            "SpriteRenderer": {"sprite": tag, "spriteSize": size},
            "TapArea": {"size": size},
            "TapAndCollectItems": {"uniqueID": f"{m.id_prefix}{index + 1:03d}", "objectName": display[tag]},
        }
        path = {"path": root + [f"Area{a}", name]}
        if role == "tutorial":
            fields["TapAndCollectItems"]["isTutorialItem"] = True
            children[a].append(tutorial_item(name, tag, pos, fields))
        else:
            children[a].append({"prefab": "HiddenItem", "name": name, "tag": tag,
                                "position": [pos[0], pos[1], 0], "fields": fields})
        if root:
            paths.append(path)
        if root and role == "interactable":
            interactable_paths.append(path)
    return children, paths, interactable_paths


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


def generate(ctx):
    """The items of a map (its areas' children, the paths of all and of the interactable ones)
    or, on a hard scene, each set's items for its template."""
    m = ctx.m
    if m.hard:
        out = {"area0": [], "interactableItems": []}
        for s in m.sets:
            record = json.loads(s.record_path.read_text())
            placed = place_items(s, [record["TotalItemCountOnScene"]], [ctx.house_clear])
            out[s.variant + "Items"] = item_objects(s, placed, [])[0][0]
        return out
    children, paths, interactable_paths = item_objects(m, ctx.placed, ["Areas"])
    out = {f"area{a}": c for a, c in enumerate(children)}
    out["allItems"] = paths
    out["interactableItems"] = interactable_paths
    if m.tutorial:
        out["interactiveTutorialPos"] = list(m.tutorial["camera"])
    return out
