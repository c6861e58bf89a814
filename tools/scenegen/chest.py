"""The chest meter, its chest screen, the level-end panels, the cloud cover shown before a
map is left and the home button of a map's interface, as "@gen:" values.

Everything here is a function of a small map context (`MapContext`): where the canvas and
the top bar are and which object holds the map's GameManager, so that every map of the
chain can have the same pieces.
"""
from dataclasses import dataclass, field

# The content rows of the chest screen (diamonds, compasses, magnifiers), shuffled over the
# chests at every visit; at least one row per chest.
CHEST_ROWS = [(20, 0, 0), (0, 2, 0), (0, 0, 2)]
CHESTS = 3
CHEST_SPACING = 330


@dataclass
class MapContext:
    canvas: str = "Canvas"
    top_bar: str = "Canvas/TopBar"
    game_manager: dict = field(default_factory=lambda: {"id": "gameManager"})
    rows: list = field(default_factory=lambda: list(CHEST_ROWS))


def rect(name, pos, size, components=(), children=None, active=True):
    node = {"name": name, "rect": {"anchoredPosition": pos, "size": size}, "components": list(components)}
    if children is not None:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def image(sprite, hit=True):
    fields = {"sprite": sprite}
    if not hit:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size=None):
    fields = {"text": value, "raycastTarget": False}
    if size:
        fields["fontSize"] = size
    return {"type": "Text", "fields": fields}


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls):
    return {"type": "Button", "fields": {"onClick": list(calls)}}


def ref(path, component):
    return {"path": path.split("/"), "component": component}


def screen_path(ctx):
    return f"{ctx.canvas}/ChestScreen"


def chest_path(ctx, i):
    return f"{screen_path(ctx)}/Chests/Chest{i}"


def chest_holder(ctx):
    """The meter on the top bar: its text, fill, the holder and notification of a full meter
    and the button that opens the chest screen (enabled by the meter once full)."""
    holder = f"{ctx.top_bar}/ChestHolder"
    meter = {"type": "ChestRewardManager", "fields": {
        "targetText": ref(f"{holder}/Count", "Text"),
        "targetFill": ref(f"{holder}/Fill", "Image"),
        "openHolder": f"{holder}/Open",
        "notificationHolder": f"{holder}/Notification",
        "chestRewardButton": ref(holder, "Button"),
        "chestAnim": ref(holder, "Animator"),
        "effect": ref(f"{holder}/Effect", "ParticleEffect"),
        "chests": [ref(chest_path(ctx, i), "ChestRewardChest") for i in range(CHESTS)],
        "chestRewards": [{"diamondCount": d, "compassCount": c, "magnifyCount": m} for d, c, m in ctx.rows],
    }}
    opens = button(call(holder, "ChestRewardManager", "ChestRewardButton"),
                   call(screen_path(ctx), "Object", "SetActive", True))
    opens["fields"]["enabled"] = False
    return rect("ChestHolder", [290, 50], [110, 110],
                [image("Chest"), opens, {"type": "Animator", "fields": {"controller": "ChestMeter"}},
                 meter],
                [rect("Fill", [0, -60], [100, 16], [{"type": "Image", "fields": {
                    "sprite": "ChestFill", "fillAmount": 0, "raycastTarget": False}}]),
                 rect("Count", [0, -60], [100, 30], [text("0/25", 24)]),
                 rect("Open", [0, 0], [110, 110], [image("ChestOpenGlow", hit=False)], active=False),
                 rect("Notification", [40, 40], [40, 40], [image("NotificationMark", hit=False)], active=False),
                 {"name": "Effect", "components": [
                     {"type": "ParticleEffect", "fields": {"playOnActivation": False, "duration": 1}}]}])


def content(ctx, i, name, sprite):
    """A content label in its own holder (shown or hidden as a whole) with its icon."""
    x = {"Diamond": -90, "Compass": 0, "Magnifier": 90}[name]
    return rect(name, [x, -40], [90, 90], [], [
        rect("Icon", [0, 15], [60, 60], [image(sprite, hit=False)], active=False),
        rect("Text", [0, -30], [90, 30], [text("+0", 26)])], active=False)


def chest(ctx, i):
    path = chest_path(ctx, i)
    others = [ref(chest_path(ctx, j), "ChestRewardChest") for j in range(CHESTS) if j != i]
    opens = call(path, "ChestRewardChest", "ChestButton")
    fields = {
        "chestClaimButton": f"{path}/ClaimButton",
        "chestRewardedButton": f"{path}/VideoButton",
        "rewardDiamondText": ref(f"{path}/Diamond/Text", "Text"),
        "rewardCompassText": ref(f"{path}/Compass/Text", "Text"),
        "rewardMagnifyText": ref(f"{path}/Magnifier/Text", "Text"),
        "diamondPref": f"{path}/Diamond/Icon",
        "compassPref": f"{path}/Compass/Icon",
        "magnifyPref": f"{path}/Magnifier/Icon",
        "chestClose": f"{path}/Closed",
        "chestOpened": f"{path}/Opened",
        "chestClaimButtonAnim": ref(f"{path}/ClaimButton", "Animator"),
        "noThanks": ref(f"{screen_path(ctx)}/NoThanks", "Button"),
        "chestRewardPanel": screen_path(ctx),
        "otherChests": others,
    }
    return rect(f"Chest{i}", [(i - (CHESTS - 1) / 2) * CHEST_SPACING, 0], [300, 420],
                [{"type": "ChestRewardChest", "fields": fields}], [
                    rect("Closed", [0, 40], [260, 220], [image("ChestClosed", hit=False),
                                                          {"type": "Animator", "fields": {"controller": "ChestClose"}}]),
                    rect("Opened", [0, 40], [260, 220], [image("ChestOpened", hit=False)], active=False),
                    content(ctx, i, "Diamond", "Diamond"),
                    content(ctx, i, "Compass", "CompassIcon"),
                    content(ctx, i, "Magnifier", "MagnifierIcon"),
                    rect("ClaimButton", [0, -160], [240, 100], [
                        image("ClaimButton"), button(opens),
                        {"type": "Animator", "fields": {"controller": "ClaimButton"}}], active=False),
                    rect("VideoButton", [0, -160], [240, 100], [image("WatchVideoButton"), button(opens)],
                         active=False)])


def chest_screen(ctx):
    """The screen of three chests; hidden until the chest button opens it."""
    screen = screen_path(ctx)
    holder = f"{ctx.top_bar}/ChestHolder"
    node = {"name": "ChestScreen", "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
            "components": [{"type": "Image", "fields": {"color": "#000000cc"}}],
            "children": [
                rect("Title", [0, 520], [800, 140], [text("Pick a chest!", 70)]),
                rect("Chests", [0, 100], [1040, 420], [], [chest(ctx, i) for i in range(CHESTS)]),
                rect("NoThanks", [0, -420], [300, 110], [
                    image("NoThanksButton"),
                    button(call(holder, "ChestRewardManager", "ExitButton"),
                           call(screen, "Object", "SetActive", False))])]}
    return node


def level_end_panel(ctx, name):
    """A level-end panel whose button marks the map clear and enters the next map."""
    return {"name": name, "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
            "components": [{"type": "Image", "fields": {"color": "#00000099"}}],
            "children": [
                rect("Title", [0, 200], [800, 160], [text("Map Complete!")]),
                rect("NextButton", [0, -100], [360, 140], [
                    image("NextMapButton"), button(call(ctx.game_manager, "GameManager", "MoveToVillageScene"))])]}


def clouds_opening(ctx):
    """The cloud cover shown over everything before the map is left."""
    return {"name": "CloudsOpening", "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
            "components": [image("CloudsCover")]}


def home_button(ctx):
    return rect("HomeButton", [-470, 50], [110, 110], [
        image("HomeButton"), button(call(ctx.game_manager, "GameManager", "MovetoMainCor"))])


def generate(ctx=None):
    ctx = ctx or MapContext()
    assert len(ctx.rows) >= CHESTS, "the chest screen needs a content row per chest"
    return {
        "chestHolder": chest_holder(ctx),
        "chestScreen": chest_screen(ctx),
        "nextMapPanel": level_end_panel(ctx, "NextMapPanel"),
        "nextMapExtremePanel": level_end_panel(ctx, "NextMapExtremePanel"),
        "cloudsOpening": clouds_opening(ctx),
        "cloudsOpeningPath": f"{ctx.canvas}/CloudsOpening",
        "homeButton": home_button(ctx),
    }
