#include "views/stats/ChartView.h"

#include "app/Texts.h"
#include "toolkit/BusyIndicator.h"
#include "views/common/Art.h"
#include "views/common/PlayerDocument.h"
#include "website/Request.h"
#include "website/documents/Document.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QToolButton>

namespace views {

ChartView::ChartView(const QString& stats, const QString& titleKey, QWidget* parent)
    : toolkit::View(parent), _stats(stats), _urlLoader(new website::Request(this)) {
    // Charts, legends and labels stand on white.
    art::fillBackground(this, Qt::white);
    bindTitle(this, titleKey);
    _back = makeBackButton(art::icon(QStringLiteral("back")));
    setNavigationContent({_back});
    _busy = new toolkit::BusyIndicator(this);
    _busy->setObjectName(QStringLiteral("busy"));
    _busy->setSymbolColor(Qt::white);
    setActionContent({_busy});

    _content = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(0);

    connect(_urlLoader, &website::Request::completed, this, &ChartView::handleComplete);
    connect(_urlLoader, &website::Request::failed, this, &ChartView::handleError);
}

void ChartView::startLoading() {
    localize();
    const QString id = playerId(data());
    if (id.isNull()) {
        // Nothing will come: an empty chart rather than a sign that waits for ever.
        _busy->hide();
        return;
    }
    // An address that cannot be asked fails from the event loop and closes the view like any
    // failed load.
    _urlLoader->get(QNetworkRequest(playerAddress(_stats, id)));
}

void ChartView::cancelLoading() {
    _urlLoader->close();
}

bool ChartView::isLoading() const {
    return _urlLoader->isRunning();
}

void ChartView::handleComplete(const QByteArray& body) {
    const std::optional<boost::json::value> document = website::parseDocument(body);
    const auto rows = document ? website::readStatsRows(*document, cellsPerRow()) : std::nullopt;
    if (!rows) {
        handleError();
        return;
    }
    showRows(*rows);
    _busy->hide();
}

void ChartView::handleError() {
    popSelf();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    const QString state = layoutStateFor(event->size());
    if (state == _layoutState) return;
    _layoutState = state;
    applyLayoutState();
}

} // namespace views
