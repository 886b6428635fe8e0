#include "renderers/RowStyle.h"

#include "app/Trelvan.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace renderers {

QFont RowStyle::font(const QFont& base) {
    QFont f = base;
    f.setFamily(Trelvan::embFontFamily());
    // Only a regular face is embedded: no face is made bold or italic from it.
    f.setBold(false);
    f.setItalic(false);
    return f;
}

QFont RowStyle::font(int pixelSize) {
    QFont f = font(QFont());
    f.setPixelSize(pixelSize);
    return f;
}

int RowStyle::rowWidth(const QStyleOptionViewItem& option) {
    if (const auto* list = qobject_cast<const QAbstractItemView*>(option.widget))
        return list->viewport()->width();
    return option.rect.width();
}

void RowStyle::drawBackground(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    const QRect row = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_Sunken)) painter->fillRect(row, pressed());
    const QAbstractItemModel* model = index.model();
    if (model && index.row() + 1 < model->rowCount(index.parent()))
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), rule());
}

} // namespace renderers
