#include "renderers/TopInnerClass0.h"

#include "app/Trelvan.h"
#include "renderers/ItemRoles.h"
#include "renderers/RowStyle.h"
#include "website/documents/TopRow.h"

#include <QPainter>
#include <boost/json.hpp>

namespace json = boost::json;

namespace views {

using renderers::RowStyle;

namespace {
// The label's size before the application has chosen its size class.
constexpr int DEFAULT_LABEL_PIXELS = 18;
} // namespace

TopInnerClass0::TopInnerClass0(LabelFunction labelFunction, IconFunction iconFunction, Medals medals,
                               QObject* parent)
    : QStyledItemDelegate(parent), _labelFunction(std::move(labelFunction)),
      _iconFunction(std::move(iconFunction)), _medals(std::move(medals)) {}

QIcon TopInnerClass0::decoration(const json::value& row) const {
    switch (website::TopRow::medal(row)) {
    case website::TopRow::Medal::Gold:
        return _medals.gold;
    case website::TopRow::Medal::Silver:
        return _medals.silver;
    case website::TopRow::Medal::Bronze:
        return _medals.bronze;
    case website::TopRow::Medal::None:
        break;
    }
    return {};
}

QFont TopInnerClass0::labelFont() const {
    return RowStyle::font(Trelvan::FONT_SIZE() > 0 ? int(Trelvan::FONT_SIZE()) : DEFAULT_LABEL_PIXELS);
}

QFont TopInnerClass0::messageFont() const {
    return RowStyle::font(std::max(10, labelFont().pixelSize() * 3 / 4));
}

QSize TopInnerClass0::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Every row has the same height, whether it has a city or not: the list lays out long weeks at
    // once, without measuring each row.
    const int text =
        QFontMetrics(labelFont()).height() + RowStyle::LINE_GAP + QFontMetrics(messageFont()).height();
    const int height =
        std::max({int(Trelvan::ROW_HEIGHT), ICON + 2 * PADDING, text + 2 * RowStyle::PADDING_Y});
    // As wide as the face: the list gives every row its whole width.
    return {ICON + 2 * RowStyle::PADDING_X, height};
}

void TopInnerClass0::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const json::value row = index.data(renderers::TopRowRole).value<json::value>();
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(r, option.palette.base());
    RowStyle::drawBackground(painter, option, index);

    const QRect face(r.left() + RowStyle::PADDING_X, r.top() + (r.height() - ICON) / 2, ICON, ICON);
    if (_iconFunction) _iconFunction(row).paint(painter, face, Qt::AlignCenter);
    int right = r.right() - RowStyle::PADDING_X;
    if (const QIcon medal = decoration(row); !medal.isNull()) {
        const QRect box(right + 1 - MEDAL, r.top() + (r.height() - MEDAL) / 2, MEDAL, MEDAL);
        medal.paint(painter, box, Qt::AlignCenter);
        right = box.left() - RowStyle::PADDING_X;
    }

    const QString label = _labelFunction ? _labelFunction(row) : QString();
    const QString message = website::TopRow::city(row);
    const QFont labelFont = this->labelFont();
    const QFont messageFont = this->messageFont();
    const QFontMetrics labelMetrics(labelFont);
    const QFontMetrics messageMetrics(messageFont);
    const int left = face.right() + 1 + RowStyle::PADDING_X;
    const int width = std::max(0, right + 1 - left);
    const int textHeight =
        labelMetrics.height() + (message.isEmpty() ? 0 : RowStyle::LINE_GAP + messageMetrics.height());
    int top = r.top() + (r.height() - textHeight) / 2;
    // drawText takes the texts as they are: a name such as "<b>x</b>" shows its brackets.
    painter->setFont(labelFont);
    painter->setPen(RowStyle::text());
    painter->drawText(QRect(left, top, width, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      labelMetrics.elidedText(label, Qt::ElideRight, width));
    if (!message.isEmpty()) {
        top += labelMetrics.height() + RowStyle::LINE_GAP;
        painter->setFont(messageFont);
        painter->setPen(RowStyle::secondLine());
        painter->drawText(QRect(left, top, width, messageMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          messageMetrics.elidedText(message, Qt::ElideRight, width));
    }
    painter->restore();
}

} // namespace views
