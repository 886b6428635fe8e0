#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace renderers {

// A list row that shows one label (Qt::DisplayRole) as plain text in the row style (RowStyle): the
// embedded font at the list's font size, the row style's paddings, background and rule. Rows are
// at least Trelvan::ROW_HEIGHT high. Subclasses choose the text's colour and alignment, and
// whether it wraps.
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
    // The label's alignment and wrapping (Qt::AlignmentFlag and Qt::TextFlag).
    virtual int textFlags() const { return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine; }
    // The text whose size sizes the row; by default the row's own label.
    virtual QString measuredText(const QModelIndex& index) const;
    // The width the label has in a row of the given width.
    static int textWidth(int rowWidth);
};

} // namespace renderers
