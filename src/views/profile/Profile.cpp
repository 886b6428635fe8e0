#include "views/profile/Profile.h"

#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "views/common/Art.h"

#include <QStyle>
#include <QToolButton>

namespace views {

Profile::Profile(QWidget* parent) : toolkit::View(parent) {
    setNavigationContent({makeBackButton(art::icon(QStringLiteral("back")))});
}

void Profile::init() {
    setTitle(titleFor(data()));
}

QString Profile::titleFor(const boost::json::value& data) {
    if (data.is_string()) return js::string(data);
    const QString name = js::string(js::get(data, "name"));
    if (!name.isEmpty()) return name;
    return js::string(js::get(data, "id"));
}

} // namespace views
