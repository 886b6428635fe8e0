#include "views/Avatar.h"

#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "views/AvatarImage.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace views {

Avatar::Avatar(QWidget* parent) : toolkit::View(parent) {
    _back = new QToolButton(this);
    _back->setObjectName(QStringLiteral("back"));
    _back->setAutoRaise(true);
    _back->setFocusPolicy(Qt::NoFocus);
    _back->setIconSize(QSize(32, 32));
    _back->setIcon(QIcon(QStringLiteral(":/icons/back.svg")));
    connect(_back, &QToolButton::clicked, this, [this] {
        if (toolkit::Navigator* navigator = this->navigator()) navigator->popView();
    });
    setNavigationContent({_back});

    _image = new AvatarImage(this);
    _image->setObjectName(QStringLiteral("image"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_image);
}

void Avatar::init() {
    const boost::json::value& name = js::get(data(), "name");
    setTitle(name.is_null() ? QString() : js::toQString(name));
    _image->setSource(AvatarImage::zoomSource(js::get(data(), "zoom")));
}

} // namespace views
