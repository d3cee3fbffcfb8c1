// The pure pieces of the start-up: the operating-system tag, the program-directory
// rule, the publication date from the calendar, the date notice.
#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "startup/startup.h"

namespace trq {
namespace {

// The literals here are UTF-8, where ã takes two bytes; in code page 850 it takes one.
std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// The position in the text counts before the order of the patterns. In "MS-DOS 6.22" the pattern
// MS-DOS begins at position 1 and DOS only at 4, so the tag is MS-DOS; in "Windows Server 2008 R2
// [Versão 6.1.7600]" 2008 is met before 6.1 and wins over SEVEN.
TEST(OperatingSystemTag, TheFirstPositionWhereAPatternBeginsDecides) {
    struct Case {
        const char* description;
        const char* tag;
    };
    // Worked by scanning each text by hand, position by position, through the patterns
    // in their order.
    const Case cases[] = {
        {"Windows XP 5.1.2600", "XP"},   // the letters XP at position 9 come before 5.1.2
        {"Microsoft Windows XP [versão 5.1.2600]", "XP"},
        {"Microsoft Windows [versão 5.1.2600]", "XP"},
        {"Microsoft Windows [Versão 5.01.2600]", "XP"},
        {"Microsoft Windows [Version 6.0.6002]", "VISTA"},
        {"Microsoft Windows [Versão 6.00.6000]", "VISTA"},
        {"Microsoft Windows [versão 6.1.7601]", "SEVEN"},
        {"Microsoft Windows [Versão 6.01.7601]", "SEVEN"},
        {"Microsoft Windows [Versão 5.2.3790]", "2003"},
        {"Microsoft Windows [Versão 5.02.3790]", "2003"},
        {"Microsoft Windows 2000 [Versão 5.00.2195]", "2000"},   // 2000 before the version's "5."
        {"Windows Server 2008 R2 [Versão 6.1.7600]", "2008"},
        {"MS-DOS 6.22", "MS-DOS"},
        {"PC DOS 7", "DOS"},
        {"Windows 95. [Versão 4.00.950]", "95"},
        {"Windows 98 [Versão 4.10.2222]", "98"},
        {"Windows Millennium [Versão 4.90.3000]", "ME"},   // "ll" in any case
        {"Windows MiLLennium", "ME"},
        {"Windows NT 4.0", "ME"},
        {"windows xp home", "XP"},                          // XP in any case
        {"Microsoft Windows [Versão 10.0.19045.3803]", "XP"},  // "5." of 19045.3803 is the first match
        {"Microsoft Windows [Version 6.3.9600]", "?"},
        {"OS/2 Warp", "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(os_tag(cp(c.description)), c.tag) << c.description;
    // The second argument is the tag held so far. A description that is empty or all blanks
    // returns it unchanged, as the XP case shows, and without the argument the result is "*".
    EXPECT_EQ(os_tag(""), "*") << "an empty description leaves the tag";
    EXPECT_EQ(os_tag("   ", "XP"), "XP");
    EXPECT_EQ(os_tag("Windows XP  ", "*"), "XP");
}

// A Linux description has to be recognised before the pattern scan, because a kernel version such
// as 5.10.0 contains the "5." that the scan takes for XP. Any other text still goes by the
// patterns.
TEST(OperatingSystemTag, ThisPlatformIsLinux) {
    EXPECT_EQ(platform_os_tag("Debian GNU/Linux 12 (bookworm) - Linux 6.1.0-18-amd64 x86_64"), "Linux");
    EXPECT_EQ(platform_os_tag("Linux 5.10.0 x86_64"), "Linux") << "not XP from its 5.";
    EXPECT_EQ(platform_os_tag("Windows XP 5.1.2600"), "XP");
}

// The name is looked at first: one that begins with TRQ is silent whatever the two flags say, and
// "TR" is too short to count. For other names a directory without the program is refused, on a
// network or not; only with the program there does the network flag choose between Network and
// Local.
TEST(DirectoryRule, NameProgramAndNetwork) {
    struct Case {
        const char* name;
        bool program_here, network;
        DirectoryRule rule;
    };
    const Case cases[] = {
        {"TRQ", false, false, DirectoryRule::Silent},
        {"trq-teste", true, true, DirectoryRule::Silent},   // any case, the rest of the name free
        {"TrQ5", false, true, DirectoryRule::Silent},
        {"calculos", true, false, DirectoryRule::Local},
        {"calculos", true, true, DirectoryRule::Network},
        {"calculos", false, false, DirectoryRule::Refused},
        {"calculos", false, true, DirectoryRule::Refused},
        {"TR", true, false, DirectoryRule::Local},
        {"", false, false, DirectoryRule::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(directory_rule({c.name, c.program_here, c.network}), c.rule) << c.name << c.program_here << c.network;
}

// Month m reads the slot after its own, at offset m * 11: December starts at 132, and month 0 at
// offset 0, the first slot.
TEST(PublicationDate, TheSlotAfterTheLastMonth) {
    // Thirteen slots of 11 characters: slot n holds "dd.01.2025"-style dates 10+n.
    std::string calendar;
    // Slots 1 to 12 are the months of 2024 and slot 13 is January 2025, which ends in a carriage
    // return instead of a blank. Day 10+n differs in every slot, so a wrong slot shows in the
    // result.
    for (int n = 1; n <= 13; ++n) {
        const int month = n == 13 ? 1 : n;
        calendar += std::to_string(10 + n) + "." + (month < 10 ? "0" : "") + std::to_string(month) + "." +
                    (n == 13 ? "2025" : "2024") + (n == 13 ? "\r" : " ");
    }
    ASSERT_EQ(calendar.size(), 143u);
    EXPECT_EQ(calendar.substr(132, 10), "23.01.2025") << "characters 133-142";
    EXPECT_EQ(publication_date(calendar, 12), "23.01.2025") << "December: slot 13";
    EXPECT_EQ(publication_date(calendar, 11), "22.12.2024");
    EXPECT_EQ(publication_date(calendar, 1), "12.02.2024");
    EXPECT_EQ(publication_date(calendar, 0), "11.01.2024") << "no month with data: slot 1";
    // Cut to 141 characters, slot 13 keeps only 9 of the 10 characters of its date, and no partial
    // date may come back.
    EXPECT_EQ(publication_date(calendar.substr(0, 141), 12), "") << "a slot cut short";
    // Month 13 would need a slot at offset 143, just past the end of the text.
    EXPECT_EQ(publication_date(calendar, 13), "");
    std::string damaged = calendar;
    // Offset 121 is 11 * 11, the slot read for November. It has the right length, so only the
    // check of the date itself can turn it down.
    damaged.replace(121, 10, "32.13.2024");
    EXPECT_EQ(publication_date(damaged, 11), "") << "not a date";
}

// The day loses its leading zero (01.03.2026 gives "1 de Março"), and the cases take in the
// accented names Março, Sábado and Terça, and a leap day.
TEST(DateNotice, WeekdayDayMonthAndYearInWords) {
    struct Case {
        const char* date;
        const char* text;
    };
    const Case cases[] = {
        {"21.12.2026", " Data do Micro: Segunda, 21 de Dezembro de 2026 ! "},
        {"01.03.2026", " Data do Micro: Domingo, 1 de Março de 2026 ! "},
        {"07.02.2026", " Data do Micro: Sábado, 7 de Fevereiro de 2026 ! "},
        {"29.02.2024", " Data do Micro: Quinta, 29 de Fevereiro de 2024 ! "},
        {"12.08.2025", " Data do Micro: Terça, 12 de Agosto de 2025 ! "},
        {"30.09.2026", " Data do Micro: Quarta, 30 de Setembro de 2026 ! "},
    };
    // The notice comes back in code page 850, so it is turned into UTF-8 before it is compared
    // with the literals.
    for (const Case& c : cases)
        EXPECT_EQ(platform::cp850_to_utf8(date_notice_text(platform::Date::parse(c.date))), c.text) << c.date;
}

}  // namespace
}  // namespace trq
