#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <optional>

namespace renderers {

// Draws one chat line, wrapped at word boundaries, as plain text. In the lobby a line takes the
// colour of its sender's network; at a table it is red when it holds a red card text, else black.
class MultiLine : public QStyledItemDelegate {
    Q_OBJECT
public:
    // True while the table view is in the lobby; its state setter keeps it. Lines drawn again take
    // the colour of the moment.
    static inline bool IN_LOBBY = false;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The colour of a line with this sender id and label; none means the list's own text colour.
    static std::optional<QColor> colorOf(const QString& id, const QString& label);
};

} // namespace renderers
