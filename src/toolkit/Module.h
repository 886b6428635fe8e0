#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <utility>

namespace toolkit {

// The parts of the client whose libraries are large and not needed to start (the web engine, the
// sound player, the charts library's pie) are modules of their own, loaded when first used: linked
// into the client, their libraries would load, with their set-up, at every start-up.
//
// Modules live beside the client, in a folder found from the executable's own folder (bin/ and
// lib/trelvan/ in the build folder and in an installed copy alike), so that a copied, moved or
// installed client loads its own modules and no other.

// The file of the module called name ("webengine").
QString moduleFile(const char* name);

// The entry point entry of the module called name, loaded on the first call and kept for the run;
// null when the module is missing or cannot be loaded, which is said on the log in one line that
// names the file.
QFunctionPointer moduleEntry(const char* name, const char* entry);

// A new Interface made by its module: Interface names its module (MODULE), the module's entry point
// (FACTORY) and the entry point's type (Factory). Null when the module cannot be loaded.
template <typename Interface, typename... Arguments>
std::unique_ptr<Interface> makeFromModule(Arguments&&... arguments) {
    static const auto factory =
        reinterpret_cast<typename Interface::Factory>(moduleEntry(Interface::MODULE, Interface::FACTORY));
    return std::unique_ptr<Interface>(factory ? factory(std::forward<Arguments>(arguments)...) : nullptr);
}

} // namespace toolkit
