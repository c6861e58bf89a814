"""References of the base's managers that depend on what a map holds: the timed reward table,
the houses' back buttons and bars that the shop hides, the magnifier's house targets, the
story characters' click sound, the story canvas's older completion target and CITY's
interactive-tutorial effect. Edits the scene of map `m` in place, before it is filled."""
import tree


def apply(m, scene):
    tree.fields(scene, "Canvas/RewardPanel", "RewardManager")["database"] = "DailyRewardDataBase"
    houses(m, scene)
    if m.stories:
        stories(scene)
    if m.name == "CITY":
        tutorial_effect(scene)


def houses(m, scene):
    numbers = ([1] if m.house1 else []) + ([2] if m.house2 else [])
    if not numbers:
        return
    shop = tree.fields(scene, "ShopManager", "ShopManager")
    shop["circleHouse"] = {"template": "MagnifierCircle"}
    buttons = {}
    for n in numbers:
        shop[f"house{n}Pos"] = f"Houses/House{n}"
        buttons[f"backButton{n}"] = f"Canvas/House{n}Panel/BackButton"
        buttons[f"onTopHouseUI{n}"] = f"Canvas/House{n}Panel/Bar"
    for path in ("Canvas/TopBar/ShopButton", "Canvas/PurchasePanel/Window/CloseButton"):
        tree.fields(scene, path, "CustomButtonEvent").update(buttons)
    tree.fields(scene, "GameManager", "GameManager")["onTopHouseUI"] = "Houses/House1/OnTop"


def stories(scene):
    """The story characters' click sound, and the point the older completion path flies to."""
    gm = tree.find(scene, "GameManager")
    gm["components"].insert(2, {"type": "AudioSource", "id": "specialMissionClick",
                                "fields": {"clip": "SpecialMissionClick"}})
    tree.fields(scene, "GameManager", "GameManager")["specialMissionClick"] = {"id": "specialMissionClick"}
    canvas = tree.find(scene, "Main Camera/StoryCanvas")
    canvas["children"].append({"name": "StoryImage", "rect": {"size": [1, 1]},
                               "components": [{"type": "Image", "fields": {"color": "#ffffff00",
                                                                           "raycastTarget": False}}]})
    tree.fields(scene, "Main Camera/StoryCanvas", "StoryCanvasManager")["storyImage"] = {
        "path": ["Main Camera", "StoryCanvas", "StoryImage"], "component": "Image"}


def tutorial_effect(scene):
    """The sparkle the interactive tutorial shows on CITY's first frame."""
    panel = tree.find(scene, "Canvas/InteractiveTutorial")
    panel["children"].append({"name": "Effect", "active": False, "rect": {"size": [900, 300]},
                              "components": [{"type": "Image", "fields": {"sprite": "ItemShine",
                                                                          "raycastTarget": False}}]})
    tree.fields(scene, "Canvas/InteractiveTutorial", "InteractiveTutorial")["effect"] = "Canvas/InteractiveTutorial/Effect"
