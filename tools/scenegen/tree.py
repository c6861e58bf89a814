"""Small edits of a scene tree (the base after filling): find an object by its path of
names, drop it, reach a component's fields."""
import json


def find(scene, path):
    """The object entry at `path` ("A/B/C") from the scene's roots; exits loudly when absent."""
    nodes = scene["objects"]
    node = None
    for name in path.split("/"):
        node = next((n for n in nodes if isinstance(n, dict) and n.get("name") == name), None)
        if node is None:
            raise KeyError(f"no object {path!r} in the base")
        nodes = node.get("children", [])
    return node


def drop(scene, path):
    """Removes the object at `path`."""
    parent, _, name = path.rpartition("/")
    siblings = find(scene, parent)["children"] if parent else scene["objects"]
    siblings.remove(find(scene, path))


def fields(scene, path, component):
    """The fields of the first `component` of the object at `path`."""
    for c in find(scene, path).get("components", []):
        if c["type"] == component:
            return c.setdefault("fields", {})
    raise KeyError(f"no {component} on {path!r}")


def strip(scene, path, component):
    """Removes `component` from the object at `path`."""
    node = find(scene, path)
    node["components"] = [c for c in node["components"] if c["type"] != component]


def expand(scene, copy):
    """A prefab copy written out in full (a template cannot hold copies): the template's
    entry with the copy's name, tag, position and field overrides."""
    if "prefab" not in copy:
        return copy
    template = copy_of(next(t for t in scene["templates"] if t["name"] == copy["prefab"]))
    out = {"name": copy["name"], "tag": copy.get("tag", template.get("tag", "Untagged"))}
    if "position" in copy:
        out["position"] = copy["position"]
    out["components"] = template.get("components", [])
    for c in out["components"]:
        c.setdefault("fields", {}).update(copy.get("fields", {}).get(c["type"], {}))
    if "children" in template:
        out["children"] = template["children"]
    return out


def copy_of(node):
    return json.loads(json.dumps(node))
