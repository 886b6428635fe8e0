#include "renderers/RedBlack.h"

#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"

#include <QAbstractItemView>
#include <QPainter>

namespace renderers {

RedBlack::RedBlack(QAbstractItemView* list) : QStyledItemDelegate(list), _list(list) {
    connect(list, &QAbstractItemView::clicked, this, &RedBlack::handleClick);
}

QColor RedBlack::colorOf(const QString& label) {
    return Util::isRed(label) ? QColor(Qt::red) : QColor(Qt::black);
}

QSize RedBlack::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row is sized by the typical entry, whatever it shows.
    const QFontMetrics metrics(option.font);
    const int height = std::max<int>(int(Trelvan::ROW_HEIGHT), metrics.height() + 2 * int(Trelvan::PADDING));
    return {metrics.horizontalAdvance(TYPICAL) + 4 * int(Trelvan::PADDING), height};
}

void RedBlack::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString label = index.data(Qt::DisplayRole).toString();
    // The list's own background and selection, without its text.
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(colorOf(label));
    painter->drawText(opt.rect, Qt::AlignCenter | Qt::TextSingleLine, label);
    painter->restore();
}

void RedBlack::handleClick(const QModelIndex& index) {
    const QString event = index.data(EventRole).toString();
    if (!_list || event.isEmpty()) return;
    TrelEvent action(TrelEvent::ACTION, event, index.data(ArgRole).toString());
    TrelEvent::dispatch(_list, action);
}

} // namespace renderers
