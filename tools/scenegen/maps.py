"""The maps the generator writes, one row each: everything in which one map differs from
another. The scene's objects come from map.base.json; a map's row says what goes in it."""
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
    map_sprite: tuple         # sprite, centre, size of the map picture
    music: str = ""           # what the chain plays when it enters the map (SFXManager)
    houses: list = field(default_factory=list)
    stories: list = field(default_factory=list)
    story_keys: dict = field(default_factory=dict)
    tutorial: dict = None     # WORLDS only: the first tutorial's item and the interactive tutorial

    @property
    def out(self):
        return ROOT / "data" / "scenes" / f"scene{self.scene}.json"

    @property
    def record_path(self):
        return ROOT / "data" / "LevelDatas" / f"{self.record}.json"


WORLDS = Map(
    scene=1, name="WORLDS", record="Worlds", seed=1108, id_prefix="W", kinds=WORLDS_KINDS,
    boxes=quadrant_boxes(-9.45, 7.5, 23.52, 12.51, -5.46, -21.3, 4),
    min_distance=[1.45, 1.3, 1.3, 1.15],
    camera=(-1, 3.5, -10), bounds=(-9.45, 7.5, -5.46, 12.51),
    map_sprite=("WorldsMap", (7.035, -4.395, 1), (32.97, 33.81)),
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
    tutorial={
        # The first tutorial's item, in the camera's first view: kind, number, centre.
        "item": ("Teapot", 5, (0.4, 3.0)),
        # Where the interactive-objects tutorial takes the camera (zoom 2.64), and the three
        # items it shows there; they stay hidden until the fifteenth find.
        "camera": (-6.2, 8.4, -10),
        "spots": [(-6.9, 7.9), (-5.7, 8.9), (-6.6, 9.7)],
    },
)

MAPS = [WORLDS]

# Finds between two stories' openings (the first opens at the third find).
STORY_EVERY = {"CITY": 7}
