#pragma once
// Per-engine state of the presentation components and the frame work they need:
//  - animators advance with the tweens (Phase::Tweens), by game time;
//  - at the end of the late phase (Phase::LateFrame): layouts whose inputs changed are
//    rebuilt, trails sample their object's position, and renderers whose visibility in the
//    main camera changed tell the behaviours of their object (OnBecameVisible /
//    OnBecameInvisible). All three walk the engine's lists of their kind, not the hierarchy;
//  - the listener volume and the audio play log.
// Made on first use for an engine and gone with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

class Engine;
class Animator;
class LayoutGroup;
class SpriteRenderer;

// One sound started, as the play log keeps it.
struct AudioPlay {
    double time = 0;         // real time of the engine when it started
    std::string source;      // name of the source's object
    std::string clip;        // clip name
    bool oneShot = false;
    bool loop = false;
    float volume = 0;        // source volume times the one-shot scale
    float heardVolume = 0;   // volume times the listener volume at that moment (0: muted)
};

class PresentationSystem {
public:
    // The system of `engine`, made (and its frame work installed) on first use.
    static PresentationSystem& For(Engine& engine);
    // The system of the current engine, if there is one (renderers call this when made:
    // they have no engine callbacks of their own).
    static void ForCurrent();
    // The system of `engine` if one was made.
    static PresentationSystem* Find(const Engine& engine);
    ~PresentationSystem();
    PresentationSystem(const PresentationSystem&) = delete;
    PresentationSystem& operator=(const PresentationSystem&) = delete;

    void AddAnimator(Animator& animator);
    // Rebuilds every active layout, innermost first.
    void RebuildLayouts();

    // Whether the renderer was in the main camera's view at the last check.
    bool WasVisible(const Renderer& renderer) const;
    // Runs the visibility check now (tests; the frame runs it once per frame).
    void CheckVisibility();

    float listenerVolume = 1;
    std::vector<AudioPlay> audioLog;

private:
    explicit PresentationSystem(Engine& engine);
    static void Install(Engine& engine, const std::shared_ptr<PresentationSystem>& self);
    void AdvanceAnimators();
    void LateFrame();
    // The active layouts, innermost first.
    const std::vector<LayoutGroup*>& ActiveLayouts();
    void SampleTrails();

    // What the last check saw of a renderer, by its slot in the engine's renderer list. For a
    // sprite it keeps the bounds with what they were computed from (the transform's stamp, the
    // sprite's size and whether it draws) and tests them again only when that or the camera's
    // view changed.
    struct Seen {
        // What every frame reads first.
        const Renderer* raw = nullptr; // with its instance id: the slot still holds it
        std::int64_t id = 0;
        const SpriteRenderer* sprite = nullptr; // the renderer, when it is a sprite
        std::uint64_t viewTested = 0; // the view inView was tested against
        std::uint32_t stamp = 0;
        bool visible = false;
        bool known = false; // bounds, drawn, size and stamp hold
        bool drawn = false;
        bool inView = false; // drawn and the bounds overlap the view they were tested against
        Vec2 size;
        Rect bounds;
        Ref<Renderer> renderer;
        Ref<Object> object;
    };
    struct Change {
        Ref<Object> object;
        bool visible;
    };
    // Whether a shown renderer is in the view of number `viewNumber`.
    static bool InView(const Renderer& r, Seen& s, const Rect& view, std::uint64_t viewNumber);
    // Brings seen_[from..] in line with the renderer list after it was compacted.
    void Resync(const std::vector<Component*>& list, std::size_t from, std::vector<Change>& changes);

    Engine* engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Seen> seen_;
    Rect view_; // the main camera's view at the last check
    std::uint64_t viewNumber_ = 0; // counts the views seen
    std::vector<LayoutGroup*> layouts_;
};

} // namespace engine
