#pragma once

#include <QElapsedTimer>
#include <QObject>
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
// batch). So a row is as high as measured once it is, and as high as a row with nothing to measure
// until then: the rows of the first screen are measured before the list is first laid out, the rows
// that scroll into view before they are painted, and the others from the top down, a few
// milliseconds at a time while the player does nothing. The list is laid out again once every row
// is measured, and now and then on the way so that its scroll bar grows; a row that changes height
// above the first row shown does not move what is shown. A new model or a new width measures
// again.
class RowHeights : public QObject {
    Q_OBJECT
public:
    // The height of the row at index as the list's delegate lays it out now; of a row with nothing
    // to measure for an invalid index.
    using Measure = std::function<int(const QStyleOptionViewItem& option, const QModelIndex& index)>;

    // For list, whose model is set; list's delegate answers its rows' sizes with height().
    RowHeights(QListView* list, Measure measure);

    // The height of the row at a position of the list's model.
    int height(int row) const;
    bool allMeasured() const { return _next >= _heights.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's own look for a row, as it gives it to its delegate.
    QStyleOptionViewItem option() const;
    // Forgets every height and measures the first screen.
    void restart();
    // Measures the rows from first down that are not measured yet, until they fill a screen;
    // whether any was.
    bool measureScreenFrom(int first);
    void measureShown();
    void measureSome();
    // Lays the list out again, keeping the first row shown where it stands.
    void relayout();

    QListView* _list;
    Measure _measure;
    // By position in the list's model: the measured height, 0 until measured.
    std::vector<int> _heights;
    int _unmeasured = 0;
    // The first row the measuring in idle time has not passed.
    std::size_t _next = 0;
    int _width = -1;
    bool _layingOut = false;
    QTimer _idle;
    QElapsedTimer _sinceLayout;
};

} // namespace views
