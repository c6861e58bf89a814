#pragma once
// Horizontal and vertical layouts: the active children with rectangles are placed one after
// another in sibling order (left to right, or top to bottom), inside the padding, `spacing`
// apart, aligned on the other axis by `childAlignment`. Children keep their sizes; scale does
// not count. At the end of its late phase the frame rebuilds every active layout whose inputs
// differ from what it last placed (its rectangle and settings; the placed children, their
// sizes, pivots and local positions, so a child moved by hand is put back); RebuildNow
// brings a layout up to date at once.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(TypeInfo<Padding>& t);
    bool operator==(const Padding&) const = default;
};

// Start: left / top; End: right / bottom.
enum class LayoutAlignment { Start, Center, End };

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    float spacing = 0;
    LayoutAlignment childAlignment = LayoutAlignment::Start;

    bool isHorizontal() const { return horizontal_; }
    // Places the children now.
    void Rebuild();
    // Places the children if anything they depend on changed since the last placing.
    void RebuildIfChanged();
    // Every layout in the subtree of `root`, innermost first.
    static void RebuildNow(RectTransform& root);
    // Every active layout of the current engine, innermost first.
    static void RebuildAllNow();
    // Deepest objects first, so an outer layout sees its children's final places.
    static void SortInnermostFirst(std::vector<LayoutGroup*>& list);

    void OnEnable() override;

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) { kinds_ |= kLayoutKind; }
    LayoutGroup(const LayoutGroup&) = default;

private:
    // What the last placing saw (after it placed).
    struct Placed {
        Rect rect;
        Vec2 pivot;
        Vec3 local;
        bool operator==(const Placed&) const = default;
    };
    struct Signature {
        bool valid = false;
        Rect area;
        Padding padding;
        float spacing = 0;
        LayoutAlignment alignment = LayoutAlignment::Start;
        std::vector<Placed> children;
    };
    void Place();
    bool Matches(const RectTransform& self) const;
    void Record(const RectTransform& self);

    bool horizontal_;
    NotCopied<Signature> placed_;
};

class HorizontalLayout : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(true) {}
    HorizontalLayout(const HorizontalLayout&) = default;
};

class VerticalLayout : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(false) {}
    VerticalLayout(const VerticalLayout&) = default;
};

} // namespace engine
