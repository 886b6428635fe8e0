#include "views/signin/Avatar.h"

#include "toolkit/Js.h"
#include "views/common/Art.h"
#include "views/signin/AvatarImage.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace views {

Avatar::Avatar(QWidget* parent) : toolkit::View(parent) {
    _back = makeBackButton(art::icon(QStringLiteral("back")));
    setNavigationContent({_back});

    _image = new AvatarImage(this);
    _image->setObjectName(QStringLiteral("image"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_image);
}

void Avatar::init() {
    setTitle(js::textOrNull(js::get(data(), "name")));
    _image->setSource(AvatarImage::zoomSource(js::get(data(), "zoom")));
}

} // namespace views
