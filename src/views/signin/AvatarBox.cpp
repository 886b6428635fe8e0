#include "views/signin/AvatarBox.h"

#include "app/Trelvan.h"
#include "views/signin/AvatarImage.h"

#include <QVBoxLayout>

namespace views {

AvatarBox::AvatarBox(QWidget* parent) : QWidget(parent), _image(new AvatarImage(this)) {
    _image->setObjectName(QStringLiteral("avatar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_image);
    _image->setSource(Trelvan::avatarRequest(QString()));
    Trelvan::follow(this, {QStringLiteral("AVATAR_WIDTH"), QStringLiteral("AVATAR_HEIGHT")},
                    [this] { followAvatarSize(); });
}

void AvatarBox::followAvatarSize() {
    // The picture takes the new size at once, not only at the box's next layout.
    const QSize size(int(Trelvan::AVATAR_WIDTH()), int(Trelvan::AVATAR_HEIGHT()));
    setFixedSize(size);
    _image->setFixedSize(size);
}

} // namespace views
