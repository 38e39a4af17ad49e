// A remote configuration document through the depth guard into the XML parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/UntrustedXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (tl::parseUntrustedXml(document, text, error)) {
        // Walk every node and attribute as the configuration reader does, without recursion.
        std::size_t seen = 0;
        for (pugi::xml_node node = document.first_child(); node;) {
            for (pugi::xml_attribute a : node.attributes())
                seen += std::string_view(a.value()).size();
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node && !node.next_sibling())
                node = node.parent();
            if (node) node = node.next_sibling();
        }
        (void)seen;
    }
    return 0;
}
