/*
 * Arranges the children of a group by overwriting their anchors, size and anchored position; the
 * Transforms themselves are left to the layout pass that follows. Rows and columns share Arrange,
 * which takes the main axis as an index, while the grid computes its cells in its own OnUiRefresh.
 * Both collect children afresh on each run, measure the group's rectangle less padding, and hand
 * top-left corners with y down to Place, which converts them to anchored positions with y up.
 */
#include "platform/ui/UiLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/ui/UiRectTransform.h"

NF_REGISTER(RectOffset)
NF_REGISTER(LayoutGroup)
NF_REGISTER(HorizontalOrVerticalLayoutGroup)
NF_REGISTER(HorizontalLayoutGroup)
NF_REGISTER(VerticalLayoutGroup)
NF_REGISTER(GridLayoutGroup)

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Within(0, 10000);
}

// Keeps sibling order, which decides the order of placement. Only a child's own active flag
// counts, not that of its ancestors.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children())
        if (c->gameObject().activeSelf())
            if (auto* rt = c->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // anchoredPosition locates the pivot, not the corner, and y changes sign. Corner (10, 20) with
    // size (100, 40) and a centred pivot gives (60, -40).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -topLeft.y - (1 - child.pivot.y) * size.y};
}

glm::vec2 LayoutGroup::Alignment() const {
    int a = static_cast<int>(childAlignment);
    // Relies on the anchor values running left to right, then top to bottom, three to a row: value
    // 5 gives (1, 0.5), the right edge at middle height. The integer division picks the row.
    return {static_cast<float>(a % 3) / 2, static_cast<float>(a / 3) / 2};
}

// Works in "layout space": x right, y down from the group's top-left corner; axis 0 is x, 1 is y.
void HorizontalOrVerticalLayoutGroup::Arrange(int main) {
    auto* self = GetComponent<RectTransform>();
    auto children = Children();
    if (!self || children.empty()) return;
    // Reverses only the order of the children; alignment still refers to the same sides.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    int cross = 1 - main;
    UiRect r = self->rect();
    glm::vec2 start(padding.left, padding.top);
    glm::vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    glm::vec2 align = Alignment();

    auto n = static_cast<float>(children.size());
    float total = spacing * (n - 1);
    for (auto* c : children) total += c->sizeDelta[main];
    float spare = inner[main] - total;
    // Example: 300 units of room, two children of 100 and spacing 20 leave 80 spare, so each slot
    // grows by 40 and the slots start at 0 and 160 past the padding. With no spare room nothing
    // shrinks, and the children run past the far end.
    float grow = expand[main] && spare > 0 ? spare / n : 0;  // per child
    float pen = start[main] + (grow > 0 ? 0 : std::max(0.f, spare) * align[main]);
    for (auto* c : children) {
        glm::vec2 size = c->sizeDelta, at{0};
        float slot = size[main] + grow;
        if (control[main]) size[main] = slot;
        // An uncontrolled child keeps its size and is aligned within its grown slot; for a
        // controlled child the difference is zero.
        at[main] = pen + (slot - size[main]) * align[main];
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        // The remainder is not limited to zero here, so a centred child larger than the group
        // overhangs both sides equally.
        at[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
        Place(*c, at, size);
        pen += slot + spacing;
    }
}

void GridLayoutGroup::OnUiRefresh() {
    auto* self = GetComponent<RectTransform>();
    auto children = Children();
    if (!self || children.empty()) return;
    UiRect r = self->rect();
    glm::vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    int n = static_cast<int>(children.size());
    // Keeps the row-count division below from dividing by zero.
    int k = std::max(1, constraintCount);
    // A fixed row count rounds up: 7 children in 3 rows need 3 columns. The flexible case adds one
    // spacing because the last column has none after it: width 320, cells of 100 and spacing 10
    // give 330 / 110 = 3.
    int cols = constraint == Constraint::FixedColumnCount ? k
               : constraint == Constraint::FixedRowCount  ? (n + k - 1) / k
                                                          : static_cast<int>(std::floor((inner.x + spacing.x) / (cellSize.x + spacing.x)));
    // At least one column even when a cell is wider than the group, and no more than there are
    // children, so that empty columns do not distort the alignment.
    cols = std::clamp(cols, 1, n);
    int rows = (n + cols - 1) / cols;
    glm::vec2 block(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    // The block is aligned as a whole, so a part-filled last row still starts at its left edge. A
    // block too large for the group starts at the padding.
    glm::vec2 origin = glm::vec2(padding.left, padding.top) + glm::max(inner - block, glm::vec2(0)) * Alignment();
    for (int i = 0; i < n; ++i) {
        glm::vec2 cell(static_cast<float>(i % cols), static_cast<float>(i / cols));
        Place(*children[static_cast<std::size_t>(i)], origin + cell * (cellSize + spacing), cellSize);
    }
}
