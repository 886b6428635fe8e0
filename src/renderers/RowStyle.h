#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace renderers {

// The look that every list row showing a label, or an icon with a label, shares across the client
// (the menu, the language list, the chat, the bids list and the lists to come): the text in the
// embedded font "embFont", the same paddings and text colours, a thin rule under each row but the
// last, and a light blue shade on a row being pressed.
class RowStyle {
public:
    // Between a row's edge and its content, across and down.
    static constexpr int PADDING_X = 8;
    static constexpr int PADDING_Y = 4;
    // Between the first and the second line of a two-line row.
    static constexpr int LINE_GAP = 2;
    // The tallest row a list lays out: it keeps a row's height in 16 bits, and a taller row would
    // overlap the next one's place. A row whose text needs more shows what fits.
    static constexpr int MAX_HEIGHT = 32767;

    static QColor text() { return QColor(0x22, 0x22, 0x22); }
    static QColor secondLine() { return QColor(0x6E, 0x6E, 0x6E); }
    static QColor rule() { return QColor(0xDD, 0xDD, 0xDD); }
    static QColor pressed() { return QColor(0x00, 0x66, 0xCC, 40); }

    // The embedded font at the pixel size of base (the list's font), or at pixelSize.
    static QFont font(const QFont& base);
    static QFont font(int pixelSize);

    // The width a row gets: a list gives its rows its viewport's width.
    static int rowWidth(const QStyleOptionViewItem& option);

    // A row's background: the pressed shade when the row is pressed or selected, and the rule
    // along its bottom unless it is the list's last row.
    static void drawBackground(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index);
};

} // namespace renderers
