#include "renderers/MultiLine.h"

#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"

#include <QAbstractItemView>
#include <QPainter>

namespace renderers {

namespace {
constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// The text box of a row of the given width.
QRect textBox(const QRect& row) {
    const int p = int(Trelvan::PADDING);
    return row.adjusted(p, p, -p, -p);
}
} // namespace

std::optional<QColor> MultiLine::colorOf(const QString& id, const QString& label) {
    if (!IN_LOBBY) return Util::isRed(label) ? QColor(0xFF0000) : QColor(Qt::black);
    const QString code = id.isEmpty() ? QStringLiteral("DE") : id.left(2);
    const auto& colors = Util::COLORS();
    if (const auto it = colors.find(code); it != colors.end()) return *it;
    return std::nullopt;
}

QSize MultiLine::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The list gives its rows its viewport's width; the height follows from the wrapped text.
    int width = option.rect.width();
    if (const auto* list = qobject_cast<const QAbstractItemView*>(option.widget))
        width = list->viewport()->width();
    const QRect box = textBox(QRect(0, 0, std::max(width, 1), 1 << 20));
    const QRect text = QFontMetrics(option.font).boundingRect(box, kFlags, index.data().toString());
    const int p = int(Trelvan::PADDING);
    return {width, std::max<int>(int(Trelvan::ROW_HEIGHT), text.height() + 2 * p)};
}

void MultiLine::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString label = index.data(Qt::DisplayRole).toString();
    const QVariant color = index.data(Qt::ForegroundRole);
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(color.isValid() ? color.value<QColor>() : opt.palette.color(QPalette::Text));
    // Plain text: whatever the server wrote is shown as it is.
    painter->drawText(textBox(opt.rect), kFlags, label);
    painter->restore();
}

} // namespace renderers
