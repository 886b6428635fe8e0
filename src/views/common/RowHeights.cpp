#include "views/common/RowHeights.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <QStyleOptionViewItem>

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
    // Connected after the list: its own layout after a reset comes later and finds the first screen
    // measured.
    connect(list->model(), &QAbstractItemModel::modelReset, this, &RowHeights::restart);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &RowHeights::measureShown);
    list->viewport()->installEventFilter(this);
    _sinceLayout.start();
    restart();
}

QStyleOptionViewItem RowHeights::option() const {
    QStyleOptionViewItem option;
    option.initFrom(_list);
    option.font = _list->font();
    option.widget = _list;
    return option;
}

int RowHeights::height(int row) const {
    if (row < 0 || std::size_t(row) >= _heights.size() || _heights[std::size_t(row)] == 0) return _unmeasured;
    return _heights[std::size_t(row)];
}

void RowHeights::restart() {
    _width = _list->viewport()->width();
    _heights.assign(std::size_t(_list->model()->rowCount()), 0);
    _unmeasured = _measure(option(), QModelIndex());
    _next = 0;
    measureScreenFrom(0);
    if (!allMeasured()) _idle.start();
}

bool RowHeights::measureScreenFrom(int first) {
    const QStyleOptionViewItem look = option();
    const int screen = _list->viewport()->height();
    bool measured = false;
    int filled = 0;
    for (std::size_t row = std::size_t(std::max(first, 0)); row < _heights.size() && filled < screen; ++row) {
        if (_heights[row] == 0) {
            _heights[row] = _measure(look, _list->model()->index(int(row), 0));
            measured = true;
        }
        filled += _heights[row];
    }
    return measured;
}

void RowHeights::measureShown() {
    if (_layingOut) return;
    const QModelIndex top = _list->indexAt(QPoint(1, 1));
    if (top.isValid() && measureScreenFrom(top.row())) relayout();
}

void RowHeights::measureSome() {
    const QStyleOptionViewItem look = option();
    QElapsedTimer taken;
    taken.start();
    for (; _next < _heights.size() && taken.elapsed() < MEASURING_MS; ++_next)
        if (_heights[_next] == 0) _heights[_next] = _measure(look, _list->model()->index(int(_next), 0));
    if (allMeasured() || _sinceLayout.elapsed() >= LAYOUT_EVERY_MS) relayout();
    if (!allMeasured()) _idle.start();
}

void RowHeights::relayout() {
    _layingOut = true;
    const QModelIndex top = _list->indexAt(QPoint(1, 1));
    const int before = top.isValid() ? _list->visualRect(top).top() : 0;
    _list->doItemsLayout();
    if (top.isValid()) {
        QScrollBar* bar = _list->verticalScrollBar();
        bar->setValue(bar->value() + _list->visualRect(top).top() - before);
    }
    _sinceLayout.restart();
    _layingOut = false;
}

bool RowHeights::eventFilter(QObject* watched, QEvent* event) {
    // Lines break at the list's width: at a new one every row is measured again.
    if (event->type() == QEvent::Resize && _list->viewport()->width() != _width && !_layingOut) {
        restart();
        relayout();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace views
