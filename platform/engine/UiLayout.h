#pragma once
// Horizontal and vertical layouts: the active children with rectangles are placed one after
// another in sibling order (left to right, or top to bottom), inside the padding, `spacing`
// apart, aligned on the other axis by `childAlignment`. Children keep their sizes; scale does
// not count. The frame rebuilds every active layout once, at the end of its late phase;
// RebuildNow brings a layout up to date at once.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(TypeInfo<Padding>& t);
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
    // Every layout in the subtree of `root`, innermost first.
    static void RebuildNow(RectTransform& root);
    // Every active layout of the current engine, innermost first.
    static void RebuildAllNow();

    void OnEnable() override;

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    LayoutGroup(const LayoutGroup&) = default;

private:
    bool horizontal_;
    bool registered_ = false;
};

class HorizontalLayout : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(true) {}
    HorizontalLayout(const HorizontalLayout&) = default;
    std::string_view TypeName() const override { return "HorizontalLayout"; }
};

class VerticalLayout : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(false) {}
    VerticalLayout(const VerticalLayout&) = default;
    std::string_view TypeName() const override { return "VerticalLayout"; }
};

} // namespace engine
