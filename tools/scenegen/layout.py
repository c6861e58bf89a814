"""Where the maps' scenes differ in the hand-written base: the camera and its bounds, the map
picture, the area parents, the WORLDS-only tutorial pieces, the story objects of a map without
stories, and a hard scene's two item sets and two lists. Each function edits the filled scene
of map `m` in place; for WORLDS they leave the base as it is."""
import tree

CAMERA = "Main Camera"
LEVELS = "LevelDataManager"
GAME = "GameManager"


def apply(m, scene, generated):
    camera(m, scene)
    map_picture(m, scene)
    areas(m, scene)
    if not m.tutorial:
        worlds_only(scene)
    if not m.stories:
        no_stories(scene)
    if m.hard:
        hard_sets(m, scene, generated)
    reveals(scene, generated)


def camera(m, scene):
    cam = tree.find(scene, CAMERA)
    cam["position"] = list(m.camera)
    pan = tree.fields(scene, CAMERA, "PanZoom")
    pan["_cameraSavedPosition"] = list(m.camera)
    pan["_mapMinX"], pan["_mapMaxX"], pan["_mapMinY"], pan["_mapMaxY"] = m.bounds


def map_picture(m, scene):
    """The picture and the background's tap area cover the map's full bounds."""
    left, right, bottom, top = m.full_bounds
    size = [round(right - left, 4), round(top - bottom, 4)]
    node = tree.find(scene, "Map")
    node["position"] = [round((left + right) / 2, 4), round((bottom + top) / 2, 4), 1]
    picture = tree.fields(scene, "Map", "SpriteRenderer")
    picture["sprite"] = m.map_sprite
    picture["spriteSize"] = size
    tree.fields(scene, "Map", "TapArea")["size"] = size


def areas(m, scene):
    """One area parent per placement box; a hard scene's single parent takes the copied set."""
    tree.find(scene, "Areas")["children"] = [{"name": f"Area{a}", "children": f"@gen:area{a}"}
                                             for a in range(len(m.boxes))]
    tree.fields(scene, LEVELS, "LevelDataManager")["currentLevelAreas"] = [f"Areas/Area{a}"
                                                                           for a in range(len(m.boxes))]


def worlds_only(scene):
    """The first tutorial (its teapot lies on WORLDS only) and the interactive tutorial's
    camera spot and items."""
    for path in ("Canvas/FirstTutorial", "Canvas/SecondTutorial", "InteractiveTutorialPos"):
        tree.drop(scene, path)
    gm = tree.fields(scene, GAME, "GameManager")
    for name in ("_firstTutorial", "_secondTutorial", "interactiveTutorialPos"):
        gm[name] = None


def no_stories(scene):
    """No story manager, stories, story canvas or cases menu; the cases button stays, inert."""
    for path in ("StoryManager", "Stories", CAMERA + "/StoryCanvas", "Canvas/CasesMenu"):
        tree.drop(scene, path)
    button = tree.find(scene, "Canvas/TopBar/StoryMenuButton")
    tree.strip(scene, "Canvas/TopBar/StoryMenuButton", "StoryMenuButtonSmall")
    button["children"] = [c for c in button["children"] if c["name"] != "Stars"]
    tree.fields(scene, GAME, "GameManager")["storyMenuButton"] = None


def hard_sets(m, scene, generated):
    """The hard and the extreme item set as templates, copied under Areas/Area0 when the map
    starts, and a list content of each set under the scroll view, the hard one first."""
    levels = tree.fields(scene, LEVELS, "LevelDataManager")
    levels["clouds"] = []
    levels["allClickableObjectsOnScene"] = []
    levels["hardMapsItemsParent"] = "Areas/Area0"
    scroll = tree.find(scene, "Canvas/Scroll")
    template = tree.find(scene, "Canvas/Scroll/Content")
    contents = []
    for s in m.sets:
        name = s.variant.capitalize() + "Items"
        items = [tree.expand(scene, item) for item in generated[s.variant + "Items"]]
        scene["templates"].append({"name": name, "children": items})
        levels["hardMap" + ("NormalItems" if s.variant == "hard" else "ExtremeItems")] = {"template": name}
        content = dict(template, name=s.variant.capitalize() + "Content",
                       rect=dict(template["rect"], size=generated[s.variant + "ContentSize"]),
                       children=generated[s.variant + "Entries"])
        contents.append(content)
        levels[s.variant + "ItemsUI"] = f"Canvas/Scroll/{content['name']}"
    scroll["children"] = contents
    first = f"Canvas/Scroll/{contents[0]['name']}"
    tree.fields(scene, "Canvas/Scroll", "ScrollView")["content"] = first
    tree.fields(scene, "Canvas/Scroll", "SnapToScroll")["contentPanel"] = first
    # Everything is open from the start: no clouds and no cloud reveals (reveals).


def reveals(scene, generated):
    """What starts each area's reveal (clouds.py): the new-area panels' buttons and the map
    controller's cloud and camera-target fields, empty on a map without clouds."""
    gm = tree.fields(scene, GAME, "GameManager")
    gm.update(generated["revealFields"])
    for panel, calls in zip(("NewAreaPanel", "NewAreaPanelBeach", "NewAreaPanelBeach2"), generated["revealCalls"]):
        tree.fields(scene, f"Canvas/{panel}/OpenButton", "Button")["onClick"] = calls
