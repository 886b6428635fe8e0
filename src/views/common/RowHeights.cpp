#include "views/common/RowHeights.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace views {

namespace {
// Measuring in idle time takes this long at a time, and the list is laid out again on the way at
// most this often.
constexpr qint64 MEASURING_MS = 8;
constexpr qint64 LAYOUT_EVERY_MS = 250;
} // namespace

RowHeights::RowHeights(QListView* list, Measure measure)
    : QObject(list), _list(list), _measure(std::move(measure)) {
    _idle.setSingleShot(true);
    _idle.setInterval(0);
    connect(&_idle, &QTimer::timeout, this, &RowHeights::measureSome);
    // Connected after the list: its own handling of a reset or a change has run when the rows are
    // shown.
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::modelReset, this, &RowHeights::followReset);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &RowHeights::keepTopRow);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RowHeights::keepTopRow);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &RowHeights::keepTopRow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowHeights::followChange);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowHeights::followChange);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowHeights::followChange);
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &RowHeights::followScroll);
    // The thumb keeps its scale while it is held: what was measured meanwhile is laid out when it is
    // let go.
    connect(bar, &QScrollBar::sliderReleased, this, [this] {
        if (_stale) relayout(shownRow());
        if (!allMeasured()) _idle.start();
    });
    list->viewport()->installEventFilter(this);
    _sinceLayout.start();
    _width = list->viewport()->width();
    _viewportHeight = list->viewport()->height();
    forget(0);
}

QStyleOptionViewItem RowHeights::option() const {
    QStyleOptionViewItem option;
    option.initFrom(_list);
    option.font = _list->font();
    option.widget = _list;
    return option;
}

int RowHeights::height(int row) const {
    // A row measured in idle time keeps the height the list was laid out with until the list is
    // laid out for it: whatever lays the list out or asks for a row's place in the meantime (the
    // list itself after a new size) finds the rows where the player sees them.
    const int measured = measuredHeight(row);
    return measured == 0 || _unlaid[std::size_t(row)] ? _estimate : measured;
}

int RowHeights::measuredHeight(int row) const {
    return row < 0 || std::size_t(row) >= _heights.size() ? 0 : _heights[std::size_t(row)];
}

RowHeights::Anchor RowHeights::topRow() const {
    const QModelIndex top = _list->indexAt(QPoint(1, 0));
    if (!top.isValid()) return {};
    const QRect laid = _list->visualRect(top);
    return {top.row(), std::min(laid.top(), 0), laid.height()};
}

RowHeights::Anchor RowHeights::shownRow() const {
    // The first row shown that stands at its own height: what the player sees of it stays in place
    // while the rows around it are measured (after a step up, the rows scrolled into view above it).
    const int screen = _list->viewport()->height();
    for (QModelIndex index = _list->indexAt(QPoint(1, 0)); index.isValid();
         index = index.siblingAtRow(index.row() + 1)) {
        const QRect laid = _list->visualRect(index);
        if (laid.top() >= screen) break;
        if (laid.height() == measuredHeight(index.row())) return {index.row(), laid.top(), laid.height()};
    }
    // None: the top row, the same part of it at the top once it is measured.
    return topRow();
}

bool RowHeights::measure(int row, const QStyleOptionViewItem& look) {
    int& height = _heights[std::size_t(row)];
    if (height != 0) return false;
    height = std::max(1, _measure(look, _list->model()->index(row, 0)));
    --_left;
    _measuredSum += height;
    _unlaid[std::size_t(row)] = true;
    return true;
}

bool RowHeights::measureShown(int row, const QStyleOptionViewItem& look) {
    const bool measured = measure(row, look);
    const bool unlaid = _unlaid[std::size_t(row)];
    _unlaid[std::size_t(row)] = false;
    return measured || unlaid;
}

void RowHeights::forget(int from) {
    _heights.assign(std::size_t(_list->model()->rowCount()), 0);
    _unlaid.assign(_heights.size(), false);
    _left = _heights.size();
    _measuredSum = 0;
    _next = std::size_t(std::max(from, 0));
    // Until a row is measured, rows are as high as those measured before (at another width, or of
    // the same comments unfiltered), or as a row with nothing to measure.
    if (_estimate == 0) _estimate = _measure(option(), QModelIndex());
    _stale = false;
}

void RowHeights::show(Anchor at, bool force) {
    const int count = int(_heights.size());
    if (count == 0) {
        if (force) relayout({});
        return;
    }
    at.row = std::clamp(at.row, 0, count - 1);
    const QStyleOptionViewItem look = option();
    bool measured = measureShown(at.row, look);
    const int height = _heights[std::size_t(at.row)];
    // The same part of the row stays in place when its height changes (a new width breaks its lines
    // anew; a row flicked to before it was measured had the estimate's height). Under a held thumb
    // its top stays: the list stands where the thumb puts it.
    if (at.height > 0 && at.height != height && !_list->verticalScrollBar()->isSliderDown())
        at.top = int(qint64(at.top) * height / at.height);
    at.height = height;
    // The rows from above to below (not included) are measured and cover top to bottom: they grow
    // up and down until they cover the viewport. Where the list starts below the viewport's top or
    // ends above its bottom, the layout scrolls it back, which shows rows at the other end.
    const int screen = _list->viewport()->height();
    int above = at.row, below = at.row + 1;
    int top = at.top, bottom = at.top + height;
    for (bool grew = true; grew;) {
        grew = false;
        if (above > 0 && top > 0) {
            --above;
            measured |= measureShown(above, look);
            top -= _heights[std::size_t(above)];
            grew = true;
        }
        if (below < count && bottom < screen) {
            measured |= measureShown(below, look);
            bottom += _heights[std::size_t(below)];
            ++below;
            grew = true;
        }
        // Rows moved back into the viewport uncover rows at its other end: the growing goes on.
        if (above == 0 && top > 0) {
            bottom -= top;
            top = 0;
            grew |= below < count && bottom < screen;
        } else if (below == count && bottom < screen) {
            top += screen - bottom;
            bottom = screen;
            grew |= above > 0 && top > 0;
        }
    }
    if (measured || force) relayout(at);
}

void RowHeights::measureSome() {
    // Under a held thumb the list keeps its layout; the measuring goes on once the thumb is let go.
    if (_list->verticalScrollBar()->isSliderDown()) return;
    const QStyleOptionViewItem look = option();
    QElapsedTimer taken;
    taken.start();
    while (!allMeasured() && taken.elapsed() < MEASURING_MS) {
        if (_next >= _heights.size()) _next = 0;
        _stale |= measure(int(_next++), look);
    }
    if (_stale && (allMeasured() || _sinceLayout.elapsed() >= LAYOUT_EVERY_MS)) relayout(shownRow());
    if (!allMeasured()) _idle.start();
}

void RowHeights::relayout(Anchor at) {
    _layingOut = true;
    QScrollBar* bar = _list->verticalScrollBar();
    const int value = bar->value();
    if (bar->isSliderDown()) {
        // The scroll bar maps the next move of the thumb from its value: the list stays at it, and
        // only the rows shown change their heights (the others keep theirs).
        _list->doItemsLayout();
        bar->setValue(value);
    } else {
        const std::size_t measured = _heights.size() - _left;
        if (measured > 0) _estimate = int(_measuredSum / qint64(measured));
        std::fill(_unlaid.begin(), _unlaid.end(), false);
        _stale = false;
        _list->doItemsLayout();
        if (at.row < _list->model()->rowCount()) {
            const QModelIndex top = _list->model()->index(at.row, 0);
            bar->setValue(value + _list->visualRect(top).top() - at.top);
        }
    }
    _sinceLayout.restart();
    _layingOut = false;
    _top = topRow();
}

void RowHeights::followScroll() {
    // Between a new model and its heights (the list handles the reset first) nothing is measured.
    if (_layingOut || _heights.size() != std::size_t(_list->model()->rowCount())) return;
    // A held thumb puts the list where it stands: the rows from the top down are measured there.
    show(_list->verticalScrollBar()->isSliderDown() ? topRow() : shownRow());
    _top = topRow();
}

void RowHeights::followResize() {
    QWidget* viewport = _list->viewport();
    const bool newWidth = viewport->width() != _width;
    if (!newWidth && viewport->height() == _viewportHeight) return;
    // Where the list stands in the layout of the old size.
    const Anchor at = topRow();
    _viewportHeight = viewport->height();
    if (newWidth) {
        // Lines break at the list's width: at a new one every row is measured again, those shown
        // first and the others in idle time from there on.
        _width = viewport->width();
        forget(at.row);
    }
    show(at, newWidth);
}

void RowHeights::followReset() {
    // A new model (new comments, or a filter) shows its first rows.
    forget(0);
    show({}, true);
}

void RowHeights::keepTopRow() {
    // The list may have let go of its layout already (it does before rows are removed): the row at
    // the top as the list last stood.
    _kept = _top;
    _keptRow = _list->model()->index(_kept.row, 0);
}

void RowHeights::followChange() {
    // The row at the top stays where it stood: the same row wherever it went, or the row now at its
    // position when it went away. Its neighbours may be others: every row is measured again, those
    // shown first.
    Anchor at = _kept;
    if (_keptRow.isValid()) at.row = _keptRow.row();
    _keptRow = QPersistentModelIndex();
    forget(at.row);
    show(at, true);
}

bool RowHeights::eventFilter(QObject* watched, QEvent* event) {
    // The list is idle once it has painted what it shows: the rest is measured from the next turn of
    // the event loop on, so that no frame waits for it.
    if (event->type() == QEvent::Paint && !allMeasured() && !_idle.isActive())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!allMeasured()) _idle.start();
            },
            Qt::QueuedConnection);
    if (event->type() == QEvent::Resize) {
        if (_layingOut)
            // Showing or hiding the scroll bar while the list is laid out: measured once it is.
            QMetaObject::invokeMethod(this, &RowHeights::followResize, Qt::QueuedConnection);
        else
            followResize();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace views
