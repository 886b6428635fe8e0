#pragma once

#include "renderers/LabelItemRenderer.h"

#include <QColor>
#include <optional>

namespace renderers {

// Draws one chat line, wrapped at word boundaries, as plain text, in the colour the line got when
// it arrived (its Qt::ForegroundRole; the row style's text colour without one): colorOf at that
// moment.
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

protected:
    int textFlags() const override { return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap; }
};

} // namespace renderers
