#pragma once

#include "app/Trelvan.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <boost/json/value.hpp>
#include <optional>

namespace views {

// A player's picture scaled "letterbox": as large as the widget allows with its proportions kept,
// centred both ways. The picture is either one of the two built-in avatar drawings or an image
// loaded through the shared avatar cache (Trelvan::AVATAR_CACHE), so each address is fetched once
// per run. A picture that cannot be loaded leaves the widget empty.
class AvatarImage : public QWidget {
    Q_OBJECT
public:
    explicit AvatarImage(QWidget* parent = nullptr);

    // Shows source; no source leaves the widget empty. A later source replaces an earlier one, also
    // while the earlier one is still loading.
    void setSource(const std::optional<AvatarSource>& source);
    // The built-in drawing shown now (":/avatars/male_happy.svg"), or empty.
    QString drawing() const { return _drawing; }
    // The loaded image shown now; null for a drawing, while loading, or after a failed load.
    QImage image() const { return _image; }
    // Where the picture is painted, in widget coordinates; empty when nothing is shown.
    QRectF pictureRect() const;

    // The "zoom" entry of a sign-in record or a profile: the full-size picture as view data.
    // A drawing is kept by its resource, a picture by its address; the request's headers are made
    // again from the address when the picture is shown.
    static boost::json::value zoomEntry(const AvatarSource& source);
    // The picture of a "zoom" entry; nothing for a value that is not one.
    static std::optional<AvatarSource> zoomSource(const boost::json::value& zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF naturalSize() const;

    QString _drawing;
    QImage _image;
    // Counts sources, so that a late answer for an earlier one is dropped.
    quint64 _generation = 0;
};

} // namespace views
