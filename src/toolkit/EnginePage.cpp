#include "toolkit/EnginePage.h"

#include "toolkit/Module.h"

namespace toolkit {

std::unique_ptr<EnginePage> EnginePage::make(QWidget* host, Events events) {
    return makeFromModule<EnginePage>(host, std::move(events));
}

} // namespace toolkit
