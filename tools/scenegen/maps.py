"""The maps the generator writes, one row each: everything in which one map differs from
another. The scene's objects come from map.base.json; a map's row says what goes in it. The
chain (scenes, level types, records, music) is the game's table in core/MapChain.h: chain.py
checks these rows against it."""
from dataclasses import dataclass, field

from common import ROOT

# Item kinds: tag (also the sprite and the list entry's name) and the name the pop-up shows.
WORLDS_KINDS = [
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

# The interface at zoom 5 on a 1920 px high screen: top bar 260 px, list and tool buttons
# 510 px. Items keep SIDE from the map's sides, TOP_GAP / BOTTOM_GAP from its top and bottom
# and INNER from a neighbouring area, so none is in sight before its area opens.
SIDE, TOP_GAP, BOTTOM_GAP, INNER = 0.6, 1.9, 3.1, 0.8


def quadrant_boxes(left, first_right, right, top, first_bottom, bottom, areas):
    """Placement boxes of a map cut at (first_right, first_bottom): the first area upper
    left, then the upper right, the lower left and (with four areas) the lower right; with
    three areas the third spans the whole lower band."""
    upper = (first_bottom + BOTTOM_GAP, top - TOP_GAP)
    lower = (bottom + BOTTOM_GAP, first_bottom - INNER)
    boxes = [(left + SIDE, first_right - INNER) + upper, (first_right + INNER, right - SIDE) + upper]
    if areas == 4:
        boxes += [(left + SIDE, first_right - INNER) + lower, (first_right + INNER, right - SIDE) + lower]
    else:
        boxes += [(left + SIDE, right - SIDE) + lower]
    return boxes


def kinds_of(*tags):
    """Kinds whose shown name is the tag with spaces before its inner capitals."""
    return [(t, "".join(" " + c if c.isupper() and i else c for i, c in enumerate(t))) for t in tags]


def whole_box(bounds):
    """One placement box over the whole map (a hard map has every area open)."""
    left, right, bottom, top = bounds
    return (left + SIDE, right - SIDE, bottom + BOTTOM_GAP, top - TOP_GAP)


# The free-video houses of a map whose gaps are drawn before its items: name, tag, sprite, no centre.
DRAWN_HOUSES = [
    ("MagnifierHouse", "FreeHouseHint", "FreeHouseMagnifier", None),
    ("MagnifierHouse1", "FreeHouseHint1", "FreeHouseMagnifier", None),
    ("CompassHouse", "FreeHouseCompass", "FreeHouseCompass", None),
]


@dataclass
class ItemSet:
    """The item set of a hard or an extreme map: one area over the whole map."""
    variant: str              # "hard" or "extreme"
    record: str
    seed: int
    id_prefix: str
    kinds: list
    boxes: list
    min_distance: list
    tutorial: dict = None

    @property
    def record_path(self):
        return ROOT / "data" / "LevelDatas" / f"{self.record}.json"


@dataclass
class Map:
    scene: int
    name: str                 # the map's `levelType` name
    record: str               # file under data/LevelDatas
    seed: int
    id_prefix: str            # items' uniqueID prefix
    kinds: list
    boxes: list               # placement box per area
    min_distance: list        # least distance between item centres, per area
    camera: tuple             # start position
    bounds: tuple             # first view's camera bounds: min x, max x, min y, max y
    map_sprite: str           # the map picture, over the whole of the full bounds
    music: str = ""           # played by the chain on entering the map (the scene holds no music)
    houses: list = field(default_factory=list)
    stories: list = field(default_factory=list)
    story_keys: dict = field(default_factory=dict)
    tutorial: dict = None     # WORLDS only: the first tutorial's item and the interactive tutorial
    full_bounds: tuple = None # camera bounds with every area open
    sets: list = field(default_factory=list)  # a hard scene's hard and extreme item sets
    # Story spots drawn before the items; WORLDS keeps its stories in the widest gaps its
    # items leave.
    story_spots: bool = True
    # House 1's centre in the first area (none: no house), house 2's area and centre (none: no
    # house 2), the uniqueID format of their items, the rectangles the clouds cover (area 0
    # first, one per area), the reveal of each extra area ("cloud", "beach" or "group", see
    # clouds.py), the beach reveal's camera target (none: its area's centre) and whether its
    # clip ends inside house 1.
    house1: tuple = None
    house2: tuple = None
    house_ids: str = "H{house}{map}{i}"
    # The map's scenery set: "country" (scenery.py, WORLDS), "village", "city" or "apocalypse"
    # (scenery_sets.py); none on the hard scenes.
    scenery: str = None
    cloud_areas: list = None
    reveals: tuple = ()
    beach_target: tuple = None
    beach_enters_house: bool = False
    # A benchmark's copy of the map: `scale` times its items, each 1/sqrt(scale) of the size
    # and distance apart, written under `out_dir` with its scaled level record.
    scale: int = 1
    out_dir: object = None

    @property
    def hard(self):
        return bool(self.sets)

    @property
    def out(self):
        return (self.out_dir or ROOT / "data") / "scenes" / f"scene{self.scene}.json"

    @property
    def record_path(self):
        return (self.out_dir or ROOT / "data") / "LevelDatas" / f"{self.record}.json"


WORLDS = Map(
    scene=1, name="WORLDS", record="Worlds", seed=1108, id_prefix="W", kinds=WORLDS_KINDS,
    boxes=quadrant_boxes(-9.45, 7.5, 23.52, 12.51, -5.46, -21.3, 4),
    min_distance=[1.45, 1.3, 1.3, 1.15],
    camera=(-1, 3.5, -10), bounds=(-9.45, 7.5, -5.46, 12.51),
    map_sprite="WorldsMap", full_bounds=(-9.45, 23.52, -21.3, 12.51),
    music="CityBG",
    # The free-video houses of the first area: name, tag, sprite, centre.
    houses=[
        ("MagnifierHouse", "FreeHouseHint", "FreeHouseMagnifier", (-1.75, 2.15)),
        ("MagnifierHouse1", "FreeHouseHint1", "FreeHouseMagnifier", (-7.5, 3.2)),
        ("CompassHouse", "FreeHouseCompass", "FreeHouseCompass", (-1.5, 7.3)),
    ],
    # The stories in story order: the character's class and the object its reveal starts
    # at, when the class reads one (`targetPos`).
    stories=[
        ("Korvanel", None), ("ColorfulRooster", None), ("DancingCactus", None), ("DragonMan", None),
        ("NoodleBirds", None), ("PyramidAlien", None), ("StolenStatue", None), ("TacoBus", None),
        ("MexicianMusicians", None), ("MonalisaCase", None), ("PinyataGirl", "Pinyata"),
        ("ThiefWithGiantHat", "Hat"),
    ],
    # The picture a character's story key names, where it is not the class name.
    story_keys={"MonalisaCase": "MonalisaHolder"},
    story_spots=False,
    house1=(3.6, -1.5),
    house_ids="H{house}{i}",
    scenery="country",
    cloud_areas=[(-9.45, 7.5, -5.46, 12.51), (7.5, 23.52, -5.46, 12.51), (-9.45, 7.5, -21.3, -5.46),
                 (7.5, 23.52, -21.3, -5.46)],
    reveals=("cloud", "beach", "group"),
    # From the beach reveal's target house 1 and the top of the second area are in view (the
    # reveal ends inside the house).
    beach_target=(3.0, -4.4),
    beach_enters_house=True,
    tutorial={
        # The first tutorial's item, in the camera's first view: kind, number, centre.
        "item": ("Teapot", 5, (0.4, 3.0)),
        # Where the interactive-objects tutorial takes the camera (zoom 2.64), and the three
        # items it shows there; they stay hidden until the fifteenth find.
        "camera": (-6.2, 8.4, -10),
        "spots": [(-6.9, 7.9), (-5.7, 8.9), (-6.6, 9.7)],
    },
)


VILLAGE_KINDS = kinds_of(
    "Pitchfork", "Haystack", "Egg", "Milk", "Carrot", "Corn", "Pumpkin", "Tractor", "Shovel", "Rake",
    "Basket", "Horseshoe", "Wheelbarrow", "Scarecrow", "Sunflower", "Tomato", "Cabbage", "Bread", "Cheese",
    "Jar", "Rope", "Saddle", "Lantern", "Sickle", "Windmill", "Beehive", "Honey", "Acorn", "Feather",
    "Apple", "Pear", "Cherry", "Grapes", "Strawberry", "Watermelon", "Bucket", "Fence", "Axe", "Log",
    "Mouse")
CITY_KINDS = kinds_of(
    "Taxi", "Bus", "Hydrant", "TrafficCone", "Bench", "Newspaper", "Briefcase", "Coffee", "Pizza", "Donut",
    "Hotdog", "Camera", "Phone", "Headphones", "Sunglasses", "Wallet", "Ticket", "Skateboard", "Scooter",
    "Mailbox", "StreetLamp", "Pigeon", "Balloon", "Helmet", "Tie", "Handbag", "Watch", "Keyboard",
    "Trophy", "Ball")
APOCALYPSE_KINDS = kinds_of(
    "GasMask", "Barrel", "Radio", "Battery", "Can", "Canteen", "Flashlight", "Wrench", "Tire", "Crate",
    "Medkit", "Backpack", "Goggles", "Compass", "Map", "Match", "Skull", "Bone", "Gear", "Chain",
    "Shield", "Pipe", "Bolt", "Rat", "Antenna")
ALPHABET_KINDS = [(f"Letter{c}", c) for c in "ABCDEFGHIJKLMNOPQRST"]
BALLOON_KINDS = kinds_of(*[c + "Balloon" for c in (
    "Red", "Blue", "Green", "Yellow", "Purple", "Orange", "Pink", "White", "Black", "Striped", "Dotted", "Heart")])
PEOPLE_KINDS = kinds_of(
    "Chef", "Pilot", "Sailor", "Painter", "Doctor", "Farmer", "Clown", "Knight", "Pirate", "Astronaut",
    "Cowboy", "Dancer", "Firefighter", "Wizard", "Mime")
BARREL_KINDS = kinds_of(*[c + "Barrel" for c in (
    "Oil", "Water", "Wine", "Toxic", "Rusty", "Wooden", "Blue", "Red", "Striped", "Dented")])

# House centres of the other maps, clear of the stories and free-video houses drawn before
# the items.
HOUSE1_VILLAGE, HOUSE2_VILLAGE = (4.0, 4.5), (0.3, -14.5)
HOUSE1_CITY = (-1.5, 0.8)
HOUSE1_APOCALYPSE = (-1.5, 1.0)

VILLAGE = Map(
    scene=2, name="VILLAGE", record="Village", seed=2208, id_prefix="V", kinds=VILLAGE_KINDS,
    boxes=quadrant_boxes(-9.45, 7.5, 22.43, 12.51, -5.46, -20.2, 4),
    min_distance=[1.45, 1.3, 1.15, 1.05],
    camera=(-1, 3.5, -10), bounds=(-9.45, 7.5, -5.46, 12.51),
    map_sprite="VillageMap", full_bounds=(-9.45, 22.43, -20.2, 12.51), music="FarmBG",
    houses=DRAWN_HOUSES,
    stories=[(cls, None) for cls in (
        "BaleMan", "BlindManTrain", "CarSaboteur", "CatDrinksMilk", "ChickenBoat", "DragonBaby", "Fiddlestick",
        "FuelThief", "HorseCowboy", "LightHouseDisco", "OctopusDivers", "PigGhost", "SheepMan")],
    story_keys={"Fiddlestick": "FiddleStick"},
    # House 2 stands in the third area, open when the houses start to answer.
    house1=HOUSE1_VILLAGE, house2=(2, HOUSE2_VILLAGE),
    cloud_areas=[(-9.45, 7.5, -5.46, 12.51), (7.5, 22.43, -5.46, 12.51), (-9.45, 7.5, -20.2, -5.46),
                 (7.5, 22.43, -20.2, -5.46)],
    # Every area by the group reveal, which on this map keeps the map buttons hidden after the
    # second extra area until the third.
    reveals=("group", "group", "group"),
    scenery="village",
)

CITY = Map(
    scene=3, name="CITY", record="City", seed=3308, id_prefix="C", kinds=CITY_KINDS,
    boxes=quadrant_boxes(-10.78, 4.32, 15.56, 8.33, -6.75, -21.55, 3),
    min_distance=[1.3, 1.05, 1.3],
    camera=(-3.2, 0.8, -10), bounds=(-10.78, 4.32, -6.75, 8.33),
    map_sprite="CityMap", full_bounds=(-10.78, 15.56, -21.55, 8.33),
    houses=DRAWN_HOUSES,
    # In the order of the city's story enumeration.
    stories=[(cls, None) for cls in (
        "Ufo", "Bomb", "CrocodileClick", "HistoricalArt", "BirdStory", "GiraffeClick", "ClickThief", "Zombie",
        "Princess", "WantedGuy", "CrocodileGlassClick", "CatClick", "ThreeKidClick", "CarThief", "SharkClick",
        "ClickSandman")],
    story_keys={"Ufo": "Space", "CrocodileClick": "Croc", "HistoricalArt": "Art", "BirdStory": "Bird",
                "GiraffeClick": "FakeGriffe", "WantedGuy": "Guilty", "CrocodileGlassClick": "CrocGlass",
                "CatClick": "Cat", "ThreeKidClick": "Kids", "SharkClick": "SharkMen", "ClickSandman": "Prisoner",
                "ClickThief": "ThiefOnTree", "Princess": "Dragon"},
    house1=HOUSE1_CITY,
    cloud_areas=[(-10.78, 4.32, -6.75, 8.33), (4.32, 15.56, -6.75, 8.33), (-10.78, 15.56, -21.55, -6.75)],
    reveals=("cloud", "beach"),
    scenery="city",
)

APOCALYPSE = Map(
    scene=4, name="APOCALYPSE", record="Apocalypse", seed=4408, id_prefix="A", kinds=APOCALYPSE_KINDS,
    boxes=quadrant_boxes(-10.78, 2.32, 15.56, 8.33, -6.75, -21.55, 3),
    min_distance=[1.3, 1.3, 1.4],
    camera=(-4.2, 0.8, -10), bounds=(-10.78, 2.32, -6.75, 8.33),
    map_sprite="ApocalypseMap", full_bounds=(-10.78, 15.56, -21.55, 8.33),
    houses=DRAWN_HOUSES,
    house1=HOUSE1_APOCALYPSE,
    cloud_areas=[(-10.78, 2.32, -6.75, 8.33), (2.32, 15.56, -6.75, 8.33), (-10.78, 15.56, -21.55, -6.75)],
    reveals=("cloud", "beach"),
    scenery="apocalypse",
)


def hard_scene(scene, base, hard, extreme):
    """A hard scene on `base`'s map: its hard and its extreme item set, each (record, seed,
    id prefix, kinds) of 60 items over the whole map; no stories, houses as on `base`."""
    box = [whole_box(base.full_bounds)]
    sets = [ItemSet(variant, record, seed, prefix, kinds, box, [1.5])
            for variant, (record, seed, prefix, kinds) in (("hard", hard), ("extreme", extreme))]
    return Map(scene=scene, name=base.name + "HARD", record="", seed=0, id_prefix="", kinds=[], boxes=box,
               min_distance=[], camera=base.camera, bounds=base.full_bounds, map_sprite=base.map_sprite,
               full_bounds=base.full_bounds, music=base.music, houses=base.houses, sets=sets)


HARD_MAPS = [
    hard_scene(5, CITY, ("CityHard", 5508, "CH", CITY_KINDS[:20]), ("AlphabetExtreme", 5509, "AL", ALPHABET_KINDS)),
    hard_scene(6, VILLAGE, ("VillageHard", 6608, "VH", VILLAGE_KINDS[:20]),
               ("BalloonExtreme", 6609, "BA", BALLOON_KINDS)),
    hard_scene(7, WORLDS, ("WorldsHard", 7708, "WH", WORLDS_KINDS[1:21]), ("PeopleExtreme", 7709, "PE", PEOPLE_KINDS)),
    hard_scene(8, APOCALYPSE, ("ApocalypseHard", 8808, "PH", APOCALYPSE_KINDS[:20]),
               ("BarrelsExtreme", 8809, "BR", BARREL_KINDS)),
]

MAPS = [WORLDS, VILLAGE, CITY, APOCALYPSE] + HARD_MAPS

# Finds between two stories' openings (the first opens at the third find).
STORY_EVERY = {"CITY": 7}
