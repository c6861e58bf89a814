// The registry and what it is made of: scene file errors, event bindings (EventBinding.h),
// value readers (FieldReader.h), type descriptions (Reflect.h).
#include "platform/engine/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

// ---------------- errors ----------------

static std::string ErrorText(const std::string& file, const std::string& object, const std::string& field,
                             const std::string& reason) {
    // With every part given, the message runs file, object, field, reason. When the object is
    // missing, a colon instead of a comma leads to the field.
    std::string s = file.empty() ? std::string("scene data") : file;
    if (!object.empty()) s += ": object " + QuoteForMessage(object, kPathChars);
    if (!field.empty()) s += (object.empty() ? ": field " : ", field ") + QuoteForMessage(field);
    return s + ": " + reason;
}

// The base class is initialised before the members, so ErrorText reads the four strings while they
// still hold their text; the moves into the members come after.
SceneFileError::SceneFileError(std::string file, std::string object, std::string field, std::string reason)
    : std::runtime_error(ErrorText(file, object, field, reason)), file_(std::move(file)), object_(std::move(object)),
      field_(std::move(field)), reason_(std::move(reason)) {}

// The words are chosen to fit the sentence CheckCall builds, "takes X argument, not Y", which is
// why None reads "no".
const char* ToString(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    }
    return "?";
}

// ---------------- event bindings ----------------

void EventBinding::AddCall(Call call) {
    // An entry made here keeps the id it starts with, and the other methods take id 0 as the mark
    // of a call described by data, as opposed to a listener function.
    Entry e;
    e.call = std::move(call);
    entries_.push_back(std::move(e));
}

int EventBinding::AddListener(std::function<void()> fn) {
    Entry e;
    e.fn = std::move(fn);
    // The increment comes before the value is used, so with a counter starting at 0 the first
    // listener gets 1 and 0 stays the mark of a call.
    e.id = ++nextId_;
    int id = e.id;
    entries_.push_back(std::move(e));
    return id;
}

void EventBinding::RemoveListener(int id) {
    // Call entries all carry id 0, so without this test removing id 0 would erase every one of
    // them.
    if (id == 0) return;
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void EventBinding::RemoveAllListeners() {
    // Calls stay in the list; only functions added through AddListener go.
    std::erase_if(entries_, [](const Entry& e) { return e.id != 0; });
}

void EventBinding::Invoke() const {
    // A listener may change the list: run the entries present when the event fired.
    auto entries = entries_;
    const auto& registry = TypeRegistry::Instance();
    // The copy settles who runs: a listener removed by an earlier one still fires this time, and
    // one added now waits for the next event. Nothing in the loop reads the binding's own list
    // again.
    for (const auto& e : entries) {
        if (e.id != 0) {
            if (e.fn) e.fn();
            continue;
        }
        // A target that no longer resolves is passed over without a message. A call that fails is
        // logged by the registry and its result is dropped here, so the entries after it still
        // run.
        if (Object* target = e.call.target.Get())
            registry.Call(*target, e.call.component, e.call.operation, e.call.argument);
    }
}

std::vector<EventBinding::Call> EventBinding::calls() const {
    std::vector<Call> out;
    for (const auto& e : entries_)
        if (e.id == 0) out.push_back(e.call);
    return out;
}

// Used when objects are cloned: a target or object argument that has a copy in the map is pointed
// at that copy, while references to things outside the map stay as they were.
void EventBinding::RemapReferences(const CloneMap& map) {
    for (auto& e : entries_) {
        // What a listener function has captured cannot be looked into or rewritten, so listeners
        // are left alone.
        if (e.id != 0) continue;
        if (Object* t = e.call.target.Get())
            if (auto* copy = map.Find(t)) e.call.target.Reset(copy);
        if (Object* o = e.call.argument.o.Get())
            if (auto* copy = map.Find(o)) e.call.argument.o.Reset(copy);
    }
}

void EventBinding::CopyCalls(const EventBinding& other) {
    // This binding's own listeners are dropped along with its calls, and the listeners of `other`
    // are not taken over. The id counter is not reset, so an id handed out earlier will not come
    // to name a newer listener.
    entries_.clear();
    for (const auto& e : other.entries_)
        if (e.id == 0) entries_.push_back(e);
}

// Listeners are ignored but order counts: the same two calls in swapped order are different. Every
// argument slot is compared, not just the one its kind selects, and two targets that both resolve
// to null count as equal.
bool EventBinding::SameCalls(const EventBinding& other) const {
    auto a = calls(), b = other.calls();
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Arg &x = a[i].argument, &y = b[i].argument;
        if (a[i].target.Get() != b[i].target.Get() || a[i].component != b[i].component ||
            a[i].operation != b[i].operation || x.kind != y.kind || x.b != y.b || x.i != y.i || x.f != y.f ||
            x.s != y.s || x.o.Get() != y.o.Get())
            return false;
    }
    return true;
}

// ---------------- value readers ----------------

namespace detail {

// The phrases carry their article because they end the message "expected ..., got ...". Integers
// are named apart from other numbers so that ReadInt's complaint about 1.5 makes sense.
static std::string KindOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
    }
}

// Being noreturn, this relies on Fail never coming back. The readers below depend on that too: the
// line after a failed check already treats the value as having the right type.
[[noreturn]] static void Expected(const char* what, const Json& v, FieldReader& r) {
    r.Fail(std::string("expected ") + what + ", got " + KindOf(v));
}

void ReadBool(const Json& v, bool* out, FieldReader& r) {
    if (!v.is_boolean()) Expected("a bool", v, r);
    // A null `out` means check only: the value is validated in full but stored nowhere. The other
    // readers that take an `out` follow the same rule.
    if (out) *out = v.get<bool>();
}

void ReadInt(const Json& v, int* out, FieldReader& r) {
    // The test goes by how the number was written, so 2.0 is refused although its value is whole.
    // It accepts both signed and unsigned storage, which are told apart next.
    if (!v.is_number_integer()) Expected("an integer", v, r);
    // Unsigned values need their own path: 18446744073709551615 read as a signed 64-bit integer
    // would wrap to -1 and pass the range check below, whereas compared as unsigned it fails.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) r.Fail("integer out of range");
        if (out) *out = static_cast<int>(u);
        return;
    }
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) r.Fail("integer out of range");
    if (out) *out = static_cast<int>(i);
}

// A JSON number as a float; one beyond the float's range fails rather than turning infinite.
static float AsFloat(const Json& v, FieldReader& r) {
    double d = v.get<double>();
    // The comparison is made in double, before the cast, because casting an out-of-range double to
    // float is undefined. For example 1e39 fails here. The lower bound is the negated maximum,
    // since min() of a float type is its smallest positive normal value.
    if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
        r.Fail("a number beyond the range of a float");
    return static_cast<float>(d);
}

void ReadFloat(const Json& v, float* out, FieldReader& r) {
    // Integers pass as well, so 3 is read as 3.0.
    if (!v.is_number()) Expected("a number", v, r);
    float f = AsFloat(v, r);
    if (out) *out = f;
}

void ReadDouble(const Json& v, double* out, FieldReader& r) {
    if (!v.is_number()) Expected("a number", v, r);
    // No range check is needed as for floats, since the number is taken at double width; an
    // integer beyond 2^53 may lose its last digits.
    if (out) *out = v.get<double>();
}

void ReadString(const Json& v, std::string* out, FieldReader& r) {
    if (!v.is_string()) Expected("a string", v, r);
    if (out) *out = v.get<std::string>();
}

static void ReadNumbers(const Json& v, float* out, std::size_t min, std::size_t max, const char* what, FieldReader& r) {
    if (!v.is_array()) Expected(what, v, r);
    // The size is checked before anything is written, so `out` needs room for `max` numbers and no
    // more. Entries past the end of a shorter array keep what the caller put there, which is how
    // callers supply defaults.
    if (v.size() < min || v.size() > max)
        r.Fail(std::string("expected ") + what + ", got " + std::to_string(v.size()) + " numbers");
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) r.Fail(std::string("expected ") + what + ", got " + KindOf(v[i]) + " in it");
        float f = AsFloat(v[i], r);
        if (out) out[i] = f;
    }
}

void ReadVec2(const Json& v, Vec2* out, FieldReader& r) {
    float xy[2]{};
    ReadNumbers(v, xy, 2, 2, "[x, y]", r);
    if (out) *out = {xy[0], xy[1]};
}

void ReadVec3(const Json& v, Vec3* out, FieldReader& r) {
    // Filled with zeros so that [1, 2] gives (1, 2, 0). Reading into a local array also means a
    // bad element leaves `out` untouched.
    float xyz[3]{};
    ReadNumbers(v, xyz, 2, 3, "[x, y] or [x, y, z]", r);
    if (out) *out = {xyz[0], xyz[1], xyz[2]};
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative marks a character that is no hex digit; the caller must test for it before
    // combining digits.
    return -1;
}

void ReadColor(const Json& v, Color* out, FieldReader& r) {
    constexpr const char* what = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"";
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The length is tested first, so s[0] exists and the digits after the # form whole pairs:
        // three pairs for 7 characters, four for 9.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Expected(what, v, r);
        // Alpha starts at 1, so "#rrggbb" comes out opaque.
        float c[4]{1, 1, 1, 1};
        for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) Expected(what, v, r);
            // Each pair maps 0..255 onto 0..1: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502
            // and 0, with alpha left at 1.
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (out) *out = {c[0], c[1], c[2], c[3]};
        return;
    }
    float c[4]{1, 1, 1, 1};
    // Numbers in an array are taken as written, without dividing or clamping: full red is 1 here,
    // not 255. With three numbers alpha stays 1.
    ReadNumbers(v, c, 3, 4, what, r);
    if (out) *out = {c[0], c[1], c[2], c[3]};
}

std::int64_t ReadEnum(const Json& v, std::type_index type, FieldReader& r) {
    // Enum values are read by name only, from the list given to AddEnum for this C++ type; a
    // number in the data is refused even if it matches a value.
    const auto* names = TypeRegistry::Instance().EnumNames(type);
    if (!names) r.Fail("the enum type of this field is not registered");
    if (!v.is_string()) Expected("an enum value name", v, r);
    const auto& s = v.get_ref<const std::string&>();
    for (const auto& [n, value] : *names)
        if (n == s) return value;
    std::string known;
    for (const auto& [n, value] : *names) known += (known.empty() ? "" : ", ") + n;
    // No return follows because Fail does not come back. The message lists the registered names in
    // the order they were given.
    r.Fail("unknown enum value " + QuoteForMessage(s) + " (known: " + known + ")");
}

std::size_t ArraySize(const Json& v, FieldReader& r) {
    if (!v.is_array()) Expected("an array", v, r);
    return v.size();
}

// There is no bounds check: `v` must be an array and `i` below what ArraySize returned for it.
const Json& ArrayAt(const Json& v, std::size_t i) { return v[i]; }

std::string IndexPart(std::size_t i) {
    std::string s(1, '[');
    s += std::to_string(i);
    s += ']';
    return s;
}

bool IsNull(const Json& v) { return v.is_null(); }

} // namespace detail

void FieldReader::EnterIndex(std::size_t i) { Enter(detail::IndexPart(i)); }

// ---------------- type descriptions ----------------

const FieldInfo* TypeDescription::FindField(std::string_view name) const {
    // The index holds positions rather than pointers, because fields_ may move its elements as it
    // grows. For the same reason a returned pointer is good only until the next AddField.
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : &fields_[it->second];
}

const MethodInfo* TypeDescription::FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

void TypeDescription::AddField(FieldInfo f) {
    // A duplicate is a mistake in the registering code, not in scene data, hence logic_error
    // instead of a scene file error.
    if (FindField(f.name)) throw std::logic_error("field \"" + f.name + "\" is declared twice");
    // This must come before the push: size() is then the position the new field will get, and the
    // name is still there to copy because `f` has not been moved from.
    fieldIndex_.emplace(f.name, fields_.size());
    fields_.push_back(std::move(f));
}

void TypeDescription::AddMethod(MethodInfo m) {
    if (FindMethod(m.name)) throw std::logic_error("operation \"" + m.name + "\" is declared twice");
    methods_.push_back(std::move(m));
}

// Only fields named in the data are written; the rest keep the values `self` already has. A
// failure partway leaves the earlier fields changed, so the object should not be used as if it had
// been read.
void TypeDescription::ReadFields(void* self, const Json& object, FieldReader& r) const {
    if (!object.is_object()) r.Fail("expected an object of fields, got " + detail::KindOf(object));
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The key is entered before the lookup so that an unknown field is reported under its own
        // name.
        r.Enter(it.key());
        const FieldInfo* f = FindField(it.key());
        if (!f) r.Fail("unknown field");
        f->read(self, it.value(), r);
        r.Leave();
    }
}

void TypeDescription::Remap(void* self, const CloneMap& map) const {
    // A field without a remap function is skipped.
    for (const auto& f : fields_)
        if (f.remap) f.remap(self, map);
}

void TypeDescription::CopyFields(void* to, const void* from) const {
    // Fields that have no copy function keep the value they have in `to`.
    for (const auto& f : fields_)
        if (f.copy) f.copy(to, from);
}

bool TypeDescription::SameFields(const void* a, const void* b) const {
    for (const auto& f : fields_)
        if (f.same && !f.same(a, b)) return false;
    return true;
}

bool TypeDescription::HasRemap() const {
    for (const auto& f : fields_)
        if (f.remap) return true;
    return false;
}

std::string TypeDescription::RunChecks(const void* self) const {
    // Checks run in the order they are stored and stop at the first problem, so one text comes
    // back at a time; an empty string means all passed.
    for (const auto& c : checks_) {
        std::string problem = c(self);
        if (!problem.empty()) return problem;
    }
    return {};
}

Component* ComponentType::prototype() const {
    // Built on the first request and kept, so later calls return the same instance. A type without
    // a `make` function yields null, which callers must expect.
    if (!prototype_ && make) prototype_ = make();
    return prototype_.get();
}

// ---------------- the registry ----------------

struct TypeRegistry::Tables {
    // The vectors own the descriptions and the maps only point to them. Holding each through a
    // unique_ptr keeps its address fixed while the vector grows. The maps with std::less<> can be
    // searched by string_view without building a string.
    std::vector<std::unique_ptr<ComponentType>> components;
    std::map<std::string, ComponentType*, std::less<>> componentsByName;
    std::unordered_map<std::type_index, ComponentType*> componentsByType;
    std::vector<std::unique_ptr<AssetType>> assets;
    std::map<std::string, AssetType*, std::less<>> assetsByName;
    std::unordered_map<std::type_index, AssetType*> assetsByType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, std::int64_t>>> enums;
};

TypeRegistry::TypeRegistry() : tables_(std::make_unique<Tables>()) {}
// Defined here because destroying the unique_ptr needs the complete Tables type.
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* registry = [] {
        auto* r = new TypeRegistry(); // lives for the whole program
        Component::referenceRemapper = &TypeRegistry::RemapComponent;
        // The registry is passed by reference because Instance() must not be called during this
        // step: the static is still being initialised, and entering its initialisation again is
        // undefined.
        RegisterCoreTypes(*r);
        return r;
    }();
    return *registry;
}

void TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
    auto byName = tables_->componentsByName.find(type->name);
    auto byType = tables_->componentsByType.find(type->type);
    // Name and C++ type must each be unique. Registering the same pair twice finds one entry
    // through both maps and is harmless; a known name with a new type, or the reverse, throws.
    if (byName != tables_->componentsByName.end() || byType != tables_->componentsByType.end()) {
        if (byName != tables_->componentsByName.end() && byType != tables_->componentsByType.end() &&
            byName->second == byType->second)
            return; // registered again: keep the first
        throw std::logic_error("component type \"" + type->name + "\" clashes with a registered type");
    }
    // LookUpOperation handles this name before it searches the components, so the operations of a
    // component called that could not be reached.
    if (type->name == "Object") throw std::logic_error("\"Object\" names the object itself in scene data");
    // The maps take their pointers before the move into the vector; afterwards `type` would be
    // null.
    tables_->componentsByName[type->name] = type.get();
    tables_->componentsByType[type->type] = type.get();
    tables_->components.push_back(std::move(type));
}

void TypeRegistry::AddAsset(std::unique_ptr<AssetType> type) {
    auto byName = tables_->assetsByName.find(type->name);
    auto byType = tables_->assetsByType.find(type->type);
    if (byName != tables_->assetsByName.end() || byType != tables_->assetsByType.end()) {
        // Same rule as for components: an exact repeat is ignored and the first registration
        // stays, while a partial match throws.
        if (byName != tables_->assetsByName.end() && byType != tables_->assetsByType.end() &&
            byName->second == byType->second)
            return;
        throw std::logic_error("asset type \"" + type->name + "\" clashes with a registered type");
    }
    tables_->assetsByName[type->name] = type.get();
    tables_->assetsByType[type->type] = type.get();
    tables_->assets.push_back(std::move(type));
}

void TypeRegistry::AddEnum(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> names) {
    // Unlike components and assets, an enum registered again replaces its earlier list of names.
    tables_->enums[type] = std::move(names);
}

std::vector<const ComponentType*> TypeRegistry::ComponentTypes() const {
    std::vector<const ComponentType*> out;
    // The result follows the order of registration.
    for (const auto& t : tables_->components) out.push_back(t.get());
    return out;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = tables_->componentsByName.find(name);
    return it == tables_->componentsByName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    auto it = tables_->componentsByType.find(type);
    return it == tables_->componentsByType.end() ? nullptr : it->second;
}

// typeid gives the object's actual class, so an unregistered class derived from a registered one
// is not found.
const ComponentType* TypeRegistry::TypeOf(const Component& c) const { return FindComponent(typeid(c)); }

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = tables_->assetsByName.find(name);
    return it == tables_->assetsByName.end() ? nullptr : it->second;
}

const AssetType* TypeRegistry::FindAsset(std::type_index type) const {
    auto it = tables_->assetsByType.find(type);
    return it == tables_->assetsByType.end() ? nullptr : it->second;
}

const std::vector<std::pair<std::string, std::int64_t>>* TypeRegistry::EnumNames(std::type_index type) const {
    auto it = tables_->enums.find(type);
    return it == tables_->enums.end() ? nullptr : &it->second;
}

// Operations of the object itself, named by the component type "Object".
static const TypeDescription& ObjectOperations() {
    // Built on first use and kept here, because the object is not a component and has no entry in
    // the registry's tables.
    static const TypeInfo<Object> ops = [] {
        TypeInfo<Object> t;
        t.Operation<bool>("SetActive", [](Object& o, bool v) { o.SetActive(v); });
        return t;
    }();
    return ops;
}

// On failure returns null and, if `why` is given, explains there. `typeOut` is written only for a
// component type that was found; for "Object" it is left alone, so a caller that reads it must set
// it to null beforehand.
static const MethodInfo* LookUpOperation(std::string_view component, std::string_view operation,
                                         const ComponentType** typeOut, std::string* why) {
    const TypeDescription* d = nullptr;
    if (component == "Object") {
        d = &ObjectOperations();
    } else {
        const auto* type = TypeRegistry::Instance().FindComponent(component);
        if (!type) {
            if (why) *why = "unknown component type " + QuoteForMessage(component);
            return nullptr;
        }
        if (typeOut) *typeOut = type;
        d = &type->description;
    }
    const MethodInfo* m = d->FindMethod(operation);
    if (!m && why) *why = "unknown operation " + QuoteForMessage(operation) + " of " + QuoteForMessage(component);
    return m;
}

const MethodInfo* TypeRegistry::FindOperation(std::string_view component, std::string_view operation,
                                              std::string* why) const {
    return LookUpOperation(component, operation, nullptr, why);
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const auto* c = FindComponent(type)) return c->name;
    if (const auto* a = FindAsset(type)) return a->name;
    int status = 0;
    // The demangler allocates its result with malloc and returns null on failure. The text is
    // therefore copied into `out` before the buffer is freed, and freeing null does nothing.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && readable) ? readable : type.name();
    std::free(readable);
    return out;
}

std::string Component::TypeName() const { return TypeRegistry::Instance().NameOf(typeid(*this)); }

std::string TypeRegistry::CheckCall(std::string_view component, std::string_view operation, ArgKind given) const {
    std::string why;
    const MethodInfo* m = LookUpOperation(component, operation, nullptr, &why);
    if (!m) return why;
    // An int is accepted where a float is wanted, but not the other way round. Whoever invokes the
    // operation after this check must pass the argument through Converted.
    bool ok = m->arg == given || (m->arg == ArgKind::Float && given == ArgKind::Int);
    if (!ok)
        return std::string(component) + "." + std::string(operation) + " takes " + ToString(m->arg) +
               " argument, not " + ToString(given);
    return {};
}

static Arg Converted(const MethodInfo& m, const Arg& arg) {
    // Moves the number to the slot a float operation reads: Int 3 becomes Float 3.0. Any other
    // argument passes unchanged, so the kinds must have been checked already.
    if (m.arg == ArgKind::Float && arg.kind == ArgKind::Int) return Arg::Float(static_cast<float>(arg.i));
    return arg;
}

bool TypeRegistry::Call(Object& target, std::string_view component, std::string_view operation, const Arg& arg) const {
    const ComponentType* type = nullptr;
    std::string why;
    const MethodInfo* m = LookUpOperation(component, operation, &type, &why);
    if (m) {
        why = CheckCall(component, operation, arg.kind);
        if (why.empty()) {
            // A null type after a successful lookup means the operation belongs to the object
            // itself, so no component is searched for.
            if (!type) {
                m->invoke(&target, Converted(*m, arg));
                return true;
            }
            for (std::size_t i = 0; i < target.components().size(); ++i) {
                Component* c = target.components()[i].get();
                // The first living component that casts to the type gets the call; further ones of
                // that type are not reached.
                if (c->IsAlive() && type->cast(c)) {
                    // The function returns straight after the invoke, so an operation that adds or
                    // removes components cannot upset this loop.
                    m->invoke(type->self(c), Converted(*m, arg));
                    return true;
                }
            }
            why = QuoteForMessage(target.name(), kPathChars) + " has no " + std::string(component);
        }
    }
    // Failures are logged and reported as false instead of thrown, which lets an event carry on
    // with its remaining calls.
    Log::Error("cannot call " + std::string(component) + "." + std::string(operation) + ": " + why);
    return false;
}

int TypeRegistry::CallOnObject(Object& target, std::string_view operation, const Arg& arg) const {
    std::vector<Ref<Component>> list;
    // References are gathered first because an operation may destroy components or change the
    // list. Those gone by their turn resolve to null and are skipped; ones added meanwhile are not
    // called.
    for (const auto& c : target.components()) list.emplace_back(c.get());
    int called = 0;
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c) continue;
        const ComponentType* type = TypeOf(*c);
        if (!type) continue;
        const MethodInfo* m = type->description.FindMethod(operation);
        if (!m) continue;
        // A component that has the operation but wants another kind of argument is logged and not
        // counted, and the others still get their call.
        if (!(m->arg == arg.kind || (m->arg == ArgKind::Float && arg.kind == ArgKind::Int))) {
            Log::Error("cannot call " + type->name + "." + std::string(operation) + " with " + ToString(arg.kind) +
                       " argument");
            continue;
        }
        m->invoke(type->self(c), Converted(*m, arg));
        ++called;
    }
    // Zero is returned without a message when no component has the operation, so a caller that
    // cares must check the count.
    return called;
}

std::unique_ptr<Component> TypeRegistry::Copy(const Component& c) const {
    // Null tells the caller that no field-by-field copy is possible, and it has to handle that
    // case.
    const ComponentType* type = TypeOf(c);
    // Transforms copy whole, by their copy constructor: their properties read the hierarchy.
    if (!type || !type->make || type->transform) return nullptr;
    auto copy = type->make();
    auto& source = const_cast<Component&>(c); // self() only converts the pointer
    // Only described fields carry over; anything else in the copy has the state `make` gave it.
    type->description.CopyFields(type->self(copy.get()), type->self(&source));
    return copy;
}

void TypeRegistry::RemapComponent(Component& c, const CloneMap& map) {
    const ComponentType* type = Instance().TypeOf(c);
    // Installed by Instance() as the hook Component uses. Components of unregistered types, or
    // with no field to remap, are left as they are.
    if (type && type->description.HasRemap()) type->description.Remap(type->self(&c), map);
}

} // namespace engine
