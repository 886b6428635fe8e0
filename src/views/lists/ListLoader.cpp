#include "views/lists/ListLoader.h"

#include "app/Texts.h"
#include "views/common/Art.h"
#include "website/Request.h"
#include "website/documents/ListDocument.h"

#include <QGridLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QUrl>
#include <boost/json/value.hpp>
#include <optional>

namespace views {

ListLoader::ListLoader(const QString& address, const QString& titleKey, const QString& pictureName,
                       QWidget* parent)
    : DocumentView(UnusableAddress::Pops, parent), LOAD(art::icon(pictureName)), _address(address),
      _pictureName(pictureName) {
    art::fillBackground(this, QColor(0xF0F0F0));
    bindTitle(this, titleKey);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _picture = new QLabel(this);
    _picture->setObjectName(QStringLiteral("picture"));
    _picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(_picture, 0, 0, Qt::AlignCenter);
    updatePicture();
}

void ListLoader::startLoading() {
    // An address that cannot be asked fails from the event loop like any other request, and pops.
    request()->get(QNetworkRequest(QUrl(_address, QUrl::StrictMode)));
}

bool ListLoader::readDocument(const QByteArray& body) {
    // The reply of a loader that has left the stack never gets here: leaving closes the request.
    std::optional<boost::json::value> rows = website::readListDocument(body);
    toolkit::Navigator* navigator = this->navigator();
    if (!rows || !navigator) return false;
    navigator->replaceView(listView(), std::move(*rows));
    return true;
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
