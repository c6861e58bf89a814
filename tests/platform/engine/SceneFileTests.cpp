/*
 * Loads scenes and data assets from JSON and checks both the objects that result and the errors
 * that bad input gives. Small reflected types stand for game components and assets;
 * RegisterTestTypes puts them in the registry under the names the JSON uses. The good cases read
 * the fixture folder and then follow references, wired calls and template copies by way of At,
 * while g_created records which creation callbacks ran and in what order. The bad cases feed one
 * faulty text after another to the loader and require the exact object and field in the error,
 * with nothing left behind. The last test covers the escaping of object paths by itself, without
 * an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// HO_SOURCE_DIR is a macro that the build must supply. The tests expect scenes/scene1.json and the
// TestLevels asset folder below this path.
fs::path FixtureData() { return fs::path(HO_SOURCE_DIR) / "tests" / "platform" / "engine" / "fixtures" / "data"; }

// Filled by Noted::OnCreate. The fixture clears it for each test, and the bad scene test clears it
// before each case so that leftovers cannot hide a callback.
std::vector<std::string> g_created; // creation callbacks, in the order they ran

enum class Mode { Slow, Fast };

// An asset type that can point to others of its kind. The file gives next as an asset name and the
// loader turns it into a pointer; the struct does not delete what it points to.
struct TestLevel {
    std::vector<int> areaItemNumbers;
    std::string prefNameForItems;
    Mode levelType = Mode::Slow;
    // The default of -1 differs from the 0 in the fixture, so a value that was read can be told
    // from one never set.
    int TotalItemCountOnScene = -1;
    TestLevel* next = nullptr;
    // The names listed here are the keys an asset file may use. A key outside the list, such as
    // "prefName", is an error rather than being passed over.
    static void Reflect(TypeInfo<TestLevel>& t) {
        t.Field("areaItemNumbers", &TestLevel::areaItemNumbers)
            .Field("prefNameForItems", &TestLevel::prefNameForItems)
            .Field("levelType", &TestLevel::levelType)
            .Field("TotalItemCountOnScene", &TestLevel::TotalItemCountOnScene)
            .Field("next", &TestLevel::next);
    }
};

// An animator-like asset: clip events naming operations, with an optional int argument.
struct TestClipSet {
    // The bad scene test fills this with a brace list, {0.5f, "Nope", 0, false}, so the order of
    // the members matters.
    struct Event {
        float time = 0;
        std::string operation;
        int value = 0;
        // Tells an event without an argument from one whose argument is 0, which value alone
        // cannot do.
        bool hasValue = false;
        static void Reflect(TypeInfo<Event>& t) {
            // value is a Property rather than a Field because its setter must also set hasValue.
            // The setter is the only place in the type that does so, so an event built in code has
            // to set both.
            t.Field("time", &Event::time).Field("operation", &Event::operation)
                .Property<int>("value", [](const Event& e) { return e.value; },
                               [](Event& e, const int& v) { e.value = v; e.hasValue = true; });
        }
    };
    float length = 0;
    std::vector<Event> events;
    static void Reflect(TypeInfo<TestClipSet>& t) {
        t.Field("length", &TestClipSet::length).Field("events", &TestClipSet::events);
    }
};

// Base of the test components. It logs the object's name and the component's kind, as in
// "Apple.TestItem", when the creation callback runs.
class Noted : public Behaviour {
public:
    void OnCreate() override { g_created.push_back(object().name() + "." + std::string(kind)); }
    // Derived classes set this in their constructors, since OnCreate reads it later. One that
    // forgot to would show up in the log as "?".
    const char* kind = "?";
};

// Found is registered, so JSON can wire calls to it. Press is not registered; the tests call it
// directly to fire onFound, which the template wires back to the same item.
class TestItem : public Noted {
public:
    TestItem() { kind = "TestItem"; }
    int value = 0;
    int foundCount = 0;
    Ref<Object> glow;
    EventBinding onFound;
    // Adds instead of assigning, so the total also shows when a call ran twice or reached the
    // wrong copy.
    void Found(int n) { foundCount += n; }
    void Press() { onFound.Invoke(); }
    static void Reflect(TypeInfo<TestItem>& t) {
        t.Field("value", &TestItem::value).Field("glow", &TestItem::glow).Field("onFound", &TestItem::onFound)
            .Method("Found", &TestItem::Found);
    }
};

// Holds a field of each kind the loader is tested with: numbers, text, enum, vectors, colour,
// lists, references, plain pointers, a template, assets and an event. The round trip test compares
// nearly all of them with the fixture.
class TestCounter : public Noted {
public:
    TestCounter() { kind = "TestCounter"; }
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Mode mode = Mode::Slow;
    Vec2 offset;
    Vec3 spot;
    Color tint;
    std::vector<int> numbers;
    Ref<Object> target;
    Ref<SpriteRenderer> renderer;
    // A plain pointer where renderer is a Ref. Both forms must resolve to the same component.
    SpriteRenderer* rendererByPath = nullptr;
    Object* raw = nullptr;
    Ref<Object> itemTemplate;
    std::vector<Ref<Object>> items;
    TestLevel* level = nullptr;
    std::vector<TestLevel*> levels;
    EventBinding onDone;

    // said and pointed are left out of Reflect, so a scene file cannot set them. A value here can
    // only come from a Say or Point call.
    std::string said;
    Object* pointed = nullptr;
    void Add(int n) { count += n; }
    void Scale(float f) { speed *= f; }
    void Say(const std::string& s) { said = s; }
    void Point(Object* o) { pointed = o; }
    // The one registered operation of this type without a parameter. The bad cases use it to show
    // that a superfluous argument is refused.
    void Reset() { count = 0; }
    // Not registered as an operation; it lets a test fire the wired onDone list from code.
    void Finish() { onDone.Invoke(); }

    static void Reflect(TypeInfo<TestCounter>& t) {
        t.Field("count", &TestCounter::count).Field("speed", &TestCounter::speed).Field("label", &TestCounter::label)
            .Field("flag", &TestCounter::flag).Field("mode", &TestCounter::mode).Field("offset", &TestCounter::offset)
            .Field("spot", &TestCounter::spot).Field("tint", &TestCounter::tint).Field("numbers", &TestCounter::numbers)
            .Field("target", &TestCounter::target).Field("renderer", &TestCounter::renderer)
            .Field("rendererByPath", &TestCounter::rendererByPath).Field("raw", &TestCounter::raw)
            .Field("itemTemplate", &TestCounter::itemTemplate).Field("items", &TestCounter::items)
            .Field("level", &TestCounter::level).Field("levels", &TestCounter::levels)
            .Field("onDone", &TestCounter::onDone)
            .Method("Add", &TestCounter::Add).Method("Scale", &TestCounter::Scale).Method("Say", &TestCounter::Say)
            .Method("Point", &TestCounter::Point).Method("Reset", &TestCounter::Reset);
    }
};

class TestButton : public Noted {
public:
    TestButton() { kind = "TestButton"; }
    EventBinding onClick;
    static void Reflect(TypeInfo<TestButton>& t) { t.Field("onClick", &TestButton::onClick); }
};

// Calls its clip events by name on the components of its own object.
class TestClipPlayer : public Noted {
public:
    TestClipPlayer() { kind = "TestClipPlayer"; }
    TestClipSet* controller = nullptr;
    // The controller must be set, and an index past the last event throws from at(). An event
    // without a value is sent with Arg::None, so it can only match an operation without a
    // parameter. The result is the one CallOnObject gives, which the tests read as the number of
    // components reached.
    int Fire(std::size_t index) {
        const auto& e = controller->events.at(index);
        return TypeRegistry::Instance().CallOnObject(object(), e.operation, e.hasValue ? Arg::Int(e.value) : Arg::None());
    }
    static void Reflect(TypeInfo<TestClipPlayer>& t) {
        // The check returns an empty string when all is well and the reason otherwise. It looks at
        // the other components of the object, so it can give a true answer only once the object is
        // complete.
        t.Field("controller", &TestClipPlayer::controller).Check([](const TestClipPlayer& p) -> std::string {
            // A player without a controller has no events to deliver and passes.
            if (!p.controller) return {};
            for (const auto& e : p.controller->events) {
                bool received = false;
                for (const auto& c : p.object().components()) {
                    // A component whose type is not registered gives null here and is passed over;
                    // it cannot be called by name.
                    const auto* type = TypeRegistry::Instance().TypeOf(*c);
                    // CheckCall answers with an empty string when the operation exists and takes
                    // this kind of argument, so empty means that the component can receive the
                    // event.
                    if (type && TypeRegistry::Instance().CheckCall(type->name, e.operation,
                                                                   e.hasValue ? ArgKind::Int : ArgKind::None).empty())
                        received = true;
                }
                // One fitting component is enough for an event. The first event with none ends the
                // check, so a later one is not reported.
                if (!received) return "clip event \"" + e.operation + "\" has no receiver on this object";
            }
            return {};
        });
    }
};

// These strings are what the JSON writes under "type" and for enum values, so a change here has to
// be made in the fixture files and the inline texts as well.
void RegisterTestTypes() {
    RegisterEnum<Mode>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    RegisterAssetType<TestLevel>("TestLevel");
    RegisterAssetType<TestClipSet>("TestClipSet");
    RegisterType<TestItem>("TestItem");
    RegisterType<TestCounter>("TestCounter");
    RegisterType<TestButton>("TestButton");
    RegisterType<TestClipPlayer>("TestClipPlayer");
}

class SceneFileTest : public testing_support::EngineTest {
protected:
    SceneFileTest() {
        RegisterTestTypes();
        g_created.clear();
    }
    // Finds an object by its escaped path, "Map/Items/Apple" for example, and returns null when a
    // step is missing. Tests that use the result at once rely on the path being present in the
    // fixture.
    Object* At(const std::string& path) {
        std::vector<std::string> parts;
        EXPECT_TRUE(SceneFile::SplitPath(path, parts));
        Object* o = nullptr;
        // The loop does not stop at a match, so of two scene roots with the same name the last one
        // wins.
        for (auto& r : e.sceneRoots())
            if (r->name() == parts[0]) o = r.get();
        // Persistent roots are looked at only while no scene root has matched, and there the first
        // match is kept.
        for (auto& r : e.persistentRoots())
            if (!o && r->name() == parts[0]) o = r.get();
        // The test of o ends the walk at the first missing child instead of calling FindChild on
        // null.
        for (std::size_t i = 1; o && i < parts.size(); ++i) o = o->FindChild(parts[i]);
        return o;
    }
};

// ---------------- round trip ----------------

TEST_F(SceneFileTest, RoundTripBuildsTheTreeWithFieldsReferencesAndPrefabCopies) {
    // The store is handed to the loader because the scene names assets in the level, levels and
    // controller fields.
    AssetStore assets(FixtureData());
    SceneFile::LoadFile(e, FixtureData() / "scenes" / "scene1.json", &assets);

    // Order, names, tags, active flags; the persistent object lives for the run.
    std::vector<std::string> roots;
    // The persistent object is kept in a list of its own, so it does not appear among these names,
    // and the rest keep their order.
    for (auto& r : e.sceneRoots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Main Camera", "Map", "Canvas", "Animated"}));
    ASSERT_EQ(e.persistentRoots().size(), 1u);
    EXPECT_EQ(e.persistentRoots()[0]->name(), "Managers");
    EXPECT_EQ(e.mainCamera()->orthographicSize, 7.5f);
    EXPECT_EQ(e.mainCamera()->transform().position(), (Vec3{0, 0, -10}));

    Object* items = At("Map/Items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->childCount(), 3);
    Object *apple = items->GetChild(0), *pear = items->GetChild(1), *plum = items->GetChild(2);
    EXPECT_EQ(apple->name(), "Apple");
    EXPECT_EQ(pear->name(), "Pear");
    EXPECT_EQ(apple->tag(), "Item"); // from the template
    EXPECT_EQ(pear->tag(), "Special");
    EXPECT_FALSE(plum->activeSelf());
    EXPECT_EQ(apple->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(pear->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(apple->GetComponent<TestItem>()->value, 10); // per-copy override
    // The member's default is 0, so pear's 1 was read from the data and shows that apple's
    // override of 10 stayed with apple.
    EXPECT_EQ(pear->GetComponent<TestItem>()->value, 1);
    EXPECT_EQ(apple->GetComponent<TapArea>()->size, (Vec2{2, 2}));

    // References inside the template point into each copy.
    Object* appleGlow = apple->FindChild("Sparkle/Glow");
    ASSERT_NE(appleGlow, nullptr);
    // The two copies have a Glow each. Had the reference kept pointing into the template, or to
    // the first copy, one of these two lines would fail.
    EXPECT_EQ(apple->GetComponent<TestItem>()->glow.Get(), appleGlow);
    EXPECT_EQ(pear->GetComponent<TestItem>()->glow.Get(), pear->FindChild("Sparkle/Glow"));
    EXPECT_EQ(appleGlow->GetComponent<SpriteRenderer>()->sprite, "glow");
    EXPECT_FALSE(appleGlow->activeSelf());

    // The path text is Map/a\/b: one object named "a/b" under Map, not an object b under a.
    Object* ab = At("Map/a\\/b");
    ASSERT_NE(ab, nullptr);
    auto* sr = ab->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr->sprite, "tree");
    EXPECT_FLOAT_EQ(sr->color.r, 1.0f);
    EXPECT_FLOAT_EQ(sr->color.g, 0.0f);
    // An alpha of 128 out of 255 is about 0.502, which a float cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(sr->sortingLayerName, "Items");
    EXPECT_EQ(sr->sortingOrder, 3);

    auto* button = At("Canvas/ShopButton");
    ASSERT_NE(button, nullptr);
    auto* rt = button->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{10, 20}));
    EXPECT_EQ(rt->sizeDelta(), (Vec2{200, 80}));
    EXPECT_EQ(rt->pivot(), (Vec2{0, 1}));
    EXPECT_EQ(rt->anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (Vec2{1, 1}));

    auto* c = e.persistentRoots()[0]->GetComponent<TestCounter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 1);
    EXPECT_EQ(c->speed, 2.0f);
    EXPECT_EQ(c->label, "x");
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->mode, Mode::Fast);
    EXPECT_EQ(c->offset, (Vec2{1, 2}));
    EXPECT_EQ(c->spot, (Vec3{1, 2, 3}));
    EXPECT_EQ(c->tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(c->numbers, (std::vector<int>{1, 2, 3}));
    // A reference may cross trees: this component sits on the persistent root while its target
    // belongs to the scene.
    EXPECT_EQ(c->target.Get(), apple);
    EXPECT_EQ(c->renderer.Get(), sr);
    EXPECT_EQ(c->rendererByPath, sr);
    // plum is inactive, and a path still finds it.
    EXPECT_EQ(c->raw, plum);
    ASSERT_TRUE(c->itemTemplate);
    // The field holds the template itself, not a copy placed in the scene, so code can make copies
    // from it later.
    EXPECT_EQ(c->itemTemplate->residence(), Residence::Template);
    ASSERT_EQ(c->items.size(), 3u);
    EXPECT_EQ(c->items[0].Get(), pear);
    EXPECT_EQ(c->items[1].Get(), plum);
    // An entry that refers to nothing keeps its place in the list as an empty Ref, so the entries
    // around it do not shift.
    EXPECT_FALSE(c->items[2]);
    ASSERT_NE(c->level, nullptr);
    EXPECT_EQ(c->level->prefNameForItems, "first");
    ASSERT_EQ(c->levels.size(), 2u);
    EXPECT_EQ(c->levels[0]->prefNameForItems, "third");
    // Naming an asset twice gives the same object twice. Comparing the pointers shows that the
    // asset is shared and not loaded again for each use.
    EXPECT_EQ(c->levels[1], c->level);

    auto* animated = At("Animated")->GetComponent<TestCounter>();
    EXPECT_FALSE(animated->enabled());
}

TEST_F(SceneFileTest, CreationCallbacksRunInFileOrderAfterTheWholeFileIsIn) {
    AssetStore assets(FixtureData());
    Log::ClearCaptured();
    // Plum has no entry because it is inactive. The counter on Animated is disabled, yet its
    // creation callback runs: being disabled does not hold it back. On one object the callbacks
    // follow the order of the components.
    SceneFile::LoadFile(e, FixtureData() / "scenes" / "scene1.json", &assets);
    // The persistent object keeps its place; the inactive copy waits; templates never run.
    EXPECT_EQ(g_created, (std::vector<std::string>{"Managers.TestCounter", "Apple.TestItem", "Pear.TestItem",
                                                   "ShopButton.TestButton", "Animated.TestClipPlayer",
                                                   "Animated.TestCounter"}));
}

TEST_F(SceneFileTest, WiredCallsRunTheNamedOperationsWithTheirArguments) {
    AssetStore assets(FixtureData());
    SceneFile::LoadFile(e, FixtureData() / "scenes" / "scene1.json", &assets);
    auto* counter = e.persistentRoots()[0]->GetComponent<TestCounter>();
    Object* ab = At("Map/a\\/b");
    Object* pear = At("Map/Items/Pear");
    Object* plum = At("Map/Items/Plum");

    // A button's click list, in order; code listeners run after the wired calls.
    auto* button = At("Canvas/ShopButton")->GetComponent<TestButton>();
    // Each of the five calls leaves a mark of its own, checked below: count, ab's active flag,
    // said, speed and pointed.
    ASSERT_EQ(button->onClick.calls().size(), 5u);
    std::vector<std::string> order;
    // The text is built when the listener runs. Seeing 4 instead of the loaded 1 proves that the
    // wired calls had already been made.
    button->onClick.AddListener([&] { order.push_back("code saw count " + std::to_string(counter->count)); });
    button->onClick.Invoke();
    EXPECT_EQ(counter->count, 4);
    EXPECT_FALSE(ab->activeSelf());
    EXPECT_EQ(counter->said, "hello");
    // The loaded speed is 2, so 8 shows that the argument reached Scale as a number and was
    // applied once.
    EXPECT_EQ(counter->speed, 8.0f);
    EXPECT_EQ(counter->pointed, ab);
    EXPECT_EQ(order, (std::vector<std::string>{"code saw count 4"}));

    // An editor-wired event of a component.
    counter->Finish();
    // Finish fires two wired calls with different targets: one raises pear's foundCount to 2, the
    // other switches plum on.
    EXPECT_EQ(pear->GetComponent<TestItem>()->foundCount, 2);
    EXPECT_TRUE(plum->activeSelf());

    // A binding inside the template targets each copy itself.
    pear->GetComponent<TestItem>()->Press();
    // Press adds 1 to the 2 already there. Apple stays at 0, so the copies do not share the
    // binding's target.
    EXPECT_EQ(pear->GetComponent<TestItem>()->foundCount, 3);
    EXPECT_EQ(At("Map/Items/Apple")->GetComponent<TestItem>()->foundCount, 0);

    // Clip events go to every component of the animated object that has the operation.
    auto* player = At("Animated")->GetComponent<TestClipPlayer>();
    auto* animated = At("Animated")->GetComponent<TestCounter>();
    ASSERT_NE(player->controller, nullptr);
    EXPECT_EQ(player->controller->length, 1.5f);
    // Fire returns 1 although the object has two components, since only the counter has the
    // operation. The counter is disabled and still receives the call.
    EXPECT_EQ(player->Fire(0), 1);
    EXPECT_EQ(animated->count, 105);
    EXPECT_EQ(player->Fire(1), 1);
    // The second event brings the count from 105 back to 0.
    EXPECT_EQ(animated->count, 0);
}

TEST_F(SceneFileTest, DestroyedTargetsAreSkipped) {
    AssetStore assets(FixtureData());
    SceneFile::LoadFile(e, FixtureData() / "scenes" / "scene1.json", &assets);
    auto* counter = e.persistentRoots()[0]->GetComponent<TestCounter>();
    Destroy(At("Map"));
    // A frame passes after Destroy, so the targets are gone by the time the event fires.
    Frames(1);
    // Cleared after the destruction, so the check below sees only what Finish logs.
    Log::ClearCaptured();
    counter->Finish(); // both targets lived under Map
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SceneFileTest, CopiesMadeLaterByCodeAreWiredToThemselves) {
    AssetStore assets(FixtureData());
    SceneFile::LoadFile(e, FixtureData() / "scenes" / "scene1.json", &assets);
    auto* counter = e.persistentRoots()[0]->GetComponent<TestCounter>();
    // Made by code long after loading, this copy must have its glow reference and its onFound
    // target moved to itself, just as the copies the file asks for do.
    Object* copy = e.Instantiate(*counter->itemTemplate.Get());
    auto* item = copy->GetComponent<TestItem>();
    EXPECT_EQ(item->glow.Get(), copy->FindChild("Sparkle/Glow"));
    item->Press();
    EXPECT_EQ(item->foundCount, 1);
}

// ---------------- scenes by number ----------------

TEST_F(SceneFileTest, InstalledResolverLoadsSceneFilesByNumber) {
    auto files = SceneFiles::Install(e, FixtureData());
    EXPECT_TRUE(e.HasScene(1));
    EXPECT_FALSE(e.HasScene(2)) << "the data holds no file for it";
    // The names come in the order that the folder declares, which here is not alphabetical.
    EXPECT_EQ(files->assets().FolderNames("TestLevels"), (std::vector<std::string>{"Second", "First", "Third"}));
    // LoadSceneNow has finished when it returns, whereas LoadScene below only takes effect in the
    // next frame.
    e.LoadSceneNow(1);
    EXPECT_EQ(e.activeSceneNumber(), 1);
    ASSERT_NE(At("Map/Items/Apple"), nullptr);
    // The same six callbacks as in the test of creation order: loading by number takes nothing
    // away and runs nothing twice.
    EXPECT_EQ(g_created.size(), 6u);

    // A deferred load replaces the scene; the persistent object stays.
    e.LoadScene(2);
    Frames(1);
    EXPECT_TRUE(e.sceneRoots().empty());
    EXPECT_EQ(e.persistentRoots().size(), 1u);
    // A deferred load has no caller left to throw to, so its failure is read from fatalError. The
    // old scene is already gone by then.
    EXPECT_NE(e.fatalError().find("scene 2"), std::string::npos);
}

// ---------------- data assets ----------------

TEST_F(SceneFileTest, AssetFoldersLoadInTheDeclaredOrder) {
    AssetStore assets(FixtureData());
    auto levels = assets.Folder<TestLevel>("TestLevels");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->prefNameForItems, "second");
    EXPECT_EQ(levels[1]->prefNameForItems, "first");
    EXPECT_EQ(levels[2]->prefNameForItems, "third");
    EXPECT_EQ(levels[1]->areaItemNumbers, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(levels[1]->levelType, Mode::Fast);
    EXPECT_EQ(levels[1]->next, levels[0]); // names resolve within the whole load
    // The links run both ways through the list: the second entry points back to the first, and the
    // first ahead to the third. Resolving names while reading the files one by one would miss the
    // link ahead.
    EXPECT_EQ(levels[0]->next, levels[2]);
    // 0 comes from the file; an unread field would still be -1.
    EXPECT_EQ(levels[2]->TotalItemCountOnScene, 0);
    EXPECT_EQ(AssetsInFolder<TestLevel>("TestLevels"), levels); // the current store
    // Asking a folder for a type it does not hold gives an empty list and no error.
    EXPECT_TRUE(assets.Folder<TestClipSet>("TestLevels").empty());
    EXPECT_EQ(assets.Find<TestClipSet>("Blink")->events.size(), 2u);
}

// Gives each test a folder of its own to write asset files into. The process id in the name keeps
// test runs at the same time from sharing it.
class AssetFolderTest : public SceneFileTest {
protected:
    AssetFolderTest() : dir(fs::temp_directory_path() / ("asset-test-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left, since a stray file would
        // change what the store loads.
        fs::remove_all(dir);
        fs::create_directories(dir / "Levels");
    }
    ~AssetFolderTest() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        // Opening the stream truncates an old file, so cases can reuse the same names. The stream
        // is a temporary and closes at the end of the statement, so the text is on disk before the
        // store reads it.
        std::ofstream(dir / "Levels" / name) << text;
    }
    fs::path dir;
};

// Each case writes an index and the two assets A and B, with a single fault somewhere among them,
// and then loads the folder into a new store.
TEST_F(AssetFolderTest, BadAssetFilesFailWithTheFileAssetAndFieldAndAddNothing) {
    struct Case {
        const char* what;
        std::string index, a, b;
        // file and reason are looked for as parts of the error's text; asset and field must match
        // exactly. Both are empty where the fault comes before any asset is known, as with
        // malformed JSON.
        std::string file, asset, field, reason;
    };
    const std::string okIndex = R"({"type": "TestLevel", "order": ["A", "B"]})";
    const std::string ok = R"({"prefNameForItems": "ok"})";
    // In the case with 1e400, the column counts from 1 and points at the number: brace 1, the
    // quoted key 2 to 24, colon 25, space 26, number 27. The case with "../A" keeps an index from
    // naming files outside its folder.
    std::vector<Case> cases = {
        {"malformed index", R"({"type": )", ok, ok, "index.json", "", "", "malformed JSON"},
        {"unknown asset type", R"({"type": "Nope", "order": []})", ok, ok, "index.json", "", "type", "unknown asset type"},
        {"unknown index key", R"({"type": "TestLevel", "order": [], "sort": 1})", ok, ok, "index.json", "", "sort", "unknown key"},
        {"duplicate name", R"({"type": "TestLevel", "order": ["A", "A"]})", ok, ok, "index.json", "", "order[1]", "duplicate"},
        {"name is a path", R"({"type": "TestLevel", "order": ["../A"]})", ok, ok, "index.json", "", "order[0]", "path"},
        {"missing asset file", R"({"type": "TestLevel", "order": ["A", "C"]})", ok, ok, "C.json", "", "", "cannot read"},
        {"unknown field", okIndex, ok, R"({"prefName": "x"})", "B.json", "asset B", "prefName", "unknown field"},
        {"wrong value kind", okIndex, R"({"areaItemNumbers": [1, "2"]})", ok, "A.json", "asset A", "areaItemNumbers[1]", "expected an integer"},
        {"unknown enum name", okIndex, ok, R"({"levelType": "Medium"})", "B.json", "asset B", "levelType", "unknown enum value"},
        {"missing asset", okIndex, R"({"next": "Z"})", ok, "A.json", "asset A", "next", "no TestLevel asset named \"Z\""},
        {"malformed asset", okIndex, ok, R"({"prefNameForItems": )", "B.json", "", "", "malformed JSON"},
        {"number beyond double range", okIndex, ok, R"({"TotalItemCountOnScene": 1e400})", "B.json", "", "",
         "a number beyond the range of a double at line 1, column 27"},
        {"nesting beyond the limit", okIndex, std::string(5000, '[') + std::string(5000, ']'), ok, "A.json", "", "",
         "nested deeper than 1000 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("index.json", c.index);
        Write("A.json", c.a);
        Write("B.json", c.b);
        AssetStore store;
        try {
            store.LoadFolders(dir);
            // ADD_FAILURE records the failure and goes on, so one case that wrongly loads does not
            // hide the results of the others.
            ADD_FAILURE() << "no error";
        } catch (const SceneFileError& err) {
            // The file is matched in part because its directory differs from run to run.
            EXPECT_NE(err.file().find(c.file), std::string::npos) << err.what();
            EXPECT_EQ(err.object(), c.asset) << err.what();
            EXPECT_EQ(err.field(), c.field) << err.what();
            EXPECT_NE(err.reason().find(c.reason), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find(c.file), std::string::npos);
        }
        // This also covers the cases in which A is good and B is not: a folder goes in as a whole
        // or not at all.
        EXPECT_EQ(store.size(), 0u);
    }
}

// ---------------- bad scene files ----------------

std::string Scene(const std::string& objects, const std::string& templates = "[]") {
    // Pastes the two texts in unchanged, so both must be JSON arrays already and a fault in them
    // reaches the loader as written.
    return R"({"templates": )" + templates + R"(, "objects": )" + objects + "}";
}

// Objects named "N", each the only child of the one before: `depth` levels.
std::string NestedObjects(int depth) {
    // A depth of 2 gives [{"name": "N", "children": [{"name": "N", "children": []}]}]: the
    // innermost object has an empty list.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    // Each object adds two levels of JSON, itself and its list. 257 objects inside Scene make 2 +
    // 514 = 516 levels, below the parser's limit of 1000, so the limit on objects is the one that
    // reports. 15,000 objects fail earlier, in the parser.
    for (int i = 0; i < depth; ++i) text += "]}";
    return "[" + text + "]";
}

// The path of the object at `depth` in NestedObjects.
std::string NestedPath(int depth) {
    // Starts with the first name and adds the rest with a slash, so a depth of 3 gives "N/N/N".
    std::string path = "N";
    for (int i = 1; i < depth; ++i) path += "/N";
    return path;
}

TEST_F(SceneFileTest, BadSceneFilesFailWithFileObjectAndFieldAndCreateNothing) {
    AssetStore assets(FixtureData());
    auto* bad = assets.Add<TestClipSet>("BadClip");
    // An event naming an operation that no registered type has, for the last case. The asset
    // itself is accepted; only a player using it can be at fault.
    bad->events.push_back({0.5f, "Nope", 0, false});

    // Stops right after "fields":, so a case adds its fields object and then closes the component,
    // the list and the object with }]}.
    const std::string a = R"({"name": "A", "components": [{"type": "TestCounter", "fields": )";
    struct Case {
        const char* what;
        std::string text;
        // object is the escaped path, with "template " in front for objects inside a template, and
        // empty when the fault belongs to no object. field names the component too, as in
        // TestCounter.numbers[1].
        std::string object, field, reason;
    };
    // Two cases differ only in where a number is too large: 1e400 does not fit a double and fails
    // in the parser, with no object to name, while 1e39 is a valid double but above the float
    // limit of about 3.4e38, so it fails at the field.
    std::vector<Case> cases = {
        {"malformed JSON", R"({"objects": [)", "", "", "malformed JSON"},
        {"not an object", "[]", "", "", "is an object"},
        {"unknown top-level key", R"({"objcts": []})", "", "objcts", "unknown key"},
        {"unknown object key", Scene(R"([{"name": "A", "nmae": "B"}])"), "A", "nmae", "unknown key"},
        {"missing name", Scene(R"([{"tag": "x"}])"), "", "", "needs a \"name\""},
        {"unknown component", Scene(R"([{"name": "A", "children": [{"name": "B/C", "components": [{"type": "Nope"}]}]}])"),
         "A/B\\/C", "components[0].type", "unknown component type \"Nope\""},
        {"transform as a component", Scene(R"([{"name": "A", "components": [{"type": "Transform"}]}])"), "A",
         "components[0].type", "\"transform\""},
        {"unknown field", Scene("[" + a + R"({"cont": 1}}]}])"), "A", "TestCounter.cont", "unknown field"},
        {"wrong value kind", Scene("[" + a + R"({"count": "one"}}]}])"), "A", "TestCounter.count", "expected an integer, got a string"},
        {"fraction for an int", Scene("[" + a + R"({"count": 1.5}}]}])"), "A", "TestCounter.count", "expected an integer"},
        {"short vector", Scene("[" + a + R"({"spot": [1]}}]}])"), "A", "TestCounter.spot", "[x, y]"},
        {"bad colour", Scene("[" + a + R"({"tint": "#12345"}}]}])"), "A", "TestCounter.tint", "colour"},
        {"wrong kind in a list", Scene("[" + a + R"({"numbers": [1, true]}}]}])"), "A", "TestCounter.numbers[1]", "expected an integer"},
        {"unknown enum name", Scene("[" + a + R"({"mode": "Medium"}}]}])"), "A", "TestCounter.mode", "unknown enum value \"Medium\""},
        {"wrong transform value", Scene(R"([{"name": "A", "transform": {"position": "here"}}])"), "A", "transform.position", "[x, y]"},
        {"unknown transform field", Scene(R"([{"name": "A", "rect": {"sise": [1, 1]}}])"), "A", "rect.sise", "unknown field"},
        {"path to nothing", Scene("[" + a + R"({"target": "A/Nope"}}]}])"), "A", "TestCounter.target", "no object \"A/Nope\""},
        {"unknown id", Scene("[" + a + R"({"target": {"id": "ghost"}}}]}])"), "A", "TestCounter.target", "no object or component with id \"ghost\""},
        {"bad escape", Scene("[" + a + R"({"target": "A\\x"}}]}])"), "A", "TestCounter.target", "bad escape"},
        {"missing component", Scene("[" + a + R"({"renderer": "A"}}]}])"), "A", "TestCounter.renderer", "\"A\" has no SpriteRenderer"},
        {"component id of the wrong type", Scene(R"([{"name": "A", "components": [{"type": "TestCounter", "id": "c", "fields": {"renderer": {"id": "c"}}}]}])"),
         "A", "TestCounter.renderer", "is a TestCounter, not a SpriteRenderer"},
        {"duplicate id", Scene(R"([{"name": "A", "id": "x"}, {"name": "B", "id": "x"}])"), "B", "id", "duplicate id \"x\""},
        {"unknown asset", Scene("[" + a + R"({"level": "Nope"}}]}])"), "A", "TestCounter.level", "no TestLevel asset named \"Nope\""},
        {"unknown operation", Scene("[" + a + R"({"onDone": [{"target": "A", "component": "TestCounter", "operation": "Nope"}]}}]}])"),
         "A", "TestCounter.onDone[0].operation", "unknown operation \"Nope\""},
        {"unknown binding component", Scene("[" + a + R"({"onDone": [{"target": "A", "component": "Nope", "operation": "Add"}]}}]}])"),
         "A", "TestCounter.onDone[0].component", "unknown component type"},
        {"target without the component", Scene("[" + a + R"({"onDone": [{"target": "A", "component": "TestItem", "operation": "Found", "argument": 1}]}}]}])"),
         "A", "TestCounter.onDone[0].component", "\"A\" has no TestItem"},
        {"wrong argument kind", Scene("[" + a + R"({"onDone": [{"target": "A", "component": "TestCounter", "operation": "Add", "argument": "three"}]}}]}])"),
         "A", "TestCounter.onDone[0].argument", "expected an integer"},
        {"missing argument", Scene("[" + a + R"({"onDone": [{"target": "A", "component": "TestCounter", "operation": "Add"}]}}]}])"),
         "A", "TestCounter.onDone[0].argument", "needs int argument"},
        {"argument for none", Scene("[" + a + R"({"onDone": [{"target": "A", "component": "TestCounter", "operation": "Reset", "argument": 1}]}}]}])"),
         "A", "TestCounter.onDone[0].argument", "takes no argument"},
        {"binding without target", Scene("[" + a + R"({"onDone": [{"component": "TestCounter", "operation": "Reset"}]}}]}])"),
         "A", "TestCounter.onDone[0].target", "needs a target"},
        {"template refers to the scene", Scene(R"([{"name": "A"}])", R"([{"name": "T", "components": [{"type": "TestCounter", "fields": {"target": "A"}}]}])"),
         "template T", "TestCounter.target", "cannot refer to scene objects"},
        {"prefab of a scene object", Scene(R"([{"name": "A", "id": "a"}, {"prefab": {"id": "a"}}])"), "", "prefab", "names a template"},
        {"prefab with children", Scene(R"([{"prefab": "T", "children": []}])", R"([{"name": "T"}])"), "T", "children", "from its template"},
        {"override of a missing component", Scene(R"([{"prefab": "T", "fields": {"TestItem": {"value": 1}}}])", R"([{"name": "T"}])"),
         "T", "TestItem", "the template has no TestItem"},
        {"bad override value", Scene(R"([{"prefab": "T", "fields": {"TestItem": {"value": "1"}}}])", R"([{"name": "T", "components": [{"type": "TestItem"}]}])"),
         "T", "TestItem.value", "expected an integer"},
        {"persistent template", Scene("[]", R"([{"name": "T", "persistent": true}])"), "template T", "persistent", "whole run"},
        {"number beyond double range", Scene("[" + a + R"({"count": 1e400}}]}])"), "", "",
         "malformed JSON: a number beyond the range of a double"},
        {"number beyond float range", Scene("[" + a + R"({"spot": [1e39, 0]}}]}])"), "A", "TestCounter.spot",
         "beyond the range of a float"},
        {"children one level too deep", Scene(NestedObjects(SceneFile::kMaxObjectDepth + 1)),
         NestedPath(SceneFile::kMaxObjectDepth), "", "children nested deeper than 256 levels"},
        {"children 15,000 levels deep", Scene(NestedObjects(15000)), "", "", "nested deeper than 1000 levels"},
        // Found only once everything is made: still nothing stays behind.
        {"clip event without receiver",
         Scene(R"([{"name": "Keep", "persistent": true, "components": [{"type": "TestCounter"}]},
                   {"prefab": "T"},
                   {"name": "P", "components": [{"type": "TestClipPlayer", "fields": {"controller": "BadClip"}}]}])",
               R"([{"name": "T", "components": [{"type": "TestItem"}]}])"),
         "P", "TestClipPlayer", "clip event \"Nope\" has no receiver"},
    };
    // An object from before the load. A failed load must neither remove it nor add anything beside
    // it, and it stays for all the cases.
    auto* keep = e.CreateObject("Existing");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_created.clear();
        try {
            // The text is passed in directly; "bad.json" is only the name that errors should
            // carry.
            SceneFile::Load(e, c.text, "bad.json", &assets);
            ADD_FAILURE() << "no error";
        } catch (const SceneFileError& err) {
            EXPECT_EQ(err.file(), "bad.json");
            EXPECT_EQ(err.object(), c.object) << err.what();
            EXPECT_EQ(err.field(), c.field) << err.what();
            EXPECT_NE(err.reason().find(c.reason), std::string::npos) << err.what();
            std::string what = err.what();
            // rfind with a start of 0 can match only at the beginning, so this checks that the
            // message starts with the file name.
            EXPECT_EQ(what.rfind("bad.json", 0), 0u) << what;
            // The message shortens long paths while err.object() keeps the whole. The path 256
            // levels deep has 256 letters and 255 slashes, 511 characters, so it takes the
            // shortened form.
            if (!c.object.empty()) {
                // A long path is shown up to its first 120 characters, with its length.
                const std::string shown = c.object.size() <= kPathChars
                                              ? "\"" + c.object + "\""
                                              : "\"" + c.object.substr(0, kPathChars) + "...\" (" +
                                                    std::to_string(c.object.size()) + " bytes)";
                EXPECT_NE(what.find(shown), std::string::npos) << what;
            }
            if (!c.field.empty()) {
                EXPECT_NE(what.find("\"" + c.field + "\""), std::string::npos) << what;
            }
        }
        // Runs a frame first, so that work put off until the next step would also show in the
        // checks below.
        Frames(1);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(e.sceneRoots().size(), 1u);
        EXPECT_EQ(e.sceneRoots()[0].get(), keep);
        EXPECT_TRUE(e.persistentRoots().empty());
        EXPECT_TRUE(g_created.empty());
    }
}

TEST_F(SceneFileTest, BadSceneFileByNumberLeavesAnEmptySceneAndReportsTheFile) {
    fs::path dir = fs::temp_directory_path() / ("scene-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // Object A is valid and comes before the faulty B, so the empty scene checked below shows that
    // A was not kept either.
    std::ofstream(dir / "scenes" / "scene3.json") << R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})";
    auto files = SceneFiles::Install(e, dir);
    try {
        // Called directly, the load throws to its caller, unlike the deferred load, which reports
        // through fatalError.
        e.LoadSceneNow(3);
        ADD_FAILURE() << "no error";
    } catch (const SceneFileError& err) {
        EXPECT_NE(err.file().find("scene3.json"), std::string::npos);
        EXPECT_EQ(err.object(), "B");
    }
    EXPECT_TRUE(e.sceneRoots().empty());
    fs::remove_all(dir);
}

// ---------------- paths ----------------

TEST(SceneFilePathTest, NamesWithSlashesRoundTripThroughEscapedPaths) {
    struct Case {
        std::vector<std::string> names;
        std::string path;
    };
    // An empty name is allowed and shows up as nothing before the slash: "/x" splits into "" and
    // "x".
    std::vector<Case> cases = {
        {{"A"}, "A"},
        {{"A", "B"}, "A/B"},
        {{"a/b", "c"}, "a\\/b/c"},
        {{"back\\slash"}, "back\\\\slash"},
        {{"", "x"}, "/x"},
        {{"x/"}, "x\\/"},
    };
    for (const auto& c : cases) {
        std::string joined;
        // Only the names are escaped, and the joining slash is added outside EscapeName. Escaping
        // the joined text would turn separators into parts of names.
        for (std::size_t i = 0; i < c.names.size(); ++i) joined += (i ? "/" : "") + SceneFile::EscapeName(c.names[i]);
        EXPECT_EQ(joined, c.path);
        std::vector<std::string> parts;
        ASSERT_TRUE(SceneFile::SplitPath(c.path, parts)) << c.path;
        EXPECT_EQ(parts, c.names) << c.path;
    }
    std::vector<std::string> parts;
    // A backslash may stand only before a slash or another backslash. In a\b it precedes a letter,
    // and in the next line it ends the text with nothing to escape, so both are refused.
    EXPECT_FALSE(SceneFile::SplitPath("a\\b", parts));
    EXPECT_FALSE(SceneFile::SplitPath("a\\", parts));
}

} // namespace
