#include "views/common/DocumentView.h"

#include "toolkit/BusyIndicator.h"
#include "views/common/Art.h"
#include "website/Request.h"

#include <QToolButton>

namespace views {

DocumentView::DocumentView(UnusableAddress unusableAddress, QWidget* parent)
    : toolkit::View(parent), _request(new website::Request(this)), _unusableAddress(unusableAddress) {
    _back = makeBackButton(art::icon(QStringLiteral("back")));
    setNavigationContent({_back});
    _busy = new toolkit::BusyIndicator(this);
    _busy->setObjectName(QStringLiteral("busy"));
    _busy->setSymbolColor(Qt::white);
    setActionContent({_busy});

    connect(_request, &website::Request::completed, this, &DocumentView::handleComplete);
    connect(_request, &website::Request::failed, this, &DocumentView::handleError);
}

void DocumentView::cancelLoading() {
    _request->close();
}

bool DocumentView::isLoading() const {
    return _request->isRunning();
}

void DocumentView::handleComplete(const QByteArray& body) {
    if (!readDocument(body)) popSelf();
}

void DocumentView::handleError(website::Failure failure) {
    if (failure == website::Failure::Unusable && _unusableAddress == UnusableAddress::Waits) return;
    popSelf();
}

} // namespace views
