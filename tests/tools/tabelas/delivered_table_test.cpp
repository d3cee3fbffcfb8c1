// The installation directory the build lays out, read back from its files: the index
// table passes the validator, known official figures are where they belong, an
// independent reader (python3-dbfread) reads every column, the README lists its
// coverage, and the help texts, the calendar and the empty event table are in place.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "indices/rebuilds.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/ui/text_layout.h"
#include "platform/console/event.h"
#include "shared/index_choice.h"
#include "startup/hot_keys.h"
#include "startup/settings.h"
#include "shared/work_tables.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "tools/tabelas/builder.h"
#include "tools/tabelas/coverage.h"
#include "tools/tabelas/dbf_io.h"
#include "tools/tabelas/validator.h"

namespace trq::tabelas {
namespace {

namespace fs = std::filesystem;
using indices::Col;
using indices::IndexTable;

// Both paths come from macros set when the test is compiled: the source data the builder is given,
// and the README whose coverage list is compared with the table.
const fs::path kData = TRQ_DATA_DIR;
const fs::path kReadme = TRQ_README;

// The output of a command, stdout and stderr together.
std::string run(const std::string& command) {
    // pclose is the deleter, so the pipe is closed on return. The command's exit status is lost
    // there: callers judge by the text, and one that needs the status has to print it as part of
    // the command, as the pandoc call below does.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return "popen failed";
    std::string out;
    char buf[65536];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
    return out;
}

// The build's own builder lays out a fresh installation directory from data/, exactly
// as the build lays out build/TRQ (which the program, once run there, changes).
class DeliveredTable : public ::testing::Test {
protected:
    // Runs once for the whole suite. The order matters: the builder needs the directory, and the
    // table can be read only after the builder has written it. What the builder printed is kept in
    // log_ for the test that compares it.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<testing::TempDir>();
        // The single quotes keep a path with spaces in it as one argument to the shell.
        log_ = run("'" TRQ_BUILDER "' '" + kData.string() + "' '" + dir_->path().string() + "'");
        rows_ = std::make_unique<IndexTable>(read_index_table(dir_->path() / "TABELASB.DBF"));
        data_ = std::make_unique<DataSet>(load_data(kData));
    }
    static void TearDownTestSuite() {
        rows_.reset();
        data_.reset();
        dir_.reset();
    }
    // The month must be in the table, since the position found is dereferenced at once. The
    // reference points into the shared rows and is good until the suite is torn down.
    static const indices::MonthRow& at(int y, int m) { return rows_->at(*indices::find_month(*rows_, Month(y, m))); }
    static fs::path installed() { return dir_->path(); }

    // Shared by the tests of the suite, which only read them. A test that needs to change the
    // table or let the program work on it takes a copy first; otherwise the result of one test
    // would depend on which ran before it.
    static std::unique_ptr<testing::TempDir> dir_;
    static std::string log_;
    static std::unique_ptr<IndexTable> rows_;
    static std::unique_ptr<DataSet> data_;
};

std::unique_ptr<testing::TempDir> DeliveredTable::dir_;
std::string DeliveredTable::log_;
std::unique_ptr<IndexTable> DeliveredTable::rows_;
std::unique_ptr<DataSet> DeliveredTable::data_;

TEST_F(DeliveredTable, TheBuilderReportsWhatItLaidOut) {
    // The publication calendar, one file per help source, the three generated documents
    // and one per page of data/documentos.
    std::size_t texts = 1 + 3;
    // Adding the comparison counts 1 for a matching extension and 0 otherwise. From the starting
    // 4, twelve help sources and two pages would give 18.
    for (const auto& e : fs::directory_iterator(kData / "ajuda")) texts += e.path().extension() == ".txt";
    for (const auto& e : fs::directory_iterator(kData / "documentos")) texts += e.path().extension() == ".htm";
    // The whole output is compared, standard error included, so an extra warning fails the test
    // just as a wrong count does.
    EXPECT_EQ(log_, "trq_tabelas: " + std::to_string(rows_->size()) + " meses, 11.1942 a " +
                        rows_->back().month.mm_yyyy() + " (mês aberto); " + std::to_string(texts) +
                        " arquivos em ajuda/\n");
    // The stem keeps its case and only the extension turns to capitals, so the source's own name
    // decides how the delivered file is spelled.
    for (const auto& e : fs::directory_iterator(kData / "ajuda"))
        EXPECT_TRUE(fs::is_regular_file(installed() / "ajuda" / (e.path().stem().string() + ".TXT"))) << e.path();
}

TEST_F(DeliveredTable, PassesTheValidator) {
    // The findings of both validators go into one list and each becomes a failure of its own, so a
    // single run shows them together instead of stopping at the first.
    auto problems = validate_table(*rows_, data_->anchors, first_start_options());
    for (auto& p : validate_delivered(*rows_)) problems.push_back(p);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(DeliveredTable, IsTheTableTheDataGive) {
    // One side was written to the DBF by the builder and read back, the other is built here in
    // memory. They are equal only if the built values are already ones the fields can hold, so
    // that nothing is lost to a field's decimals on the way through the file.
    EXPECT_EQ(*rows_, build_table(*data_, first_start_options()));
}

TEST_F(DeliveredTable, RunsFrom1942ToTheOpenMonthAfterTheLastFigure) {
    EXPECT_EQ(rows_->front().month, Month(1942, 11));
    const Span span = table_span(*data_);
    EXPECT_EQ(rows_->back().month, span.open);
    // The difference between two months leaves out one end, hence the 1: from 11/1942 to 01/1943
    // the difference is 2 but the rows are 3. A missing month shows as a smaller count.
    EXPECT_EQ(rows_->size(), static_cast<std::size_t>(span.open.since(Month(1942, 11)) + 1));
}

TEST_F(DeliveredTable, HoldsKnownOfficialFigures) {
    struct Case {
        int year;
        int month;
        Col col;
        double want;
        const char* what;
    };
    // The values are compared exactly, as read from the file. The CONVERSAO rows mark both ends of
    // that series: nothing in 01/1967, a figure from 02/1967. Their ratio, 2,750,000 / 0.000001 =
    // 2.75 x 10^12, is the product of the currency divisors in between, 1000 x 1000 x 1000 x 2750.
    // Figures that depend on a purge hold under first_start_options(), the options the table is
    // built with.
    const Case cases[] = {
        {1994, 7, Col::MENS_IPCA, 6.84, "IPCA 07/1994 (IBGE)"},
        {2020, 12, Col::MENS_IGPM, 0.96, "IGP-M 12/2020 (FGV)"},
        {2020, 12, Col::MENS_IPCA, 1.35, "IPCA 12/2020"},
        {2021, 12, Col::MENS_INPC, 0.73, "INPC 12/2021"},
        {1991, 3, Col::MENS_TR, 8.5, "TR 03/1991"},
        {1989, 1, Col::MENS_TR, 42.72, "code 1: the IPC of 01/1989 fixed by the STJ"},
        {1990, 3, Col::M_BTN_IPC2, 84.32, "code C: IPC of 03/1990 (purge on by default)"},
        {1987, 6, Col::M_BTN_IPC2, 18.02, "code C: OTN of 06/1987 (purge off by default)"},
        {1989, 1, Col::VAR_POUP, 43.4336, "savings purge of 01/1989"},
        {1990, 4, Col::VAR_POUP, 45.524, "savings purge of 04/1990"},
        {1991, 2, Col::VAR_POUP, 22.47935, "savings purge of 02/1991"},
        {1989, 3, Col::JAM_3, 0.075396, "FGTS base factor, 3 %"},
        {1990, 5, Col::JAM_6, 7.989195, "FGTS base factor, 6 %"},
        {2024, 1, Col::IND_SM, 1412.0, "minimum wage 2024"},
        {2026, 1, Col::IND_SM, 1621.0, "minimum wage 2026 (Decreto 12.797/2025)"},
        {1994, 7, Col::IND_SM, 64.79, "first minimum wage in reais"},
        {1967, 2, Col::CONVERSAO, 2750000.0, "conversion-only series from 02/1967"},
        {1967, 1, Col::CONVERSAO, 0.0, ""},
        {1994, 7, Col::CONVERSAO, 0.000001, ""},
        {1947, 4, Col::MENS_INCC, -0.36, "INCC-DI 04/1947 (ipeadata; the SGS copy had -36.0)"},
        {1944, 5, Col::MENS_INCC, -0.53, "INCC-DI 05/1944 (ipeadata; the SGS copy was shifted)"},
        {1944, 12, Col::MENS_INCC, 0.12, "INCC-DI 12/1944"},
        {1994, 7, Col::MENS_INCC, 10.26, "INCC-DI 07/1994 (ipeadata rate and index)"},
        {2007, 4, Col::MENS_INCC, 0.45, "INCC-DI 04/2007"},
        {2023, 12, Col::MENS_INCC, 0.31, "INCC-DI 12/2023"},
        {2026, 10, Col::MENS_INCC, 0.37, "INCC-DI 10/2026"},
        {2026, 8, Col::MENS_INPC, -0.32, "INPC 08/2026"},
        {2026, 9, Col::MENS_INPC, 0.82, "INPC 09/2026"},
        {2026, 9, Col::MENS_IGP, 1.50, "IGP-DI 09/2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.year, c.month)[c.col], c.want) << c.what;
}

TEST_F(DeliveredTable, AccumulatedIpcaOfAYearIsTheRatioOfItsIndices) {
    // IBGE: IPCA 2020 4.52 %, 2021 10.06 %.
    struct Case {
        int year;
        double percent;
    };
    const Case cases[] = {{2020, 4.52}, {2021, 10.06}};
    for (const Case& c : cases) {
        // January is divided by January because the index of a row does not yet include that row's
        // own variation. The ratio from 01/2020 to 01/2021 therefore compounds the twelve
        // variations of 2020: 1.0452 gives 4.52 after rounding. The year 2021 needs the row of
        // 01/2022.
        const double ratio = at(c.year + 1, 1)[Col::INDICE5] / at(c.year, 1)[Col::INDICE5];
        EXPECT_EQ(platform::round_to((ratio - 1.0) * 100.0, 2), c.percent) << c.year;
    }
}

TEST_F(DeliveredTable, TheFirstStartUpChangesNothing) {
    // The rebuild is given a copy, so the shared rows stay as they were read whatever it does.
    IndexTable t = *rows_;
    const auto changes = indices::startup_rebuilds(t, first_start_options());
    EXPECT_FALSE(changes.selic || changes.savings || changes.mixed);
}

// python3-dbfread reads the file with every field of the layout, in order, and every
// record with the values the table holds (each printed with its field's decimals).
TEST_F(DeliveredTable, AnIndependentReaderReadsEveryColumn) {
    // Prints one line per field (name, type, length, decimals) and then one line per record. The
    // first two columns, month and year, are text and go out as they are; the others are formatted
    // with the decimals their own field declares, which gives a text that can be compared without
    // any tolerance.
    const std::string script =
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], encoding='cp850')\n"
        "for f in t.fields: print(f.name, f.type, f.length, f.decimal_count)\n"
        "dec = [f.decimal_count for f in t.fields]\n"
        "for r in t:\n"
        "    v = list(r.values())\n"
        "    print(' '.join([v[0], v[1]] + ['%.*f' % (d, x) for d, x in zip(dec[2:], v[2:])]))\n";
    testing::TempDir dir;
    testing::write_file(dir / "read.py", script);
    const std::string out = run("/usr/bin/python3 '" + (dir / "read.py").string() + "' '" +
                                (installed() / "TABELASB.DBF").string() + "'");
    std::string want;
    for (const auto& f : indices::table_fields())
        want += std::string(f.name) + " " + f.type + " " + std::to_string(f.width) + " " +
                std::to_string(f.decimals) + "\n";
    // The field list has to match before the records are looked at, because they are taken from
    // the output at want.size(). On a mismatch the start of the output is shown, which is also
    // where a Python error message would be.
    ASSERT_EQ(out.substr(0, std::min(out.size(), want.size())), want) << out.substr(0, 2000);
    std::string records;
    // Builds the same lines as the script from the rows in memory. The columns are taken in the
    // numeric order of Col, so that order must be the order of the numeric fields in the file,
    // after month and year.
    for (const auto& r : *rows_) {
        records += r.mes_c() + " " + r.ano_c();
        for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
            const Col c = static_cast<Col>(i);
            records += " " + platform::decimal_text(r[c], indices::field(c).decimals);
        }
        records += "\n";
    }
    // A plain true or false check, with a short message: comparing with EXPECT_EQ would print both
    // complete tables on a failure.
    EXPECT_TRUE(out.substr(want.size()) == records) << "python3-dbfread leu outros valores";
}

TEST_F(DeliveredTable, TheReadmeListsItsCoverage) {
    const std::string readme = testing::read_file(kReadme);
    // The generated list must be in the README as one unbroken piece, character for character. New
    // data that move a first or last month therefore call for a new list there, and the failure
    // message prints the text to put in.
    const std::string list = coverage_markdown(coverage(*rows_));
    EXPECT_NE(readme.find(list), std::string::npos) << "README.md deve conter:\n" << list;
}


// Every help line a screen opens (F1 starts the viewer at that line of the file) begins a
// topic there: its title, then the rule under it.
TEST_F(DeliveredTable, HelpTopicsStartAtTheLinesTheScreensOpen) {
    struct Case {
        const char* file;
        std::vector<int> lines;
    };
    // Line numbers are counted from 1. An edit to a help source that moves a topic has to be
    // matched by the screen that opens it and by this table.
    const Case cases[] = {
        {"AJUDA_A.TXT", {1, 73, 87, 116, 165, 297, 313, 327, 350, 369, 429, 441, 451, 460, 474, 484,
                         494, 503, 523, 541, 550, 559, 576, 585, 650, 660, 669, 681, 716, 750, 774, 792}},
        {"AJUDA_B.TXT", {1, 25, 82, 350, 372, 390, 404, 429, 452, 474, 564, 576}},
        {"AJUDA_C.TXT", {1, 35, 46, 56, 67}},
        {"AJUDA_D.TXT", {1, 72, 91, 110, 128, 145, 154, 162, 170, 179}},
        {"AJUDA_E.TXT", {1}}, {"AJUDA_G.TXT", {1}}, {"AJUDA_H.TXT", {1, 32}},
        {"PRICE.TXT", {1}}, {"APL_FUT.TXT", {1}}, {"APL_MEN.TXT", {1}}, {"APL_MEN2.TXT", {1}},
        {"GAUSS.TXT", {1}},
    };
    for (const Case& c : cases) {
        const std::string text = testing::read_file(installed() / "ajuda" / c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
        }
        for (int n : c.lines) {
            ASSERT_LT(static_cast<std::size_t>(n), lines.size()) << c.file << " " << n;
            const std::string& title = lines[static_cast<std::size_t>(n - 1)];
            EXPECT_FALSE(title.empty()) << c.file << " linha " << n;
            EXPECT_EQ(lines[static_cast<std::size_t>(n)], std::string(title.size(), '\xC4')) << c.file << " linha " << n;
        }
        // The same limit of 77 characters that render_help enforces on its sources, checked here
        // on the finished files. In CP850 one byte is one character, so size() is the width on the
        // screen.
        for (const auto& l : lines) EXPECT_LE(l.size(), 77u) << c.file << ": " << l;
    }
}

// F1 on a screen opens the file the screen names (as it names it: the viewer finds the
// file whatever the case of its letters) at the line it sets ("00" and "01": the top).
// That line is the title of the topic about that screen, with the rule under it.
TEST_F(DeliveredTable, F1OnEachScreenOpensTheTopicAboutIt) {
    struct Case {
        const char* file;   // ARQ_AJUDA as the screen sets it
        const char* line;   // LIN_AJUDA
        const char* title;
    };
    // The spellings are deliberately uneven, with backslashes, a lower-case name and leading
    // zeros, because they repeat what the screens set.
    const Case cases[] = {
        // Planilha: the edit, update, deletion, consultation and search screens.
        {"AJUDA\\AJUDA_A.TXT", "297", "Editar uma Planilha"},
        {"AJUDA\\AJUDA_A.TXT", "313", "Alterar Identificação"},
        {"AJUDA\\AJUDA_A.TXT", "327", "Alterar Condições Gerais"},
        {"AJUDA\\AJUDA_A.TXT", "350", "Alterar Condições Específicas"},
        {"AJUDA\\AJUDA_A.TXT", "369", "Acrescentar Registros a uma Planilha"},
        {"AJUDA\\AJUDA_A.TXT", "441", "Atualizar uma Planilha"},
        {"AJUDA\\AJUDA_A.TXT", "451", "Atualizar todas as Planilhas"},
        {"AJUDA\\AJUDA_A.TXT", "474", "Excluir Registro"},
        {"AJUDA\\AJUDA_A.TXT", "484", "Excluir uma Planilha"},
        {"AJUDA\\AJUDA_A.TXT", "494", "Excluir Todas as Planilhas"},
        {"AJUDA\\AJUDA_A.TXT", "585", "Impressão Especial (Conta-Corrente)"},
        {"AJUDA\\AJUDA_A.TXT", "650", "Conta-Corrente com Quebra de Página"},
        {"AJUDA\\AJUDA_A.TXT", "660", "Conta-Corrente sem Quebra de Página"},
        {"AJUDA\\AJUDA_A.TXT", "681", "Consulta por Registro"},
        {"AJUDA\\AJUDA_A.TXT", "716", "Consulta por Planilha (Somatória)"},
        {"AJUDA\\AJUDA_A.TXT", "792", "Planilha Localizar"},
        {"AJUDA\\AJUDA_E.TXT", "00", "Levantamento das Planilhas"},
        // The exclusive tables: composition, browse and edit.
        {"AJUDA\\AJUDA_H.TXT", "001", "Cadastramento de Índices Exclusivos"},
        {"AJUDA\\AJUDA_H.TXT", "032", "Consulta e Edição dos Índices Exclusivos"},
        // The calculators of the Juros menu.
        {"AJUDA\\AJUDA_C.TXT", "01", "Juros"},
        {"AJUDA\\PRICE.TXT", "00", "Tabela Price"},
        {"AJUDA\\AJUDA_C.TXT", "35", "Conta-Corrente Price"},
        {"AJUDA\\AJUDA_C.TXT", "46", "SAC: Sistema de Amortização Constante"},
        {"AJUDA\\AJUDA_C.TXT", "56", "Conta-Corrente SAC"},
        {"AJUDA\\AJUDA_C.TXT", "67", "Equivalência da Taxa de Juros"},
        {"AJUDA\\APL_FUT.TXT", "00", "Valor Futuro de um Capital"},
        {"AJUDA\\APL_MEN.TXT", "00", "Valor Futuro de uma Aplicação Mensal"},
        {"AJUDA\\APL_MEN2.TXT", "00", "Simulação de uma Aplicação"},
        {"AJUDA\\GAUSS.TXT", "00", "Método de Gauss"},
        // The comparisons and the losses of the Utilitários menu.
        {"AJUDA\\AJUDA_d.txt", "72", "Estatística Comparativa"},
        {"AJUDA\\AJUDA_D.TXT", "91", "Cálculo Comparativo"},
        {"AJUDA\\AJUDA_B.TXT", "474", "Perdas da Poupança"},
        {"AJUDA\\AJUDA_B.TXT", "564", "Perdas do FGTS"},
    };
    for (const Case& c : cases) {
        // Turns the screen's path with its backslash into the real file under the installation
        // directory, matching letters of either case.
        const auto file = platform::read_text_file(platform::resolve_program_path(installed(), c.file));
        ASSERT_TRUE(file.ok) << c.file;
        const int start = std::max(1, static_cast<int>(platform::leading_value(c.line)));
        std::vector<std::string> lines;
        for (std::size_t from = 0, end; from < file.bytes.size(); from = end + 1) {
            end = file.bytes.find('\n', from);
            lines.push_back(file.bytes.substr(from, end - from));
        }
        ASSERT_LT(static_cast<std::size_t>(start), lines.size()) << c.file << " " << c.line;
        // Converted before the comparison because the delivered file is in CP850, and before its
        // size is taken because the rule has one byte per character. "Alterar Identificação" has
        // 21 characters but 23 bytes in UTF-8, which would ask for a rule two bytes too long.
        const std::string title = platform::cp850(c.title);
        EXPECT_EQ(lines[static_cast<std::size_t>(start - 1)], title) << c.file << " linha " << c.line;
        EXPECT_EQ(lines[static_cast<std::size_t>(start)], std::string(title.size(), '\xC4')) << c.file;
    }
}

// Each calculator's help explains the fields its form shows, by the labels on the screen.
TEST_F(DeliveredTable, TheCalculatorsHelpNamesTheFieldsOfTheirForms) {
    struct Case {
        const char* file;
        std::vector<const char*> labels;
    };
    // The labels are looked for anywhere in the file, after conversion to CP850. Spelling,
    // capitals and accents must agree with those listed, so renaming a field on a form means
    // changing its help and this table too.
    const Case cases[] = {
        {"PRICE.TXT", {"Valor à Vista", "Valor da Prestação", "Número de Prestações", "Taxa de Juros", "Total a Prazo"}},
        {"APL_FUT.TXT", {"Número de meses", "Taxa de juros mensal", "Capital inicial", "Capital final"}},
        {"APL_MEN.TXT", {"Número de meses", "Taxa de juros mensal", "Aplicação mensal", "Capital final"}},
        {"APL_MEN2.TXT", {"Prazo da aplicação (meses)", "Depósito inicial", "Depósito (aporte) mensal",
                          "Rendimento mensal do saldo", "Atualização do depósito mensal"}},
        {"GAUSS.TXT", {"Capital R$", "Taxa de Juros", "Prazo do Financiamento", "Data do empréstimo", "ANUAL"}},
    };
    for (const Case& c : cases) {
        const std::string text = testing::read_file(installed() / "ajuda" / c.file);
        for (const char* label : c.labels)
            EXPECT_NE(text.find(platform::cp850(label)), std::string::npos) << c.file << ": " << label;
    }
}

TEST_F(DeliveredTable, HoldsTheEmptyEventTableTempAndTheCalendar) {
    EXPECT_TRUE(fs::is_directory(installed() / "temp"));
    const std::string cal = testing::read_file(installed() / "ajuda" / "div2026.txt");
    ASSERT_EQ(cal.size(), 13u * 11u);
    EXPECT_EQ(cal.substr(8 * 11, 10), "11.09.2026");   // slot 9: the figures of 08/2026
    // The event table: PLANILHA C7, DT_VENCTO C10, HIST C15, VLR_VENCTO N15.2, FLS N5, empty.
    const std::string dbf = testing::read_file(installed() / "DADOSB.DBF");
    // The smallest file that can hold this table: a header of 32 bytes, five field descriptors of
    // 32 bytes and one terminator byte, 193 in all. The checks below read inside that range.
    ASSERT_GE(dbf.size(), 32u + 5u * 32u + 1u);
    EXPECT_EQ(dbf[0], '\x03');
    EXPECT_EQ(dbf.substr(4, 4), std::string(4, '\0'));   // no records
    struct Field {
        const char* name;
        char type;
        int width;
        int decimals;
    };
    const Field fields[] = {{"PLANILHA", 'C', 7, 0}, {"DT_VENCTO", 'C', 10, 0}, {"HIST", 'C', 15, 0},
                            {"VLR_VENCTO", 'N', 15, 2}, {"FLS", 'N', 5, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        // Descriptor i starts at 32 + 32 x i, so VLR_VENCTO, with i = 3, is at byte 128. In a DBF
        // descriptor the name is padded with zero bytes up to the type at offset 11; the width is
        // at offset 16 and the decimals at 17.
        const std::string d = dbf.substr(32 + 32 * i, 32);
        EXPECT_EQ(d.substr(0, d.find('\0')), fields[i].name);
        EXPECT_EQ(d[11], fields[i].type) << fields[i].name;
        // Through unsigned char, since a plain char may be signed and would turn a width above 127
        // negative.
        EXPECT_EQ(static_cast<unsigned char>(d[16]), fields[i].width) << fields[i].name;
        EXPECT_EQ(static_cast<unsigned char>(d[17]), fields[i].decimals) << fields[i].name;
    }
}

// The program's own coverage scan (what F6 and the index menu show), run over the
// delivered table in its work area, finds the months the README lists.
TEST_F(DeliveredTable, TheProgramsCoverageScanFindsTheReadmeMonths) {
    testing::ProgramFixture f;
    // The program opens a copy in its own directory, so nothing it writes reaches the shared
    // installation.
    fs::copy_file(installed() / "TABELASB.DBF", f.dir / "TABELASB.DBF");
    platform::Table& t = f.db.open(1, f.dir / "TABELASB.DBF", "TABELAS");
    t.add_order(order_spec(index_file("ANOMES_C")));
    // The exclusive table is created with its layout and no records, so the coverage found can
    // come only from the delivered rows.
    platform::Table::create(f.dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), f.clock);
    platform::Table& x = f.db.open(5, f.dir / "TAB_EXCL.DBF", "EXCL");
    x.add_order(order_spec(index_file("ANOMES_B")));
    PESQIND(f.prg);
    for (const Coverage& c : coverage(*rows_)) {
        // The two sides name one series differently: coverage() gives it the code C, while the
        // program keeps its months under 0.
        const char pair = c.code == 'C' ? '0' : c.code;
        // A series without any month leaves two blanks as its first month and an empty text as its
        // last, and the F6 test below expects the same pair.
        EXPECT_EQ(f.pub.MT(pair), c.first ? c.first->mm_yyyy() : "  ") << c.code;
        EXPECT_EQ(f.pub.MD(pair), c.last ? c.last->mm_yyyy() : "") << c.code;
    }
    EXPECT_EQ(f.pub.MD('K'), "10.2026");   // the month after the last Selic variation
}

// F6 over the delivered table, as the start-up leaves it (coverage scan, publication day
// from the calendar of the mixed series' year, slot month + 1), shows the README months.
TEST_F(DeliveredTable, F6ShowsTheMonthsTheReadmeLists) {
    testing::ProgramFixture f;
    fs::copy_file(installed() / "TABELASB.DBF", f.dir / "TABELASB.DBF");
    // The calendar file read below comes from this copy of the help directory.
    fs::copy(installed() / "ajuda", f.dir / "ajuda");
    f.db.open(1, f.dir / "TABELASB.DBF", "TABELAS").add_order(order_spec(index_file("ANOMES_C")));
    platform::Table::create(f.dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), f.clock);
    f.db.open(5, f.dir / "TAB_EXCL.DBF", "EXCL").add_order(order_spec(index_file("ANOMES_B")));
    INF_IND(f.prg);
    PESQIND(f.prg);
    // Must follow PESQIND, which finds the last month. An end of 10.2026 gives the year 2026, so
    // the file div2026.txt, and slot 10 + 1 = 11, read from offset 110. An end in December leads
    // to slot 13, the last one, which is why the calendar has thirteen.
    const std::string md0 = f.pub.MD('0');   // "mm.yyyy"
    f.pub.MANO_C = md0.substr(3, 4);
    const int slot = std::stoi(md0.substr(0, 2)) + 1;
    f.pub.DIVULGA = testing::read_file(f.dir / "ajuda" / ("div" + f.pub.MANO_C + ".txt")).substr(11 * slot - 11, 10);
    platform::Screen shot;
    // The screen has to be caught while INFORMA is showing it. F9 is bound to a handler that
    // copies the screen into shot, and the queued keys press F9 first and Enter after it, so the
    // picture is taken before INFORMA is left. Both the binding and the keys must be in place
    // before the call.
    f.con.bind(platform::Key::F9, [&] { shot = f.con.screen(); });
    f.keys({platform::Event::of(platform::Key::F9), platform::Event::of(platform::Key::Enter)});
    INFORMA(f.prg);
    // The keys shown on the screen, without W and Z. The position gives the place: the first
    // fourteen go down the left column from row 3, the rest down the right one. G is at 6, so row
    // 9, column 3; X is at 22, so row 3 + 8 = 11, column 40.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVXY";
    for (const Coverage& c : coverage(*rows_)) {
        const auto i = static_cast<int>(letters.find(c.key));
        const int row = 3 + i % 14, col = i < 14 ? 3 : 40;
        const std::string months = "de " + (c.first ? c.first->mm_yyyy() : "  ") + " a " + (c.last ? c.last->mm_yyyy() : "");
        EXPECT_NE(platform::text_at(shot, row, col, 37).find(months), std::string::npos)
            << c.key << ": " << platform::text_at(shot, row, col, 37);
    }
    // Fixed texts, not worked out from coverage(): they pin the day read from the calendar slot
    // and have to be changed when the data gain a month.
    EXPECT_EQ(platform::text_at(shot, 19, 41, 33), " Os demais índices do mês 11.2026");
    EXPECT_EQ(platform::text_at(shot, 20, 41, 33), " foram atualizados em  12.11.2026");   // 10/2026's day
}

// The documents the menus open: the composition and coverage of the series, the
// currencies, the calendar, the manual and the exclusive tables' instructions.
TEST_F(DeliveredTable, TheDocumentsTheMenusOpenAreDelivered) {
    const fs::path ajuda = installed() / "ajuda";
    for (const char* name : {"indices.rtf", "divulga.htm", "moedas.rtf", "manual.htm", "tab_excl.htm"})
        EXPECT_TRUE(fs::is_regular_file(ajuda / name)) << name;
    auto plain = [](const fs::path& p) {
        // run() returns only text, so the shell is made to print pandoc's exit status for the
        // caller to look for. Without --wrap=none pandoc could break a long line, and the
        // sentences searched for below would no longer be found whole.
        return run("pandoc -f rtf -t plain --wrap=none '" + p.string() + "'; echo EXIT=$?");
    };
    for (const char* name : {"indices.rtf", "moedas.rtf"}) {
        const std::string bytes = testing::read_file(ajuda / name);
        ASSERT_TRUE(bytes.starts_with("{\\rtf1\\ansi\\ansicpg1252")) << name;
        // Follows the nesting of RTF groups. A backslash skips the next byte, so escaped braces
        // are not counted. closed_at keeps the first place where the depth returns to zero; it
        // must be the last byte, which shows that the outer group spans the document and that
        // nothing follows it.
        int depth = 0;
        std::size_t closed_at = std::string::npos;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\\') ++i;
            else if (bytes[i] == '{') ++depth;
            else if (bytes[i] == '}' && --depth == 0 && closed_at == std::string::npos) closed_at = i;
        }
        EXPECT_EQ(depth, 0) << name;
        EXPECT_EQ(closed_at, bytes.size() - 1) << name;
        for (unsigned char c : bytes) ASSERT_LT(c, 0x80) << name << ": accents go as escapes";
    }
    // The coverage of every series as the table holds it.
    const std::string indices = plain(ajuda / "indices.rtf");
    ASSERT_NE(indices.find("EXIT=0"), std::string::npos) << indices;
    for (const Coverage& c : coverage(*rows_)) {
        EXPECT_NE(indices.find(c.key + ") " + c.name + " (código " + std::string(1, c.code) + ")"), std::string::npos)
            << c.key;
        // The last month is read only when there is a first one, so coverage() has to set the two
        // together.
        const std::string months = c.first ? "de " + c.first->mm_yyyy() + " a " + c.last->mm_yyyy() + "."
                                           : "não traz meses com índice desta série";
        EXPECT_NE(indices.find(months), std::string::npos) << c.key << ": " << months;
    }
    // Literal texts for one series, beside the loop that takes its expectations from coverage(): a
    // month that coverage() got wrong would satisfy the loop but not these lines. They move with
    // the data.
    EXPECT_NE(indices.find("G) INCC/FGV (código 7)"), std::string::npos);
    EXPECT_NE(indices.find("Meses com índice na tabela entregue: de 02.1944 a 11.2026."), std::string::npos);
    EXPECT_NE(indices.find("Fundação Getulio Vargas"), std::string::npos);
    // The currencies with their periods and equivalences.
    const std::string moedas = plain(ajuda / "moedas.rtf");
    // The spaces are part of what is compared, so the columns must line up exactly as here. The
    // last line is a product of the reforms above it: R$ 1 is CR$ 2,750, then 2,750 x 1000 =
    // 2,750,000 in Cr$ and NCz$ alike, and x 1000 again gives Cz$ 2,750,000,000.
    for (const char* line : {
             "Cruzeiro         Cr$      de 01.11.1942 a 12.02.1967 Cr$ 1,00 = 1.000 réis",
             "Cruzeiro Novo    NCr$     de 13.02.1967 a 14.05.1970 NCr$ 1,00 = Cr$ 1.000,00",
             "Cruzeiro         Cr$      de 15.05.1970 a 27.02.1986 Cr$ 1,00 = NCr$ 1,00",
             "Cruzado          Cz$      de 28.02.1986 a 15.01.1989 Cz$ 1,00 = Cr$ 1.000,00",
             "Cruzado Novo     NCz$     de 16.01.1989 a 15.03.1990 NCz$ 1,00 = Cz$ 1.000,00",
             "Cruzeiro         Cr$      de 16.03.1990 a 31.07.1993 Cr$ 1,00 = NCz$ 1,00",
             "Cruzeiro Real    CR$      de 01.08.1993 a 30.06.1994 CR$ 1,00 = Cr$ 1.000,00",
             "Real             R$       a partir de 01.07.1994     R$ 1,00 = CR$ 2.750,00",
             "Cruzado de 1986       R$ 1,00 = Cz$ 2.750.000.000,00",
         })
        EXPECT_NE(moedas.find(line), std::string::npos) << line << "\n" << moedas;
    // The calendar: the IBGE days of the delivered calendar file.
    const std::string divulga = testing::read_file(ajuda / "divulga.htm");
    EXPECT_NE(divulga.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The same pair of month and day that slot 9 of div2026.txt holds, here as a row of the page.
    EXPECT_NE(divulga.find("<tr><td>08.2026</td><td>11.09.2026</td></tr>"), std::string::npos);
    EXPECT_NE(divulga.find("<tr><td>G</td><td>INCC/FGV</td><td>02.1944</td><td>11.2026</td></tr>"), std::string::npos);
    // The pages written for the program, as delivered.
    const std::string manual = testing::read_file(ajuda / "manual.htm");
    // The page must be delivered byte for byte as it stands in the source data.
    EXPECT_EQ(manual, testing::read_file(kData / "documentos" / "manual.htm"));
    // Every menu item works now: the manual walks through them all and announces none as
    // unavailable.
    for (const char* part : {"Planilha &gt; Nova", "Lançamentos em série", "As impressões", "forma de conta-corrente",
                             "Capitalizar Juros", "Planilha &gt; Editar", "Planilha &gt; Atualizar",
                             "Planilha &gt; Excluir", "Consulta por Registro", "Consulta por Planilha",
                             "Planilha &gt; Localizar", "lançamento mensal", "Conversor Tx.Selic",
                             "Criar Tab. Exclusiva", "Cons. Tab. Exclusiva", "Tabela Price", "Método de Gauss",
                             "Equivalência Juros", "Simular uma aplicação", "Cálculo Comparativo",
                             "Perdas da Poupança", "Perdas do FGTS", "Configuração"})
        EXPECT_NE(manual.find(part), std::string::npos) << part;
    EXPECT_EQ(manual.find("não estão disponíveis"), std::string::npos);
    const std::string exclusive = testing::read_file(ajuda / "tab_excl.htm");
    for (const char* part : {"Criar Tab. Exclusiva", "Cons. Tab. Exclusiva", "Extensão automática", "mês aberto"})
        EXPECT_NE(exclusive.find(part), std::string::npos) << part;
    // Both pages declare the encoding they are in and are well formed, read by Python's own
    // HTML parser: every element closed in order and every link of the contents to a heading
    // that exists.
    for (const std::string_view page : {manual, exclusive}) {
        EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">"));
        // No value comes back when a character has no place in CP850, so one such character
        // anywhere fails the page.
        EXPECT_TRUE(platform::utf8_to_cp850(page).has_value()) << "UTF-8 whose letters the program knows";
    }
    const testing::TempDir scratch;
    const fs::path checker = scratch.path() / "check.py";
    {
        std::FILE* f = std::fopen(checker.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Each opening tag is pushed on a stack, except for elements that have no closing tag, and
        // a closing tag must match the top. A mismatch is noted and the stack left alone: closing
        // p while b is still open records p as bad and leaves both open. Links are compared with
        // the ids only after the whole page is read, since the contents come before the headings
        // they point to. Each page prints its name with ok or the three lists of problems.
        std::fputs(R"(import sys
from html.parser import HTMLParser
VOID = {'meta', 'br', 'hr', 'img', 'link', 'input', 'col', 'wbr', 'source'}
class Page(HTMLParser):
    def __init__(self):
        super().__init__(); self.open = []; self.bad = []; self.ids = set(); self.links = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if 'id' in a: self.ids.add(a['id'])
        if tag == 'a' and a.get('href', '').startswith('#'): self.links.append(a['href'][1:])
        if tag not in VOID: self.open.append(tag)
    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag: self.bad.append(tag)
        else: self.open.pop()
for name in sys.argv[1:]:
    p = Page(); p.feed(open(name, encoding='utf-8').read()); p.close()
    missing = [l for l in p.links if l not in p.ids]
    print(name.rsplit('/', 1)[-1], 'ok' if not (p.bad or p.open or missing) else (p.bad, p.open, missing))
)",
                   f);
        // Closed before Python starts, so the buffered script is complete on disk when it is read.
        std::fclose(f);
    }
    const std::string read = run("/usr/bin/python3 '" + checker.string() + "' '" + (ajuda / "manual.htm").string() +
                                 "' '" + (ajuda / "tab_excl.htm").string() + "' '" +
                                 (installed() / "clock" / "clock.htm").string() + "'");
    // One line per page in the order of the arguments. An exact match also rules out any Python
    // error text in the output.
    EXPECT_EQ(read, "manual.htm ok\ntab_excl.htm ok\nclock.htm ok\n");
}

// The clock page the browse screens open with F2 lies where the program looks for it
// ("clock\clock.htm" under the program directory): a page of its own, in Portuguese,
// that shows the date and the time and fetches nothing from outside.
TEST_F(DeliveredTable, TheClockPageIsDeliveredWhereF2OpensIt) {
    const fs::path page = platform::resolve_program_path(installed(), "clock\\clock.htm");
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_EQ(page, installed() / "clock" / "clock.htm");
    const std::string html = testing::read_file(page);
    EXPECT_EQ(html, testing::read_file(kData / "clock" / "clock.htm"));
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">"));
    EXPECT_TRUE(platform::utf8_to_cp850(html).has_value());
    for (const char* part : {"getHours()", "getMinutes()", "getSeconds()", "getDate()", "getMonth()", "getFullYear()",
                             "setInterval(", "\"dezembro\"", "\"quinta-feira\"", "<noscript>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    // The bare double slash catches addresses that leave out the scheme. It also means that the
    // scripts in the page cannot have comments of that form, even harmless ones.
    for (const char* outside : {"http:", "https:", "//", "src=", "<link", "@import", "url(", "fetch(", "XMLHttpRequest"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

}  // namespace
}  // namespace trq::tabelas
