#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>
#include <functional>
#include <vector>

class QListView;
class QModelIndex;
class QStyleOptionViewItem;

namespace views {

// The heights of a list's rows when each is as high as its texts, worked out as the player needs
// them. A list lays out rows of varied heights by asking every row for its height, and measuring
// thousands of long texts takes seconds (Qt's batched layout shows no row at all until its last
// batch). So a row is as high as measured once it is, and until then as high as the rows measured
// so far are on average: every row the list is about to show is measured before it is painted,
// whatever brings it into view (a scroll step, a flick, the thumb, a new width or height, a new
// model, rows inserted, removed or ordered anew), and the others a few milliseconds at a time once
// the list has painted what it shows, from the shown rows down and then from the top. The list is
// laid out again once every row is measured, and now and then on the way so that its scroll bar
// grows; the row at the top of the list keeps its place through every layout (a new width keeps
// the same part of it at the top). A new width measures every row again; a new model shows its
// first rows; rows inserted, removed or ordered anew measure every row again, the row at the top
// kept where it stood.
//
// A held thumb is followed as the player moves it: the scroll bar maps each move to a value by
// where the pointer holds the thumb and the range as it is then. So under a held thumb the list
// stays at the value the thumb gave it and only the rows it shows take their measured heights: the
// others keep the heights they were laid out with, the average is kept, and nothing is measured in
// idle time. The rest is laid out once the thumb is let go.
class RowHeights : public QObject {
    Q_OBJECT
public:
    // The height of the row at index as the list's delegate lays it out now; of a row with nothing
    // to measure for an invalid index.
    using Measure = std::function<int(const QStyleOptionViewItem& option, const QModelIndex& index)>;

    // For list, whose model is set; list's delegate answers its rows' sizes with height().
    RowHeights(QListView* list, Measure measure);

    // The height the list lays the row at a position of its model out with: as measured, from the
    // first layout after it was measured on, else the estimate.
    int height(int row) const;
    bool allMeasured() const { return _left == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row, where its top stands in the viewport and how high it was laid out (0: not laid out).
    struct Anchor {
        int row = 0;
        int top = 0;
        int height = 0;
    };

    // The list's own look for a row, as it gives it to its delegate.
    QStyleOptionViewItem option() const;
    // The row at the top of the viewport.
    Anchor topRow() const;
    // The row whose place is kept as the list scrolls: the first shown at its measured height.
    Anchor shownRow() const;
    // Measures the rows the list shows with anchor's row where it stands, lays the list out when any
    // of them changes its height (or always with force) and puts that row back where it stood.
    void show(Anchor anchor, bool force = false);
    // The row's measured height; 0 until it is measured, or for a row outside the list.
    int measuredHeight(int row) const;
    // Measures the row, unless it is; whether it was measured now. The list lays it out with the
    // estimate's height until it is laid out again.
    bool measure(int row, const QStyleOptionViewItem& look);
    // Measures a row the list shows, unless it is: whether the list must be laid out again for it
    // (measured now, or in idle time since the list was last laid out).
    bool measureShown(int row, const QStyleOptionViewItem& look);
    // Forgets every height; the measuring in idle time starts again at from.
    void forget(int from);
    void measureSome();
    // Lays the list out again with anchor's row where it stands; under a held thumb, at the value
    // the thumb gave it.
    void relayout(Anchor anchor);
    // The list shows other rows (a scroll), or at another size.
    void followScroll();
    void followResize();
    void followReset();
    // Rows are about to be inserted, removed or ordered anew, and have been.
    void keepTopRow();
    void followChange();

    QListView* _list;
    Measure _measure;
    // By position in the list's model: the measured height, 0 until measured.
    std::vector<int> _heights;
    // By position: measured in idle time since the list was last laid out, and laid out with the
    // estimate's height until it is laid out again or shown.
    std::vector<bool> _unlaid;
    // Rows not measured yet, and the sum of the heights of those that are.
    std::size_t _left = 0;
    qint64 _measuredSum = 0;
    // The height of an unmeasured row as the list is laid out now: the measured rows' average, kept
    // while the thumb is held so that the thumb keeps its scale.
    int _estimate = 0;
    // Where the measuring in idle time goes on: it wraps from the last row to the first.
    std::size_t _next = 0;
    int _width = -1;
    int _viewportHeight = -1;
    bool _layingOut = false;
    // Rows were measured in idle time since the list was last laid out.
    bool _stale = false;
    QTimer _idle;
    QElapsedTimer _sinceLayout;
    // The row at the top as the list was last laid out or scrolled; as it was before rows were
    // inserted, removed or ordered anew, and where it went.
    Anchor _top;
    Anchor _kept;
    QPersistentModelIndex _keptRow;
};

} // namespace views
