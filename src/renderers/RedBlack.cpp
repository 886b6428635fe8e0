#include "renderers/RedBlack.h"

#include "app/TrelEvent.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"

#include <QAbstractItemView>

namespace renderers {

RedBlack::RedBlack(QAbstractItemView* list) : LabelItemRenderer(list), _list(list) {
    connect(list, &QAbstractItemView::clicked, this, &RedBlack::handleClick);
}

QColor RedBlack::colorOf(const QString& label) {
    return Util::isRed(label) ? QColor(Qt::red) : QColor(Qt::black);
}

QColor RedBlack::textColor(const QModelIndex& index) const {
    return colorOf(index.data(Qt::DisplayRole).toString());
}

void RedBlack::handleClick(const QModelIndex& index) {
    const QString event = index.data(EventRole).toString();
    if (!_list || event.isEmpty()) return;
    TrelEvent action(TrelEvent::ACTION, event, index.data(ArgRole).toString());
    TrelEvent::dispatch(_list, action);
}

} // namespace renderers
