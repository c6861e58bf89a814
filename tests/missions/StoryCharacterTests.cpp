// The story characters: each family member's own scene as a table, the gate, the one-tap
// and timed members, and the older scripts that fly their own object to the story picture.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/GameTypes.h"
#include "missions/SpecialMissions/CityCharacters.h"
#include "missions/SpecialMissions/OlderCharacters.h"
#include "missions/SpecialMissions/VillageCharacters.h"
#include "missions/SpecialMissions/WorldsCases/WorldsCharacters.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/core/SoundRig.h"
#include "tests/missions/StoryFixture.h"

namespace story_testing {
namespace {

using game::SpecialMissionsClick;

// A character's surroundings: great > grand > parent > self > c0, c1, c2, each at its own place.
struct Rig {
    engine::Engine* e = nullptr;
    Object *great = nullptr, *grand = nullptr, *parent = nullptr, *self = nullptr;
    engine::Component* character = nullptr;
    // Holds the latest object made under a name, so a reused name hides the earlier one from the
    // checks.
    std::map<std::string, Object*> named;
    // Animators are given plain pointers to their controllers, so the rig must live as long as the
    // animators run.
    std::vector<std::shared_ptr<engine::AnimatorController>> controllers;

    Object* Make(const std::string& name, Object* under, Vec3 at) {
        auto* o = e->CreateObject(name, under);
        // This is a world position, set after the parent is known, so children do not have to be
        // worked out relative to their parents.
        o->transform().SetPosition(at);
        named[name] = o;
        return o;
    }
    // A stand-in or helper object of the scene, in the character's parent.
    Object* Part(const std::string& name) {
        // The x grows with the number of named objects, so parts get different places and a
        // reveal's start tells which one it came from. After Build() there are 7 names, so the
        // first part stands at x = 21 and the next at 24.
        return Make(name, parent, {static_cast<float>(named.size()) * 3, -4, 0});
    }
    engine::Animator* Anim(const std::string& name) { return Part(name)->AddComponent<engine::Animator>(); }
    // An animator on `o` whose controller has `states` and the bool parameters `bools`.
    engine::Animator* AnimOn(Object* o, std::vector<std::string> states, std::vector<std::string> bools = {}) {
        auto c = Controller(std::move(states));
        for (auto& b : bools) c->parameters.push_back({b, engine::AnimatorParameterType::Bool});
        // Reuses an animator already on the object, so that a second call does not add another
        // one.
        auto* a = o->GetComponent<engine::Animator>();
        if (!a) a = o->AddComponent<engine::Animator>();
        // The plain pointer must be taken before the next line moves the owner away and leaves `c`
        // empty.
        a->controller = c.get();
        controllers.push_back(std::shared_ptr<engine::AnimatorController>(std::move(c)));
        return a;
    }
    // An unchecked cast: the caller must name the very type that Build() was asked for.
    template <class T> T* As() { return static_cast<T*>(character); }
};

struct FamilyCase {
    // Both the type name looked up in the registry and the name of the test case.
    const char* name;
    // The text sent to the story list. It can differ from the type name, as with Ufo, which sends
    // Space.
    const char* key;
    // The size the reveal must ask for; a negative x mirrors the picture.
    Vec3 scale;
    const char* from;                // the object whose world position the reveal starts at
    std::vector<const char*> hidden; // hidden once the reveal is sent
    // How many taps the scene needs before it ends; the earlier ones must not click or vibrate.
    int taps = 1;
    double wait = 0;                 // seconds the character's own scene takes
    // Runs after Build() and before the first tap. It may be empty, and calling an empty
    // std::function throws, so test it first unless the row is known to have one.
    std::function<void(Rig&)> setup = {};
    std::function<void(Rig&)> check = {}; // what else the scene leaves behind
};

// Googletest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

Vec3 Even(float s) { return {s, s, s}; }

class StoryCharacters : public StoryTest {
protected:
    // Build() looks characters up by name, so the types must be registered before a test body
    // runs.
    StoryCharacters() { game::RegisterGameTypes(); }

    struct Sent {
        Vec3 at, scale;
        std::string key;
    };
    std::vector<Sent> sent;
    engine::Subscription positions, keys;

    void Listen() {
        // A reveal arrives as two events, the place with the scale and then the key. This one
        // opens a new record and the next one fills in its key.
        positions = game::MoveStoryItems::getPositions.Subscribe([this](Vec3 at, Vec3 s) { sent.push_back({at, s, ""}); });
        keys = game::MoveStoryItems::moveStoryItem.Subscribe([this](std::string k) {
            // A key that comes with no place before it still gets a record, so the test sees it
            // instead of losing it.
            if (sent.empty())
                sent.push_back({{}, {}, k});
            else
                sent.back().key = k;
        });
    }
    ~StoryCharacters() override {
        // The events are static and their handlers capture this fixture, so they must be dropped
        // before it goes.
        positions.Unsubscribe();
        keys.Unsubscribe();
    }

    // A map with the character `type` in its rig; no reveal controller, so the sent pair is only recorded.
    Rig Build(const std::string& type, Levels level = Levels::CITY) {
        withReveal = false;
        // The older scripts use story indices up to 15, so at least 16 stories must exist.
        stories = 16;
        OpenMap(level);
        auto* click = e.CreateObject("Click");
        gm->specialMissionClick = click->AddComponent<engine::AudioSource>();
        gm->specialMissionClick->clip = sounds.Clip("click");
        sounds.Make(e);
        // Lets the map start, which also opens the gate, before the test sets the gate itself.
        Frames(1);
        // Drops what the map played while starting, so the sound checks count just the character's
        // own.
        engine::AudioListener::ClearPlayLog();
        Rig r;
        r.e = &e;
        r.great = r.Make("Great", nullptr, {100, 0, 0});
        r.grand = r.Make("Grand", r.great, {100, 10, 0});
        r.parent = r.Make("Parent", r.grand, {100, 10, 5});
        r.self = r.Make("Character", r.parent, {90, 20, 5});
        // The children stand 2 apart in y: C0 at 20, C1 at 22 and C2 at 24. A reveal that starts
        // at the wrong child is therefore noticed.
        for (int i = 0; i < 3; ++i) r.Make("C" + std::to_string(i), r.self, {90, 20 + i * 2.0f, 7});
        r.self->AddComponent<engine::TapArea>();
        r.self->AddComponent<engine::SpriteRenderer>();
        auto* type_ = engine::TypeRegistry::Instance().FindComponent(type);
        EXPECT_NE(type_, nullptr) << type;
        // An unknown type leaves `character` null, so a test should check it before tapping.
        if (type_ && type_->add) r.character = type_->add(*r.self);
        // Subscribed last, so nothing sent while the scene was being built is recorded.
        Listen();
        return r;
    }

    static void Tap(engine::Component* c) {
        // Calls the handler directly, without a pointer ray. Neither a switched-off tap area nor a
        // hidden object stops such a tap, which is how the tests can tap again after a scene has
        // ended.
        auto* handler = dynamic_cast<engine::PointerDownHandler*>(c);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(handler, nullptr);
        handler->OnPointerDown(nullptr);
    }
    int Haptics() { return static_cast<int>(svc.simulatedHaptics()->played().size()); }
    sound_testing::SoundRig sounds;
};

class CharacterFamily : public StoryCharacters, public testing::WithParamInterface<FamilyCase> {};

TEST_P(CharacterFamily, ItsOwnSceneEndsInOneRevealFromItsPlace) {
    const FamilyCase& c = GetParam();
    Rig r = Build(c.name);
    ASSERT_NE(r.character, nullptr);
    EXPECT_EQ(r.character->TypeName(), c.name);
    if (c.setup) c.setup(r);
    ASSERT_TRUE(r.named.count(c.from)) << c.from;
    // Read before the taps, because the scene may move, detach or hide the object.
    Vec3 from = r.named[c.from]->transform().position();

    // Closed while a house is open: not even counted.
    SpecialMissionsClick::specialMissionCanClick = true;
    // Despite the flag's name, true closes the gate and false opens it.
    for (int i = 0; i < c.taps; ++i) Tap(r.character);
    Seconds(c.wait + 0.1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Haptics(), 0);
    EXPECT_TRUE(engine::AudioListener::playLog().empty());

    SpecialMissionsClick::specialMissionCanClick = false;
    // The full number of taps is sent again: had the closed ones counted, a scene with several
    // taps would end at the wrong one.
    for (int i = 0; i < c.taps; ++i) Tap(r.character);
    Seconds(c.wait + 0.1);
    // The tap that ends the scene clicks and plays the mission sound, once each.
    EXPECT_EQ(sounds.Plays("Click", "click"), 1);
    EXPECT_EQ(sounds.Effect(1), 1);
    // Must stop the test on a wrong number, as the checks below read the first record.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key, c.key);
    EXPECT_EQ(sent[0].scale, c.scale);
    EXPECT_EQ(sent[0].at, from);
    // One haptic for the whole scene, however many taps it took.
    EXPECT_EQ(Haptics(), 1);
    EXPECT_EQ(svc.simulatedHaptics()->played()[0], services::HapticPreset::Success);
    for (auto* name : c.hidden) {
        ASSERT_TRUE(r.named.count(name)) << name;
        EXPECT_FALSE(r.named[name]->activeSelf()) << name;
    }
    if (c.check) c.check(r);
}


auto StandIn(const char* field) {
    // Captures just the pointer, so `field` must outlive the table; string literals do.
    return [field](Rig& r) {
        auto* fake = r.Part(field);
        auto* info = engine::TypeRegistry::Instance().TypeOf(*r.character);
        ASSERT_NE(info, nullptr);
        // Checks that the type's description really lists a field of this name, since the
        // assignment below goes through the shared base and would not notice a wrong one.
        ASSERT_NE(info->description.FindField(field), nullptr) << field;
        auto* standIn = dynamic_cast<game::StandInCharacter*>(r.character);
        ASSERT_NE(standIn, nullptr);
        standIn->fake = fake;
    };
}

// The stand-in leaves its place in the scene for the top of the hierarchy.
auto Detached(const char* field) {
    return [field](Rig& r) { EXPECT_EQ(r.named[field]->parent(), nullptr) << field; };
}

auto TargetPos() {
    return [](Rig& r) {
        auto* t = &r.Part("Target")->transform();
        // The cast that does not fit gives null and is passed over, so one setup serves both
        // types.
        if (auto* p = dynamic_cast<game::PinyataGirl*>(r.character)) p->targetPos = t;
        if (auto* p = dynamic_cast<game::ThiefWithGiantHat*>(r.character)) p->targetPos = t;
    };
}

// One row per character, in the order of FamilyCase's fields. To add a character, give the object
// its reveal starts from, what it hides, and a setup for the fields its script reads; names in
// `from` and `hidden` must exist in the rig once the setup has run.
const FamilyCase kFamily[] = {
    // CITY
    {"Ufo", "Space", Even(90), "UfoBody", {"Girl", "UfoBody"}, 2, 0.4,
     [](Rig& r) {
         auto* u = r.As<game::Ufo>();
         u->ufoAnim = r.AnimOn(r.Part("UfoBody"), {"Idle"}, {"UfoGone"});
         u->girlAnim = r.AnimOn(r.Part("Girl"), {"Idle"}, {"Fall"});
         u->fakeGirl = r.Part("FakeGirl");
         // Hidden at first, so that the check can tell the scene has shown it.
         u->fakeGirl->SetActive(false);
     },
     [](Rig& r) {
         EXPECT_TRUE(r.named["UfoBody"]->GetComponent<engine::Animator>()->GetBool("UfoGone"));
         EXPECT_TRUE(r.named["Girl"]->GetComponent<engine::Animator>()->GetBool("Fall"));
         EXPECT_TRUE(r.named["FakeGirl"]->activeSelf());
     }},
    {"Bomb", "Bomb", Even(95), "Character", {"Character"}},
    {"CrocodileClick", "Croc", {-145, 145, 145}, "fakeCroc", {"Character", "fakeCroc"}, 1, 0, StandIn("fakeCroc"),
     Detached("fakeCroc")},
    {"HistoricalArt", "Art", Even(145), "fakeArt", {"Character", "fakeArt"}, 1, 0,
     [](Rig& r) {
         // Runs the shared setup and then adds the truck this script also needs.
         StandIn("fakeArt")(r);
         r.As<game::HistoricalArt>()->truckAnim = r.Anim("Truck");
     },
     [](Rig& r) {
         Detached("fakeArt")(r);
         EXPECT_EQ(r.named["Truck"]->GetComponent<engine::Animator>()->speed, 25);
     }},
    {"BirdStory", "Bird", Even(914), "fakeBird", {"Character", "fakeBird"}, 1, 0, StandIn("fakeBird"),
     Detached("fakeBird")},
    // The giraffe's stand-in stays where it is, shown, and goes with its hidden parent.
    {"GiraffeClick", "FakeGriffe", Even(475), "fakeGriffe", {"Parent"}, 1, 0, StandIn("fakeGriffe"),
     [](Rig& r) {
         EXPECT_EQ(r.named["fakeGriffe"]->parent(), r.parent);
         // activeSelf() tells the object's own switch, so it stays true under a hidden parent.
         EXPECT_TRUE(r.named["fakeGriffe"]->activeSelf());
     }},
    {"Zombie", "Zombie", Even(6.47f), "ZombieMid", {"Z0", "Z1"}, 1, 0,
     [](Rig& r) {
         auto* z = r.As<game::Zombie>();
         // Made before Z0 and Z1, which find it by name as their parent.
         z->zombieAnim = r.Anim("ZombieBody");
         r.Make("Z0", r.named["ZombieBody"], {});
         r.Make("Z1", r.named["ZombieBody"], {});
         z->zombieMidAnim = r.Part("ZombieMid");
     },
     [](Rig& r) { EXPECT_EQ(r.named["ZombieBody"]->GetComponent<engine::Animator>(), nullptr); }},
    {"WantedGuy", "Guilty", Even(1064), "fakeWanted", {"Character", "fakeWanted"}, 1, 0, StandIn("fakeWanted"),
     Detached("fakeWanted")},
    {"CrocodileGlassClick", "CrocGlass", {-95, 95, 95}, "FakeCroc", {"CrocParent", "FakeCroc", "G0", "G1", "G2"}, 3,
     1.1,
     [](Rig& r) {
         auto* g = r.As<game::CrocodileGlassClick>();
         // Four glasses for three taps: the last stays in view, so G3 is missing from the hidden
         // ones.
         for (int i = 0; i < 4; ++i) g->glasses.emplace_back(r.Part("G" + std::to_string(i)));
         g->crocodileAnim = r.Anim("Croc");
         g->crocodileParent = r.Anim("CrocParent");
         g->glassExplosion = r.Part("Glass")->AddComponent<engine::ParticleEffect>();
         g->fakeCroc = r.Part("FakeCroc");
     }},
    {"CatClick", "Cat", Even(5.13f), "Cat2", {"Cat", "Cat2", "Dog"}, 2, 2.6,
     [](Rig& r) {
         auto* c = r.As<game::CatClick>();
         c->catAnim = r.Anim("CatAnim");
         c->cat = r.Part("Cat");
         c->cat2 = r.Part("Cat2");
         c->dog = r.Part("Dog");
         c->dog2 = r.Part("Dog2");
         // Starts hidden, as the scene must swap it in for the first dog.
         c->dog2->SetActive(false);
     },
     [](Rig& r) { EXPECT_TRUE(r.named["Dog2"]->activeSelf()); }},
    {"ThreeKidClick", "Kids", {475.67572f, 247.62907f, 40.695f}, "Character", {"Character"}},
    {"CarThief", "CarThief", {-92, 92, 92}, "fakeThief", {"Character", "fakeThief"}, 1, 0, StandIn("fakeThief"),
     Detached("fakeThief")},
    {"SharkClick", "SharkMen", Even(2.259847f), "Character", {"Grand"}, 1, 2.1,
     [](Rig& r) {
         auto* s = r.As<game::SharkClick>();
         s->otherPart = r.Part("Other")->AddComponent<engine::SpriteRenderer>();
         s->sharkMenParts.emplace_back(r.Part("Men")->AddComponent<engine::SpriteRenderer>());
     }},
    {"ClickSandman", "Prisoner", Even(4.3f), "FakeThief", {"FakeThief", "Great"}, 2, 2.1,
     [](Rig& r) {
         auto* s = r.As<game::ClickSandman>();
         // The state must exist in the controller, because the check reads whether the animator
         // has reached it.
         s->prisonerAnim = r.AnimOn(r.Part("Prisoner"), {"Idle", "PrisonerSand"});
         s->fakeThief = r.Part("FakeThief");
     },
     [](Rig& r) { EXPECT_TRUE(InState(r.named["Prisoner"], "PrisonerSand")); }},
    // VILLAGE
    {"BaleMan", "BaleMan", Even(100), "Character", {"Parent"}},
    {"BlindManTrain", "BlindManTrain", Even(750), "C2", {"Parent"}},
    {"CarSaboteur", "CarSaboteur", {-92, 92, 92}, "Character", {"Parent"}},
    {"CatDrinksMilk", "CatDrinksMilk", Even(90), "Character", {"Parent"}},
    {"ChickenBoat", "ChickenBoat", Even(165), "C2", {"Parent"}},
    {"DragonBaby", "DragonBaby", Even(90), "Character", {"Parent"}},
    {"Fiddlestick", "FiddleStick", Even(300), "Character", {"Parent"}},
    {"FuelThief", "FuelThief", Even(150), "Character", {"Parent"}},
    {"HorseCowboy", "HorseCowboy", Even(90), "Character", {"Parent"}},
    {"LightHouseDisco", "LightHouseDisco", {515, 260, 260}, "Character", {}, 1, 0,
     [](Rig& r) { r.AnimOn(r.self, {"Disco", "LighthouseIdle"}); },
     [](Rig& r) { EXPECT_TRUE(InState(r.self, "LighthouseIdle")); }},
    {"OctopusDivers", "OctopusDivers", Even(60), "Parent", {"Parent"}, 1, 2.1,
     [](Rig& r) {
         r.As<game::OctopusDivers>()->diversParts.emplace_back(r.Part("Divers")->AddComponent<engine::SpriteRenderer>());
     }},
    {"PigGhost", "PigGhost", Even(175), "Character", {"Parent"}},
    {"SheepMan", "SheepMan", Even(92), "Character", {"Parent"}},
    // WORLDS
    {"Korvanel", "Korvanel", Even(125), "Character", {"Parent"}},
    {"ColorfulRooster", "ColorfulRooster", Even(100), "Character", {"Parent"}},
    {"DancingCactus", "DancingCactus", Even(125), "Character", {"Parent"}},
    {"DragonMan", "DragonMan", Even(125), "Character", {"Parent"}},
    {"NoodleBirds", "NoodleBirds", Even(400), "Character", {"Parent"}},
    {"PyramidAlien", "PyramidAlien", Even(150), "Character", {"Parent"}},
    {"StolenStatue", "StolenStatue", Even(100), "Character", {"Parent"}},
    {"TacoBus", "TacoBus", Even(75), "Character", {"Parent"}},
    {"MexicianMusicians", "MexicianMusicians", Even(91), "Character", {"Character"}},
    {"MonalisaCase", "MonalisaHolder", Even(67), "Character", {"Character"}},
    {"PinyataGirl", "PinyataGirl", Even(150), "Target", {"Target"}, 1, 0, TargetPos()},
    {"ThiefWithGiantHat", "ThiefWithGiantHat", Even(450), "Target", {"Parent"}, 1, 0, TargetPos()},
};

INSTANTIATE_TEST_SUITE_P(Family, CharacterFamily, testing::ValuesIn(kFamily),
                         [](const testing::TestParamInfo<FamilyCase>& i) { return std::string(i.param.name); });


const FamilyCase& Row(const char* name) {
    // Compares as std::string, since comparing the two char pointers would compare addresses.
    for (auto& c : kFamily)
        if (std::string(c.name) == name) return c;
    // A name missing from the table fails the test loudly instead of running it with the wrong
    // row.
    throw std::logic_error(name);
}

class TimedCharacter : public StoryCharacters, public testing::WithParamInterface<const char*> {};

// Their reveal waits real milliseconds: a character gone by then sends nothing.
TEST_P(TimedCharacter, ACharacterGoneDuringItsWaitSendsNothing) {
    const FamilyCase& c = Row(GetParam());
    Rig r = Build(c.name);
    // Called without a check for an empty setup, so a name added to this suite needs a row that
    // has one.
    c.setup(r);
    Tap(r.character);
    // No frame runs between the tap and this. Destroying the top of the rig takes the character
    // along with its ancestors.
    e.Destroy(r.great);
    Seconds(c.wait + 0.1);
    EXPECT_TRUE(sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Delays, TimedCharacter, testing::Values("Ufo", "OctopusDivers", "SharkClick"));

class OneTapArea : public StoryCharacters, public testing::WithParamInterface<const char*> {};

// These switch off their own tap area, so the pointer cannot reach them again.
TEST_P(OneTapArea, TheFirstTapSwitchesOffItsTapArea) {
    const FamilyCase& c = Row(GetParam());
    Rig r = Build(c.name, Levels::VILLAGE);
    if (c.setup) c.setup(r);
    Tap(r.character);
    // Reads the switch itself, as Tap() would reach the handler either way.
    EXPECT_FALSE(r.self->GetComponent<engine::TapArea>()->enabled);
}

INSTANTIATE_TEST_SUITE_P(Colliders, OneTapArea, testing::Values("OctopusDivers", "SharkClick", "LightHouseDisco"));

TEST_F(StoryCharacters, TheGlassBreaksOverThreeTapsAndAFourthOnlyExplodes) {
    const FamilyCase& c = Row("CrocodileGlassClick");
    Rig r = Build(c.name);
    c.setup(r);
    auto* g = r.As<game::CrocodileGlassClick>();
    // Leaves G0 alone in view, so that each tap can be seen to swap one glass for the next.
    for (int i = 1; i < 4; ++i) r.named["G" + std::to_string(i)]->SetActive(false);
    // The effect may have played before, so just the difference is checked at the end.
    int bursts = g->glassExplosion->playCount();
    Tap(g);
    EXPECT_FALSE(r.named["G0"]->activeSelf());
    EXPECT_TRUE(r.named["G1"]->activeSelf());
    Tap(g);
    EXPECT_FALSE(r.named["G1"]->activeSelf());
    EXPECT_TRUE(r.named["G2"]->activeSelf());
    EXPECT_EQ(Haptics(), 0);
    Tap(g);
    // The third tap brings up the last glass and gives the haptic; the reveal follows after its
    // delay.
    EXPECT_TRUE(r.named["G3"]->activeSelf());
    EXPECT_EQ(Haptics(), 1);
    Tap(g);
    // The fourth tap adds an explosion, but the checks below still find one reveal and one haptic.
    EXPECT_EQ(g->glassExplosion->playCount() - bursts, 4);
    Seconds(1.2);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Haptics(), 1);
}

TEST_F(StoryCharacters, PositionCallerSendsOnlyAPlaceAndScaleAndSoundsOnlyWhenOpen) {
    Rig r = Build("PositionCaller");
    auto* p = r.As<game::PositionCaller>();
    p->childPos = &r.named["C1"]->transform();
    p->deltaX = 2;
    p->deltaY = -1;
    p->optimalScale = {30, 40, 50};
    SpecialMissionsClick::specialMissionCanClick = true;
    p->SendPos();
    ASSERT_EQ(sent.size(), 1u);
    // C1 stands at (90, 22, 7); adding 2 to x and -1 to y gives (92, 21, 7), and z is left alone.
    EXPECT_EQ(sent[0].at, (Vec3{92, 21, 7}));
    EXPECT_EQ(sent[0].scale, (Vec3{30, 40, 50}));
    EXPECT_EQ(sent[0].key, "");
    // The closed gate holds back the haptic but not the place, which was sent above.
    EXPECT_EQ(Haptics(), 0);
    SpecialMissionsClick::specialMissionCanClick = false;
    p->SendPos();
    EXPECT_EQ(Haptics(), 1);
}

TEST_F(StoryCharacters, AMapStartsWithTheGateOpen) {
    SpecialMissionsClick::specialMissionCanClick = true; // a map left from inside a house
    // The flag is static and so outlives a map; without this reset a new map could begin with its
    // characters closed.
    OpenMap(Levels::WORLDS);
    EXPECT_FALSE(SpecialMissionsClick::specialMissionCanClick);
}

TEST_F(StoryCharacters, ThiefStoryPlaysItsTreeWhateverTheGate) {
    Rig r = Build("ThiefStory");
    // `clip` owns the controller that the tree's animator points to, and its state name must match
    // the script's spelling letter for letter.
    auto clip = Controller({"Idle", "ThiefStroy"});
    auto* tree = r.Anim("Tree");
    tree->controller = clip.get();
    r.As<game::ThiefStory>()->treeAnim = tree;
    SpecialMissionsClick::specialMissionCanClick = true;
    Tap(r.character);
    EXPECT_TRUE(tree->IsInState("ThiefStroy"));
    EXPECT_EQ(Haptics(), 0);
    EXPECT_TRUE(sent.empty());
}

// ---------------- the older path ----------------

struct OlderCase {
    const char* name;
    // The position in the story list, which also picks the picture and the claim button; it must
    // stay below the 16 stories Build() asks for.
    int index;
    float zoom;       // the scaler's camera factor
    float scaleAfter; // of a flown object of scale 2
};

void PrintTo(const OlderCase& c, std::ostream* os) { *os << c.name; }

class OlderPath : public StoryCharacters, public testing::WithParamInterface<OlderCase> {
protected:
    // Taps the script with the gate closed (the older scripts have none); returns what flies.
    Object* Play(Rig& r, const std::string& name) {
        SpecialMissionsClick::specialMissionCanClick = true;
        if (name == "ClickThief") {
            r.great->AddComponent<engine::Animator>(); // the third ancestor's
            // The parent flies here while the tapped object is hidden, so the scale goes on the
            // parent.
            r.parent->transform().SetLocalScale(Even(2));
            Tap(r.character);
            EXPECT_FALSE(r.great->GetComponent<engine::Animator>()->enabled());
            EXPECT_FALSE(r.self->activeSelf());
            return r.parent;
        }
        if (name == "ClickPrisoners") {
            auto* thief = r.Anim("Thief");
            r.As<game::ClickPrisoners>()->thiefAnim = thief;
            r.self->transform().SetLocalScale(Even(2));
            Tap(r.character);
            EXPECT_FALSE(thief->enabled());
            return r.self;
        }
        // Any name other than the two above ends up here, so a new script needs its own branch
        // before this line.
        auto* p = r.As<game::Princess>();
        auto* idle = r.Anim("Idle");
        idle->object().SetActive(false);
        p->princessIdle = &idle->object();
        p->fakePrincess = r.Part("FakePrincess");
        p->fakePrincess->SetActive(false);
        p->fakePrincess->transform().SetLocalScale(Even(2));
        Tap(r.character);
        EXPECT_TRUE(p->princessFall);
        EXPECT_TRUE(idle->object().activeSelf());
        EXPECT_FALSE(r.self->activeSelf());
        p->PrincessMoveUI(); // the idle clip's event
        Seconds(0.55);
        EXPECT_FALSE(idle->object().activeSelf());
        EXPECT_TRUE(p->fakePrincess->activeSelf());
        EXPECT_EQ(p->fakePrincess->parent(), nullptr);
        return p->fakePrincess.Get();
    }
};

TEST_P(OlderPath, TheObjectFliesToTheStoryPictureAndTheStoryIsDone) {
    const OlderCase& c = GetParam();
    Rig r = Build(c.name);
    auto* scaler = cam->object().GetComponent<game::Scaler>();
    // Switched off first, or the scaler could overwrite the zoom set on the next line.
    scaler->SetEnabled(false);
    scaler->_cameraFloat = c.zoom;
    manager->OpenStory(c.index);
    Object* flown = Play(r, c.name);
    // Done is stored as the flight starts, not when it arrives, so leaving during the animation
    // loses nothing.
    EXPECT_EQ(Done(c.index), 1);
    EXPECT_FALSE(roots[static_cast<std::size_t>(c.index)]->activeSelf());
    EXPECT_TRUE(claims[static_cast<std::size_t>(c.index)]->button->interactable);
    EXPECT_EQ(canvas->confetti->playCount(), 1);
    // The star is still hidden at the start and is expected further down, well after the object
    // has landed.
    EXPECT_FALSE(stars[0]->activeSelf());
    Seconds(0.6);
    EXPECT_EQ(flown->transform().position(), (Vec3{7, 8, 0}));
    EXPECT_NEAR(flown->transform().localScale().x, c.scaleAfter, 1e-4f);
    Seconds(2.3);
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_TRUE(flown->activeSelf()); // it stays where it arrived
    // This path does not use the place and key events that the newer characters send.
    EXPECT_TRUE(sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Scripts, OlderPath,
                         testing::Values(OlderCase{"ClickThief", 6, 0.49f, 1.0f},
                                         OlderCase{"Princess", 8, 0.5f, 1.4f},
                                         OlderCase{"ClickPrisoners", 15, 0.7f, 2.0f}),
                         [](const testing::TestParamInfo<OlderCase>& i) { return std::string(i.param.name); });

TEST_F(StoryCharacters, ThePrincessFadesWithTheZoomUntilSheFalls) {
    Rig r = Build("Princess");
    auto* p = r.As<game::Princess>();
    auto* sprite = r.Part("PrincessSprite")->AddComponent<engine::SpriteRenderer>();
    p->princessSprites.emplace_back(sprite);
    auto* scaler = cam->object().GetComponent<game::Scaler>();
    // The scaler must be off so that the zoom values set by hand last through the frames.
    scaler->SetEnabled(false);
    scaler->_cameraFloat = 1;
    Frames(1);
    EXPECT_EQ(sprite->color.a, 0); // invisible when zoomed out, still tappable
    // The opacity is 1 minus the zoom, so 0.25 gives 0.75 and the zoom of 1 above gave 0.
    scaler->_cameraFloat = 0.25f;
    Frames(1);
    EXPECT_EQ(sprite->color.a, 0.75f);
    Tap(p);
    // The same zoom that made her invisible before; once she has fallen, the fade no longer
    // applies and the opacity is 1.
    scaler->_cameraFloat = 1;
    Frames(1);
    EXPECT_EQ(sprite->color.a, 1);
}

TEST_F(StoryCharacters, ThePrincessGoneBeforeHerMoveSendsNothing) {
    Rig r = Build("Princess");
    auto* p = r.As<game::Princess>();
    p->fakePrincess = r.Part("FakePrincess");
    int moved = 0;
    auto sub = game::StoryManager::moveStoryObjectToUI.Subscribe([&](Object*, int) { ++moved; });
    p->PrincessMoveUI();
    // Destroyed after the move was asked for but before its delay has run out, so the pending step
    // must notice that she is gone.
    e.Destroy(r.great);
    Seconds(0.6);
    EXPECT_EQ(moved, 0);
    // The handler refers to the local `moved`, so it must be removed from the static event before
    // this function returns.
    sub.Unsubscribe();
}

} // namespace
} // namespace story_testing
