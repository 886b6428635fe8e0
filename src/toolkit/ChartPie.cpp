#include "toolkit/ChartPie.h"

#include "toolkit/Module.h"

namespace toolkit {

std::unique_ptr<ChartPie> ChartPie::make(QWidget* host, Events events) {
    return makeFromModule<ChartPie>(host, std::move(events));
}

} // namespace toolkit
