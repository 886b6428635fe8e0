#include "renderers/TopInnerClass0.h"

#include "app/Trelvan.h"
#include "renderers/ItemRoles.h"
#include "renderers/RowStyle.h"
#include "website/documents/TopRow.h"

#include <QFontMetrics>
#include <boost/json.hpp>

namespace json = boost::json;

namespace views {

using renderers::RowStyle;

TopInnerClass0::TopInnerClass0(LabelFunction labelFunction, IconFunction iconFunction, Medals medals,
                               QObject* parent)
    : renderers::IconItemRenderer(QSize(ICON, ICON), Trelvan::textPixels(), parent),
      _labelFunction(std::move(labelFunction)), _iconFunction(std::move(iconFunction)),
      _medals(std::move(medals)) {}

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

TopInnerClass0::Row TopInnerClass0::rowOf(const json::value& row) const {
    return {_iconFunction ? _iconFunction(row) : QIcon(), _labelFunction ? _labelFunction(row) : QString(),
            website::TopRow::city(row), decoration(row), QSize(MEDAL, MEDAL)};
}

void TopInnerClass0::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // The texts go to the painter as they are: a name such as "<b>x</b>" shows its brackets.
    paintRow(painter, option, index, index.data(renderers::TopRowRole).value<Row>());
}

} // namespace views
