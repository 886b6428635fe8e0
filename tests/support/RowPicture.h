#pragma once

#include <QAbstractItemView>
#include <QImage>
#include <QWidget>

// What window shows of the row of a list's entry index: that part of the window, painted as the
// window paints it.
inline QImage rowPicture(QWidget* window, const QAbstractItemView* list, const QModelIndex& index) {
    const QRect row = list->visualRect(index);
    return window->grab(QRect(list->viewport()->mapTo(window, row.topLeft()), row.size())).toImage();
}
