#include "renderers/MultiLine.h"

#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/RowStyle.h"

#include <QPainter>
#include <cmath>

namespace renderers {

std::optional<QColor> MultiLine::colorOf(const QString& id, const QString& label) {
    if (!IN_LOBBY) return Util::isRed(label) ? QColor(0xFF0000) : QColor(Qt::black);
    const QString code = id.isEmpty() ? QStringLiteral("DE") : id.left(2);
    const auto& colors = Util::COLORS();
    if (const auto it = colors.find(code); it != colors.end()) return *it;
    return std::nullopt;
}

ShownText MultiLine::shown(const QString& label) const {
    if (const ShownText* kept = _shown.object(label)) return *kept;
    const ShownText text(label, ShownText::Form::Whole);
    _shown.insert(label, new ShownText(text));
    return text;
}

QSize MultiLine::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = RowStyle::rowWidth(option);
    const qreal text =
        shown(index.data(Qt::DisplayRole).toString()).height(RowStyle::font(option.font), textWidth(width));
    const int height = std::clamp(int(std::ceil(text)) + 2 * RowStyle::PADDING_Y, int(Trelvan::ROW_HEIGHT),
                                  RowStyle::MAX_HEIGHT);
    return {width, height};
}

void MultiLine::drawLabel(QPainter* painter, const QRect& box, const QModelIndex& index) const {
    shown(index.data(Qt::DisplayRole).toString()).draw(painter, box, Qt::AlignVCenter);
}

} // namespace renderers
