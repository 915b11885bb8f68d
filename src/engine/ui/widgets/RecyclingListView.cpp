/*
 * Turns a scroll position into a range of data rows and keeps cells for those rows. ReloadData
 * asks the delegate for the count and sizes and stores them as running offsets, from which Layout
 * sizes the content. UpdateVisible searches the offsets for the rows in view, recycles cells
 * outside that range and asks the delegate for the missing ones. Scroll events, LateUpdate and
 * SetScrollPosition all lead to UpdateVisible, which returns early when neither position nor view
 * length has changed. Sizes are read only on a reload, so changed data needs another ReloadData.
 */
#include "engine/ui/widgets/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ListCellView.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace engine::ui {

void RecyclingListView::SetDelegate(IRecyclingListDelegate* d) {
    m_delegate = d;
    // Only a delegate that is also an Object has a life token to watch. Any other delegate must
    // outlive the list or be cleared with SetDelegate(nullptr).
    auto* obj = dynamic_cast<Object*>(d);
    m_delegateOwned = obj != nullptr;
    m_delegateLife = obj ? obj->LifeToken() : std::weak_ptr<void>{};
}

IRecyclingListDelegate* RecyclingListView::Delegate() const {
    // An empty weak_ptr also counts as expired, so the flag is what tells a plain delegate from an
    // engine object that has died.
    if (m_delegateOwned && m_delegateLife.expired()) return nullptr;
    return m_delegate;
}

ScrollRect* RecyclingListView::scrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingListView::content() const {
    ScrollRect* s = scrollRect();
    return s ? s->content.Get() : nullptr;
}

void RecyclingListView::Awake() {
    ScrollRect* s = scrollRect();
    if (!s) {
        Log::Warning("RecyclingListView '" + gameObject()->name + "' needs a ScrollRect");
        return;
    }
    bool v = scrollDirection == ListDirection::Vertical;
    s->horizontal = !v;
    s->vertical = v;
    s->onValueChanged.AddListener(this, [this](Vector2 n) { OnScrolled(n); });
}

float RecyclingListView::ViewLength() const {
    ScrollRect* s = scrollRect();
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!view) return 0;
    Vector2 size = view->size();
    return scrollDirection == ListDirection::Vertical ? size.y : size.x;
}

float RecyclingListView::ScrollSize() const {
    // Spacing lies between cells, not after the last. Three cells of 100 with spacing 10 and both
    // paddings 5 start at 5, 115 and 225, so the total is 225 + 100 + 5 = 330, and a view of 200
    // can scroll 130.
    float total = m_offsets.empty() ? paddingStart + paddingEnd : m_offsets.back() + m_sizes.back() + paddingEnd;
    return std::max(0.0f, total - ViewLength());
}

float RecyclingListView::ScrollPosition() const {
    RectTransform* c = content();
    if (!c) return 0;
    Vector2 p = c->anchoredPosition();
    // Content moves up (y grows) or left (x falls) as the list advances, so negating x makes both
    // directions count up from 0. An elastic pull can take the result below 0 or past ScrollSize.
    return scrollDirection == ListDirection::Vertical ? p.y : -p.x;
}

void RecyclingListView::SetScrollPosition(float position) {
    RectTransform* c = content();
    if (!c) return;
    position = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, ScrollSize());
    if (scrollDirection == ListDirection::Vertical) c->SetAnchoredPosition({c->anchoredPosition().x, position});
    else c->SetAnchoredPosition({-position, c->anchoredPosition().y});
    // Without this, leftover glide would carry the content away from the position just set.
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    UpdateVisible(false);
}

float RecyclingListView::NormalizedScrollPosition() const {
    float size = ScrollSize();
    return size > 0 ? Mathf::Clamp01(ScrollPosition() / size) : 0;
}

void RecyclingListView::Layout() {
    RectTransform* c = content();
    if (!c) return;
    float total = m_offsets.empty() ? paddingStart + paddingEnd : m_offsets.back() + m_sizes.back() + paddingEnd;
    Vector2 keep = c->anchoredPosition();
    if (scrollDirection == ListDirection::Vertical) {
        // Anchor and pivot sit on the start edge, so a new length grows the content towards its
        // end and anchoredPosition can be read directly as the scroll position. The other axis
        // stretches to the parent.
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, total};
        c->SetAnchoredPosition({0, keep.y});
    } else {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        c->sizeDelta = {total, 0};
        c->SetAnchoredPosition({keep.x, 0});
    }
}

ListCellView* RecyclingListView::GetCellView(const std::string& templatePath) {
    auto& pool = m_pool[templatePath];
    while (!pool.empty()) {
        ListCellView* cell = pool.back().Get();
        pool.pop_back();
        // Cells destroyed while pooled are dropped here. A reused cell is still inactive;
        // UpdateVisible activates it once it is placed.
        if (cell && !cell->IsDestroyRequested()) return cell;
    }
    RectTransform* c = content();
    GameObject* go = Templates::Instantiate(templatePath, c, false);
    if (!go) return nullptr;
    ListCellView* cell = go->GetComponent<ListCellView>();
    if (!cell) cell = go->AddComponent<ListCellView>();
    cell->cellIdentifier = templatePath;
    ++m_created;
    return cell;
}

void RecyclingListView::Recycle(ListCellView* cell) {
    if (!cell) return;
    // The callback runs first, while the cell still has its dataIndex and is still active.
    if (cellViewWillRecycle) cellViewWillRecycle(cell);
    cell->active = false;
    cell->dataIndex = -1;
    cell->gameObject()->SetActive(false);
    m_pool[cell->cellIdentifier].push_back(cell);
}

void RecyclingListView::PlaceCell(ListCellView* cell, int index) {
    RectTransform* rt = cell->rectTransform();
    RectTransform* c = content();
    if (!rt || !c) return;
    if (rt->parent() != c) rt->SetParent(c, false);
    if (scrollDirection == ListDirection::Vertical) {
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, m_sizes[index]};
        // Offsets count downwards from the top while y grows upwards, hence the minus sign.
        rt->SetAnchoredPosition({0, -m_offsets[index]});
    } else {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {m_sizes[index], 0};
        rt->SetAnchoredPosition({m_offsets[index], 0});
    }
}

void RecyclingListView::ReloadData(float factor) {
    for (auto& [i, ref] : m_active) Recycle(ref.Get());
    m_active.clear();
    m_sizes.clear();
    m_offsets.clear();
    m_start = m_end = -1;
    IRecyclingListDelegate* d = Delegate();
    int n = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    float at = paddingStart;
    for (int i = 0; i < n; ++i) {
        float size = d->GetCellViewSize(*this, i);
        // A bad size becomes 0, which keeps every later offset finite and stops the offsets from
        // running backwards.
        if (!std::isfinite(size) || size < 0) size = 0;
        m_offsets.push_back(at);
        m_sizes.push_back(size);
        at += size + (i + 1 < n ? spacing : 0);
    }
    Layout();
    float f = std::isfinite(factor) ? Mathf::Clamp01(factor) : 0;
    // SetScrollPosition clamps to 0 or more, so -1 can't match the new position and the early
    // return in UpdateVisible is not taken.
    m_lastPosition = -1;
    SetScrollPosition(f * ScrollSize());
    UpdateVisible(true);
}

void RecyclingListView::UpdateVisible(bool force) {
    float pos = ScrollPosition();
    float view = ViewLength();
    if (!force && pos == m_lastPosition && view == m_lastView) return;
    m_lastPosition = pos;
    m_lastView = view;
    int n = NumberOfCells();
    int first = -1, last = -1;
    if (n > 0) {
        // First cell whose end is past the top of the view, last whose start is before its bottom.
        auto it = std::upper_bound(m_offsets.begin(), m_offsets.end(), pos);
        // The search needs offsets in rising order, which a spacing of 0 or more ensures. With
        // offsets 0, 110, 220, 330, sizes of 100, position 105 and a view of 200, it lands on cell
        // 0; that cell ends at 100, so first moves to 1. Cell 2 starts before 305 and cell 3 does
        // not, so last is 2.
        first = std::max(0, static_cast<int>(it - m_offsets.begin()) - 1);
        while (first < n && m_offsets[first] + m_sizes[first] <= pos) ++first;
        last = first;
        while (last + 1 < n && m_offsets[last + 1] < pos + view) ++last;
        // Past the end of the last cell nothing is in view, and a range of -1 makes the loop below
        // recycle every active cell.
        if (first >= n) first = last = -1;
    }
    for (auto it = m_active.begin(); it != m_active.end();) {
        if (it->first < first || it->first > last || !it->second) {
            // Recycling comes before fetching, so a cell leaving the view can be reused in this
            // same pass. A destroyed cell arrives as null and just loses its entry, which lets its
            // row be fetched again.
            Recycle(it->second.Get());
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
    m_start = first;
    m_end = last;
    IRecyclingListDelegate* d = Delegate();
    if (first < 0 || !d) return;
    for (int i = first; i <= last; ++i) {
        // A row already shown keeps its cell, with no new placing or filling;
        // RefreshActiveCellViews is the way to update its contents.
        if (m_active.count(i)) continue;
        ListCellView* cell = d->GetCellView(*this, i, i);
        if (!cell) continue;
        cell->dataIndex = i;
        cell->cellIndex = i;
        cell->active = true;
        PlaceCell(cell, i);
        cell->gameObject()->SetActive(true);
        m_active[i] = cell;
    }
}

void RecyclingListView::RefreshActiveCellViews() {
    // RefreshCellView must not reload or scroll the list, as that can erase entries from the map
    // being walked.
    for (auto& [i, ref] : m_active)
        if (ListCellView* c = ref.Get()) c->RefreshCellView();
}

void RecyclingListView::JumpToDataIndex(int index) {
    if (index < 0 || index >= NumberOfCells()) return;
    // Taking off the padding puts row 0 at position 0. Rows near the end may stop short of the
    // view's start, because SetScrollPosition clamps.
    SetScrollPosition(m_offsets[index] - paddingStart);
}

std::vector<ListCellView*> RecyclingListView::ActiveCellViews() const {
    std::vector<ListCellView*> out;
    for (auto& [i, ref] : m_active)
        if (ListCellView* c = ref.Get()) out.push_back(c);
    return out;
}

ListCellView* RecyclingListView::GetCellViewAtDataIndex(int index) const {
    auto it = m_active.find(index);
    return it == m_active.end() ? nullptr : it->second.Get();
}

int RecyclingListView::PooledCellCount(const std::string& path) const {
    auto it = m_pool.find(path);
    if (it == m_pool.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Ref<ListCellView>& r) { return bool(r); }));
}

void RecyclingListView::OnScrolled(Vector2 normalized) {
    // Cells are updated first, so the callback sees the range that matches the new position.
    UpdateVisible(false);
    if (scrollerScrolled) scrollerScrolled(*this, normalized, ScrollPosition());
}

void RecyclingListView::LateUpdate() {
    // The scroll rect reports after its own LateUpdate; a position set from
    // code between frames is picked up here.
    UpdateVisible(false);
}

}  // namespace engine::ui
