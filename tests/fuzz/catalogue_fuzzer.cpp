// Fuzzes the catalogue reader and the plural rules: no bytes may make it read
// outside the buffer or reach undefined behaviour, and every lookup gives a text,
// never an empty one where the English is not empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/catalogue.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void lookUp(const Catalogue& catalogue, const char* context, const char* msgid) {
    const char* text = translate(catalogue, context, msgid);
    check(text != nullptr && (*text != '\0' || *msgid == '\0'));
    for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 22ul, 101ul, 1001ul}) {
        const char* form = translatePlural(catalogue, context, msgid, "plural", n);
        const char* english = n == 1 ? msgid : "plural";
        check(form != nullptr && (*form != '\0' || *english == '\0'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so the sanitizer sees a read past it.
    const std::vector<unsigned char> bytes(data, data + size);
    Catalogue catalogue;
    const bool opened = openCatalogue(bytes.data(), bytes.size(), &catalogue);
    check(opened || catalogue.count == 0);
    lookUp(catalogue, nullptr, "");
    lookUp(catalogue, nullptr, "Copy");
    lookUp(catalogue, "tray menu", "About...");
    // The same bytes as a rule's text.
    const std::string header(reinterpret_cast<const char*>(data), size);
    PluralRule rule;
    if (parsePluralForms(header.c_str(), &rule)) {
        for (unsigned long n : {0ul, 1ul, 2ul, 3ul, 7ul, 0xfffffffful})
            check(pluralForm(rule, n) < rule.forms);
    }
    return 0;
}
