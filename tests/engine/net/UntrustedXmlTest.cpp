// Measuring nesting before parsing, and what pugixml does with declared entities.
#include <gtest/gtest.h>

#include "engine/net/UntrustedXml.h"

namespace {

TEST(UntrustedXml, NestingIsCountedOverElementsOnly) {
    // A self-closing element adds no level: in the fourth case a, c and d make 3 and b counts for
    // nothing. A '>' inside quotes, a comment or CDATA doesn't end a tag or open a level.
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0},
        {"<a/>", 1 - 1},
        {"<a></a>", 1},
        {"<a><b/><c><d></d></c></a>", 3},
        {"<a x='>' y=\"/>\"><b></b></a>", 2},
        {"<a><!-- <b><c><d> --><![CDATA[<e><f>]]><?pi <g> ?></a>", 1},
        {"<!DOCTYPE a [<!ENTITY e '<x>'> <!ELEMENT a ANY>]><a><b/></a>", 1},
        {"<!DOCTYPE a [<!-- > --><![IGNORE[ <![ > ]]> > ]]>]><a><b/></a>", 1},
        {"<!DOCTYPE a [ ><a><b><c></c></b></a>", 3}, // an unbalanced '[' hides nothing
        {"<!DOCTYPE a ] ><a><b></b></a>", 2},
        {"<a><b><c>", 3},       // unclosed: counted as far as it goes
        {"</a></b><a></a>", 1}, // stray closing tags never go below zero
    };
    // The limit of 100 lies above every expected depth, so no count here is cut short.
    for (const auto& [text, depth] : cases)
        EXPECT_EQ(tl::xmlNestingDepth(text, 100), depth) << text;
}

TEST(UntrustedXml, ADeepDocumentNeverReachesTheParser) {
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    for (int i = 0; i < 200000; ++i)
        deep += "</a>";
    // 65 is the first depth past 64; the other levels of the 200000 are not counted.
    EXPECT_EQ(tl::xmlNestingDepth(deep, 64), 65u) << "counting stops just past the limit";
    pugi::xml_document doc;
    std::string error;
    EXPECT_FALSE(tl::parseUntrustedXml(doc, deep, error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
    EXPECT_FALSE(doc.first_child());

    // The declaration ends where the parser ends it, whatever its brackets say.
    for (const char* prefix :
         {"<!DOCTYPE r [ >", "<!DOCTYPE r [[[ >", "<!DOCTYPE r [<!ENTITY e 'x'> >"}) {
        EXPECT_FALSE(tl::parseUntrustedXml(doc, prefix + deep, error)) << prefix;
        EXPECT_NE(error.find("deeper than 64"), std::string::npos) << prefix << ": " << error;
    }

    // The root and 63 nested elements make exactly 64 levels, the deepest that is accepted. The
    // same `doc` and `error` are reused after the failures above.
    std::string ok = "<r>";
    for (int i = 0; i < 63; ++i)
        ok += "<a>";
    for (int i = 0; i < 63; ++i)
        ok += "</a>";
    ok += "</r>";
    EXPECT_TRUE(tl::parseUntrustedXml(doc, ok, error)) << error;
}

TEST(UntrustedXml, DeclaredEntitiesStayLiteralAndThePredefinedOnesExpand) {
    // Expanded in full, `b` would be ten times ten letters, 100 characters; the checks want the
    // reference itself back, in the attribute and in the text.
    const std::string text =
        R"(<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>
<r v="&b;" w="&lt;&amp;&gt;&quot;&apos;&#65;">&b;</r>)";
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(tl::parseUntrustedXml(doc, text, error)) << error;
    EXPECT_STREQ(doc.child("r").attribute("v").value(), "&b;");
    EXPECT_STREQ(doc.child("r").text().get(), "&b;");
    // Numeric references are decoded along with the predefined names: `&#65;` becomes the final A.
    EXPECT_STREQ(doc.child("r").attribute("w").value(), "<&>\"'A");
}

TEST(UntrustedXml, MalformedTextGivesTheParsersReason) {
    pugi::xml_document doc;
    std::string error;
    EXPECT_FALSE(tl::parseUntrustedXml(doc, "<a><b></a>", error));
    EXPECT_NE(error.find("offset"), std::string::npos) << error;
    // pugixml by itself keeps the part of the tree it built before an error, so the document has
    // to be emptied after a failure.
    EXPECT_FALSE(doc.first_child()) << "nothing half-built is kept";
}

} // namespace
