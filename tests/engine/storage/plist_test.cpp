// The property-list reader: every value kind, and the broken files it must refuse with a reason.
#include "engine/storage/plist.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Feeds property-list text to parsePlist and inspects the tree of PlistValue it fills:
// dictionaries keep entries with keys, arrays keep items, and scalars use text or number according
// to their kind. A good file returns true and fills the output. A bad one returns false with a
// reason and must not touch the output, so a caller can keep its earlier value.
TEST(Plist, ReadsEveryKindOfValueInFileOrder) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment before the root is fine -->
<plist version="1.0">
  <dict>
    <key>texture</key><string> star one.png </string>
    <key>duration</key><real> -1 </real>
    <key>maxParticles</key><integer>120</integer>
    <key>blendAdditive</key><true/>
    <key>off</key><false/>
    <key>startColor</key>
    <array><real>1</real><real>0.5</real><real>0.25</real><integer>1</integer></array>
    <key>nested</key><dict><key>inner</key><real>2.5e1</real></dict>
  </dict>
</plist>)";
    PlistValue root;
    std::string error;
    ASSERT_TRUE(parsePlist(xml, root, error)) << error;
    ASSERT_EQ(root.kind, PlistValue::Kind::Dict);
    ASSERT_EQ(root.entries.size(), 7u);
    EXPECT_EQ(root.entries[0].key, "texture");
    EXPECT_EQ(root.entries[6].key, "nested");

    // Blanks inside a string are part of the value, while those around a number, as in the
    // duration below, are skipped.
    EXPECT_EQ(root.find("texture")->text, " star one.png ");
    EXPECT_EQ(root.find("duration")->kind, PlistValue::Kind::Real);
    EXPECT_EQ(root.find("duration")->number, -1);
    EXPECT_EQ(root.find("maxParticles")->kind, PlistValue::Kind::Integer);
    EXPECT_EQ(root.find("maxParticles")->number, 120);
    EXPECT_EQ(root.find("blendAdditive")->kind, PlistValue::Kind::Boolean);
    // Booleans are read through number as well: 1 for true and 0 for false.
    EXPECT_EQ(root.find("blendAdditive")->number, 1);
    EXPECT_EQ(root.find("off")->number, 0);
    const PlistValue* color = root.find("startColor");
    ASSERT_EQ(color->kind, PlistValue::Kind::Array);
    ASSERT_EQ(color->items.size(), 4u);
    EXPECT_EQ(color->items[2].number, 0.25);
    // Real and integer elements may be mixed in one array; isNumber lets a reader accept both
    // without asking for the kind.
    EXPECT_TRUE(color->items[3].isNumber());
    // Exponents are understood: 2.5e1 is 25.
    EXPECT_EQ(root.find("nested")->find("inner")->number, 25);
    // A missing key gives null, so a result of find must be checked before use unless the key is
    // known to be there.
    EXPECT_EQ(root.find("absent"), nullptr);
}

TEST(Plist, RefusesBrokenFilesWithAReasonAndLeavesTheOutputAlone) {
    struct Case {
        const char* what;
        std::string xml;
        const char* reason;  // a piece of the error text
    };
    // 200 arrays inside each other, all properly closed. The text is well-formed, so only the
    // reader's own limit on depth can refuse it.
    std::string deep = "<plist>";
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    deep += "</plist>";
    // The first three rows fail as XML; the others are well-formed and break the rules of a
    // property list. Numbers must be used up to their last character, so 1.5s is refused instead
    // of being read as 1.5.
    const Case cases[] = {
        {"not XML at all", "this is no plist", "XML"},
        {"cut off half way", "<plist><dict><key>life</key><real>1</re", "XML"},
        {"empty input", "", "XML"},
        {"another root", "<dict><key>a</key><real>1</real></dict>", "<plist>"},
        {"an empty plist", "<plist version=\"1.0\"></plist>", "empty"},
        {"two values", "<plist><dict/><dict/></plist>", "more than one"},
        {"a key without value", "<plist><dict><key>life</key></dict></plist>", "no value"},
        {"a value without key", "<plist><dict><real>1</real></dict></plist>", "<key>"},
        {"a word for a number", "<plist><dict><key>life</key><real>long</real></dict></plist>",
         "not a number"},
        {"a number with a tail", "<plist><dict><key>life</key><real>1.5s</real></dict></plist>",
         "not a number"},
        {"an empty number", "<plist><dict><key>life</key><integer/></dict></plist>",
         "not a number"},
        {"an unknown element", "<plist><dict><key>life</key><float>1</float></dict></plist>",
         "unknown"},
        {"elements inside a string", "<plist><string><b>x</b></string></plist>", "holds"},
        {"nesting without end", deep, "nested"},
    };
    for (const Case& c : cases) {
        PlistValue out;
        // A mark that would be lost if the parser cleared or partly filled the output before
        // finding the error.
        out.text = "untouched";
        std::string error;
        EXPECT_FALSE(parsePlist(c.xml, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.text, "untouched") << c.what;
    }
}

TEST(Plist, AcceptsAnIntegerWrittenAsAFraction) {
    PlistValue root;
    std::string error;
    // The fraction is kept, not cut to 2. The value under plist may also be a bare scalar, with no
    // dictionary around it.
    ASSERT_TRUE(parsePlist("<plist><integer>2.5</integer></plist>", root, error)) << error;
    EXPECT_EQ(root.number, 2.5);
}

}  // namespace
}  // namespace engine
