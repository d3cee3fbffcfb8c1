/*
 * Builds a support message as one MIME text and writes it to disk. GERAMAIL gathers the name, the
 * optional contact record, the support address and the date into a SupportEmail;
 * support_email_message turns that into headers, a plain part and an HTML part, and the finished
 * bytes replace the target file. The CP850 input is converted to ISO-8859-1 once, in fields_of,
 * and both parts draw on the result. Part bodies are lists of lines that go through
 * quoted_printable, whereas header lines are written as they are, so addresses must first pass
 * plain_address.
 */
#include "startup/support_email.h"

#include <array>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "startup/file_errors.h"

namespace trq {

using namespace platform::literals;

namespace {

// The text contains "=_", which cannot occur in an encoded body because quoted_printable writes
// each "=" of the content as "=3D". A body line can therefore not be mistaken for a delimiter.
constexpr std::string_view kBoundary = "----=_NextPart_000_0014_01C4F055.826DB210";
// RFC 5322 names, English whatever the locale.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The characters of an inserted field that could close an HTML element or start an
// entity, written as entities.
std::string html_text(std::string_view s) {
    // Works character by character in one pass, so the "&" of an entity just written is not
    // escaped again: "a<b" becomes "a&lt;b". Quotation marks stay as they are, which suits element
    // text but not attribute values.
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

struct Fields {
    std::string name, address, phone, postcode, city, state, email;
};

// Only the name is trimmed; contact fields keep the padding parse_user_file gave them. Without a
// contact record they remain empty strings.
Fields fields_of(const SupportEmail& m) {
    Fields f;
    f.name = latin1_text(platform::trim(m.name));
    if (m.contact) {
        const auto& c = *m.contact;
        f.address = latin1_text(c.address);
        f.phone = latin1_text(c.phone);
        f.postcode = latin1_text(c.postcode);
        f.city = latin1_text(c.city);
        f.state = latin1_text(c.state);
        f.email = latin1_text(c.email);
    }
    return f;
}

// With a contact record, city and state share one line, giving five lines. Without one there are
// six, the state on its own, and the blanks leave room to type as many characters as the
// corresponding field of the user file holds.
std::vector<std::string> contact_lines(const SupportEmail& m, const Fields& f) {
    if (m.contact)
        return {"End: " + f.address, "Fone: " + f.phone, "CEP: " + f.postcode, "Cidade: " + f.city + "-" + f.state,
                "E-mail: " + f.email};
    return {"End: " + blanks(33), "Fone: " + blanks(13), "CEP: " + blanks(9), "Cidade: " + blanks(26), "UF: " + blanks(2),
            "E-mail: " + blanks(50)};
}

std::vector<std::string> plain_part(const SupportEmail& m, const Fields& f) {
    std::vector<std::string> lines{"Nome do Assinante: " + f.name};
    for (auto& l : contact_lines(m, f)) lines.push_back(std::move(l));
    lines.emplace_back();
    lines.push_back(latin1_text("Dúvida / Sugestão / Solicitação / Informação:"_cp));
    for (int i = 0; i < 9; ++i) lines.emplace_back();
    lines.push_back(latin1_text("(Não esqueça de informar o e-mail e clique em Enviar, Send, Encaminhar ou Forward)."_cp));
    return lines;
}

std::string div(std::string_view size, std::string_view text) {
    return "<DIV><FONT face=Arial size=" + std::string(size) + ">" + std::string(text) + "</FONT></DIV>";
}

std::vector<std::string> html_part(const SupportEmail& m, const Fields& f) {
    std::vector<std::string> lines{
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">)",
        "<HTML><HEAD>",
        R"(<META http-equiv=Content-Type content="text/html; charset=iso-8859-1">)",
        R"(<META content="MSHTML 6.00.2800.1479" name=GENERATOR>)",
        "<STYLE></STYLE>",
        "</HEAD>",
        "<BODY bgColor=#ffffff>",
        div("2", "Nome do Assinante: " + html_text(f.name)),
    };
    // This is the HTML part's own list, so changing its last entry leaves the plain part alone.
    // That entry is the e-mail line in both layouts; without contact data its 50 filler blanks are
    // dropped.
    std::vector<std::string> contact = contact_lines(m, f);
    if (!m.contact) contact.back() = "E-mail:";
    for (const auto& l : contact) lines.push_back(div("2", html_text(l)));
    const std::string empty_div = "<DIV><FONT face=Arial size=2></FONT>&nbsp;</DIV>";
    lines.push_back(empty_div);
    lines.push_back(div("4", latin1_text("Dúvida / Sugestão / Solicitação / Informação:"_cp)));
    for (int i = 0; i < 6; ++i) lines.push_back(empty_div);
    lines.push_back(div("2", latin1_text("(Não esqueça de informar o e-mail e clique em Enviar, Send, Encaminhar ou "
                                         "Forward)."_cp)));
    for (int i = 0; i < 4; ++i) lines.emplace_back();
    // The name in white on the white page; the carriage return after it is part of the
    // text (encoded, as a bare CR must be).
    lines.push_back("<DIV><FONT face=Arial color=#ffffff size=2>" + html_text(f.name) + "\r</FONT></DIV></BODY></HTML>");
    lines.emplace_back();
    return lines;
}

// The delimiter must begin a line, which holds because the text before it ends with CR LF. The
// empty line at the end separates the part's headers from its body.
std::string part_header(std::string_view type) {
    return "--" + std::string(kBoundary) + "\r\nContent-Type: " + std::string(type) +
           ";\r\n        charset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
}

std::string headers(const SupportEmail& m, const Fields& f) {
    std::string h;
    // Without contact data the e-mail is empty and plain_address returns nothing, so the From line
    // is left out. The To line is likewise omitted when the support address does not have the
    // plain form.
    if (auto from = plain_address(platform::lower(platform::trim(f.email)))) h += "From: " + *from + "\r\n";
    if (auto to = plain_address(platform::trim(m.support_address))) h += "To: <" + *to + ">\r\n";
    // Header text must be ASCII, so the subject is an encoded word: "=FA" is the ISO-8859-1 byte
    // of "ú" and "_" stands for a blank.
    h += "Subject: =?iso-8859-1?Q?D=FAvidas_/_Sugest=F5es_-_TRQ?=\r\n";
    h += "Date: " + m.date + "\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: multipart/alternative;\r\n        boundary=\"" + std::string(kBoundary) + "\"\r\n";
    h += "X-Priority: 3\r\nX-MSMail-Priority: Normal\r\nX-Unsent: 1\r\n";
    h += "X-MimeOLE: Produced By Microsoft MimeOLE V6.00.2800.1106\r\n";
    return h;
}

// The unsigned parameter keeps both table indexes within 0 to 15; a negative char would not. Byte
// 0xE9 gives "=E9".
std::string hex_escape(unsigned char c) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    return std::string{'=', digits[c >> 4], digits[c & 0x0F]};
}

// Binary mode keeps the bytes unchanged. An unopenable file gives nothing, but an empty one gives
// an empty string, which GERAMAIL treats as a contact record full of blanks.
std::optional<std::string> read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int utc_offset_minutes(const platform::Clock& clock) {
    if (clock.local_is_utc()) return 0;
    // tm_gmtoff counts seconds east of UTC, daylight saving included, so three hours west is
    // -10800 and yields -180.
    const std::time_t t = std::chrono::system_clock::to_time_t(clock.wall());
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<int>(tm.tm_gmtoff / 60);
}

}  // namespace

// Goes through Unicode: byte 0x80 is "Ç", U+00C7, and is written as 0xC7, while a block character
// such as U+2584 has no place in ISO-8859-1 and becomes "?". Dropping control characters also
// removes CR and LF, so a converted field stays on one line.
std::string latin1_text(std::string_view cp850) {
    std::string out;
    for (unsigned char b : cp850) {
        const char32_t u = platform::cp850_to_unicode(b);
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) continue;   // control characters
        out += u < 0x100 ? static_cast<char>(u) : '?';
    }
    return out;
}

// Overwrites both shared variables, so a caller that still needs the earlier MM1 or MM2 must copy
// it first.
std::string DOS_HTM(Program& p) {
    p.pub.MM1 = platform::trim(p.pub.MM1);
    p.pub.MM2 = latin1_text(p.pub.MM1);
    return p.pub.MM2;
}

std::string quoted_printable(std::span<const std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        std::string row;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            // A blank or tab that ends a line is encoded, since mail transport may strip trailing
            // white space. "UF:" followed by three blanks becomes "UF:", two blanks and "=20".
            const bool last = i + 1 == line.size();
            const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const std::string token = literal ? std::string(1, static_cast<char>(c)) : hex_escape(c);
            // The limit of 75 leaves one place for the "=" of the soft break. With 74 characters
            // in the row, a three-character "=E9" would make 77, so the row is closed first and
            // the escape is never split.
            if (row.size() + token.size() > 75) {
                out += row + "=\r\n";
                row.clear();
            }
            row += token;
        }
        out += row + "\r\n";
    }
    return out;
}

std::string rfc5322_date(std::chrono::system_clock::time_point when, int utc_offset_minutes) {
    // The offset is added to the time and the sum is broken down as UTC, which gives local clock
    // figures without using the process time zone. For 15:00 UTC and -180 the result reads
    // 12:00:00 -0300.
    const std::time_t t = std::chrono::system_clock::to_time_t(when) + static_cast<std::time_t>(utc_offset_minutes) * 60;
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The sign is printed separately, so hours and minutes come from the absolute value: -210
    // gives 210, then "03" and "30", hence "-0330".
    const int off = utc_offset_minutes < 0 ? -utc_offset_minutes : utc_offset_minutes;
    return std::string(kDays[static_cast<std::size_t>(tm.tm_wday)]) + ", " + std::to_string(tm.tm_mday) + " " +
           std::string(kMonths[static_cast<std::size_t>(tm.tm_mon)]) + " " + std::to_string(tm.tm_year + 1900) + " " +
           platform::zero_pad(tm.tm_hour, 2) + ":" + platform::zero_pad(tm.tm_min, 2) + ":" +
           platform::zero_pad(tm.tm_sec, 2) + " " + (utc_offset_minutes < 0 ? "-" : "+") + platform::zero_pad(off / 60, 2) +
           platform::zero_pad(off % 60, 2);
}

std::optional<std::string> plain_address(std::string_view text) {
    constexpr std::string_view specials = "()<>[]:;@\\,\"";
    const auto at = text.find('@');
    // Splits at the first "@" and requires text on both sides, which is also what makes front()
    // and back() on the domain valid below. A second "@" lands in the domain and is rejected as a
    // special character.
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return std::nullopt;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    for (std::string_view part : {local, domain})
        for (char c : part)
            if (c <= ' ' || c > '~' || specials.find(c) != std::string_view::npos) return std::nullopt;
    // Rejects empty domain labels, as in "a@b..c" or "a@.b"; a domain without a dot is accepted.
    if (domain.find("..") != std::string_view::npos || domain.front() == '.' || domain.back() == '.') return std::nullopt;
    return std::string(text);
}

UserContact parse_user_file(std::string_view text) {
    // With no line end, find_first_of returns npos and the whole text is kept.
    text = text.substr(0, text.find_first_of("\r\n"));   // one line of fixed positions
    auto field = [&](long long pos, std::size_t width) {
        // Positions count from 1. Padding brings a field that the line cuts short up to its full
        // width.
        return platform::pad_right(platform::substr1(text, pos, static_cast<long long>(width)), width);
    };
    return UserContact{field(36, 33), field(69, 13), field(82, 9), field(91, 26), field(117, 2), field(119, 50)};
}

std::string support_email_message(const SupportEmail& mail) {
    const Fields f = fields_of(mail);
    std::string msg = headers(mail, f);
    msg += "\r\nThis is a multi-part message in MIME format.\r\n\r\n";
    // In multipart/alternative the last part is the preferred one, so the plain text has to come
    // before the HTML.
    msg += part_header("text/plain") + quoted_printable(plain_part(mail, f));
    msg += part_header("text/html") + quoted_printable(html_part(mail, f));
    msg += "--" + std::string(kBoundary) + "--\r\n";
    return msg;
}

void GERAMAIL(Program& p) {
    auto& v = p.pub;
    SupportEmail mail;
    mail.name = v.MINDICENN;
    if (auto user = read_whole(platform::resolve_program_path(p.env.dir, "temp\\TRQ.USR")))
        mail.contact = parse_user_file(*user);
    mail.support_address = v.EMAIL_SUPORTE;
    mail.date = rfc5322_date(p.env.clock.wall(), utc_offset_minutes(p.env.clock));
    const auto file = platform::resolve_program_path(p.env.dir, v.ARQ);
    // A true result means the write failed. SAI2 is changed only then, so its value for the
    // successful case must come from the caller, as must ARQ and ARQ2. The commit below runs
    // either way.
    if (auto ec = platform::replace_file(file, support_email_message(mail))) {
        v.SAI2 = "S";
        v.TEXTO = std::string(" Não foi possível gravar a mensagem "_cp) + v.ARQ2 + " ! ";
        v.TEXTO2 = " (" + file_error_text(ec) + ") ";
        MENS4(p);
    }
    p.db.commit_all();
}

}  // namespace trq
