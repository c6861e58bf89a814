"""The clouds over the areas a map does not show at the start, and what reveals them.

Each closed area lies under cloud sprites that cover its whole box and take the taps there
(a tap area as big as the sprite), so nothing under them can be seen or tapped until its
reveal hides them. Area 1 is the map controller's cloud reveal, area 2 its beach reveal (whose
opening clip calls `GameManager.BeachComplete` at its end), area 3 the group reveal of
`OpenClouds`; `OpenClouds` also hides, on load, the groups of every area already revealed.
"""


def _piece(name, x0, x1, y0, y1, origin):
    """A cloud sprite over the box x0..x1, y0..y1, placed relative to `origin`."""
    w, h = round(x1 - x0, 3), round(y1 - y0, 3)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return {"name": name, "position": [round(cx - origin[0], 3), round(cy - origin[1], 3), 0],
            "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "Clouds", "sortingOrder": 500, "spriteSize": [w, h]}},
                {"type": "TapArea", "fields": {"size": [w, h]}},
                {"type": "SortingCloud"}]}


def clouds(m):
    """`m`: the map's area rectangles, {"areas": [(x0, x1, y0, y1) of area 0 to 3]}. Returns the
    "@gen:" values: the `Clouds` root, the `OpenClouds` object, the camera targets and the
    lists that name the cloud objects."""
    a1, a2, a3 = m["areas"][1], m["areas"][2], m["areas"][3]

    def centre(box):
        return ((box[0] + box[1]) / 2, (box[2] + box[3]) / 2)

    def halves(box, origin):
        mid = (box[0] + box[1]) / 2
        return [_piece("Left", box[0], mid, box[2], box[3], origin), _piece("Right", mid, box[1], box[2], box[3], origin)]

    c1, c2, c3 = centre(a1), centre(a2), centre(a3)
    area1 = _piece("Area1", *a1, (0, 0))
    area1["components"].insert(1, {"type": "Animator", "fields": {"controller": "CloudsOpen"}})
    area2 = {"name": "Area2", "position": [round(c2[0], 3), round(c2[1], 3), 0],
             "components": [
                 {"type": "Animator", "fields": {"controller": "CloudsOpenBeach"}},
                 {"type": "AnimationEventCaller", "fields": {"events": [[
                     {"target": "GameManager", "component": "GameManager", "operation": "BeachComplete"}]]}}],
             "children": halves(a2, c2)}
    area3 = {"name": "Area3", "position": [round(c3[0], 3), round(c3[1], 3), 0],
             "components": [{"type": "Animator", "fields": {"controller": "CloudsOpen"}}],
             "children": halves(a3, c3)}
    # The beach reveal ends inside house 1, so its target shows the house over the new area's edge.
    bx, by = m["beachTarget"]
    targets = {"name": "CameraTargets", "children": [
        {"name": "CloudPos", "position": [round(c1[0], 3), round(c1[1], 3), -10]},
        {"name": "BeachPos", "position": [bx, by, -10]},
        {"name": "Area3Pos", "position": [round(c3[0], 3), round(c3[1], 3), -10]}]}
    group = ["Clouds/Area3/Left", "Clouds/Area3/Right"]
    open_clouds = {"name": "OpenClouds", "components": [{"type": "OpenClouds", "fields": {
        "area1Animators": [{"path": ["Clouds", "Area1"], "component": "Animator"}],
        "area2Animators": [{"path": ["Clouds", "Area2"], "component": "Animator"}],
        "area3Animators": [{"path": ["Clouds", "Area3"], "component": "Animator"}],
        "area1Clouds": ["Clouds/Area1"],
        "area2Clouds": ["Clouds/Area2/Left", "Clouds/Area2/Right"],
        "area3Clouds": group,
        "camPoses": ["CameraTargets/CloudPos", "CameraTargets/BeachPos", "CameraTargets/Area3Pos"]}}]}
    return {
        "clouds": {"name": "Clouds", "children": [area1, area2, area3]},
        "cameraTargets": targets,
        "openClouds": open_clouds,
        "cloudObjects": ["Clouds/Area1", "Clouds/Area2/Left", "Clouds/Area2/Right"] + group,
    }
