"""The map's scenery: pieces that stand over a hidden item and uncover it when tapped
(`CountryInteractives`), the interactive tutorial's pieces over its items, and the ambient
scenery (sounds, balloons, animated people and vehicles, a path mover).

Everything here is a function of a small map context (the placed items, the area boxes and
the list of what is taken), so other maps can call it with their own.
"""
import math

# A guard is its item's box grown by GUARD_MARGIN on every side, drawn in front of the item
# (GUARD_ORDER above the items' 10), so a tap on the item reaches the guard until it is used.
# It keeps GUARD_CLEARANCE from every other item, house and piece and lies inside its area.
GUARD_MARGIN = 0.3
TUTORIAL_GUARD_MARGIN = 0.05
GUARD_CLEARANCE = 0.2
GUARD_ORDER = 15

# Guarded items per area: the piece's kind and the index (in the area's hierarchy order) the
# search for a clear item starts at; the first clear item from there on is taken.
GUARDS = [
    [("Cow", 4), ("Haystack", 14), ("Scarecrow", 24), ("Wheelbarrow", 32)],
    [("Tractor", 8), ("Beehive", 28), ("Doghouse", 46)],
    [("Windmill", 8), ("Well", 28), ("Barrel", 46)],
    [("Donkey", 8), ("Goat", 40), ("Cart", 60)],
]
# The interactive tutorial's pieces, one over each of its items, in the items' order.
TUTORIAL_GUARDS = ["Mailbox", "Fountain", "Bench"]

# Tappable ambient pieces (area, name, sound or colour frame, wanted spot); each takes the clear
# spot of a grid over its area's box nearest the one wanted. Those of the first area stand in
# the camera's first view, where a new player looks first.
SOUNDS = [(0, "Sheep", "SHEEP", (1.0, 2.2)), (2, "Horse", "HORSE", (-2.0, -12.0))]
BALLOONS = [(0, "RedBalloon", 1, (-3.0, 6.0)), (1, "BlueBalloon", 3, (15.0, 6.0))]
AMBIENT_SIZE = 0.9
AMBIENT_GRID = 0.3
# Drawn behind the items, without tap areas: (name, type, controller, position, effect event).
PEOPLE = [
    ("Frog", "FrogFXEvent", "AmbientFrog", (-8.4, -1.9), "_frogParticle"),
    ("Pigeons", "BirdParticleEvent", "AmbientBird", (5.9, 0.6), "birdFoodParticle"),
    ("SelfieCouple", "SelfieCoupleFXEvent", "AmbientSelfie", (12.4, 5.2), "_flash"),
]
CARS = [("CarRed", (2.5, -2.1)), ("BusWhite", (15.5, -2.4))]
# A truck looping along the road to its destination (`CarsMove`).
TRUCK = ("Truck", (-8.0, -4.6), (6.0, -4.6))
WAVERS = [("ManWave", (-3.2, 10.1))]
PATH_MOVER = ("Zeplin", [(-7.0, 11.2), (0.0, 11.6), (7.0, 11.2), (14.0, 11.6), (21.0, 11.2), (7.0, 10.8)])
POP_SHEET = (4, 2)


class MapContext:
    """What the scenery needs of a map: `items` as (area, tag, position, size, role, path),
    `boxes` the area boxes (x0, x1, y0, y1), `taken` (position, size, area) of what stands
    on the map, the items included (the pieces placed here are added to it)."""

    def __init__(self, items, boxes, taken):
        self.items, self.boxes, self.taken = items, boxes, taken


def box_gap(a, a_size, b, b_size):
    """The distance between two square boxes (0 when they overlap)."""
    dx = max(0.0, abs(a[0] - b[0]) - (a_size + b_size) / 2)
    dy = max(0.0, abs(a[1] - b[1]) - (a_size + b_size) / 2)
    return math.hypot(dx, dy)


def inside(box, pos, size):
    x0, x1, y0, y1 = box
    h = size / 2
    return x0 <= pos[0] - h and pos[0] + h <= x1 and y0 <= pos[1] - h and pos[1] + h <= y1


def clear(ctx, pos, size, area, ignore):
    """Whether a box keeps GUARD_CLEARANCE from everything taken in its area (the items
    included) but the item `ignore`."""
    return all(box_gap(pos, size, p, s) >= GUARD_CLEARANCE for p, s, a in ctx.taken
               if a == area and not (ignore and p == ignore[2]))


def item_ref(item):
    return {"path": item[5], "component": "TapAndCollectItems"}


def guard(root, kind, item, margin):
    """A piece over `item`; its tap plays "Use" and uncovers the item, a collected item shows
    it used."""
    size = round(item[3] + 2 * margin, 2)
    own = [root, kind]
    play = lambda state: [{"target": {"path": own}, "component": "Animator", "operation": "Play", "argument": state}]
    return {"name": kind, "position": [item[2][0], item[2][1], 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": kind, "spriteSize": [size, size], "sortingOrder": GUARD_ORDER}},
        {"type": "TapArea", "fields": {"size": [size, size]}},
        {"type": "Animator", "fields": {"controller": "SceneryPiece"}},
        {"type": "CountryInteractives", "fields": {
            "_tapAndColletItems": item_ref(item), "_scanInteractive": {"path": own + ["Scan"]},
            "interactiveOnMouseDown": play("Use"), "interactiveStart": play("Used")}}],
        "children": [{"name": "Scan", "position": [0, size / 2, 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "ScanSparkle", "sortingOrder": GUARD_ORDER + 1}}]}]}


def guards(ctx):
    by_area = [[it for it in ctx.items if it[0] == a and not it[4]] for a in range(len(ctx.boxes))]
    pieces = []
    for area, wanted in enumerate(GUARDS[:len(ctx.boxes)]):
        used = set()
        for kind, start in wanted:
            candidates = by_area[area][start:]
            pick = None
            for it in candidates:
                size = it[3] + 2 * GUARD_MARGIN
                if id(it) not in used and inside(ctx.boxes[area], it[2], size) and clear(ctx, it[2], size, area, it):
                    pick = it
                    break
            if pick is None:
                raise SystemExit(f"no item of area {area} from index {start} is clear enough for the {kind}")
            used.add(id(pick))
            ctx.taken.append((pick[2], pick[3] + 2 * GUARD_MARGIN, area))
            pieces.append(guard("Scenery", kind, pick, GUARD_MARGIN))
    return pieces


def tutorial_guards(ctx):
    """The tutorial's items lie close together: their pieces only just cover them."""
    items = [it for it in ctx.items if it[4] == "interactable"]
    pieces = [guard("Interactables", kind, it, TUTORIAL_GUARD_MARGIN) for kind, it in zip(TUTORIAL_GUARDS, items)]
    boxes = [(it[2], it[3] + 2 * TUTORIAL_GUARD_MARGIN) for it in items]
    for i, (p, s) in enumerate(boxes):
        for q, t in boxes[i + 1:]:
            if box_gap(p, s, q, t) <= 0:
                raise SystemExit(f"the tutorial pieces at {p} and {q} overlap")
        ctx.taken.append((p, s, 0))
    return pieces


def free_spot(ctx, area, size, wanted, within=None):
    """The clear grid spot of the area nearest `wanted`, taken; with `within`, None when there
    is none that near."""
    x0, x1, y0, y1 = ctx.boxes[area]
    h = size / 2
    nx, ny = int((x1 - x0 - size) / AMBIENT_GRID), int((y1 - y0 - size) / AMBIENT_GRID)
    grid = [(round(x0 + h + i * AMBIENT_GRID, 2), round(y0 + h + j * AMBIENT_GRID, 2))
            for j in range(ny + 1) for i in range(nx + 1)]
    for p in sorted(grid, key=lambda q: (math.dist(q, wanted), q)):
        if within is not None and math.dist(p, wanted) > within:
            return None
        if clear(ctx, p, size, area, None):
            ctx.taken.append((p, size, area))
            return p
    if within is not None:
        return None
    raise SystemExit(f"no free spot of {size} in area {area}")


def sprite(name, size, order):
    return {"type": "SpriteRenderer", "fields": {"sprite": name, "spriteSize": [size, size], "sortingOrder": order}}


def fx_figure(root, name, kind, controller, pos, effects, extra=None):
    """A figure behind the items whose clip's events switch and play its particle effects:
    `effects` (field, child, shown at first) become children of the figure."""
    fields = {field: {"path": [root, name, child], "component": "ParticleEffect"} for field, child, _ in effects}
    fields.update(extra or {})
    children = [dict({"name": child, "components": [
        {"type": "ParticleEffect", "fields": {"playOnActivation": False, "duration": 0.5}}]},
        **({} if shown else {"active": False})) for _, child, shown in effects]
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        sprite(name, 1.0, 5), {"type": "Animator", "fields": {"controller": controller}},
        {"type": kind, "fields": fields}], "children": children}


def named_figures(root, rows):
    """Figures whose animator state is picked by their own name: (name, type, controller, position)."""
    return [{"name": name, "position": [pos[0], pos[1], 0], "components": [
        sprite(name, 1.0, 5), {"type": "Animator", "fields": {"controller": controller}}, {"type": kind}]}
        for name, kind, controller, pos in rows]


def ambient(ctx):
    out = []
    for area, name, kind, wanted in SOUNDS:
        p = free_spot(ctx, area, AMBIENT_SIZE, wanted)
        out.append({"name": name, "position": [p[0], p[1], 0], "components": [
            sprite(name, AMBIENT_SIZE, GUARD_ORDER), {"type": "TapArea", "fields": {"size": [AMBIENT_SIZE] * 2}},
            {"type": "FeedbackSound", "fields": {"objectType": kind}}]})
    # The balloon's drift takes it 0.2 further: its spot is that much larger.
    for area, name, colour, wanted in BALLOONS:
        p = free_spot(ctx, area, AMBIENT_SIZE + 0.4, wanted)
        out.append({"name": name, "position": [p[0], p[1], 0], "components": [
            sprite(name, AMBIENT_SIZE, GUARD_ORDER), {"type": "TapArea", "fields": {"size": [AMBIENT_SIZE] * 2}},
            {"type": "BalloonMove", "fields": {"_textureColorIndex": colour}}]})
    for name, kind, controller, pos, field in PEOPLE:
        out.append({"name": name, "position": [pos[0], pos[1], 0], "components": [
            sprite(name, 1.0, 5), {"type": "Animator", "fields": {"controller": controller}},
            {"type": kind, "fields": {field: {"path": ["Ambient", name, "Effect"], "component": "ParticleEffect"}}}],
            "children": [{"name": "Effect", "active": False, "components": [
                {"type": "ParticleEffect", "fields": {"playOnActivation": False, "duration": 0.5}}]}]})
    for name, pos in CARS:
        out.append({"name": name, "position": [pos[0], pos[1], 0], "components": [
            sprite(name, 1.2, 5), {"type": "Animator", "fields": {"controller": "AmbientCar"}}, {"type": "CarAnim"}]})
    name, start, end = TRUCK
    out.append({"name": name + "Destination", "position": [end[0], end[1], 0]})
    out.append({"name": name, "position": [start[0], start[1], 0], "components": [
        sprite(name, 1.2, 5), {"type": "CarsMove", "fields": {
            "_destination": {"path": ["Ambient", name + "Destination"], "component": "Transform"}}}]})
    # The wavers' animators run only while they are on screen.
    for name, pos in WAVERS:
        out.append({"name": name, "position": [pos[0], pos[1], 0], "components": [
            sprite(name, 1.0, 5), {"type": "Animator", "fields": {"controller": "AmbientPeople"}}, {"type": "PeopleAnim"},
            {"type": "SpriteSkinController"}]})
    name, points = PATH_MOVER
    out.append({"name": name + "Path", "children": [
        {"name": f"Point{i}", "position": [x, y, 0]} for i, (x, y) in enumerate(points)]})
    out.append({"name": name, "position": [points[0][0], points[0][1], 0], "components": [
        sprite(name, 1.6, 4), {"type": "Animator", "fields": {"controller": "AmbientPeople"}},
        {"type": "NonCollectableItemsAnim"},
        {"type": "DoPathExample", "fields": {"_pathTransforms": [
            {"path": ["Ambient", name + "Path", f"Point{i}"], "component": "Transform"} for i in range(len(points))]}}]})
    # The balloons' pop: six parts, the sixth tinted by the balloon's colour frame.
    parts = [{"name": f"Part{i}", "components": [{"type": "ParticleEffect", "fields": {"duration": 0.8}}]}
             for i in range(5)]
    parts.append({"name": "Colour", "components": [{"type": "ParticleEffect", "fields": {
        "duration": 0.8, "textureSheetEnabled": True, "tilesX": POP_SHEET[0], "tilesY": POP_SHEET[1]}}]})
    out.append({"name": "BalloonPop", "tag": "BalloonPopEffect", "position": [0, 0, 0],
                "components": [{"type": "ParticleEffect", "fields": {"duration": 0.8}}], "children": parts})
    return out


# The colliders other scripts switch on (none on WORLDS).
NO_COLLIDERS = {"ufoSpecialMission": None, "musicianColl": None, "balloonColl": None}


def generate(ctx):
    """The "@gen:" values of the scenery; adds every tappable piece to `ctx.taken`."""
    return dict(NO_COLLIDERS, scenery=guards(ctx), interactables=tutorial_guards(ctx), ambient=ambient(ctx))
