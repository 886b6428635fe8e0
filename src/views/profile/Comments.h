#pragma once

#include "views/profile/FilteredPlayerList.h"
#include "website/documents/Comments.h"

#include <QByteArray>
#include <QIcon>
#include <array>
#include <optional>

class QCheckBox;

namespace views {

class RowHeights;

// The comments other players left about one player ("/com-json.php?id=<id>"), pushed with the
// player's id: one row per comment with a happy or sad face (by rating and the writer's gender),
// the day and the text. Three boxes show or hide the good, bad and unrated comments and count each
// kind over all loaded comments. A tap on a comment opens its writer's profile. A comment is read
// from its row when the list measures or shows it; the counts read only the ratings.
//
// When a player has signed in during the run, the request carries that player's id and digest as
// its only cookies, and the shared cookie store stays out of it; it then goes over HTTPS, as the
// sign-in does (website::secureAddress).
class Comments : public FilteredPlayerList {
    Q_OBJECT
public:
    // The comments document, up to the id: the website's base and "/com-json.php?id=".
    static QString COMMENTS();
    // "trel_id=<id>; trel_auth=<digest>" for the player signed in during the run; nothing when none
    // has, or when the id or the digest is not one that a sign-in record check accepts (an id of 3
    // or more cookie characters, a digest of 32 hexadecimal digits), so nothing else can get into
    // the header.
    static std::optional<QByteArray> signedInCookie();

    explicit Comments(QWidget* parent = nullptr);

    QCheckBox* good() const;
    QCheckBox* bad() const;
    QCheckBox* without() const;
    // The heights of the list's rows, each as high as its comment.
    const RowHeights* heights() const { return _heights; }

    // The resource of a face's drawing (":/avatars/male_sad.svg").
    static QString faceResource(website::Face face);

protected:
    void prepareRequest(QNetworkRequest& request) const override;
    bool passes(const boost::json::value& row) const override;
    void handleChange(const boost::json::value& row) override;
    void updateLabels() override;

private:
    // What the row of a comment shows: the face, the day and the text.
    QVariant rowOf(const boost::json::value& row) const;

    std::array<QIcon, 4> _faces;
    RowHeights* _heights;
};

} // namespace views
