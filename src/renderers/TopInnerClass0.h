#pragma once

#include "renderers/IconItemRenderer.h"

#include <QIcon>
#include <boost/json/value.hpp>
#include <functional>

namespace views {

// The row of the weekly top list, an icon list row: the status face at the left, the label
// "pos. name" and under it the city, and at the right end the medal of the player's week, if any.
// The label and the face come from the functions of the list that owns the row; the medal is the
// row's own reading of "medals". Every text is drawn as plain text.
//
// The list's model reads each player object once, with rowOf(), and hands the result to the row
// under renderers::TopRowRole: a row is painted from what it shows, never from the object.
class TopInnerClass0 : public renderers::IconItemRenderer {
    Q_OBJECT
public:
    using LabelFunction = std::function<QString(const boost::json::value& row)>;
    using IconFunction = std::function<QIcon(const boost::json::value& row)>;
    struct Medals {
        QIcon gold, silver, bronze;
    };

    // Design units: the face's box, the medal's box, and the room above and below the face.
    static constexpr int ICON = 40;
    static constexpr int MEDAL = 32;
    static constexpr int PADDING = 8;

    TopInnerClass0(LabelFunction labelFunction, IconFunction iconFunction, Medals medals,
                   QObject* parent = nullptr);

    // The medal picture of a row; a null icon for none.
    QIcon decoration(const boost::json::value& row) const;
    // What the row of a player object shows.
    Row rowOf(const boost::json::value& row) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    LabelFunction _labelFunction;
    IconFunction _iconFunction;
    Medals _medals;
};

} // namespace views
