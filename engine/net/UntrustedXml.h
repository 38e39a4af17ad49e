#pragma once
/// Parsing XML that came from a server. pugixml builds and frees its tree recursively, so a
/// document nested a few hundred thousand elements deep can overflow the stack: the nesting is
/// measured on the text first and a document deeper than the limit never reaches the parser.
/// pugixml does not read DTDs, so only the five predefined entities and character references
/// are expanded; an entity declared in a document stays as its literal "&name;" text.
#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace tl {

/// Deepest element nesting a server's document may have.
inline constexpr std::size_t kMaxXmlDepth = 64;

/// The deepest nesting of elements in `text`, counted without building anything. Comments,
/// CDATA sections, processing instructions and declarations (a DOCTYPE with its internal
/// subset included) do not count; quoted attribute values are skipped. Counting stops as soon
/// as the depth passes `stopAbove`, so a hostile document costs no more than its first part.
/// Malformed text is counted as far as it goes; the count never falls below what a parser
/// would build from it.
std::size_t xmlNestingDepth(std::string_view text, std::size_t stopAbove);

/// Parses `text` into `document` (which is reset first). False with the reason in `error`
/// when the text is deeper than `maxDepth` or is not well-formed XML (pugixml's description
/// and the byte offset).
bool parseUntrustedXml(pugi::xml_document& document, std::string_view text, std::string& error,
                       std::size_t maxDepth = kMaxXmlDepth);

} // namespace tl
