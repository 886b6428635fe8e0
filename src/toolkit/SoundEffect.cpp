#include "toolkit/SoundEffect.h"

#include "toolkit/Module.h"

namespace toolkit {

std::unique_ptr<SoundEffect> SoundEffect::make(const QString& resource) {
    return makeFromModule<SoundEffect>(resource);
}

} // namespace toolkit
