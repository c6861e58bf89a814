"""The clouds over the areas a map does not show at the start, and what reveals them.

Each closed area lies under cloud sprites that cover its whole box and take the taps there
(a tap area as big as the sprite), so nothing under them can be seen or tapped until its
reveal hides them. The map's row names the reveal of each extra area:

- "cloud": the map controller's cloud reveal (one sprite, `_clouds`);
- "beach": its beach reveal (two halves, `_cloudsBeach` and `_cloudsBeach1`); on a map whose
  beach reveal ends inside house 1 the opening clip's event calls `GameManager.BeachComplete`,
  elsewhere nothing;
- "group": the group reveal of `OpenClouds` (two halves under one animator).

A map with a group reveal has an `OpenClouds` that lists every extra area's clouds, so that it
hides on load those of the areas already revealed (the map controller's set-up hides its own).
"""

# The new-area panel shown at each area unlock, in unlock order.
PANELS = ["NewAreaPanel", "NewAreaPanelBeach", "NewAreaPanelBeach2"]
GAME = "GameManager"


def _piece(name, x0, x1, y0, y1, origin):
    """A cloud sprite over the box x0..x1, y0..y1, placed relative to `origin`."""
    w, h = round(x1 - x0, 3), round(y1 - y0, 3)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return {"name": name, "position": [round(cx - origin[0], 3), round(cy - origin[1], 3), 0],
            "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Clouds", "sortingOrder": 500, "spriteSize": [w, h]}},
                {"type": "TapArea", "fields": {"size": [w, h]}},
                {"type": "SortingCloud"}]}


def _centre(box):
    return (round((box[0] + box[1]) / 2, 3), round((box[2] + box[3]) / 2, 3))


def _halves(name, box, components):
    c = _centre(box)
    mid = (box[0] + box[1]) / 2
    return {"name": name, "position": [c[0], c[1], 0], "components": components,
            "children": [_piece("Left", box[0], mid, box[2], box[3], c), _piece("Right", mid, box[1], box[2], box[3], c)]}


def _animator(controller):
    return {"type": "Animator", "fields": {"controller": controller}}


def _call(target, component, operation):
    return {"target": target, "component": component, "operation": operation}


def clouds(m):
    """`m`: {"areas": the map's area rectangles (x0, x1, y0, y1), area 0 first; "reveals": the
    reveal of each extra area; "beachTarget": the beach reveal's camera target or None for the
    area's centre; "beachEntersHouse": its clip ends inside house 1}. Returns the "@gen:"
    values: the `Clouds` root, the camera targets, the `OpenClouds` object (or None), the
    objects the level data switches on, the new-area buttons' calls and the map controller's
    cloud fields."""
    reveals = m["reveals"]
    assert len(reveals) == len(m["areas"]) - 1, "one reveal per extra area"
    assert reveals.count("cloud") <= 1 and reveals.count("beach") <= 1, "one cloud and one beach reveal at most"
    roots, targets, objects, groups, calls = [], [], [], [], []
    gm = {name: None for name in ("_clouds", "_cloudsBeach", "_cloudsBeach1", "_cloudsAnimator",
                                  "_cloudsAnimatorBeach", "_cameraCloudPos", "_beachPos")}
    for area, (box, kind) in enumerate(zip(m["areas"][1:], reveals), start=1):
        name = f"Area{area}"
        target = _centre(box)
        if kind == "cloud":
            root = _piece(name, *box, (0, 0))
            root["components"].insert(1, _animator("CloudsOpen"))
            pieces = [f"Clouds/{name}"]
            target_name = "CloudPos"
            gm.update(_clouds=pieces[0], _cloudsAnimator={"path": ["Clouds", name], "component": "Animator"},
                      _cameraCloudPos="CameraTargets/" + target_name)
            calls.append([_call(GAME, "GameManager", "CloudsAndCameraMove")])
        elif kind == "beach":
            # The opening clip's event 0 calls nothing where the reveal does not end in house 1.
            enter = [_call(GAME, "GameManager", "BeachComplete")] if m["beachEntersHouse"] else []
            components = [_animator("CloudsOpenBeach"), {"type": "AnimationEventCaller", "fields": {"events": [enter]}}]
            root = _halves(name, box, components)
            pieces = [f"Clouds/{name}/Left", f"Clouds/{name}/Right"]
            target_name = "BeachPos"
            if m["beachTarget"]:
                target = m["beachTarget"]
            gm.update(_cloudsBeach=pieces[0], _cloudsBeach1=pieces[1],
                      _cloudsAnimatorBeach={"path": ["Clouds", name], "component": "Animator"},
                      _beachPos="CameraTargets/" + target_name)
            calls.append([_call(GAME, "GameManager", "CloudsAndCameraMoveBeach")])
        else:
            assert kind == "group", kind
            root = _halves(name, box, [_animator("CloudsOpen")])
            pieces = [f"Clouds/{name}/Left", f"Clouds/{name}/Right"]
            target_name = f"{name}Pos"
            # The group reveal does not hide its panel itself.
            calls.append([_call("OpenClouds", "OpenClouds", "StartCortCloud"),
                          dict(_call(f"Canvas/{PANELS[area - 1]}", "Object", "SetActive"), argument=False)])
        roots.append(root)
        targets.append({"name": target_name, "position": [target[0], target[1], -10]})
        objects += pieces
        groups.append((name, pieces, "CameraTargets/" + target_name))

    open_clouds = None
    if "group" in reveals:
        fields = {}
        for i, (name, pieces, _) in enumerate(groups, start=1):
            fields[f"area{i}Animators"] = [{"path": ["Clouds", name], "component": "Animator"}]
        for i, (_, pieces, _) in enumerate(groups, start=1):
            fields[f"area{i}Clouds"] = pieces
        fields["camPoses"] = [target for _, _, target in groups]
        open_clouds = {"name": "OpenClouds", "components": [{"type": "OpenClouds", "fields": fields}]}
    return {
        "clouds": {"name": "Clouds", "children": roots},
        "cameraTargets": {"name": "CameraTargets", "children": targets},
        "openClouds": open_clouds,
        "cloudObjects": objects,
        "revealCalls": calls + [[] for _ in PANELS[len(calls):]],
        "revealFields": gm,
    }
