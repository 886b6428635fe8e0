#include "toolkit/SoundEffect.h"

#include "toolkit/Module.h"

namespace toolkit {

std::unique_ptr<SoundEffect> SoundEffect::make(const QString& resource) {
    static const auto factory =
        reinterpret_cast<Factory>(moduleEntry(QStringLiteral(TRELVAN_SOUNDS_MODULE), FACTORY));
    return std::unique_ptr<SoundEffect>(factory ? factory(resource) : nullptr);
}

} // namespace toolkit
