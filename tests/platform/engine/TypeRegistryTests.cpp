/*
 * Checks the type registry, which describes component types by name, and what is built on those
 * descriptions: copying objects, calling operations by name and running event bindings. Test
 * components list their fields and operations in a static Reflect, which registration turns into a
 * description. Instantiate uses the fields to carry values over and to point references at the
 * copy, while calls and bindings look up operations by their text names. The last part runs one
 * copy test per registered component type, filling each field with a value unlike its default
 * before copying.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Holds one field for each way of referring to something: to an object, to a component, by raw
// pointer, in a list and through an event's target. Copying has to handle each of them.
class Linker : public Behaviour {
public:
    Ref<Object> child;
    Ref<SpriteRenderer> renderer;
    Object* raw = nullptr;
    std::vector<Ref<Object>> list;
    Ref<Object> outside;
    EventBinding onPing;
    int pings = 0;
    float last = 0;
    void Ping() { ++pings; }
    void Weigh(float f) { last = f; }
    // Also the fields and operations of the types derived from it.
    template <class T>
    static void ReflectCommon(TypeInfo<T>& t) {
        // TypeInfo<LinkerPlus> and TypeInfo<Linker> are separate types, so the shared list is a
        // template that each Reflect runs on its own description. The strings are the names that
        // calls and bindings use.
        t.Field("child", &T::child).Field("renderer", &T::renderer).Field("raw", &T::raw)
            .Field("list", &T::list).Field("outside", &T::outside).Field("onPing", &T::onPing)
            .Method("Ping", &T::Ping).Method("Weigh", &T::Weigh);
    }
    static void Reflect(TypeInfo<Linker>& t) { ReflectCommon(t); }
};

// Inherits its base's fields and operations.
class LinkerPlus : public Linker {
public:
    int extra = 0;
    void Bump(int n) { extra += n; }
    static void Reflect(TypeInfo<LinkerPlus>& t) {
        // Adds the base's list to this description. Bump goes only here, so calling it under the
        // name Linker finds no such operation, even on a LinkerPlus.
        ReflectCommon(t);
        t.Field("extra", &LinkerPlus::extra).Method("Bump", &LinkerPlus::Bump);
    }
};

class Other : public Behaviour {};
// Types no registration names.
class Unnamed : public Behaviour {};
class UnnamedLinker : public Linker {};

void Register() {
    RegisterType<Linker>("Linker");
    RegisterType<LinkerPlus>("LinkerPlus");
}

class TypeRegistryTest : public testing_support::EngineTest {
protected:
    // Runs again for each test while the registry is shared by all of them, so it relies on
    // repeating the same type and name being accepted.
    TypeRegistryTest() { Register(); }
};

TEST_F(TypeRegistryTest, CopiesOfATemplatePointIntoThemselvesAndKeepOutsideReferences) {
    Object* outside = e.CreateObject("Outside");
    Object* t = e.CreateTemplate("T");
    Object* child = e.CreateObject("Child", t);
    auto* sr = child->AddComponent<SpriteRenderer>();
    auto* l = t->AddComponent<LinkerPlus>();
    l->child = child;
    l->renderer = sr;
    l->raw = child;
    // Covers the three cases in one list: a child of the template, the template itself and an
    // object outside it. In a copy the first two must change and the third must stay.
    l->list = {Ref<Object>(child), Ref<Object>(t), Ref<Object>(outside)};
    l->outside = outside;
    // The target is the template and the type name is the base's. After copying, the target must
    // be the copy, and "Linker" must find the LinkerPlus on it.
    l->onPing.AddCall({Ref<Object>(t), "Linker", "Ping", Arg::None()});

    Object* copy = e.Instantiate(*t);
    auto* cl = copy->GetComponent<LinkerPlus>();
    Object* copyChild = copy->FindChild("Child");
    // Stops the test here, since the lines below dereference the child.
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(cl->child.Get(), copyChild);
    EXPECT_EQ(cl->renderer.Get(), copyChild->GetComponent<SpriteRenderer>());
    EXPECT_EQ(cl->raw, copyChild);
    EXPECT_EQ(cl->list[0].Get(), copyChild);
    EXPECT_EQ(cl->list[1].Get(), copy);
    EXPECT_EQ(cl->list[2].Get(), outside);
    EXPECT_EQ(cl->outside.Get(), outside);
    // The template keeps its own references.
    EXPECT_EQ(l->child.Get(), child);

    // Only the copy's counter may rise; a binding still aimed at the template would raise l->pings
    // instead.
    cl->onPing.Invoke();
    EXPECT_EQ(cl->pings, 1);
    EXPECT_EQ(l->pings, 0);
}

TEST_F(TypeRegistryTest, RegisteringAgainIsHarmlessAndClashesAreRefused) {
    EXPECT_NO_THROW(RegisterType<Linker>("Linker"));
    // A name belongs to one type and a type has one name, so both a second type for "Linker" and a
    // second name for Linker throw.
    EXPECT_THROW(RegisterType<Other>("Linker"), std::logic_error);
    EXPECT_THROW(RegisterType<Linker>("Linker2"), std::logic_error);
    // "Object" is taken as well: calls use it to reach the object itself rather than a component.
    EXPECT_THROW(RegisterType<Other>("Object"), std::logic_error);
    // The refused registration must leave no entry behind under the new name.
    EXPECT_EQ(TypeRegistry::Instance().FindComponent("Linker2"), nullptr);
}

TEST_F(TypeRegistryTest, AComponentAnswersItsRegisteredNameElseItsOwnCppName) {
    Object* o = e.CreateObject("O");
    EXPECT_EQ(o->transform().TypeName(), "Transform");
    EXPECT_EQ(o->AddComponent<SpriteRenderer>()->TypeName(), "SpriteRenderer");
    EXPECT_EQ(o->AddComponent<Linker>()->TypeName(), "Linker");
    EXPECT_EQ(o->AddComponent<LinkerPlus>()->TypeName(), "LinkerPlus");
    // Not registered: the exact type's readable name, not a registered base's.
    EXPECT_EQ(o->AddComponent<Unnamed>()->TypeName(), "(anonymous namespace)::Unnamed");
    EXPECT_EQ(o->AddComponent<UnnamedLinker>()->TypeName(), "(anonymous namespace)::UnnamedLinker");
}

TEST_F(TypeRegistryTest, CoreTypesAreRegisteredWithTheirFields) {
    auto& r = TypeRegistry::Instance();
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    // Each list names fields that must be present; further fields in a description do not fail the
    // test.
    std::vector<Case> cases = {
        {"Transform", {"position", "rotation", "scale"}},
        {"RectTransform", {"position", "rotation", "scale", "anchoredPosition", "size", "pivot", "anchorMin", "anchorMax"}},
        {"Camera", {"orthographicSize", "enabled"}},
        {"TapArea", {"size", "offset", "enabled"}},
        {"Canvas", {"sortingOrder", "enabled"}},
        {"SpriteRenderer", {"sprite", "color", "sortingLayerName", "sortingOrder", "spriteSize", "enabled"}},
    };
    for (const auto& c : cases) {
        const auto* t = r.FindComponent(c.type);
        // Ends the test on a missing type, because the next line reads its description.
        ASSERT_NE(t, nullptr) << c.type;
        for (const char* f : c.fields) EXPECT_NE(t->description.FindField(f), nullptr) << c.type << "." << f;
    }
}

TEST_F(TypeRegistryTest, CallsByNameReachTheComponentOrReportWhyNot) {
    auto& r = TypeRegistry::Instance();
    Object* o = e.CreateObject("O");
    auto* l = o->AddComponent<LinkerPlus>();

    // A base type's name finds the derived component; inherited operations work.
    EXPECT_TRUE(r.Call(*o, "Linker", "Ping", Arg::None()));
    EXPECT_TRUE(r.Call(*o, "LinkerPlus", "Ping", Arg::None()));
    EXPECT_EQ(l->pings, 2);
    EXPECT_TRUE(r.Call(*o, "LinkerPlus", "Bump", Arg::Int(4)));
    EXPECT_EQ(l->extra, 4);
    EXPECT_TRUE(r.Call(*o, "Linker", "Weigh", Arg::Int(3))); // an int constant for a float operation
    EXPECT_EQ(l->last, 3.0f);
    // The name "Object" leads to the object's own operations, with no component involved.
    EXPECT_TRUE(r.Call(*o, "Object", "SetActive", Arg::Bool(false)));
    EXPECT_FALSE(o->activeSelf());

    struct Case {
        const char* component;
        const char* operation;
        Arg arg;
        // Matched as a part of the logged text, so an entry may give just the piece that tells its
        // failure from the others.
        const char* logged;
    };
    // The type is looked up first, then the operation, and only then a component on the object. So
    // SpriteRenderer with Ping reports an unknown operation, although this object has no
    // SpriteRenderer at all.
    std::vector<Case> cases = {
        {"Linker", "Nope", Arg::None(), "unknown operation \"Nope\""},
        {"Nope", "Ping", Arg::None(), "unknown component type \"Nope\""},
        {"Linker", "Bump", Arg::Int(1), "unknown operation"},
        {"Linker", "Ping", Arg::Int(1), "takes no argument, not int"},
        {"LinkerPlus", "Bump", Arg::String("x"), "takes int argument, not string"},
        {"SpriteRenderer", "Ping", Arg::None(), "unknown operation"},
    };
    for (const auto& c : cases) {
        // Emptied before each call so that a message from an earlier case cannot satisfy this one.
        Log::ClearCaptured();
        EXPECT_FALSE(r.Call(*o, c.component, c.operation, c.arg)) << c.logged;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
    }
    Object* bare = e.CreateObject("Bare");
    Log::ClearCaptured();
    // Type and operation are both known here, so the only thing left to report is that the object
    // lacks the component.
    EXPECT_FALSE(r.Call(*bare, "Linker", "Ping", Arg::None()));
    EXPECT_TRUE(Log::Contains("\"Bare\" has no Linker"));
}

TEST_F(TypeRegistryTest, CallOnObjectReachesEveryComponentWithTheOperation) {
    Object* o = e.CreateObject("O");
    auto* a = o->AddComponent<Linker>();
    auto* b = o->AddComponent<LinkerPlus>();
    o->AddComponent<Other>();
    // The result is the number of components called: one Linker and one LinkerPlus. Other has no
    // Ping and is passed over without failing the call.
    EXPECT_EQ(TypeRegistry::Instance().CallOnObject(*o, "Ping", Arg::None()), 2);
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(TypeRegistry::Instance().CallOnObject(*o, "Missing", Arg::None()), 0);
}

TEST_F(TypeRegistryTest, EventBindingsRunInOrderAndListenersCanBeRemoved) {
    Object* o = e.CreateObject("O");
    auto* l = o->AddComponent<Linker>();
    EventBinding b;
    std::vector<std::string> order;
    // Wired calls and listeners alternate so that the counter shows the order. The first listener
    // sees 1, the next wired call makes it 2, and the second listener sees 2.
    b.AddCall({Ref<Object>(o), "Linker", "Ping", Arg::None()});
    int first = b.AddListener([&] { order.push_back("first pings=" + std::to_string(l->pings)); });
    b.AddCall({Ref<Object>(o), "Linker", "Ping", Arg::None()});
    b.AddListener([&] { order.push_back("second pings=" + std::to_string(l->pings)); });
    b.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first pings=1", "second pings=2"}));

    b.RemoveListener(first);
    order.clear();
    b.Invoke();
    // The two wired calls ran again, taking the counter from 2 to 4 before the remaining listener
    // read it.
    EXPECT_EQ(order, (std::vector<std::string>{"second pings=4"}));

    b.RemoveAllListeners();
    EXPECT_EQ(b.size(), 2u); // wired calls stay
    // A listener that adds another does not run the new one in the same call.
    EventBinding grow;
    int runs = 0;
    // The listener adds to the binding while it is being invoked. What runs is settled when Invoke
    // starts, so runs ends at 1 and not 2.
    grow.AddListener([&] {
        ++runs;
        grow.AddListener([&] { ++runs; });
    });
    grow.Invoke();
    EXPECT_EQ(runs, 1);
}

} // namespace

namespace {

// A copy constructor that forgets a field: copies must not depend on it.
class Forgetful : public Behaviour {
public:
    // Declaring a copy constructor suppresses the implicit default one, so it has to be asked for.
    Forgetful() = default;
    // Leaves forgotten empty in the new object. Only copying through the fields listed in Reflect
    // can bring its value across.
    Forgetful(const Forgetful& o) : Behaviour(o), kept(o.kept) {}
    int kept = 0;
    std::string forgotten;
    static void Reflect(TypeInfo<Forgetful>& t) { t.Field("kept", &Forgetful::kept).Field("forgotten", &Forgetful::forgotten); }
};

// Resolves references in field values to fixture objects, components and assets.
class FixtureReader : public FieldReader {
public:
    explicit FixtureReader(Object& outside) : outside_(outside) {}
    bool applying() const override { return true; }
    // Throwing lets SetToNonDefault catch a value that does not fit and go on to the next
    // candidate.
    void Raise(const std::string& reason) override { throw std::runtime_error(reason); }
    // The JSON is ignored: any value gives the outside object, which differs from a null default
    // and, being outside the original, must stay the same in the copy.
    Object* ReadObject(const Json&) override { return &outside_; }
    Component* ReadComponent(const Json&, Component* (*cast)(Component*), std::type_index wanted) override {
        // Reuses the first component that the cast accepts. Adding one happens after the loop, so
        // the list does not change while it is being walked.
        for (const auto& c : outside_.components())
            if (cast(c.get())) return c.get();
        const auto* type = TypeRegistry::Instance().FindComponent(wanted);
        return type && type->add ? type->add(outside_) : nullptr;
    }
    void* ReadAsset(const Json&, std::type_index type) override {
        const auto* asset = TypeRegistry::Instance().FindAsset(type);
        if (!asset) return nullptr;
        // The caller gets a raw pointer, so the reader keeps the owning one. The asset therefore
        // lives as long as the reader, which outlasts the comparisons in the test.
        assets_.push_back(asset->make());
        return assets_.back().get();
    }
    // One wired call is enough to make the binding differ from an empty default.
    void ReadBinding(const Json&, EventBinding* out) override { out->AddCall({Ref<Object>(&outside_), "Object", "SetActive", Arg::Bool(false)}); }
    void Enter(std::string_view) override {}
    void Leave() override {}

private:
    Object& outside_;
    std::vector<std::shared_ptr<void>> assets_;
};

// Values tried in turn until one reads and differs from the type's default.
const std::vector<Json>& CandidateValues() {
    // Both booleans are needed: a field that defaults to false reads the first one, still equals
    // its default, and is only changed by the second. The other entries offer numbers, strings,
    // arrays of different lengths and an object.
    static const std::vector<Json> values = {
        Json(false), Json(true), Json(7), Json(0.375), Json("b7"), Json::array({0.25, 0.5}),
        Json::array({0.25, 0.5, 0.75}), Json::array({0.1, 0.2, 0.3, 0.4}), Json("End"),
        Json::object({{"left", 3}, {"right", 4}, {"top", 5}, {"bottom", 6}}), Json("target")};
    return values;
}

// Sets `field` of `self` to a value unlike the default's; false when no candidate fits.
bool SetToNonDefault(const FieldInfo& field, void* self, const void* byDefault, FieldReader& reader) {
    for (const auto& v : CandidateValues()) {
        try {
            field.read(self, v, reader);
        } catch (const std::exception&) {
            continue;
        }
        // A successful read is not enough, since a value equal to the default would look copied
        // even if copying skipped the field.
        if (!field.same(self, byDefault)) return true;
    }
    return false;
}

// One case per registered component type (transforms: the rect one, as every object here is a rect).
class CopyThroughFields : public testing_support::EngineTest, public testing::WithParamInterface<std::string> {};

TEST_P(CopyThroughFields, ACopyHasEveryFieldOfItsOriginal) {
    const auto& registry = TypeRegistry::Instance();
    const ComponentType* type = registry.FindComponent(GetParam());
    ASSERT_NE(type, nullptr);
    Object* outside = e.CreateObject("outside");
    outside->MakeRect();
    auto make = [&](const char* name) {
        Object* o = e.CreateTemplate(name);
        // Done before the component is added, so that every object in the comparison has a rect
        // transform.
        o->MakeRect();
        // A type without an add function is a transform, which the object already has, so that one
        // is used.
        return type->add ? type->add(*o) : &o->transform();
    };
    // Stays untouched as the measure of the defaults, while only the component on the second
    // template is given new values.
    Component* byDefault = make("default");
    Component* c = make("original");
    Object* original = &c->object();
    ASSERT_TRUE(type->cast(c));
    FixtureReader reader(*outside);
    // A newly registered field that no candidate fits fails here, so it cannot go untested
    // unnoticed.
    for (const auto& field : type->description.fields())
        EXPECT_TRUE(SetToNonDefault(field, type->self(c), type->self(byDefault), reader))
            << "no test value for field \"" << field.name << "\": add one to CandidateValues";
    Object* copy = e.Instantiate(*original);
    Component* cc = nullptr;
    for (const auto& k : copy->components())
        if (type->cast(k.get())) cc = k.get();
    ASSERT_NE(cc, nullptr);
    // Compared with the original and not the default. As each field was set to a non-default
    // value, one that copying missed shows up as a difference.
    for (const auto& field : type->description.fields())
        EXPECT_TRUE(field.same(type->self(cc), type->self(c))) << "field \"" << field.name << "\" was not copied";
}

std::vector<std::string> CopiedTypes() {
    // gtest asks for this list while it sets up the tests, before any fixture is constructed, so
    // Forgetful has to be registered here to get a case of its own.
    RegisterType<Forgetful>("Forgetful");
    std::vector<std::string> names;
    for (const auto* t : TypeRegistry::Instance().ComponentTypes())
        if (t->make && t->name != "Transform") names.push_back(t->name);
    return names;
}

// The type name serves as both the parameter and the end of the test name, so a failure names the
// component directly.
INSTANTIATE_TEST_SUITE_P(Registered, CopyThroughFields, testing::ValuesIn(CopiedTypes()),
                         [](const auto& info) { return info.param; });

} // namespace
