#pragma once
// A long scrolling list that makes only the cells in view: it asks its
// delegate for the number of cells, each cell's size and, as a cell comes
// into view, its view (which the delegate takes from GetCellView: a pooled
// cell of that template, or a new one). Cells scrolled out of view go back to
// their template's pool. Sits on an object with a ScrollRect whose content
// it sizes and fills.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

class ListCellView;
class RecyclingListView;
class ScrollRect;
class RectTransform;

class IRecyclingListDelegate {
public:
    virtual ~IRecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    virtual ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

enum class ListDirection { Vertical, Horizontal };

class RecyclingListView : public Behaviour {
public:
    ListDirection scrollDirection = ListDirection::Vertical;
    float spacing = 0;
    float paddingStart = 0;  // top or left
    float paddingEnd = 0;    // bottom or right
    // Called on every scroll: the list, the scroll rect's normalised position,
    // and the scroll position (units from the start).
    std::function<void(RecyclingListView&, Vector2, float)> scrollerScrolled;
    std::function<void(ListCellView*)> cellViewWillRecycle;

    // A delegate that is an engine object is dropped when it dies.
    void SetDelegate(IRecyclingListDelegate* d);
    IRecyclingListDelegate* Delegate() const;
    ScrollRect* scrollRect() const;
    RectTransform* content() const;

    // A cell from the template's pool, or made from the template (a path
    // registered with Templates). Null when the template is unknown.
    ListCellView* GetCellView(const std::string& templatePath);

    // Re-reads counts and sizes and rebuilds the visible cells, scrolled to
    // the given fraction (0: the first cell at the start, 1: the end).
    void ReloadData(float scrollPositionFactor = 0);
    void RefreshActiveCellViews();
    void JumpToDataIndex(int dataIndex);

    int NumberOfCells() const { return static_cast<int>(m_sizes.size()); }
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    // How far the list can scroll (content length minus view length).
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    int StartDataIndex() const { return m_start; }
    int EndDataIndex() const { return m_end; }
    std::vector<ListCellView*> ActiveCellViews() const;
    ListCellView* GetCellViewAtDataIndex(int dataIndex) const;
    int PooledCellCount(const std::string& templatePath) const;
    int CreatedCellCount() const { return m_created; }

    void Awake() override;
    void LateUpdate() override;

private:
    float ViewLength() const;
    void Layout();
    void UpdateVisible(bool force);
    void Recycle(ListCellView* cell);
    void PlaceCell(ListCellView* cell, int index);
    void OnScrolled(Vector2 normalized);

    IRecyclingListDelegate* m_delegate = nullptr;
    bool m_delegateOwned = false;
    std::weak_ptr<void> m_delegateLife;
    std::vector<float> m_sizes, m_offsets;
    std::map<int, Ref<ListCellView>> m_active;
    std::map<std::string, std::vector<Ref<ListCellView>>> m_pool;
    int m_start = -1, m_end = -1;
    int m_created = 0;
    float m_lastPosition = -1;
    float m_lastView = -1;
};

}  // namespace engine::ui
