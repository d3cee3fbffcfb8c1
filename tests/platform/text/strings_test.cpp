/*
 * Tests the string helpers: prefix comparison, substrings counted from 1, padding and centring,
 * and the replacement of &NAME in texts. The helpers put up with positions and lengths outside the
 * text instead of throwing. Placeholder expansion takes the values from a lookup function passed
 * by the caller, so it is tried both with the program's Publics and with a small lambda.
 */
#include "platform/text/strings.h"

#include <gtest/gtest.h>

#include "shared/publics.h"

namespace trq::platform {
namespace {

using trq::Publics;

TEST(EqualsLit, IsAPrefixMatch) {
    EXPECT_TRUE(equals_lit("Sim", "S"));
    EXPECT_TRUE(equals_lit("S", "S"));
    // An empty second argument is a prefix of everything, so it matches any text.
    EXPECT_TRUE(equals_lit("qualquer", ""));
    EXPECT_FALSE(equals_lit("N", "S"));
    EXPECT_FALSE(equals_lit("", "S"));
    // Upper and lower case differ here, unlike in the placeholder names further down.
    EXPECT_FALSE(equals_lit("s", "S"));
}

TEST(Substr1, ClampsInsteadOfThrowing) {
    struct Case { const char* s; long long pos, len; const char* expected; };
    // Positions start at 1, and 0 is treated as 1. A length of -1 takes the rest of the text, and
    // a length beyond the end stops there.
    const Case cases[] = {
        {"abcdef", 1, 3, "abc"}, {"abcdef", 4, -1, "def"}, {"abcdef", 5, 10, "ef"},
        {"abcdef", 7, 2, ""},    {"abcdef", 100, 1, ""},   {"abcdef", 0, 2, "ab"},
        {"", 1, 5, ""},          {"abc", 2, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(substr1(c.s, c.pos, c.len), c.expected) << c.s << " " << c.pos;
    EXPECT_EQ(left("abc", 10), "abc");
    EXPECT_EQ(right("abc", 2), "bc");
    EXPECT_EQ(right("abc", 10), "abc");
}

TEST(Padding, TrimsPadsAndCentres) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(rtrim("  a  "), "  a");
    EXPECT_EQ(pad_right("abc", 5), "abc  ");
    // pad_right also cuts: the result has exactly the width asked for.
    EXPECT_EQ(pad_right("abcdef", 3), "abc");
    EXPECT_EQ(pad_left("7", 3), "  7");
    // Of the three spare blanks one goes to the left and two to the right.
    EXPECT_EQ(centred("ab", 5), " ab  ");
    // 40 minus half the length without trailing blanks, rounded down.
    EXPECT_EQ(centre_column("abc   "), 39);
    // The leading blank counts and the trailing one does not: 11 characters, half of which is 5,
    // so 40 - 5 = 35.
    EXPECT_EQ(centre_column(" Aguarde... "), 35);
    EXPECT_EQ(centre_column(""), 40);
}

TEST(Placeholders, ReplaceNamedVariables) {
    Publics pub;
    pub.UNIDADE = "";
    pub.DIR_INST = "home/ana/TRQ";
    auto expand = [&](std::string_view text) {
        return expand_placeholders(text, [&](std::string_view name) { return pub.text_of(name); });
    };
    struct Case { const char* text; const char* expected; };
    // Names match in any case, and the character that ends one, such as a semicolon or a point,
    // stays in the text. An unknown name is left as written with its &, and so is an & with no
    // name after it.
    const Case cases[] = {
        {"&UNIDADE\\&dir_inst", "\\home/ana/TRQ"},
        {"Diretório &DIR_INST;", "Diretório home/ana/TRQ;"},
        {"&Dir_Inst.txt", "home/ana/TRQ.txt"},
        {"& sozinho", "& sozinho"},
        {"&DESCONHECIDA fica", "&DESCONHECIDA fica"},
        {"fim &", "fim &"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(c.text), c.expected) << c.text;
}

TEST(Placeholders, NameEndsAtFirstNonNameCharacter) {
    auto lookup = [](std::string_view name) -> std::optional<std::string> {
        if (iequals(name, "ARQ2")) return std::string("TEMP\\B0001.RTF");
        return std::nullopt;
    };
    EXPECT_EQ(expand_placeholders("Arquivo &arq2 gravado", lookup), "Arquivo TEMP\\B0001.RTF gravado");
    EXPECT_EQ(expand_placeholders("&ARQ2;&arq2", lookup), "TEMP\\B0001.RTF;TEMP\\B0001.RTF");
    // Digits belong to the name, so the whole of arq23 is looked up and not ARQ2 followed by a 3.
    EXPECT_EQ(expand_placeholders("&arq23", lookup), "&arq23");
}

}  // namespace
}  // namespace trq::platform
