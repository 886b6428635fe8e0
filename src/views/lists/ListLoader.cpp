#include "views/lists/ListLoader.h"

#include "app/Texts.h"
#include "toolkit/BusyIndicator.h"
#include "views/common/Art.h"
#include "website/Request.h"
#include "website/documents/ListDocument.h"

#include <QGridLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QToolButton>
#include <QUrl>
#include <boost/json/value.hpp>
#include <optional>

namespace views {

ListLoader::ListLoader(const QString& address, const QString& titleKey, const QString& pictureName,
                       QWidget* parent)
    : toolkit::View(parent), BACK(art::icon(QStringLiteral("back"))), LOAD(art::icon(pictureName)),
      _address(address), _pictureName(pictureName), _urlLoader(new website::Request(this)) {
    art::fillBackground(this, QColor(0xF0F0F0));
    bindTitle(this, titleKey);

    _busy = new toolkit::BusyIndicator(this);
    _busy->setObjectName(QStringLiteral("busy"));
    _busy->setSymbolColor(Qt::white);
    setNavigationContent({makeBackButton(BACK)});
    setActionContent({_busy});

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _picture = new QLabel(this);
    _picture->setObjectName(QStringLiteral("picture"));
    _picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(_picture, 0, 0, Qt::AlignCenter);
    updatePicture();

    connect(_urlLoader, &website::Request::completed, this, &ListLoader::handleComplete);
    connect(_urlLoader, &website::Request::failed, this, &ListLoader::handleError);
}

void ListLoader::onActivate() {
    startLoading();
}

void ListLoader::onDeactivate() {
    cancelLoading();
}

void ListLoader::startLoading() {
    // An address that cannot be asked fails from the event loop like any other request, and pops.
    _urlLoader->get(QNetworkRequest(QUrl(_address, QUrl::StrictMode)));
}

void ListLoader::cancelLoading() {
    _urlLoader->close();
}

void ListLoader::handleComplete(const QByteArray& body) {
    // The reply of a loader that has left the stack never gets here: leaving closes the request.
    std::optional<boost::json::value> rows = website::readListDocument(body);
    toolkit::Navigator* navigator = this->navigator();
    if (!rows || !navigator) return popSelf();
    navigator->replaceView(listView(), std::move(*rows));
}

void ListLoader::handleError() {
    popSelf();
}

void ListLoader::updatePicture() {
    // The picture keeps its own size in design units; the device ratio only sharpens it.
    const QSize size = art::naturalSize(_pictureName);
    _picture->setPixmap(LOAD.isNull() || size.isEmpty() ? QPixmap() : LOAD.pixmap(size, devicePixelRatioF()));
}

void ListLoader::showEvent(QShowEvent* event) {
    toolkit::View::showEvent(event);
    // The screen, and with it the device ratio, is known only once the view is shown.
    updatePicture();
}

} // namespace views
