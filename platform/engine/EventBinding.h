#pragma once
// The calls that buttons, editor-wired events and clip events make by name: an operation and
// its constant argument, and the ordered list of such calls an event field holds.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ToString(ArgKind kind);

struct Arg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<Object> o;

    static Arg None() { return {}; }
    static Arg Bool(bool v) { Arg a; a.kind = ArgKind::Bool; a.b = v; return a; }
    static Arg Int(int v) { Arg a; a.kind = ArgKind::Int; a.i = v; return a; }
    static Arg Float(float v) { Arg a; a.kind = ArgKind::Float; a.f = v; return a; }
    static Arg String(std::string v) { Arg a; a.kind = ArgKind::String; a.s = std::move(v); return a; }
    static Arg ObjectRef(Object* v) { Arg a; a.kind = ArgKind::Object; a.o.Reset(v); return a; }
};

// An ordered list of calls wired by scene data (target object, component type, operation,
// constant argument) and listeners added by code. Invoke runs them all in order.
// The component type "Object" names the target object itself (operation "SetActive").
class EventBinding {
public:
    struct Call {
        Ref<Object> target;
        std::string component;
        std::string operation;
        Arg argument;
    };

    void AddCall(Call call);
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    // Removes the listeners added by code; the wired calls stay.
    void RemoveAllListeners();
    void Invoke() const;

    std::vector<Call> calls() const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Points wired targets inside a copied template at the copy.
    void RemapReferences(const CloneMap& map);
    // The wired calls of `other`; listeners added by code stay with their binding.
    void CopyCalls(const EventBinding& other);
    // Same wired calls, in the same order.
    bool SameCalls(const EventBinding& other) const;

private:
    struct Entry {
        Call call;
        std::function<void()> fn;
        int id = 0; // 0: a wired call
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

} // namespace engine
