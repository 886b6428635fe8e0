#pragma once

class QAbstractItemModel;
class QListView;
class QWidget;

namespace views {

// A list of the website's rows as the weekly top and the day's misère games show it: no frame, no
// selection or focus look (a tap opens the row's view), scrolled by pixels, and every row as high
// as the first, so that a list of thousands of rows is laid out without measuring each.
QListView* makeWebsiteList(QWidget* parent, QAbstractItemModel* model);

} // namespace views
