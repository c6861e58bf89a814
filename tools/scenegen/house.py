"""The houses of a map (house 1, and house 2 where the map has one): the house on the map, its
interior under the camera, its own hidden items with their found markers, its progress
displays and the map controller's lists.

House 1 stands in the first area, house 2 in the area its row names; `reserve` gives the box
the area's items and the stories keep clear of. The interior is a child of the main camera (the camera only zooms inside a
house) and is dragged under it by `MoveMap`; its edge markers are its picture's edges. The
interior keeps its right third free for more furniture.
"""
HOUSE = {"size": (1.8, 1.5)}
CLEARANCE = 0.6
# The interior picture (world units), its rest position under the camera: centred on the band
# between the top bar and the bottom list at zoom 5, at the map's z.
INTERIOR_SIZE = (8.0, 6.0)
INTERIOR_REST = (0.0, 0.65, 10.0)
ITEM_SIZE = 0.7
# Kind and spot in the interior (relative to its centre); one item per kind. Another map's house
# puts kinds of its own on these spots.
ITEMS = [
    ("Clock", (-3.2, 2.2)), ("Cup", (-1.6, -1.9)), ("Book", (-0.4, 1.6)), ("Lamp", (1.2, 2.4)),
    ("Candle", (-3.1, -0.6)), ("Bell", (0.6, -0.4)), ("Key", (-1.9, 0.4)), ("Hat", (2.0, -2.2)),
]


def reserve(centre):
    """The box (x0, x1, y0, y1) around a house that items and stories keep out of."""
    (x, y), (w, h) = centre, HOUSE["size"]
    return (x - w / 2 - CLEARANCE, x + w / 2 + CLEARANCE, y - h / 2 - CLEARANCE, y + h / 2 + CLEARANCE)


def clear_of(box, p, size):
    """True when an item of `size` at `p` lies outside `box`."""
    x0, x1, y0, y1 = box
    dx = max(0.0, x0 - p[0], p[0] - x1) - size / 2
    dy = max(0.0, y0 - p[1], p[1] - y1) - size / 2
    return dx > 0 or dy > 0


def item_count():
    return len(ITEMS)


def _rect(name, pos, size, comps, active=True, children=None):
    node = {"name": name, "rect": {"anchoredPosition": list(pos), "size": list(size)}, "components": comps}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def _image(sprite, fill=None):
    fields = {"sprite": sprite, "raycastTarget": False}
    if fill is not None:
        fields["fillAmount"] = fill
    return {"type": "Image", "fields": fields}


def _text(text, size):
    return {"type": "Text", "fields": {"text": text, "fontSize": size, "raycastTarget": False}}


def _sprite(name, sprite, pos, size, order, active=True):
    node = {"name": name, "position": [pos[0], pos[1], 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": sprite, "spriteSize": list(size), "sortingOrder": order}}]}
    if not active:
        node["active"] = False
    return node


def house(m):
    """`m`: {"number": 1 or 2, "centre": the house's centre on the map, "kinds": the kind of each
    item spot (ITEMS' kinds by default), "ids": the items' uniqueID format ({house} and {i}),
    "entryOf": kind -> path of its list entry, "entries": every list entry's path}. Returns
    the "@gen:" values of that house; house 2's keys carry a 2 and its HouseUI fields the 2 suffix."""
    n = m["number"]
    name = f"House{n}"
    x, y = m["centre"]
    w, h = HOUSE["size"]
    interior_path = ["Main Camera", f"Interior{n}"]
    panel = f"Canvas/House{n}Panel"
    back = ["Canvas", f"House{n}Panel", "BackButton"]
    kinds = m.get("kinds") or [kind for kind, _ in ITEMS]
    assert len(kinds) == len(ITEMS), "one kind per item spot"

    on_map = {"name": name, "position": [x, y, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": name, "spriteSize": [w, h], "sortingOrder": 20}},
        {"type": "TapArea", "fields": {"size": [w, h]}},
        {"type": "HouseClick", "fields": {"houseClickEvent": [
            {"target": "GameManager", "component": "GameManager", "operation": "HouseIn", "argument": n - 1},
            {"target": "GameManager", "component": "GameManager", "operation": "ActiveMoveMap",
             "argument": "/".join(interior_path)},
            {"target": "/".join(interior_path), "component": "Object", "operation": "SetActive", "argument": True},
            {"target": panel, "component": "Object", "operation": "SetActive", "argument": True}]}}],
        "children": [
            _sprite("Shine", "HouseShine", (0, 0), (w + 0.3, h + 0.3), 19),
            {"name": "OnTop", "position": [0, h / 2 + 0.45, 0],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "HouseMarker", "spriteSize": [1.3, 0.5],
                                                                  "sortingOrder": 21}},
                            {"type": "Animator", "fields": {"controller": "HouseMarker"}}],
             "children": [
                 _rect("Fill", (0, 0), (1.1, 0.3), [_image("HouseBar", 0)]),
                 _rect("Count", (0, 0), (1.1, 0.3), [_text("0/0", 0.25)]),
                 _sprite("Tick", "Tick", (0.7, 0), (0.4, 0.4), 22, active=False)]},
            _sprite("Tutorial", "TutorialHand", (0.6, -0.7), (0.6, 0.6), 23, active=False)]}
    if n != 1:
        on_map["children"].pop()  # the house hint points at house 1 only

    items, item_paths, markers = [], [], []
    for i, (kind, (_, (ix, iy))) in enumerate(zip(kinds, ITEMS)):
        item_name = f"{name}{kind}"
        path = interior_path + ["Items", item_name]
        marker = f"{item_name}Found"
        items.append({"name": item_name, "tag": kind, "position": [ix, iy, 0], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": kind, "spriteSize": [ITEM_SIZE, ITEM_SIZE], "sortingOrder": 610}},
            {"type": "TapArea", "fields": {"size": [ITEM_SIZE, ITEM_SIZE]}},
            {"type": "TapAndCollectItems", "fields": dict({
                "_popUpItems": {"template": "PopUpItem"}, "uniqueID": m["ids"].format(house=n, i=f"{i + 1:02d}"),
                "objectName": m.get("shown", {}).get(kind, kind)},
                **{"isHouseItem" if n == 1 else "isHouseItem2": True},
                myHouseItem={"path": path + [marker], "component": "House2ItemSave"})}],
            "children": [_sprite("Shine", "ItemShine", (0, 0), (ITEM_SIZE, ITEM_SIZE), 611),
                         {"name": marker, "components": [{"type": "House2ItemSave"}]}]})
        item_paths.append({"path": path, "component": "TapAndCollectItems"})
        markers.append({"path": path + [marker], "component": "House2ItemSave"})

    iw, ih = INTERIOR_SIZE
    at = "/".join(interior_path)
    interior = {"name": interior_path[-1], "active": False, "position": list(INTERIOR_REST), "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": f"{name}Interior", "spriteSize": [iw, ih], "sortingOrder": 600}},
        {"type": "TapArea", "fields": {"size": [iw, ih]}},
        {"type": "MoveMap", "fields": {
            "clampRight": f"{at}/ClampRight", "clampLeft": f"{at}/ClampLeft",
            "clampUp": f"{at}/ClampUp", "clampBottom": f"{at}/ClampBottom",
            "zValue": INTERIOR_REST[2]}}],
        "children": [
            {"name": "ClampRight", "position": [iw / 2, 0, 0]}, {"name": "ClampLeft", "position": [-iw / 2, 0, 0]},
            {"name": "ClampUp", "position": [0, ih / 2, 0]}, {"name": "ClampBottom", "position": [0, -ih / 2, 0]},
            {"name": "Items", "children": items}]}
    if n == 1:  # the map controller's pinch hint, shown at the first house tap
        interior["children"].append(_sprite("PinchHint", "PinchHint", (0, 0), (1.2, 1.2), 620, active=False))

    # The interior's interface: back button and the progress bar inside the house.
    panel_name = panel.split("/")[-1]
    house_panel = {"name": panel_name, "active": False, "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                                "pivot": [0.5, 1], "size": [0, 180],
                                                                "anchoredPosition": [0, -260]},
                   "children": [
                       _rect("BackButton", (-440, -90), (130, 130), [
                           {"type": "Image", "fields": {"sprite": "BackButton"}},
                           {"type": "Button", "fields": {"onClick": [
                               {"target": "GameManager", "component": "GameManager", "operation": "HouseOff"},
                               {"target": at, "component": "Object", "operation": "SetActive", "argument": False},
                               {"target": panel, "component": "Object", "operation": "SetActive",
                                "argument": False}]}}]),
                       _rect("Bar", (60, -90), (500, 60), [_image("HouseBarBack")], children=[
                           _rect("Fill", (0, 0), (500, 60), [_image("HouseBar", 0)]),
                           _rect("Green", (0, 0), (500, 60), [_image("HouseBarGreen")], active=False),
                           _rect("Count", (0, 0), (300, 60), [_text("0/0", 40)]),
                           _rect("Tick", (280, 0), (70, 70), [_image("Tick")], active=False)])]}

    p = "Houses/" + name
    bar = ["Canvas", panel_name, "Bar"]
    two = "" if n == 1 else "2"
    ui_fields = {
        "fillSlider" + two: {"path": bar + ["Fill"], "component": "Image"},
        "countText" + two: {"path": bar + ["Count"], "component": "Text"},
        "fillSliderOnTopHouse" + two: {"path": ["Houses", name, "OnTop", "Fill"], "component": "Image"},
        "countTextOnTopHouse" + two: {"path": ["Houses", name, "OnTop", "Count"], "component": "Text"},
        "onTopHouseAnim" + two: {"path": ["Houses", name, "OnTop"], "component": "Animator"},
        "onTopHouseTick" + two: p + "/OnTop/Tick",
        "inHouseTick" + two: "/".join(bar) + "/Tick",
        "greenBottom" + two: "/".join(bar) + "/Green",
        "houseShine" + two: p + "/Shine",
        f"house{n}BackButton": {"path": back, "component": "Button"}}

    out = {
        "onMap": on_map,
        "interior": interior,
        "panel": house_panel,
        "uiFields": ui_fields,
        "items": item_paths,
        "markers": markers,
        "contents": [m["entryOf"][k] for k in kinds],
        "moveMap": {"path": interior_path, "component": "MoveMap"},
    }
    if n == 1:
        out.update(tutorial=p + "/Tutorial", shine=p + "/Shine", pinch=at + "/PinchHint")
    return out
