/*
 * Checks the message to the support address, first in its pieces (line encoding, date, address
 * check, text conversion, fixed-column user file) and then as the whole file that GERAMAIL writes.
 * The program's text is in code page 850 and the message in ISO-8859-1, so most cases carry
 * accented letters. The finished file is read back through a Python script, whose report is
 * compared line by line, so the message is not judged by the program's own code. GERAMAIL takes
 * its input from the public variables, which have to be set before the call; SAI2 tells afterwards
 * whether it gave up.
 */
#include "startup/support_email.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/text/cp850.h"
#include "startup/startup_fixture.h"

namespace trq {
namespace {

using testing::read_file;
using testing::StartupFixture;
using testing::write_file;

std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// An encoded line holds at most 76 characters, counting the "=" that marks a soft break. So 100
// letters split into 75 and 25, while exactly 75 need no break. After 74 letters "=E9" would reach
// column 77, and it moves whole to the next line. Of several blanks at the end only the last is
// encoded: four become three and "=20". The bytes are already ISO-8859-1 here.
TEST(QuotedPrintable, EncodesWhatMustBeEncodedAndKeepsLinesShort) {
    struct Case { std::vector<std::string> lines; std::string encoded; };
    const Case cases[] = {
        {{"Jo\xE3o da Silva"}, "Jo=E3o da Silva\r\n"},
        {{"a = b"}, "a =3D b\r\n"},
        {{"End:    "}, "End:   =20\r\n"},                         // a blank ending a line is encoded
        {{"fim\t"}, "fim=09\r\n"},
        {{"nome\rresto"}, "nome=0Dresto\r\n"},                    // a bare CR
        {{"", "x"}, "\r\nx\r\n"},
        {{std::string(100, 'a')}, std::string(75, 'a') + "=\r\n" + std::string(25, 'a') + "\r\n"},
        {{std::string(74, 'a') + "\xE9"}, std::string(74, 'a') + "=\r\n=E9\r\n"},   // "=E9" is not split
        {{std::string(75, 'a')}, std::string(75, 'a') + "\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(quoted_printable(c.lines), c.encoded) << c.lines.front();
}

// The offset is in minutes and is added to a UTC time: -180 turns 12:00 into 09:00, and 825
// minutes (13 h 45) carry it over midnight to 01:45 on Tuesday the 22nd.
TEST(SupportEmail, DateAddressAndTextConversion) {
    const auto noon = platform::ManualClock(platform::Date::parse("21.12.2026")).wall();
    EXPECT_EQ(rfc5322_date(noon, 0), "Mon, 21 Dec 2026 12:00:00 +0000");
    EXPECT_EQ(rfc5322_date(noon, -180), "Mon, 21 Dec 2026 09:00:00 -0300");
    EXPECT_EQ(rfc5322_date(noon, 13 * 60 + 45), "Tue, 22 Dec 2026 01:45:00 +1345");

    struct Addr { const char* text; bool ok; };
    // Only a bare address passes. One with a line break has to be refused, because the rest of it
    // would become a header line of its own in the message.
    const Addr addresses[] = {{"ana@exemplo.com.br", true}, {"", false}, {"ana", false}, {"@x.com", false},
                              {"ana@", false}, {"ana maria@x.com", false}, {"ana@x..com", false},
                              {"ana@x.com\r\nBcc: b@y.com", false}, {"<ana@x.com>", false}, {"a@b@c", false}};
    for (const auto& a : addresses) EXPECT_EQ(plain_address(a.text).has_value(), a.ok) << a.text;

    StartupFixture f;
    // The box-drawing character has no place in ISO-8859-1 and becomes "?", the control character
    // between "f" and "im" is dropped, and the blanks at both ends go.
    f.pub.MM1 = cp("  João ÁÉÍÓÚÃÄÕÇÀÂªºÊÔáéíóúãäõçàêôâöÖüÜ ╔ f") + "\x07" + "im  ";
    EXPECT_EQ(DOS_HTM(f.prg),
              "Jo\xE3o \xC1\xC9\xCD\xD3\xDA\xC3\xC4\xD5\xC7\xC0\xC2\xAA\xBA\xCA\xD4\xE1\xE9\xED\xF3\xFA\xE3\xE4\xF5\xE7"
              "\xE0\xEA\xF4\xE2\xF6\xD6\xFC\xDC ? fim");
    EXPECT_EQ(f.pub.MM1.front(), 'J') << "MM1 trimmed in place";
}

// The fields are cut by byte position, which works only on code page 850 text: in UTF-8 the ã of
// São Paulo would take two bytes and shift the state and the e-mail. Blanks that fill a field are
// kept.
TEST(SupportEmail, UserFileFieldsByPosition) {
    std::string line = std::string(35, '#');
    line += "Rua das Flores, 10" + std::string(15, ' ');   // 36-68
    line += "11 5555-1234 ";                                // 69-81
    line += "01234-567";                                    // 82-90
    line += cp("São Paulo") + std::string(17, ' ');         // 91-116
    line += "SP";                                           // 117-118
    line += "Ana@Exemplo.com.br";                           // 119-
    const UserContact c = parse_user_file(line);
    EXPECT_EQ(c.address, "Rua das Flores, 10" + std::string(15, ' '));
    EXPECT_EQ(c.phone, "11 5555-1234 ");
    EXPECT_EQ(c.postcode, "01234-567");
    EXPECT_EQ(c.city, cp("São Paulo") + std::string(17, ' '));
    EXPECT_EQ(c.state, "SP");
    // The line ends after the 18 characters of the address, and the field is still filled up to
    // its 50 places with 32 blanks.
    EXPECT_EQ(c.email, "Ana@Exemplo.com.br" + std::string(32, ' '));
}

// Returns what read_email.py prints about a message, one entry per line. The output encoding is
// set explicitly so that accented text does not depend on the locale of the machine. If the
// command cannot be started the list is empty, and the lookups made in it then fail.
std::vector<std::string> python_view(const std::filesystem::path& file) {
    const std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" TRQ_STARTUP_TEST_DIR "/read_email.py' '" +
                                file.string() + "'";
    std::vector<std::string> lines;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return lines;
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;
    // A last line without a newline is still taken, since substr stops at the end of the text; a
    // newline at the very end adds no empty entry.
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t nl = out.find('\n', at);
        lines.push_back(out.substr(at, nl - at));
        at = nl == std::string::npos ? out.size() : nl + 1;
    }
    return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs once without the user file and once with it. The lines in expected must be there both
// times, and each run then has its own sender and contact lines.
TEST(SupportEmail, AWellFormedMessageWithAndWithoutTheUserFile) {
    for (bool user_file : {false, true}) {
        StartupFixture f;
        std::filesystem::create_directories(f.dir / "temp");
        if (user_file) {
            // Follows the same columns as the test by position: 35 bytes before the address, then
            // 33, 13, 9, 26 and 2. The e-mail has a blank before it and a control character after
            // it: the sender must come out trimmed and in lower case, the body as typed.
            std::string usr = std::string(35, ' ') + cp("Rua São João, 1") + std::string(18, ' ') + "11 5555-1234 " +
                              "01234-567" + cp("São Paulo") + std::string(17, ' ') + "SP" + " Ana@Exemplo.com.br\x01";
            write_file(f.dir / "temp" / "TRQ.USR", usr + "\r\n");
        }
        // The escape character and the closing blanks must not reach the message. The angle
        // brackets stay as they are in the plain part and become entities in the HTML part.
        f.pub.MINDICENN = cp("João da Silva <Advocacia>") + "\x1B" + std::string(9, ' ');
        f.pub.ARQ = "temp\\email.eml";
        f.pub.ARQ2 = "EMAIL.EML";
        f.pub.SAI2 = "N";
        GERAMAIL(f.prg);
        EXPECT_EQ(f.pub.SAI2, "N");
        // Looks at the bytes of the file itself, because the view below shows the text already
        // decoded and could not prove that ã went out as "=E3".
        const std::string raw = read_file(f.dir / "temp" / "email.eml");
        EXPECT_NE(raw.find("Nome do Assinante: Jo=E3o da Silva <Advocacia>\r\n"), std::string::npos);
        const auto view = python_view(f.dir / "temp" / "email.eml");
        const char* const expected[] = {
            "bare-lf: 0",
            "to: suporte@trq.example",
            "subject: Dúvidas / Sugestões - TRQ",
            "date: 2026-12-21T12:00:00+00:00",
            "x-unsent: 1",
            "multipart: multipart/alternative",
            "defects: 0 []",
            "part: text/plain iso-8859-1 quoted-printable",
            "part: text/html iso-8859-1 quoted-printable",
            "line: 'Nome do Assinante: João da Silva <Advocacia>'",
            "line: 'Dúvida / Sugestão / Solicitação / Informação:'",
            "line: '(Não esqueça de informar o e-mail e clique em Enviar, Send, Encaminhar ou Forward).'",
            "line: '<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">'",
            "line: '<DIV><FONT face=Arial size=2>Nome do Assinante: João da Silva &lt;Advocacia&gt;</FONT></DIV>'",
            "line: '<DIV><FONT face=Arial size=2>(Não esqueça de informar o e-mail e clique em Enviar, Send, "
            "Encaminhar ou Forward).</FONT></DIV>'",
            "line: '<DIV><FONT face=Arial color=#ffffff size=2>João da Silva &lt;Advocacia&gt;\\r</FONT></DIV></BODY></HTML>'",
        };
        for (const char* e : expected) EXPECT_TRUE(has(view, e)) << user_file << ": " << e;
        const std::string with_file[] = {
            "from: ana@exemplo.com.br",
            "line: 'End: Rua São João, 1                  '",
            "line: 'Cidade: São Paulo                 -SP'",
            "line: 'E-mail:  Ana@Exemplo.com.br" + std::string(30, ' ') + "'",   // the 50 places less the control character
            "line: '<DIV><FONT face=Arial size=2>Fone: 11 5555-1234 </FONT></DIV>'",
        };
        // Without the file the fields are blanks of their full width in the plain part (33 for the
        // address, 2 for the state, 50 for the e-mail), the HTML line ends at its label, and no
        // sender is given.
        const std::string without_file[] = {
            "from: <none>",
            "line: 'UF:   '",
            "line: 'End: " + std::string(33, ' ') + "'",
            "line: 'E-mail: " + std::string(50, ' ') + "'",
            "line: '<DIV><FONT face=Arial size=2>E-mail:</FONT></DIV>'",
        };
        if (user_file) {
            for (const auto& e : with_file) EXPECT_TRUE(has(view, e)) << e;
        } else {
            for (const auto& e : without_file) EXPECT_TRUE(has(view, e)) << e;
        }
        // The number starts after the 14 characters of the label. The limit of 76 is the one the
        // encoder keeps.
        for (const auto& l : view) {
            if (l.rfind("longest-line: ", 0) == 0) {
                EXPECT_LE(std::stoi(l.substr(14)), 76) << l;
            }
        }
    }
}

// ARQ is the path that is written and ARQ2 the name shown in the notice. With no temp directory
// the file cannot be created, so SAI2 must change from N to S, where a successful run leaves it at
// N.
TEST(SupportEmail, AFailedWriteAbandonsTheOpening) {
    StartupFixture f;   // no temp directory
    f.pub.ARQ = "temp\\email.eml";
    f.pub.ARQ2 = "EMAIL.EML";
    f.pub.SAI2 = "N";
    f.keys({platform::Event::of(platform::Key::Enter)});
    GERAMAIL(f.prg);
    EXPECT_EQ(f.pub.SAI2, "S");
    EXPECT_EQ(f.pub.TEXTO, cp(" Não foi possível gravar a mensagem EMAIL.EML ! "));
}

}  // namespace
}  // namespace trq
