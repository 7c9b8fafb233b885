#pragma once
// Layout groups place their active children (the ones with a RectTransform) in a row, a column or a
// grid inside the group's rectangle less its padding; children that are switched off leave no gap.
// They run in the layout pass, before the children are placed, and set each child's anchors to the
// group's top-left corner. Row and column: children keep their own size along an axis unless the group
// controls it; with force-expand the spare room is shared out (as size when controlled, as room around
// each child otherwise). childAlignment places what does not fill the group.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiText.h"

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(TypeBuilder<RectOffset>& t);
};

class LayoutGroup : public Component, public IUiRefresh {
public:
    NF_REGISTRY_BASE(LayoutGroup)
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    static void Describe(TypeBuilder<LayoutGroup>& t);

protected:
    std::vector<RectTransform*> Children() const;
    // Puts a child's top-left corner at `topLeft` (from the group's top-left, y down) with `size`.
    static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
    glm::vec2 Alignment() const;  // 0..1 across, 0..1 down
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    NF_REGISTRY_BASE(HorizontalOrVerticalLayoutGroup)
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    void Arrange(int mainAxis);  // 0: a row, 1: a column
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void OnUiRefresh() override { Arrange(0); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void OnUiRefresh() override { Arrange(1); }
};

// Cells of cellSize, filled left to right and top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void OnUiRefresh() override;
    static void Describe(TypeBuilder<GridLayoutGroup>& t);
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::array names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};
