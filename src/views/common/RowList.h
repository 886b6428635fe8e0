#pragma once

class QAbstractItemModel;
class QListView;
class QWidget;

namespace views {

// A list of rows that open something when tapped, as the menu, the weekly top and the day's misère
// games show them: no frame, no selection or focus look, scrolled by pixels, and every row as high
// as the first, so that a list of thousands of rows is laid out without measuring each.
QListView* makeRowList(QWidget* parent, QAbstractItemModel* model);

} // namespace views
