#pragma once

// Whether a list whose rows are as high as their texts (the comments) shows every row at that
// height: the check of the comment suites and benchmarks after each step the player takes.
#include "renderers/IconRow.h"

#include <QListView>
#include <QString>
#include <QStyleOptionViewItem>

namespace shownrows {

// The first row the list shows that is not as high as its texts, or that does not start where the
// row above it ends (the list was laid out with another height for a row above it), as a message;
// empty when every shown row is as high as its texts, one under the other.
inline QString unmeasuredShownRow(const QListView* list) {
    const auto* delegate = qobject_cast<const renderers::IconRow*>(list->itemDelegate());
    if (!delegate) return QStringLiteral("the list has no row renderer");
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.widget = list;
    const int bottom = list->viewport()->height();
    QRect above;
    for (QModelIndex index = list->indexAt(QPoint(1, 0)); index.isValid();
         index = index.siblingAtRow(index.row() + 1)) {
        const QRect rect = list->visualRect(index);
        if (rect.top() >= bottom) break;
        if (above.isValid() && rect.top() != above.bottom() + 1)
            return QStringLiteral("row %1 starts at %2, the row above it ends at %3")
                .arg(index.row())
                .arg(rect.top())
                .arg(above.bottom());
        above = rect;
        const int measured = delegate->measure(option, index);
        if (rect.height() != measured)
            return QStringLiteral("row %1 at %2 is %3 px high, its texts %4 px")
                .arg(index.row())
                .arg(rect.top())
                .arg(rect.height())
                .arg(measured);
    }
    return {};
}

} // namespace shownrows
