"""What stands around a story character besides itself: the objects and animators its class
reads (its reference fields), and for a few classes the nesting their reveal counts on
("child 2", "third ancestor"). Keyed by class; a class not listed is a bare character."""

ANIMATOR = "StoryScenery"


def sprite(name, sprite=None, active=True, color=None, pos=(0.3, 0.3), children=None, extra=()):
    fields = {"sprite": sprite or name, "spriteSize": [0.5, 0.5], "sortingOrder": 19}
    if color:
        fields["color"] = color
    node = {"name": name, "position": [pos[0], pos[1], 0],
            "components": [{"type": "SpriteRenderer", "fields": fields}] + list(extra)}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def animated(name, children=None, extra=(), active=True, pos=(-0.3, 0.3)):
    return sprite(name, active=active, pos=pos, children=children,
                  extra=[{"type": "Animator", "fields": {"controller": ANIMATOR}}] + list(extra))


class Parts:
    """The story's scene object, its character and the paths into it."""

    def __init__(self, root, cls, scene, character):
        self.base = f"Stories/{root}/{cls}Scene"
        self.scene, self.character, self.cls = scene, character, cls

    def path(self, *names):
        return "/".join((self.base,) + names)

    def anim(self, *names):
        return {"path": self.path(*names).split("/"), "component": "Animator"}

    def add(self, *nodes):
        self.scene["children"].extend(nodes)

    def fields(self, **values):
        comp = self.character["components"][-1]
        comp.setdefault("fields", {}).update(values)

    def nest(self, *names, animator_on=None):
        """Puts the character under new objects `names` (outermost first) inside the scene."""
        inner = self.character
        for name in reversed(names):
            node = {"name": name, "children": [inner]}
            if name == animator_on:
                node["components"] = [{"type": "Animator", "fields": {"controller": ANIMATOR}}]
            inner = node
        self.scene["children"][self.scene["children"].index(self.character)] = inner


def stand_in(field, name):
    """A class whose reveal starts at a separate object of the scene."""
    def build(p):
        p.add(sprite(name))
        p.fields(**{field: p.path(name)})
    return build


def ufo(p):
    p.add(animated("Girl"), animated("Ship", pos=(0.3, 0.4)), sprite("FakeGirl", active=False))
    p.fields(girlAnim=p.anim("Girl"), ufoAnim=p.anim("Ship"), fakeGirl=p.path("FakeGirl"))


def historical_art(p):
    p.add(animated("Truck"), sprite("FakeArt"))
    p.fields(truckAnim=p.anim("Truck"), fakeArt=p.path("FakeArt"))


def zombie(p):
    p.add(animated("ZombieBody", children=[sprite("Head"), sprite("Arms")]), sprite("ZombieMid"))
    p.fields(zombieAnim=p.anim("ZombieBody"), zombieMidAnim=p.path("ZombieMid"))


def crocodile_glass(p):
    glasses = [sprite(f"Glass{i}", active=i == 0, pos=(0, 0)) for i in range(4)]
    p.add(*glasses, animated("CrocodileParent", children=[animated("Crocodile")]),
          sprite("GlassExplosion", extra=[{"type": "ParticleEffect", "fields": {"playOnActivation": False,
                                                                                 "duration": 0.5}}]),
          sprite("FakeCroc"))
    p.fields(glasses=[p.path(g["name"]) for g in glasses], crocodileAnim=p.anim("CrocodileParent", "Crocodile"),
             crocodileParent=p.anim("CrocodileParent"),
             glassExplosion={"path": p.path("GlassExplosion").split("/"), "component": "ParticleEffect"},
             fakeCroc=p.path("FakeCroc"))


def cat(p):
    p.add(animated("CatChase"), sprite("Dog"), sprite("Dog2", active=False), sprite("Cat"),
          sprite("Cat2", active=False))
    p.fields(catAnim=p.anim("CatChase"), dog=p.path("Dog"), dog2=p.path("Dog2"), cat=p.path("Cat"),
             cat2=p.path("Cat2"))


def renderer(p, name):
    return {"path": p.path(name).split("/"), "component": "SpriteRenderer"}


def shark(p):
    p.add(sprite("SharkMan0", color="#ffffff00"), sprite("SharkMan1", color="#ffffff00", pos=(-0.3, 0.3)),
          sprite("SharkFin", pos=(0, -0.4)))
    p.fields(sharkMenParts=[renderer(p, "SharkMan0"), renderer(p, "SharkMan1")], otherPart=renderer(p, "SharkFin"))


def sandman(p):
    # The tap hides the character's third ancestor: the cell, then the scene, then the root. The
    # older script of the same story stands beside it: its prisoners fly to the case themselves.
    p.nest("Cell")
    p.add(animated("Prisoner"), sprite("FakeThief"),
          sprite("Prisoners", pos=(0.45, -0.35), extra=[
              {"type": "TapArea", "fields": {"size": [0.4, 0.4]}},
              {"type": "ClickPrisoners", "fields": {"thiefAnim": p.anim("Prisoner")}}]))
    p.fields(prisonerAnim=p.anim("Prisoner"), fakeThief=p.path("FakeThief"))


def thief_on_tree(p):
    # The tap stops the animator of its third ancestor (the tree) and flies its parent (the thief).
    # A tap on the tree itself shakes the thief ("ThiefStroy"); its branch carries the thief back.
    p.nest("Tree", "Branch", "Thief", animator_on="Tree")
    tree = next(c for c in p.scene["children"] if c["name"] == "Tree")
    tree["components"] = [
        {"type": "SpriteRenderer", "fields": {"sprite": "Tree", "spriteSize": [1.4, 1.4], "sortingOrder": 17}},
        {"type": "TapArea", "fields": {"size": [1.4, 1.4]}}] + tree["components"] + [
        {"type": "ThiefStory", "fields": {"treeAnim": p.anim("Tree")}}]
    tree["children"][0]["components"] = [{"type": "ThiefBack"}]


def princess(p):
    me = p.path(p.cls).split("/")
    dragon = p.path("Dragon").split("/")
    # The dragon's last clip sends where its reveal starts, then flies the princess.
    p.add(animated("Dragon", extra=[
              {"type": "PositionCaller", "fields": {"childPos": {"path": dragon, "component": "Transform"},
                                                    "deltaY": 0.4}},
              {"type": "AnimationEventCaller", "fields": {"events": [[
                  {"target": {"path": dragon}, "component": "PositionCaller", "operation": "SendPos"},
                  {"target": {"path": me}, "component": "Princess", "operation": "PrincessMoveUI"}]]}}]),
          animated("PrincessIdle", active=False), sprite("FakePrincess", active=False))
    p.fields(dragon=p.anim("Dragon"), princessIdle=p.path("PrincessIdle"), fakePrincess=p.path("FakePrincess"),
             princessSprites=[{"path": me, "component": "SpriteRenderer"}])


def reveal_child(p):
    """The reveal starts at the character's child 2."""
    p.character["children"] = [sprite(f"Part{i}", pos=(0.2 * i, 0.2)) for i in range(2)] + [
        {"name": "RevealPoint", "position": [0, 0.5, 0]}]


def lighthouse(p):
    # Its own animator plays the lighthouse's idle after the tap.
    p.character["components"][2]["fields"]["controller"] = ANIMATOR


def divers(p):
    p.add(sprite("Diver0", color="#ffffff00"), sprite("Diver1", color="#ffffff00", pos=(-0.3, 0.3)))
    p.fields(diversParts=[renderer(p, "Diver0"), renderer(p, "Diver1")])


PARTS = {
    # CITY
    "Ufo": ufo, "CrocodileClick": stand_in("fakeCroc", "FakeCroc"), "HistoricalArt": historical_art,
    "BirdStory": stand_in("fakeBird", "FakeBird"), "GiraffeClick": stand_in("fakeGriffe", "FakeGriffe"),
    "Zombie": zombie, "WantedGuy": stand_in("fakeWanted", "FakeWanted"), "CrocodileGlassClick": crocodile_glass,
    "CatClick": cat, "CarThief": stand_in("fakeThief", "FakeThief"), "SharkClick": shark,
    "ClickSandman": sandman, "ClickThief": thief_on_tree, "Princess": princess,
    # VILLAGE
    "BlindManTrain": reveal_child, "ChickenBoat": reveal_child, "LightHouseDisco": lighthouse,
    "OctopusDivers": divers,
}


def dress(root, cls, scene, character):
    """Adds what class `cls` reads around its character."""
    if cls in PARTS:
        PARTS[cls](Parts(root, cls, scene, character))
