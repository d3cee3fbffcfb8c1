// The monthly entry through its screen: what the user types, the questions the screen
// asks, and what the table file holds afterwards (read back by python3 dbfread).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "index_program.h"
#include "indices/index_fixture.h"
#include "indices/selic.h"
#include "indices/ui/index_routines.h"
#include "platform/text/cp850.h"

namespace trq {
namespace {

using indices::Col;
using indices::IndexTable;
using indices::MonthRow;
using platform::Event;
using platform::Key;
using platform::Month;
using testing::IndexProgram;
using testing::read_file;

// Indices of 03/2021, the month typed; 02/2021 before it holds nothing.
struct Start { Col col; double value; };
constexpr Start kStart[] = {
    {Col::BTN_TR, 1.23456789},   {Col::INDICE2, 1234.5678},   {Col::INDICE3, 2345.6789},  {Col::INDICE4, 3456.7890},
    {Col::INDICE5, 4567.8901},   {Col::IPC_FGV, 5678.9012},   {Col::INCC, 6789.0123},     {Col::IPC_FIPE, 7890.1234},
    {Col::ICV_DIEESE, 8901.2345}, {Col::BTN_TRIPCR, 5.4321},  {Col::IND_TRAB, 2.34567891}, {Col::BTN_TRIPC2, 6.5432},
    {Col::IND_J_FED, 12.34567891}, {Col::IND_J_FED2, 3.4567}, {Col::IND_J_FED3, 4.5678},  {Col::IND_J_FED4, 5.6789},
    {Col::IND_POUP, 0.98765432}, {Col::IND_TAASP, 1.234567},  {Col::IND_TJLP, 1.1111},    {Col::IND_CDI, 2.2222},
    {Col::IND_TBF, 3.3333},      {Col::IND_APADEC, 7.6543},   {Col::IND_SM, 1045.0},      {Col::JAM_3, 0.123456},
    {Col::JAM_6, 0.234567},      {Col::CONVERSAO, 0.000001},
};

IndexTable table_2021() {
    IndexTable t{MonthRow(Month(2021, 2)), MonthRow(Month(2021, 3))};
    for (const auto& s : kStart) t[1].set(s.col, s.value);
    return t;
}

// The fifteen fields in screen order: TR, IGP-DI, IGP-M, INPC, IPCA, IPC/FGV, INCC,
// IPC/FIPE, ICV, Selic, IPCA-E, the wage of m+1, TJLP, CDI, TBF. Each value fills its
// field to the last decimal, so the cursor moves on by itself and the last one ends the form.
using Fields = std::vector<std::string>;
Fields typed_2021() {
    return {"0,0123", "2,1700", "2,9400", "0,8600", "0,9300", "0,7100", "2,0000", "0,2300",
            "0,5000", "0,2000", "0,4800", "1100,00", "0,3700", "0,2000", "0,1367"};
}
enum Field { TR, IGP_DI, IGP_M, INPC, IPCA, IPC_FGV, INCC, IPC_FIPE, ICV, SELIC, IPCA_E, WAGE, TJLP, CDI, TBF };

void type_fields(IndexProgram& f, const Fields& fields) {
    for (const auto& v : fields) f.type(v);
}

// Opens the table, stands on 03/2021 as the browse does, and runs the entry.
struct Entry2021 {
    IndexProgram f;
    explicit Entry2021(const std::function<void(IndexTable&)>& setup = {}) {
        IndexTable t = table_2021();
        if (setup) setup(t);
        f.open_tables(t);
        f.go_to_month(Month(2021, 3));
        f.pub.MVENCTO = "01.03.2021";
    }
    void run() { MLDALT(f.prg); }
};

// Every column the entry derives, as stored: worked out with Python decimal (ROUND_HALF_UP):
//   mean (2.17 + 0.86) / 2 = 1.515 (codes 0, C, P); savings ((1 + 0.0123/100) x 1.005 - 1)
//   x 100 = 0.51236... -> 0.5124; wage (1100 / 1045 - 1) x 100 = 5.26315... -> 5.2632;
//   each index of 04/2021 = index of 03/2021 x (1 + v / 100) to its decimals, e.g. IGP-DI
//   1234.5678 x 1.0217 = 1261.35792... -> 1261.3579; FGTS 0.123456 x 1.000123 x 1.002466
//   = 0.12377597... -> 0.123776 and 0.234567 x 1.000123 x 1.004867 = 0.23573797 -> 0.235738.
TEST(MonthlyEntryScreen, StoresEveryDerivedColumnOfMonthsMAndMPlusOne) {
    Entry2021 e;
    type_fields(e.f, typed_2021());
    e.f.key(Key::Enter);   // Sim at the save question
    e.run();
    EXPECT_EQ(e.f.pub.MRESP, "S");
    EXPECT_TRUE(e.f.showed(24, "Confirma os Dados para Gravação (S/N) ?"));
    EXPECT_TRUE(e.f.showed(" Gravando ... "));

    auto stored = e.f.read_with_python();
    ASSERT_EQ(stored.size(), 3u) << "04/2021 appended";
    const auto& m = stored["202103"];
    struct Value { const char* field; double value; };
    const Value month_m[] = {
        {"MENS_TR", 0.0123},  {"MENS_IGP", 2.17},   {"MENS_IGPM", 2.94},   {"MENS_INPC", 0.86},  {"MENS_IPCA", 0.93},
        {"MENS_IPC", 0.71},   {"MENS_INCC", 2.00},  {"MENS_IPCFI", 0.23},  {"MENS_ICV", 0.50},   {"M_BTN_IPCR", 1.515},
        {"M_BTN_IPC2", 1.515}, {"VAR_APADEC", 1.515}, {"VAR_TRAB", 0.0123}, {"VAR_POUP", 0.5124}, {"COR_POUP", 0.0123},
        {"VAR_SM", 5.2632},   {"VAR_TAASP", 0.86},  {"VAR_J_FED", 0.20},   {"VAR_J_FED2", 0.48}, {"VAR_J_FED3", 0.86},
        {"VAR_J_FED4", 0.86}, {"VAR_SELIC", 0.20},  {"VAR_TJLP", 0.37},    {"VAR_CDI", 0.20},    {"VAR_TBF", 0.1367},
        {"BTN_TR", 1.23456789}, {"IND_SM", 1045.0},
    };
    for (const auto& v : month_m) EXPECT_EQ(IndexProgram::number(m, v.field), v.value) << "03/2021 " << v.field;
    const auto& n = stored["202104"];
    const Value month_next[] = {
        {"BTN_TR", 1.23471974},  {"INDICE2", 1261.3579},    {"INDICE3", 2414.6419},   {"INDICE4", 3486.5174},
        {"INDICE5", 4610.3715},  {"IPC_FGV", 5719.2214},    {"INCC", 6924.7925},      {"IPC_FIPE", 7908.2707},
        {"ICV_DIEESE", 8945.7407}, {"BTN_TRIPCR", 5.5144},  {"IND_TRAB", 2.34596743}, {"BTN_TRIPC2", 6.6423},
        {"IND_J_FED", 12.37037027}, {"IND_J_FED2", 3.4733}, {"IND_J_FED3", 4.6071},   {"IND_J_FED4", 5.7277},
        {"IND_POUP", 0.99271506}, {"IND_TAASP", 1.245184},  {"IND_TJLP", 1.1152},     {"IND_CDI", 2.2266},
        {"IND_TBF", 3.3379},     {"IND_APADEC", 7.7703},    {"IND_SM", 1100.0},       {"CONVERSAO", 0.000001},
        {"JAM_3", 0.123776},     {"JAM_6", 0.235738},       {"MENS_TR", 0.0},         {"SELIC", 0.0},
    };
    for (const auto& v : month_next) EXPECT_EQ(IndexProgram::number(n, v.field), v.value) << "04/2021 " << v.field;
    EXPECT_EQ(n.at("MES_C"), "04");
    EXPECT_EQ(n.at("ANO_C"), "2021");

    // What the entry leaves in its variables: m+1, the wage variation, the new coverage.
    EXPECT_EQ(e.f.pub.MVENCTO, "01.04.2021");
    EXPECT_EQ(e.f.pub.MMES_C, "04");
    EXPECT_EQ(e.f.pub.MANO_C, "2021");
    EXPECT_EQ(e.f.pub.MVAR_SM, 5.2632);
    EXPECT_EQ(e.f.pub.MINDICE12, "SAL. MINIMO");
    EXPECT_EQ(e.f.pub.MD('1'), "04.2021") << "PESQIND ran after the save";
    EXPECT_EQ(e.f.pub.MD('K'), "04.2021");
}

// The Selic in compound mode (`TX_SELIC` not "S"): 0.5 % a month from 01/1996 to 02/2021 on
// the base 1, the column as the compound rebuild leaves it, so IND_J_FED of 03/2021 is
// 1.005^302 = 4.5097311345... -> 4.50973113. The typed 0.20 % gives 04/2021 = 4.50973113 x
// 1.002 = 4.51875059226 -> 4.51875059 (Python decimal), not the running product
// 1.005^302 x 1.002 = 4.5187505968... -> 4.51875060.
TEST(MonthlyEntryScreen, CompoundSelicChainsTheStoredIndex) {
    Entry2021 e([](IndexTable& t) {
        const IndexTable before = indices::fixture::months(Month(1996, 1), 301);   // 01/1996 .. 01/2021
        t.insert(t.begin(), before.begin(), before.end());
        for (std::size_t k = 0; k + 1 < t.size(); ++k) t[k].set(Col::VAR_J_FED, 0.5);
        t[0].set(Col::IND_J_FED, 1.0);
        indices::rebuild_selic(t, indices::SelicMode::Compound);
    });
    type_fields(e.f, typed_2021());
    e.f.key(Key::Enter);   // Sim at the save question
    e.run();
    EXPECT_EQ(e.f.pub.MRESP, "S");
    auto stored = e.f.read_with_python();
    EXPECT_EQ(IndexProgram::number(stored["202103"], "IND_J_FED"), 4.50973113);
    EXPECT_EQ(IndexProgram::number(stored["202104"], "IND_J_FED"), 4.51875059);
}

TEST(MonthlyEntryScreen, ShowsTheMonthTheFiguresAndTheDerivedIndices) {
    Entry2021 e;
    type_fields(e.f, typed_2021());
    e.f.key(Key::Enter);
    e.run();
    IndexProgram& f = e.f;
    EXPECT_EQ(f.at(1, 10, 63), "Cadastramento/Alteração da Variação/Inflação do mês 03/2021 (*)");
    EXPECT_EQ(f.at(2, 10, 59), "e  Cadastramento/Alteração do Salário Mínimo do mês 04/2021");
    EXPECT_EQ(f.at(4, 12, 7), "Espécie");
    EXPECT_EQ(f.at(4, 37, 15), "Indice: 03/2021");
    EXPECT_EQ(f.at(4, 58, 15), "Indice: 04/2021");
    EXPECT_EQ(f.at(3, 1, 1), "┌");
    EXPECT_EQ(f.at(5, 20, 1), "┼");
    EXPECT_EQ(f.at(22, 57, 1), "┴");
    EXPECT_EQ(f.at(6, 21, 1), "►");
    EXPECT_EQ(f.at(17, 58, 1), "►");
    struct Row { int row; const char* name; int index_col; const char* index_m; const char* index_next; };
    const Row rows[] = {
        {6, "BTN/TR", 38, "        1,2346", "        1,2347"},
        {7, "IGP-DI/FGV", 38, "    1.234,5678", "    1.261,3579"},
        {14, "ICV/DIEESE", 38, "    8.901,2345", "    8.945,7407"},
        {15, "MISTO/SELIC-COMP", 42, "   12,34567891", "   12,37037027"},
        {16, "MISTO/IPCA-E", 42, "    3,4567", "    3,4733"},
        {20, "TBF", 42, "    3,3333", "    3,3379"},
    };
    for (const auto& r : rows) {
        const std::string name = r.name;
        EXPECT_EQ(f.at(r.row, 19 - static_cast<int>(name.size()), static_cast<int>(name.size())), name);
        const int width = static_cast<int>(platform::cp850(r.index_m).size());
        EXPECT_EQ(f.at(r.row, r.index_col, width), r.index_m) << r.name;
        EXPECT_EQ(f.at(r.row, r.index_col + 21, width), r.index_next) << r.name;
    }
    EXPECT_EQ(f.at(6, 24, 9), "   0,0123");
    EXPECT_EQ(f.at(7, 26, 7), " 2,1700");
    EXPECT_EQ(f.at(17, 2, 17), "SAL. MIN. 04/2021");
    EXPECT_EQ(f.at(17, 39, 13), "     1.045,00");
    EXPECT_EQ(f.at(17, 60, 13), "     1.100,00");
    EXPECT_TRUE(f.showed(24, "Os índices do mês 04/2021 serão calculados automaticamente ..."));
}


using Steps = std::vector<platform::MemoryBackend::Step>;
Event ch(char c) { return Event::character(static_cast<unsigned char>(c)); }
Event key(Key k) { return Event::of(k); }

Fields with(std::initializer_list<std::pair<Field, const char*>> changes) {
    Fields f = typed_2021();
    for (const auto& [field, value] : changes) f[field] = value;
    return f;
}

// The keys after the form each come two seconds later, so the timed notices and the
// pressed-button effect of the questions run out on their own instead of taking them.
void script_entry(Entry2021& e, const Fields& fields, const Steps& after_form) {
    type_fields(e.f, fields);
    for (const auto& s : after_form) {
        e.f.backend.inner.script(platform::Pause{std::chrono::seconds(2)});
        e.f.backend.inner.script(s);
    }
}

void run_entry(Entry2021& e, const Fields& fields, const Steps& after_form) {
    script_entry(e, fields, after_form);
    e.run();
}

// The zero rules of the entry as one table: what was typed or stored, the question or
// notice the screen showed (and on which row: CONFIRMA asks low, at row 17, CONFIRM4 high,
// at row 6), the answer, and the indices of 04/2021 the file then holds.
TEST(MonthlyEntryScreen, ZeroRulesTheirQuestionsAndWhatIsStored) {
    struct Expect { const char* field; double value; };
    struct Case {
        const char* what;
        std::function<void(IndexTable&)> setup;
        Fields typed;
        Steps answers;   // after the form, before the save question
        int row;         // -1: any row
        const char* shown;
        const char* not_shown;
        std::vector<Expect> next;
    };
    const auto later_inpc = [](IndexTable& t) {
        t.emplace_back(Month(2021, 4));
        t.back().set(Col::INDICE4, 9.0);
        t.back().set(Col::IND_SM, 1100.0);
    };
    const Case cases[] = {
        {"IPCA zero, nothing later: the question; Sim repeats", {}, with({{IPCA, "0,0000"}}), {ch('S')}, 17,
         "Confirma a Inflação 0.0000 para o Indice IPCA/IBGE ?", nullptr, {{"INDICE5", 4567.8901}}},
        {"IPCA zero, nothing later: Não gives no index", {}, with({{IPCA, "0,0000"}}), {ch('N')}, 17,
         "Confirma a Inflação 0.0000 para o Indice IPCA/IBGE ?", nullptr, {{"INDICE5", 0.0}}},
        // The TR series asks with "Índice"; Trabalhista and savings follow the TR index; the
        // savings still earn their 0.5 % (0.98765432 x 1.005 = 0.99259259), and so do the FGTS
        // factors (0.123456 x 1.002466 = 0.12376044 -> 0.12376; 0.234567 x 1.004867 -> 0.235709).
        {"TR zero: Sim repeats TR and Trabalhista, savings and FGTS grow by their interest", {},
         with({{TR, "0,0000"}}), {ch('S')}, 17, "Confirma a Inflação 0.0000 para o Índice BTN/TR ?", nullptr,
         {{"BTN_TR", 1.23456789}, {"IND_TRAB", 2.34567891}, {"IND_POUP", 0.99259259}, {"JAM_3", 0.12376},
          {"JAM_6", 0.235709}}},
        {"TR zero, Não: TR, Trabalhista, savings and FGTS without index", {}, with({{TR, "0,0000"}}), {ch('N')}, 17,
         "Confirma a Inflação 0.0000 para o Índice BTN/TR ?", nullptr,
         {{"BTN_TR", 0.0}, {"IND_TRAB", 0.0}, {"IND_POUP", 0.0}, {"JAM_3", 0.0}, {"JAM_6", 0.0}}},
        {"Selic zero: the question high on the screen", {}, with({{SELIC, "0,0000"}}), {ch('S')}, 6,
         "Confirma a Inflação 0.0000 para o Indice MISTO/SELIC ?", nullptr, {{"IND_J_FED", 12.34567891}}},
        {"IGP-DI typed without an index of m: the notice, no index",
         [](IndexTable& t) { t[1].set(Col::INDICE2, 0.0); }, typed_2021(), {}, -1,
         " Cadastre a variação do IGP-DI/FGV do mês anterior... ", nullptr,
         {{"INDICE2", 0.0}, {"BTN_TRIPCR", 5.5144}, {"INDICE4", 3486.5174}}},
        {"Trabalhista without an index of m: the notice names the Indice",
         [](IndexTable& t) { t[1].set(Col::IND_TRAB, 0.0); }, typed_2021(), {}, -1,
         " Cadastre a variação do Indice TRABALHISTA do mês anterior... ", nullptr,
         {{"IND_TRAB", 0.0}, {"BTN_TR", 1.23471974}}},
        // With 04/2021 stored the INPC repeats without a question, and its followers (F,
        // TAASP, and G, the INPC in 2021) with it; the mixed series take the mean (2.17 +
        // 0) / 2 = 1.085: 5.4321 x 1.01085 = 5.49103... -> 5.4910, 6.5432 -> 6.6142, 7.6543 -> 7.7373.
        {"INPC zero with a later month stored: repeats without a question", later_inpc, with({{INPC, "0,0000"}}), {},
         -1, nullptr, "INPC/IBGE ?",
         {{"INDICE4", 3456.789}, {"IND_J_FED3", 4.5678}, {"IND_J_FED4", 5.6789}, {"IND_TAASP", 1.234567},
          {"BTN_TRIPCR", 5.4910}, {"BTN_TRIPC2", 6.6142}, {"IND_APADEC", 7.7373}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Entry2021 e(c.setup);
        Steps keys = c.answers;
        keys.push_back(key(Key::Enter));   // Sim at the save question
        run_entry(e, c.typed, keys);
        EXPECT_TRUE(e.f.backend.inner.script_empty());
        if (c.shown) {
            EXPECT_TRUE(c.row < 0 ? e.f.showed(c.shown) : e.f.showed(c.row, c.shown)) << c.shown;
        }
        if (c.not_shown) {
            EXPECT_FALSE(e.f.showed(c.not_shown));
        }
        EXPECT_FALSE(e.f.showed(" Foram confirmadas "));
        auto stored = e.f.read_with_python();
        for (const auto& x : c.next) EXPECT_EQ(IndexProgram::number(stored["202104"], x.field), x.value) << x.field;
    }
}

// Two typed series with a zero variation whose index repeats: two notices and the last
// question; Não zeroes them with the series that follow them (TR: Trabalhista, savings).
TEST(MonthlyEntryScreen, TwoRepeatedZerosAskTheLastQuestion) {
    for (char answer : {'S', 'N'}) {
        SCOPED_TRACE(answer);
        Entry2021 e;
        Steps keys{ch('S'), ch('S'), key(Key::Enter), key(Key::Enter), ch(answer)};
        if (answer == 'N') keys.push_back(key(Key::Enter));   // the notice that says so
        keys.push_back(key(Key::Enter));
        run_entry(e, with({{TR, "0,0000"}, {IPCA, "0,0000"}}), keys);
        EXPECT_TRUE(e.f.backend.inner.script_empty());
        EXPECT_EQ(e.f.pub.CONT10, 2);
        EXPECT_TRUE(e.f.showed(" Foram confirmadas  2  variações (mês %) = 0,0000 ! "));
        EXPECT_TRUE(e.f.showed(" é possível que o cadastramento esteja incorreto... "));
        EXPECT_TRUE(e.f.showed(" (necessário para o atual IPCA-E ou para o cadastramento da inflação "));
        EXPECT_TRUE(e.f.showed(17, " A variação (mês %) de   2 Índices é 0.0000 (S/N) ? "));
        EXPECT_EQ(e.f.showed(" Os Índices do mês 04.2021, com variação 0,0000 no mês 03.2021, serão "), answer == 'N');
        auto n = e.f.read_with_python()["202104"];
        const double keep = answer == 'S' ? 1.0 : 0.0;
        EXPECT_EQ(IndexProgram::number(n, "BTN_TR"), keep * 1.23456789);
        EXPECT_EQ(IndexProgram::number(n, "IND_TRAB"), keep * 2.34567891);
        EXPECT_EQ(IndexProgram::number(n, "IND_POUP"), keep * 0.99259259);
        EXPECT_EQ(IndexProgram::number(n, "INDICE5"), keep * 4567.8901);
        EXPECT_EQ(IndexProgram::number(n, "INDICE2"), 1261.3579) << "typed series are untouched";
    }
}

// Esc in the form, Esc at a question, Não or Esc at the save question, and a month m+1
// before 01/2000 (with its notice): the table file keeps every byte.
TEST(MonthlyEntryScreen, NothingIsWrittenWhenTheUserLeavesOrTheMonthIsRefused) {
    struct Case {
        const char* what;
        Month m;
        Fields typed;
        Steps keys;
        const char* shown;
    };
    const Case cases[] = {
        {"Esc in the form", Month(2021, 3), {"0,0123"}, {key(Key::Esc)}, nullptr},
        {"Esc at a zero-variation question", Month(2021, 3), with({{IPCA, "0,0000"}}), {key(Key::Esc)}, nullptr},
        {"Não at the save question", Month(2021, 3), typed_2021(), {ch('N')}, " Abandonando a Gravação ... "},
        {"Esc at the save question", Month(2021, 3), typed_2021(), {key(Key::Esc)}, " Abandonando a Gravação ... "},
        {"m+1 in 1999", Month(1999, 11), {}, {key(Key::Enter)},
         " Atenção: Esta rotina não permite alteração anterior a 12.1999 !"},
        {"m+1 before 1970", Month(1969, 5), {}, {key(Key::Enter)}, " Se necessário, consulte o Autor do programa."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IndexProgram f;
        IndexTable t = table_2021();
        t.insert(t.begin(), MonthRow(Month(1999, 11)));
        t.insert(t.begin(), MonthRow(Month(1969, 5)));
        t[0].set(Col::INDICE2, 100.0);
        t[1].set(Col::INDICE2, 100.0);
        f.open_tables(t);
        f.db.area(1).commit();
        const std::string before = read_file(f.table_path());
        f.go_to_month(c.m);
        type_fields(f, c.typed);
        for (const auto& s : c.keys) {
            f.backend.inner.script(platform::Pause{std::chrono::seconds(2)});
            f.backend.inner.script(s);
        }
        MLDALT(f.prg);
        EXPECT_TRUE(f.backend.inner.script_empty());
        EXPECT_EQ(f.pub.MRESP, "N");
        EXPECT_EQ(f.pub.MINDICE12, "SAL. MINIMO");
        if (c.shown) {
            EXPECT_TRUE(f.showed(c.shown));
        }
        f.db.area(1).commit();
        EXPECT_TRUE(read_file(f.table_path()) == before);
    }
}

// A TR of -100 % would zero every index of the TR: a notice, and the form again.
TEST(MonthlyEntryScreen, AVariationThatWouldZeroAnIndexIsTypedAgain) {
    Entry2021 e;
    script_entry(e, with({{TR, "-100,0000"}}), {key(Key::Enter)});   // Continuar
    e.f.type("0,0123");
    e.f.keys({key(Key::PgDn), key(Key::Enter)});
    e.run();
    EXPECT_TRUE(e.f.backend.inner.script_empty());
    EXPECT_TRUE(e.f.showed(" Variação do TR de -100% ou menos zeraria o Índice ! "));
    EXPECT_EQ(IndexProgram::number(e.f.read_with_python()["202104"], "BTN_TR"), 1.23471974);
}

// An index of m+1 too wide for its field (here a file whose INDICE2 holds 9 places, and
// 9999 x 1.0217 = 10215.9783 needs 10): the notice, and not a byte of the table written.
TEST(MonthlyEntryScreen, AnIndexTooWideForTheFileWritesNothing) {
    IndexProgram f;
    auto fields = testing::index_table_fields();
    for (auto& fd : fields)
        if (fd.name == "INDICE2") fd.width = 9;
    IndexTable t = table_2021();
    t[1].set(Col::INDICE2, 9999.0);
    f.open_tables(t, fields);
    f.db.area(1).commit();
    const std::string before = read_file(f.table_path());
    f.go_to_month(Month(2021, 3));
    type_fields(f, typed_2021());
    f.keys({platform::Pause{std::chrono::seconds(2)}, key(Key::Enter), platform::Pause{std::chrono::seconds(2)},
            key(Key::Enter)});
    MLDALT(f.prg);
    EXPECT_TRUE(f.backend.inner.script_empty());
    EXPECT_TRUE(f.showed(" O valor 10.215,9783 de INDICE2 do mês 04.2021 não cabe na Tabela de Índices ! "));
    EXPECT_EQ(f.pub.MRESP, "N");
    f.db.area(1).commit();
    EXPECT_TRUE(read_file(f.table_path()) == before);
}

// INPC of 02/2021 re-entered, 0.82 -> 0.30, in a table that runs to 06/2021: every later
// month of the INPC chains is re-chained in the file. Python decimal, ROUND_HALF_UP:
// INPC 100 x 1.0030 = 100.30, x 1.0086 = 101.16258 -> 101.1626, x 1.0038 -> 101.5470,
// x 1.0096 -> 102.5219; the mean of 02/2021 becomes (2.53 + 0.30) / 2 = 1.415.
TEST(MonthlyEntryScreen, AReenteredOlderMonthRechainsTheLaterMonthsInTheFile) {
    IndexTable t;
    for (int i = 0; i < 5; ++i) t.emplace_back(Month(2021, 2 + i));
    const double igp[] = {2.53, 2.17, 1.50, 4.10, 0.0};
    const double inpc[] = {0.82, 0.86, 0.38, 0.96, 0.0};
    const double mean[] = {1.675, 1.515, 0.94, 2.53, 0.0};
    struct Chain { const char* field; Col col; double old_values[5]; double new_values[5]; };
    const Chain chains[] = {
        {"INDICE4", Col::INDICE4, {100, 100.82, 101.6871, 102.0735, 103.0534}, {100, 100.30, 101.1626, 101.5470, 102.5219}},
        {"IND_J_FED3", Col::IND_J_FED3, {200, 201.64, 203.3741, 204.1469, 206.1067}, {200, 200.60, 202.3252, 203.0940, 205.0437}},
        {"IND_J_FED4", Col::IND_J_FED4, {300, 302.46, 305.0612, 306.2204, 309.1601}, {300, 300.90, 303.4877, 304.6410, 307.5656}},
        {"IND_TAASP", Col::IND_TAASP, {1.5, 1.5123, 1.525306, 1.531102, 1.545801}, {1.5, 1.5045, 1.517439, 1.523205, 1.537828}},
        {"BTN_TRIPCR", Col::BTN_TRIPCR, {50, 50.8375, 51.6077, 52.0928, 53.4107}, {50, 50.7075, 51.4757, 51.9596, 53.2742}},
        {"BTN_TRIPC2", Col::BTN_TRIPC2, {60, 61.005, 61.9292, 62.5113, 64.0928}, {60, 60.849, 61.7709, 62.3515, 63.9290}},
        {"IND_APADEC", Col::IND_APADEC, {70, 71.1725, 72.2508, 72.9300, 74.7751}, {70, 70.9905, 72.0660, 72.7434, 74.5838}},
        {"INDICE2", Col::INDICE2, {1000, 1025.3, 1047.549, 1063.2622, 1106.856}, {1000, 1025.3, 1047.549, 1063.2622, 1106.856}},
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        MonthRow& r = t[i];
        r.set(Col::MENS_IGP, igp[i]);
        for (Col c : {Col::MENS_INPC, Col::VAR_J_FED3, Col::VAR_J_FED4, Col::VAR_TAASP}) r.set(c, inpc[i]);
        for (Col c : {Col::M_BTN_IPCR, Col::M_BTN_IPC2, Col::VAR_APADEC}) r.set(c, mean[i]);
        for (const auto& ch : chains) r.set(ch.col, ch.old_values[i]);
    }
    IndexProgram f;
    f.open_tables(t);
    f.go_to_month(Month(2021, 2));
    // Keep TR, IGP-DI and IGP-M, type the INPC, end the form; Sim at the save question.
    f.keys({key(Key::Enter), key(Key::Enter), key(Key::Enter)});
    f.type("0,3000");
    f.keys({key(Key::PgDn), key(Key::Enter)});
    MLDALT(f.prg);
    EXPECT_TRUE(f.backend.inner.script_empty());
    EXPECT_EQ(f.pub.MRESP, "S");
    auto stored = f.read_with_python();
    EXPECT_EQ(IndexProgram::number(stored["202102"], "MENS_INPC"), 0.30);
    EXPECT_EQ(IndexProgram::number(stored["202102"], "M_BTN_IPCR"), 1.415);
    EXPECT_EQ(IndexProgram::number(stored["202102"], "VAR_J_FED3"), 0.30);
    const char* keys[] = {"202102", "202103", "202104", "202105", "202106"};
    for (const auto& ch : chains)
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(IndexProgram::number(stored[keys[i]], ch.field), ch.new_values[i]) << ch.field << " " << keys[i];
}
}  // namespace
}  // namespace trq
