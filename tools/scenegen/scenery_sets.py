"""The scenery of VILLAGE, CITY and APOCALYPSE: the village and city sets, whose pieces stand
beside a hidden item and bring it out when used (often in two stages, the piece's clip calling
back), the tappable ambient pieces and, on APOCALYPSE, the barrel effect.

A guarded item starts hidden and untappable (or switched off, where the piece switches it on);
its piece takes the clear spot nearest to it, so once the piece is used nothing covers the item.
The musicians stand over their coin instead, which keeps its tap area: their tap switches their
own off.
"""
import json

import scenery
import tree
from common import BASE

ORDER = scenery.GUARD_ORDER
PIECE_SIZE = 1.0
# The alien's jump ends at this spot of its item's area parent (the script's own, on VILLAGE's
# second area).
ALIEN_LANDING = (12.26, 11.01)

# Pieces per map: (kind, area, index the search for a clear item starts at). LadyAlien takes the
# item nearest its landing spot instead.
GUARDS = {
    "village": [("Bird", 0, 6), ("Borehole", 0, 20), ("LadyAlien", 1, 0), ("Sunflower", 1, 30),
                ("FisherMan", 3, 30), ("GoldenEgg", 1, 15), ("BremenTownMusicians", 3, 12),
                ("BigFishSmallFish", 1, 40), ("DogAndPigs", 3, 40), ("FarmInteractivesScarecrow", 3, 20)],
    "city": [("Musicians", 0, 0), ("Balloon", 0, 0), ("Banana", 0, 24), ("GarbageUfo", 1, 10),
             ("Ice", 2, 20), ("Stereos", 0, 12), ("Cow", 2, 2), ("QuennBee", 2, 36), ("Frog", 2, 5),
             ("Snowman", 2, 30), ("StopSign", 2, 12)],
    "apocalypse": [],
}
# The tutorial's pieces stand in the camera's first view: the wanted spot of their item search.
FIRST_VIEW = {"Musicians": (-5.2, 2.2), "Balloon": (-1.4, 2.6)}
# Tappable ambient sounds: (area, name, sound type, wanted spot).
SOUNDS = {
    "village": [(0, "Cow", "COW", (-4.0, 1.5)), (0, "Chicken", "CHICKEN", (2.5, 6.0)),
                (3, "Pig", "PIG", (14.0, -10.0)), (3, "Donkey", "DONKEY", (12.0, -16.0))],
    "city": [(0, "Taxi", "CAR", (0.5, -2.5)), (2, "Train", "TRAIN", (9.0, -12.0)), (2, "Dog", "DOG", (-2.0, -13.0))],
    "apocalypse": [(0, "Siren", "CAR", (-1.0, -2.0))],
}
# Figures behind the items whose clips switch and play their effects: (name, type, controller,
# position, effects (field, child, shown at first), more fields).
FX_FIGURES = {
    "village": [
        ("BabyDragon", "BabyDragonFXEvent", "AmbientDragon", (-6.5, 9.5),
         [("_flameThrowerRight", "FlameRight", False), ("_flameThrowerLeft", "FlameLeft", False),
          ("_fireField", "FireField", False), ("_smoke", "Smoke", False), ("_fireExtinguisher", "Extinguisher", False)]),
        ("BlindMan", "BlindManFXEvent", "AmbientBlindMan", (18.5, 9.0), [("_blindManFX", "Effect", False)]),
        ("Cargo", "CargoEvent", "AmbientCargo", (20.0, -18.5), [("_kaPow", "KaPow", True), ("_pow", "Pow", True)],
         {"_footPos": {"path": ["Ambient", "Cargo", "Foot"], "component": "Transform"}}),
    ],
    "city": [
        ("BallPool", "BallPoolFXEvent", "AmbientBallPool", (-9.0, 6.5), [("_field", "Field", False), ("_stars", "Stars", False)]),
        ("Cemetery", "CemeteryFXEvent", "AmbientCemetery", (13.5, -19.5),
         [("_ghost", "Ghost0", True), ("_ghost1", "Ghost1", True), ("_ghost2", "Ghost2", True), ("_ghost3", "Ghost3", True),
          ("_smokeTrail", "SmokeTrail", False)]),
        ("Paper", "PaperIdleEvent", "AmbientPaper", (-9.5, -19.0), [("_flashParticle", "Flash", True)]),
    ],
    "apocalypse": [],
}
# Figures whose animator state their name picks: (name, type, controller, position).
NAMED_FIGURES = {
    "village": [("Scarecrows", "FarmInteractiveStart", "SceneryPiece", (-8.8, -19.5))],
    "city": [("Balloon", "LunaparkAnim", "AmbientLunapark", (-10.0, 1.0)), ("Flag", "LunaparkAnim", "AmbientLunapark", (-10.0, 3.0)),
             ("Surfer", "BeachAnim", "AmbientBeach", (5.0, -21.0)), ("Swimmer", "BeachAnim", "AmbientBeach", (8.0, -21.0))],
    "apocalypse": [],
}
# The weather vane of VILLAGE: (area, wanted spot).
VANE = (0, (3.5, 4.5))
# The barrel whose tap ends the smoke over the map (the effect is found by its tag).
BARREL = (0, (-7.5, 2.5))

# Clip-driven pieces and their controllers; the items whose pieces play an animator of theirs.
CONTROLLERS = {"Bird": "FarmBird", "FisherMan": "FarmFisherMan", "BremenTownMusicians": "FarmMusicians",
               "GoldenEgg": "FarmGoldenEgg", "LadyAlien": "FarmLadyAlien", "Sunflower": "FarmSunflower",
               "Musicians": "CityMusicians", "GarbageUfo": "CityGarbageUfo", "Ice": "CityIce",
               "Cow": "CityCow", "QuennBee": "CityBee", "Stereos": "CityStereos", "Snowman": "CitySnowman",
               "StopSign": "CityStopSign", "BigFishSmallFish": "FarmFisherMan", "DogAndPigs": "FarmDog",
               "FarmInteractivesScarecrow": "FarmSunflower"}
ITEM_ANIMATED = {"Bird", "FisherMan", "BremenTownMusicians", "GoldenEgg", "Cow", "QuennBee", "Stereos",
                 "BigFishSmallFish"}
# Clip-event receivers on the piece's own object: they end its clip and give its tap area back.
RECEIVERS = {"Cow": "CowEvent", "QuennBee": "QuennBeeEvent", "Stereos": "StereosEvent"}
# Pieces whose tag names their shared counter.
TAGS = {"Stereos": "CityStereos", "Frog": "CityFrog"}
# Guarded items that move into a holder of their own at their spot (the dog's tap puts its item
# at its parent's origin).
HOLDERS = {"DogAndPigs": "DogAndPigsSpot"}
# Pieces standing over their item, which keeps its tap area (the piece switches its own off).
COVERING = {"Musicians"}


def _ref(path, component=None):
    out = {"path": list(path)}
    if component:
        out["component"] = component
    return out


def _sprite(name, size, order=ORDER):
    return {"type": "SpriteRenderer", "fields": {"sprite": name, "spriteSize": [size, size], "sortingOrder": order}}


def _child(name, offset=(0, 0), active=True, sprite=None, components=()):
    node = {"name": name, "position": [round(offset[0], 2), round(offset[1], 2), 0]}
    if not active:
        node["active"] = False
    comps = ([_sprite(sprite, PIECE_SIZE / 2, ORDER + 1)] if sprite else []) + list(components)
    if comps:
        node["components"] = comps
    return node


class Piece:
    """One guard beside its item: where it stands, how its item starts, what it holds."""

    def __init__(self, kind, at, item):
        self.kind, self.at, self.item = kind, at, item
        self.own = ["Scenery", kind]
        self.fields = {"_tapAndCollectItems": scenery.item_ref(item)}
        self.children = []
        self.tap_on = True
        # How the item starts: sprite and collider.
        self.item_sprite, self.item_tap = False, False

    def offset(self, pos=None):
        """`pos` (the item's spot by default) in the piece's own space."""
        p = pos or self.item[2]
        return (p[0] - self.at[0], p[1] - self.at[1])

    def indicator(self, field="_interactiveObjectIndicator"):
        self.fields[field] = _ref(self.own + ["Scan"])
        self.children.append(_child("Scan", (0, PIECE_SIZE / 2), sprite="ScanSparkle"))

    def node(self):
        size = max(PIECE_SIZE, self.item[3] + 2 * scenery.GUARD_MARGIN) if self.kind in COVERING else PIECE_SIZE
        components = [_sprite(self.kind, size),
                      {"type": "TapArea", "fields": dict({"size": [size] * 2},
                                                         **({} if self.tap_on else {"enabled": False}))}]
        if self.kind in CONTROLLERS:
            components.append({"type": "Animator", "fields": {"controller": CONTROLLERS[self.kind]}})
        components.append({"type": self.kind, "fields": self.fields})
        if self.kind in RECEIVERS:
            components.append({"type": RECEIVERS[self.kind]})
        out = {"name": self.kind, "position": [self.at[0], self.at[1], 0], "components": components}
        if self.kind in TAGS:
            out["tag"] = TAGS[self.kind]
        if self.children:
            out["children"] = self.children
        return out


def _village(p):
    p.indicator()
    if p.kind == "Borehole":
        p.fields["_catMovePos"] = _ref(p.own + ["Landing"], "Transform")
        p.children.append(_child("Landing", p.offset()))
    elif p.kind == "LadyAlien":
        # Her tap area is the map controller's UFO collider, switched on by it.
        p.tap_on = False
        p.item_sprite = True
    elif p.kind == "DogAndPigs":
        p.children[:0] = [_child("DogStand", sprite="DogStand"), _child("DogLying", active=False, sprite="DogLying"),
                          _child("Pig", (0.3, -0.2), sprite="Pig",
                                 components=[{"type": "Animator", "fields": {"controller": "FarmPig"}}])]
    elif p.kind == "FarmInteractivesScarecrow":
        p.fields["_hat"] = _ref(p.own + ["Hat"], "SpriteRenderer")
        p.children.append(_child("Hat", (0, 0.4), sprite="ScarecrowHat"))


def _musicians(p):
    p.indicator("_scanEffect")
    p.fields["_coinAnimator"] = _ref(p.own + ["Coin"], "Animator")
    p.children.append(_child("Coin", components=[
        {"type": "Animator", "fields": {"controller": "CityCoin"}},
        {"type": "CoinThrow", "fields": {"_item": _ref(p.item[5]), "_itemMovePos": _ref(p.own + ["Landing"], "Transform")}}]))
    p.children.append(_child("Landing", p.offset()))
    # The coin shows once thrown.
    p.item_tap = True


def _city(p):
    if p.kind == "Musicians":
        return _musicians(p)
    if p.kind == "Balloon":
        p.own = ["Scenery", "BalloonRide", "Balloon"]
        p.item_sprite = True
    if p.kind == "Frog":
        p.own = ["Scenery", "FrogPond", "Frog"]
    p.indicator()
    if p.kind == "Banana":
        p.children[:0] = [_child("Closed", sprite="Banana"), _child("Opened", active=False, sprite="BananaOpen")]
    elif p.kind == "Ice":
        p.children[:0] = [_child(f"Ice{i}", sprite=f"Ice{i}") for i in range(3)] + [
            _child("Ice3", active=False, sprite="IceMelted")]
    elif p.kind == "Snowman":
        # Its second child is renamed by the script when created.
        p.children.append(_child("Scarf", (0, -0.3), sprite="SnowmanScarf"))
    elif p.kind == "StopSign":
        p.fields.update({"_pitAnimator": _ref(p.own + ["Pit"], "Animator"), "_goSprite": "StopSignGo",
                         "_itemMovePos": _ref(p.own + ["Landing"], "Transform")})
        p.fields.update({f"_damper{i}": _ref(p.own + [f"Damper{i}"]) for i in (1, 2, 3)})
        p.children.append(_child("Pit", (0, -0.4), components=[{"type": "Animator", "fields": {"controller": "CityPit"}}]))
        p.children += [_child(f"Damper{i}", (0.3 * i - 0.6, -0.45), active=False, sprite="Damper") for i in (1, 2, 3)]
        p.children.append(_child("Landing", p.offset()))
    elif p.kind == "Frog":
        # It carries its item until tapped; its animator is its pond's, the splash and the
        # landing stand beside it there.
        pond = ["Scenery", "FrogPond"]
        p.fields.update({"_particle": _ref(pond + ["Splash"], "ParticleEffect"), "_head": _ref(p.own + ["Head"]),
                         "_itemMovePos": _ref(pond + ["Landing"], "Transform")})
        p.children.append(_child("Head", (0, 0.3), sprite="FrogHead"))


def _balloon_node(p):
    """The balloon rides on its own holder, whose animator plays the pop."""
    node = p.node()
    node["tag"] = "CityBalloon"
    node["position"] = [0, 0, 0]
    return {"name": "BalloonRide", "position": [p.at[0], p.at[1], 0],
            "components": [{"type": "Animator", "fields": {"controller": "CityBalloon"}},
                           {"type": "BalloonEvent"}], "children": [node]}


def _frog_node(p):
    """The frog sits in its pond, whose animator it plays; the landing is its item's spot."""
    node = p.node()
    node["position"] = [0, 0, 0]
    off = p.offset()
    return {"name": "FrogPond", "position": [p.at[0], p.at[1], 0],
            "components": [{"type": "Animator", "fields": {"controller": "CityFrog"}}],
            "children": [node, {"name": "Landing", "position": [off[0], off[1], 0]},
                         {"name": "Splash", "active": False, "components": [
                             {"type": "ParticleEffect", "fields": {"duration": 0.6}}]}]}


def _pick(ctx, area, start, kind, taken_items):
    """The first item of `area` from `start` on (then from the area's first) with a clear spot
    beside it (LadyAlien: the
    item nearest her landing spot whose landing keeps clear of the rest)."""
    items = [it for it in ctx.items if it[0] == area and not it[4] and id(it) not in taken_items]
    if kind == "LadyAlien":
        items.sort(key=lambda it: (abs(it[2][0] - ALIEN_LANDING[0]) + abs(it[2][1] - ALIEN_LANDING[1])))
        # The landing lies above the placement box, still clear of the top bar at zoom 5.
        items = [it for it in items if scenery.clear(ctx, ALIEN_LANDING, it[3], area, it)]
    elif kind in FIRST_VIEW:
        want = FIRST_VIEW[kind]
        items.sort(key=lambda it: (abs(it[2][0] - want[0]) + abs(it[2][1] - want[1])))
    else:
        items = items[start:] + items[:start]
    for it in items:
        if kind in COVERING:
            # Over its item, which keeps its tap area: the piece switches its own off when used.
            size = max(PIECE_SIZE, it[3] + 2 * scenery.GUARD_MARGIN)
            if scenery.inside(ctx.boxes[area], it[2], size) and scenery.clear(ctx, it[2], size, area, it):
                ctx.taken.append((it[2], size, area))
                return it, it[2]
            continue
        landing = (ALIEN_LANDING, it[3], area) if kind == "LadyAlien" else None
        if landing:
            ctx.taken.append(landing)
        spot = scenery.free_spot(ctx, area, PIECE_SIZE, it[2], within=1.6)
        if spot:
            return it, spot
        if landing:
            ctx.taken.remove(landing)
    raise SystemExit(f"no item of area {area} from index {start} has room beside it for the {kind}")


def _item_edits(pieces, template_scene):
    """How each guarded item starts, by path: a prefab copy written out in full where it needs
    an animator of its own."""
    edits = {}
    for p in pieces:
        def edit(node, p=p):
            if p.kind in ITEM_ANIMATED:
                node = tree.expand(template_scene, node)
                node["components"].append({"type": "Animator", "fields": {"controller": "SceneryItem"}})
            for comp, on in (("SpriteRenderer", p.item_sprite), ("TapArea", p.item_tap)):
                if on:
                    continue
                if "prefab" in node:
                    node.setdefault("fields", {}).setdefault(comp, {})["enabled"] = False
                else:
                    next(c for c in node["components"] if c["type"] == comp)["fields"]["enabled"] = False
            if p.kind in HOLDERS:
                holder = {"name": HOLDERS[p.kind], "position": node["position"], "children": [node]}
                node["position"] = [0, 0, 0]
                return holder
            return node
        if p.kind in HOLDERS:
            edit.moved = (p.item[5][:2] + p.item[5][-1:], list(p.item[5]))
        edits[p.item[5][-1], p.item[5][1]] = edit
    return edits


def dress_items(out, edits):
    """Applies `edits` (from `generate`) to the generated area children."""
    for key, children in out.items():
        if not key.startswith("area") or not key[4:].isdigit():
            continue
        area = f"Area{key[4:]}"
        for i, node in enumerate(children):
            edit = edits.get((node.get("name"), area))
            if edit:
                children[i] = edit(node)
    # References made before an item moved into its holder follow it.
    for edit in edits.values():
        if hasattr(edit, "moved"):
            _repath(out, *edit.moved)


def _ambient(ctx, name):
    out = []
    for area, piece, kind, wanted in SOUNDS[name]:
        p = scenery.free_spot(ctx, area, scenery.AMBIENT_SIZE, wanted)
        out.append({"name": piece, "position": [p[0], p[1], 0], "components": [
            _sprite(piece, scenery.AMBIENT_SIZE), {"type": "TapArea", "fields": {"size": [scenery.AMBIENT_SIZE] * 2}},
            {"type": "FeedbackSound", "fields": {"objectType": kind}}] + (
                [{"type": "NewBehaviourScript"}] if piece == "Dog" else [])})
    if name == "village":
        # A weather vane a tap stops turning.
        area, wanted = VANE
        p = scenery.free_spot(ctx, area, scenery.AMBIENT_SIZE, wanted)
        out.append({"name": "WeatherVane", "position": [p[0], p[1], 0], "components": [
            _sprite("WeatherVane", scenery.AMBIENT_SIZE), {"type": "TapArea", "fields": {"size": [scenery.AMBIENT_SIZE] * 2}},
            {"type": "Animator", "fields": {"controller": "FarmDog"}}, {"type": "DisableAnimatorEvent"}]})
    for name_, kind, controller, pos, effects, *extra in FX_FIGURES[name]:
        fig = scenery.fx_figure("Ambient", name_, kind, controller, pos, effects, extra[0] if extra else None)
        if kind == "CargoEvent":
            fig["children"].append({"name": "Foot", "position": [0.3, -0.5, 0]})
        out.append(fig)
    out += scenery.named_figures("Ambient", NAMED_FIGURES[name])
    if name == "apocalypse":
        area, wanted = BARREL
        p = scenery.free_spot(ctx, area, scenery.AMBIENT_SIZE, wanted)
        out.append({"name": "SmokingBarrel", "position": [p[0], p[1], 0], "components": [
            _sprite("SmokingBarrel", scenery.AMBIENT_SIZE), {"type": "TapArea", "fields": {"size": [scenery.AMBIENT_SIZE] * 2}},
            {"type": "BarrelEffectDestroy"}]})
        out.append({"name": "BarrelSmoke", "tag": "BarrelEffect", "position": [p[0], p[1] + 0.6, 0], "components": [
            {"type": "ParticleEffect", "fields": {"duration": 2, "loop": True}}]})
    return out


def generate(ctx, name):
    """The "@gen:" values of the scenery of set `name`; adds every tappable piece to `ctx.taken`
    and returns the edits of the guarded items under "itemEdits"."""
    pieces, used = [], set()
    for kind, area, start in GUARDS[name]:
        item, spot = _pick(ctx, area, start, kind, used)
        used.add(id(item))
        if kind in HOLDERS:
            item[5].insert(-1, HOLDERS[kind])  # every path made from here on goes through it
        p = Piece(kind, spot, item)
        (_village if name == "village" else _city)(p)
        pieces.append(p)
    nodes = [_balloon_node(p) if p.kind == "Balloon" else _frog_node(p) if p.kind == "Frog" else p.node()
             for p in pieces]
    colliders = {p.kind: _ref(p.own, "TapArea") for p in pieces}
    template_scene = json.loads(BASE.read_text())
    return {
        "scenery": nodes,
        "interactables": [],
        "ambient": _ambient(ctx, name),
        "ufoSpecialMission": colliders.get("LadyAlien"),
        "musicianColl": colliders.get("Musicians"),
        "balloonColl": colliders.get("Balloon"),
        "itemEdits": _item_edits(pieces, template_scene),
    }


# Case-1 furniture in house 1's interior (its right third): (kind, guarded item, centre, size,
# parts the piece switches: (field, child name, sprite, shown at first), options). Each stands
# beside its item, whose tap area is off until the piece is used. Options: "off" (the item starts
# switched off entirely and keeps its tap area, the piece switches it on), "type" (the piece's
# component, the kind by default), "itemField", "fields" (more of the piece's fields). A part
# field ending in "[]" collects its parts in a list.
CASE1 = [
    ("Curtain", "Lamp", (2.6, 2.4), 1.0, [("_close", "Closed", "CurtainClosed", True),
                                           ("_windowLeft", "WindowLeft", "CurtainLeft", False),
                                           ("_windowRight", "WindowRight", "CurtainRight", False)]),
    ("Bed", "Hat", (3.2, -2.2), 1.2, [("_bedSheet", "Sheet", "BedSheet", True)]),
]
# The rest of case 1, beside the other items of the interior: the drawer and the wardrobe let
# their item hop out, the painting swings aside, the plant leans and moves its item, the lamp's
# light shows its item, the generic piece (named for its move) switches its item on; the
# aquarium, the computer and the scaled piece only play.
CASE1 += [
    ("Drawer", "Clock", (-2.1, 2.3), 0.9, [("_drawer", "Open", "DrawerOpen", False)], {"off": True}),
    ("Wardrobe", "Cup", (-0.4, -2.2), 0.9, [("_door", "Door", "WardrobeDoor", False)], {"off": True}),
    ("Paint", "Book", (-0.2, 2.6), 0.8, [], {"controller": "FurniturePaint"}),
    ("Plant", "Candle", (-3.1, -1.8), 0.9, [], {"controller": "FurniturePlant",
                                                 "points": [("_itemMovePos", "ItemSpot", (0.0, 1.2), "point")]}),
    ("Lamp", "Bell", (0.6, 0.8), 0.8, [(None, "LampOff", "LampOff", True), (None, "LampOn", "LampOn", False),
                                        ("_cat", "Cat", "LampCat", True)],
     {"controller": "FurnitureLamp", "hidden": True, "points": [("_catMovePos", "CatSpot", (0.5, 0.4), "point")]}),
    ("HouseInteractives", "Key", (-0.8, -0.5), 0.8, [], {
        "off": True, "name": "Desk", "itemField": "_tapAndColletItems", "itemComponent": True,
        "showItem": ["interactiveOnMouseDown"]}),
    ("Aquarium", None, (3.3, 0.9), 0.8, [("_brokenAquarium", "Broken", "AquariumBroken", False)]),
    ("Computer", None, (3.3, -0.5), 0.8, [("_screen", "Screen", "ComputerScreen", False)]),
    ("ScaleObjects", None, (1.9, -0.6), 0.7, []),
]
# Case-2 furniture in VILLAGE's house 2: the desk's drawer lets its item hop out, the sculpture
# breaks over its own.
CASE2 = [
    ("Desk", "Horseshoe", (2.6, 2.4), 1.0, [("_drawer", "Drawer", "DeskDrawer", False)], {"off": True}),
    ("Sculpture", "Tomato", (3.2, -2.2), 1.2, [("_base", "Base", "SculptureBase", False),
                                              ("_lowerBody", "LowerBody", "SculptureLowerBody", False),
                                              ("_head", "Head", "SculptureHead", False)]),
]
# The rest of case 2: the barrel bursts and frees its item, the cuckoo clock lets the chicken
# out with its item, the wood pile burns and its bird flies up; the flour sack's rat, the flower
# pot and the pasta machine only play.
CASE2 += [
    ("Barrel", "Shovel", (-2.1, 2.3), 0.9, [("_barrelPieces[]", f"Piece{i}", "BarrelPiece", False) for i in range(2)],
     {"itemField": "_tapAndCollectItems", "itemComponent": True, "itemCollider": "_itemCollider"}),
    ("Watch", "Basket", (-0.2, 2.6), 0.8, [("_closeChicken", "Closed", "ChickenClosed", True),
                                          ("_openChicken", "Open", "ChickenOpen", False)],
     {"controller": "FurnitureWatch"}),
    ("Woods", "Scarecrow", (0.6, 0.8), 0.8, [], {"controller": "FurnitureWoods", "itemField": "_bird",
                                                 "points": [("_fireParticle", "Fire", (0, 0.3), "effect")]}),
    ("FlourSack", None, (3.3, 0.9), 0.8, [("_rat", "Rat", "Rat", False)]),
    ("Flowers", None, (3.3, -0.5), 0.8, [("_leftLeaf", "LeftLeaf", "LeafLeft", True),
                                         ("_rightLeaf", "RightLeaf", "LeafRight", True)],
     {"controller": "FurnitureFlowers"}),
    ("PastaMachine", None, (1.9, -0.6), 0.7, [(None, "Pasta", "Pasta", True)],
     {"controller": "FurniturePasta", "partTap": "Pasta"}),
]
# Case-3 and case-4 furniture in CITY's house 1. The music box and the wall lamps move their item
# to a spot of their own in the items' space (the box's jump ends at (0.75, -1), clear of the
# other spots; the lamps' slide at (-0.68, -2.93)); the cupboard switches its item on by its
# wired event. Their items are switched off, so nothing drags the interior toward them: the
# pieces stand in the interior's first view.
CITY_HOUSE1_ITEMS = ["Main Camera", "Interior1", "Items"]
CASE3_4 = [
    ("Musicbox", "Newspaper", (1.9, -0.6), 0.9, [("musicNotes", "Notes", "MusicNotes", False)], {"off": True}),
    ("WalllLight", "Bench", (2.3, 0.9), 0.9, [("lambLight[]", f"Light{i}", "WallLightOn", False) for i in range(3)],
     {"off": True}),
    ("Cupboard", "Coffee", (1.0, -2.3), 0.9, [], {
        "off": True, "type": "FourthHouseInteractives", "itemField": "_tapAndColletItems", "itemComponent": True,
        "fields": {"interactiveOnMouseDown": [{"target": "/".join(CITY_HOUSE1_ITEMS + ["House1Coffee"]),
                                               "component": "Object", "operation": "SetActive", "argument": True}]}}),
]
# The rest of case 3: the bear cracks and frees its item, the arcade handle's screen lets its
# item jump out to (-0.8, -1), the cash register's drawer slides and frees its item beside it,
# the grille lets its item jump out by (7.68, -5.72) in its holder's space, which its holder puts
# at (3.3, -2.3) of the items' space; the cat, the deer head, the barrel, the lamp and the
# television only play.
VENT_JUMP = (7.68, -5.72)
VENT_LANDING = (3.3, -2.3)
CASE3_4 += [
    ("Bear", "Taxi", (-2.1, 2.3), 0.9, [("crackedBear", "Cracked", "BearCracked", False)], {"off": True}),
    ("ArcadeHandle", "Hydrant", (-0.2, 2.6), 0.8, [("parent", "Handle", "ArcadeHandle", True),
                                                  ("arcadeScreen", "Screen", "ArcadeScreen", False)], {"off": True}),
    ("CashRegister", "TrafficCone", (2.5, 2.4), 0.8, [(None, "Body", "CashRegister", True),
                                                      (None, "Drawer", "CashDrawer", True)]),
    ("Ventilation", "Briefcase", (-1.9, 0.4), 0.8, [("ventilationOpen", "Open", "VentilationOpen", False)],
     {"off": True, "holder": ("VentSpace", (VENT_LANDING[0] - VENT_JUMP[0], VENT_LANDING[1] - VENT_JUMP[1]))}),
    ("Cat", None, (-3.1, -0.6), 0.8, [], {"controller": "FurnitureCat",
                                          "fields": {"animator": _ref(CITY_HOUSE1_ITEMS[:2] + ["Furniture", "Cat"], "Animator")}}),
    ("DeerHead", None, (-3.3, -2.2), 0.7, []),
    ("BarrelCase3", None, (-0.9, -0.1), 0.7, [("crackedBarrel", "Cracked", "BarrelCracked", False)]),
    ("Lambs", None, (3.4, -0.9), 0.7, [("lambLight", "Light", "LampLight", False)]),
    ("TV", None, (3.4, 0.4), 0.7, [("tvScreen", "Screen", "TVScreen", False)]),
]
# Case 4 in APOCALYPSE's house 1: the refrigerator only shakes.
CASE4 = [("Refrigerator", None, (3.2, 0.4), 1.0, [])]
FURNITURE_ORDER = 605  # over the interior picture, under its items


def _repath(node, old, new):
    """Points every reference under `node` that goes to `old` or below it (a path list or a
    "/"-joined target) at `new`."""
    if isinstance(node, list):
        for n in node:
            _repath(n, old, new)
    elif isinstance(node, dict):
        p = node.get("path")
        if isinstance(p, list) and p[:len(old)] == old:
            node["path"] = new + p[len(old):]
        t = node.get("target")
        if isinstance(t, str) and (t == "/".join(old) or t.startswith("/".join(old) + "/")):
            node["target"] = "/".join(new) + t[len("/".join(old)):]
        for v in node.values():
            _repath(v, old, new)


def furnish(interior, path, furniture=CASE1, prefix="House1", scene=None):
    """Adds `furniture` to the interior node `interior` (at `path`, a list of names): the pieces
    under its child "Furniture", their items' tap areas switched off (or the items themselves,
    where the piece switches them on). A piece without an item (`guarded` None) only plays. An
    item moved into a holder of its own has every reference in `scene` (the map's "@gen:"
    values) follow it.
    Returns the pieces' paths."""
    items = next(c for c in interior["children"] if c["name"] == "Items")["children"]
    pieces, paths = [], []
    for kind, guarded, (x, y), size, parts, *rest in furniture:
        opts = rest[0] if rest else {}
        name = opts.get("name", kind)
        own = path + ["Furniture", name]
        fields = dict(opts.get("fields", {}))
        if guarded:
            item = next(i for i in items if i["name"] == prefix + guarded)
            item_path = path + ["Items", item["name"]]
            if opts.get("holder"):
                # Into a holder of its own, keeping its spot.
                holder, (hx, hy) = opts["holder"]
                items.remove(item)
                items.append({"name": holder, "position": [round(hx, 2), round(hy, 2), 0], "children": [item]})
                item["position"] = [round(item["position"][0] - hx, 2), round(item["position"][1] - hy, 2), 0]
                item_path = path + ["Items", holder, item["name"]]
                _repath(scene, path + ["Items", item["name"]], item_path)
            if opts.get("off"):
                item["active"] = False
            else:
                next(c for c in item["components"] if c["type"] == "TapArea")["fields"]["enabled"] = False
            if opts.get("hidden"):
                next(c for c in item["components"] if c["type"] == "SpriteRenderer")["fields"]["enabled"] = False
            fields[opts.get("itemField", "_item")] = _ref(item_path, "TapAndCollectItems" if opts.get("itemComponent") else None)
            if opts.get("itemCollider"):
                fields[opts["itemCollider"]] = _ref(item_path, "TapArea")
            for event in opts.get("showItem", ()):
                fields[event] = [{"target": "/".join(item_path), "component": "Object", "operation": "SetActive",
                                  "argument": True}]
        children = []
        for field, part, sprite, shown in parts:
            if field and field.endswith("[]"):
                fields.setdefault(field[:-2], []).append(_ref(own + [part]))
            elif field:
                fields[field] = _ref(own + [part])
            node = {"name": part, "components": [_sprite(sprite, size, FURNITURE_ORDER + 1)]}
            if part == opts.get("partTap"):  # a tap area the piece's clip switches on
                node["components"].append({"type": "TapArea", "fields": {"size": [size / 2] * 2, "enabled": False}})
            if not shown:
                node["active"] = False
            children.append(node)
        for field, part, offset, what in opts.get("points", ()):
            node = {"name": part, "position": [offset[0], offset[1], 0]}
            if what == "effect":
                node.update(active=False, components=[{"type": "ParticleEffect", "fields": {"duration": 0.8}}])
            if field:
                fields[field] = _ref(own + [part], {"point": "Transform", "effect": "ParticleEffect"}.get(what))
            children.append(node)
        components = [_sprite(kind, size, FURNITURE_ORDER), {"type": "TapArea", "fields": {"size": [size, size]}}]
        if opts.get("controller"):
            components.append({"type": "Animator", "fields": {"controller": opts["controller"]}})
        components.append({"type": opts.get("type", kind), "fields": fields})
        piece = {"name": name, "position": [x, y, 0], "components": components}
        if children:
            piece["children"] = children
        pieces.append(piece)
        paths.append(own)
    interior["children"].append({"name": "Furniture", "children": pieces})
    return paths
