#pragma once

#include <QStyledItemDelegate>

namespace views {

// The rows of the menu's lists: an icon at the left, a first line and, where the entry has one,
// a smaller grey second line under it. The icon comes from Qt::DecorationRole, the first line
// from Qt::DisplayRole and the second from MESSAGE_ROLE.
class IconItemRenderer : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int MESSAGE_ROLE = Qt::UserRole + 1;

    IconItemRenderer(QSize iconBox, int labelPixels, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QFont labelFont(const QStyleOptionViewItem& option) const;
    QFont messageFont(const QStyleOptionViewItem& option) const;

    QSize _iconBox;
    int _labelPixels;
};

// Rows of the main list: entry icon, label and the sign-in service's name.
class MenuInnerClass1 : public IconItemRenderer {
    Q_OBJECT
public:
    explicit MenuInnerClass1(QObject* parent = nullptr);
};

// Rows of the language list: flag and the language's own name.
class MenuInnerClass0 : public IconItemRenderer {
    Q_OBJECT
public:
    explicit MenuInnerClass0(QObject* parent = nullptr);
};

} // namespace views
