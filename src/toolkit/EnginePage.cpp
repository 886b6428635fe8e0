#include "toolkit/EnginePage.h"

#include "toolkit/Module.h"

namespace toolkit {

std::unique_ptr<EnginePage> EnginePage::make(QWidget* host, Events events) {
    static const auto factory =
        reinterpret_cast<Factory>(moduleEntry(QStringLiteral(TRELVAN_WEBENGINE_MODULE), FACTORY));
    return std::unique_ptr<EnginePage>(factory ? factory(host, std::move(events)) : nullptr);
}

} // namespace toolkit
