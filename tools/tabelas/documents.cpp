/*
 * Composes the delivered documents as complete strings, each paired with its file name, and leaves
 * the writing to the caller. The two RTF documents share one head and a few paragraph helpers that
 * take UTF-8 and convert it on the way out, so text stays UTF-8 until it enters a helper. The HTML
 * page is built directly in UTF-8. The series document joins fixed descriptions to the coverage
 * list by series code, and the currency history is derived from the program's own reform table.
 * Pages written by hand are passed through unchanged once their encoding has been checked.
 */
#include "tools/tabelas/documents.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/calendar.h"
#include "shared/text_conv.h"
#include "tools/tabelas/data_files.h"

namespace trq::tabelas {

namespace {

namespace fs = std::filesystem;
using platform::Date;
using platform::Month;

// --- RTF

// A text of the document (UTF-8 here) as the RTF file holds it: Windows-1252 escapes.
std::string rtf(std::string_view utf8) { return rtf_text(platform::cp850(utf8)); }

// Opens the outer RTF group and leaves it open; each document must append the closing brace
// itself. The paragraph helpers depend on the numbers declared here: fonts f0, f1 and f4, and
// colour 2, the dark blue, since the empty first entry of the colour table is number 0.
constexpr std::string_view kRtfHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046"
    "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
    "{\\f4\\fmodern\\fcharset0 Courier New;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;}"
    "\\paperw11907\\paperh16840\\margl1418\\margr1134\\margt1418\\margb1134\r\n";

// Only the text goes through rtf(); the control words around it must stay raw. The braces confine
// the formatting to this paragraph, so nothing carries over to the next one. RTF counts font sizes
// in half points, so fs32 is 16 points.
std::string rtf_title(std::string_view utf8) {
    return "{\\pard\\qc\\sb120\\sa240\\b\\f1\\fs32\\cf2 " + rtf(utf8) + "\\par}\r\n";
}
// keepn holds the heading on the same page as the paragraph that follows it.
std::string rtf_heading(std::string_view utf8) {
    return "{\\pard\\sb240\\sa80\\keepn\\b\\f1\\fs24\\cf2 " + rtf(utf8) + "\\par}\r\n";
}
std::string rtf_paragraph(std::string_view utf8) {
    return "{\\pard\\sa120\\qj\\f0\\fs22 " + rtf(utf8) + "\\par}\r\n";
}
// A line of a fixed-width table.
std::string rtf_row(std::string_view utf8) { return "{\\pard\\f4\\fs18 " + rtf(utf8) + "\\par}\r\n"; }

std::string month_text(const std::optional<Month>& m) { return m ? m->mm_yyyy() : ""; }

// Pads by characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "Série" has 6
// bytes but counts 5, so a width of 15 adds 10 blanks. It must run before rtf(), whose escapes
// would spoil the count. Text as wide as the column or wider comes back whole, with no blank after
// it.
std::string padded(std::string_view utf8, std::size_t width) {
    std::string s(utf8);
    std::size_t shown = 0;
    for (unsigned char c : s) shown += (c & 0xC0) != 0x80;
    if (shown < width) s.append(width - shown, ' ');
    return s;
}

// --- the series

struct SeriesText {
    // The key that joins an entry to a Coverage; series_text returns the first match, so a code
    // must appear once in the table.
    char code;
    // Written without a final period, because indices_document adds one after it.
    const char* publisher;
    // A complete paragraph with its own final period; it is printed as it stands.
    const char* text;
};

// What each series is, or how the program composes it month by month.
constexpr SeriesText kSeries[] = {
    {'1', "Governo federal (ORTN, OTN, BTN) e Banco Central (TR)",
     "Série das unidades oficiais de correção: ORTN de 10/1964 a 02/1986, OTN em 03/1986, OTN pro rata de "
     "04/1986 a 02/1987 e OTN até 12/1988; em 01/1989 o IPC de 42,72 % fixado pelo STJ; BTN de 02/1989 a "
     "02/1991; TR desde 03/1991."},
    {'2', "Fundação Getulio Vargas (FGV/IBRE)",
     "Índice Geral de Preços - Disponibilidade Interna: média ponderada dos preços no atacado (IPA), ao "
     "consumidor (IPC) e da construção (INCC), do primeiro ao último dia do mês."},
    {'3', "Fundação Getulio Vargas (FGV/IBRE)",
     "Índice Geral de Preços do Mercado, apurado do dia 21 de um mês ao dia 20 do seguinte. Até 06/1989, "
     "antes de o IGP-M existir, a série segue o IGP-DI."},
    {'4', "Instituto Brasileiro de Geografia e Estatística (IBGE)",
     "Índice Nacional de Preços ao Consumidor, das famílias com renda de 1 a 5 salários mínimos. É o índice de "
     "correção dos benefícios previdenciários e de muitas decisões judiciais."},
    {'5', "Instituto Brasileiro de Geografia e Estatística (IBGE)",
     "Índice Nacional de Preços ao Consumidor Amplo, das famílias com renda de 1 a 40 salários mínimos: o "
     "índice oficial da inflação brasileira."},
    {'6', "Fundação Getulio Vargas (FGV/IBRE)",
     "Índice de Preços ao Consumidor - Brasil (IPC-Br), das famílias com renda de 1 a 33 salários mínimos."},
    {'7', "Fundação Getulio Vargas (FGV/IBRE)",
     "Índice Nacional de Custo da Construção - Disponibilidade Interna (INCC-DI): materiais, equipamentos, "
     "serviços e mão de obra da construção civil; corrige contratos de imóveis em construção."},
    {'8', "Fundação Instituto de Pesquisas Econômicas (FIPE/USP)",
     "Índice de Preços ao Consumidor do município de São Paulo, das famílias com renda de 1 a 10 salários "
     "mínimos."},
    {'9', "Departamento Intersindical de Estatística e Estudos Socioeconômicos (DIEESE)",
     "Índice do Custo de Vida do município de São Paulo. A tabela entregue não traz meses desta série: as "
     "variações podem ser lançadas em Tabela de Índices > Arquivo Geral."},
    {'0', "Composição do programa",
     "Índice misto: a série do código 1 até 02/1991, a TR até 06/1994, o IPC-r de 07/1994 a 06/1995 e, desde "
     "07/1995, a média das variações do IGP-DI e do INPC."},
    {'A', "Composição do programa",
     "Correção dos débitos trabalhistas: a série do código 1 (ORTN, OTN, BTN) e a TR desde 03/1991."},
    {'B', "Governo federal (leis e decretos do salário mínimo)",
     "O valor do salário mínimo nacional de cada mês, em reais. Serve aos registros cadastrados como "
     "percentual do salário mínimo (pensões alimentícias, por exemplo)."},
    {'C', "Composição do programa",
     "O índice misto do código 0 com os expurgos: nos meses dos planos econômicos cuja opção está ligada "
     "(Tabela de Índices > Alterar Índices > Expurgos Ind.Misto), o IPC no lugar da OTN ou do BTN; e, com a "
     "opção TR X INPC, o INPC no lugar da TR de 03/1991 a 06/1994."},
    {'D', "Composição do programa (Selic: Banco Central)",
     "ORTN, OTN até 12/1988, IPC de 01/1989 (STJ), BTN de 02/1989 a 02/1990, IPC de 03 a 05/1990, BTN de "
     "06/1990 a 01/1991, IPC de 02/1991, INPC até 12/1991, UFIR até 12/1995 e, desde 01/1996, a taxa Selic, "
     "acumulada em juros simples ou compostos conforme a opção do Conversor Tx.Selic."},
    {'E', "Composição do programa (IPCA-E: IBGE)",
     "A mesma série do código D até 02/1991, INPC até 12/1991, UFIR até 12/1999 e o IPCA-E desde 01/2000."},
    {'F', "Composição do programa (INPC: IBGE)",
     "A mesma série do código D até 02/1991 e o INPC desde 03/1991."},
    {'G', "Composição do programa",
     "Correção dos benefícios previdenciários: a mesma série do código D até 02/1991, INPC até 12/1992, IRSM "
     "até 02/1994, URV até 06/1994, IPC-r até 06/1995, INPC até 04/1996, IGP-DI de 05/1996 a 12/2003 e INPC "
     "desde 01/2004."},
    {'H', "Composição do programa",
     "Sem correção monetária: o fator só converte os valores entre as moedas (divisões por 1.000 e por "
     "2.750 nas reformas monetárias), de 02/1967 em diante."},
    {'I', "Banco Central (rendimento da poupança)",
     "O rendimento das cadernetas de poupança no dia 1 de cada mês (regra antiga) até 01/1991 e, desde "
     "02/1991, o rendimento calculado sobre a TR, com os expurgos dos planos econômicos conforme as opções "
     "de Expurgos Poupança."},
    {'J', "Composição do programa",
     "A série do código P até 02/1989, BTN de 03/1989 a 02/1990, IPC até 02/1991, INPC até 06/1994, IPC-r "
     "até 06/1995 e INPC desde 07/1995."},
    {'L', "Conselho Monetário Nacional e Banco Central",
     "Taxa de Juros de Longo Prazo, na taxa mensal equivalente."},
    {'M', "B3 (Cetip)", "Certificado de Depósito Interfinanceiro: a taxa acumulada no mês."},
    {'N', "Banco Central", "Taxa Básica Financeira do período iniciado no dia 1 de cada mês."},
    {'P', "Composição do programa",
     "A série do código 1 até 01/1989, o IPC de 02/1989 fixado pelo STJ, IPC de 03/1989 a 02/1991, INPC até "
     "06/1994, IPC-r até 06/1995 e, desde 07/1995, a média das variações do IGP-DI e do INPC."},
};

// Returns a pointer into the static table, valid for the whole run, or null for a code without an
// entry, which the caller has to test.
const SeriesText* series_text(char code) {
    for (const SeriesText& s : kSeries)
        if (s.code == code) return &s;
    return nullptr;
}

// Tests `first` alone and then reads `last` too, so a Coverage must have both months set or
// neither.
std::string coverage_sentence(const Coverage& c) {
    if (!c.first) return "A tabela entregue não traz meses com índice desta série.";
    return "Meses com índice na tabela entregue: de " + c.first->mm_yyyy() + " a " + c.last->mm_yyyy() + ".";
}

// The name of a currency in the singular, as a history names it ("Cruzeiros Reais" is
// the Cruzeiro Real).
std::string singular(std::string_view plural) {
    std::string out;
    std::size_t from = 0;
    // The <= lets the pass that starts right at the end run with an empty word, and `from` then
    // moves past the end and stops the loop. "Cruzeiros Reais" gives words at 0 and 10, then
    // `from` is 16 against a size of 15.
    while (from <= plural.size()) {
        std::size_t end = plural.find(' ', from);
        if (end == std::string_view::npos) end = plural.size();
        std::string word(plural.substr(from, end - from));
        // "Reais" needs its own case because its singular is not made by dropping the "s". Other
        // words lose the "s" only when they end in "os", and a two-letter word is left alone.
        if (word == "Reais") word = "Real";
        else if (word.size() > 2 && word.ends_with("os")) word.pop_back();
        if (!out.empty()) out += ' ';
        out += word;
        from = end + 1;
    }
    return out;
}

// --- HTML

std::string html_escaped(std::string_view text) {
    // Works in one pass over the input, so the "&" of an entity just added is not escaped again.
    // Quotes are left as they are, which suits text between tags but not attribute values.
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Kept inside the page so that it displays without a separate style file.
constexpr std::string_view kHtmlStyle =
    "<style>body{font-family:sans-serif;max-width:48em;margin:2em auto;line-height:1.45}"
    "table{border-collapse:collapse}td,th{border:1px solid #888;padding:.2em .6em;text-align:left}"
    "h1,h2{color:#003366}</style>";

std::string read_page(const fs::path& p) {
    // Binary mode keeps the line endings as they are on disk, so the page is delivered byte for
    // byte.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw DataError(p.string() + ": não foi possível ler o arquivo");
    std::string text(std::istreambuf_iterator<char>(in), {});
    // Every character must be valid UTF-8 (the pages say so in their head).
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading bits give the length of the character: 0xxxxxxx is 1 byte, 110xxxxx 2,
        // 1110xxxx 3 and 11110xxx 4. For 0xC3 the shift by 5 yields 6, hence 2 bytes. A
        // continuation byte in the lead position gives 0 and is refused.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length test catches a character cut off by the end of the file and keeps the loop
        // below inside the text. A page saved as Windows-1252 usually fails in these checks: its
        // "é" is 0xE9, which announces 3 bytes, and the plain letter after it is no continuation
        // byte.
        if (n == 0 || i + n > text.size()) throw DataError(p.string() + ": o texto não está em UTF-8");
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                throw DataError(p.string() + ": o texto não está em UTF-8");
        i += n;
    }
    return text;
}

}  // namespace

// The coverage list decides which series appear and in what order, both in the summary and in the
// sections; a description in kSeries whose code is not in the list is not printed.
std::string indices_document(const std::vector<Coverage>& list) {
    std::string out(kRtfHead);
    out += rtf_title("TRQ - Composição e cobertura dos índices");
    out += rtf_paragraph(
        "Cada planilha é corrigida pelo índice escolhido nas suas condições gerais. O fator de atualização de um "
        "registro é a razão entre o índice do mês da atualização e o índice do mês do vencimento; os índices ficam "
        "na moeda de cada mês, divididos por 1.000 nas reformas de 02/1967, 03/1986, 01/1989 e 08/1993 e por "
        "2.750 em 07/1994, de modo que o fator já converte o valor para a moeda da data da atualização.");
    out += rtf_paragraph(
        "Os meses com índice de cada série são os da tabela entregue com o programa; a tecla F6 mostra os meses "
        "da tabela em uso, que o lançamento mensal (Tabela de Índices > Arquivo Geral) estende.");
    out += rtf_heading("Resumo");
    // The widths 6, 15, 8 and 9 must match those of the rows below, or the headings no longer
    // stand over their columns. The last column needs no padding.
    out += rtf_row(padded("Letra", 6) + padded("Série", 15) + padded("Código", 8) + padded("De", 9) + "Até");
    for (const Coverage& c : list)
        out += rtf_row(padded(c.key, 6) + padded(c.name, 15) + padded(std::string(1, c.code), 8) +
                       padded(c.first ? month_text(c.first) : "-", 9) + (c.last ? month_text(c.last) : "-"));
    for (const Coverage& c : list) {
        out += rtf_heading(c.key + ") " + c.name + " (código " + std::string(1, c.code) + ")");
        // A series without a description still gets its heading and its coverage sentence; only
        // the source and the text are left out.
        if (const SeriesText* s = series_text(c.code)) {
            out += rtf_paragraph(std::string("Fonte: ") + s->publisher + ".");
            out += rtf_paragraph(s->text);
        }
        out += rtf_paragraph(coverage_sentence(c));
    }
    out += rtf_heading("Índices exclusivos");
    out += rtf_paragraph(
        "As letras F2 a F5 do menu de índices são as quatro tabelas exclusivas do assinante, compostas em Tabela "
        "de Índices > Tabela Exclusiva a partir das séries acima (veja as instruções da Tabela Exclusiva).");
    // Closes the group opened by kRtfHead.
    out += "}";
    return out;
}

// The fixed text already carries its entities, so html_escaped is applied to the series name
// alone; run over the whole page it would turn the tags into visible text.
std::string publication_page(const std::map<Month, Date>& releases, const std::vector<Coverage>& list) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>TRQ - Calendário de divulgação dos índices</title>\n";
    out += std::string(kHtmlStyle) + "\n</head>\n<body>\n<h1>Calendário de divulgação dos índices</h1>\n";
    out += "<p>O IBGE divulga o IPCA e o INPC de cada mês no mês seguinte, nos dias abaixo. A Tabela de Índices "
           "do TRQ é atualizada depois da divulgação: pelo lançamento mensal (Tabela de Índices &gt; Arquivo Geral) "
           "ou por uma nova tabela entregue com o programa. A tecla F6 mostra o último mês de cada série e o dia "
           "em que os demais índices do mês foram ou serão atualizados.</p>\n";
    out += "<h2>Dias de divulgação</h2>\n<table>\n<tr><th>Mês de referência</th><th>Divulgação</th></tr>\n";
    // The map iterates in key order, so the months come out ascending however they were loaded.
    for (const auto& [month, day] : releases)
        out += "<tr><td>" + month.mm_yyyy() + "</td><td>" + day.text() + "</td></tr>\n";
    out += "</table>\n";
    out += "<h2>Último mês de cada série na tabela entregue</h2>\n<table>\n"
           "<tr><th>Letra</th><th>Série</th><th>De</th><th>Até</th></tr>\n";
    for (const Coverage& c : list)
        out += "<tr><td>" + c.key + "</td><td>" + html_escaped(c.name) + "</td><td>" +
               (c.first ? c.first->mm_yyyy() : "-") + "</td><td>" + (c.last ? c.last->mm_yyyy() : "-") +
               "</td></tr>\n";
    out += "</table>\n<p>O mês \"até\" é o último mês com índice: o mês seguinte à última variação publicada.</p>\n";
    out += "<p>As FGV (IGP-DI, IGP-M, IPC, INCC) e a FIPE (IPC) divulgam os seus índices no fim do mês ou nos "
           "primeiros dias do mês seguinte; o Banco Central divulga a TR, a TBF e a Selic a cada dia útil.</p>\n";
    out += "</body>\n</html>\n";
    return out;
}

std::string currencies_document() {
    // Oldest first; each currency runs from the day after its reform date to the reform
    // date of the next one.
    const auto table = currency_reforms();
    // The reversal relies on currency_reforms() listing the newest currency first; the periods and
    // equivalences below are wrong in any other order. The pointers refer to elements of `table`,
    // which has to stay in scope while they are used.
    std::vector<const CurrencyReform*> oldest_first;
    for (auto it = table.rbegin(); it != table.rend(); ++it) oldest_first.push_back(&*it);
    // Splits the number by division: 19940630 gives 1994, 6 and 30, and the added day makes it
    // 01.07.1994. Adding the day on a Date carries it over the ends of months and years.
    auto day_after = [](int yyyymmdd) {
        return Date::from_ymd(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100).plus_days(1);
    };
    // The same split without the added day, for the last day of a currency.
    auto on = [](int yyyymmdd) { return Date::from_ymd(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100); };
    // Strips leading blanks only, so that the symbol starts its column and the padding can go on
    // the right.
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        return std::string(s);
    };
    std::string out(kRtfHead);
    out += rtf_title("TRQ - Histórico das moedas brasileiras");
    out += rtf_paragraph(
        "As moedas que o TRQ reconhece, com o período em que cada uma vigorou e a sua equivalência com a moeda "
        "anterior. O programa mostra, em cada registro, a moeda da data do vencimento e a da data da "
        "atualização, e o fator de atualização já inclui as divisões das reformas.");
    out += rtf_row(padded("Moeda", 17) + padded("Símbolo", 9) + padded("Período", 27) + "Equivalência");
    const CurrencyReform* before = nullptr;
    for (std::size_t i = 0; i < oldest_first.size(); ++i) {
        const CurrencyReform& c = *oldest_first[i];
        const std::string symbol = trimmed(c.symbol);
        // The end comes from the next entry's reform date and the next start from the day after
        // that same date, so the periods neither overlap nor leave a gap. With a next reform at
        // 19940630, this currency ends on 30.06.1994 and the following one begins on 01.07.1994.
        // The newest currency has no successor and stays open.
        const std::string period = i + 1 < oldest_first.size()
                                       ? "de " + day_after(c.after).text() + " a " + on(oldest_first[i + 1]->after).text()
                                       : "a partir de " + day_after(c.after).text();
        std::string equivalence;
        if (before) {
            const std::string was = trimmed(before->symbol);
            // The divisor is the number of old units in one new unit; a divisor of 1 marks a
            // change of name without a cut of zeros.
            equivalence = symbol + " 1,00 = " + was + " " +
                          (c.divisor == 1.0 ? std::string("1,00") : platform::brazilian(c.divisor, 2));
        } else {
            // Only the oldest currency gets here: the table holds nothing before it, so its
            // equivalence in réis is fixed text.
            equivalence = symbol + " 1,00 = 1.000 réis";
        }
        // The table keeps names in CP850, while singular() and padded() feed a helper that expects
        // UTF-8, so the conversion comes first.
        out += rtf_row(padded(singular(platform::cp850_to_utf8(c.name)), 17) + padded(symbol, 9) + padded(period, 27) +
                       equivalence);
        // Set last, because the equivalence above still needs the previous currency.
        before = &c;
    }
    out += rtf_heading("Valor de cada moeda em reais");
    for (const CurrencyReform* c : oldest_first) {
        const std::string symbol = trimmed(c->symbol);
        // The starting year tells apart currencies that bore the same name, such as the Cruzeiro.
        // It is taken from the day after the reform date, so a reform dated 31 December counts for
        // the new year.
        const std::string name = singular(platform::cp850_to_utf8(c->name)) + " de " + std::to_string(day_after(c->after).year());
        out += rtf_row(padded(name, 22) + "R$ 1,00 = " + symbol + " " + platform::brazilian(c->per_real, 2));
    }
    out += rtf_paragraph(
        "Em 1970 e em 1990 a moeda mudou de nome sem corte de zeros (1 = 1). De 01.03 "
        "a 30.06.1994 os valores em cruzeiros reais eram convertidos pela URV, que em 01.07.1994 valia CR$ "
        "2.750,00 e deu origem ao real.");
    out += "}";
    return out;
}

std::optional<std::string> clock_page(const fs::path& data) {
    const fs::path page = data / "clock" / "clock.htm";
    std::error_code ec;
    // The overload with an error code returns false instead of throwing, so a missing folder or
    // page means no clock page. A page that exists but cannot be opened still throws, from
    // read_page.
    if (!fs::is_regular_file(page, ec)) return std::nullopt;
    return read_page(page);
}

// The three composed documents come first and the written pages follow in directory order, which
// the library leaves unspecified. A page named like a composed document adds a second entry under
// that name, and main.cpp, writing in list order, would let the page replace the composed one.
std::vector<std::pair<std::string, std::string>> delivered_documents(const fs::path& data,
                                                                     const std::map<Month, Date>& releases,
                                                                     const std::vector<Coverage>& list) {
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("indices.rtf", indices_document(list));
    out.emplace_back("divulga.htm", publication_page(releases, list));
    out.emplace_back("moedas.rtf", currencies_document());
    const fs::path pages = data / "documentos";
    // Without the folder, the list holds just the composed documents. Subfolders are not entered,
    // and the extension must be exactly ".htm": a ".html" file is passed over.
    if (fs::is_directory(pages))
        for (const auto& e : fs::directory_iterator(pages))
            if (e.path().extension() == ".htm") out.emplace_back(e.path().filename().string(), read_page(e.path()));
    return out;
}

}  // namespace trq::tabelas
