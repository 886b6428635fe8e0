#include "renderers/MultiLine.h"

#include "app/Util.h"

namespace renderers {

std::optional<QColor> MultiLine::colorOf(const QString& id, const QString& label) {
    if (!IN_LOBBY) return Util::isRed(label) ? QColor(0xFF0000) : QColor(Qt::black);
    const QString code = id.isEmpty() ? QStringLiteral("DE") : id.left(2);
    const auto& colors = Util::COLORS();
    if (const auto it = colors.find(code); it != colors.end()) return *it;
    return std::nullopt;
}

} // namespace renderers
