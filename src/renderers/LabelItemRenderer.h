#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace renderers {

// A list row that shows one label (Qt::DisplayRole) as plain text in the row style (RowStyle): the
// embedded font at the list's font size, the row style's paddings, background and rule. Rows are
// at least Trelvan::ROW_HEIGHT high. Subclasses choose the text's colour and alignment; a subclass
// that shows the label in several lines draws it itself (drawLabel) and sizes its rows to them.
class LabelItemRenderer : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // The label's colour; by default the row's Qt::ForegroundRole, else the row style's text colour.
    virtual QColor textColor(const QModelIndex& index) const;
    // The label's alignment on its one line (Qt::AlignmentFlag and Qt::TextFlag).
    virtual int textFlags() const { return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine; }
    // The text whose size sizes the row; by default the row's own label.
    virtual QString measuredText(const QModelIndex& index) const;
    // Draws the label into its box with the painter's font and pen; by default by textFlags.
    virtual void drawLabel(QPainter* painter, const QRect& box, const QModelIndex& index) const;
    // The width the label has in a row of the given width, and its box in a row.
    static int textWidth(int rowWidth);
    static QRect textBox(const QRect& row);
};

} // namespace renderers
