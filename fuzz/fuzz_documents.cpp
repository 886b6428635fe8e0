// Feeds arbitrary bytes to every reader of the website's documents: the body is parsed as the
// client parses a reply, and whatever JSON comes out goes to each reader. A reader must never
// crash, hang or read out of bounds, whatever the website sends; the sanitizers catch the rest.
#include "website/documents/Document.h"
#include "website/documents/ProviderUser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document =
        website::parseDocument(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document) return 0;
    if (const boost::json::array* rows = website::listRows(*document)) (void)rows->size();
    (void)website::readVkUser(*document);
    (void)website::readFacebookUser(*document);
    return 0;
}
