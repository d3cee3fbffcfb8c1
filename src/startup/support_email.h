// The support e-mail of Utilitários > Dúvidas / Sugestões: a MIME message (RFC 5322
// headers, multipart/alternative with a plain and an HTML part, ISO-8859-1,
// quoted-printable, CR LF line ends, "X-Unsent: 1") that the user's mail program opens
// ready to send, with the user's name and the contact data of temp\TRQ.USR.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq {

/// `MM1` trimmed in place; `MM2` := `MM1` in ISO-8859-1 (every character CP850 shares
/// with it, the accented letters included; '?' for the others; control characters
/// dropped). Returns `MM2`.
std::string DOS_HTM(Program& p);

/// The same conversion as a pure function (no trimming).
[[nodiscard]] std::string latin1_text(std::string_view cp850);

/// Quoted-printable (RFC 2045) of lines of ISO-8859-1 text: each line encoded and ended
/// with CR LF; "=", bytes outside 33-126 (a blank or tab only at the end of a line) as
/// "=XX"; soft line breaks keep every line within 76 characters.
[[nodiscard]] std::string quoted_printable(std::span<const std::string> lines);

/// An RFC 5322 date: "Mon, 21 Dec 2026 12:00:00 +0000", the local time at that offset.
[[nodiscard]] std::string rfc5322_date(std::chrono::system_clock::time_point when, int utc_offset_minutes);

/// A plain address "name@domain" without blanks, brackets or other specials, or nothing.
[[nodiscard]] std::optional<std::string> plain_address(std::string_view text);

/// The user's contact data of temp\TRQ.USR (fixed positions of its first line, CP850).
struct UserContact {
    std::string address;   // 36-68
    std::string phone;     // 69-81
    std::string postcode;  // 82-90
    std::string city;      // 91-116
    std::string state;     // 117-118
    std::string email;     // 119-168
};
[[nodiscard]] UserContact parse_user_file(std::string_view text);

struct SupportEmail {
    std::string name;                     // the user's or firm's name, CP850
    std::optional<UserContact> contact;   // nothing without temp\TRQ.USR
    std::string support_address;          // the To mailbox
    std::string date;                     // RFC 5322
};

/// The whole message, as bytes of the file.
[[nodiscard]] std::string support_email_message(const SupportEmail& mail);

/// Writes the message to the file `ARQ` (temp\email.eml), whole and atomically, from
/// `MINDICENN`, temp\TRQ.USR when it exists, `EMAIL_SUPORTE` and the clock; commits the
/// tables. A failed write sets `SAI2` := "S" (the file is then not opened) and shows a
/// notice. The menu has run the writable test before and opens the file afterwards.
void GERAMAIL(Program& p);

}  // namespace trq
