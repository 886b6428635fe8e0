#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace renderers {

// Draws one entry of the bids list: its label centred, red when it holds a red card text, else
// black. A tap raises the entry's command with its argument through the list; an entry without
// a command raises nothing. Rows are at least Trelvan::ROW_HEIGHT high and as high as the typical
// entry, so short and empty lists keep the same row height.
class RedBlack : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The entry by which the list sizes its rows.
    static inline const QString TYPICAL = QStringLiteral("Ост.-мои");

    explicit RedBlack(QAbstractItemView* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The text colour of a label.
    static QColor colorOf(const QString& label);
    // A tap on a row (the list's clicked signal): raises the row's command through the list.
    void handleClick(const QModelIndex& index);

private:
    QPointer<QAbstractItemView> _list;
};

} // namespace renderers
