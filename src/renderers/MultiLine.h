#pragma once

#include "renderers/LabelItemRenderer.h"
#include "renderers/ShownText.h"

#include <QCache>
#include <QColor>
#include <optional>

namespace renderers {

// Draws one chat line as plain text, in the colour the line got when it arrived (its
// Qt::ForegroundRole; the row style's text colour without one): colorOf at that moment. The line
// breaks at its own line breaks, at blanks, and inside a word only where the word alone is wider
// than the row, so that a web address or a long compound shows whole; the row is as high as its
// lines.
class MultiLine : public LabelItemRenderer {
    Q_OBJECT
public:
    // True while the table view is in the lobby; its state setter keeps it.
    static inline bool IN_LOBBY = false;

    using LabelItemRenderer::LabelItemRenderer;

    // The colour of a line arriving now with this sender id and label: in the lobby the colour of
    // the sender's network, at a table red for a line with a red card text, else black. None means
    // the list's own text colour.
    static std::optional<QColor> colorOf(const QString& id, const QString& label);

    // Keeps the lines of the last count labels measured or drawn: as many as the list holds, so
    // that a row is broken once for each width, and no more, so that lines the list has let go
    // are not kept.
    void keepLabels(qsizetype count) { _shown.setMaxCost(count); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void drawLabel(QPainter* painter, const QRect& box, const QModelIndex& index) const override;

private:
    // The label as its row shows it. Its lines are broken the first time the row is measured or
    // drawn at a width and kept for the next measure and paint, for the labels shown last.
    ShownText shown(const QString& label) const;
    mutable QCache<QString, ShownText> _shown{512};
};

} // namespace renderers
