/*
 * Turns a JSON scene document into live engine objects and answers the engine's requests for
 * numbered scenes. A load runs in three steps that must keep their order: Parse builds a tree of
 * nodes and an id table over the document, Check reads every field without a target, and Create
 * makes the objects and runs the same field readers again with real targets. The last step happens
 * inside the engine's Build, so a fault found by the first two surfaces before any object is made.
 * Nodes hold pointers and views into the document, which must therefore outlive the load. The
 * field path and the current node, updated along the way, let any failure name its file, object
 * and field.
 */
#include "platform/engine/SceneFile.h"

#include <concepts>
#include <deque>
#include <map>
#include <set>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace fs = std::filesystem;

// ---------------- paths ----------------

std::string SceneFile::EscapeName(std::string_view name) {
    // Puts a backslash before each slash and backslash, so a name like "a/b" becomes "a\/b" and
    // survives being joined into a path. SplitPath undoes it.
    std::string out;
    for (char c : name) {
        if (c == '/' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Undoes EscapeName while splitting: the text a\/b/c gives the two names "a/b" and "c". Empty
// names are kept, so an empty path gives one empty name and a trailing slash adds one at the end.
// On false, `out` holds only the names finished before the bad escape.
bool SceneFile::SplitPath(std::string_view path, std::vector<std::string>& out) {
    out.clear();
    std::string part;
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '\\') {
            // A backslash must be followed by a slash or another backslash. The length is tested
            // first, so a backslash at the very end is refused without reading past the text.
            if (i + 1 == path.size() || (path[i + 1] != '/' && path[i + 1] != '\\')) return false;
            part += path[++i];
        } else if (c == '/') {
            out.push_back(std::move(part));
            // A moved-from string has an unspecified value, so it is emptied before the next name
            // is gathered.
            part.clear();
        } else {
            part += c;
        }
    }
    out.push_back(std::move(part));
    return true;
}

// Walks up the parents and puts each escaped name in front, so the root comes first. The result
// can be fed back to SplitPath, whatever slashes the names hold.
std::string SceneFile::PathOf(const Object& object) {
    std::string path = EscapeName(object.name());
    for (const Object* p = object.parent(); p; p = p->parent()) path = EscapeName(p->name()) + "/" + path;
    return path;
}

namespace {

struct Node;

// One entry of a "components" list. `fields` points into the document and is null when the entry
// has none; `made` stays null until CreateNode adds the component, and ApplyNode then writes the
// fields into it.
struct ComponentDecl {
    const ComponentType* type = nullptr;
    const Json* fields = nullptr;
    Component* made = nullptr;
};

// The keys of an object entry, found in one pass over it (null when absent).
struct NodeKeys {
    const Json *prefab = nullptr, *name = nullptr, *id = nullptr, *tag = nullptr, *active = nullptr,
               *persistent = nullptr, *transform = nullptr, *rect = nullptr, *position = nullptr,
               *fields = nullptr, *components = nullptr, *children = nullptr;
    // Only the fact is kept here; ParseNode goes over the entry a second time to find which key to
    // name in the message.
    bool unknown = false; // a key that is none of these

    explicit NodeKeys(const Json& j) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json* v = &it.value();
            if (k == "name") name = v;
            else if (k == "components") components = v;
            else if (k == "children") children = v;
            else if (k == "position") position = v;
            else if (k == "transform") transform = v;
            else if (k == "rect") rect = v;
            else if (k == "prefab") prefab = v;
            else if (k == "fields") fields = v;
            else if (k == "id") id = v;
            else if (k == "tag") tag = v;
            else if (k == "active") active = v;
            else if (k == "persistent") persistent = v;
            else unknown = true;
        }
    }
    // Lets a Node exist before its entry is known to be a JSON object.
    NodeKeys() = default;
};

// One object entry of the document. Nodes point at each other and are pointed at by the id table,
// so a node must keep its address for the whole load. A prefab copy has no component or child
// nodes of its own: what it contains is read from its template through shape() and typesNode().
struct Node {
    const Json* json = nullptr;
    NodeKeys keys;
    // A view into the document, or the template's name when a prefab copy gives none.
    std::string_view name; // in the document
    Node* parent = nullptr;
    int depth = 1; // a root is at depth 1
    std::vector<Node*> children;
    // Templates may not hold copies, so this leads to a node whose own `prefab` is null and the
    // chain is one step long.
    const Node* prefab = nullptr; // the template this node copies
    bool inTemplate = false;
    bool rect = false;
    std::vector<ComponentDecl> components;
    Object* object = nullptr;

    const std::vector<Node*>& shape() const { return prefab ? prefab->shape() : children; }
    const Node& typesNode() const { return prefab ? prefab->typesNode() : *this; }
    // The escaped path from the root, for messages.
    std::string path() const {
        std::string own = SceneFile::EscapeName(name);
        return parent ? parent->path() + "/" + own : own;
    }
};

// What a reference names: an object (and maybe one of its components).
struct Target {
    // For something inside a prefab copy this is the template's node, since the copy's inner
    // objects have no nodes. Its `object` is then the template's, not the copy's, which is why the
    // live object is carried separately below.
    const Node* node = nullptr; // describes the target's shape; null for "nothing"
    bool inScene = false;
    // Points into the node's component vector, so it may be taken only once that vector has
    // stopped growing.
    const ComponentDecl* component = nullptr; // set when the id named a component
    Object* object = nullptr;                 // while applying
};

// Holds the state of a single load. One set of readers serves both passes: while `applying_` is
// false they validate and hand out null, and while it is true they return live objects and write
// fields.
class Loader final : public FieldReader {
public:
    Loader(Engine& engine, std::string file, const AssetStore* assets)
        : engine_(engine), file_(std::move(file)), assets_(assets), registry_(TypeRegistry::Instance()),
          transformType_(registry_.FindComponent(typeid(Transform))),
          rectType_(registry_.FindComponent(typeid(RectTransform))) {}

    void Parse(const Json& doc);
    void Check();
    void Create();
    void DestroyTemplates();

    // ---- FieldReader ----
    bool applying() const override { return applying_; }
    // Joins the open path parts into a field name: "transform" and then "x" gives "transform.x",
    // while an index or a part that starts with a bracket is attached without a dot. The throw
    // leaves the open parts in place, which does no harm because the load ends there.
    void Raise(const std::string& reason) override {
        std::string field;
        for (const auto& p : path_) {
            if (p.isIndex) {
                field += detail::IndexPart(p.index);
                continue;
            }
            if (!field.empty() && !p.name.starts_with('[')) field += '.';
            field += p.name;
        }
        std::string object;
        if (current_) object = current_->inTemplate ? "template " + current_->path() : current_->path();
        throw SceneFileError(file_, object, field, reason);
    }
    // While checking, the reference is still fully resolved, so a bad one fails, but the result is
    // null because no object exists yet.
    Object* ReadObject(const Json& v) override {
        Target t = Resolve(v);
        return t.object;
    }
    Component* ReadComponent(const Json& v, Component* (*cast)(Component*), std::type_index wanted) override;
    void* ReadAsset(const Json& v, std::type_index type) override;
    void ReadBinding(const Json& v, EventBinding* out) override;
    // Only a view is stored, so the text must live until the matching Leave.
    void Enter(std::string_view part) override { path_.push_back({part, 0, false}); }
    void EnterIndex(std::size_t i) override { path_.push_back({{}, i, true}); }
    void Leave() override { path_.pop_back(); }

private:
    Node* ParseNode(const Json& j, Node* parent, bool inTemplate);
    void ParseComponents(Node& node, const Json& list);
    Target Resolve(const Json& v);
    Target ResolvePath(const Json& path, bool templates);
    const ComponentType* NamedType(const Json& v);
    bool HasComponent(const Node& node, Component* (*cast)(Component*)) const;
    // Whether a component of `type` passes `cast` (a type test, asked once per pair).
    bool IsA(const ComponentType* type, Component* (*cast)(Component*)) const;
    // The registered type of `c` when it has load checks, else nullptr (looked up once per type).
    const ComponentType* CheckedType(const Component& c);
    void CheckNode(Node& node);
    void ReadTransform(Node& node, Transform* t);
    void ReadOverrides(Node& node);
    void CreateNode(Node& node, Object* parent);
    void ApplyNode(Node& node);
    void RunChecks(Node& node);
    // The reason is a text, or a function that words it (only called on a failure).
    void MustBe(bool ok, std::string_view key, const char* reason) {
        if (!ok) FailAt(key, reason);
    }
    void MustBe(bool ok, std::string_view key, const std::string& reason) {
        if (!ok) FailAt(key, reason);
    }
    // The constraint keeps texts out of this overload. Without it, a non-const string such as
    // `why` in ReadBinding would match F&& better than the const reference and be called like a
    // function.
    template <std::invocable F>
    void MustBe(bool ok, std::string_view key, F&& reason) {
        if (!ok) FailAt(key, reason());
    }
    [[noreturn]] void FailAt(std::string_view key, const std::string& reason) {
        // Opened without a Leave, because Fail does not return.
        Enter(key);
        Fail(reason);
    }

    Engine& engine_;
    std::string file_;
    const AssetStore* assets_;
    const TypeRegistry& registry_;
    // A deque, because growing at the end leaves existing elements where they are. ParseNode holds
    // a reference to its node while its children are being added.
    std::deque<Node> nodes_;
    std::vector<Node*> templates_, roots_;
    // One namespace for objects and components, in templates and scene alike, so an id may occur
    // once in the whole file.
    std::map<std::string, Target, std::less<>> ids_;
    const ComponentType* transformType_;
    const ComponentType* rectType_;
    // Mutable because it only remembers answers for the const lookups IsA and HasComponent.
    mutable std::map<std::pair<const ComponentType*, Component* (*)(Component*)>, bool> isA_;
    std::map<const std::type_info*, const ComponentType*> checkedTypes_;
    std::vector<Object*> madeTemplates_;
    // The node that messages blame. Resolve also reads it to tell whether a reference is being
    // made from inside a template, so each pass must set it before reading a node's fields.
    const Node* current_ = nullptr;
    // The field path: names (views into the document or the registry) and list indexes.
    struct Part {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    std::vector<Part> path_;
    // Owned here because a path part is only a view and would otherwise point at a dead temporary
    // when Raise reads it.
    std::string checkedPart_; // a path part made for a failed check
    // Reused from call to call, so the names are valid only until the next ResolvePath.
    std::vector<std::string_view> parts_; // ResolvePath's names (no escapes)
    std::vector<std::string> unescaped_;  // ResolvePath's names when a path has escapes
    bool applying_ = false;
};

// ---------------- parsing ----------------

void Loader::Parse(const Json& doc) {
    if (!doc.is_object()) Fail("a scene file is an object with \"objects\" and \"templates\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        MustBe(it.key() == "objects" || it.key() == "templates", it.key(), "unknown key");
    // Templates come first whatever the order in the file, because a scene object's "prefab" is
    // resolved during parsing and must find its template already there.
    for (const char* key : {"templates", "objects"}) {
        if (!doc.contains(key)) continue;
        const Json& list = doc[key];
        MustBe(list.is_array(), key, "expected an array of objects");
        bool inTemplate = std::string_view(key) == "templates";
        for (const auto& j : list) (inTemplate ? templates_ : roots_).push_back(ParseNode(j, nullptr, inTemplate));
    }
}

Node* Loader::ParseNode(const Json& j, Node* parent, bool inTemplate) {
    // The reference stays valid through the recursion below, which adds more nodes to the same
    // deque.
    Node& node = nodes_.emplace_back();
    node.json = &j;
    node.parent = parent;
    node.inTemplate = inTemplate;
    node.depth = parent ? parent->depth + 1 : 1;
    const Node* outer = current_;
    // Until this entry has a name, faults are reported against its parent; for a root the object
    // part of the message stays empty.
    current_ = parent;
    // Every pass over the tree and the engine's own walks recurse by depth.
    if (node.depth > SceneFile::kMaxObjectDepth)
        Fail("children nested deeper than " + std::to_string(SceneFile::kMaxObjectDepth) + " levels");
    if (!j.is_object()) Fail("expected an object entry");
    node.keys = NodeKeys(j);
    const NodeKeys& k = node.keys;
    if (k.prefab) {
        MustBe(!inTemplate, "prefab", "a template cannot hold prefab copies");
        Enter("prefab");
        const Json& p = *k.prefab;
        // A bare string means a template path here, while Resolve would look it up among the scene
        // objects. The object forms go through Resolve, and a null or a scene target is then
        // refused.
        Target t = p.is_string() ? ResolvePath(p, true) : Resolve(p); // a plain path names a template
        if (!t.node || t.inScene) Fail("a prefab names a template");
        Leave();
        node.prefab = t.node;
        // The copy has a rect transform if its template has one, even when its own entry has no
        // "rect" key.
        node.rect = t.node->typesNode().rect;
    }
    if (k.name) {
        MustBe(k.name->is_string(), "name", "expected a string");
        node.name = k.name->get_ref<const std::string&>();
    } else if (node.prefab) {
        node.name = node.prefab->name;
    } else {
        Fail("an object needs a \"name\"");
    }
    current_ = &node;

    // A cheap test on the collected keys, so the sets below are searched only when something is
    // wrong. "fields" belongs to prefab copies alone, and "components" and "children" to plain
    // objects alone.
    if (k.unknown || (node.prefab && (k.components || k.children)) || (!node.prefab && k.fields)) {
        // Names the first key (in file order) that does not belong.
        static const std::set<std::string> plain{"name", "id", "tag", "active", "persistent", "transform", "rect",
                                                  "position", "components", "children"};
        static const std::set<std::string> copy{"name", "id", "tag", "active", "persistent", "transform", "rect",
                                                 "position", "prefab", "fields"};
        const auto& allowed = node.prefab ? copy : plain;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (allowed.count(it.key())) continue;
            if (node.prefab && (it.key() == "components" || it.key() == "children"))
                MustBe(false, it.key(), "a prefab copy takes its components and children from its template");
            MustBe(false, it.key(), "unknown key");
        }
    }
    if (k.id) {
        const Json& id = *k.id;
        MustBe(id.is_string() && !id.get_ref<const std::string&>().empty(), "id", "expected a non-empty string");
        const std::string& name = id.get_ref<const std::string&>();
        MustBe(!ids_.count(name), "id", [&] { return "duplicate id " + QuoteForMessage(name); });
        // The object is left null, as nothing exists yet; Resolve fills it in from the node while
        // applying.
        ids_[name] = Target{&node, !inTemplate, nullptr, nullptr};
    }
    if (k.tag) MustBe(k.tag->is_string(), "tag", "expected a string");
    if (k.active) MustBe(k.active->is_boolean(), "active", "expected a bool");
    if (k.persistent) {
        MustBe(k.persistent->is_boolean(), "persistent", "expected a bool");
        MustBe(!inTemplate, "persistent", "a template object cannot live for the whole run");
    }
    MustBe(!(k.transform && k.rect), "rect", "an object has a transform or a rect, not both");
    if (k.rect) {
        // A copy may adjust a rect transform that its template has, but cannot turn a plain
        // transform into one.
        MustBe(!node.prefab || node.rect, "rect", "the template has no rect transform");
        node.rect = true;
    }
    if (k.fields) MustBe(k.fields->is_object(), "fields", "expected an object of component types");
    if (k.components) ParseComponents(node, *k.components);
    if (k.children) {
        MustBe(k.children->is_array(), "children", "expected an array of objects");
        node.children.reserve(k.children->size());
        // The parent's name and depth are set before its children are parsed, as they need both
        // for messages and for the depth limit.
        for (const auto& c : *k.children) node.children.push_back(ParseNode(c, &node, inTemplate));
    }
    // Gives the blame back to the enclosing node, so a later fault there is not reported against
    // this child.
    current_ = outer;
    return &node;
}

// Two passes over the list: the first fills the node's component vector, the second registers the
// ids, which point into that vector.
void Loader::ParseComponents(Node& node, const Json& list) {
    MustBe(list.is_array(), "components", "expected an array of components");
    Enter("components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        EnterIndex(i);
        if (!c.is_object()) Fail("expected an object with \"type\"");
        for (auto it = c.begin(); it != c.end(); ++it)
            MustBe(it.key() == "type" || it.key() == "id" || it.key() == "fields", it.key(), "unknown key");
        MustBe(c.contains("type") && c["type"].is_string(), "type", "expected a component type name");
        const std::string& typeName = c["type"].get_ref<const std::string&>();
        const ComponentType* type = registry_.FindComponent(typeName);
        MustBe(type != nullptr, "type", [&] { return "unknown component type " + QuoteForMessage(typeName); });
        // Each object already has its transform, which is set through the object's own keys and
        // not listed as a component.
        MustBe(!type->transform, "type", "a transform is set with \"transform\" or \"rect\"");
        MustBe(type->add != nullptr, "type", [&] { return QuoteForMessage(typeName) + " cannot be added by scene data"; });
        if (c.contains("fields")) MustBe(c["fields"].is_object(), "fields", "expected an object of fields");
        node.components.push_back({type, c.contains("fields") ? &c["fields"] : nullptr, nullptr});
        Leave();
    }
    Leave();
    // Component ids after the list is complete (the vector no longer moves).
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        if (!c.contains("id")) continue;
        Enter("components");
        EnterIndex(i);
        const Json& id = c["id"];
        MustBe(id.is_string() && !id.get_ref<const std::string&>().empty(), "id", "expected a non-empty string");
        const std::string& name = id.get_ref<const std::string&>();
        MustBe(!ids_.count(name), "id", [&] { return "duplicate id " + QuoteForMessage(name); });
        ids_[name] = Target{&node, !node.inTemplate, &node.components[i], nullptr};
        Leave();
        Leave();
    }
}

// ---------------- references ----------------

Target Loader::ResolvePath(const Json& path, bool templates) {
    // Follows the names from the first root that matches, taking the first match at each level
    // when siblings share a name. It walks the nodes for the shape and, while applying, the live
    // objects alongside. Both are needed: below a prefab copy the nodes are the template's, and
    // only FindChild on the live object leads to the copy's own children.
    std::vector<std::string_view>& parts = parts_;
    parts.clear();
    if (path.is_string()) {
        const std::string& text = path.get_ref<const std::string&>();
        if (text.find('\\') == std::string::npos) {
            // No escapes: the names are pieces of the text.
            std::size_t start = 0;
            // For "Panel/Title" the slash is at 5, so "Panel" is stored and the search goes on
            // from 6; the rest, "Title", is added after the loop.
            for (std::size_t slash; (slash = text.find('/', start)) != std::string::npos; start = slash + 1)
                parts.push_back(std::string_view(text).substr(start, slash - start));
            parts.push_back(std::string_view(text).substr(start));
        } else {
            // Split into a member, not a local, since `parts` keeps views of these strings after
            // this block ends.
            if (!SceneFile::SplitPath(text, unescaped_))
                Fail("bad escape in path " + QuoteForMessage(path.get<std::string>()) + " (use \\/ and \\\\)");
            for (const auto& p : unescaped_) parts.push_back(p);
        }
    } else if (path.is_array() && !path.empty()) {
        // Names in an array are taken literally, so a slash in one needs no escape.
        for (const auto& p : path) {
            if (!p.is_string()) Fail("a path array holds names");
            parts.push_back(p.get_ref<const std::string&>());
        }
    } else {
        Fail("expected a path");
    }
    // The escaped path walked up to part `last`, for messages.
    auto walked = [&](std::size_t last) {
        std::string out = SceneFile::EscapeName(parts[0]);
        for (std::size_t i = 1; i <= last; ++i) out += "/" + SceneFile::EscapeName(parts[i]);
        return out;
    };
    const char* kind = templates ? "template" : "object";
    const auto& roots = templates ? templates_ : roots_;
    const Node* node = nullptr;
    for (const Node* r : roots)
        if (r->name == parts[0]) {
            node = r;
            break;
        }
    if (!node) Fail(std::string("no ") + kind + " " + QuoteForMessage(walked(0)));
    // Stays null during parsing and checking, which turns off the object half of the walk.
    Object* object = applying_ ? node->object : nullptr;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const Node* next = nullptr;
        for (const Node* c : node->shape())
            if (c->name == parts[i]) {
                next = c;
                break;
            }
        if (!next) Fail(std::string("no ") + kind + " " + QuoteForMessage(walked(i)));
        node = next;
        if (object) object = object->FindChild(parts[i]);
    }
    // The nodes promised an object that the live tree does not have, so the reference fails
    // instead of quietly becoming null.
    if (applying_ && !object) Fail(QuoteForMessage(walked(parts.size() - 1)) + " is missing");
    return Target{node, !templates, nullptr, object};
}

// Turns any form of reference into a target. Null gives an empty target with a null node, which
// callers must test for or rule out beforehand; a bare string is a path among the scene objects.
Target Loader::Resolve(const Json& v) {
    Target t;
    if (v.is_null()) return t;
    if (v.is_string()) {
        t = ResolvePath(v, false);
    } else if (v.is_object()) {
        int forms = 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const auto& k = it.key();
            if (k == "id" || k == "path" || k == "template")
                ++forms;
            else if (k != "component")
                Fail("unknown key " + QuoteForMessage(k) + " in a reference");
        }
        // {"id": "a", "path": "b"} counts two forms and {"component": "X"} none; both are refused,
        // so a reference is never ambiguous.
        if (forms != 1) Fail("a reference has one of \"id\", \"path\" or \"template\"");
        if (v.contains("id")) {
            const Json& id = v["id"];
            if (!id.is_string()) Fail("expected an id string");
            auto it = ids_.find(id.get_ref<const std::string&>());
            if (it == ids_.end()) Fail("no object or component with id " + QuoteForMessage(id.get<std::string>()));
            t = it->second;
            // The table entry was stored before any object existed, so the object is looked up
            // now, through the component when the id named one.
            if (applying_) t.object = t.component ? &t.component->made->object() : t.node->object;
        } else {
            t = ResolvePath(v.contains("path") ? v["path"] : v["template"], v.contains("template"));
        }
    } else {
        Fail("expected a reference: a path, {\"id\": ...}, {\"path\": ...} or {\"template\": ...}");
    }
    // A bare string or a "path" always means the scene, so inside a template even its own objects
    // must be named by "id" or "template". An empty target is not in the scene and passes.
    if (current_ && current_->inTemplate && t.inScene) Fail("a template cannot refer to scene objects");
    return t;
}

const ComponentType* Loader::NamedType(const Json& v) {
    if (!v.is_object() || !v.contains("component")) return nullptr;
    const Json& n = v["component"];
    if (!n.is_string()) Fail("expected a component type name");
    const ComponentType* type = registry_.FindComponent(n.get_ref<const std::string&>());
    if (!type) Fail("unknown component type " + QuoteForMessage(n.get<std::string>()));
    return type;
}

bool Loader::IsA(const ComponentType* type, Component* (*cast)(Component*)) const {
    auto [it, fresh] = isA_.try_emplace({type, cast}, false);
    // The cast is tried on the type's prototype, so the question can be answered while checking,
    // when no component of the scene exists.
    if (fresh) it->second = cast(type->prototype()) != nullptr;
    return it->second;
}

// Answers from the declarations, for a copy those of its template. The transform is tested on its
// own because it is never in a component list.
bool Loader::HasComponent(const Node& node, Component* (*cast)(Component*)) const {
    const Node& shape = node.typesNode();
    const ComponentType* t = shape.rect ? rectType_ : transformType_;
    if (t && IsA(t, cast)) return true;
    for (const auto& c : shape.components)
        if (IsA(c.type, cast)) return true;
    return false;
}

// An id that names a component gives exactly that one. Otherwise the object's first component that
// fits is taken, narrowed by the "component" key when there is one. All type questions are settled
// from the declarations, so a mismatch already fails in Check.
Component* Loader::ReadComponent(const Json& v, Component* (*cast)(Component*), std::type_index wanted) {
    const ComponentType* named = NamedType(v);
    Target t = Resolve(v);
    if (!t.node) return nullptr;
    auto wantedName = [&] { return registry_.NameOf(wanted); };
    if (named && !IsA(named, cast)) Fail(named->name + " is not a " + wantedName());
    if (t.component) {
        if (!IsA(t.component->type, cast))
            Fail("the component is a " + t.component->type->name + ", not a " + wantedName());
        return applying_ ? t.component->made : nullptr;
    }
    auto* test = named ? named->cast : cast;
    if (!HasComponent(*t.node, test))
        Fail(QuoteForMessage(t.node->path(), kPathChars) + " has no " + (named ? named->name : wantedName()));
    if (!applying_) return nullptr;
    // Both tests are needed: `test` picks the named type and `cast` makes sure the result is what
    // the field can hold. Without a name they are the same function.
    for (const auto& c : t.object->components())
        if (test(c.get()) && cast(c.get())) return c.get();
    Fail(QuoteForMessage(t.node->path(), kPathChars) + " has no " + wantedName());
}

// The name is looked up in both passes, so a missing asset fails before anything is created, but
// the pointer is handed out only while applying. With no asset store a null reference still passes
// and a named one fails.
void* Loader::ReadAsset(const Json& v, std::type_index type) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) Fail("expected an asset name");
    if (!assets_) Fail("no data assets are loaded");
    void* p = assets_->FindRaw(type, v.get_ref<const std::string&>());
    if (!p) Fail("no " + registry_.NameOf(type) + " asset named " + QuoteForMessage(v.get<std::string>()));
    return applying_ ? p : nullptr;
}

void Loader::ReadBinding(const Json& v, EventBinding* out) {
    // Emptied first, so the list in the data replaces the earlier calls and a null leaves none.
    // `out` is null while checking.
    if (out) *out = EventBinding();
    if (v.is_null()) return;
    if (!v.is_array()) Fail("expected an array of calls");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& c = v[i];
        EnterIndex(i);
        if (!c.is_object()) Fail("expected a call: {\"target\", \"component\", \"operation\", \"argument\"}");
        for (auto it = c.begin(); it != c.end(); ++it)
            MustBe(it.key() == "target" || it.key() == "component" || it.key() == "operation" || it.key() == "argument",
                   it.key(), "unknown key");
        // Null is refused here because the target's node is dereferenced below without a test.
        MustBe(c.contains("target") && !c["target"].is_null(), "target", "a call needs a target object");
        Enter("target");
        Target t = Resolve(c["target"]);
        Leave();
        MustBe(c.contains("component") && c["component"].is_string(), "component", "expected a component type name");
        MustBe(c.contains("operation") && c["operation"].is_string(), "operation", "expected an operation name");
        const std::string& component = c["component"].get_ref<const std::string&>();
        const std::string& operation = c["operation"].get_ref<const std::string&>();
        // "Object" stands for the operations of the object itself, so there is no component to
        // look for.
        if (component != "Object") {
            const ComponentType* type = registry_.FindComponent(component);
            MustBe(type != nullptr, "component", [&] { return "unknown component type " + QuoteForMessage(component); });
            MustBe(HasComponent(*t.node, type->cast), "component",
                   [&] { return QuoteForMessage(t.node->path(), kPathChars) + " has no " + component; });
        }
        std::string why;
        const MethodInfo* m = registry_.FindOperation(component, operation, &why);
        MustBe(m != nullptr, "operation", why);
        Arg arg;
        // An argument written as null counts as not given, so it is accepted for an operation that
        // takes none and refused for one that needs one.
        bool given = c.contains("argument") && !c["argument"].is_null();
        if (m->arg == ArgKind::None) {
            MustBe(!given, "argument", [&] { return component + "." + operation + " takes no argument"; });
        } else {
            MustBe(given, "argument",
                   [&] { return component + "." + operation + " needs " + ToString(m->arg) + " argument"; });
            Enter("argument");
            const Json& a = c["argument"];
            arg.kind = m->arg;
            // The operation's declared kind decides how the value is read, not the JSON type, so a
            // value of the wrong kind fails with the path of this argument.
            switch (m->arg) {
            case ArgKind::Bool: detail::ReadBool(a, &arg.b, *this); break;
            case ArgKind::Int: detail::ReadInt(a, &arg.i, *this); break;
            case ArgKind::Float: detail::ReadFloat(a, &arg.f, *this); break;
            case ArgKind::String: detail::ReadString(a, &arg.s, *this); break;
            case ArgKind::Object: arg.o.Reset(ReadObject(a)); break;
            case ArgKind::None: break;
            }
            Leave();
        }
        if (out) out->AddCall({Ref<Object>(t.object), component, operation, arg});
        Leave();
    }
}

// ---------------- checking and applying ----------------

void Loader::ReadTransform(Node& node, Transform* t) {
    // With a null `t` the values are only validated. "position" is applied last and so has the
    // final word on the local position.
    const NodeKeys& k = node.keys;
    if (k.transform) {
        const ComponentType* plain = transformType_;
        Enter("transform");
        plain->description.ReadFields(t ? plain->self(t) : nullptr, *k.transform, *this);
        Leave();
    }
    if (k.rect) {
        const ComponentType* rect = rectType_;
        Enter("rect");
        // Here `t` must already be a rect transform; CreateNode calls MakeRect before it comes
        // this far.
        rect->description.ReadFields(t ? rect->self(t) : nullptr, *k.rect, *this);
        Leave();
    }
    if (k.position) {
        Enter("position");
        Vec3 p;
        detail::ReadVec3(*k.position, &p, *this);
        if (t) t->SetLocalPosition(p);
        Leave();
    }
}

void Loader::ReadOverrides(Node& node) {
    // Each key is a component type name. Its fields are written into the first component of the
    // copy that passes that type's cast, so with two components of one type only the first is
    // changed.
    if (!node.keys.fields) return;
    const Json& all = *node.keys.fields;
    for (auto it = all.begin(); it != all.end(); ++it) {
        Enter(it.key());
        const ComponentType* type = registry_.FindComponent(it.key());
        if (!type) Fail("unknown component type " + QuoteForMessage(it.key()));
        if (!HasComponent(node, type->cast)) Fail("the template has no " + it.key());
        void* self = nullptr;
        if (applying_)
            for (const auto& c : node.object->components())
                if (type->cast(c.get())) {
                    self = type->self(c.get());
                    break;
                }
        type->description.ReadFields(self, it.value(), *this);
        Leave();
    }
}

// A dry run over the same readers that later apply the fields, so a wrong value, reference or
// asset name is found without touching the engine.
void Loader::CheckNode(Node& node) {
    current_ = &node;
    ReadTransform(node, nullptr);
    for (auto& c : node.components) {
        if (!c.fields) continue;
        Enter(c.type->name);
        c.type->description.ReadFields(nullptr, *c.fields, *this);
        Leave();
    }
    ReadOverrides(node);
    for (Node* child : node.children) CheckNode(*child);
}

// Runs after the whole document is parsed, so a field may refer to an object or id that comes
// later in the file.
void Loader::Check() {
    applying_ = false;
    for (Node* n : templates_) CheckNode(*n);
    for (Node* n : roots_) CheckNode(*n);
    current_ = nullptr;
}

void Loader::CreateNode(Node& node, Object* parent) {
    Object* o;
    if (node.prefab) {
        // Instantiate copies the live template, children and fields included, so the template must
        // have been created and applied before. The loops over components and children below then
        // find nothing to do for a copy.
        o = engine_.Instantiate(*node.prefab->object, parent);
        o->SetName(std::string(node.name));
    } else if (node.inTemplate && !parent) {
        o = engine_.CreateTemplate(std::string(node.name));
        // Only the template's root is noted; DestroyTemplates works from these roots.
        madeTemplates_.push_back(o);
    } else {
        o = engine_.CreateObject(std::string(node.name), parent);
    }
    node.object = o;
    const NodeKeys& k = node.keys;
    if (k.tag) o->SetTag(k.tag->get_ref<const std::string&>());
    if (k.active) o->SetActive(k.active->get<bool>());
    // Done before the transform is fetched two steps below, so the reference passed on is to the
    // rect transform.
    if (node.rect) o->MakeRect();
    current_ = &node;
    ReadTransform(node, &o->transform());
    // Components are added here without their fields. The fields wait for ApplyNode, when every
    // component they may refer to has been made.
    for (auto& c : node.components) c.made = c.type->add(*o);
    for (Node* child : node.children) CreateNode(*child, o);
    if (k.persistent && k.persistent->get<bool>()) engine_.KeepAlive(o);
}

// Runs when all nodes of its group exist, so two components can refer to each other whichever
// comes first. A copy has no component list of its own and gets its values from ReadOverrides.
void Loader::ApplyNode(Node& node) {
    current_ = &node;
    for (auto& c : node.components) {
        if (!c.fields) continue;
        Enter(c.type->name);
        c.type->description.ReadFields(c.type->self(c.made), *c.fields, *this);
        Leave();
    }
    ReadOverrides(node);
    for (Node* child : node.children) ApplyNode(*child);
}

const ComponentType* Loader::CheckedType(const Component& c) {
    // A null answer is stored too, so a type without checks is also looked up only once.
    auto [it, fresh] = checkedTypes_.try_emplace(&typeid(c), nullptr);
    if (fresh) {
        const ComponentType* type = registry_.TypeOf(c);
        if (type && !type->description.checks().empty()) it->second = type;
    }
    return it->second;
}

void Loader::RunChecks(Node& node) {
    current_ = &node;
    auto check = [&](Object& o) {
        // Goes over the live components, so those that came with the object or from a template are
        // checked along with the ones listed in the document.
        for (const auto& c : o.components()) {
            const ComponentType* type = CheckedType(*c);
            if (!type) continue;
            std::string problem = type->description.RunChecks(type->self(c.get()));
            if (problem.empty()) continue;
            Enter(type->name);
            if (&o != node.object) {
                // An object inside a copy has no node to blame, so the message names the copy and
                // this part adds the inner object's path, as in "Copy/Inner: Type".
                checkedPart_ = SceneFile::PathOf(o) + ": " + type->name;
                path_.back().name = checkedPart_;
            }
            Fail(problem);
        }
    };
    if (node.prefab) {
        node.object->Visit(check); // the copy's own subtree
        return;
    }
    check(*node.object);
    // Not a Visit of the subtree as above, because each child has its own node and a fault should
    // be reported against that one.
    for (Node* child : node.children) RunChecks(*child);
}

void Loader::Create() {
    applying_ = true;
    // Templates are complete before any copy is made of them.
    for (Node* n : templates_) CreateNode(*n, nullptr);
    for (Node* n : templates_) ApplyNode(*n);
    // Two loops, not one: every root is created before any has its fields applied, so the first
    // root can refer to the last.
    for (Node* n : roots_) CreateNode(*n, nullptr);
    for (Node* n : roots_) ApplyNode(*n);
    // Checks wait until all fields in the file are set, since before that a component may still
    // hold only its defaults.
    for (Node* n : templates_) RunChecks(*n);
    for (Node* n : roots_) RunChecks(*n);
    current_ = nullptr;
}

// The cleanup after a failed Create. When the load succeeds, the templates stay alive. The list is
// emptied so that a second call does nothing.
void Loader::DestroyTemplates() {
    for (Object* t : madeTemplates_) engine_.Destroy(t);
    madeTemplates_.clear();
}

} // namespace

// ---------------- entry points ----------------

void SceneFile::Load(Engine& engine, std::string_view text, const std::string& fileName, const AssetStore* assets) {
    LoadDocument(engine, ParseDataText(text, fileName), fileName, assets);
}

void SceneFile::LoadDocument(Engine& engine, const Json& doc, const std::string& fileName, const AssetStore* assets) {
    // The loader keeps pointers into `doc` and is captured by reference in the callback below, so
    // both must stay alive until Build returns.
    Loader loader(engine, fileName, assets);
    try {
        loader.Parse(doc);
        loader.Check();
    } catch (...) {
        RethrowNamingFile(fileName);
    }
    // The creation callbacks (run by Build) are the game's: their faults are not the file's.
    engine.Build([&] {
        try {
            loader.Create();
        } catch (...) {
            // The templates made so far are removed before the error leaves the callback, so a
            // failed load does not leave them behind.
            loader.DestroyTemplates();
            RethrowNamingFile(fileName);
        }
    });
}

void SceneFile::LoadFile(Engine& engine, const fs::path& file, const AssetStore* assets) {
    Load(engine, ReadDataFile(file), file.string(), assets);
}

SceneFiles::SceneFiles(const fs::path& dataDir) : dataDir_(dataDir), assets_(dataDir) {}

SceneFiles::~SceneFiles() = default;

fs::path SceneFiles::FileFor(int scene) const {
    // Scene 3 is read from "scenes/scene3.json" under the data directory.
    return dataDir_ / "scenes" / ("scene" + std::to_string(scene) + ".json");
}

// A scene already loaded counts as present even if its file has since been removed, because
// LoadScene would use the kept document.
bool SceneFiles::Has(int scene) const { return documents_.count(scene) > 0 || fs::exists(FileFor(scene)); }

// Returns false only when there is neither a kept document nor a file; a file that is there but
// wrong throws instead. The document is read once and reused, so later changes to the file are not
// seen by this instance.
bool SceneFiles::LoadScene(int scene, Engine& engine) {
    fs::path file = FileFor(scene);
    auto it = documents_.find(scene);
    if (it == documents_.end()) {
        if (!fs::exists(file)) return false;
        // Only a file that parses is kept.
        auto doc = std::make_unique<const Json>(ParseDataFile(file));
        it = documents_.emplace(scene, std::move(doc)).first;
    }
    SceneFile::LoadDocument(engine, *it->second, file.string(), &assets_);
    return true;
}

std::shared_ptr<SceneFiles> SceneFiles::Install(Engine& engine, const fs::path& dataDir) {
    auto files = std::make_shared<SceneFiles>(dataDir);
    // Both callbacks hold a shared pointer, so the files and their assets live as long as the
    // engine keeps either one, even if the caller drops the returned pointer.
    engine.SetSceneResolver([files](int number, Engine& e) { return files->LoadScene(number, e); },
                            [files](int number) { return files->Has(number); });
    return files;
}

} // namespace engine
