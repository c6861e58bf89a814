"""The bottom list: one entry per item kind."""

ENTRY_WIDTH, ENTRY_HEIGHT, ENTRY_SPACING, LIST_PADDING = 160, 170, 10, 10


def generate(ctx):
    """The list of a map, or on a hard scene the list of each set."""
    if not ctx.m.hard:
        made, size = entries(ctx.m.kinds)
        return {"entries": made, "contentSize": size}
    out = {}
    for s in ctx.m.sets:
        out[s.variant + "Entries"], out[s.variant + "ContentSize"] = entries(s.kinds)
    return out


def entries(kinds):
    """The entries of `kinds` (tag, shown name) and the size of the list content holding them."""
    made = [entry(tag, i) for i, (tag, _) in enumerate(kinds)]
    width = 2 * LIST_PADDING + len(kinds) * ENTRY_WIDTH + (len(kinds) - 1) * ENTRY_SPACING
    return made, [width, 180]


def entry(tag, index):
    """A list entry: root children 1 count text, 4 diamond trail, 5 tick; TargetUI on child 0."""
    def image(name, sprite, pos, size, active=True):
        node = {"name": name, "rect": {"anchoredPosition": pos, "size": size},
                "components": [{"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False}}]}
        if not active:
            node["active"] = False
        return node

    target = image(tag, tag, [0, 15], [120, 120])
    target["tag"] = tag
    target["components"].append({"type": "TargetUI", "fields": {"uniqueIDTarget": f"T{index + 1:02d}"}})
    return {
        "name": f"{tag}Entry", "rect": {"size": [ENTRY_WIDTH, ENTRY_HEIGHT]},
        "children": [
            target,
            {"name": "Count", "rect": {"anchoredPosition": [0, -65], "size": [140, 40]},
             "components": [{"type": "Text", "fields": {"text": "0/0", "fontSize": 30, "raycastTarget": False}}]},
            image("Frame", "EntryFrame", [0, 0], [ENTRY_WIDTH, ENTRY_HEIGHT]),
            image("Shine", "EntryShine", [0, 15], [140, 140], active=False),
            {"name": "Diamond", "active": False, "rect": {"anchoredPosition": [0, 15], "size": [40, 40]},
             "components": [{"type": "TrailRenderer", "fields": {"emitting": False, "time": 0.3}}]},
            image("Tick", "Tick", [40, 40], [60, 60], active=False),
        ],
    }
