// Seek and navigation over one small fixture, in one table of steps. Records marked
// deleted are hidden; past the end is the phantom record (number 8 here).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "fixtures.h"

namespace trq::platform::testing {
namespace {

// Drives one small table through its index orders and checks which record each move or seek lands
// on and what the found, eof and bof flags say. Fixture builds seven records in a temporary
// directory for each test that uses it, so changes do not leak between tests. Inside a test the
// steps build on each other and their order matters. Later tests change keys, marks and orders and
// then seek again, because an appended record enters the orders at the next move. Seen captures
// the full outcome of a seek, so that seek and seek_number can be compared as one value.
const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// The events table ordered by PANVEN2 (PLANILHA + yyyymmdd of DT_VENCTO):
//   record 4  0001-24 20230201
//   record 2  0001-24 20230305   three ties, in append order
//   record 3  0001-24 20230305
//   record 7  0001-24 20230305
//   record 1  0002-24 20230110
//   record 5  0003-24 20200101   marked deleted
//   record 6  0003-24 20210615
struct Fixture {
    // Members are built in this order and make needs the directory, so dir must stand before t.
    // They are destroyed in reverse, so the table goes before the directory it works in.
    TempDir dir;
    Table t;
    Fixture() : t(make(dir)) {}
    static Table make(const TempDir& dir) {
        Table::create(dir / "DADOSB.DBF", dadosb_fields(), kClock);
        Table t = Table::open(dir / "DADOSB.DBF", kClock);
        const char* rows[][2] = {{"0002-24", "10.01.2023"}, {"0001-24", "05.03.2023"}, {"0001-24", "05.03.2023"},
                                 {"0001-24", "01.02.2023"}, {"0003-24", "01.01.2020"}, {"0003-24", "15.06.2021"},
                                 {"0001-24", "05.03.2023"}};
        // Index i becomes record i + 1 and HIST carries that same number: i = 4 writes r5 into
        // record 5. The tests use this to prove that the data read belongs to the record number
        // reported.
        for (int i = 0; i < 7; ++i) {
            t.append_blank();
            t.put_text("PLANILHA", rows[i][0]);
            t.put_text("DT_VENCTO", rows[i][1]);
            t.put_text("HIST", "r" + std::to_string(i + 1));
        }
        // The mark is set before the order is built. The key of record 5 goes into the order all
        // the same, so every move has to step over it.
        t.go_to(5);
        t.mark_deleted();
        // Orders are numbered from 1 as they are added, and 0 means physical order. The first
        // add_order therefore answers 1, and set_order(1) puts that order in control.
        EXPECT_EQ(t.add_order(panven2()), std::optional<std::size_t>(1));
        t.set_order(1);
        return t;
    }
};

// get_text returns the field at its full width, so the trailing blanks must go before the
// comparison with a short text such as "r3".
bool hist_is(const Table& t, const char* h) { return rtrim(t.get_text("HIST")) == h; }

// All steps run on one table, each starting from where the one before it stopped. Inserting or
// moving a step changes what the later ones should expect.
TEST(Navigation, SeekSkipTopBottomLocateAndCount) {
    Fixture f;
    Table& t = f.t;
    struct Step {
        const char* what;
        std::function<void(Table&)> act;
        std::uint32_t recno;
        bool found, eof, bof;
    };
    // The key 0001-2420230306 sorts after the three ties and before record 1. A plain seek for it
    // goes to the phantom and sets eof; a soft one stops on record 1 with found still false. Skips
    // count visible records: from the top, record 4, three steps pass 2 and 3 and end on 7. Going
    // back too far stays on the first visible record and sets bof. The steps that mark, rewrite
    // and append come last because they change the order for the rest of the list.
    const Step steps[] = {
        {"top", [](Table& x) { x.go_top(); }, 4, false, false, false},
        {"exact hit, first of three ties", [](Table& x) { x.seek("0001-2420230305"); }, 2, true, false, false},
        {"ties in append order (1)", [](Table& x) { x.skip(); }, 3, false, false, false},
        {"ties in append order (2)", [](Table& x) { x.skip(); }, 7, false, false, false},
        {"past the ties", [](Table& x) { x.skip(); }, 1, false, false, false},
        {"prefix hit", [](Table& x) { x.seek("0002-24"); }, 1, true, false, false},
        {"miss: phantom", [](Table& x) { x.seek("0001-2420230306"); }, 8, false, true, false},
        {"soft miss: next key", [](Table& x) { x.seek("0001-2420230306", true); }, 1, false, false, false},
        {"soft past the end", [](Table& x) { x.seek("0004", true); }, 8, false, true, false},
        {"a marked record's key is not found", [](Table& x) { x.seek("0003-2420200101"); }, 8, false, true, false},
        {"soft seek steps over it", [](Table& x) { x.seek("0003-2420200101", true); }, 6, false, false, false},
        {"prefix seek skips the marked record", [](Table& x) { x.seek("0003-24"); }, 6, true, false, false},
        {"a key longer than the index is cut", [](Table& x) { x.seek("0002-2420230110EXTRA"); }, 1, true, false, false},
        {"bottom", [](Table& x) { x.go_bottom(); }, 6, false, false, false},
        {"back over the marked record", [](Table& x) { x.skip(-1); }, 1, false, false, false},
        {"forward from a marked record", [](Table& x) { x.go_to(5), x.skip(1); }, 6, false, false, false},
        {"back from a marked record", [](Table& x) { x.go_to(5), x.skip(-1); }, 1, false, false, false},
        {"past the end", [](Table& x) { x.go_bottom(), x.skip(1); }, 8, false, true, false},
        {"back from the phantom", [](Table& x) { x.skip(-1); }, 6, false, false, false},
        {"before the beginning", [](Table& x) { x.go_top(), x.skip(-1); }, 4, false, false, true},
        {"several at once", [](Table& x) { x.go_top(), x.skip(3); }, 7, false, false, false},
        {"several back", [](Table& x) { x.skip(-2); }, 2, false, false, false},
        {"far past the end", [](Table& x) { x.skip(100); }, 8, false, true, false},
        {"far back from the phantom", [](Table& x) { x.skip(-100); }, 4, false, false, true},
        {"locate skips marked records", [](Table& x) { x.locate([](const Table& r) { return hist_is(r, "r5"); }); }, 8, false, true, false},
        {"locate from the top of the order", [](Table& x) { x.go_bottom(), x.locate([](const Table& r) { return r.get_text("PLANILHA") == "0001-24"; }); }, 4, true, false, false},
        {"top skips a marked first record", [](Table& x) { x.go_to(4), x.mark_deleted(), x.go_top(); }, 2, false, false, false},
        {"locate skips it too", [](Table& x) { x.locate([](const Table& r) { return r.get_text("PLANILHA") == "0001-24"; }); }, 2, true, false, false},
        {"unmarked, it is back", [](Table& x) { x.go_to(4), x.unmark_deleted(), x.go_top(); }, 4, false, false, false},
        {"a replaced key moves its record", [](Table& x) { x.go_to(2), x.put_text("DT_VENCTO", "01.01.2024"), x.skip(1); }, 1, false, false, false},
        {"and it sits after the other ties", [](Table& x) { x.go_to(2), x.skip(-1); }, 7, false, false, false},
        {"the first tie is now record 3", [](Table& x) { x.seek("0001-2420230305"); }, 3, true, false, false},
        {"its new key finds it", [](Table& x) { x.seek("0001-2420240101"); }, 2, true, false, false},
        {"a skip forgets found", [](Table& x) { x.skip(0); }, 2, false, false, false},
        {"an appended record enters the order", [](Table& x) { x.append_blank(), x.put_text("PLANILHA", "0000-24"), x.go_top(); }, 8, false, false, false},
    };
    for (const auto& s : steps) {
        s.act(t);
        EXPECT_EQ(t.recno(), s.recno) << s.what;
        EXPECT_EQ(t.found(), s.found) << s.what;
        EXPECT_EQ(t.eof(), s.eof) << s.what;
        EXPECT_EQ(t.bof(), s.bof) << s.what;
        // The number alone could be right while the buffer holds another record, so HIST is
        // checked as well. Number 8 is left out: it is the phantom at first and later the appended
        // record, whose HIST is blank.
        if (!t.eof() && s.recno <= 7) {
            EXPECT_TRUE(hist_is(t, ("r" + std::to_string(s.recno)).c_str())) << s.what;
        }
        // The phantom reads as a blank record: PLANILHA comes back as seven blanks, its full
        // width, and not as an empty text or the last record's value.
        if (t.eof()) {
            EXPECT_EQ(t.get_text("PLANILHA"), "       ") << s.what;
        }
    }
    EXPECT_EQ(t.count(), 7u);   // 8 records, one marked
    // Records 2, 3, 4 and 7. Record 2 had its date changed but not its PLANILHA, and the mark on
    // record 4 was taken off again, so both still count.
    EXPECT_EQ(t.count([](const Table& r) { return r.get_text("PLANILHA") == "0001-24"; }), 4u);
    EXPECT_EQ(t.recno(), 8u);   // count leaves the position alone
}

TEST(Navigation, PhysicalOrderSkipsMarkedRecordsToo) {
    Fixture f;
    Table& t = f.t;
    // Order 0 turns the index off without closing it, and the records then come in the order they
    // were appended.
    t.set_order(0);
    struct Step {
        const char* what;
        std::function<void(Table&)> act;
        std::uint32_t recno;
        bool eof, bof;
    };
    // Record 5 is the marked one, so a skip from 4 lands on 6 and a skip back returns to 4. The
    // locate passes over it too: 5 is the first record with 0003-24, but 6 is the first visible
    // one.
    const Step steps[] = {
        {"top", [](Table& x) { x.go_top(); }, 1, false, false},
        {"over the marked record", [](Table& x) { x.go_to(4), x.skip(); }, 6, false, false},
        {"back over it", [](Table& x) { x.skip(-1); }, 4, false, false},
        {"bottom", [](Table& x) { x.go_bottom(); }, 7, false, false},
        {"past the end", [](Table& x) { x.skip(); }, 8, true, false},
        {"before the beginning", [](Table& x) { x.go_top(), x.skip(-1); }, 1, false, true},
        {"locate in physical order", [](Table& x) { x.locate([](const Table& r) { return r.get_text("PLANILHA") == "0003-24"; }); }, 6, false, false},
    };
    for (const auto& s : steps) {
        s.act(t);
        EXPECT_EQ(t.recno(), s.recno) << s.what;
        EXPECT_EQ(t.eof(), s.eof) << s.what;
        EXPECT_EQ(t.bof(), s.bof) << s.what;
    }
    // Written as try and catch because the fault code is checked too, not just the exception type.
    // FAIL reports the case where seek returns normally.
    try {
        t.seek("0001");
        FAIL() << "seek without an order";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::NoOrder);
    }
}

// The phantom is always one past the last record, so with no records it is number 1, and both eof
// and bof are set after each of these moves.
TEST(Navigation, AnEmptyTableIsAtBothEnds) {
    TempDir dir;
    Table::create(dir / "E.DBF", dadosb_fields(), kClock);
    Table t = Table::open(dir / "E.DBF", kClock);
    int calls = 0;
    // The progress callback runs once for each record indexed, so an empty table never calls it.
    // The build still succeeds and gives back an order number.
    ASSERT_TRUE(t.add_order(panven2(), [&](std::uint32_t, std::uint32_t) { return ++calls, true; }));
    EXPECT_EQ(calls, 0);
    t.set_order(1);
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one braced list.
    for (auto move : {+[](Table& x) { x.go_top(); }, +[](Table& x) { x.go_bottom(); }, +[](Table& x) { x.skip(-1); }}) {
        move(t);
        EXPECT_TRUE(t.eof());
        EXPECT_TRUE(t.bof());
        EXPECT_EQ(t.recno(), 1u);
    }
    // Even a soft seek needs a following record to stop on. There is none here, so it returns
    // false and stays at the end.
    EXPECT_FALSE(t.seek("", true));
    EXPECT_TRUE(t.eof());
}

TEST(Orders, AKeyThatCannotBeTakenChangesNoOrder) {
    Fixture f;
    Table& t = f.t;
    bool refuse = false;
    // The key function can be made to throw on demand through refuse. This order becomes number 2,
    // while order 1 stays in control, as the walk at the end shows.
    ASSERT_TRUE(t.add_order({"OUTRA", "HIST", 40, [&](const Table& x) {
                                 if (refuse) throw TableError(TableFault::NotNumeric, "DADOSB", x.recno(), "HIST", "teste");
                                 return x.get_text("HIST");
                             }}));
    t.append_blank();   // record 8, waiting to enter both orders
    t.put_text("PLANILHA", "0000-24");
    refuse = true;
    // The keys of the new record are taken at this move and not at the append, so the error comes
    // out of go_top. Had one order kept the record while the other refused it, the retry below
    // would enter it there a second time.
    EXPECT_THROW(t.go_top(), TableError);
    refuse = false;
    t.go_top();   // now it enters each order once
    std::vector<std::uint32_t> walk;
    // The walk would show a double entry as a repeated 8. Record 8 comes first because 0000-24
    // sorts before every other key, and the marked record 5 does not appear.
    for (; !t.eof(); t.skip()) walk.push_back(t.recno());
    EXPECT_EQ(walk, (std::vector<std::uint32_t>{8, 4, 2, 3, 7, 1, 6}));
}

TEST(Orders, BuildReportsEachRecordAndMayStop) {
    Fixture f;
    Table& t = f.t;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
    // The callback gets the records done so far and the total, and its result decides whether the
    // build goes on: true continues, false stops.
    auto n = t.add_order(dados3(), [&](std::uint32_t done, std::uint32_t total) {
        seen.emplace_back(done, total);
        return true;
    });
    ASSERT_EQ(n, std::optional<std::size_t>(2));
    ASSERT_EQ(seen.size(), 7u);   // marked records are indexed too
    for (std::uint32_t i = 0; i < 7; ++i) EXPECT_EQ(seen[i], std::make_pair(i + 1, 7u));
    EXPECT_EQ(t.order_name(2), "DADOS3");
    // No file of this name exists yet, and read_file gives an empty text for it, as checked below.
    // An aborted build must therefore leave no file behind.
    const std::string before = read_file(f.dir / "DADOS2.NTX");
    // The callback answers false when done reaches 3, so the build stops part way. The result is
    // then empty, the count of open orders stays at 2 and the unfinished file is gone.
    auto stopped = t.add_order({"DADOS2", "X", 12, [](const Table&) { return std::string("k"); }},
                               [](std::uint32_t done, std::uint32_t) { return done < 3; });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(t.order_count(), 2u);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "DADOS2.NTX"));
    EXPECT_EQ(before, "");
    // An order can be chosen by name in any letter case: dados3 finds DADOS3, which is number 2.
    t.set_order("dados3");
    EXPECT_EQ(t.order(), 2u);
    // Two orders are open, so 3 is out of range and throws.
    EXPECT_THROW(t.set_order(3), TableError);
    EXPECT_THROW(t.add_order(panven2()), TableError);   // already open
}

// The same keys sought over and over, as a recalculation seeks its index months: each
// answer follows the records as they are at that seek (a record recalled, an append that
// sorts first, a mark, a new order taking control).
TEST(Navigation, SeekingTheSameKeysAgainFollowsEveryChange) {
    Fixture f;
    Table& t = f.t;
    // Returns the record number, or 0 for a miss. Record numbers start at 1, so 0 cannot be
    // mistaken for a hit.
    auto seek_at = [&t](std::string_view key) {
        const bool found = t.seek(key);
        return found ? t.recno() : 0u;
    };
    // Two keys take turns for three rounds, so that an answer carried over from an earlier seek,
    // or from the other key, would show. Record 5 is marked, which makes 6 the first visible match
    // for 0003-24.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(seek_at("0003-24"), 6u);
        EXPECT_EQ(seek_at("0001-2420230305"), 2u);
    }
    t.go_to(5);
    t.unmark_deleted();   // marks leave the order as it was
    // With its mark gone, record 5 is the first match again: its date 20200101 sorts before the
    // 20210615 of record 6.
    EXPECT_EQ(seek_at("0003-24"), 5u);
    EXPECT_EQ(seek_at("0001-2420230305"), 2u);
    t.go_to(2);
    t.mark_deleted();
    // The key of record 2 is still in the order, but the record is hidden now, so the seek moves
    // on to the next tie, record 3.
    EXPECT_EQ(seek_at("0001-2420230305"), 3u);
    EXPECT_EQ(seek_at("0003-24"), 5u);
    t.append_blank();   // record 8, sorting before record 5
    t.put_text("PLANILHA", "0003-24");
    t.put_text("DT_VENCTO", "01.01.2019");
    // 20190101 sorts before the 20200101 of record 5, so the newest record is now the first match.
    EXPECT_EQ(seek_at("0003-24"), 8u);
    EXPECT_EQ(seek_at("0001-2420230305"), 3u);
    t.go_to(8);
    t.put_text("DT_VENCTO", "01.01.2022");   // now after the other two
    EXPECT_EQ(seek_at("0003-24"), 5u);
    OrderDef by_hist{"BYHIST", "HIST", 40, [](const Table& x) { return x.get_text("HIST"); }};
    ASSERT_TRUE(t.add_order(by_hist));
    t.set_order(2);
    EXPECT_EQ(seek_at("r6"), 6u);
    // The same key text is looked up in the controlling order only. No HIST begins with 0003-24,
    // so this misses until order 1 is back in control.
    EXPECT_EQ(seek_at("0003-24"), 0u);
    t.set_order(1);
    EXPECT_EQ(seek_at("0003-24"), 5u);
}

// What a seek leaves: the number read, the position and its flags.
struct Seen {
    // Empty after a miss, so a miss cannot be confused with a field that holds zero.
    std::optional<double> value;
    std::uint32_t recno;
    bool found, eof, bof;
    friend bool operator==(const Seen&, const Seen&) = default;
    // Lets a failed comparison print the whole outcome in words, for example "20.000000 at 2
    // found".
    friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
        return os << (s.value ? std::to_string(*s.value) : std::string("none")) << " at " << s.recno
                  << (s.found ? " found" : "") << (s.eof ? " eof" : "") << (s.bof ? " bof" : "");
    }
};

// seek_number is seek and get_number: the same number, the same position and found(),
// asked again and again, also after each change that could alter the answer (a value
// rewritten, a mark, a key moved, a rollback, another order taking control).
TEST(Navigation, SeekNumberIsSeekThenGetNumberThroughEveryChange) {
    Fixture f;
    Table& t = f.t;
    const FieldId fls = t.field("FLS"), hist = t.field("HIST");
    // FLS becomes ten times the record number, so a value names the record it came from: 30 can
    // only be record 3. go_to also reaches the marked record 5.
    for (std::uint32_t r = 1; r <= 7; ++r) {
        t.go_to(r);
        t.put_number(fls, 10.0 * r);
    }
    // This is the state the rollback further down returns to.
    t.commit();
    auto by_seek = [&](std::string_view key) {
        const bool hit = t.seek(key);
        return Seen{hit ? std::optional<double>(t.get_number(fls)) : std::nullopt, t.recno(), t.found(), t.eof(), t.bof()};
    };
    auto by_seek_number = [&](std::string_view key) {
        // The starting value of -1 is stored in no record, so a write during a miss would be
        // noticed.
        double v = -1.0;
        const bool hit = t.seek_number(key, fls, v);
        EXPECT_TRUE(hit || v == -1.0) << key;   // a miss leaves the value alone
        return Seen{hit ? std::optional<double>(v) : std::nullopt, t.recno(), t.found(), t.eof(), t.bof()};
    };
    // Runs each key through both paths and expects equal outcomes. Two rounds make every key come
    // up again with nothing changed in between, and the list holds hits as well as misses.
    auto agree = [&](const char* when) {
        for (int round = 0; round < 2; ++round)
            for (std::string_view key : {"0001-2420230305", "0003-24", "0002-24", "0004-24", "0001-2420230201"}) {
                const Seen expected = by_seek(key);
                // Moves off the record that by_seek left, so that seek_number has to find its own
                // way there. Otherwise a call that did not move at all could pass.
                t.go_top();
                t.skip(-1);   // bof, which a seek clears
                EXPECT_EQ(by_seek_number(key), expected) << when << ", key " << key << ", round " << round;
            }
    };
    agree("as committed");
    t.go_to(2);
    t.put_number(fls, 99.0);
    agree("a value rewritten");
    t.mark_deleted();
    agree("the first tie marked");
    // The key of record 6 now begins with 0004-24, which turns that seek into a hit. 0003-24 is
    // left with only the marked record 5 and misses.
    t.go_to(6);
    t.put_text("PLANILHA", "0004-24");
    agree("a key moved");
    t.rollback();
    agree("rolled back");
    // The key 0002-2420000101 sorts before that of record 1, so a seek for 0002-24 must now answer
    // record 8 and the value 5.
    t.append_blank();
    t.put_text("PLANILHA", "0002-24");
    t.put_text("DT_VENCTO", "01.01.2000");
    t.put_number(fls, 5.0);
    agree("an append that sorts first");
    OrderDef by_hist{"BYHIST", "HIST", 40, [](const Table& x) { return x.get_text("HIST"); }};
    ASSERT_TRUE(t.add_order(by_hist));
    t.set_order(2);
    double v = 0.0;
    // Checked against fixed numbers and not against seek: in the HIST order r3 is record 3, whose
    // FLS is 30.
    EXPECT_TRUE(t.seek_number("r3", fls, v));
    EXPECT_EQ(v, 30.0);
    EXPECT_EQ(t.recno(), 3u);
    EXPECT_FALSE(t.seek_number("0002-24", fls, v));
    t.set_order(1);
    agree("back in the first order");
    EXPECT_THROW((void)t.seek_number("0002-24", hist, v), TableError);   // not a number field
    t.set_order(0);
    EXPECT_THROW((void)t.seek_number("0002-24", fls, v), TableError);   // no controlling order
}

}  // namespace
}  // namespace trq::platform::testing
