#include "views/stats/ChartView.h"

#include "app/Texts.h"
#include "toolkit/BusyIndicator.h"
#include "views/common/Art.h"
#include "views/common/PlayerDocument.h"
#include "website/Request.h"
#include "website/documents/Document.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace views {

ChartView::ChartView(const QString& stats, const QString& titleKey, QWidget* parent)
    : DocumentView(UnusableAddress::Pops, parent), _stats(stats) {
    // Charts, legends and labels stand on white.
    art::fillBackground(this, Qt::white);
    bindTitle(this, titleKey);

    _content = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(0);
}

void ChartView::startLoading() {
    localize();
    const QString id = playerId(data());
    if (id.isNull()) {
        // Nothing will come: an empty chart rather than a sign that waits for ever.
        busy()->hide();
        return;
    }
    // An address that cannot be asked fails from the event loop and closes the view like any
    // failed load.
    request()->get(QNetworkRequest(playerAddress(_stats, id)));
}

bool ChartView::readDocument(const QByteArray& body) {
    const std::optional<boost::json::value> document = website::parseDocument(body);
    const auto rows = document ? website::readStatsRows(*document, cellsPerRow()) : std::nullopt;
    if (!rows) return false;
    showRows(*rows);
    busy()->hide();
    return true;
}

void ChartView::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    const QString state = layoutStateFor(event->size());
    if (state == _layoutState) return;
    _layoutState = state;
    applyLayoutState();
}

} // namespace views
