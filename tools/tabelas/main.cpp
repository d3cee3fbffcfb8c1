// trq_tabelas: lays out the files the program is delivered with, from the project's data.
//   trq_tabelas <dados> <destino>             TABELASB.DBF, DADOSB.DBF, temp/, ajuda/ (help texts,
//                                             calendar and the documents the menus open),
//                                             clock/clock.htm
//   trq_tabelas <dados> --cobertura            the coverage of each series, for the README
// The table is checked before it is written; a table that fails a check is not written.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dbf/error.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "tools/tabelas/builder.h"
#include "tools/tabelas/coverage.h"
#include "tools/tabelas/dbf_io.h"
#include "tools/tabelas/delivered_files.h"
#include "tools/tabelas/documents.h"
#include "tools/tabelas/validator.h"

namespace {

namespace fs = std::filesystem;
using namespace trq::tabelas;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw DataError(p.string() + ": não foi possível ler o arquivo");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Written beside the target and renamed over it.
void write_file(const fs::path& p, const std::string& bytes) {
    fs::path tmp = p;
    tmp += ".novo";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) throw DataError(tmp.string() + ": não foi possível gravar");
    }
    fs::rename(tmp, p);
}

// Help sources are data/ajuda/<NOME>.txt; each becomes ajuda/<NOME>.TXT, the name the
// screens give it. All are rendered before anything is written.
std::vector<std::pair<std::string, std::string>> help_files(const fs::path& data) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!fs::is_directory(data / "ajuda")) return out;
    for (const auto& e : fs::directory_iterator(data / "ajuda")) {
        if (e.path().extension() != ".txt") continue;
        out.emplace_back(e.path().stem().string() + ".TXT",
                         render_help(read_all(e.path()), "ajuda/" + e.path().filename().string()));
    }
    return out;
}

int lay_out(const fs::path& data_dir, const fs::path& dest) {
    const DataSet data = load_data(data_dir);
    const auto options = first_start_options();
    const trq::indices::IndexTable rows = build_table(data, options);
    auto problems = validate_figures(data);
    for (auto& p : validate_table(rows, data.anchors, options)) problems.push_back(std::move(p));
    for (auto& p : validate_delivered(rows)) problems.push_back(std::move(p));
    if (!problems.empty()) {
        std::fprintf(stderr, "trq_tabelas: a tabela de índices não passou na verificação:\n");
        for (const auto& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
        return 1;
    }
    const Month open = rows.back().month;
    const int year = open.plus(-1).year();   // the year of the last month with figures
    auto texts = help_files(data_dir);
    if (auto cal = publication_calendar(data.releases, year))
        texts.emplace_back("div" + std::to_string(year) + ".txt", *cal);
    for (auto& d : delivered_documents(data_dir, data.releases, coverage(rows))) texts.push_back(std::move(d));
    const auto clock = clock_page(data_dir);
    fs::create_directories(dest / "temp");
    fs::create_directories(dest / "ajuda");
    const trq::platform::Date stamp = open.first_day();
    write_index_table(dest / "TABELASB.DBF", rows, stamp);
    create_empty_table(dest / "DADOSB.DBF", trq::field_specs(trq::kDadosbLayout), stamp);
    for (const auto& [name, bytes] : texts) write_file(dest / "ajuda" / name, bytes);
    if (clock) {
        fs::create_directories(dest / "clock");
        write_file(dest / "clock" / "clock.htm", *clock);
    }
    std::printf("trq_tabelas: %zu meses, %s a %s (mês aberto); %zu arquivos em ajuda/\n", rows.size(),
                rows.front().month.mm_yyyy().c_str(), open.mm_yyyy().c_str(), texts.size());
    return 0;
}

int print_coverage(const fs::path& data_dir) {
    const DataSet data = load_data(data_dir);
    const auto rows = build_table(data, first_start_options());
    std::fputs(coverage_markdown(coverage(rows)).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: trq_tabelas <dados> <destino>\n       trq_tabelas <dados> --cobertura\n");
        return 2;
    }
    try {
        if (std::string_view(argv[2]) == "--cobertura") return print_coverage(argv[1]);
        return lay_out(argv[1], argv[2]);
    } catch (const trq::platform::UserError& e) {
        std::fprintf(stderr, "trq_tabelas: %s\n", trq::platform::cp850_to_utf8(e.what()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trq_tabelas: %s\n", e.what());
    }
    return 1;
}
